/*
 * Tests of the block layout functions, each checking exact bytes: centring, the dated line,
 * measuring and padding, merging blocks of unequal length, the size check made before a merge, and
 * the portrait header and footer in both widths. setup resets the sizing of test_c0 and then sets
 * its language flag and screen mode, which the notice and header tests depend on.
 */
#include "base/frames.h"

#include <gtest/gtest.h>

#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "base/config_test_util.h"
#include "base/text_args_test_util.h"

namespace {

void setup(int lang, int mode) {
  init_molk_screen_sizing_to_default(&test_c0);
  test_c0.menu_lang_flag = lang;
  test_c0.screen_mode = mode;
}

TEST(Frames, CentringAndUnderline) {
  struct Case {
    int width;
    std::string title;
    size_t blanks;
  } cases[] = {
      {51, "abcde", 22}, {89, "abcde", 41}, {51, "пятьб", 22}, {10, std::string(12, 'x'), 0}, {12, "ab", 4},
      {51, C_RED "abcde" C_RESET, 22},
  };
  // Worked counts: (12 - 2) / 2 - 1 = 4 blanks, a twelve-sign title at width 10 gets none, and the
  // coloured title gets 22, as its escapes add no signs.
  for (const Case& c : cases) {
    formatted name, under;
    molk_info__constr_text_name(name, c.width, test_composed(c.title));
    EXPECT_EQ(name.str(), std::string(c.blanks, ' ') + c.title) << c.width << " " << c.title;
    molk_info__constr_header_underscore(under, "—", c.width, test_composed(c.title));
    std::string marks;
    // The underline has one "—" per displayed sign, not per byte, so the Cyrillic title gets five.
    for (int i = 0; i < signs_in_multibyte_s(c.title); ++i) marks += "—";
    EXPECT_EQ(under.str(), std::string(c.blanks, ' ') + marks);
  }
}

TEST(Frames, DateLine) {
  formatted d = molk_strf("x");
  molk_info__constr_text_date(d, "last edited", "07", "01", "2026");
  EXPECT_EQ(d.str(), "x" C_MAGENTA " || " C_RED "last edited " C_GREEN "07" C_RED "." C_GREEN "01" C_RED "." C_GREEN
               "2026" C_MAGENTA " || ");
  d = formatted();
  molk_info__constr_text_date(d, "", "1", "2", "3");
  // With an empty word, the red and green escapes sit side by side with no blank between them.
  EXPECT_EQ(d.str(), C_MAGENTA " || " C_RED C_GREEN "1" C_RED "." C_GREEN "2" C_RED "." C_GREEN "3" C_MAGENTA " || ");
}

TEST(Frames, MeasureAndAlign) {
  formatted block = test_formatted("ab\n" C_RED "абвг" C_RESET "\n\nxyz\n");
  EXPECT_EQ(count_frame_real_w(block), 4);
  EXPECT_EQ(count_frame_real_w(""), 0);
  // Four newlines, one of which ends the empty third line.
  EXPECT_EQ(count_chars(block, '\n'), 4);
  align_frame_border(block, 4);
  // The coloured Cyrillic line already has four signs and is left alone, while the empty line
  // becomes four blanks.
  EXPECT_EQ(block, "ab  \n" C_RED "абвг" C_RESET "\n    \nxyz \n");
  formatted wide = test_formatted("abcdef\n");
  EXPECT_EQ(align_frame_border(wide, 3), "abcdef\n");
  out_buf small(10);
  small.append("a\nb\n");
  // Padding to 6 gives "a     \nb     \n", which is 14 bytes and over capacity 10, so the buffer
  // keeps its bytes and only marks overflow.
  align_frame_border(small, 6);  // would need 14 bytes
  EXPECT_TRUE(small.overflow);
  EXPECT_EQ(small.str(), "a\nb\n");
}

TEST(Frames, MergeShortLeftGetsBlankLinesFirst) {
  out_buf dest(1000);
  formatted left = test_formatted("ab\ncd\n");
  merge_frames(&test_c0, dest, left, "1\n2\n3\n4\n", 2);
  EXPECT_EQ(left, "ab\ncd\n  \n  \n");
  EXPECT_EQ(dest.str(), "ab  1\ncd  2\n    3\n    4\n");
}

TEST(Frames, MergeShortRightLeavesLeftAndGap) {
  out_buf dest(1000);
  formatted left = test_formatted("a\nb\nc\nd\n");
  merge_frames(&test_c0, dest, left, "1\n2\n", 3);
  // Where the right block has no lines, the three-blank gap is still written after the left line.
  EXPECT_EQ(dest.str(), "a   1\nb   2\nc   \nd   \n");
  out_buf lbuf(100);
  lbuf.append("x\n");
  dest.clear();
  merge_frames(&test_c0, dest, lbuf, "1\n2\n", 1);
  // The out_buf left gets one line of one blank, matching the right block's two lines.
  EXPECT_EQ(lbuf.str(), "x\n \n");
  EXPECT_EQ(dest.str(), "x 1\n  2\n");
}

TEST(Frames, MergeChecksTheRealOutputSize) {
  // Language flag 1 selects the English notice, which is the text this test looks for in stdout.
  setup(1, 1);
  std::string left, right;
  for (int i = 0; i < 10; ++i) {
    left += "aaaa\n";
    right += "b\n";
  }
  // Both blocks and the gap take 74 bytes, but the merged lines take 100.
  out_buf dest(100);
  testing::internal::CaptureStdout();
  formatted l = test_formatted(left);
  merge_frames(&test_c0, dest, l, test_composed(right), 4);
  std::string out = testing::internal::GetCapturedStdout();
  // The refused merge leaves dest empty, and capacity 101 leaves room for the 100 merged bytes.
  EXPECT_EQ(dest.len(), 0u);
  EXPECT_NE(out.find("total size of joint frames exceeds frame memory limit"), std::string::npos);
  out_buf roomy(101);
  l = test_formatted(left);
  merge_frames(&test_c0, roomy, l, test_composed(right), 4);
  EXPECT_EQ(roomy.len(), 100u);
}

TEST(Frames, PortraitHeaderAndFooterBytes) {
  setup(1, 1);
  out_buf b(10000);
  size_t n = prtrt_constr___uni_header(&test_c0, b, "abcde", 2);
  EXPECT_EQ(b.str(), C_MAGENTA "      –  –  –  –  –  –  –  –  –  –  –  – \n" C_GREEN
                              ". - - ''''''''''''''''''''''''''''''''''' - - .\n" C_GREEN
                              "                      abcde\n" C_BLUE "                      —————\n\n\n");
  EXPECT_EQ(n, b.len());
  setup(1, 2);
  b.clear();
  prtrt_constr___uni_footer(&test_c0, b, 1);
  EXPECT_EQ(b.str(), C_GREEN " '- - - ........................................................................ - - -'\n" C_MAGENTA
                            "         –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  – \n\n");
  b.clear();
  prtrt_constr___uni_header(&test_c0, b, "abcde", 0);
  // Mode 2 centres in 89, which gives 41 blanks.
  EXPECT_NE(b.str().find(C_GREEN + std::string(41, ' ') + "abcde\n"), std::string::npos);
  out_buf tiny(10);
  // A 10-byte buffer cannot take the header, so nothing is appended and the result is 0.
  EXPECT_EQ(prtrt_constr___uni_header(&test_c0, tiny, "abcde", 0), 0u);
  EXPECT_TRUE(tiny.overflow);
}

}  // namespace
