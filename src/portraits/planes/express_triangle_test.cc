/*
 * Tests the triangle view: preconstr__triang_section on hand-built inns, each section on portraits
 * from filled_portrait, the whole view stacked in mode 1 and side by side in modes 2 and 3, and a
 * view into a too-small buffer. Most expectations are texts without colour codes, compared with
 * plain() of the output; a few search the raw text for colour sequences. The fixture sets every
 * option a test depends on and restores the time afterwards.
 */
#include "portraits/planes/express_triangle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {


// The triangle view is reached from code only: portraits of the default
// configuration, composed on 12.12.2026.
class TriangleExpress : public ::testing::Test {
 protected:
  // The portrait day is fixed so the age reads 36.8. Flag 1 gives the English labels the
  // expectations use, mode 1 stacks the sections, and zi_flag starts at 0 so the time-name test
  // can flip it.
  void SetUp() override {
    fix_portrait_day();
    test_c0.menu_lang_flag = 1;
    test_c0.screen_mode = 1;
    test_c0.zi_flag = 0;
  }
  // Releases the fixed time so later tests see the real clock.
  void TearDown() override { molk_time_unfix(); }

  // The buffer is kGlobalBufSize, and every view built through this helper must fit without
  // overflow.
  std::string view(const time_portrait& tp) {
    out_buf out(kGlobalBufSize);
    prtrt_constr___all_express__triangle_view(tp, test_c0, out);
    EXPECT_FALSE(out.overflow);
    return out.str();
  }

  config_sandbox sb;
};

// In the second case, row 0 of "306" runs as follows. 12 blanks lead; then come 3 (no signs, 11
// blanks) and three blue zi signs with 2 + 5 = 7 blanks; then "666666". The 6's total of 13 gives
// three rows.
TEST(TriangleSection, RunsOfSixSignsRowByRow) {
  struct Case {
    std::vector<std::pair<int, int>> totals;  // digit, total
    std::string digits;
    int pad;
    std::string expected;
  } cases[] = {
      // Seven occurrences take two rows; digits that never occur keep their place.
      {{{5, 7}},
       "5124",
       3,
       blanks(6) + C_MAGENTA "555555" + blanks(5) + C_MAGENTA + blanks(10) + C_MAGENTA + blanks(10) + C_MAGENTA "\n" +
           blanks(6) + C_BOLD_MAGENTA "5" + blanks(10) + C_BOLD_MAGENTA + blanks(10) + C_BOLD_MAGENTA + blanks(10) +
           C_BOLD_MAGENTA "\n\n"},
      // The zero is the zi sign in blue on every row.
      {{{0, 3}, {6, 13}},
       "306",
       9,
       blanks(12) + C_MAGENTA + blanks(11) + C_BLUE "ᴪᴪᴪ" + blanks(7) + C_MAGENTA "666666\n" + blanks(12) +
           C_BOLD_MAGENTA + blanks(11) + C_BLUE + blanks(10) + C_BOLD_MAGENTA "666666\n" + blanks(12) + C_BOLD_CYAN +
           blanks(11) + C_BLUE + blanks(10) + C_BOLD_CYAN "6\n\n"},
      // Row four and later in bold yellow.
      {{{9, 20}},
       "9",
       19,
       blanks(22) + C_MAGENTA "999999\n" + blanks(22) + C_BOLD_MAGENTA "999999\n" + blanks(22) + C_BOLD_CYAN "999999\n" +
           blanks(22) + C_BOLD_YELLOW "99\n\n"},
      // No occurrences at all: one row of places.
      {{}, "78", 15, blanks(18) + C_MAGENTA + blanks(11) + C_MAGENTA "\n\n"},
  };
  for (const Case& c : cases) {
    const_qualt inns[kInnCount];
    // Each inn's sign is its own digit character, so the expected rows show the digits themselves.
    for (int d = 0; d < kInnCount; ++d) inns[d].p_sign = static_cast<char>('0' + d);
    for (auto [d, t] : c.totals) inns[d].total = t;
    // The indent passed is three blanks, the same width as kGroupIndent.
    EXPECT_EQ(preconstr__triang_section("   ", inns, c.digits, c.pad), c.expected) << c.digits;
  }
}

// The initials line and labels stay the same in both languages; only the name, age and date labels
// change, and flag 0 leaves the name label blank.
TEST_F(TriangleExpress, InitialsInBothLanguages) {
  auto tp = filled_portrait("30:12/05.03.1990 anna");
  const std::string line = " xx'xx' [xx:30:12] --- 05.03.1990 ";
  const std::string labels = "q  t    s  m  h       d  m  y    ";
  const std::string tail = "    ••• •••  ''''  \n";
  EXPECT_EQ(plain(preconstr__express_initials(*tp, test_c0)),
            std::string("\n").append(blanks(13)) + "name :>  anna \n" + tail + "||| agespan: 36.8 \n   " +
                rep("—", 45) + " \n    " + line + " <: date \n     " + labels + "    ''''' \n\n");
  test_c0.menu_lang_flag = 0;
  EXPECT_EQ(plain(preconstr__express_initials(*tp, test_c0)),
            std::string("\n").append(blanks(13)) + "     :>  anna \n" + tail + "||| возраст: 36.8 \n   " +
                rep("—", 45) + " \n    " + line + " <: времь \n     " + labels + "    ''''' \n\n");
}

// The expected text rebuilds the loop's layout: row r has r pairs of blanks and four more, then
// each cell as two blanks and its sign, with a blank between cells. Rows have 8 down to 1 cells.
TEST_F(TriangleExpress, TimeMarkTriangle) {
  auto tp = filled_portrait("30:12/05.03.1990 anna");
  const std::vector<std::string> krone = {"---33531", "---6884", "---573", "---31", "---4", "---", "--", "-"};
  std::string expected = "     `` `` `` `` `` `` `` ``\n   :" + blanks(8) + "  symbols for time deias " + blanks(9) +
                         ":\n     .. .. .. .. .. .. .. ..\n\n";
  for (int r = 0; r < 8; ++r) {
    expected += rep("  ", r) + "    ";
    const std::string& cells = krone[static_cast<size_t>(r)];
    for (size_t c = 0; c < cells.size(); ++c) expected += std::string("  ") + cells[c] + (c + 1 < cells.size() ? " " : "");
    expected += "\n";
  }
  expected += blanks(20) + "`\n";
  EXPECT_EQ(plain(preconstr__triange_for_symbols_of_time_deias(*tp, test_c0)), expected);
}

// "105 x" yields tritrix rows "105", "15" and "6"; with zi_flag 0 and 1 alike, the 0 is drawn as
// ᴪ, switching to blue and back to green.
TEST_F(TriangleExpress, TimeNameTriangleDrawsZerosAsZiWhateverTheOption) {
  auto tp = filled_portrait("105 x");
  const std::string expected = "     " + rep("` ", 17) + "\n   :   krona of symbols of timename    :\n     " +
                               rep(". ", 17) + "\n    ,   \n    ,   1 ᴪ 5 \n    ,    1 5 \n    ,     6 \n     \n";
  for (int zi : {0, 1}) {
    test_c0.zi_flag = zi;
    const std::string text = preconstr__triange_for_krona_of_symbols_of_timename(*tp, test_c0);
    EXPECT_EQ(plain(text), expected);
    EXPECT_NE(text.find(C_GREEN "1 " C_BLUE "ᴪ" C_GREEN " 5 "), std::string::npos);
  }
}

// In mode 1 the view must equal header, the four sections exactly as built alone, and footer, with
// 50-mark rules under this configuration.
TEST_F(TriangleExpress, NarrowViewStacksItsSections) {
  auto tp = filled_portrait("30:12/05.03.1990 anna");
  const std::string text = view(*tp);
  const std::string expected =
      "\n" C_YELLOW + rep("—", 50) + "\n" C_BOLD_RED "   personal plainee   \n" C_BOLD_CYAN + rep("—", 50) + "\n" C_BLUE +
      rep("˚", 50) + "\n" + preconstr__express_initials(*tp, test_c0) +
      preconstr__triange_for_symbols_of_time_deias(*tp, test_c0) +
      preconstr__triange_for_krona_of_symbols_of_timename(*tp, test_c0) + preconstr__unary_triangle(*tp, test_c0) +
      "\n" C_BLUE + rep("˚", 50) + "\n" C_BOLD_CYAN + rep("—", 50) + "\n" C_YELLOW + rep("—", 50) + "\n";
  EXPECT_EQ(text, expected);
  const std::string unary_head = "\n     " + rep("` ", 21) + "\n   :     inns frequency in symbols' krone      :\n     " +
                                 rep(". ", 21) + "\n\n";
  EXPECT_EQ(plain(preconstr__unary_triangle(*tp, test_c0)).substr(0, unary_head.size()), unary_head);
}

// Mode 3 hits the 87 cap. Each dash is three bytes in UTF-8, so the leading rule line spans 1 + 85
// * 3 + 1 = 257 bytes in mode 2.
TEST_F(TriangleExpress, WideViewSetsTheTrianglesSideBySide) {
  auto tp = filled_portrait("30:12/05.03.1990 anna");
  struct Case {
    int mode;
    int rule;
  } cases[] = {{2, 85}, {3, 87}};
  for (const Case& c : cases) {
    test_c0.screen_mode = c.mode;
    const std::string p = plain(view(*tp));
    // Rules as wide as the text, at most 87 marks.
    EXPECT_EQ(p.substr(0, 1 + c.rule * 3 + 1), std::string("\n").append(rep("—", c.rule)) + "\n") << c.mode;
    EXPECT_NE(p.find(std::string("\n").append(rep("˚", c.rule)) + "\n" + rep("—", c.rule) + "\n" + rep("—", c.rule) +
                     "\n"),
              std::string::npos);
    // The time-mark triangle (padded to its widest line) with the time-name triangle beside it.
    EXPECT_NE(p.find("\n      -   -   -   3   3   5   3   1" + blanks(12) + "    ,   3 ᴪ 1 2 ᴪ 5 ᴪ 3 1 9 9 ᴪ \n"),
              std::string::npos)
        << p;
    // Initials and the unary triangle go through the wrapping printer with the portrait indent.
    const std::string indent(test_c0.screen_profiles[c.mode].portrait_indent);
    // The indent is taken from the same screen profile the view reads, so the check follows
    // whatever that profile holds.
    EXPECT_NE(p.find("\n" + indent + blanks(13) + "name :>  anna \n"), std::string::npos) << p;
    EXPECT_NE(p.find("\n" + indent + "   :     inns frequency in symbols' krone      :\n"), std::string::npos) << p;
  }
}

// Time names of one and two digits, in modes 1 and 2, must still give a view without NUL bytes
// that carries the title. Then a 64-byte buffer must report overflow without its length passing
// 64.
TEST_F(TriangleExpress, ShortTimeNamesAndAFullBuffer) {
  for (const char* typed : {"7 x", "12 x"})
    for (int mode : {1, 2}) {
      test_c0.screen_mode = mode;
      auto tp = filled_portrait(typed);
      const std::string text = view(*tp);
      EXPECT_EQ(text.find('\0'), std::string::npos) << typed;
      EXPECT_NE(plain(text).find("personal plainee"), std::string::npos);
    }
  auto tp = filled_portrait("7 x");
  out_buf out(64);
  prtrt_constr___all_express__triangle_view(*tp, test_c0, out);
  EXPECT_TRUE(out.overflow);
  EXPECT_LE(out.len(), 64u);
}

}  // namespace
