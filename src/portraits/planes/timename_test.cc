#include "portraits/planes/timename.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "numerology/alphabet.h"
#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/planes/timename_test_texts.h"
#include "portraits/portrait_output.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/config_test_util.h"
#include "base/text_args_test_util.h"

namespace {

// The portrait of "05.03.1990 anna" (time name 05031990: row sums 27 36 31 25 31
// 22 13, row signs 9947444, apex 4, krone sum 189) on 12.12.2026, with words
// named after their places: row r slot k is "w<r><k>".
class TimeNamePlane : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_alphabet_table(&test_c0);
    fix_portrait_day();
    test_c0.calendaric_name_type_flag = kNameTypeModerno;
    tp = filled_portrait("05.03.1990 anna");
    name_words(*tp);
  }
  void TearDown() override { molk_time_unfix(); }

  // A record holding only a time name and its tritrix, for the figure's cases.
  std::unique_ptr<time_portrait> record_of(const char* digits, int precision) {
    chronomark cm{};
    set_field(cm.time_name_digits, digits);
    cm.precision = static_cast<int16_t>(precision);
    auto p = new_time_portrait(cm, &test_c0);
    fill_portrait__vremen(p.get());
    return p;
  }
  static void name_words(time_portrait& p) {
    for (size_t r = 0; r < p.vremen.row_words.size(); ++r)
      for (int k = 0; k < 4; ++k)
        set_word(p.vremen.row_words[r][k], std::string("w").append(std::to_string(r)) + std::to_string(k));
    set_word(p.vremen.subjective_krone_word, "subj");
    set_word(p.vremen.objective_krone_word, "obj");
    set_word(p.vremen.random_name_word, "rname");
    set_word(p.vremen.random_krone_word, "rkrone");
  }
  // Screen mode, interface language and zi sign.
  static void set(int mode, int lang, int zi) {
    test_c0.screen_mode = mode;
    test_c0.menu_lang_flag = lang;
    test_c0.zi_flag = zi;
  }
  // The side as composed (console bytes) and as a file holds it.
  static std::string console(side_composer side, const time_portrait& p) {
    out_buf out(kGlobalBufSize);
    side(p, test_c0, out);
    EXPECT_FALSE(out.overflow);
    return out.str();
  }
  std::string file(side_composer side) const { return portrait_file_text(console(side, *tp)); }
  static std::string file_of(side_composer side, const time_portrait& p) { return portrait_file_text(console(side, p)); }

  config_sandbox sb;
  std::unique_ptr<time_portrait> tp;
};

// The words the fixture names, as the sample's symbolisation shows them.
sample_words named_words() {
  sample_words w{.subj = "subj", .obj = "obj", .name = "rname", .krone = "rkrone"};
  for (int r = 0; r < 7; ++r) w.rows[r] = std::string("w").append(std::to_string(r)) + "0";
  return w;
}

std::string sample_narrow_russian() {
  std::string s = "\n\n" + hdr(true, "  -- крона потворов времени --  ") + kPictureNarrow;
  // Cap: a = 5, h = 4 then 5.
  s += "(05).(03).(1990) --- : времь, по годоводу\n";
  s += "---- ---- ------ \n";
  s += blanks(5) + "\\  |  /\n" + blanks(5) + " \\ | /\n";
  s += blanks(3) + "\"ᴪ5ᴪ3199ᴪ\" --- : времень новорождённого\n";
  s += blanks(3) + " " + rep("-", 8) + "\n";
  s += blanks(4) + "   /\\" + blanks(5) + "  .-- : начало вещного облекания\n";
  s += blanks(4) + "  /  \\" + blanks(5) + " | \n";
  s += blanks(4) + " /    \\" + blanks(5) + "|    \n";
  // Body.
  s += " " + rep("- ", 8) + blanks(13) + "---\n";
  for (int r = 0; r < 7; ++r) {
    const sample_row& b = kSampleRows[r];
    s += " " + blanks(r) + b.digits + " --> (" + std::to_string(b.sum) + ") —> '" + b.sign + "'\n";
    s += r < 6 ? "\n" : " " + blanks(9) + blanks(14) + "---\n";
  }
  s += " " + blanks(7) + "4  --> (4) —x \n";
  // Panel: X = 6, H = 4, S = 27 - 16 = 11.
  s += blanks(6) + "'-.-'              \"\n" + blanks(6) + "  ;                '\n";
  s += blanks(6) + "(189)  " + blanks(11) + "'9'9'4'7'4'4'4'\n";
  const std::string bar = blanks(6) + "  |    " + blanks(17) + "|\n";
  s += bar + blanks(6) + "\"189\"" + blanks(15) + "\"9947444\"\n" + bar;
  s += blanks(6) + "1 8 9 " + blanks(11) + "  9 9 4 7 4 4 4\n";
  s += blanks(6) + blanks(1) + "9 8 " + blanks(13) + "  9 4 2 2 8 8\n";
  s += blanks(6) + "{ 8 }" + blanks(14) + "  4 6 4 1 7\n";
  s += blanks(6) + " ---" + blanks(14) + "  " + "  1 1 5 8\n";
  s += blanks(6) + "  :" + blanks(15) + "   " + "  2 6 4\n";
  s += blanks(6) + "  :" + blanks(16) + "   " + "  8 1\n";
  s += blanks(6) + "  :" + blanks(17) + "   " + "{ 9 }\n";
  // Words: F = 24, N = 30.
  s += blanks(4) + " 'subj'" + blanks(18) + " ---\n";
  s += blanks(8) + "'` " + blanks(19) + " : \n";
  s += blanks(4) + "явный потвор вещей" + blanks(8) + " : \n";
  s += blanks(4) + "времени" + blanks(19) + " : \n";
  s += blanks(28) + "'obj' \n";
  s += blanks(8) + "   " + blanks(19) + "'` \n";
  s += blanks(28) + "вещный потвор явей \n" + blanks(28) + "времени \n";
  // Names.
  s += "\n";
  s += blanks(13) + "` имя времени\n" + blanks(13) + "` —————————\n" + blanks(13) + "` (я.9|в.4)-'rname'\n\n";
  s += blanks(13) + "` имя кроны времени\n" + blanks(13) + "` —————————\n" + blanks(13) + "` (я.8|в.9)-'rkrone'\n";
  return s + "\n" + ftr(true) + "\n";
}

TEST_F(TimeNamePlane, SymbolisationOfASampleDateInBothWidths) {
  set(2, 1, 1);
  EXPECT_EQ(file(prtrt_constr___vremen__complete_symbolisation), sample_wide_english(named_words()));
  set(3, 1, 1);
  EXPECT_EQ(file(prtrt_constr___vremen__complete_symbolisation), sample_wide_english(named_words()));
  set(1, 0, 1);
  EXPECT_EQ(file(prtrt_constr___vremen__complete_symbolisation), sample_narrow_russian());
}

// The console keeps the backspaces: one after the cap's parts and one after the
// row signs in both widths; the page also writes two before each braced apex and
// one after the krone sum's apex row, the panel one after that row.
TEST_F(TimeNamePlane, ConsoleKeepsTheBackspacesAndFilesHaveNone) {
  struct Case {
    int mode;
    size_t backspaces;
  };
  for (const Case c : {Case{1, 3}, Case{2, 7}}) {
    set(c.mode, 1, 1);
    const std::string text = console(prtrt_constr___vremen__complete_symbolisation, *tp);
    EXPECT_EQ(count_of(text, "\b"), c.backspaces) << c.mode;
    EXPECT_TRUE(has(text, C_YELLOW "." C_RED "\b"));
    EXPECT_TRUE(has(text, C_GREEN "4" C_MAGENTA "'\b\n"));
    for (const portrait_side& s : portrait_side_table()) {
      if (s.plane != 5) continue;
      EXPECT_FALSE(has(file(s.compose), "\b")) << s.en;
    }
  }
}

TEST_F(TimeNamePlane, ZiOffDrawsZeroAsADigitEverywhere) {
  set(2, 1, 0);
  const std::string text = file(prtrt_constr___vremen__complete_symbolisation);
  EXPECT_FALSE(has(text, "ᴪ"));
  EXPECT_TRUE(has(text, "  \"05031990\"       --- : time-name of newborn\n"));
  EXPECT_TRUE(has(text, "\n    0 5 0 3 1 9 9 0   -->  (27)    —>    '9'  : 'w00' \n"));
}

// The pyramid rows of the figure, from the first row after the krone-sum bars
// down to the braced apex of the row-sign chain, as a file holds them.
struct FigureCase {
  const char* digits;
  bool narrow;
  std::string rows;
};

TEST_F(TimeNamePlane, FigurePyramidsOfShortTimeNames) {
  const FigureCase cases[] = {
      // Krone sum 5 (one digit): the braced sum on row 0, the "---" mark on row 1, ':' after.
      {"10000", false,
       blanks(6) + blanks(3) + "{ 5 }" + blanks(1) + blanks(24) + "1 1 1 1 \n" + blanks(6) + "    ---" + blanks(1) + "  " +
           blanks(24) + "2 2 2 \n" + blanks(6) + "     :" + blanks(2) + "   " + blanks(24) + "4 4 \n" + blanks(6) + "     :" +
           blanks(3) + "   " + blanks(22) + "{ 8 }\n"},
      {"10000", true,
       blanks(3) + "{ 5 }" + blanks(18) + "  1 1 1 1\n" + blanks(3) + " ---" + blanks(18) + "  " + "  2 2 2\n" + blanks(3) +
           "  :" + blanks(19) + "   " + "  4 4\n" + blanks(3) + "  :" + blanks(20) + "   " + "{ 8 }\n"},
      // Krone sum 20 over a chain of two signs: the sum's apex row is never reached; its 0 takes the zi form.
      {"015", false,
       blanks(4) + blanks(1) + "   " + "2 ᴪ " + blanks(1) + blanks(24) + "6 7 \n" + blanks(4) + "     :" + blanks(1) + "   " +
           blanks(22) + "{ 4 }\n"},
      {"015", true,
       blanks(1) + blanks(1) + "2 ᴪ " + blanks(22) + "  " + "6 7\n" + blanks(1) + "  :" + blanks(22) + "   " + "{ 4 }\n"},
      // All zeros: the chain's rows take the zi form, the braced apexes stay digits.
      {"0000", false,
       blanks(5) + blanks(3) + "{ 0 }" + blanks(1) + blanks(24) + "ᴪ ᴪ ᴪ \n" + blanks(5) + "    ---" + blanks(1) + "  " +
           blanks(24) + "ᴪ ᴪ \n" + blanks(5) + "     :" + blanks(2) + "   " + blanks(22) + "{ 0 }\n"},
      {"0000", true,
       blanks(2) + "{ 0 }" + blanks(20) + "  ᴪ ᴪ ᴪ \n" + blanks(2) + " ---" + blanks(20) + "  " + "  ᴪ ᴪ \n" + blanks(2) + "  :" +
           blanks(21) + "   " + "{ 0 }\n"},
  };
  for (const FigureCase& c : cases) {
    auto p = record_of(c.digits, 1);
    set(c.narrow ? 1 : 2, 1, 1);
    formatted s;
    if (c.narrow)
      prtrt_constr___vremen__vremia_panel(s, *p, tnm_layout_of(test_c0));
    else
      prtrt_constr___vremen__vremia_page(s, *p, tnm_layout_of(test_c0));
    const std::string plain = portrait_file_text(s);
    const std::string bar_end = "|\n";
    const size_t rows_at = plain.rfind(bar_end, plain.find("{ ")) + bar_end.size();
    const size_t rows_end = plain.find("}\n", plain.rfind("{ ")) + 2;
    EXPECT_EQ(plain.substr(rows_at, rows_end - rows_at), c.rows) << c.digits << (c.narrow ? " panel" : " page");
  }
}

// The panel's left column moves right by 27 - 2L blanks below precision 6; a
// negative count writes the whole run of 46.
TEST_F(TimeNamePlane, PanelShiftByPrecision) {
  struct Case {
    const char* digits;
    int precision;
    int shift;
  };
  for (const Case c : {Case{"05031990", 3, 11}, Case{"05031990", 6, 0}, Case{"05031990", 8, 0},
                       Case{"30201005031990", 5, 46}}) {
    auto p = record_of(c.digits, c.precision);
    set(1, 1, 1);
    formatted s;
    prtrt_constr___vremen__vremia_panel(s, *p, tnm_layout_of(test_c0));
    const std::string plain = portrait_file_text(s);
    const std::string x = blanks(static_cast<int>(std::string(c.digits).size()) - 2);
    char k[8];
    std::snprintf(k, sizeof k, "%3d", sum_of_krone(c.digits));
    const std::string line = x + "(" + k + ")  " + blanks(c.shift) + "'" + std::string(1, p->vremen.row_signs[0]) + "'";
    EXPECT_TRUE(has(plain, "\n" + line)) << c.digits << " " << c.precision << "\n" << plain;
  }
}

// The panel leaves out a subjective krone word of F signs or more (F = 24 for the
// sample); the page always shows it.
TEST_F(TimeNamePlane, LongKroneWordLeftOutOfThePanelOnly) {
  const std::string w23(23, 'a'), w24(24, 'b');
  set_word(tp->vremen.subjective_krone_word, w23);
  set(1, 1, 1);
  EXPECT_TRUE(has(file(prtrt_constr___vremen__complete_symbolisation), "\n" + blanks(4) + " '" + w23 + "' ---\n"));
  set_word(tp->vremen.subjective_krone_word, w24);
  const std::string narrow = file(prtrt_constr___vremen__complete_symbolisation);
  EXPECT_TRUE(has(narrow, "\n" + blanks(4) + "  ---\n"));
  EXPECT_FALSE(has(narrow, w24));
  set(2, 1, 1);
  EXPECT_TRUE(has(file(prtrt_constr___vremen__complete_symbolisation), blanks(13) + " :`-'" + w24 + "' " + blanks(3) + "---\n"));
}

// A time mark part of value 0 is left out of the cap and does not count.
TEST_F(TimeNamePlane, CapLeavesOutAPartOfValueZero) {
  tp->vrem.part_values[6] = 0;  // the month
  set(2, 1, 1);
  const std::string text = file(prtrt_constr___vremen__complete_symbolisation);
  EXPECT_TRUE(has(
      text, "\n    (05).(1990)   --- : calendarial time-mark of birth moment\n    ---- ------ \n" + blanks(6) + "\\  |  /\n"));
  set(1, 1, 1);
  EXPECT_TRUE(has(file(prtrt_constr___vremen__complete_symbolisation), "\n(05).(1990) --- : calendarial time-mark\n"));
}

// A one-digit time-name: the body is its apex line only, the figure is not
// drawn, and a sign that does not exist is written as nothing.
TEST_F(TimeNamePlane, OneDigitTimeNameGivesOnlyTheApexLine) {
  auto p = filled_portrait("5 x");
  ASSERT_STREQ(p->mark.time_name_digits, "5");
  set(2, 1, 1);
  formatted body;
  prtrt_constr___vremen__telo(body, *p, tnm_layout_of(test_c0));
  EXPECT_EQ(portrait_file_text(body), "    5   -->   (5)    —x      '--- : symbol of time-name stance\n");
  const std::string wide = file_of(prtrt_constr___vremen__complete_symbolisation, *p);
  EXPECT_FALSE(has(wide, "'-.-'"));
  EXPECT_FALSE(has(wide, std::string(1, '\0')));
  EXPECT_TRUE(has(wide, "stance\n\n\n" + blanks(44) + "` name of time-name\n"));
  EXPECT_TRUE(has(wide, "` (i.|s.5)-''\n"));
  EXPECT_TRUE(has(wide, "` (i.5|s.)-''\n"));
  set(1, 1, 1);
  body.clear();
  prtrt_constr___vremen__telo(body, *p, tnm_layout_of(test_c0));
  EXPECT_EQ(portrait_file_text(body), " 5  --> (5) —x \n");
}

// The longest time name: every run of blanks stays within its run and nothing is cut.
TEST_F(TimeNamePlane, LongestTimeNameComposesInBothWidths) {
  std::string digits;
  for (int i = 0; i < kTimeNameMaxDigits; ++i) digits += static_cast<char>('0' + (i * 7 + 3) % 10);
  auto p = record_of(digits.c_str(), 8);
  ASSERT_EQ(p->vremen.row_count, kTimeNameMaxDigits);
  for (int mode : {1, 2}) {
    set(mode, 0, 1);
    const std::string text = file_of(prtrt_constr___vremen__complete_symbolisation, *p);
    EXPECT_FALSE(has(text, std::string(1, '\0')));
    EXPECT_EQ(count_of(text, mode == 1 ? " —> " : "    —>    "), static_cast<size_t>(kTimeNameMaxDigits - 1));
    EXPECT_TRUE(has(text, "}\n"));
    for (const std::string& line : lines_of(text)) EXPECT_LE(line.size(), 700u);
  }
}

TEST(TimeNameHeader, CentresTheTitleOverARuleOfItsSigns) {
  struct Case {
    bool narrow;
    std::string title;
    int blanks;
  };
  const Case cases[] = {
      {true, "abc", 23},
      {false, "abcd", 41},
      {false, C_GREEN "ряд" C_RESET, 42},  // escapes count nothing
      {true, std::string(60, 'x'), 0},     // longer than the width: no leading blanks
      {false, std::string(95, 'y'), 0},
  };
  for (const Case& c : cases) {
    tnm_layout l;
    l.narrow = c.narrow;
    formatted s;
    constr___vremen__header(s, test_composed(c.title), 2, l);
    const int n = signs_in_multibyte_s(c.title);
    const std::string rule = c.narrow ? ". " + rep("-", 43) + " .\n" : " . " + rep("-", 82) + " .\n";
    EXPECT_EQ(portrait_file_text(s),
              blanks(c.blanks) + rep("—", n) + "\n" + blanks(c.blanks) + portrait_file_text(c.title) + "\n" + rule + "\n\n");
    EXPECT_EQ(s.str().substr(0, std::string(C_GREEN).size()), c.narrow ? C_GREEN : C_BLUE);
    formatted f;
    constr___vremen__footer(f, 1, l);
    EXPECT_EQ(f, std::string(C_BLUE) + (c.narrow ? "' " + rep("-", 43) + " '\n" : " ' " + rep("-", 82) + " '\n") + "\n");
  }
}

TEST_F(TimeNamePlane, EmptyCloudIsItsHeaderSubtitleAndBorders) {
  set(1, 1, 1);
  EXPECT_EQ(file(side__vremen_words_blob_name), empty_cloud(true, kNameCloudTitle));
  set(2, 1, 1);
  EXPECT_EQ(file(side__vremen_words_blob_krone), empty_cloud(false, kKroneCloudTitle));
}

// Words go on a line until the running width (the first word, then each next
// word plus 4) reaches the limit: 45 in the narrow cloud, 61 in the wide one.
TEST_F(TimeNamePlane, CloudBreaksBeforeTheWordThatReachesTheLimit) {
  struct Case {
    bool narrow;
    std::vector<std::string> words;
    std::string cloud;  // between the upper and the lower border
  };
  const std::string a10(10, 'a'), b10(10, 'b'), c10(10, 'c'), d10(10, 'd'), e10(10, 'e');
  const std::string longw(50, 'L'), w20(20, 'w');
  const auto put = [](const std::string& w) { return "  " + w + "  "; };
  const Case cases[] = {
      // 10 + 14 + 14 = 38 < 45; the fourth word would make 52.
      {true, {a10, b10, c10, d10}, put(a10) + put(b10) + put(c10) + "\n\n" + put(d10)},
      // A word longer than the limit stands alone.
      {true, {"ab", longw, "cd"}, put("ab") + "\n\n" + put(longw) + "\n\n" + put("cd")},
      // Wide: 10 + 14 + 14 + 14 = 52, the fifth word would make 66 >= 61.
      {false, {a10, b10, c10, d10, e10}, blanks(10) + put(a10) + put(b10) + put(c10) + put(d10) + "\n\n" + blanks(10) + put(e10)},
      // The last word adds 4 for the empty slot after it, which can end the line by itself.
      {false, {w20, w20, w20}, blanks(10) + put(w20) + put(w20) + "\n\n" + blanks(10) + put(w20)},
      {false, {w20, w20, std::string(9, 'p')}, blanks(10) + put(w20) + put(w20) + put(std::string(9, 'p')) + "\n\n" + blanks(10)},
  };
  for (const Case& c : cases) {
    tp->vremen.potvor_vremeni__w_c.clear();
    for (const std::string& w : c.words) tp->vremen.potvor_vremeni__w_c.add(w);
    set(c.narrow ? 1 : 2, 1, 1);
    EXPECT_EQ(file(side__vremen_words_blob_name), cloud_head(c.narrow, kNameCloudTitle) + c.cloud + cloud_tail(c.narrow))
        << c.words.size();
  }
}

TEST_F(TimeNamePlane, CloudShowsAllOfAFullListAndStopsAtAnEmptySlot) {
  word_list& list = tp->vremen.potvor_kroni_vremeni__w_c;
  for (size_t i = 0; i < kTnmCloudWords; ++i) list.add(std::string("n").append(std::to_string(i)));
  ASSERT_TRUE(list.full());
  set(2, 0, 1);
  const std::string all = file(side__vremen_words_blob_krone);
  for (size_t i = 0; i < kTnmCloudWords; i += 37) EXPECT_EQ(count_of(all, "  n" + std::to_string(i) + "  "), 1u) << i;
  EXPECT_EQ(count_of(all, "  n299  "), 1u);
  list.set(10, "");
  const std::string cut = file(side__vremen_words_blob_krone);
  EXPECT_TRUE(has(cut, "  n9  "));
  EXPECT_FALSE(has(cut, "  n11  "));
}

// The note: four titled sections in green over magenta rules of their length,
// fourteen statements with the fifth before the fourth, "1.)" and "2.)" in green.
TEST(TimeNameNote, BothLanguagesKeepTheStructure) {
  struct Case {
    int lang;
    std::vector<std::string> titles;
    std::string open, close;
  };
  const Case cases[] = {
      {0,
       {"смыслы знаков на данной выкладке:", "общий смысл данной выкладки:", "утверждения, определяющие смысл выкладки:",
        "порядок выкладки:"},
       "«",
       "»"},
      {1,
       {"meanings of signs in this explication:", "general sense of the explication:",
        "statements that firm sense of explication:", "order of explication:"},
       "\"",
       "\""},
  };
  for (const Case& c : cases) {
    const std::string note = vremen_note_text(c.lang);
    size_t at = 0;
    for (const std::string& t : c.titles) {
      const std::string head = C_GREEN + t + "\n" C_MAGENTA + rep("—", signs_in_multibyte_s(t)) + "\n" C_BLUE;
      const size_t p = note.find(head, at);
      ASSERT_NE(p, std::string::npos) << t;
      at = p + head.size();
    }
    EXPECT_EQ(note.substr(0, std::string(C_GREEN).size() + c.titles[0].size()), C_GREEN + c.titles[0]);
    const size_t statements = note.find(c.titles[2]), order = note.find(c.titles[3]);
    std::vector<int> numbers;
    for (const std::string& line : lines_of(portrait_file_text(note.substr(statements, order - statements)))) {
      if (line.rfind(c.open, 0) != 0) continue;
      EXPECT_EQ(line.substr(line.size() - c.close.size()), c.close) << line;
      numbers.push_back(std::stoi(line.substr(c.open.size())));
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_NE(note.find(C_GREEN "1.)" C_BLUE " ", order), std::string::npos);
    EXPECT_NE(note.find(C_GREEN "2.)" C_BLUE " ", order), std::string::npos);
    for (const char* mark : {"{g}", "{b}", "== ", "\n#"}) EXPECT_FALSE(has(note, mark)) << mark;
  }
}

// The note is wrapped under a 4-blank indent to 46 signs (narrow) or 84 (wide).
TEST_F(TimeNamePlane, NoteSideWrapsToItsWidth) {
  struct Case {
    int mode;
    int lang;
    size_t width;
  };
  for (const Case c : {Case{1, 0, 46}, Case{2, 1, 84}, Case{3, 0, 84}}) {
    set(c.mode, c.lang, 1);
    const bool narrow = c.mode == 1;
    const std::string text = file(prtrt_constr___vremen__note);
    const std::string head = "\n\n" + hdr(narrow, c.lang == 1 ? " explanation " : " примечание ") + "\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    ASSERT_EQ(text.substr(text.size() - ftr(narrow).size() - 1), ftr(narrow) + "\n");
    const std::string body = text.substr(head.size(), text.size() - head.size() - ftr(narrow).size() - 1);
    EXPECT_EQ(body.substr(0, 4 + std::string(c.lang == 1 ? "meanings" : "смыслы").size()),
              "    " + std::string(c.lang == 1 ? "meanings" : "смыслы"));
    for (const std::string& line : lines_of(body)) {
      EXPECT_LE(signs_in_multibyte_s(line), c.width) << line;
      EXPECT_EQ(line.substr(0, 4), "    ") << line;
    }
  }
}

// The note of each language and width is the same in every portrait, whatever came before.
TEST_F(TimeNamePlane, NoteOfEachLanguageAndWidthIsTheSameEveryTime) {
  struct Case {
    int mode;
    int lang;
  };
  const Case cases[] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}};
  std::map<std::pair<int, int>, std::string> first;
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[round == 1 ? std::size(cases) - 1 - i : i];
      set(c.mode, c.lang, 1);
      const std::string text = file(prtrt_constr___vremen__note);
      auto [at, made] = first.try_emplace({c.mode, c.lang}, text);
      if (!made) {
        EXPECT_EQ(text, at->second) << c.mode << " " << c.lang << " round " << round;
      }
    }
  std::set<std::string> different;
  for (const auto& [key, text] : first) different.insert(text);
  EXPECT_EQ(different.size(), std::size(cases));
}

TEST_F(TimeNamePlane, ChainsOfTheSampleDate) {
  set(2, 1, 1);
  std::string h = chains_head(false, kHorizontalTitle, "9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4 ");
  for (int k = 1; k <= 4; ++k) {
    h += "\n\n\n row-" + std::to_string(k) + " ::: ";
    for (int r = 0; r < 7; ++r) h += " w" + std::to_string(r) + std::to_string(k - 1) + " " + (r < 6 ? "-> " : "");
    h += " :::\n";
  }
  h += "\n\n\n" + ftr(false) + "\n";
  EXPECT_EQ(file(prtrt_constr___vremen__instantive_symbol_name_chains__horizontal), h);

  std::string v = chains_head(false, kVerticalTitle, "9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4 ") + "\n\n";
  v += "  row-1 " + blanks(15) + " row-2 " + blanks(15) + " row-3 " + blanks(15) + " row-4 \n";
  v += "  ----- " + blanks(15) + " ----- " + blanks(15) + " ----- " + blanks(15) + " ----- \n";
  for (int r = 0; r < 7; ++r) {
    const std::string n = "w" + std::to_string(r);
    v += "   * '" + n + "0'" + blanks(15) + "* '" + n + "1'" + blanks(15) + "* '" + n + "2'" + blanks(15) + "* '" + n + "3'\n";
    v += r < 6 ? "  ||" + blanks(20) + "||" + blanks(20) + "||" + blanks(20) + "||      \n" + "  `⁄ " + blanks(19) + "`⁄ " +
                     blanks(19) + "`⁄ " + blanks(19) + "`⁄       \n"
               : "  ———   " + blanks(15) + " ———   " + blanks(15) + " ———   " + blanks(15) + " ———   \n";
  }
  v += "\n" + ftr(false) + "\n\n\n";
  EXPECT_EQ(file(prtrt_constr___vremen__instantive_symbol_name_chains__vertical), v);
}

TEST_F(TimeNamePlane, NarrowVerticalChainsInTwoPasses) {
  auto p = filled_portrait("1.1.1");  // time name 01011: four row signs
  ASSERT_EQ(p->vremen.row_words.size(), 4u);
  for (auto& q : p->vremen.row_words) q = word_quad{};
  const char* words[2][4] = {{"один", "два", "очень-длинное-слово-в-ряду", "четыре"}, {"пять", "шесть", "семь", "восемь"}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 4; ++k) set_word(p->vremen.row_words[r][k], words[r][k]);
  set(1, 0, 0);
  std::string v = "\n\n" + hdr(true, "| имена потворов яви времени | - поперечный вид ") + "\n" +
                  "     череда явных потворов времени\n   \n   | " + p->vremen.row_signs[0] + " -> " +
                  p->vremen.row_signs[1] + " -> " + p->vremen.row_signs[2] + " -> " + p->vremen.row_signs[3] + "  |\n\n\n";
  v += "  ряд-1 " + blanks(15) + " ряд-2 \n" + "  ----- " + blanks(15) + " -----\n";
  v += "   * 'один'" + blanks(14) + "* 'два'\n" + "  `⁄ " + blanks(19) + "`⁄ \n";
  v += "   * 'пять'" + blanks(14) + "* 'шесть'\n" + "  ———   " + blanks(15) + " ———   \n\n";
  v += "  ряд-3 " + blanks(15) + " ряд-4 \n" + "  ----- " + blanks(15) + " -----\n";
  v += "   * 'очень-длинное-слово-в-ряду'" + blanks(23) + "* 'четыре'\n" + "  `⁄ " + blanks(19) + "`⁄ \n";
  v += "   * 'семь'" + blanks(14) + "* 'восемь'\n" + "  ———   " + blanks(15) + " ———   \n\n";
  v += "\n" + ftr(true) + "\n\n\n";
  EXPECT_EQ(file_of(prtrt_constr___vremen__instantive_symbol_name_chains__vertical, *p), v);
}

// The arrow after a word follows slot 1 of the next row; the wide chains wrap
// at 65 when slot k of the next row has a word; the narrow ones never wrap.
TEST_F(TimeNamePlane, HorizontalChainsArrowsAndWraps) {
  const std::string w20(20, 'w');
  for (auto& q : tp->vremen.row_words) q = word_quad{};
  for (int r = 0; r < 2; ++r) set_word(tp->vremen.row_words[r][0], "s" + std::to_string(r));
  for (int r = 0; r < 6; ++r) set_word(tp->vremen.row_words[r][1], w20);
  set(2, 1, 1);
  const std::string wide = file(prtrt_constr___vremen__instantive_symbol_name_chains__horizontal);
  // w: 10 + 24 = 34, 58, 82 >= 65 -> wrap (w = 30, indent 2); 54, 78 -> wrap (indent 4); 54.
  const std::string wrap2 = "— —\n\n" + blanks(11) + blanks(2) + " — — ";
  const std::string wrap4 = "— —\n\n" + blanks(11) + blanks(4) + " — — ";
  const std::string w = " " + w20 + " ";
  EXPECT_TRUE(has(wide, "\n row-1 :::  s0 ->  s1  :::\n"));
  EXPECT_TRUE(has(wide, "\n row-2 ::: " + w + "-> " + w + w + wrap2 + w + w + wrap4 + w + " :::\n"));
  EXPECT_TRUE(has(wide, "\n row-3 :::  :::\n"));
  EXPECT_TRUE(has(wide, "\n row-4 :::  :::\n"));
  set(1, 1, 1);
  const std::string narrow = file(prtrt_constr___vremen__instantive_symbol_name_chains__horizontal);
  EXPECT_TRUE(has(narrow, "\nrow-2 ::: " + w + "-> " + w + w + w + w + w + " :::\n"));
}

TEST_F(TimeNamePlane, OneDigitTimeNameHasEmptyChains) {
  auto p = filled_portrait("5 x");
  set(2, 1, 1);
  std::string h = chains_head(false, kHorizontalTitle, "");
  for (int k = 1; k <= 4; ++k) h += "\n\n\n row-" + std::to_string(k) + " :::  :::\n";
  EXPECT_EQ(file_of(prtrt_constr___vremen__instantive_symbol_name_chains__horizontal, *p), h + "\n\n\n" + ftr(false) + "\n");
  EXPECT_EQ(file_of(prtrt_constr___vremen__instantive_symbol_name_chains__vertical, *p),
            chains_head(false, kVerticalTitle, "") + "\n\n" + "\n" + ftr(false) + "\n\n\n");
  set(1, 1, 1);
  EXPECT_EQ(file_of(prtrt_constr___vremen__instantive_symbol_name_chains__vertical, *p),
            chains_head(true, kVerticalTitle, "") + "\n\n" + "\n\n" + "\n" + ftr(true) + "\n\n\n");
}

// A side that does not fit the output buffer leaves it as it was, with its overflow mark set.
TEST_F(TimeNamePlane, ASideThatDoesNotFitIsRefusedWhole) {
  set(2, 1, 1);
  for (const portrait_side& s : portrait_side_table()) {
    if (s.plane != 5) continue;
    out_buf out(200);
    out.append("kept");
    s.compose(*tp, test_c0, out);
    EXPECT_TRUE(out.overflow) << s.en;
    EXPECT_EQ(out.str(), "kept") << s.en;
  }
}

}  // namespace
