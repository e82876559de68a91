/*
 * Fixes the clock at one moment and checks that today's date text and the timestamp parts both
 * come out as that moment.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/molk_time.h"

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
  std::string s;
  create_today_date_qtt_string(s);
  EXPECT_EQ(s, "-2026-01-07");
  int32_t dd, mm, yy, h, mi, se;
  create_current_timestamp(&se, &mi, &h, &dd, &mm, &yy);
  // tm_mon counts from 0, so January reads as month 1.
  EXPECT_EQ(std::vector<int>({se, mi, h, dd, mm, yy}), std::vector<int>({3, 5, 9, 7, 1, 2026}));
}

}  // namespace
