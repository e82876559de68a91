/*
 * Tests of typed-input matching: whole-line matches of the back and default keywords, the
 * candidate searches with their 1-based results and byte lengths, the byte tests, and the process
 * ending on an out-of-range character.
 */
#include "base/keywords.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(Keywords, BackAndDefaultMatchWholeTextsOnly) {
  for (const char* t : {"b", "B", "и", "И"}) EXPECT_EQ(go_back(t), 1) << t;
  for (const char* t : {"b ", " b", "bb", "", "back"}) EXPECT_EQ(go_back(t), 0) << t;
  for (const char* t : {"def", "DEF", "исх", "ИСХ", "вуа", "ВУА", "bc[", "BC["}) EXPECT_EQ(do_deft(t), 1) << t;
  // A change of case, a trailing blank or newline, or an empty text each fail to match.
  for (const char* t : {"Def", "def ", "исх\n", ""}) EXPECT_EQ(do_deft(t), 0) << t;
}

TEST(Keywords, InXMatchGivesTheFirstEqualCandidate) {
  EXPECT_EQ(in_x_match(3, "22", "21", "22", "22"), 2);
  EXPECT_EQ(in_x_match(3, "23", "21", "22", "22"), 0);
  // "22" is the second candidate, but with n = 1 only "21" is tried.
  EXPECT_EQ(in_x_match(1, "22", "21", "22"), 0);  // only the first n candidates count
  EXPECT_EQ(match("a", "a"), 1);
  EXPECT_EQ(match("a", "a "), 0);
}

TEST(Keywords, PrefixLengthAndSubstringTests) {
  EXPECT_EQ(in_x_match_len2(5, "help me", "?", "h", "р", "ч", "x"), 1);
  // The result is 2 because "ч" takes two bytes in UTF-8, not because it is the fourth candidate.
  EXPECT_EQ(in_x_match_len2(5, "чего", "?", "h", "р", "ч", "x"), 2);
  EXPECT_EQ(in_x_match_len2(5, "abc", "?", "h", "р", "ч", "x"), 0);
  EXPECT_EQ(in_x_match_len(2, "abcd", 2, "xy", "abzz"), 2);
  EXPECT_EQ(in_x_find(3, "put-all sides", "zz", "all", "put"), 2);
  EXPECT_EQ(in_x_find(1, "x", "y"), 0);
  EXPECT_EQ(is_string_in_pile("ll", "all"), 1);
  EXPECT_EQ(symbol_amnt_in_str("+", "a+b++"), 3);
}

TEST(Keywords, CharacterTests) {
  EXPECT_EQ(f_ch_in_s('4', "145"), 1);
  EXPECT_EQ(f_ch_in_s('9', "145"), 0);
  EXPECT_EQ(f_ch_in_s('+', static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(is_n('0'), 1);
  EXPECT_EQ(is_n1('0'), 0);
  EXPECT_EQ(is_n1('9'), 1);
  EXPECT_EQ(is_n('a'), 0);
}

TEST(KeywordsDeathTest, OutOfRangeCharacterEndsTheProcess) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        f_ch_in_s(' ', "a b");
      },
      testing::ExitedWithCode(1), "f_ch_in_s\\(\\) :: /\\*\\*/uint8_t/\\*\\*/ key\\(32\\) is out of bounds\\(33-126\\)");
}

}  // namespace
