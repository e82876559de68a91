// The explanatory commands through the real executable.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

size_t count(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
  return n;
}

TEST(ExplainE2E, NumericRangeAndRay) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n21\n495-4995\n9223372036854775802+\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, " --  "), 4501u + 6u);
  EXPECT_NE(r.out.find("9223372036854775807  --  "), std::string::npos);
}

TEST(ExplainE2E, AlphabeticRangeAndRefusal) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("1\nb\n22\nа-я\nв-а\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "th seq. "), 33u);
  EXPECT_NE(r.out.find("конечное буквосочетание меньше начального"), std::string::npos);
}

TEST(ExplainE2E, CalendaricYearsAndEndOfInput) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n23\n2020--2030\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "th year. "), 11u);
}

}  // namespace
