// The walk through every calendaric name of one width between two names, in
// calendar order, and the row of one name.
#include <cstring>
#include <string>

#include "numerology/calendar.h"
#include "numerology/calendaric_name.h"
#include "explain/explain.h"
#include "portraits/portrait_draw.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"

namespace {

// The part of walk level 1..8 under the name type (level 7: millisecond or tertia).
int part_of_level(int level, int type) {
  static const int kParts[9] = {0, CP_YEAR, CP_MONTH, CP_DAY, CP_HOUR, CP_PRIMA, CP_SECUNDA, CP_TERTIA, CP_QUARTA};
  if (level == 7 && type == kNameTypeModerno) return CP_MSEC;
  return kParts[level];
}

const char* label_of_level(int level, int type) {
  static const char* const kLabels[9] = {"", "year", "month", "day", "hour", "prima", "secunda", "tertia", "quarta"};
  if (level == 7 && type == kNameTypeModerno) return "millisecunda";
  return kLabels[level];
}

// 1 when the first `level` parts of a and b are equal.
bool same_down_to(const calendaric_name_ints& a, const calendaric_name_ints& b, int level, int type) {
  for (int l = 1; l <= level; ++l) {
    const int p = part_of_level(l, type);
    if (a.part[p] != b.part[p]) return false;
  }
  return true;
}

// What the walk does with each name.
enum class walk_mode { print, draw, count };

struct walk_state {
  walk_mode mode;
  uint16_t width;
  int type;
  const calendar_record* cal;
  calendaric_name_ints pos;
  calendaric_name_ints first;
  calendaric_name_ints last;
  uint64_t counter = 1;
  uint64_t names = 0;  // names walked
  uint64_t limit = 0;  // count mode: the walk stops once this many were met
  bool stopped = false;
  molk_config* cfg;
  char name[96];
  std::string rows;  // gathered rows and blank lines, sent out in blocks
};

int64_t natural_bound(const walk_state& w, int level) {
  switch (level) {
    case 2: return w.cal->months_per_year;
    case 3: return days_in_month(*w.cal, w.pos.part[CP_MONTH], w.pos.part[CP_YEAR]);
    case 4: return 24;
    case 5:
    case 6: return 60;
    case 7: return w.type == kNameTypeModerno ? 1000 : 60;
    default: return 60;
  }
}

void emit_row(walk_state& w, int level) {
  ++w.names;
  switch (w.mode) {
    case walk_mode::count:
      if (w.names >= w.limit) w.stopped = true;
      return;
    case walk_mode::draw:
      // The blank lines gathered so far go out first, so the screen keeps its order.
      explain_flush(w.rows, true);
      draw_portrait_sequence__draw_one(w.width, w.counter, w.pos, w.cfg);
      ++w.counter;
      return;
    case walk_mode::print:
      break;
  }
  cal_name_from_ints(w.width, w.name, sizeof w.name, w.pos, w.cfg);
  append_calendaric_row(w.rows, w.counter++, label_of_level(level, w.type), w.name, w.cfg);
  if (level == 7 && w.type == kNameTypeModerno && w.pos.part[CP_MSEC] % 100 == 0) w.rows += "\n";
  explain_flush(w.rows, false);
}

void walk_level(walk_state& w, int level) {
  if (level == 7 && w.type != kNameTypeModerno && w.type != kNameTypeAntiqua) {
    w.stopped = true;
    if (w.mode == walk_mode::count) return;
    explain_flush(w.rows, true);
    fine_notify(C_RED "  > число единиц в календарном имени не совпадает с типом имени '%s'",
                C_RED "  > amount of elements in typed calendaric name does not match chosen name type '%s'",
                w.cfg->calendaric_name_type_name);
    return;
  }
  const int part = part_of_level(level, w.type);
  int64_t bound;
  if (level == 1)
    bound = w.last.part[CP_YEAR];
  else if (same_down_to(w.pos, w.last, level - 1, w.type))
    bound = w.last.part[part];
  else
    bound = natural_bound(w, level);
  for (int64_t& v = w.pos.part[part]; v <= bound; ++v) {
    if (level >= 2 && v == 1) w.rows += "\n";
    if (level == w.width) {
      emit_row(w, level);
      if (w.stopped) return;
      continue;
    }
    // The unit below restarts at 1 on every pass but the first one.
    const int below = part_of_level(level + 1, w.type);
    const bool at_first = same_down_to(w.pos, w.first, level, w.type);
    const bool years_differ = w.first.part[CP_YEAR] != w.last.part[CP_YEAR];
    if (v != 0 && !at_first && (level != 1 || years_differ)) w.pos.part[below] = 1;
    walk_level(w, level + 1);
    if (w.stopped) return;
  }
}

}  // namespace

int is_loop_at_init_point_except_curr(const calendaric_name_ints& pos, const chronomark& cm, int level,
                                      molk_config* cfg) {
  const int type = cfg->calendaric_name_type_flag;
  if (type != kNameTypeModerno && type != kNameTypeAntiqua) return 0;
  if (level < 1 || level > 7) return 0;
  return same_down_to(pos, chronomark_to_ints(cm), level, type) ? 1 : 0;
}

void print_all_crap(uint64_t* counter, std::string_view label, std::string_view name, molk_config* cfg) {
  std::string row;
  append_calendaric_row(row, (*counter)++, label, name, cfg);
  console_write(row);
}

namespace {

uint64_t walk(walk_mode mode, const chronomark& first, const chronomark& last, uint16_t width, uint64_t limit,
              molk_config* cfg) {
  if (width < 1 || width > 8) return 0;
  walk_state w{};
  w.mode = mode;
  w.limit = limit;
  w.type = cfg->calendaric_name_type_flag;
  // Under name type 7 an eighth typed part is not used: the name ends in its millisecond.
  if (w.type == kNameTypeModerno && width == 8) width = 7;
  w.width = width;
  w.cal = &active_calendar_of(cfg);
  w.first = chronomark_to_ints(first);
  w.last = chronomark_to_ints(last);
  w.pos = w.first;
  w.cfg = cfg;
  walk_level(w, 1);
  if (mode != walk_mode::count) explain_flush(w.rows, true);
  return w.names;
}

}  // namespace

uint64_t go_through_all_clndr_names(std::string_view mode, const chronomark& first, const chronomark& last,
                                    uint16_t width, molk_config* cfg) {
  return walk(mode == "do draw" ? walk_mode::draw : walk_mode::print, first, last, width, 0, cfg);
}

uint64_t count_clndr_names(const chronomark& first, const chronomark& last, uint16_t width, uint64_t limit,
                           molk_config* cfg) {
  if (limit == 0) return 0;
  return walk(walk_mode::count, first, last, width, limit, cfg);
}
