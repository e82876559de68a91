// The rows of command '23': the walk through every calendaric name of one width
// between two names, a row for each name.
#include <string>

#include "base/config.h"
#include "base/output.h"
#include "base/stops.h"
#include "explain/explain.h"
#include "numerology/calendaric_name.h"
#include "numerology/calendaric_walk.h"

namespace {

own_text label_of_level(int level, int type) {
  static constexpr own_text kLabels[9] = {"", "year", "month", "day", "hour", "prima", "secunda", "tertia", "quarta"};
  if (level == 7 && type == kNameTypeModerno) return "millisecunda";
  return kLabels[level];
}

}  // namespace

void print_all_crap(uint64_t* counter, composed label, composed name, molk_config* cfg) {
  formatted row;
  append_calendaric_row(row, (*counter)++, label, name, cfg);
  console_write(row);
}

uint64_t go_through_all_clndr_names(const chronomark& first, const chronomark& last, uint16_t width,
                                    molk_config* cfg) {
  const int type = cfg->calendaric_name_type_flag;
  formatted rows;  // gathered rows and blank lines, sent out in blocks
  char name[96];
  calendaric_walk_calls calls;
  calls.unit_restart = [&rows] { rows += "\n"; };
  calls.name = [&](const calendaric_name_ints& pos, uint16_t name_width, int level, uint64_t place) {
    stop_point();  // between rows: those gathered since the last block are dropped
    cal_name_from_ints(name_width, name, sizeof name, pos, cfg);
    append_calendaric_row(rows, place, label_of_level(level, type),
                          trusted_composed(name, "a calendaric name: digits, separators and the colour constants"), cfg);
    if (level == 7 && type == kNameTypeModerno && pos.part[CP_MSEC] % 100 == 0) rows += "\n";
    explain_flush(rows, false);
    return true;
  };
  const calendaric_walk_result walked = walk_calendaric_names(first, last, width, cfg, calls);
  explain_flush(rows, true);
  if (walked.type_mismatch) notify_walk_type_mismatch(cfg);
  return walked.names;
}
