/*
 * Visits, in order, every calendaric name of one width from a first name to a last one, calling
 * calls.name for each and calls.unit_restart when a lower unit starts again at 1.
 * walk_calendaric_names turns both ends into parts, and walk_level then recurses one level per
 * part from the year down, sharing position, counter and stop flags through walk_state. A level's
 * upper bound is the last name's part while all higher parts match the last name; otherwise it is
 * the calendar's top for that part in the current month and year.
 */
#include "numerology/calendaric_walk.h"

#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"

namespace {

// 1 when the first `level` parts of a and b are equal.
bool same_down_to(const calendaric_name_ints& a, const calendaric_name_ints& b, int level, int type) {
  for (int l = 1; l <= level; ++l) {
    const int p = calendaric_part_of_level(l, type);
    if (a.part[p] != b.part[p]) return false;
  }
  return true;
}

struct walk_state {
  const calendaric_walk_calls* calls;
  uint16_t width;
  int type;
  const calendar_record* cal;
  calendaric_name_ints pos;
  calendaric_name_ints first;
  calendaric_name_ints last;
  uint64_t names = 0;
  bool stopped = false;
  bool type_mismatch = false;
};

int64_t natural_bound(const walk_state& w, int level) {
  return calendaric_part_top(*w.cal, calendaric_part_of_level(level, w.type), w.pos.part[CP_MONTH],
                             w.pos.part[CP_YEAR]);
}

void walk_level(walk_state& w, int level) {
  // Only types moderno and antiqua define a seventh part. Any other type stops the walk and flags
  // the mismatch for the caller to report.
  if (level == 7 && w.type != kNameTypeModerno && w.type != kNameTypeAntiqua) {
    w.stopped = true;
    w.type_mismatch = true;
    return;
  }
  const int part = calendaric_part_of_level(level, w.type);
  int64_t bound;
  if (level == 1)
    bound = w.last.part[CP_YEAR];
  else if (same_down_to(w.pos, w.last, level - 1, w.type))
    bound = w.last.part[part];
  else
    bound = natural_bound(w, level);
  // v is a reference into pos, so the loop moves the shared position in place, and deeper levels
  // see the current value.
  for (int64_t& v = w.pos.part[part]; v <= bound; ++v) {
    // Fires each time a lower unit reaches 1, including on the first pass.
    if (level >= 2 && v == 1 && w.calls->unit_restart) w.calls->unit_restart();
    if (level == w.width) {
      ++w.names;
      // Returning false from calls.name stops every level above, through the stopped flag.
      if (!w.calls->name(w.pos, w.width, level, w.names)) {
        w.stopped = true;
        return;
      }
      continue;
    }
    // The unit below restarts at 1 on every pass but the first one.
    const int below = calendaric_part_of_level(level + 1, w.type);
    const bool at_first = same_down_to(w.pos, w.first, level, w.type);
    const bool years_differ = w.first.part[CP_YEAR] != w.last.part[CP_YEAR];
    // The first pass keeps the first name's lower parts. Later passes restart them at 1, which
    // makes 31.01.2000--02.02.2000 move from day 31 to day 1 of February.
    if (v != 0 && !at_first && (level != 1 || years_differ)) w.pos.part[below] = 1;
    walk_level(w, level + 1);
    if (w.stopped) return;
  }
}

}  // namespace

calendaric_walk_result walk_calendaric_names(const chronomark& first, const chronomark& last, uint16_t width,
                                             const molk_config* cfg, const calendaric_walk_calls& calls) {
  if (width < 1 || width > 8) return {};
  walk_state w{};
  w.calls = &calls;
  w.type = cfg->calendaric_name_type_flag;
  // Under moderno an eighth typed part is dropped by the parser, so the walk runs at width 7.
  if (w.type == kNameTypeModerno && width == 8) width = 7;
  w.width = width;
  w.cal = &active_calendar_of(cfg);
  w.first = chronomark_to_ints(first);
  w.last = chronomark_to_ints(last);
  w.pos = w.first;
  walk_level(w, 1);
  return {w.names, w.type_mismatch};
}

void notify_walk_type_mismatch(const molk_config* cfg) {
  fine_notify(cfg, C_RED "  > число единиц в календарном имени не совпадает с типом имени '%s'",
              C_RED "  > amount of elements in typed calendaric name does not match chosen name type '%s'",
              cfg->calendaric_name_type_name);
}

uint64_t count_clndr_names(const chronomark& first, const chronomark& last, uint16_t width, uint64_t limit,
                           const molk_config* cfg) {
  // A limit of 0 returns 0 without walking.
  if (limit == 0) return 0;
  calendaric_walk_calls calls;
  // The counter is already increased when calls.name runs. With a limit of 1001, the walk stops
  // right after the 1001st name and reports 1001.
  calls.name = [limit](const calendaric_name_ints&, uint16_t, int, uint64_t place) { return place < limit; };
  return walk_calendaric_names(first, last, width, cfg, calls).names;
}

int is_loop_at_init_point_except_curr(const calendaric_name_ints& pos, const chronomark& cm, int level,
                                      const molk_config* cfg) {
  const int type = cfg->calendaric_name_type_flag;
  // Other name types, or levels outside 1..7, never count as the starting point.
  if (type != kNameTypeModerno && type != kNameTypeAntiqua) return 0;
  if (level < 1 || level > 7) return 0;
  return same_down_to(pos, chronomark_to_ints(cm), level, type) ? 1 : 0;
}
