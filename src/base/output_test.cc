#include "base/output.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "base/colors.h"
#include "base/shown_text.h"
#include "base/text_args_test_util.h"

namespace {

// An escape sequence as bytes, the same in both builds.
std::string esc(const char* code) { return std::string(1, kEsc) + "[" + code + "m"; }

std::string wrap(std::string_view fmt, std::string_view indent, int width, uint32_t start = 0) {
  out_buf b(4096);
  smooth_print_by_width_2(&b, start, test_composed(indent), width, 0.0f, test_format(std::string(fmt)));
  return b.str();
}

TEST(SignCount, CountsSignsNotEscapesOrBytes) {
  struct Case {
    std::string text;
    uint16_t signs;
  } cases[] = {
      {(std::string("") + esc("0;31") + "абв" + esc("0")), 3},
      {"a\nb", 3},
      {"", 0},
      {"ᴪ1", 2},
      {"\033x", 1},  // a lone ESC is one byte of no width, then 'x'
  };
  for (const Case& c : cases) EXPECT_EQ(signs_in_multibyte_s(c.text), c.signs) << c.text;
}

TEST(SignCount, InvalidLeadBytesDoNotStall) {
  std::string bad = "\x80\xBF" "a\xF8";
  EXPECT_EQ(signs_in_multibyte_s(bad), 1);
  out_buf b(100);
  smooth_print_by_width_2(&b, 0, "", 10, 0.0f, test_format(bad));
  EXPECT_EQ(b.str(), bad);
}

TEST(CutBySigns, KeepsEscapesAfterTheLastSign) {
  std::string out;
  EXPECT_EQ(print_x_signs_from_mbyte_s(out, 2, (std::string("аб") + esc("0"))), 8u);
  EXPECT_EQ(out, (std::string("аб") + esc("0")));
  out.clear();
  EXPECT_EQ(print_x_signs_from_mbyte_s(out, 2, "абв"), 4u);
  EXPECT_EQ(out, "аб");
}

TEST(CutBySigns, ByteCutStepsBackBeforeASign) {
  struct Case {
    std::string_view text;
    size_t n;
    std::string_view kept;
  } cases[] = {
      {"abc", 5, "abc"}, {"abc", 2, "ab"}, {"аб", 3, "а"}, {"аб", 4, "аб"}, {"ᴪ", 2, ""}, {"a𝄞", 4, "a"}, {"", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(cut_at_sign(c.text, c.n), c.kept) << c.text << " " << c.n;
}

TEST(FilterColors, RemovesEscapesKeepsLoneEsc) {
  std::string s = (std::string("") + esc("1;36") + "ж" + esc("0"));
  filter_colors_out(s);
  EXPECT_EQ(s, "ж");
  std::string lone = "a\033xb";
  filter_colors_out(lone);
  EXPECT_EQ(lone, "a\033xb");
  std::string cut = (std::string("ab") + esc("0;31") + "cd");
  filter_colors_out(cut, 9);
  EXPECT_EQ(cut, "ab");
}

TEST(WrapPrinter, BreaksAtTheLastFittingSpace) {
  EXPECT_EQ(wrap("abcd abcd abcd", "  ", 12), "  abcd abcd \n  abcd");
}

TEST(WrapPrinter, CutsAWordLongerThanTheLine) {
  EXPECT_EQ(wrap("abcdefghijklmn", "  ", 12), "  abcdefghij\n  klmn");
}

TEST(WrapPrinter, NoBreakInTheFirstThirdOrAtDoubledSpaces) {
  // line width 10: a space at column 2 is never a break point
  EXPECT_EQ(wrap("ab abcdefghijk", "", 10), "ab abcdefg\nhijk");
  EXPECT_EQ(wrap("abcd  abcdefgh", "", 10), "abcd  abcd\nefgh");
}

TEST(WrapPrinter, ALineEndFollowedOnlyByEscapesGetsNoIndent) {
  // As the colourless build prints it: the reset after the last line end shows nothing.
  EXPECT_EQ(wrap("ab\n" + esc("0"), "  ", 20), "  ab\n" + esc("0"));
  EXPECT_EQ(wrap("ab\n", "  ", 20), "  ab\n");
  EXPECT_EQ(wrap("ab\n" + esc("0;31") + "cd", "  ", 20), "  ab\n  " + esc("0;31") + "cd");
  EXPECT_EQ(wrap("abcd" + esc("0"), "", 4), "abcd" + esc("0"));  // a full last line: no forced break
}

TEST(WrapPrinter, EscapesBetweenBlanksOrBeforeTheEndMoveNoBreak) {
  struct Case {
    std::string coloured;
    const char* plain;
  };
  const Case cases[] = {
      {"abcd " + esc("0;31") + " abcdefgh", "abcd  abcdefgh"},  // a doubled blank stays one
      {"abcdef " + esc("0"), "abcdef "},
      {"ab abcd" + esc("0;32") + " " + esc("0") + "abcdefgh", "ab abcd abcdefgh"},
  };
  for (const Case& c : cases) {
    std::string shown = wrap(c.coloured, "", 10);
    filter_colors_out(shown);
    EXPECT_EQ(shown, wrap(c.plain, "", 10)) << c.plain;
  }
}

TEST(WrapPrinter, AWordEndingOnTheLastColumnStaysAndOneSignLongerWraps) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"abcd abcde", "abcd abcde"},          // the last word ends on column 10 of 10
      {"abcd abcdef", "abcd \nabcdef"},      // one sign more
      {"abcd abcd xy", "abcd abcd \nxy"},    // a word with a free column after it stays
      {"abcd abcde xy", "abcd \nabcde xy"},  // without one it wraps
  };
  for (const Case& c : cases) EXPECT_EQ(wrap(c.text, "", 10), c.shown) << c.text;
  EXPECT_EQ(wrap("abcd abcde", "  ", 12), "  abcd abcde");
  EXPECT_EQ(wrap("abcd abcdef", "  ", 12), "  abcd \n  abcdef");
}

TEST(WrapPrinter, DirectivesAndColouredArguments) {
  out_buf b(256);
  smooth_print_by_width_2(&b, 0, "", 40, 0.0f, "%d|%f|%c|%s|%%", 42, 2.5, 'z', own_text(C_RED "ab" C_RESET));
  EXPECT_EQ(b.str(), "42|2.50|z|" C_RED "ab" C_RESET "|%");
  // the coloured argument advances the column by its letters only: 10 columns
  out_buf w(256);
  smooth_print_by_width_2(&w, 0, "", 12, 0.0f, "%sxyz", own_text(C_RED "abcdefghi" C_RESET));
  EXPECT_EQ(w.str(), C_RED "abcdefghi" C_RESET "xyz");
}

TEST(WrapPrinter, StartColumnMinusOneWritesNoFirstIndent) {
  EXPECT_EQ(wrap("ab\ncd", "> ", 20, kNoFirstIndent), "ab\n> cd");
  EXPECT_EQ(wrap("ab\ncd", "> ", 20, 0), "> ab\n> cd");
}

TEST(WrapPrinter, PercentInsideAnArgumentIsText) {
  out_buf b(256);
  smooth_print_by_width_2(&b, 0, "", 40, 0.0f, "[%s] %", "50%d %s");
  EXPECT_EQ(b.str(), "[50%d %s] %");
}

TEST(WrapPrinter, FullBufferRefusesTheWholeWrite) {
  out_buf b(5);
  EXPECT_EQ(smooth_print_by_width_2(&b, 0, "", 40, 0.0f, "abcdef"), 0u);
  EXPECT_TRUE(b.overflow);
  EXPECT_EQ(b.len(), 0u);
}

TEST(Strf, WritesWhatPrintfWrites) {
  char buf[2048];
  auto printf_text = [&](int n) { return std::string(buf, static_cast<size_t>(n)); };
  const std::string long_text(900, 'x');  // longer than the first buffer
  EXPECT_EQ(molk_strf("%s|%c|%d|%%|%s.", "ab", 'z', -42, ""),
            printf_text(std::snprintf(buf, sizeof buf, "%s|%c|%d|%%|%s.", "ab", 'z', -42, "")));
  EXPECT_EQ(molk_strf("a%cb%d", 'q', INT_MIN), printf_text(std::snprintf(buf, sizeof buf, "a%cb%d", 'q', INT_MIN)));
  EXPECT_EQ(molk_strf("%-6.2f|%5.1s|%*d|%.*s|% li", 2.345, "xyz", 4, 7, 2, "abc", 9L),
            printf_text(std::snprintf(buf, sizeof buf, "%-6.2f|%5.1s|%*d|%.*s|% li", 2.345, "xyz", 4, 7, 2, "abc", 9L)));
  EXPECT_EQ(molk_strf("[%02d|%5s|%lld|%u|%.2f]", 7, "ж", -5LL, 3u, 2.5),
            printf_text(std::snprintf(buf, sizeof buf, "[%02d|%5s|%lld|%u|%.2f]", 7, "ж", -5LL, 3u, 2.5)));
  EXPECT_EQ(molk_strf("%s%d", long_text, 1), long_text + "1");
  EXPECT_EQ(molk_strf("%3s%s", "a", long_text), "  a" + long_text);
  // A sign given to "%c" is outside text too: a control byte shows as the mark.
  EXPECT_EQ(molk_strf("a%cb", '\0'), std::string("a") + kControlShown + "b");
  EXPECT_EQ(molk_strf("%s", ""), "");
}

// Formatting into a store adds what molk_strf makes, whole, or nothing once the
// store is full, as a text appended to it.
TEST(Strf, IntoAStoreAddsAllOrNothing) {
  out_buf b(20);
  EXPECT_TRUE(append_strf(b, "[%s|%c|%d]", "ab", 'z', -42));
  EXPECT_TRUE(append_strf(b, "%s", "\x1b]0;x\a"));  // outside text shown through the door
  EXPECT_EQ(b.str(), molk_strf("[%s|%c|%d]", "ab", 'z', -42) + molk_strf("%s", "\x1b]0;x\a"));
  const std::string before = b.str();
  EXPECT_FALSE(append_strf(b, "%s", std::string(20 - before.size() + 1, 'y')));
  EXPECT_TRUE(b.overflow);
  EXPECT_EQ(b.str(), before);
  EXPECT_FALSE(append_strf(b, "x"));  // a marked store takes nothing more
  EXPECT_EQ(b.str(), before);

  // One byte under the capacity, then exactly up to it.
  out_buf edge(8);
  EXPECT_TRUE(append_strf(edge, "%s%d", "abcd", 12));
  EXPECT_TRUE(append_strf(edge, "%c", 'z'));
  EXPECT_TRUE(append_strf(edge, "%d", 7));
  EXPECT_EQ(edge.str(), "abcd12z7");
  EXPECT_FALSE(edge.overflow);
}

TEST(Kerning, SpacesEveryByte) { EXPECT_EQ(add_space_kerning("123", 1, 96), "1 2 3 "); }

}  // namespace

// What is printed while a holdback lives goes out when it is released, in the order
// printed and at once; one inside it holds nothing of its own.
TEST(ConsoleHoldback, WhatIsPrintedWhileHeldGoesOutAtTheReleaseInOrder) {
  testing::internal::CaptureStdout();
  console_write("before ");
  console_holdback held;
  console_write("one");
  prl(1);
  smooth_print("slow", 10.0f);  // no pause while held
  {
    console_holdback inner;
    console_write(" two");
  }
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "before ");
  testing::internal::CaptureStdout();
  held.release();
  console_write(" after");
  held.release();  // once only
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "one\nslow two after");
}
