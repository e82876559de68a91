/*
 * Tests the console readers and prompt labels by feeding text through input_feed in place of the
 * console and capturing what they print. Reads move forward through one fed text, so each
 * expectation depends on what the calls before it took or dropped. Running off the end of the text
 * sets input_at_end. Tests that compare the exact output set up test_c0 and the capture
 * themselves; the others use fed_input.
 */
#include "base/prompts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/colors.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

// Sets up test_c0 with default sizing, screen_mode 2 and English labels (menu_lang_flag 1), then
// feeds the text. The capture starts after the feed, so the readers' colour resets and prompts
// stay off the test log.
struct fed_input {
  explicit fed_input(std::string text) {
    init_molk_screen_sizing_to_default(&test_c0);
    test_c0.screen_mode = 2;
    test_c0.menu_lang_flag = 1;
    input_feed(std::move(text));
    testing::internal::CaptureStdout();
  }
  // GetCapturedStdout ends the capture and its text is dropped. input_use_console also clears the
  // end-of-input mark, so the next test does not start at end.
  ~fed_input() {
    testing::internal::GetCapturedStdout();
    input_use_console();
  }
};

// Limit 128 takes 127 of the 200 bytes and drops the other 73, so the next read gets "next". At
// end the call returns 0 and leaves the buffer as it was.
TEST(Readers, LongLineIsCutAndTheRestDropped) {
  fed_input in(std::string(200, 'a') + "\nnext\n");
  std::string line;
  EXPECT_EQ(simple_input_handler(128, line, &test_c0), 1);
  EXPECT_EQ(line, std::string(127, 'a'));
  EXPECT_EQ(simple_input_handler(500, line, &test_c0), 1);  // above 128 behaves as 128
  EXPECT_EQ(line, "next");
  EXPECT_FALSE(input_at_end());
  EXPECT_EQ(simple_input_handler(128, line, &test_c0), 0);
  EXPECT_TRUE(input_at_end());
  EXPECT_EQ(line, "next");
}

// An empty line returns 1 and leaves "keep" in place. Spaces are not trimmed. "10" has no line end
// and fits limit 10, so the call returns 1 and also marks the end.
TEST(Readers, EmptyLineKeepsTheBufferAndSpacesAreKept) {
  fed_input in("\n  b \n10");
  char buf[256] = "keep";
  EXPECT_EQ(simple_input_handler(128, buf, &test_c0), 1);
  EXPECT_STREQ(buf, "keep");
  EXPECT_EQ(simple_input_handler(128, buf, &test_c0), 1);
  EXPECT_STREQ(buf, "  b ");
  EXPECT_EQ(simple_input_handler(10, buf, &test_c0), 1);  // last line without a newline
  EXPECT_STREQ(buf, "10");
  EXPECT_TRUE(input_at_end());
}

// When the line is empty, the only output is the colour reset and the line end.
TEST(Readers, ReaderEchoesResetAndNewline) {
  init_molk_screen_sizing_to_default(&test_c0);
  input_feed("\n");
  testing::internal::CaptureStdout();
  std::string line;
  simple_input_handler(128, line, &test_c0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), C_RESET "\n");
  input_use_console();
}

// Blank lines and leading spaces are skipped. Width "5" takes "abcde" into the 6-byte buffer and
// drops "fgh". At end the result is 0 and s keeps "xyz".
TEST(Readers, StringyOptionSkipsBlanksAndCuts) {
  fed_input in("\n   \n  abcdefgh\nxyz\n");
  char buf[6];
  EXPECT_EQ(set_stringy_option("5", buf), 1);
  EXPECT_STREQ(buf, "abcde");
  std::string s;
  EXPECT_EQ(set_stringy_option("96", s), 1);
  EXPECT_EQ(s, "xyz");
  EXPECT_EQ(set_stringy_option("96", s), 0);
  EXPECT_EQ(s, "xyz");
}

TEST(Readers, StringyOptionWithANumericWidthReadsAsItsDecimalText) {
  const std::string long_line(2'500'000, 'w');
  fed_input in("  abcdefgh\n" + long_line + "\n" + long_line + "\n");
  char buf[6];
  EXPECT_EQ(set_stringy_option(size_t{5}, buf), 1);
  EXPECT_STREQ(buf, "abcde");
  std::string numeric, text;
  EXPECT_EQ(set_stringy_option(size_t{23'999'998}, numeric), 1);
  EXPECT_EQ(set_stringy_option("23999998", text), 1);
  EXPECT_EQ(numeric, text);
  // Reading "23999998" digit by digit, 2,399,999 is the first value past 1,000,000, so the last
  // digit is never used. The 2,500,000-byte lines are long enough to show the cut.
  EXPECT_EQ(numeric.size(), 2'399'999u) << "the width reader stops past 1,000,000";
}

// Five bytes would end inside "ж", so the cut falls back to "abcd". At end out is emptied, unlike
// the buffer of simple_input_handler.
TEST(Readers, TypedLineSkipsEmptyLinesAndCutsAtASign) {
  // "ж" is two bytes: a cut after 5 bytes of "abcdж" would split it.
  fed_input in("\n  \n  abcdжzz\nnext line \nlast");
  std::string s;
  EXPECT_EQ(read_typed_line(s, 5), 1);
  EXPECT_EQ(s, "abcd");
  EXPECT_EQ(read_typed_line(s, 1023), 1);
  EXPECT_EQ(s, "next line ");
  EXPECT_EQ(read_typed_line(s, 1023), 1);
  EXPECT_EQ(s, "last");
  EXPECT_EQ(read_typed_line(s, 1023), 0);
  EXPECT_EQ(s, "");
  EXPECT_TRUE(input_at_end());
}

// "abcdef gh" is 9 bytes, above 5, so it is too_long. The 6 w's exceed width 5.
// whole_input_handler(10) takes at most 9 bytes, so the 10 m's are dropped and "keep" stays.
TEST(Readers, WholeReadersDropALongerLineWhole) {
  // Each reader takes a line of its limit whole, drops a longer one and goes on with the next.
  fed_input in("  abcde\nabcdef gh\nnext\n" + std::string(6, 'w') + "\nxyz\n" + std::string(10, 'm') + "\nlast\n12345");
  std::string s;
  EXPECT_EQ(read_whole_typed_line(s, 5), typed_line::read);
  EXPECT_EQ(s, "abcde");
  EXPECT_EQ(read_whole_typed_line(s, 5), typed_line::too_long);
  EXPECT_EQ(s, "");
  EXPECT_EQ(read_whole_typed_line(s, 5), typed_line::read);
  EXPECT_EQ(s, "next");
  EXPECT_EQ(set_stringy_option_whole(5, s), typed_line::too_long);
  EXPECT_EQ(s, "");
  EXPECT_EQ(set_stringy_option_whole(5, s), typed_line::read);
  EXPECT_EQ(s, "xyz");
  std::string kept = "keep";
  EXPECT_EQ(whole_input_handler(10, kept, &test_c0), 1);
  EXPECT_EQ(kept, "keep");
  EXPECT_EQ(whole_input_handler(10, kept, &test_c0), 1);
  EXPECT_EQ(kept, "last");
  EXPECT_EQ(read_whole_typed_line(s, 5), typed_line::read);  // a last line without its line end
  EXPECT_EQ(s, "12345");
  EXPECT_EQ(read_whole_typed_line(s, 5), typed_line::at_end);
  EXPECT_EQ(set_stringy_option_whole(5, s), typed_line::at_end);
  EXPECT_EQ(whole_input_handler(10, kept, &test_c0), 0);
}

// 128 bytes exceed the 127 that limit 128 allows, so the line is dropped with the notice. 127
// bytes fit exactly and print no notice.
TEST(Readers, AWholeReaderTellsOfTheDroppedLine) {
  init_molk_screen_sizing_to_default(&test_c0);
  test_c0.menu_lang_flag = 1;
  input_feed(std::string(128, 'a') + "\n" + std::string(127, 'b') + "\n");
  testing::internal::CaptureStdout();
  char line[128] = "";
  EXPECT_EQ(whole_input_handler(128, line, &test_c0), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_STREQ(line, "");
  EXPECT_NE(out.find("a line longer than 127 bytes is dropped"), std::string::npos) << out;
  testing::internal::CaptureStdout();
  EXPECT_EQ(whole_input_handler(128, line, &test_c0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), C_RESET "\n");
  EXPECT_EQ(std::string(line), std::string(127, 'b'));
  input_use_console();
}

// The 'x' right after 12 is consumed with it. "x12" yields no integer, so it stays in the input
// for the next reader.
TEST(Readers, IntyOption) {
  fed_input in("12x rest\nx12\n");
  int v = 0;
  EXPECT_EQ(set_inty_option(&v), 1);
  EXPECT_EQ(v, 12);
  std::string line;
  simple_input_handler(128, line, &test_c0);
  EXPECT_EQ(line, " rest");  // 'x' went with the number
  EXPECT_EQ(set_inty_option(&v), 0);
  EXPECT_EQ(v, 12);
  simple_input_handler(128, line, &test_c0);
  EXPECT_EQ(line, "x12");
  EXPECT_EQ(set_inty_option(&v), 0);
  EXPECT_TRUE(input_at_end());
}

// With screen_mode 2, each menu kind gets its own indent, and menu_lang_flag 0 switches the label
// text. An unknown kind gets no indent.
TEST(Prompts, KindsTakeTheirIndentAndPrefix) {
  init_molk_screen_sizing_to_default(&test_c0);
  test_c0.screen_mode = 2;
  test_c0.menu_lang_flag = 1;
  testing::internal::CaptureStdout();
  molk_prompt_typed(&test_c0, "molk-opts");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string(10, ' ') + "         " C_RED "* * *" C_RESET "  Choose :  " C_BOLD_CYAN);
  test_c0.menu_lang_flag = 0;
  testing::internal::CaptureStdout();
  molk_prompt_typed(&test_c0, "molk-menu");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string(19, ' ') + "    " C_RED "* * *" C_RESET " Выбирай :  " C_BOLD_CYAN);
  testing::internal::CaptureStdout();
  molk_prompt_typed(&test_c0, "other");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "* * *" C_RESET " Выбирай :  " C_BOLD_CYAN);
}

}  // namespace
