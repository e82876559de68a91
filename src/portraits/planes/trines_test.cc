/*
 * Checks the trines plane against exact plain-text output: the force ordering, the plane frame for
 * each set and width, the four views in both widths and languages, the seven side composers, and
 * the layout read from the configuration. Fixture tests run with a config sandbox and a fixed day,
 * and they build a sample portrait whose trines carry the forces the expectations rely on.
 * Expected texts are assembled from the rule strings and head(), which centres a title with the
 * same formula the layouts show: half the free width, minus one. Colours are stripped with plain()
 * before comparing, except where a test checks the raw text.
 */
#include "portraits/planes/trines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

// Rules of the frame, as the layouts give them.
const std::string kWideTop = " . " + std::string(82, '-') + " .\n";
// Wide rules are 87 columns: an opening mark, 82 dashes and a closing mark. The preheader ends
// with the bottom rule, and the postfooter begins with it.
const std::string kWideBottom = " ' " + std::string(82, '-') + " '\n";
// Narrow rules are 47 columns, with 43 dashes between the marks.
const std::string kNarrowTop = ". " + std::string(43, '-') + " .\n";
const std::string kNarrowBottom = "' " + std::string(43, '-') + " '\n";
// The head and foot rules of a view are 72 signs wide on the wide page and 31 on the narrow one.
const std::string kWideHeadRule = " .- - - " + std::string(72, '\'') + " - - -.\n";
const std::string kNarrowHeadRule = ". - - - " + std::string(31, '\'') + " - - - .\n";
const std::string kWideFoot = " '- - - " + std::string(72, '.') + " - - -'\n";
const std::string kNarrowFoot = "' - - - " + std::string(31, '.') + " - - - '\n";

// A view header in plain text: the rule, the title centred for width, its underline.
std::string head(bool narrow, std::string_view title, int title_signs) {
  // 51 and 89 are the narrow and wide widths the code centres on.
  const int width = narrow ? 51 : 89;
  // For example, the 22-sign title 'trinary inns, 1st view' on a narrow page gets (51 - 22) / 2 -
  // 1 = 13 blanks, and a 24-sign title on a wide page gets (89 - 24) / 2 - 1 = 31.
  const int pad = (width - title_signs) / 2 - 1;
  return (narrow ? kNarrowHeadRule : kWideHeadRule) + blanks(pad) + std::string(title) + "\n" + blanks(pad) +
         rep("—", title_signs) + "\n";
}

// Every test runs on the default configuration, on 12.12.2026 with a fixed clock.
class Trines : public ::testing::Test {
 protected:
  void SetUp() override { fix_portrait_day(); }
  // The clock is released after each test, so a fixed time does not carry into later tests.
  void TearDown() override { molk_time_unfix(); }

  // One trine of "05.03.1990 anna" (inn totals 3 5 0 3 2 4 5 4 1 9), no words.
  triqualt trine(std::string_view text) {
    triqualt t;
    // A filled trine's force matches the sum of these totals at its three digits: 147 gives 5 + 2
    // + 4 = 11 and 012 gives 3 + 5 + 0 = 8, as the views below print.
    cyph_fill__one_trine(text, *anna, &t);
    return t;
  }

  // Builds a layout directly rather than from the configuration, so view tests choose language,
  // width, zi and word count without touching test_c0. Set flag 3 titles the plane as the manual
  // set, and room keeps its default of the largest size_t, so composing never stops early.
  static trines_layout layout(int lang, bool narrow, bool zi = true, int names_count = 5) {
    trines_layout l;
    l.lang = lang;
    l.narrow = narrow;
    l.zi = zi;
    l.set_flag = 3;
    l.names_count = names_count;
    l.k1 = lang == 1 ? "i" : "я";
    l.k2 = lang == 1 ? "s" : "в";
    return l;
  }

  // Members are built in declaration order, so sb exists before anna is ciphered.
  config_sandbox sb;
  std::unique_ptr<time_portrait> anna = cipher_portrait("05.03.1990 anna");
};

TEST_F(Trines, ForceOrderExchangesTheFirstSmallestThenSortsWithoutSwappingEqualForces) {
  struct Case {
    std::vector<int> forces;
    std::vector<int> order;
  } cases[] = {
      {{}, {}},
      {{7}, {0}},
      {{4, 4, 1}, {2, 1, 0}},  // a stable sort would give 2, 0, 1
      {{3, 2, 3}, {1, 0, 2}},
      {{2, 2, 2}, {0, 1, 2}},
      {{5, 1, 9, 1, 3}, {1, 3, 4, 0, 2}},
      {{6, 5, 4, 3}, {3, 2, 1, 0}},
      // Forces of 999 and more (long time names) are ordered like any other.
      {{1200, 1000, 1100}, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    std::vector<triqualt> t(c.forces.size());
    for (size_t i = 0; i < t.size(); ++i) t[i].force = c.forces[i];
    EXPECT_EQ(trines_by_force(t), c.order) << ::testing::PrintToString(c.forces);
    // Besides the index order, each case checks that the table carries each trine's own force next
    // to its index.
    const std::vector<trine_rank> table = create_ordered_triq_nums_table(t);
    for (size_t p = 0; p < table.size(); ++p) EXPECT_EQ(table[p].force, c.forces[static_cast<size_t>(c.order[p])]);
  }
}

// The sample's default set holds 20 trines: 258 has the smallest force, 5, and 159 the largest,
// 18.
TEST_F(Trines, SimpleSetOfAnnaByForce) {
  std::string texts;
  for (int i : trines_by_force(anna->trines)) texts += std::string(anna->trines[static_cast<size_t>(i)].trine_text) + " ";
  EXPECT_EQ(texts, "258 234 024 048 246 123 468 012 345 678 147 357 456 036 135 567 789 369 579 159 ");
}

// The preheader and postfooter together give the title centred on the width, then the bottom rule
// twice (once closing the preheader, once opening the postfooter), then three empty lines.
TEST_F(Trines, PlaneFrameForEachSetAndWidth) {
  struct Case {
    int flag, lang;
    bool narrow;
    const char* title;
    int title_signs;
  } cases[] = {
      {1, 0, false, "простой состав, 20 тринов", 25},
      {2, 1, false, "  whole set, 120 trines  ", 25},
      {3, 0, true, "произвольный состав", 19},
      {3, 1, true, "     manual set    ", 19},
      {7, 1, false, "  simple set, 20 trines  ", 25},  // a flag no setter stores draws as the simple set
  };
  for (const Case& c : cases) {
    // Only the set flag is changed on the helper's layout; the flag picks the title and colour,
    // and the case's language picks which title text is shown.
    trines_layout l = layout(c.lang, c.narrow);
    l.set_flag = c.flag;
    formatted s;
    prtrt_constr___trines__preheader(s, l);
    prtrt_constr___trines__postfooter(s, l);
    // A 25-sign title on the wide page gets (89 - 25) / 2 - 1 = 31 blanks, and a 19-sign title on
    // the narrow page gets 15.
    const int pad = ((c.narrow ? 51 : 89) - c.title_signs) / 2 - 1;
    const std::string& top = c.narrow ? kNarrowTop : kWideTop;
    const std::string& bottom = c.narrow ? kNarrowBottom : kWideBottom;
    EXPECT_EQ(plain(s), top + blanks(pad) + c.title + "\n" + bottom + bottom + "\n\n\n") << c.title;
  }
}

TEST_F(Trines, ViewOneSideWideRussian) {
  std::vector<triqualt> t = {trine("147")};
  t[0].word_lists[0].add("дом");
  formatted s;
  const trines_layout l = layout(0, false);
  prtrt_constr___trines__preheader(s, l);
  prtrt_constr___trine__SOME_qualts_view_1(s, l, t, trines_as_they_stand(1));
  prtrt_constr___trines__postfooter(s, l);
  // Rows of the wide view 1 are indented 19 columns, while the narrow test below has no indent.
  const std::string ind = blanks(19);
  const std::string dashes = "- - - - - - - - - - - - - - - - - - - - - - - -\n";
  EXPECT_EQ(plain(s), kWideTop + blanks(34) + "произвольный состав\n" + kWideBottom +
                          head(false, "троичные ины, обзор 1-ый", 24) + "\n" + ind + " ряд   ключ        трин    число  \n" +
                          ind + dashes + ind + "  1. (я.3|в.7) :| 1--4--7 |`11 - 'дом'\n" + ind + dashes + ind +
                          " ряд   ключ        трин    число\n\n" + kWideFoot + kWideBottom + "\n\n\n");
}

TEST_F(Trines, ViewOneNarrowEnglishWithZiAndRandomWords) {
  // Trine 012 draws its zero as the zi sign and has force 3 + 5 + 0 = 8, and a trine with no words
  // shows an empty quote.
  std::vector<triqualt> t = {trine("012"), trine("147"), trine("036")};
  // 012: no word; 147: one word; 036: two words, so always the first.
  t[1].word_lists[0].add("house");
  t[2].word_lists[0].add("first");
  t[2].word_lists[0].add("second");
  formatted s;
  // No preheader is composed here, so the text starts at the view's own header.
  prtrt_constr___trine__SOME_qualts_view_1(s, layout(1, true), t, trines_as_they_stand(3));
  const std::string dashes = "- - - - - - - - - - - - - - - - - - - - - - - -\n";
  EXPECT_EQ(plain(s), head(true, "trinary inns, 1st view", 22) + "\n" + " row   keys        trine    quantity  \n" +
                          dashes + "  1. (i.3|s.4) :| ᴪ--1--2 |`8  - ''\n" + "  2. (i.3|s.7) :| 1--4--7 |`11 - 'house'\n" +
                          "  3. (i.9|s.3) :| ᴪ--3--6 |`11 - 'first'\n" + dashes +
                          " row   keys        trine    quantity\n\n" + kNarrowFoot);
}

// Forty fixed clocks each pick a word, and the last of the four words must never be the one
// chosen.
TEST_F(Trines, RandomWordNeverDrawsTheLastOfSeveral) {
  std::vector<triqualt> t = {trine("147")};
  for (const char* w : {"a", "b", "c", "d"}) t[0].word_lists[0].add(w);
  for (long clock = 0; clock < 40; ++clock) {
    std::tm now{};
    now.tm_year = 2026 - 1900;
    now.tm_mday = 1;
    now.tm_sec = static_cast<int>(clock % 60);
    // Each pass fixes a different time, so the word choice sees forty different clock values.
    molk_time_fix(now, clock);
    formatted s;
    prtrt_constr___trine__SOME_qualts_view_1(s, layout(1, true), t, trines_as_they_stand(1));
    EXPECT_EQ(plain(s).find(" - 'd'"), std::string::npos) << clock;
  }
}

TEST_F(Trines, ViewTwoBlockWide) {
  std::vector<triqualt> t = {trine("147")};
  // Chosen word k goes with objective key k (7, 1 and 4 for trine 147), and the block draws them
  // in the order 1, 0, 2, with the trine's own order marked by '*' in the middle.
  for (int k = 0; k < 3; ++k) set_word(t[0].chosen[static_cast<size_t>(k)].words[0], "w" + std::to_string(k));
  const_qualt inns[kInnCount];
  // Inn words fill a column 20 signs wide: 'альфа' takes 5 signs plus 15 blanks, and 'бета' 4 plus
  // 16.
  inns[1].candidate_words.add("альфа");
  inns[4].candidate_words.add("бета");
  inns[7].candidate_words.add("абвгдеёжзийклмнопрс");  // 19 signs: one blank after it
  formatted s;
  prtrt_constr___trine__SOME_qualts_view_2(s, layout(0, false), t, trines_as_they_stand(1), inns);
  EXPECT_EQ(plain(s), head(false, "троичные ины, обзор 2-ой", 24) + "\n" +
                          "\n  1. \\\\ ------------------------  |  число: `11\n"
                          "      .                    .--------------------' \n"
                          "    '   '... ... ...    ,,, \n"
                          "     ' ': 1 , 4 , 7 :  (1|1)-альфа" + blanks(15) + "\\ 1-7-4 :: (я.3|в.1) 'w1'\n" +
                          "        :   ,   ,   :  (4|4)-бета" + blanks(16) + " * 1-4-7 :: (я.3|в.7) 'w0'\n" +
                          "        :   ,   ,   :  (7|7)-абвгдеёжзийклмнопрс" + blanks(1) + "  \\ 4-1-7 :: (я.3|в.4) 'w2'\n" +
                          "         ... ... ...    –––                          - - - - - - - - - - - - - - - - - \n\n\n" +
                          kWideFoot);
}

// The narrow block moves the three key rows below the digit frame, and an inn with no candidate
// words leaves its word empty after '(0|0)-'.
TEST_F(Trines, ViewTwoBlockNarrowWithZi) {
  std::vector<triqualt> t = {trine("012")};
  const_qualt inns[kInnCount];
  formatted s;
  prtrt_constr___trine__SOME_qualts_view_2(s, layout(1, true), t, trines_as_they_stand(1), inns);
  EXPECT_EQ(plain(s), head(true, "trinary inns, 2nd view", 22) + "\n" +
                          "\n  1. \\\\ ----------------------  |  amount `8\n"
                          "    .                    .--------------------' \n"
                          "  ' ᴪ '... ... ...      ,,, \n"
                          "   ' ': 1 ,   ,   :    (0|0)-\n"
                          "      : 2 ,   ,   :    (1|1)-\n"
                          "      :   ,   ,   :    (2|2)-\n"
                          "       ... ... ...      –––                 \n  \n"
                          "     ᴪ-2-1 :: (i.3|s.5) ''\n"
                          "      ᴪ-1-2 :: (i.3|s.4) ''\n"
                          "       1-ᴪ-2 :: (i.3|s.3) ''\n\n"
                          "     - - - - - - - - - - - - - - - - - - -\n\n\n" +
                          kNarrowFoot);
}

TEST_F(Trines, ViewThreeBlockWideWithWordsAndWrapping) {
  std::vector<triqualt> t = {trine("147")};
  // Seven words in list 0 with the default count of 5 show six. In list 2 the two 20-sign words
  // fill one row, and the five-sign word wraps to a line indented 33 columns.
  for (const char* w : {"дом", "сад", "лес", "луг", "бор", "пол", "мир"}) t[0].word_lists[0].add(w);
  t[0].word_lists[2].add(std::string(20, 'a'));
  t[0].word_lists[2].add(std::string(20, 'b'));
  t[0].word_lists[2].add("ccccc");
  formatted s;
  prtrt_constr___trine__SOME_qualts_view_3(s, layout(0, false), t, trines_as_they_stand(1));
  EXPECT_EQ(plain(s), head(false, "троичные ины, обзор 3-ий", 24) +
                          "\n\n    1. трин  [147]-174-417-471-714-741 : – явно '3'   |  коль `11\n"
                          "   .--------   .    .   .   .   .   .                 .------------'\n"
                          "  '            |    |   |   |   |   |\n"
                          "       вещно '7'  '1' '4' '1' '4' '7'\n  \n"
                          "      -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -\n\n"
                          "    : 147 | 741 -> (я.3|в.7) ->  дом сад лес луг бор пол \n\n"
                          "    : 174 | 471 -> (я.3|в.1) ->  \n\n"
                          "    : 417 | 714 -> (я.3|в.4) ->  " +
                          std::string(20, 'a') + " " + std::string(20, 'b') + " \n" + blanks(33) + "ccccc \n\n" +
                          "      ' ' ' ' ' ' ' ' ' ' ' ' '  --------------------- --------------------------'\n\n" + "\n" +
                          kWideFoot);
}

TEST_F(Trines, ViewThreeShowsNamesCountPlusOneWords) {
  // A count of 0 still shows one word and a count of 1 shows two, while 5 shows all three because
  // the list is shorter than the count allows.
  struct Case {
    int names_count;
    const char* list0;
  } cases[] = {
      {0, ":  дом \n\n"},
      {1, ":  дом сад \n\n"},
      {5, ":  дом сад лес \n\n"},  // fewer words than the count allows
  };
  std::vector<triqualt> t = {trine("147")};
  for (const char* w : {"дом", "сад", "лес"}) t[0].word_lists[0].add(w);
  for (const Case& c : cases) {
    formatted s;
    prtrt_constr___trine__SOME_qualts_view_3(s, layout(0, true, true, c.names_count), t, trines_as_they_stand(1));
    // c.list0 + 3 skips the leading ':  ', so the search finds the words on the line after the
    // narrow key row, behind two blanks.
    EXPECT_NE(plain(s).find(std::string("(я.3|в.7) ->  \n  ") + (c.list0 + 3)), std::string::npos) << plain(s);
  }
}

TEST_F(Trines, ZiSignForDigitZeroInViewsOneToThree) {
  struct Case {
    int view;
    bool zi;
    std::vector<std::string> shown;
  } cases[] = {
      {1, true, {":| ᴪ--1--2 |"}},
      {1, false, {":| 0--1--2 |"}},
      {2, true, {"' ᴪ '...", "ᴪ-2-1 ::", "ᴪ-1-2 ::", "1-ᴪ-2 ::"}},
      {2, false, {"' 0 '...", "0-2-1 ::", "0-1-2 ::", "1-0-2 ::"}},
      {3, true, {"[ᴪ12]-ᴪ21-1ᴪ2-12ᴪ-2ᴪ1-21ᴪ", ": ᴪ12 | 21ᴪ ->", ": ᴪ21 | 12ᴪ ->", ": 1ᴪ2 | 2ᴪ1 ->"}},
      {3, false, {"[012]-021-102-120-201-210", ": 012 | 210 ->"}},
  };
  // Trine 012 puts a zero into every view's digits, permutations and key rows.
  std::vector<triqualt> t = {trine("012")};
  const_qualt inns[kInnCount];
  for (const Case& c : cases) {
    for (bool narrow : {false, true}) {
      const trines_layout l = layout(1, narrow, c.zi);
      formatted s;
      if (c.view == 1) prtrt_constr___trine__SOME_qualts_view_1(s, l, t, trines_as_they_stand(1));
      if (c.view == 2) prtrt_constr___trine__SOME_qualts_view_2(s, l, t, trines_as_they_stand(1), inns);
      if (c.view == 3) prtrt_constr___trine__SOME_qualts_view_3(s, l, t, trines_as_they_stand(1));
      for (const std::string& part : c.shown)
        EXPECT_NE(plain(s).find(part), std::string::npos) << "view " << c.view << " zi " << c.zi << ": " << part;
      // With zi off the raw text, colour codes included, must hold no zi sign at all.
      if (!c.zi) {
        EXPECT_EQ(s.str().find("ᴪ"), std::string::npos) << c.view;
      }
    }
  }
}

TEST_F(Trines, WordCellIsAlways24ColumnsAndCutsAtASignBoundary) {
  struct Case {
    std::string word;
    std::string cell;
  } cases[] = {
      {"", blanks(24)},
      {"a", blanks(11) + "a" + blanks(12)},
      {"ab", blanks(10) + "ab" + blanks(12)},  // even and short: one column left of centre
      {"дом", blanks(10) + "дом" + blanks(11)},
      {"abcdef", blanks(8) + "abcdef" + blanks(10)},
      {"abcdefg", blanks(8) + "abcdefg" + blanks(9)},
      {"abcdefgh", blanks(8) + "abcdefgh" + blanks(8)},
      {std::string(20, 'x'), blanks(2) + std::string(20, 'x') + blanks(2)},
      {std::string(21, 'x'), " " + std::string(21, 'x') + "  "},
      {std::string(30, 'x'), " " + std::string(21, 'x') + "  "},
      {rep("я", 25), " " + rep("я", 21) + "  "},
  };
  for (const Case& c : cases) {
    formatted cell;
    triqualts_view_4__prepare_single_word(cell, shown(c.word));
    EXPECT_EQ(cell, c.cell) << c.word;
    // The sign count is checked besides the exact cell, so multibyte words are also held to 24
    // columns.
    EXPECT_EQ(signs_in_multibyte_s(cell), 24) << c.word;
  }
}

TEST_F(Trines, ViewFourOneCardNarrow) {
  std::vector<triqualt> t = {trine("147")};
  t[0].word_lists[0].add("дом");
  t[0].word_lists[1].add(rep("я", 23));
  formatted s;
  // A count of 2 draws two rows per list: 'дом' and then a blank cell. The 23-sign word of list 1
  // is cut to 21 'я', and list 2 is empty, so both of its rows are blank.
  prtrt_constr___trine__ALL_qualts_view_4(s, layout(0, true, true, 2), t);
  const std::string lead = blanks(7);
  const std::string dom = blanks(10) + "дом" + blanks(11);
  EXPECT_EQ(plain(s), head(true, "троичные ины, обзор 4-ый", 24) + "\n\n" +
                          " . ------------------------------------------- .\n"
                          "    | набор  1.  *_*_*  | трины по числу : `11\n"
                          "                        | количество : 1 \n"
                          " ' ------------------------------------------- .\n"
                          "\n" +
                          lead + "       '1--4--7'        \n" + lead + "    ---------------     \n" + lead +
                          "     .| я.3|в.7 |.      \n" + lead + "     .| я.3|в.1 |.      \n" + lead +
                          "     .| я.3|в.4 |.      \n" + lead + "        '''''''         \n" + lead + blanks(24) + "\n" +
                          lead + dom + "\n" + lead + blanks(24) + "\n" + lead + " -                    - \n" + lead + " " +
                          rep("я", 21) + "  \n" + lead + blanks(24) + "\n" + lead + " -                    - \n" + lead +
                          blanks(24) + "\n" + lead + blanks(24) + "\n" + lead + "         ~ ~ ~          \n" +
                          " ' - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ '\n" +
                          " ' ___________________________________________ '\n"
                          "            ---------------------------         \n\n\n\n" +
                          kNarrowFoot);
}

TEST_F(Trines, ViewFourOfAnnaHasTwelveGroupsAndFourCardsOfForceEleven) {
  formatted s;
  // A count of 0 drops all word rows, so the expected card block holds only separators.
  trines_layout l = layout(1, false, true, 0);
  prtrt_constr___trine__ALL_qualts_view_4(s, l, anna->trines);
  const std::string p = plain(s);
  size_t groups = 0;
  for (size_t at = p.find("*_*_*"); at != std::string::npos; at = p.find("*_*_*", at + 1)) ++groups;
  // The sample's 20 trines have 12 distinct forces. Group 7 is force 11 with four trines, so the
  // wide page draws a line of three cards and then a line of one.
  EXPECT_EQ(groups, 12u);
  const std::string heading = "     *_*_*  trines with quantity : `11          | amount : 4        | group : 7. \n";
  const size_t at = p.find(heading);
  ASSERT_NE(at, std::string::npos);
  const std::string lead = blanks(7);
  const std::string sep3 = "         ~ ~ ~          ";
  const auto rows = [&](const std::vector<std::string>& cards, const std::vector<std::string>& keys) {
    std::string r = "\n" + lead;
    for (size_t q = 0; q < cards.size(); ++q) r += (q ? " " : "") + std::string("       '") + cards[q] + "'        ";
    r += "\n";
    const auto seps = [&](const std::string& text, char sep) {
      std::string x = lead;
      for (size_t q = 0; q < cards.size(); ++q) x += (q ? std::string(1, sep) : "") + text;
      return x + "\n";
    };
    r += seps("    ---------------     ", '+');
    for (int k = 0; k < 3; ++k) {
      r += lead;
      // Each keys string holds the subjective key followed by the three objective keys, so '3714'
      // draws i.3|s.7, i.3|s.1 and i.3|s.4.
      for (size_t q = 0; q < keys.size(); ++q)
        r += (q ? " " : "") + std::string("     .| i.") + keys[q][0] + "|s." + keys[q][1 + k] + " |.      ";
      r += "\n";
    }
    r += seps("        '''''''         ", '.') + seps(blanks(24), '|') + seps(" -                    - ", '|') +
         seps(" -                    - ", '|') + seps(sep3, '\'');
    return r;
  };
  const std::string rule = " ' - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ -  '\n";
  // A group is its heading, its top rule, each card line followed by a dashed rule, then the
  // closing rules and three empty lines.
  const std::string group = heading + " ' " + std::string(82, '-') + " .\n" +
                            rows({"1--4--7", "3--5--7", "4--5--6"}, {"3714", "6249", "6231"}) + rule +
                            rows({"ᴪ--3--6"}, {"9369"}) + rule + " ' " + std::string(82, '_') + " '\n" + blanks(12) +
                            std::string(66, '-') + blanks(9) + "\n\n\n\n";
  EXPECT_EQ(p.substr(at, group.size()), group);
}

TEST_F(Trines, ViewFourGroupHeadingsEndAtTheirFrameOnTheWidePage) {
  formatted s;
  prtrt_constr___trine__ALL_qualts_view_4(s, layout(1, false, true, 0), anna->trines);
  const std::string p = plain(s);
  // A PDF page is 88 columns wide: blanks past the frame would wrap into an empty line.
  EXPECT_EQ(count_of(p, " . -------------------------------------- .\n     *_*_*  trines with quantity"), 12u);
  EXPECT_EQ(count_of(p, " . -------------------------------------- . "), 0u);
  size_t from = 0;
  // Every line, with colours stripped, must fit in 88 signs.
  while (from < p.size()) {
    const size_t end = std::min(p.find('\n', from), p.size());
    EXPECT_LE(signs_in_multibyte_s(p.substr(from, end - from)), 88) << p.substr(from, end - from);
    from = end + 1;
  }
}

TEST_F(Trines, EmptySetDrawsHeadersOnly) {
  // A manual set of zero trines still draws each side's frame and view header. Views 2 and 3 draw
  // nothing between header and footer, view 1 keeps its column titles and rules, and view 4 adds
  // one blank line.
  test_c0.portrait_trines_set__flag = 3;
  test_c0.trines_manual_count = 0;
  auto tp = cipher_portrait("05.03.1990 anna");
  ASSERT_TRUE(tp->trines.empty());
  // These are set after ciphering and still apply, because each side reads its layout when it is
  // called.
  test_c0.screen_mode = 1;
  test_c0.menu_lang_flag = 1;
  const std::string pre = kNarrowTop + blanks(15) + "     manual set    \n" + kNarrowBottom;
  const std::string post = kNarrowBottom + "\n\n\n";
  const std::string dashes = "- - - - - - - - - - - - - - - - - - - - - - - -\n";
  // The 28-sign subtitle centres on the narrow page with (51 - 28) / 2 - 1 = 10 blanks.
  const std::string sorted = blanks(10) + " sorted by intensity growth \n";
  const std::string v1 = head(true, "trinary inns, 1st view", 22) + "\n" + " row   keys        trine    quantity  \n" + dashes +
                         dashes + " row   keys        trine    quantity\n\n" + kNarrowFoot;
  const std::string v2 = head(true, "trinary inns, 2nd view", 22) + "\n" + kNarrowFoot;
  const std::string v3 = head(true, "trinary inns, 3rd view", 22) + "\n" + kNarrowFoot;
  const std::string v4 = head(true, "trinary inns, 4th view", 22) + "\n\n" + kNarrowFoot;
  struct Case {
    side_composer side;
    std::string text;
  } cases[] = {
      {side__trines_view_1, pre + v1 + post},  {side__trines_view_1s, pre + sorted + v1 + post},
      {side__trines_view_2, pre + v2 + post},  {side__trines_view_2s, pre + sorted + v2 + post},
      {side__trines_view_3, pre + v3 + post},  {side__trines_view_3s, pre + sorted + v3 + post},
      {side__trines_view_4, pre + v4 + post},
  };
  for (const Case& c : cases) {
    // A buffer of 1 << 20 bytes holds every one of these sides whole.
    out_buf out(1 << 20);
    c.side(*tp, test_c0, out);
    EXPECT_EQ(plain(out.str()), c.text);
  }
}

TEST_F(Trines, SortedSidesNumberRowsByPosition) {
  test_c0.menu_lang_flag = 1;
  test_c0.screen_mode = 2;
  out_buf out(1 << 20);
  side__trines_view_1s(*anna, test_c0, out);
  const std::string p = plain(out.str());
  // On the wide page the subtitle gets (89 - 28) / 2 - 1 = 29 blanks, and the view header follows
  // at once because the subheader adds no blank lines.
  EXPECT_NE(p.find(blanks(29) + " sorted by intensity growth \n .- - -"), std::string::npos);
  // Rows are numbered by position in the force order, not by trine index: 258, force 5, is row 1,
  // and 159, force 18, is row 20.
  EXPECT_NE(p.find("  1. (i.6|s.2) :| 2--5--8 |`5  - ''\n"), std::string::npos);
  EXPECT_NE(p.find(" 20. (i.6|s.2) :| 1--5--9 |`18 - ''\n"), std::string::npos);
  out.clear();
  side__trines_view_3s(*anna, test_c0, out);
  EXPECT_NE(plain(out.str()).find("    1. trine  [258]-285-528"), std::string::npos);
  // Trine 147 is the 11th trine by force in the sample's set, as the simple-set order shows.
  EXPECT_NE(plain(out.str()).find("   11. trine  [147]-174-417"), std::string::npos);
}

TEST_F(Trines, LongViewGrowsPastTheStagingFrameAndIsAppendedWhole) {
  test_c0.portrait_trines_set__flag = 2;
  auto tp = cipher_portrait("05.03.1990 anna");
  ASSERT_EQ(tp->trines.size(), static_cast<size_t>(kTrineCap));
  const std::string word = rep("щ", 255);  // 510 bytes
  // A 255-sign word of two-byte letters in every trine makes each row of the whole set over 500
  // bytes.
  for (triqualt& t : tp->trines) t.word_lists[0].add(word);
  out_buf out(1 << 20);
  side__trines_view_1(*tp, test_c0, out);
  EXPECT_FALSE(out.overflow);
  // The side grows past 80,000 bytes and still reaches the buffer in one piece.
  EXPECT_GT(out.len(), 80'000u);
  size_t shown = 0;
  for (size_t at = out.str().find(word); at != std::string::npos; at = out.str().find(word, at + 1)) ++shown;
  EXPECT_EQ(shown, static_cast<size_t>(kTrineCap));
  // Row 120 is trine 789, with force 4 + 1 + 9 = 14.
  EXPECT_NE(plain(out.str()).find("120. (я.6|в.5) :| 7--8--9 |`14 - '"), std::string::npos);

  // A side that does not fit is refused whole and marks the overflow.
  out_buf small(out.len() - 1);
  // A capacity one byte below the side's length is the tightest case that must still fail.
  side__trines_view_1(*tp, test_c0, small);
  EXPECT_TRUE(small.overflow);
  EXPECT_EQ(small.len(), 0u);
}

TEST_F(Trines, LayoutFromTheConfiguration) {
  test_c0.menu_lang_flag = 1;
  test_c0.screen_mode = 3;
  test_c0.zi_flag = 0;
  // 4000 is within the 16-bit signed range, so it passes through unchanged.
  test_c0.portrait__names_num_for_sides = 4000;
  trines_layout l = trines_layout_of(test_c0, 100);
  EXPECT_EQ(l.lang, 1);
  EXPECT_FALSE(l.narrow);
  EXPECT_FALSE(l.zi);
  EXPECT_EQ(l.names_count, 4000);
  EXPECT_EQ(l.k1, "i");
  EXPECT_EQ(l.k2, "s");
  // The room is copied exactly as given, and 0 below is kept as well.
  EXPECT_EQ(l.room, 100u);
  test_c0.menu_lang_flag = 0;
  // Screen mode 1 is narrow, and language 0 gives the Russian key letters.
  test_c0.screen_mode = 1;
  l = trines_layout_of(test_c0, 0);
  EXPECT_TRUE(l.narrow);
  EXPECT_EQ(l.k1, "я");
  EXPECT_EQ(l.k2, "в");
}

}  // namespace
