/*
 * Checks the square express plane against exact text. The helpers are tested through tables of
 * cases, and each section and the whole view through portraits filled from a typed date and name,
 * mostly compared after plain(), which the expectations show strips the colour codes. The
 * SquareExpress fixture fixes the portrait day and sets English, wide mode 2 and zi off before
 * each test, and restores the time afterwards; the tests change test_c0 freely and rely on SetUp
 * to reset those three settings. A few checks search the coloured text to prove which colour a
 * ranked digit takes.
 */
#include "portraits/planes/express.h"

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
#include "base/text_args_test_util.h"

namespace {

// An ASCII text right-aligned in a field of w bytes, as "%*s" sets it.
std::string right(const std::string& s, int w) { return blanks(w - static_cast<int>(s.size())) + s; }

// Portraits of the default configuration, composed on 12.12.2026.
class SquareExpress : public ::testing::Test {
 protected:
  // test_c0 is shared by every test, so the settings changed by one case must be set again here.
  void SetUp() override {
    fix_portrait_day();
    test_c0.menu_lang_flag = 1;
    test_c0.screen_mode = 2;
    test_c0.zi_flag = 0;
  }
  void TearDown() override { molk_time_unfix(); }

  // The buffer has the global size, and overflow is expected false, so each comparison sees the
  // whole view.
  std::string view(const time_portrait& tp) {
    out_buf out(kGlobalBufSize);
    prtrt_constr___all_express__square_view(tp, test_c0, out);
    EXPECT_FALSE(out.overflow);
    return out.str();
  }

  config_sandbox sb;
};

// The cases cover conversion, an empty text, all zeros, no zeros, a NUL inside the text and an
// empty zi text that drops the zeros.
TEST(ExpressHelpers, ZiTextFromZeroText) {
  struct Case {
    std::string src;
    own_text zi;
    std::string expected;
  } cases[] = {
      {"307", "ᴪ", "3ᴪ7"},
      {"", "ᴪ", ""},
      {"000", "ᴪ", "ᴪᴪᴪ"},
      {"129", "ᴪ", "129"},
      {std::string("10\0" "0", 4), "ᴪ", "1ᴪ"},  // the text ends at its NUL
      {"505", "", "55"},
  };
  for (const Case& c : cases) {
    // dst starts as "old" to prove the conversion replaces rather than appends.
    formatted dst = test_formatted("old");
    create_zistr_from_zerostr(dst, c.src, c.zi);
    EXPECT_EQ(dst, c.expected) << c.src;
  }
}

// The cases straddle the limit: a total equal to the limit is drawn in full, and one more is cut
// to "..+" and limit signs.
TEST(ExpressHelpers, IntensityBars) {
  struct Case {
    int digit, total, limit;
    const char* pos;
    const char* neg;
  } cases[] = {
      {3, 0, 12, " ", "-"},
      {3, 4, 12, "3333 ", "6666-"},
      {1, 12, 12, "111111111111 ", "888888888888-"},
      {1, 13, 12, "..+111111111111 ", "..+888888888888-"},
      {9, 14, 14, "99999999999999 ", "99999999999999-"},
      {0, 15, 14, "..+00000000000000 ", "..+00000000000000-"},
  };
  for (const Case& c : cases) {
    const_qualt inn;
    inn.p_sign = static_cast<char>('0' + c.digit);
    // The complement used here is 9 - d, with 0 and 9 kept as themselves.
    inn.complement_sign = static_cast<char>('0' + (c.digit == 0 || c.digit == 9 ? c.digit : 9 - c.digit));
    inn.total = c.total;
    EXPECT_EQ(pos_intens(inn, c.limit), c.pos) << c.digit << " x " << c.total;
    EXPECT_EQ(neg_intens(inn, c.limit), c.neg) << c.digit << " x " << c.total;
  }
}

TEST(ExpressHelpers, TrineOfThreeDigits) {
  std::vector<triqualt> trines(3);
  std::snprintf(trines[0].trine_text, 4, "147");
  std::snprintf(trines[1].trine_text, 4, "258");
  std::snprintf(trines[2].trine_text, 4, "357");
  EXPECT_EQ(ter_num_of_comb_in_arr("258", trines.data(), 3), 1);
  // The key's characters match in any order, so "753" finds "357" at index 2.
  EXPECT_EQ(ter_num_of_comb_in_arr("753", trines.data(), 3), 2);
}

TEST(ExpressHelpersDeathTest, TrineNotFoundEndsWithOne) {
  std::vector<triqualt> trines(1);
  std::snprintf(trines[0].trine_text, 4, "147");
  // The lookup runs in a child process, which must end with exit code 1; any message is accepted.
  EXPECT_EXIT(ter_num_of_comb_in_arr("999", trines.data(), 1), ::testing::ExitedWithCode(1), "");
}

TEST_F(SquareExpress, InitialsBothWidthsAndLanguages) {
  // The time mark as filled, with its unknown units shown as x.
  const std::string line = " xx'xx' [xx:xx:xx] --- 05.03.1990 ";
  struct Case {
    int lang, mode;
    std::string expected;
  } cases[] = {
      {1, 2,
       "  name > anna \n"
       "  ••• " + rep("—", 7) + "\n"
       "  ||| ||| age : 36.8              q  t    s  m  h       d  m  y    \n"
       "  ''' " + rep("—", 16) + " , date : " + line + "\n"},
      {1, 1,
       "  name > anna \n"
       "  ||| ||| age : 36.8            \n"
       "  ••• •••   q  t    s  m  h       d  m  y    \n"
       " , date :" + line + "\n"},
      {0, 3,
       "  имя > anna \n"
       "  ••• " + rep("—", 7) + "\n"
       "  ||| возраст : 36.8              q  t    s  m  h       d  m  y    \n"
       "  ''' " + rep("—", 16) + " , времь : " + line + "\n"},
  };
  for (const Case& c : cases) {
    // The portrait is filled before the language is switched, so only the labels composed by the
    // view change language.
    test_c0.menu_lang_flag = 1;  // the labels under the time mark are the fill's, in English here
    auto filled = filled_portrait("05.03.1990 anna");
    test_c0.menu_lang_flag = c.lang;
    test_c0.screen_mode = c.mode;
    EXPECT_EQ(plain(preconstr__old_express_initials(*filled, test_c0)), c.expected) << c.lang << c.mode;
  }
}

TEST_F(SquareExpress, UnarySquareWide) {
  auto tp = filled_portrait("05.03.1990 anna");
  // Totals of 0..9: 3 5 0 3 2 4 5 4 1 9; with charges: 3 18 10 14 15 14 18 18 12 18.
  auto cell = [](int v) { return blanks(10) + "  (" + (v < 10 ? " " : "") + std::to_string(v) + ")` . "; };
  // Derivation: 3 zeros give "000 ", digit 2 with total 0 gives just " ", and digit 9 with 9 signs
  // stays within limit 12. The rows hold digits 1 4 7, 2 5 8 and 3 6 9, and the charge cells
  // follow the same order.
  const std::string expected =
      "   \n" + blanks(17) + "symbols qtt. in time-name krone\n"
      " . " + right("000 ", 17) + " . \n"
      " . " + rep(rep("-", 17) + " . ", 3) + "\n"
      " . " + right("11111 ", 17) + " . " + right("44 ", 17) + " . " + right("7777 ", 17) + " . \n"
      " . " + right(" ", 17) + " . " + right("5555 ", 17) + " . " + right("8 ", 17) + " . \n"
      " . " + right("333 ", 17) + " . " + right("66666 ", 17) + " . " + right("999999999 ", 17) + " . \n"
      " / " + rep(rep("=", 17) + " / ", 3) + "\n"
      " | " + cell(18) + cell(15) + cell(18) + "\n"
      " | " + cell(10) + cell(14) + cell(12) + "\n"
      " | " + cell(14) + cell(18) + cell(18) + "\n"
      " . - - - - - - - - - + - - - - - - - - - + - - - - - - - - - . \n" +
      blanks(17) + " inns overcharged with twines  \n\n";
  EXPECT_EQ(plain(preconstr__unary_square(*tp, test_c0)), expected);
}

TEST_F(SquareExpress, UnarySquareNarrow) {
  test_c0.screen_mode = 1;
  auto tp = filled_portrait("05.03.1990 anna");
  // This mirrors the narrow charge cell: 12 blanks, a two-wide value, and no trailing blank on the
  // last cell of a row.
  auto cell = [](int v, bool last) {
    return blanks(12) + "  (" + (v < 10 ? " " : "") + std::to_string(v) + ")` ." + (last ? "" : " ");
  };
  auto bars = [](const std::string& a, const std::string& b) {
    return " . " + right(a, 19) + " . " + right(b, 19) + " .\n";
  };
  // The narrow square pairs 1|8, 2|7, 3|6 and 4|5, and digit 9 stands alone under the right
  // column.
  const std::string expected =
      " , \n ," + blanks(7) + "symbols qtt. in time-name krone\n"
      " . " + rep("-", 19) + " .\n"
      " . " + right("000 ", 19) + " . \n"
      " . " + rep("-", 19) + " . " + rep("-", 19) + " .\n" +
      bars("11111 ", "8 ") + bars(" ", "7777 ") + bars("333 ", "66666 ") + bars("44 ", "5555 ") +
      " / " + rep("=", 19) + " / " + right("999999999 ", 19) + " . \n"
      " . - - - - - - - - - - + " + rep("=", 19) + " /\n"
      " | " + cell(18, false) + cell(12, true) + "\n"
      " | " + cell(10, false) + cell(18, true) + "\n"
      " | " + cell(14, false) + cell(18, true) + "\n"
      " | " + cell(15, false) + cell(14, true) + "\n"
      " . - - - - - - - - - - + " + cell(18, true) + "\n" +
      blanks(23) + "' - - - - - - - - - - .\n"
      " ," + blanks(7) + " inns overcharged with twines  \n";
  EXPECT_EQ(plain(preconstr__unary_square(*tp, test_c0)), expected);
}

TEST_F(SquareExpress, ZeroRow) {
  // The line of the zero row, by zi option, zeros counted and width.
  struct Case {
    int zi, zeros, mode;
    std::string row;
  } cases[] = {
      {0, 3, 2, " . " + right("000 ", 17) + " . "},
      {0, 0, 2, " . " + blanks(17) + " . "},
      {1, 0, 2, " . " + blanks(17) + " . "},  // no zeros in the krone: a blank row
      {1, 3, 2, " . " + blanks(13) + "ᴪᴪᴪ . "},
      {1, 3, 1, " . " + blanks(16) + "ᴪᴪᴪ . "},
      {1, 19, 1, " . " + rep("ᴪ", 19) + " . "},
      {1, 66, 2, " . " + rep("ᴪ", 66) + " . "},
      // Past what its field holds: "..+" and the signs that fit.
      {1, 67, 2, " . ..+" + rep("ᴪ", 65) + " . "},
      {1, 500, 1, " . ..+" + rep("ᴪ", 65) + " . "},
      {0, 13, 2, " . " + right("..+000000000000 ", 17) + " . "},
  };
  auto tp = filled_portrait("05.03.1990 anna");
  for (const Case& c : cases) {
    test_c0.zi_flag = c.zi;
    test_c0.screen_mode = c.mode;
    // Only digit 0's total changes between cases, and the rest of the portrait stays as filled.
    tp->inns[0].total = c.zeros;
    const std::vector<std::string> lines = lines_of(plain(preconstr__unary_square(*tp, test_c0)));
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[c.mode == 1 ? 3 : 2], c.row) << c.zi << " " << c.zeros << " " << c.mode;
  }
}

TEST_F(SquareExpress, ChargeColoursTakeTheLowerDigitFirstOnTies) {
  auto tp = filled_portrait("05.03.1990 anna");
  // Every charge is cleared so that only the four raised digits rank above zero.
  for (int d = 0; d <= 9; ++d) tp->inns[d].total_with_charges = 0;
  tp->inns[4].total_with_charges = 9;
  tp->inns[2].total_with_charges = 9;
  tp->inns[7].total_with_charges = 5;
  tp->inns[8].total_with_charges = 5;
  const std::vector<std::string> lines = lines_of(preconstr__unary_square(*tp, test_c0));
  ASSERT_GT(lines.size(), 10u);
  auto coloured = [](const char* colour, int v) { return std::string("(") + colour + (v < 10 ? " " : "") + std::to_string(v); };
  // Charge rows: 1 4 7, then 2 5 8. Digits 2 and 4 tie: 2 takes the first place.
  EXPECT_NE(lines[9].find(coloured(C_YELLOW, 9)), std::string::npos);   // digit 2
  EXPECT_NE(lines[8].find(coloured(C_RESET, 9)), std::string::npos);    // digit 4
  EXPECT_NE(lines[8].find(coloured(C_MAGENTA, 5)), std::string::npos);  // digit 7 before 8
  EXPECT_NE(lines[9].find(coloured(C_BLUE, 5)), std::string::npos);     // digit 8 keeps blue
  EXPECT_NE(lines[10].find(coloured(C_BLUE, 0)), std::string::npos);
}

TEST_F(SquareExpress, IntensityLinesBothWidths) {
  auto tp = filled_portrait("05.03.1990 anna");
  // Intensities of 1..9: 5 0 3 2 4 5 4 1 9.
  const std::string wide =
      " \n"
      "    quantity of  .:11\n"
      " .    trines   .' \n"
      "  5  -- 2  -- 4  -- :11\n"
      "   | '. | .' |    \n"
      "  0  -- 4  -- 1  -- :5 \n"
      "   | .' | '. |    \n"
      "  3  -- 5  -- 9  -- :17\n"
      " ' |    |    | '. \n"
      "  :8   :11  :14  ':18\n";
  // The sums trace as follows: rows 5+2+4 = 11, 0+4+1 = 5 and 3+5+9 = 17; columns 8, 11 and 14;
  // diagonals 3+4+4 = 11 and 5+4+9 = 18.
  EXPECT_EQ(plain(preconstr__unary_square_intensity_lines(*tp, test_c0)), wide);
  test_c0.screen_mode = 1;
  const std::string narrow = "\n" + blanks(15) + " quantity of  .:11\n" + blanks(13) + ".    trines   .' \n" +
                             blanks(14) + "[5]--[2]--[4]-- :11\n" + blanks(15) + "| '. | .' |    \n" + blanks(14) +
                             "[0]--[4]--[1]-- :5 \n" + blanks(15) + "| .' | '. |    \n" + blanks(14) +
                             "[3]--[5]--[9]-- :17\n" + blanks(13) + "' |    |    | '. \n" + blanks(14) +
                             ":8   :11  :14  ':18\n\n";
  EXPECT_EQ(plain(preconstr__unary_square_intensity_lines(*tp, test_c0)), narrow);

  // Places 1-3 by intensity in yellow, 7-9 in blue, the rest magenta: 9, then 1 and 6 (tie, 1 first).
  test_c0.screen_mode = 2;
  const std::string coloured = preconstr__unary_square_intensity_lines(*tp, test_c0);
  // Each search ties a value to its colour and to the code before it, which places it in the grid.
  EXPECT_NE(coloured.find(C_RESET "  " C_YELLOW "5 "), std::string::npos);                  // digit 1
  EXPECT_NE(coloured.find(C_RESET " " C_YELLOW "9 " C_RESET), std::string::npos);            // digit 9
  EXPECT_NE(coloured.find(C_RESET "  " C_BLUE "0 "), std::string::npos);                     // digit 2
  EXPECT_NE(coloured.find(C_RESET " " C_MAGENTA "4 " C_RESET " " C_CYAN "-- "), std::string::npos);  // digit 7
}

TEST_F(SquareExpress, TimeMarkKroneWithMissingUnits) {
  auto tp = filled_portrait("05.03.1990 anna");
  // Only day, month and year are given: every cell built on a missing unit is "-".
  auto row = [](int r, const std::vector<std::string>& cells, const std::string& lead) {
    std::string s = rep("  ", r) + lead;
    for (size_t c = 0; c < cells.size(); ++c) s += (c ? "   " : "") + cells[c];
    return s + "\n";
  };
  const std::vector<std::vector<std::string>> krone = {
      {"-", "-", "-", "-", "-", "5", "3", "1"}, {"-", "-", "-", "-", "-", "8", "4"}, {"-", "-", "-", "-", "-", "3"},
      {"-", "-", "-", "-", "-"}, {"-", "-", "-", "-"}, {"-", "-", "-"}, {"-", "-"}, {"-"}};
  std::string wide = "  : symbols of kronal rhems : \n" + rep(" -", 15) + " \n";
  std::string narrow = blanks(9) + ": symbols of kronal rhems : \n" + blanks(8) + rep(" -", 15) + " \n";
  for (int r = 0; r < 8; ++r) {
    wide += row(r, krone[static_cast<size_t>(r)], " ");
    narrow += row(r, krone[static_cast<size_t>(r)], blanks(8));
  }
  wide += blanks(15) + "*\n";
  narrow += blanks(7) + blanks(15) + "*\n\n";
  EXPECT_EQ(plain(preconstr__oldview_time_deias(*tp, test_c0)), wide);
  test_c0.screen_mode = 1;
  EXPECT_EQ(plain(preconstr__oldview_time_deias(*tp, test_c0)), narrow);

  // The last cell of a row takes the colours of its own table.
  const std::string coloured = preconstr__oldview_time_deias(*tp, test_c0);
  // Row 2 has six cells: cell 4 takes the inner yellow and cell 5, the last, the bold green of its
  // own table.
  EXPECT_NE(coloured.find(C_YELLOW "- " "  " C_BOLD_GREEN "3\n"), std::string::npos);  // layer 2: cells 4 and 5
  EXPECT_NE(coloured.find(C_MAGENTA "3 " "  " C_BOLD_BLUE "1\n"), std::string::npos);
}

TEST_F(SquareExpress, TimeNameSymbolsWide) {
  auto tp = filled_portrait("05.03.1990 anna");
  // row_words[6] belongs to the seventh and last row sign, so it gives the last symbol's word.
  set_word(tp->vremen.row_words[0][0], "first");
  set_word(tp->vremen.row_words[6][0], "last");
  set_word(tp->vremen.subjective_krone_word, "ks");
  set_word(tp->vremen.objective_krone_word, "ko");
  set_word(tp->vremen.random_name_word, "name key");
  set_word(tp->vremen.random_krone_word, "krone key");
  const std::string dashes = "   " + rep("- ", 16) + "\n";
  const std::string expected = "   : time-name instantiation : \n" + dashes + "   | 9 9 4 7 4 4 4 ›› \n" + dashes +
                               "   : instantial time-name symbol : 9 | > 'first'\n"
                               "   :   stantial time-name symbol : 4 | > 'last'\n"
                               "   : instantial symbol for krone : 8 | > 'ks'\n"
                               "   :   stantial symbol for krone : 9 | > 'ko'\n" +
                               dashes +
                               "          symbol for time-name - (9|4) > 'name key'\n"
                               "    symbol for time-name krone - (8/9) > 'krone key'\n";
  EXPECT_EQ(plain(preconstr__potvori_vremeni(*tp, test_c0)), expected);

  // The narrow Russian layout swaps the colons and bars for an em dash, leaves out the "- " before
  // the pairs and closes with its own rule.
  test_c0.screen_mode = 1;
  test_c0.menu_lang_flag = 0;
  const std::string red = " " + rep("- ", 22) + "-\n";
  const std::string narrow = " " + blanks(8) + ": порядок явления времени : \n" + red + " | 9 9 4 7 4 4 4 ›› \n" + red +
                             "    явный потвор времени : 9 — 'first'\n"
                             "   вещный потвор времени : 4 — 'last'\n"
                             "    потвор явления кроны : 8 — 'ks'\n"
                             "    потвор вещания кроны : 9 — 'ko'\n" +
                             red +
                             "        потвор времени (9|4) > 'name key'\n"
                             "  потвор кроны времени (8/9) > 'krone key'\n" +
                             red;
  EXPECT_EQ(plain(preconstr__potvori_vremeni(*tp, test_c0)), narrow);
}

TEST_F(SquareExpress, ShortTimeNamesShowTheirSignsOnce) {
  // Time name, its row signs and the first-sign line: no read past a short
  // text, no NUL byte, and a missing sign prints as nothing.
  struct Case {
    const char* typed;
    const char* instantiation;
    const char* krone_objective;
  } cases[] = {
      {"7 x", "| 7 ›› ", ":   stantial symbol for krone :  | > ''"},      // one digit: no row sign
      {"12 x", "| 3 ›› ", ":   stantial symbol for krone : 3 | > ''"},     // one row sign
      {"123 x", "| 6 8 ›› ", ":   stantial symbol for krone : 5 | > ''"},  // two: no sign between them
      {"1234 x", "| 1 6 2 ›› ", ""},
  };
  for (const Case& c : cases) {
    auto tp = filled_portrait(c.typed);
    for (int mode : {1, 2}) {
      test_c0.screen_mode = mode;
      const std::string text = preconstr__potvori_vremeni(*tp, test_c0);
      // The raw text must hold no NUL byte before colours are stripped.
      EXPECT_EQ(text.find('\0'), std::string::npos) << c.typed;
      const std::string p = plain(text);
      EXPECT_NE(p.find(std::string(mode == 1 ? " " : "   ") + c.instantiation + "\n"), std::string::npos)
          << c.typed << "\n" << p;
      if (mode == 2) {
        EXPECT_NE(p.find(c.krone_objective), std::string::npos) << c.typed << "\n" << p;
      }
    }
  }
}

TEST_F(SquareExpress, WholeViewFitsItsPageWithoutNul) {
  // Every portrait is composed in both widths: no line wider than the page,
  // no NUL byte, the sections in their order.
  for (const char* typed : {"05.03.1990 anna", "12 x", "7 x", "30:12/05.03.1990 anna"}) {
    auto tp = filled_portrait(typed);
    for (int mode : {1, 2, 3}) {
      test_c0.screen_mode = mode;
      const std::string text = view(*tp);
      EXPECT_EQ(text.find('\0'), std::string::npos) << typed;
      // Lines are measured by signs_in_multibyte_s against the page width, 51 narrow and 89 wide.
      const size_t page = mode == 1 ? 51 : 89;
      for (const std::string& line : lines_of(text))
        EXPECT_LE(signs_in_multibyte_s(line), page) << typed << " mode " << mode << ": " << plain(line);
      const std::string p = plain(text);
      const size_t title = p.find("—— symbolic time portrait of a person ——");
      const size_t square = p.find("symbols qtt. in time-name krone");
      const size_t krone = p.find("symbols of kronal rhems");
      const size_t name = p.find("time-name instantiation");
      // A missing section gives npos, which fails the next comparison. The last comparison would
      // still pass against npos, hence the check that the name section is found.
      EXPECT_LT(title, square);
      EXPECT_LT(square, krone);
      EXPECT_LT(krone, name);
      EXPECT_NE(name, std::string::npos);
    }
  }
}

TEST_F(SquareExpress, WideViewSetsThePairsSideBySide) {
  auto tp = filled_portrait("05.03.1990 anna");
  set_word(tp->vremen.subjective_krone_word, "location");
  const std::string p = plain(view(*tp));
  EXPECT_NE(p.find("\n  ||| ||| age : 36.8              q  t    s  m  h       d  m  y    \n"), std::string::npos);
  // The intensity lines stand to the right of the square, the symbols to the right of the krone.
  EXPECT_NE(p.find("\n |" + blanks(13) + "(10)` ." + blanks(13) + "(14)` ." + blanks(13) +
                   "(12)` .   :8   :11  :14  ':18\n"),
            std::string::npos)
      << p;
  // The blanks and dashes on the left belong to a row of the krone, set beside a symbol line.
  EXPECT_NE(p.find("\n" + blanks(9) + "-   -   -   -" + blanks(12) + ": instantial symbol for krone : 8 | > 'location'\n"),
            std::string::npos)
      << p;
  // The upper and lower borders frame it.
  const std::string head = "\n" + blanks(23) + rep("—", 40) + "\n" + blanks(23) +
                           "—— symbolic time portrait of a person ——\n . " + rep("—", 82) + " .\n" + blanks(4) +
                           rep("˚", 80) + "\n\n";
  const std::string foot =
      "\n" + blanks(4) + rep("_", 80) + "  \n ' " + rep("—", 82) + " '\n" + blanks(5) + "˚ ˚ " + rep("˚", 70) + " ˚ ˚\n\n";
  EXPECT_EQ(p.substr(0, head.size()), head);
  ASSERT_GE(p.size(), foot.size());
  EXPECT_EQ(p.substr(p.size() - foot.size()), foot);
}

TEST_F(SquareExpress, NarrowViewStacksTheSections) {
  test_c0.screen_mode = 1;
  test_c0.menu_lang_flag = 0;
  auto tp = filled_portrait("05.03.1990 anna");
  const std::string p = plain(view(*tp));
  // The narrow view must equal the sections composed one by one, between its title border and
  // lower border.
  const std::string expected = plain("\n" + blanks(7) + rep("—", 35) + "\n" + blanks(7) +
                                     "—— облик временных потворов осты ——\n. " + rep("—", 43) + " .\n" + blanks(3) +
                                     rep("˚", 41) + "\n\n") +
                               plain(preconstr__old_express_initials(*tp, test_c0)) +
                               plain(preconstr__unary_square(*tp, test_c0)) +
                               plain(preconstr__unary_square_intensity_lines(*tp, test_c0)) +
                               plain(preconstr__oldview_time_deias(*tp, test_c0)) +
                               plain(preconstr__potvori_vremeni(*tp, test_c0)) + "\n" + blanks(3) + rep("_", 41) +
                               "  \n' " + rep("—", 43) + " '\n  ˚ " + rep("˚", 39) + " ˚\n\n";
  EXPECT_EQ(p, expected);
}

TEST_F(SquareExpress, ShortInitialsOnlyWhenThePlanesHoldZero) {
  auto tp = filled_portrait("05.03.1990 anna");
  struct Case {
    const char* planes;
    int lang;
    std::string expected;
  } cases[] = {
      {"645123", 1, ""},
      {"0645123", 1,
       "\n••• ••• •••    name > anna \n"
       "-------------marker .  xx'xx' [xx:xx:xx] --- 05.03.1990  ..     age : 36.8 \n"},
      {"1 0", 0,
       "\n••• ••• •••     имя > anna \n"
       "------------- времь .  xx'xx' [xx:xx:xx] --- 05.03.1990  .. возраст : 36.8 \n"},
  };
  for (const Case& c : cases) {
    // portrait_planes is not among the settings SetUp resets, so each case sets it.
    set_field(test_c0.portrait_planes, c.planes);
    test_c0.menu_lang_flag = c.lang;
    out_buf out(1000);
    short_initials(*tp, test_c0, out);
    EXPECT_EQ(plain(out.str()), c.expected) << c.planes;
  }
}

TEST_F(SquareExpress, FullBufferTakesNothingMore) {
  auto tp = filled_portrait("05.03.1990 anna");
  // A 100-byte buffer cannot hold the view: overflow must be set and the length must never pass
  // 100.
  out_buf out(100);
  prtrt_constr___all_express__square_view(*tp, test_c0, out);
  EXPECT_TRUE(out.overflow);
  EXPECT_LE(out.len(), 100u);
}

}  // namespace
