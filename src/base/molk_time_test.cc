/*
 * Checks that seed_ymd_hms folds the same decimal digits that printf writes for the fixed date,
 * time and the clock's last two digits. printed_seed rebuilds that value, and the test compares
 * the two over 5000 random fixes, every fourth one with out-of-range and negative fields.
 */
#include "base/molk_time.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>

namespace {

// The seed as the digits printf writes for the date, time and clock, folded.
uint32_t printed_seed(const std::tm& t, long clock) {
  char digits[96];
  std::snprintf(digits, sizeof digits, "%d%02d%02d%02d%02d%02d%02u", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, static_cast<unsigned>(clock % 100));
  uint32_t n = 0;
  // Signs and other non-digits are skipped, and digits keep folding with unsigned wraparound. For
  // example, tm_year 124 and tm_mon 0 give "202401".
  for (const char* p = digits; *p; ++p)
    if (*p >= '0' && *p <= '9') n = n * 10u + static_cast<uint32_t>(*p - '0');
  return n;
}

TEST(MolkTime, SeedFoldsTheDigitsPrintfWrites) {
  std::mt19937 rng(1234);
  auto any = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  for (int round = 0; round < 5000; ++round) {
    std::tm t{};
    const bool odd = round % 4 == 0;  // fields out of their ranges, negative ones among them
    t.tm_year = odd ? any(-3000, 3000) : any(0, 200);
    t.tm_mon = odd ? any(-120, 120) : any(0, 11);
    t.tm_mday = odd ? any(-99, 999) : any(1, 31);
    t.tm_hour = odd ? any(-99, 999) : any(0, 23);
    t.tm_min = odd ? any(-9, 99) : any(0, 59);
    t.tm_sec = odd ? any(-9, 99) : any(0, 60);
    const long clock = odd ? static_cast<long>(rng()) - (1L << 31) : any(0, 100000);
    molk_time_fix(t, clock);
    ASSERT_EQ(seed_ymd_hms(), printed_seed(t, clock)) << round;
  }
  // Returns "now" and the clock to the system ones for later tests.
  molk_time_unfix();
}

}  // namespace
