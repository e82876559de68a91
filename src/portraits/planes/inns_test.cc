/*
 * Checks the five inns sides against one fixed portrait built in SetUp. Most tests strip colour
 * escapes and compare the text exactly or search it for fragments. Others search the raw output to
 * pin down the colour choices. Helpers rebuild the expected borders from a title, and tablet_names
 * pulls the name pairs out of a tablets side. Further tests cover the 16-bit names count, the
 * largest names count, whole refusal on overflow and the 51-column narrow limit.
 */
#include "portraits/planes/inns.h"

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

// Builds a string of n blanks; the expected texts use it for pads.
std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The portrait of "05.03.1990 anna" (time name 05031990: eight tritrix rows;
// totals 0:3 1:5 2:0 3:3 4:2 5:4 6:5 7:4 8:1 9:9) on 12.12.2026, with a few
// words put into its inns.
class InnsPlane : public ::testing::Test {
 protected:
  void SetUp() override {
    fix_portrait_day();
    test_c0.calendaric_name_type_flag = kNameTypeModerno;
    chronomark cm{};
    // The time name gives eight tritrix rows, which sets how many cells the growth table shows.
    ASSERT_GT(parse_calendaric_name("05.03.1990 anna", &cm, &test_c0), 0);
    tp = new_time_portrait(cm, &test_c0);
    ASSERT_EQ(fill_time_portrait(tp.get(), &test_c0), 1);
    name(1, "idea", "girl", "air");
    name(9, "world", "problem", "voice");
    // Digit 0 gets placeholder-looking names so the zi tests have a visible name to locate.
    name(0, "(---/---)", "(---/---)", "(---/---)");
    // A Cyrillic name 1 with empty names 2 and 3 checks that pads follow sign counts rather than
    // bytes.
    name(5, "вода", "", "");
    set(2, 1, 1);
  }
  void TearDown() override { molk_time_unfix(); }

  void name(int d, const char* a, const char* b, const char* c) {
    set_word(tp->inns[d].chosen_words[0], a);
    set_word(tp->inns[d].chosen_words[1], b);
    set_word(tp->inns[d].chosen_words[2], c);
  }
  // Screen mode, interface language and zi sign.
  void set(int mode, int lang, int zi) {
    test_c0.screen_mode = mode;
    test_c0.menu_lang_flag = lang;
    test_c0.zi_flag = zi;
  }
  // The side composed into a fresh output buffer, colour escapes taken out.
  std::string plain(side_composer side) {
    out_buf out(kGlobalBufSize);
    side(*tp, test_c0, out);
    EXPECT_FALSE(out.overflow);
    std::string text = out.str();
    filter_colors_out(text);
    return text;
  }
  static std::string wide_hi(const std::string& title) {
    // Mirrors the wide centring. The 39-sign title "frequency of symbols in time-name krone" gives
    // (89 - 39) / 2 - 1 = 24 leading blanks.
    const int b = (89 - static_cast<int>(signs_in_multibyte_s(title))) / 2 - 1;
    return sp(b) + rep("—", signs_in_multibyte_s(title)) + "\n" + sp(b) + title + "\n . " +
           std::string(82, '-') + " .\n";
  }
  static std::string narrow_hi(const std::string& title) {
    // Clamped at 0: the 49-sign growth-table title gives (51 - 49) / 2 - 1 = 0.
    const int b = std::max((51 - static_cast<int>(signs_in_multibyte_s(title))) / 2 - 1, 0);
    return sp(b) + rep("—", signs_in_multibyte_s(title)) + "\n" + sp(b) + title + "\n. " + std::string(43, '-') +
           " .\n";
  }
  static inline const std::string kWideLo = " ' " + std::string(82, '-') + " '\n";
  static inline const std::string kNarrowLo = "' " + std::string(43, '-') + " '\n";

  config_sandbox sb;
  std::unique_ptr<time_portrait> tp;
};

TEST_F(InnsPlane, DirectListWideHoldsEveryInnWithItsNamesCountAndStrokes) {
  set(2, 1, 0);
  // An inn with three empty names is padded 18, 18 and 15 blanks after its colons.
  const std::string empty3 = std::string(":").append(sp(18)) + " :" + sp(18) + " :" + sp(15) + " ";
  const std::string expected =
      wide_hi("frequency of symbols in time-name krone") +
      "\n  yuk name-1              name-2              name-3          count  quantity\n"
      "  - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - \n"
      "  '1' :idea               :girl               :air              5` : + + + + + :\n"
      "  '2' " + empty3 + " 0` : :\n"
      "  '3' " + empty3 + " 3` : + + + :\n"
      "  '4' " + empty3 + " 2` : + + :\n"
      "  '5' :вода" + sp(14) + " :" + sp(18) + " :" + sp(15) + "  4` : + + + + :\n"
      "  '6' " + empty3 + " 5` : + + + + + :\n"
      "  '7' " + empty3 + " 4` : + + + + :\n"
      "  '8' " + empty3 + " 1` : + :\n"
      "  '9' :world              :problem            :voice            9` : + + + + + + ... \n"
      "  '0' :(---/---)          :(---/---)          :(---/---)        3` : + + + :\n"
      "\n" + kWideLo + "\n";
  EXPECT_EQ(plain(prtrt_constr___inns__3_names_direct_list), expected);
  set(2, 1, 1);
  // Turning zi on changes only digit 0's sign; its names and strokes stay the same.
  EXPECT_NE(plain(prtrt_constr___inns__3_names_direct_list)
                .find("  'ᴪ' :(---/---)          :(---/---)          :(---/---)        3` : + + + :\n"),
            std::string::npos);
}

// Runs with the SetUp layout: wide, English, zi on.
TEST_F(InnsPlane, DirectListLineCarriesItsColours) {
  out_buf out(kGlobalBufSize);
  prtrt_constr___inns__3_names_direct_list(*tp, test_c0, out);
  // Six strokes or fewer: the given colours and a closing colon.
  EXPECT_NE(out.str().find(C_RESET "  '" C_MAGENTA "1" C_RESET "' " C_RED ":" C_CYAN "idea" + sp(14) + " " C_RED
                          ":" C_CYAN "girl" + sp(14) + " " C_RED ":" C_CYAN "air" + sp(12) + " " C_BLUE C_BLUE
                          " 5" C_BOLD_CYAN "`" C_MAGENTA " : " C_GREEN "+ + + + + " C_MAGENTA ":\n"),
            std::string::npos);
  // Seven or more: six strokes in bold green, "... " and the count in yellow.
  EXPECT_NE(out.str().find(C_BLUE C_YELLOW " 9" C_BOLD_CYAN "`" C_MAGENTA " : " C_BOLD_GREEN "+ + + + + + " C_GREEN
                          "... \n"),
            std::string::npos);
}

TEST_F(InnsPlane, DirectListNarrowShowsName1FirstThenNames2And3) {
  set(1, 1, 1);
  const std::string expected =
      narrow_hi("frequency of symbols in time-name krone") +
      "\n yuk  count  quantity             name-1\n\n"
      " '1' |  5` : + + + + + :      idea \n"
      " '2' |  0` : :" + sp(15) + "  \n"
      " '3' |  3` : + + + :" + sp(9) + "  \n"
      " '4' |  2` : + + :" + sp(11) + "  \n"
      " '5' |  4` : + + + + :" + sp(7) + " вода \n"
      " '6' |  5` : + + + + + :" + sp(5) + "  \n"
      " '7' |  4` : + + + + :" + sp(7) + "  \n"
      " '8' |  1` : + :" + sp(13) + "  \n"
      " '9' |  9` : + + + + + + ...  world \n"
      " 'ᴪ' |  3` : + + + :" + sp(9) + " (---/---) \n"
      "\n - - - - - - - - - - - - - - - - - - - - - - -\n\n       name-2                 name-3\n\n"
      " '1' | girl" + sp(17) + "  air" + sp(13) + " \n"
      " '2' | " + sp(21) + "  " + sp(16) + " \n"
      " '3' | " + sp(21) + "  " + sp(16) + " \n"
      " '4' | " + sp(21) + "  " + sp(16) + " \n"
      " '5' | " + sp(21) + "  " + sp(16) + " \n"
      " '6' | " + sp(21) + "  " + sp(16) + " \n"
      " '7' | " + sp(21) + "  " + sp(16) + " \n"
      " '8' | " + sp(21) + "  " + sp(16) + " \n"
      " '9' | problem" + sp(14) + "  voice" + sp(11) + " \n"
      " 'ᴪ' | (---/---)" + sp(12) + "  (---/---)" + sp(7) + " \n"
      "\n" + kNarrowLo + "\n";
  EXPECT_EQ(plain(prtrt_constr___inns__3_names_direct_list), expected);
}

// Mode 2 with language 0 gives the wide Russian list.
TEST_F(InnsPlane, PairwiseListGroupsComplementaryInns) {
  set(2, 0, 0);
  const std::string text = plain(prtrt_constr___inns__3_names_indirect_list);
  const std::string empty3 = std::string(":").append(sp(18)) + " :" + sp(18) + " :" + sp(15) + " ";
  const std::string body =
      "\n  юк  имя-1               имя-2               имя-3           число  коль\n"
      "  - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - \n"
      "  '0' :(---/---)          :(---/---)          :(---/---)        3` : + + + :\n\n"
      "  '1' :idea               :girl               :air              5` : + + + + + :\n"
      "  '8' " + empty3 + " 1` : + :\n\n"
      "  '2' " + empty3 + " 0` : :\n"
      "  '7' " + empty3 + " 4` : + + + + :\n\n"
      "  '3' " + empty3 + " 3` : + + + :\n"
      "  '6' " + empty3 + " 5` : + + + + + :\n\n"
      "  '4' " + empty3 + " 2` : + + :\n"
      "  '5' :вода" + sp(14) + " :" + sp(18) + " :" + sp(15) + "  4` : + + + + :\n\n"
      "  '9' :world              :problem            :voice            9` : + + + + + + ... \n\n";
  EXPECT_EQ(text, wide_hi("частота потворов в кроне времени, попарно") + body + kWideLo + "\n");

  out_buf out(kGlobalBufSize);
  prtrt_constr___inns__3_names_indirect_list(*tp, test_c0, out);
  // First inn of a pair in green, second in blue.
  EXPECT_NE(out.str().find(C_RED ":" C_GREEN "idea"), std::string::npos);
  EXPECT_NE(out.str().find(C_BOLD_BLUE "+ " C_MAGENTA ":\n"), std::string::npos);
}

TEST_F(InnsPlane, PairwiseListNarrowRepeatsTheGroupsForNames2And3) {
  set(1, 1, 0);
  const std::vector<std::string> lines = lines_of(plain(prtrt_constr___inns__3_names_indirect_list));
  std::vector<std::string> signs_order;
  for (const std::string& l : lines)
    if (l.rfind(" '", 0) == 0) signs_order.push_back(l.substr(2, 1));
  const std::vector<std::string> group = {"0", "1", "8", "2", "7", "3", "6", "4", "5", "9"};
  std::vector<std::string> both = group;
  both.insert(both.end(), group.begin(), group.end());
  // The group order appears twice: once for the counts and name 1, and once for names 2 and 3.
  EXPECT_EQ(signs_order, both);
  // Every group closes with an empty line; the names 2 and 3 part follows at once.
  const std::string text = plain(prtrt_constr___inns__3_names_indirect_list);
  EXPECT_NE(text.find(" '9' |  9` : + + + + + + ...  world \n\n - - - - - - - - - - - - - - - - - - - - - - -\n\n"
                      "       name-2                 name-3\n\n '0' | "),
            std::string::npos);
  EXPECT_NE(text.find(" '9' | problem" + sp(14) + "  voice" + sp(11) + " \n\n" + kNarrowLo + "\n"),
            std::string::npos);
}

// Digit 9's rows hold 2, 2, 1, 1, 2, 1, 0 and 0 occurrences, so its cells run 2 | 4 | 5 | 6 | 8 |
// 9 | -- | --.
TEST_F(InnsPlane, GrowthTableNarrowRunsTheCountRowByRow) {
  set(1, 1, 1);
  const std::string expected =
      narrow_hi("inns' number sequential growth in time-name krone") +
      "  yuk   min. <-- nominal stages --> max.\n"
      " ---------------------------------------------\n"
      "'ᴪ'   3 |--|--|--|--|--|--|--| `3\n\n"
      "'1'   1 | 2| 4| 5|--|--|--|--| `5\n\n"
      "'2'   - |--|--|--|--|--|--|--| `0\n\n"
      "'3'   1 | 2|--| 3|--|--|--|--| `3\n\n"
      "'4'   - | 1|--|--|--|--|--| 2| `2\n\n"
      "'5'   1 | 3| 4|--|--|--|--|--| `4\n\n"
      "'6'   - |--|--| 2| 3| 4| 5|--| `5\n\n"
      "'7'   - |--| 1|--| 2| 3| 4|--| `4\n\n"
      "'8'   - |--| 1|--|--|--|--|--| `1\n\n"
      "'9'   2 | 4| 5| 6| 8| 9|--|--| `9\n\n"
      " ---------------------------------------------\n" +
      kNarrowLo + "\n";
  EXPECT_EQ(plain(prtrt_constr___inns__growth_table), expected);
}

TEST_F(InnsPlane, GrowthTableWideShowsName1AndMarksTheTotalInYellow) {
  set(3, 0, 0);
  const std::string text = plain(prtrt_constr___inns__growth_table);
  // In the wide Russian layout each line also carries name 1, padded to 18 signs.
  EXPECT_NE(text.find("  юк     имя                 мал. <-- условные отрезки --> больш.\n" + std::string(88, '-') +
                      "\n  '0'    (---/---)" + sp(9) + " " + sp(2) + " 3 |--|--|--|--|--|--|--|  `3\n\n"
                      "  '1'    idea" + sp(14) + "    1 | 2| 4| 5|--|--|--|--|  `5\n\n"),
            std::string::npos)
      << text;
  out_buf out(kGlobalBufSize);
  prtrt_constr___inns__growth_table(*tp, test_c0, out);
  // The row that reaches the total in bold yellow; later cells in blue.
  EXPECT_NE(out.str().find(C_CYAN "|" C_BOLD_YELLOW " 5" C_CYAN C_CYAN "|" C_BLUE "--"), std::string::npos);
}

TEST_F(InnsPlane, GrowthListCentresEveryDigitsRowRuns) {
  set(2, 1, 1);
  // Every run is padded to 11 signs, the length of digit 9's run: nine signs and two "." rows.
  const std::vector<std::string> runs = {"11111....  ", "........   ", "33.3....   ", ".4.....4   ",
                                         "5555.....  ", "...66666.  ", "..7.777.   ", "..8.....   ",
                                         "999999999..", "ᴪᴪᴪ....... "};
  std::string body = "\n";
  for (const std::string& r : runs) body += sp(38) + r + "\n\n";
  EXPECT_EQ(plain(prtrt_constr___inns__growth_list),
            wide_hi("inns' growth asynchrony in time-name krone") + body + kWideLo + "\n\n");
  set(1, 1, 0);
  // With zi off, digit 0 shows its own digit. The narrow centring gives (48 - 11) / 2 - 1 = 17
  // leading blanks.
  EXPECT_NE(plain(prtrt_constr___inns__growth_list).find("\n\n" + sp(17) + "000....... \n\n"), std::string::npos);
}

TEST_F(InnsPlane, GrowthListTakesARowsRunWholeAtTheLineEnd) {
  // 63 zeros: every row is all zeros, so digit 0 fills its line with zi signs
  // (three bytes each); the row that starts below 254 bytes still goes in whole.
  for (int r = 0; r < 63; ++r) tp->inns[0].row_counts[r] = 63 - r;
  // The -1 ends the inn's rows after 63 of them.
  tp->inns[0].row_counts[63] = -1;
  set(2, 1, 1);
  const std::string text = plain(prtrt_constr___inns__growth_list);
  // Rows 0 and 1 give 125 signs (375 bytes): the second row began at 189 bytes.
  EXPECT_NE(text.find(sp(0) + rep("ᴪ", 125) + "\n"), std::string::npos);
  EXPECT_EQ(text.find(rep("ᴪ", 126)), std::string::npos);
}

// Name lines of each tablet: (left name, right name), blanks trimmed.
std::vector<std::vector<std::pair<std::string, std::string>>> tablet_names(const std::string& text) {
  std::vector<std::vector<std::pair<std::string, std::string>>> out;
  for (const std::string& l : lines_of(text)) {
    if (l.find("- ===============") != std::string::npos) out.emplace_back();
    const size_t at = l.find("  : ");
    if (out.empty() || at == std::string::npos || l.find('`') != std::string::npos) continue;
    const size_t mid = l.find(": ", at + 4);
    std::string left = l.substr(at + 4, mid - (at + 4));
    left.erase(left.find_last_not_of(' ') + 1);
    out.back().emplace_back(left, l.substr(mid + 2));
  }
  return out;
}

TEST_F(InnsPlane, NameTabletsStartAtTheExtractionNumberAndMarkTheEnd) {
  set(2, 1, 0);
  // Inn 1 has four candidates, inn 8 two and inn 2 one; inn 7 has none, so its first row shows an
  // empty slot 0.
  for (const char* w : {"a0", "a1", "a2", "a3"}) tp->inns[1].candidate_words.add(w);
  for (const char* w : {"h0", "h1"}) tp->inns[8].candidate_words.add(w);
  tp->inns[2].candidate_words.add("b0");
  struct Case {
    int count, first;
    std::vector<std::pair<std::string, std::string>> one_eight, two_seven;
  } cases[] = {
      {3, 0, {{"a0", "h0"}, {"a1", "h1"}, {"a2", "---/---"}}, {{"b0", ""}, {"---/---", "---/---"}, {"---/---", "---/---"}}},
      {2, 2, {{"a2", "h1"}, {"a3", "---/---"}}, {{"b0", ""}, {"---/---", "---/---"}}},
      // Beyond the filled candidates: each inn starts at its last one.
      {2, 99, {{"a3", "h1"}, {"---/---", "---/---"}}, {{"b0", ""}, {"---/---", "---/---"}}},
      {0, 0, {}, {}},
      // The count is kept as a 16-bit number: 65537 is 1.
      {65537, 0, {{"a0", "h0"}}, {{"b0", ""}}},
  };
  for (const Case& c : cases) {
    test_c0.portrait__names_num_for_sides = c.count;
    test_c0.portrait_dict_extract_noumer = c.first;
    const auto names = tablet_names(plain(prtrt_constr___inns__name_tablets));
    ASSERT_EQ(names.size(), 5u) << c.count;
    EXPECT_EQ(names[0], c.one_eight) << c.count << " " << c.first;
    EXPECT_EQ(names[1], c.two_seven) << c.count << " " << c.first;
  }
}

TEST_F(InnsPlane, NameTabletNarrowWithZiSign) {
  set(1, 1, 1);
  test_c0.portrait__names_num_for_sides = 2;
  test_c0.portrait_dict_extract_noumer = 0;
  tp->inns[9].candidate_words.add("слово");
  tp->inns[0].candidate_words.add("(---/---)");
  const std::string text = plain(prtrt_constr___inns__name_tablets);
  // Narrow, limit 12: inn 9's nine strokes are cut to "+ + + + +..", and inn 0's three end in "}".
  // The missing second candidate of each inn shows "---/---".
  const std::string tablet_9_0 =
      "    -          " + sp(11) + "- \n"
      "  — 9 — " + sp(15) + " — ᴪ — \n"
      "   : + + + + +.. `9      : + + + } `3 \n"
      "    - ===============" + sp(5) + "- ===============\n"
      "    : слово" + sp(15) + ": (---/---)\n"
      "    : ---/---" + sp(13) + ": ---/---\n"
      "    * ---------------" + sp(5) + "* ---------------\n\n";
  EXPECT_NE(text.find(tablet_9_0 + kNarrowLo + "\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind(narrow_hi("name tablets for inns of time-name krone"), 0), 0u);
  // A short strokes text closes with "}" and its count in blue; a cut one in yellow.
  out_buf out(kGlobalBufSize);
  prtrt_constr___inns__name_tablets(*tp, test_c0, out);
  EXPECT_NE(out.str().find("+ + + + " C_RED "+" C_BLUE ".. " C_BOLD_CYAN "`" C_YELLOW "9 "), std::string::npos);
  EXPECT_NE(out.str().find("+ + + " C_RED "}" " " C_BOLD_CYAN "`" C_BLUE "3 \n"), std::string::npos);
}

TEST_F(InnsPlane, NameTabletsHoldTheLargestNamesCountWhole) {
  set(2, 1, 1);
  // 4000 rows of maximal words in every inn must still fit the global buffer, because the loop
  // stops adding rows once the room is passed.
  test_c0.portrait__names_num_for_sides = 4000;
  const std::string word(kWordSlotBytes, 'w');
  for (int d = 0; d < kInnCount; ++d)
    for (size_t i = 0; i < kWordListCap; ++i) tp->inns[d].candidate_words.add(word);
  const std::string text = plain(prtrt_constr___inns__name_tablets);
  const auto names = tablet_names(text);
  ASSERT_EQ(names.size(), 5u);
  for (const auto& t : names) {
    ASSERT_EQ(t.size(), 4000u);
    EXPECT_EQ(t[299].first, word);
    // The test expects candidates to end after index 299, with placeholders from there on.
    EXPECT_EQ(t[300].first, "---/---");
    EXPECT_EQ(t[3999].second, "---/---");
  }
  // The side must end with the low border, so composing finished and the side was appended whole.
  EXPECT_EQ(text.substr(text.size() - kWideLo.size() - 1), kWideLo + "\n");
}

TEST_F(InnsPlane, ASideThatDoesNotFitIsRefusedWholeAndMarksOverflow) {
  set(2, 1, 0);
  test_c0.portrait__names_num_for_sides = 4000;
  for (side_composer side : {prtrt_constr___inns__3_names_direct_list, prtrt_constr___inns__name_tablets}) {
    // 500 bytes cannot hold either side, so nothing of the side is appended, the overflow mark is
    // set and the earlier "kept" stays.
    out_buf out(500);
    ASSERT_TRUE(out.append("kept"));
    side(*tp, test_c0, out);
    EXPECT_TRUE(out.overflow);
    EXPECT_EQ(out.str(), "kept");
  }
}

TEST_F(InnsPlane, NarrowSidesFit51Columns) {
  set(1, 1, 1);
  test_c0.portrait__names_num_for_sides = 3;
  for (int d = 0; d < kInnCount; ++d) tp->inns[d].candidate_words.add("(---/---)");
  for (side_composer side : {prtrt_constr___inns__3_names_direct_list, prtrt_constr___inns__3_names_indirect_list,
                             prtrt_constr___inns__name_tablets, prtrt_constr___inns__growth_table,
                             prtrt_constr___inns__growth_list})
    for (const std::string& l : lines_of(plain(side))) EXPECT_LE(signs_in_multibyte_s(l), 51) << l;
}

}  // namespace
