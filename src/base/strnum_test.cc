/*
 * Google Test cases for the string and number helpers, mostly table-driven, with each row's input
 * streamed into its failure message. The conversion tests set up test_c0 and capture stdout, since
 * a refused text prints a red notice. The checks then tie that notice to the -1 result.
 */
#include "base/strnum.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/colors.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

// Runs f and returns everything it wrote to stdout. A lambda with no captures converts to the
// plain function pointer this takes.
std::string captured(void (*f)()) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

TEST(Numbers, DecimalConversion) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"0042", 42},
      {"", 0},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", -1},   // past the signed range
      {"18446744073709551615", -1},  // 20 digits
      {"12a", -1},
      {"-5", -1},
  };
  // Each conversion test sets up test_c0 itself, so it does not rely on another test having run
  // first. With these settings the notices checked are the English ones.
  test_c0.menu_lang_flag = 1;
  test_c0.screen_mode = 1;
  init_molk_screen_sizing_to_default(&test_c0);
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(sfr_ustr_to_long_int(&test_c0, c.text), c.value) << c.text;
    std::string out = testing::internal::GetCapturedStdout();
    // Output appears exactly for the rows that give -1: every refusal prints a notice and every
    // success prints nothing.
    EXPECT_EQ(out.empty(), c.value != -1) << c.text;
  }
}

TEST(Numbers, ConversionNoticesNameTheText) {
  test_c0.menu_lang_flag = 1;
  test_c0.screen_mode = 1;
  init_molk_screen_sizing_to_default(&test_c0);
  std::string out = captured([] { sfr_ustr_to_long_int(&test_c0, "12a"); });
  EXPECT_NE(out.find("conversion error: string '12a' contains"), std::string::npos) << out;
  out = captured([] { sfr_ustr_to_long_int(&test_c0, "99999999999999999999"); });
  EXPECT_NE(out.find("too large number"), std::string::npos) << out;
}

TEST(Numbers, DigitsAreReadUpToTheCapAndNeverWrap) {
  struct Case {
    const char* text;
    int64_t cap;
    int64_t value;
  } cases[] = {
      {"a1b2-3", INT32_MAX, 123},
      {"none", INT32_MAX, 0},
      {"", INT32_MAX, 0},
      {"2147483646", INT32_MAX, INT32_MAX - 1},
      {"2147483647", INT32_MAX, INT32_MAX},
      {"2147483648", INT32_MAX, INT32_MAX},
      {"4294967301", INT32_MAX, INT32_MAX},  // wrapped at 32 bits it would read 5
      {"99999999999", INT32_MAX, INT32_MAX},
      {"0000000000000000000000000000007", INT32_MAX, 7},
      {"3999", 4000, 3999},
      {"4000", 4000, 4000},
      {"4001", 4000, 4000},
      {"4", 5, 4},
      {"5", 5, 5},
      {"7", 5, 5},  // one digit past a cap below ten
      {"0", 0, 0},
      {"12", 0, 0},
      {"9223372036854775806", INT64_MAX, INT64_MAX - 1},
      {"9223372036854775807", INT64_MAX, INT64_MAX},
      {"9223372036854775808", INT64_MAX, INT64_MAX},
      {"99999999999999999999999", INT64_MAX, INT64_MAX},
  };
  // A cap of 0 reads every text as 0. The 31-digit row shows that leading zeros cost nothing,
  // since v stays 0 until the 7.
  for (const Case& c : cases) EXPECT_EQ(capped_digits_value(c.text, c.cap), c.value) << c.text << " cap " << c.cap;
}

TEST(Numbers, DigitCollectors) {
  int32_t v = -1;
  // Blanks are skipped: 1 + 2 + 9 = 12.
  get_dgts_sum_in_str("1 2 9", &v);
  EXPECT_EQ(v, 12);
  std::string s;
  EXPECT_EQ(dass(s, -12345678901LL), "-12345678901");
  EXPECT_EQ(ch(7), '7');
  int a[] = {5, 1, 4, 1, 3};
  gnomesort(a, 5);
  EXPECT_EQ(std::vector<int>(a, a + 5), (std::vector<int>{1, 1, 3, 4, 5}));
}

TEST(Strings, NameSafeForPaths) {
  struct Case {
    const char* name;
    int limit;
    const char* out;
  } cases[] = {
      {"one two three four five", 96, "one-two-three"},
      {"Иван Петров", 96, "Иван-Петров"},
      {"a_b!c@d.e,f", 96, "abcdef"},
      {"abcdefgh", 6, "abcd"},        // stops at limit - 2
      {"абв", 5, "а"},                // no half sign at the cut
      {"x  y", 96, "x--y"},
      {"a\tb\x1b\x07" "c\x7f", 96, "abc"},  // control bytes never reach a file name
      {"a\xc2\x85" "b\xc2\x9b" "c\xff\xd0", 96, "abc"},  // nor C1 signs and malformed bytes
      {"ab\0cd", 96, "ab"},  // the name ends at a NUL
  };
  for (const Case& c : cases) {
    std::string out;
    format_namestring_to_suit_path(c.name, out, c.limit);
    EXPECT_EQ(out, c.out) << c.name;
  }
  // With limit 1024, limit - 2 is 1022, so the 254 cap is what stops a 400-byte name.
  std::string long_name(400, 'a');
  std::string out;
  format_namestring_to_suit_path(long_name, out, 1024);
  EXPECT_EQ(out.size(), 254u);
  char fixed[8];
  // Limit 8 stops the name at 6 bytes, so snprintf never needs to cut and fixed holds "abcdef".
  format_namestring_to_suit_path("abcdefghijk", fixed, 8);
  EXPECT_STREQ(fixed, "abcdef");
}

TEST(Strings, TrimsBlanksOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {{"  a b  ", "a b"}, {"    ", ""}, {"\tx ", "\tx"}, {"", ""}};
  for (Case& c : cases) {
    std::string t = c.in;
    cut_starting_ending_spaces(t);
    EXPECT_EQ(t, c.out);
    // 16 bytes hold every row's input with its NUL.
    char buf[16];
    std::strcpy(buf, c.in.c_str());
    cut_starting_ending_spaces(buf);
    EXPECT_EQ(std::string(buf), c.out);
  }
}

TEST(Strings, PaddingBySigns) {
  std::string d;
  EXPECT_EQ(forwspace("абв", d, 5), "абв  ");
  EXPECT_EQ(forwspace("abcdef", d, 5), "abcdef");
  // A text already wide enough is returned itself, and dest is left empty.
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(backspace("ab", d, 4), "  ab");
  // The colour escape counts as no displayed sign, so one blank brings "ab" to three.
  EXPECT_EQ(forwspace(C_RED "ab", d, 3), C_RED "ab ");
}

TEST(Strings, CopyRange) {
  std::string d = "old";
  copy_str_to_from(d, "abcdef", 1, 3);
  EXPECT_EQ(d, "bcd");
  copy_str_to_from(d, "abcdef", 3, 1);
  EXPECT_EQ(d, "");
  copy_str_to_from(d, "abc", 1, 10);
  EXPECT_EQ(d, "bc");
  char buf[4];
  // A 4-byte buffer takes 3 bytes and the NUL.
  copy_str_to_from(buf, sizeof buf, "abcdef", 0, 5);
  EXPECT_STREQ(buf, "abc");
  testing::internal::CaptureStdout();
  // A null dest prints the start-symbol notice and returns before source is read.
  copy_str_to_from(nullptr, 4, "abc", 0, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n > start symbol is NULL, it won't work\n");
}

}  // namespace
