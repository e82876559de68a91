// Walks command '23' over 1,000,000 day names (run with stdout on /dev/null)
// and reports names per second (median of five runs).
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench_timing.h"
#include "numerology/alphabet.h"
#include "numerology/calendar.h"
#include "numerology/calendaric_name.h"
#include "explain/explain.h"
#include "app/startup.h"
#include "base/config.h"
#include "options/config_defaults.h"

int main() {
  // Defaults come first, so the flag settings below are the last writes to those fields.
  init_molk_screen_sizing_to_default(&molk_c0);
  init_molk_config_to_default(&molk_c0);
  fill_alphabet_table(&molk_c0);
  molk_c0.clndr_name_order_fmt_flag = 1;
  molk_c0.calendaric_name_type_flag = 7;
  molk_c0.calendar_flag = 2;
  // The active calendar comes from the same value 2 as calendar_flag, so the two agree.
  molk_c0.active_calendar = calendar_by_flag(2);
  auto first = std::make_unique<chronomark>();
  auto last = std::make_unique<chronomark>();
  // Both marks start all-zero before parse_calendaric_name fills them.
  std::memset(first.get(), 0, sizeof *first);
  std::memset(last.get(), 0, sizeof *last);
  parse_calendaric_name("01.01.1000", first.get(), &molk_c0);
  parse_calendaric_name("27.11.3737", last.get(), &molk_c0);
  // The setup lambda is empty, so each run times only the walk from first to last.
  const double s = median_seconds([] {}, [&] { go_through_all_clndr_names(*first, *last, 3, &molk_c0); });
  // The name count is fixed rather than counted, so the rate holds only for this date range.
  const double names = 1'000'000;
  // For example, 0.5 s gives 2,000,000 names/s; it goes to stderr because stdout is sent to
  // /dev/null.
  std::fprintf(stderr, "cmd23_bench: %.0f day names in %.3f s = %.0f names/s (median of %d)\n", names, s, names / s,
               kBenchRuns);
  return 0;
}
