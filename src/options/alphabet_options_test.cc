/*
 * Checks the English output of the letter table of alphabet 1 and of the numbered list: the digit
 * header, rows of nine with a shorter last row, the letter count, no extras line, the descending
 * order, the blank line after alphabet 50 and the empty name past the last number.
 */
#include "options/alphabet_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

TEST(AlphabetOptions, LetterTableRowsOfNine) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  testing::internal::CaptureStdout();
  print_alphabet_signs_table(1, &test_c0);
  std::string out = plain(testing::internal::GetCapturedStdout());
  EXPECT_NE(out.find("  1    2    3    4    5    6    7    8    9  \n"), std::string::npos);
  EXPECT_NE(out.find("а    б    в    г    д    е    ё    ж    з    \n"), std::string::npos);
  EXPECT_NE(out.find("ъ    ы    ь    э    ю    я    \n"), std::string::npos) << "a fourth row of six";
  EXPECT_NE(out.find("| letters amount: 33\n"), std::string::npos);
  EXPECT_EQ(out.find("extra-signs:"), std::string::npos);
}

TEST(AlphabetOptions, ListFromLastToFirstInGroups) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  testing::internal::CaptureStdout();
  enlist_all_alphabets(&test_c0);
  std::string out = plain(testing::internal::GetCapturedStdout());
  size_t last = out.find("'" + std::to_string(kAlphabetCount) + "' - ");
  size_t first = out.find("'1' - russian modern alphabet <>");
  ASSERT_NE(last, std::string::npos);
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(last, first);
  size_t group = out.find("'50' - korean old alphabet <>\n");
  ASSERT_NE(group, std::string::npos);
  // 30 is the length of the line of alphabet 50, so the gap is what lies between it and 49: only
  // blanks and one newline, the blank line the list puts after 50.
  std::string gap = out.substr(group + 30, out.find("'49'") - group - 30);
  EXPECT_EQ(gap.find_first_not_of(" \n"), std::string::npos);
  EXPECT_EQ(std::count(gap.begin(), gap.end(), '\n'), 1) << "an empty line closes the group 54-50";
  EXPECT_EQ(alphabet_name_in_locale(&test_c0, kAlphabetCount + 1), "");
}

}  // namespace
