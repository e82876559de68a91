// The explanatory commands through the real executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

TEST(ExplainE2E, NumbersComeInGroupsOfNineRows) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n21\n1-18\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The rows between the two rules of the range, split where a blank line stands.
  const std::string rule = "- - - - - - - - - - - - - - - - - - - -\n";
  const size_t first = r.out.find("  --  i.");
  ASSERT_NE(first, std::string::npos) << r.out;
  const size_t from = r.out.rfind(rule, first);
  ASSERT_NE(from, std::string::npos) << r.out;
  const size_t to = r.out.find(rule, first);
  ASSERT_NE(to, std::string::npos) << r.out;
  std::vector<std::vector<std::string>> groups(1);
  std::istringstream rows(r.out.substr(from + rule.size(), to - from - rule.size()));
  for (std::string line; std::getline(rows, line);) {
    if (line.find(" --  ") != std::string::npos) {
      groups.back().push_back(line);
    } else if (!groups.back().empty()) {
      groups.emplace_back();
    }
  }
  if (groups.back().empty()) groups.pop_back();
  ASSERT_EQ(groups.size(), 2u) << r.out.substr(from, to - from);
  int n = 0;
  for (const auto& g : groups) {
    EXPECT_EQ(g.size(), 9u);
    for (const std::string& row : g) EXPECT_EQ(std::atoi(row.c_str()), ++n) << row;  // 1..9, then 10..18
  }
  EXPECT_EQ(n, 18);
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

TEST(ExplainE2E, CloseLookOfTheWholeHotDate) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n11\nmeta\n30:12/21.03.1990 Ivan\n0\n33\nm0\nm9\nm3\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  // "m0" and "m9" take every digit of the hot date; "m3" its day, month and year.
  EXPECT_EQ(count(r.out, "3 0 1 2 2 1 0 3 1 9 9 0  ————: instance"), 2u);
  EXPECT_EQ(count(r.out, " 2 1 0 3 1 9 9 0  ————: instance"), 3u);
}

TEST(ExplainE2E, EighthPartUnderNameTypeSevenWalksTheMilliseconds) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n23\nord3\n2020.01.01.01.01.01.5.9--2020.01.01.01.01.01.6.9\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "th millisecunda. "), 2u);
  EXPECT_EQ(count(r.out, "th quarta. "), 0u);
  EXPECT_NE(r.out.find("1th millisecunda. '202001010101015' || 2020.01.01-01:01:01.5  --"), std::string::npos);
  EXPECT_NE(r.out.find("2th millisecunda. '202001010101016' || 2020.01.01-01:01:01.6  --"), std::string::npos);
}

TEST(ExplainE2E, AlphabeticOnlyNameReportsATrimmedWordOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nb\n22\nal12\n" + std::string(70, 'a') + "\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(count(r.out, "was trimmed"), 1u);
  EXPECT_EQ(count(r.out, "th seq. '" + std::string(63, '1') + "'  ||  " + std::string(63, 'a') + "  --"), 1u);
}

}  // namespace
