// Walks command '23' over 1,000,000 day names (run with stdout on /dev/null)
// and reports names per second.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "numerology/calendar.h"
#include "numerology/calendaric_name.h"
#include "numerology/explain.h"
#include "shell/config.h"

int main() {
  init_molk_screen_sizing_to_default(&molk_c0);
  init_molk_config_to_default(&molk_c0);
  fill_alphabet_table(&molk_c0);
  molk_c0.clndr_name_order_fmt_flag = 1;
  molk_c0.calendaric_name_type_flag = 7;
  molk_c0.calendar_flag = 2;
  molk_c0.active_calendar = calendar_by_flag(2);
  auto first = std::make_unique<chronomark>();
  auto last = std::make_unique<chronomark>();
  std::memset(first.get(), 0, sizeof *first);
  std::memset(last.get(), 0, sizeof *last);
  parse_calendaric_name("01.01.1000", first.get(), &molk_c0);
  parse_calendaric_name("27.11.3737", last.get(), &molk_c0);
  auto t0 = std::chrono::steady_clock::now();
  go_through_all_clndr_names("no drawing", *first, *last, 3, &molk_c0);
  auto t1 = std::chrono::steady_clock::now();
  const double s = std::chrono::duration<double>(t1 - t0).count();
  const double names = 1'000'000;
  std::fprintf(stderr, "cmd23_bench: %.0f day names in %.3f s = %.0f names/s\n", names, s, names / s);
  return 0;
}
