#include "base/dates.h"

#include <gtest/gtest.h>

#include "base/config.h"
#include "base/molk_time.h"
#include "base/config_test_util.h"

namespace {

struct fixed_day {
  fixed_day() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    molk_time_fix(t, 42);
  }
  ~fixed_day() { molk_time_unfix(); }
};

TEST(Dates, TodayTexts) {
  fixed_day d;
  std::string s, day, month, year;
  create_today_date_qtt_string(s);
  EXPECT_EQ(s, "-2026-01-07");
  create_today_date_string(s);
  EXPECT_EQ(s, "-07-01-2026");
  create_today_date_separate_dmy_strings(day, month, year);
  EXPECT_EQ(day + "|" + month + "|" + year, "07|01|2026");
  int32_t dd, mm, yy, h, mi, se;
  create_today_date_separate_dmy_ints(&dd, &mm, &yy);
  EXPECT_EQ(dd * 10000 + mm * 100 + yy % 100, 70126);
  create_current_timestamp(&se, &mi, &h, &dd, &mm, &yy);
  EXPECT_EQ(std::vector<int>({se, mi, h, dd, mm, yy}), std::vector<int>({3, 5, 9, 7, 1, 2026}));
}

TEST(Dates, TimeLines) {
  fixed_day d;
  test_c0.menu_lang_flag = 1;
  EXPECT_EQ(time_line(&test_c0, 1), "query time: 07/01/2026 - [ 09:05:03 ]\n");
  test_c0.menu_lang_flag = 0;
  EXPECT_EQ(time_line(&test_c0, 1), "время запроса: 07/01/2026 - [ 09:05:03 ]\n");
  EXPECT_EQ(time_line(&test_c0, 0), " 07/01/2026 - [ 09:05:03 ]\n");
}

}  // namespace
