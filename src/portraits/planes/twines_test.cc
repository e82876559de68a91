/*
 * Tests the twines plane. The stroke-line helpers and the 16-bit sums are called directly, and the
 * three sides are composed from a fixed-day record whose inns and twines carry the words of
 * kWords. The Twines fixture sets English and the zi sign in test_c0 before each test. side() sets
 * the screen mode (1 narrow, 2 wide), composes into an out_buf of kGlobalBufSize and expects no
 * overflow. Most tests compare plain() of the result with expected text built from B and R, while
 * the escape and colour tests read the raw output.
 */
#include "portraits/planes/twines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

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

// B(n) is n blanks and R(s, n) is s repeated n times; the expected texts are built from these two
// pieces.
std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string R(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Words of the inns of the fixture: digit 4 is Cyrillic (signs, not bytes, are
// counted) and digit 7 is wider than a word column.
const char* const kWords[10] = {"(---/---)", "idea",  "stone", "figure", "воля",
                                "force",     "light", "verylongwordfortwinecolumns", "sea", "world"};

class Twines : public ::testing::Test {
 protected:
  // Fixes the portrait day so cipher_portrait gives the same record on every run. menu_lang_flag 1
  // selects the English texts the tests expect, and zi_flag 1 selects the zi sign; single tests
  // change both.
  void SetUp() override {
    fix_portrait_day();
    test_c0.menu_lang_flag = 1;
    test_c0.zi_flag = 1;
  }
  void TearDown() override { molk_time_unfix(); }

  // The record of typed with the words the speech fill would give under method 1:
  // each inn its word, each twine the words of its root inn and of its two digits.
  std::unique_ptr<time_portrait> portrait(std::string_view typed) {
    // All three word slots take the inn's word by digit. The twines of inns 1 to 9 take the words
    // of their root sign and of the signs at pair_text positions 0 and 2, read as digits.
    auto tp = cipher_portrait(typed);
    for (int d = 0; d < kInnCount; ++d)
      for (int k = 0; k < 3; ++k) set_word(tp->inns[d].chosen_words[k], kWords[d]);
    for (int d = 1; d < kInnCount; ++d)
      for (compen_qualt& tw : tp->inns[d].inn_twines)
        for (int k = 0; k < 3; ++k) {
          set_word(tw.root_words[k], kWords[tw.root_sign - '0']);
          set_word(tw.first_words[k], kWords[tw.pair_text[0] - '0']);
          set_word(tw.second_words[k], kWords[tw.pair_text[2] - '0']);
        }
    return tp;
  }

  // test_c0 is shared, so a mode or flag set for one call stays in force for the next.
  std::string side(void (*compose)(const time_portrait&, const molk_config&, out_buf&), const time_portrait& tp,
                   int mode) {
    test_c0.screen_mode = mode;
    // An overflow would mean the side never reached the buffer, since a side is appended whole or
    // the buffer is marked full.
    out_buf out(kGlobalBufSize);
    compose(tp, test_c0, out);
    EXPECT_FALSE(out.overflow);
    return out.str();
  }

  config_sandbox sb;
};

// The wide high border: the title is centred by lead = (89 - title_signs) / 2 - 1 blanks (58 signs
// give 14) below a dash line as long as the title, then the 82-dash rule and one empty line.
std::string hi_border_wide(std::string_view title, int title_signs) {
  const int lead = (89 - title_signs) / 2 - 1;
  return "\n" + B(lead) + R("—", title_signs) + "\n" + B(lead) + std::string(title) + "\n . " +
         std::string(82, '-') + " .\n\n";
}
// The wide low border, with the two empty lines each side ends with.
const std::string kLoBorderWide = " ' " + std::string(82, '-') + " '\n\n\n";

// At limit 30, 14 strokes take 28 bytes and stay whole. 15 strokes take 30 bytes, reach the limit,
// keep 28 and gain the blue "... ". Counts of 0 or less give an empty line.
TEST(TwinesStrokes, StrokeLinesShowFourteenStrokesAtMost) {
  struct Case {
    int count;
    std::string expected;
  } cases[] = {
      {-3, ""},
      {0, ""},
      {1, "+ "},
      {14, R("+ ", 14)},
      {15, R("+ ", 14) + C_BLUE "... "},
      {200, R("+ ", 14) + C_BLUE "... "},
  };
  for (const Case& c : cases) {
    // The buffer starts with text, so each case also checks that the line replaces it instead of
    // being appended.
    formatted line = test_formatted("old");
    make_pwr_line_1(line, c.count, kStrokeLineLimit);
    EXPECT_EQ(line, c.expected) << c.count;
  }
}

// At limit 34, 33 strokes still show plainly. From 34 on, the line is yellow with 32 strokes, and
// the blue change stays where it falls among them but is dropped when the split is 32 or more.
// With count and split both 0, the line is only the blue escape.
TEST(TwinesStrokes, ChargeLinesTurnBlueAtTheSplitAndAreCutByStrokes) {
  struct Case {
    int count, split;
    std::string expected;
  } cases[] = {
      {0, 0, C_BLUE},
      {5, 2, "++" C_BLUE "+++"},
      {3, 3, "+++" C_BLUE},
      {3, 7, "+++"},
      {33, 40, std::string(33, '+')},
      // From the limit on: 32 strokes whatever the split, the colour change kept whole.
      {34, 9, C_YELLOW + std::string(9, '+') + C_BLUE + std::string(23, '+') + C_GREEN "..."},
      {40, 28, C_YELLOW + std::string(28, '+') + C_BLUE + std::string(4, '+') + C_GREEN "..."},
      {40, 32, C_YELLOW + std::string(32, '+') + C_GREEN "..."},
      {500, 0, C_YELLOW C_BLUE + std::string(32, '+') + C_GREEN "..."},
  };
  for (const Case& c : cases) {
    formatted line;
    make_pwr_line_2(line, c.count, c.split, kChargeLineLimit);
    EXPECT_EQ(line, c.expected) << c.count << " split " << c.split;
  }
}

// sum_iarr wraps: 3 - 5 + 30000 + 10000 = 39998 comes back as -25538. inns_amount over totals 0 to
// 9 gives 45.
TEST(TwinesStrokes, SumsAreSixteenBit) {
  const int16_t values[4] = {3, -5, 30000, 10000};
  EXPECT_EQ(sum_iarr(values, 2), -2);
  EXPECT_EQ(sum_iarr(values, 4), static_cast<int16_t>(40000 - 2));
  const_qualt inns[kInnCount];
  for (int d = 0; d < kInnCount; ++d) inns[d].total = d;
  EXPECT_EQ(inns_amount(inns), 45);
}

TEST_F(Twines, SummaryRanksInnsAndTwinesByTheirExchanges) {
  auto tp = portrait("05.03.1990 anna");
  const std::string rule = "\n" + std::string(88, '-') + "\n\n";
  // One row: the 7-blank indent, the left entry and its word, the pad to 30 signs, then the right
  // entry.
  auto row = [](std::string left, std::string_view word, std::string right) {
    return B(7) + left + std::string(word) + B(30 - static_cast<int>(signs_in_multibyte_s(word))) + right + "\n";
  };
  std::string expected =
      hi_border_wide("notes for borderline inns and twines of krone of time-name", 58) + std::string(88, '-') +
      "\n\n" + B(32) + "• frequency of inns:\n\n" +
      // Totals 0..9: 3 5 0 3 2 4 5 4 1 9; places 6..10 stand left of places 1..5.
      row("'ᴪ':`3 ", "(---/---)", "'9':`9 world") + row("'3':`3 ", "figure", "'1':`5 idea") +
      row("'4':`2 ", "воля", "'6':`5 light") + row("'8':`1 ", "sea", "'5':`4 force") +
      row("'2':`0 ", "stone", "'7':`4 verylongwordfortwinecolumns") + rule + B(26) +
      "• most frequent twine on each inn:\n\n" +
      // Leading twines 1-9 5-6 5-7 6-7 5-9 6-9 1-6 1-7 3-6 (inn 9: 0-9 and 3-6 tie, the later wins);
      // the not-larger exchanges leave 1-6 1-9 6-9 1-7 5-6 5-7 6-7 5-9 3-6.
      row("5-6 :`4 ", "stone", "1-6 :`5 verylongwordfortwinecolumns") + row("5-7 :`4 ", "figure", "1-9 :`5 idea") +
      row("6-7 :`4 ", "воля", "6-9 :`5 light") + row("5-9 :`4 ", "force", "1-7 :`4 sea") + B(7) +
      "3-6 :`3 world\n" + rule + B(24) + "• frequency of all twines on each inn:\n\n" +
      // Charge sums 1..9: 13 10 11 13 10 13 14 11 9.
      row("'3':`11 ", "figure", "'7':`14 verylongwordfortwinecolumns") + row("'8':`11 ", "sea", "'1':`13 idea") +
      row("'2':`10 ", "stone", "'4':`13 воля") + row("'5':`10 ", "force", "'6':`13 light") + B(7) +
      "'9':`9 world\n" + rule + B(27) + "• limit of overload of each inn:\n\n" +
      // Totals with charges 1..9: 18 10 14 15 14 18 18 12 18.
      row("'4':`15 ", "воля", "'1':`18 idea") + row("'3':`14 ", "figure", "'6':`18 light") +
      row("'5':`14 ", "force", "'7':`18 verylongwordfortwinecolumns") + row("'8':`12 ", "sea", "'9':`18 world") +
      B(7) + "'2':`10 stone\n" + rule + kLoBorderWide;
  EXPECT_EQ(plain(side(prtrt_constr___twine__twines_summary, *tp, 2)), expected);
}

// Narrow mode with zi off: rows open with one blank and pad to 16 signs, and the zero inn shows as
// '0'. For example, the 9 signs of (---/---) leave 7 blanks.
TEST_F(Twines, NarrowSummaryUsesItsIndentAndColumn) {
  auto tp = portrait("05.03.1990 anna");
  test_c0.zi_flag = 0;
  const std::string text = plain(side(prtrt_constr___twine__twines_summary, *tp, 1));
  // Each piece may appear anywhere in the text. The last piece also checks that list 4's single
  // row is followed by its rule and the narrow low border.
  const std::string lines[] = {
      "\n-----------------------------------------------\n\n    • frequency of inns:\n\n",
      "\n '0':`3 (---/---)" + B(7) + "'9':`9 world\n",
      "\n 5-6 :`4 stone" + B(11) + "1-6 :`5 verylongwordfortwinecolumns\n",
      "\n 5-7 :`4 figure" + B(10) + "1-9 :`5 idea\n",
      "\n    • limit of overload of each inn:\n\n",
      "\n '2':`10 stone\n\n-----------------------------------------------\n\n' " + std::string(43, '-') +
          " '\n\n\n",
  };
  for (const std::string& l : lines)
    EXPECT_NE(text.find(l), std::string::npos) << l;
}

// Only inn 9's tile, the last one, is compared whole, taken from the end of the wide side just
// before the low border. The head is compared over its first 100 bytes.
TEST_F(Twines, TilesShowWordsStrokesAndChargeLines) {
  auto tp = portrait("05.03.1990 anna");
  // Inn 9: total 9, twines 0-9:3 1-8:1 4-5:2 3-6:3 2-7:0; its charge sum 9 is the smallest, so the split.
  const std::string wide_tile =
      " " + B(34) + "  .——————.———————————————————————————————————————— -\n" + " " + B(13) + "« world »" + B(12) +
      " |  '9'  : " + R("+ ", 9) + " `9\n" + "  . - — — ——————————————————————— . '——.'.——`.\n" +
      ":" + B(8) + "(---/---) — world" + B(12) + "( ᴪ )  : + + + :`3\n" +
      ":" + B(13) + "idea — sea" + B(14) + "(1-8)  : + :`1\n" +
      ":" + B(13) + "воля — force" + B(12) + "(4-5)  : + + :`2\n" +
      ":" + B(11) + "figure — light" + B(12) + "(3-6)  : + + + :`3\n" +
      ":" + B(12) + "stone — verylongwordfortwinecolumns" + B(1) + "(2-7)  : :`0\n" +
      " ' ————————————————————————— . . .  .—'.'.'—-'\n" + " " + B(34) + " |  \"9\"  : " + std::string(18, '+') +
      " `18\n" + " " + B(34) + "  '——————————————————————————————————————————————— -\n\n\n";
  const std::string wide = plain(side(prtrt_constr___twine__all_twines_by_inn, *tp, 2));
  ASSERT_GE(wide.size(), wide_tile.size() + kLoBorderWide.size());
  EXPECT_EQ(wide.substr(wide.size() - wide_tile.size() - kLoBorderWide.size()), wide_tile + kLoBorderWide);
  EXPECT_EQ(wide.substr(0, 100),
            hi_border_wide("twine tablet on each inn of krone of time-name", 46).substr(0, 100));

  const std::string narrow_tile =
      ".——————.————————————————————————————————————— -\n | '9' | « world » : " + R("+ ", 9) + " `9\n" +
      "` —.'.—'———————————————————————-—-—-—-.\n\n" +
      "  ( ᴪ ) (---/---)—world" + B(12) + "\n    : + + + :`3\n\n" +
      "  (1-8) idea—sea" + B(14) + "\n    : + :`1\n\n" +
      "  (4-5) воля—force" + B(12) + "\n    : + + :`2\n\n" +
      "  (3-6) figure—light" + B(12) + "\n    : + + + :`3\n\n" +
      "  (2-7) stone—verylongwordfortwinecolumns" + B(1) + "\n    : :`0\n\n" +
      "' '.'.' -—————————————————————————————'\n|  \"9\" : " + std::string(18, '+') + " `18\n" +
      " '——————————————————————————————————————————— -\n\n\n" + "' " + std::string(43, '-') + " '\n\n\n";
  // In the narrow case the expected tail already includes the narrow low border.
  const std::string narrow = plain(side(prtrt_constr___twine__all_twines_by_inn, *tp, 1));
  ASSERT_GE(narrow.size(), narrow_tile.size());
  EXPECT_EQ(narrow.substr(narrow.size() - narrow_tile.size()), narrow_tile);
}

// For each zi and mode, the labels of the (0, d) twines must appear in inn order 1 to 9, each
// search starting after the previous find. With zi on, no further "( ᴪ )" may follow inn 9's.
TEST_F(Twines, FirstTwineLabelFollowsTheZiSign) {
  auto tp = portrait("05.03.1990 anna");
  struct Case {
    int zi, mode;
    std::string first_label;  // as the label of the twine (0, d) of inn d reads, d from 1 to 9
  } cases[] = {{1, 2, " ᴪ "}, {1, 1, " ᴪ "}, {0, 2, "0-"}, {0, 1, "0-"}};
  for (const Case& c : cases) {
    test_c0.zi_flag = c.zi;
    const std::string text = plain(side(prtrt_constr___twine__all_twines_by_inn, *tp, c.mode));
    size_t from = 0;
    for (int d = 1; d < kInnCount; ++d) {
      // With zi on every label reads "( ᴪ )"; without it the label is "(0-d)".
      const std::string label = "(" + c.first_label + (c.zi ? "" : std::to_string(d)) + ")";
      size_t at = text.find(label, from);
      ASSERT_NE(at, std::string::npos) << "inn " << d << " zi " << c.zi << " mode " << c.mode;
      from = at + 1;
    }
    EXPECT_EQ(text.find("( ᴪ )", from), std::string::npos);
  }
}

// The wide tablet of inn 1 must stand after an empty line and be followed directly by the start of
// the next tablet. line() right-aligns each strokes text to column 23.
TEST_F(Twines, OverloadTabletOfInnOne) {
  auto tp = portrait("05.03.1990 anna");
  // Inn 1: twines 0-1:3 1-9:5 4-6:2 3-7:3 2-8:0 load 0 by 3, 9 by 5, 4 and 6 by 2, 3 and 7 by 3.
  auto line = [](std::string_view strokes, const char* rest) {
    return B(23 - static_cast<int>(signs_in_multibyte_s(strokes))) + " | " + std::string(strokes) + " :  | " +
           rest + "\n";
  };
  const std::string tablet =
      " " + B(25) + "     ." + std::string(53, '\'') + " -\n" + " " + B(33) + "portrait overcharge by inn '1' -- idea\n" +
      " " + B(25) + "    . - — — ————————————————— . '——.'.——`.\n" + line("---", " 0` (---/---)") +
      line(std::string(18, '1'), " 5` idea") + line("", " 0` stone") + line("---", " 0` figure") +
      line("--", " 0` воля") + line("5555", " 4` force") + line("--666", " 3` light") +
      line("---7", " 1` verylongwordfortwinecolumns") + line("8", " 1` sea") +
      line("-----9999", " 4` world") + " " + B(25) + " '" + std::string(49, '.') + " - - - - '\n" + " " + B(25) +
      "    ':| overcharge for 13 | charged for 18 | total inns 31 |:'\n\n\n";
  const std::string text = plain(side(prtrt_constr___twine__tablets_of_overloads, *tp, 2));
  EXPECT_NE(text.find("\n\n" + tablet + " " + B(25) + "     .'"), std::string::npos);

  // menu_lang_flag 0 switches to the Russian texts. The narrow foot puts the total of all inns on
  // a line of its own.
  test_c0.menu_lang_flag = 0;
  const std::string narrow = plain(side(prtrt_constr___twine__tablets_of_overloads, *tp, 1));
  EXPECT_NE(narrow.find("     перегрузка времени по ину '1' -- -- --\n"), std::string::npos);
  EXPECT_NE(narrow.find("\n" + B(5) + " | 111111111111111111 :  5` idea\n"), std::string::npos);
  EXPECT_NE(narrow.find(" '" + std::string(30, '.') + " - - - - - - '\n"
                        "    ':| перегружен на 13 | заряжен на 18 |:'\n"
                        "      ' ————— :| всего инов 31 |: —————— '\n\n\n"),
            std::string::npos);
}

// Every inn's total_with_charges equals its total except inn 1's 30, whose charge sum is therefore
// 25. The foot of tablet 1 reads 139 - 40 + 25 = 124.
TEST_F(Twines, OverloadTabletsCutLongStrokes) {
  // A record of our own, without words: inn 1's five twines load the other digits by their charges.
  auto tp = std::make_unique<time_portrait>();
  const int totals[10] = {25, 5, 2, 22, 30, 0, 22, 1, 2, 30};
  for (int d = 0; d < kInnCount; ++d) {
    tp->inns[d].p_sign = static_cast<char>('0' + d);
    tp->inns[d].total = tp->inns[d].total_with_charges = totals[d];
  }
  const struct {
    const char* pair;
    int16_t charge;
  } twines[kInnTwineCount] = {{"0-1", 3}, {"1-9", 25}, {"4-6", 5}, {"3-7", 1}, {"2-8", 0}};
  for (int k = 0; k < kInnTwineCount; ++k) {
    std::snprintf(tp->inns[1].inn_twines[k].pair_text, sizeof tp->inns[1].inn_twines[k].pair_text, "%s",
                  twines[k].pair);
    tp->inns[1].inn_twines[k].charge = twines[k].charge;
  }
  tp->inns[1].total_with_charges = 30;
  // A narrow strokes line: the pad, " | ", the strokes, " : ", the two-wide count and the first
  // word, which is empty in this record.
  auto line = [](const std::string& strokes, const char* count) {
    return B(23 - static_cast<int>(signs_in_multibyte_s(strokes))) + " | " + strokes + " : " + count + "` \n";
  };
  struct Case {
    int zi, tablet;
    std::string lines;
  } cases[] = {
      {1, 1,
       line(".." + std::string(19, '0'), "22") +      // overload 3, remainder 22: the digit after the dots
           line(".." + std::string(20, '1'), " 5") +  // its own line: 30 charged signs cut to 22
           line("22", " 2") +
           line(".." + std::string(19, '3'), "21") +  // overload 1, remainder 21: the dash and a sign become dots
           line(".." + std::string(19, '4'), "25") + line("", " 0") +
           line("..---" + std::string(16, '6'), "17") +  // overload 5, remainder 17: dots over two dashes
           line("-", " 0") + line("88", " 2") +
           line(".." + std::string(19, '-'), " 5") +  // overload 25: dots and dashes only
           " '" + std::string(30, '.') + " - - - - - - '\n    ':| overcharge for 25 | charged for 30 |:'\n"
           "      ' ————— :| total inns 124 |: —————— '\n\n\n"},
      {1, 0, line(".." + R("ᴪ", 19), "25") + line(std::string(5, '1'), " 5")},
      {0, 0, line(".." + std::string(20, '0'), "25") + line(std::string(5, '1'), " 5")},
      {0, 3, line(".." + std::string(19, '0'), "25") + line(std::string(5, '1'), " 5") + line("22", " 2") +
                 line(".." + std::string(20, '3'), "22")},
  };
  // Each case finds the narrow head of its tablet and compares the lines right after it. With zi
  // on, the zero inn's header shows ᴪ instead of 0.
  for (const Case& c : cases) {
    test_c0.zi_flag = c.zi;
    const std::string text = plain(side(prtrt_constr___twine__tablets_of_overloads, *tp, 1));
    const std::string sign = c.zi && c.tablet == 0 ? "ᴪ" : std::to_string(c.tablet);
    const std::string head = "inn '" + sign + "' -- -- --\n . - — — ————————————————— . ————'——————————`.\n";
    const size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << sign;
    EXPECT_EQ(text.substr(at + head.size(), c.lines.size()), c.lines) << "zi " << c.zi << " tablet " << c.tablet;
  }
}

// True when every escape in text is one of the colour constants and every sign is whole UTF-8.
bool escapes_and_signs_whole(std::string_view text, std::string* where) {
  static const std::string_view kKnown[] = {C_RESET,      C_RED,       C_GREEN,      C_YELLOW,     C_BLUE,
                                            C_MAGENTA,    C_CYAN,      C_BOLD_RED,   C_BOLD_GREEN, C_BOLD_YELLOW,
                                            C_BOLD_BLUE,  C_BOLD_MAGENTA, C_BOLD_CYAN};
  for (size_t p = 0; p < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[p]);
    size_t len = 0;
    if (b == static_cast<unsigned char>(kEsc)) {
      for (std::string_view k : kKnown)
        if (!k.empty() && text.substr(p, k.size()) == k) len = k.size();
    } else if (opens_sign(b)) {
      len = sign_len(b);
      if (p + len > text.size()) len = 0;
      for (size_t i = 1; i < len; ++i)
        if ((static_cast<unsigned char>(text[p + i]) & 0xC0) != 0x80) len = 0;
    }
    if (len == 0) {
      *where = std::string(text.substr(p > 20 ? p - 20 : 0, 40));
      return false;
    }
    p += len;
  }
  return true;
}

// The wide line of inn 1 shows its total of 11 and then its 34 charges cut to 32 strokes and
// "...": 43 strokes standing for 45. The loop then checks the raw output of all three sides for
// both records, both modes and both zi settings.
TEST_F(Twines, ChargeLinesAreCutByStrokesNeverInsideAColour) {
  // Inn 1 of this date has a charge sum of 34 and the split is 29: a cut by bytes
  // would have ended inside the blue escape.
  auto tp = portrait("30:12/05.03.1990 anna");
  const std::string wide = plain(side(prtrt_constr___twine__all_twines_by_inn, *tp, 2));
  EXPECT_NE(wide.find(" |  \"1\"  : " + std::string(11 + 32, '+') + "... `45\n"), std::string::npos);
  for (const char* typed : {"30:12/05.03.1990 anna", "59:59:23/28.12.1988 x"}) {
    tp = portrait(typed);
    for (int mode : {1, 2})
      for (int zi : {0, 1}) {
        test_c0.zi_flag = zi;
        for (auto compose : {prtrt_constr___twine__all_twines_by_inn, prtrt_constr___twine__twines_summary,
                             prtrt_constr___twine__tablets_of_overloads}) {
          std::string where;
          EXPECT_TRUE(escapes_and_signs_whole(side(compose, *tp, mode), &where))
              << typed << " mode " << mode << " zi " << zi << ": " << where;
        }
      }
  }
}

// A count of 15 takes 30 bytes and reaches kStrokeLineLimit, so it keeps 14 strokes and "...".
// This holds both on the twine line and on the inn's total line.
TEST_F(Twines, ChargeOfFifteenShowsFourteenStrokes) {
  // Twine 1-4 of this date has the charge 15 and inn 4 the total 15.
  auto tp = portrait("59:59:23/28.12.1988 x");
  const std::string text = plain(side(prtrt_constr___twine__all_twines_by_inn, *tp, 2));
  EXPECT_NE(text.find("(1-4)  : " + R("+ ", 14) + "... :`15\n"), std::string::npos);
  EXPECT_NE(text.find(" |  '4'  : " + R("+ ", 14) + "...  `15\n"), std::string::npos);
}

}  // namespace

namespace {

// The colour of each twine line's strokes in a "tw-1" tile, in order: 'b' blue, 'g' green.
std::string stroke_colours(const std::string& tile) {
  const std::string opener = C_RED ": ", closer = C_RED ":" C_BLUE "`";
  std::string out;
  for (size_t p = tile.find(opener); p != std::string::npos; p = tile.find(opener, p + 1)) {
    const size_t colour = p + opener.size();
    const size_t end = tile.find('\n', colour);
    // find returns npos when the closer is missing, and npos is larger than end as well.
    if (tile.find(closer, colour) > end) continue;  // not a twine line
    if (tile.compare(colour, std::string(C_BLUE).size(), C_BLUE) == 0) out += 'b';
    else if (tile.compare(colour, std::string(C_GREEN).size(), C_GREEN) == 0) out += 'g';
    else out += '?';
  }
  return out;
}

TEST_F(Twines, TheFirstTwoTwineLinesOfEachInnAreBlueTheOtherThreeGreen) {
  auto tp = portrait("05.03.1990 anna");
  for (int mode = 1; mode <= 2; ++mode) {  // the narrow tile and the wide one
    const std::string colours = stroke_colours(side(prtrt_constr___twine__all_twines_by_inn, *tp, mode));
    ASSERT_FALSE(colours.empty()) << mode;
    // A count that is not a multiple of kInnTwineCount means a twine line was missed or another
    // line was taken for one.
    ASSERT_EQ(colours.size() % kInnTwineCount, 0u) << colours;
    for (size_t i = 0; i < colours.size(); ++i)
      EXPECT_EQ(colours[i], i % kInnTwineCount < 2 ? 'b' : 'g') << "mode " << mode << " line " << i << ": " << colours;
  }
}

}  // namespace
