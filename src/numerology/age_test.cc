#include "numerology/age.h"

#include <gtest/gtest.h>

#include "base/molk_time.h"

namespace {

TEST(Age, MonthAndDayTermsByCase) {
  struct Case {
    int y, m, d;
    float expected;
  } cases[] = {
      {1990, 3, 5, 36.0f + (9 * 30 + 7) / 365.0f},   // earlier month: plus, day term absolute
      {1990, 12, 20, 36.0f - (0 * 30 + 8) / 365.0f},  // same month, later day: minus
      {1990, 12, 2, 36.0f + 10 / 365.0f},             // same month, earlier day: plus
      {1990, 12, 12, 36.0f},                          // the same day
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(age_in_years(c.y, c.m, c.d, 2026, 12, 12), c.expected) << c.m << "." << c.d;
  // A later month than today's, with an earlier day: the day term still counts as a difference.
  EXPECT_FLOAT_EQ(age_in_years(1990, 8, 25, 2026, 3, 10), 36.0f - (5 * 30 + 15) / 365.0f);
}

TEST(Age, TodayComesFromTheTimeModule) {
  std::tm now{};
  now.tm_year = 2026 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 12;
  molk_time_fix(now, 7);
  EXPECT_NEAR(current_age_from_today(1990, 3, 5), 36.76, 0.01);
  molk_time_unfix();
}

}  // namespace
