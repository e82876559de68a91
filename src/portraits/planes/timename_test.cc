#include "portraits/planes/timename.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_output.h"
#include "portraits/portrait_record.h"
#include "shell/buffers.h"
#include "shell/colors.h"
#include "shell/config.h"
#include "shell/config_test_util.h"
#include "shell/molk_time.h"
#include "shell/output.h"

namespace {

std::string sp(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }
std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
    out.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

// The plane-5 header and footer as a file holds them.
std::string hdr(bool narrow, const std::string& title) {
  const int s = signs_in_multibyte_s(title);
  const int b = std::max(0, ((narrow ? 51 : 89) - s) / 2 - 1);
  return sp(b) + rep("—", s) + "\n" + sp(b) + title + (narrow ? "\n. " + rep("-", 43) + " .\n" : "\n . " + rep("-", 82) + " .\n");
}
std::string ftr(bool narrow) { return narrow ? "' " + rep("-", 43) + " '\n" : " ' " + rep("-", 82) + " '\n"; }

const std::string kPictureNarrow = R"(     .        
   \ | /                           ,       _ .
 '-.,~,.-'       ,-,-.          .  -+-     ,`- 
-== ~@~ ==-  .  /(. +.\  .  `_*,`   '   ,     ,
 .-'`~`'-.      \ o. */     '  `'     x    , * 
   / | \         `-`-'               `      ' 
     '                           

      -_:|/.   .+|:_-     -_;|:.    .\|:_+
        `'`     `'`   .      `'`      `'`   
        `        `           `          `   

)";
const std::string kPictureWide = R"(             .            
           \ | /                                         ,          _ .    
         '-.,~,.-'              ,-,-.               .    -+-        ,`-    
        -== ~@~ ==-      .     /(. +.\    .     `_*,`      '   ,         ,   
         .-'`~`'-.             \ o. */          '  `'         x       , * '  
           / | \                `-`-'                        `         '     
             '                               

                   -_:|/.   .+|:_-             -_;|:.    .\|:_+
                     `'`     `'`        .         `'`      `'`   
                     `        `                   `          `   


)";

// The portrait of "05.03.1990 anna" (time name 05031990: row sums 27 36 31 25 31
// 22 13, row signs 9947444, apex 4, krone sum 189) on 12.12.2026, with words
// named after their places: row r slot k is "w<r><k>".
class TimeNamePlane : public ::testing::Test {
 protected:
  void SetUp() override {
    fill_alphabet_table(&molk_c0);
    std::tm now{};
    now.tm_year = 2026 - 1900;
    now.tm_mon = 11;
    now.tm_mday = 12;
    molk_time_fix(now, 7);
    molk_c0.calendaric_name_type_flag = kNameTypeModerno;
    tp = portrait_of("05.03.1990 anna");
    name_words(*tp);
  }
  void TearDown() override { molk_time_unfix(); }

  std::unique_ptr<time_portrait> portrait_of(const char* text) {
    chronomark cm{};
    EXPECT_GT(parse_calendaric_name(text, &cm, &molk_c0), 0) << text;
    auto p = new_time_portrait(cm, &molk_c0);
    EXPECT_EQ(fill_time_portrait(p.get(), &molk_c0), 1);
    return p;
  }
  // A record holding only a time name and its tritrix, for the figure's cases.
  std::unique_ptr<time_portrait> record_of(const char* digits, int precision) {
    chronomark cm{};
    set_field(cm.time_name_digits, digits);
    cm.precision = static_cast<int16_t>(precision);
    auto p = new_time_portrait(cm, &molk_c0);
    fill_portrait__vremen(p.get());
    return p;
  }
  static void name_words(time_portrait& p) {
    for (size_t r = 0; r < p.vremen.row_words.size(); ++r)
      for (int k = 0; k < 4; ++k) set_word(p.vremen.row_words[r][k], "w" + std::to_string(r) + std::to_string(k));
    set_word(p.vremen.subjective_krone_word, "subj");
    set_word(p.vremen.objective_krone_word, "obj");
    set_word(p.vremen.random_name_word, "rname");
    set_word(p.vremen.random_krone_word, "rkrone");
  }
  // Screen mode, interface language and zi sign.
  static void set(int mode, int lang, int zi) {
    molk_c0.screen_mode = mode;
    molk_c0.menu_lang_flag = lang;
    molk_c0.zi_flag = zi;
  }
  // The side as composed (console bytes) and as a file holds it.
  static std::string console(side_composer side, const time_portrait& p) {
    out_buf out(kGlobalBufSize);
    side(p, molk_c0, out);
    EXPECT_FALSE(out.overflow);
    return out.text;
  }
  std::string file(side_composer side) const { return portrait_file_text(console(side, *tp)); }
  static std::string file_of(side_composer side, const time_portrait& p) { return portrait_file_text(console(side, p)); }

  config_sandbox sb;
  std::unique_ptr<time_portrait> tp;
};

// The sample's tritrix rows before the apex: digits as the body writes them (zi on), sum, sign.
struct body_row {
  const char* digits;
  int sum;
  char sign;
};
const body_row kSampleRows[] = {{"ᴪ 5 ᴪ 3 1 9 9 ᴪ ", 27, '9'}, {"5 5 3 4 1 9 9 ", 36, '9'}, {"1 8 7 5 1 9 ", 31, '4'},
                                {"9 6 3 6 1 ", 25, '7'},        {"6 9 9 7 ", 31, '4'},       {"6 9 7 ", 22, '4'},
                                {"6 7 ", 13, '4'}};

std::string sample_wide_english() {
  std::string s = "\n\n" + hdr(false, "  -- krone signs of time-name --  ") + kPictureWide;
  // Cap: three parts shown (a = 8), eight digits (h = 5), precision 3.
  s += "    (05).(03).(1990)   --- : calendarial time-mark of birth moment\n";
  s += "    ---- ---- ------ \n";
  s += sp(8) + "\\  |  /\n" + sp(8) + " \\ | /\n";
  s += sp(4) + "  \"ᴪ5ᴪ3199ᴪ\"       --- : time-name of newborn\n";
  s += sp(4) + "---" + rep("-", 8) + "---\n";
  s += sp(7) + "   /\\" + sp(5) + "     .-- : start of stantial symbolisation of time-name\n";
  s += sp(7) + "  /  \\" + sp(5) + "   / \n";
  s += sp(7) + " /    \\" + sp(5) + " / " + sp(18) + sp(3) + ".--- : first instantiation of time-name\n";
  // Body.
  s += "    " + rep("- ", 8) + sp(21) + "---\n";
  for (int r = 0; r < 7; ++r) {
    const body_row& b = kSampleRows[r];
    s += "    " + sp(r) + b.digits + "  -->  (" + std::to_string(b.sum) + ")    —>    '" + b.sign + "'  : 'w" +
         std::to_string(r) + "0' \n";
    s += r < 6 ? "\n" : "    " + sp(9) + sp(22) + "---\n";
  }
  s += "    " + sp(7) + "4   -->   (4)    —x      '--- : symbol of time-name stance\n";
  // Page: X = 9, G = 10, K = 189 (U: 189, 98, 8), T from 9947444 (apex row 6).
  s += sp(9) + "'-.-'                   '--.\n" + sp(9) + "  `--.                    \"\n";
  s += sp(9) + "   (189)                  '---- '9'9'4'7'4'4'4\n";
  const std::string bar = sp(9) + "     |                   " + sp(14) + "|\n";
  s += bar + sp(9) + "   \"189\"                 " + sp(10) + "\"9947444\"\n" + bar;
  s += sp(9) + "   " + "1 8 9 " + sp(24) + "9 9 4 7 4 4 4 \n";
  s += sp(9) + sp(1) + "   " + "9 8 " + sp(2) + sp(24) + "9 4 2 2 8 8 \n";
  s += sp(9) + sp(3) + "{ 8 }" + sp(3) + sp(24) + "4 6 4 1 7 \n";
  s += sp(9) + "    ---" + sp(3) + "  " + sp(24) + "1 1 5 8 \n";
  s += sp(9) + "     :" + sp(4) + "   " + sp(24) + "2 6 4 \n";
  s += sp(9) + "     :" + sp(5) + "   " + sp(24) + "8 1 \n";
  s += sp(9) + "     :" + sp(6) + "   " + sp(22) + "{ 9 }\n";
  s += sp(13) + " :`-'subj' " + sp(23) + "---\n";
  s += sp(13) + "'` " + sp(31) + " : \n";
  s += "instantial symbol of time-name stances" + sp(9) + " : \n";
  s += sp(47) + " :`-'obj' \n";
  s += sp(13) + "   " + sp(31) + "'` \n";
  s += sp(33) + "stantial symbol of time-name instances \n";
  // Names.
  s += "\n\n";
  s += sp(44) + "` name of time-name\n" + sp(44) + "` —————————\n" + sp(44) + "` (i.9|s.4)-'rname'\n\n";
  s += sp(9) + "` name of krone of time-name\n" + sp(9) + "` —————————\n" + sp(9) + "` (i.8|s.9)-'rkrone'\n";
  return s + "\n" + ftr(false) + "\n";
}

std::string sample_narrow_russian() {
  std::string s = "\n\n" + hdr(true, "  -- крона потворов времени --  ") + kPictureNarrow;
  // Cap: a = 5, h = 4 then 5.
  s += "(05).(03).(1990) --- : времь, по годоводу\n";
  s += "---- ---- ------ \n";
  s += sp(5) + "\\  |  /\n" + sp(5) + " \\ | /\n";
  s += sp(3) + "\"ᴪ5ᴪ3199ᴪ\" --- : времень новорождённого\n";
  s += sp(3) + " " + rep("-", 8) + "\n";
  s += sp(4) + "   /\\" + sp(5) + "  .-- : начало вещного облекания\n";
  s += sp(4) + "  /  \\" + sp(5) + " | \n";
  s += sp(4) + " /    \\" + sp(5) + "|    \n";
  // Body.
  s += " " + rep("- ", 8) + sp(13) + "---\n";
  for (int r = 0; r < 7; ++r) {
    const body_row& b = kSampleRows[r];
    s += " " + sp(r) + b.digits + " --> (" + std::to_string(b.sum) + ") —> '" + b.sign + "'\n";
    s += r < 6 ? "\n" : " " + sp(9) + sp(14) + "---\n";
  }
  s += " " + sp(7) + "4  --> (4) —x \n";
  // Panel: X = 6, H = 4, S = 27 - 16 = 11.
  s += sp(6) + "'-.-'              \"\n" + sp(6) + "  ;                '\n";
  s += sp(6) + "(189)  " + sp(11) + "'9'9'4'7'4'4'4\n";
  const std::string bar = sp(6) + "  |    " + sp(17) + "|\n";
  s += bar + sp(6) + "\"189\"" + sp(15) + "\"9947444\"\n" + bar;
  s += sp(6) + "1 8 9 " + sp(11) + "  9 9 4 7 4 4 4\n";
  s += sp(6) + sp(1) + "9 8 " + sp(13) + "  9 4 2 2 8 8\n";
  s += sp(6) + "{ 8 }" + sp(14) + "  4 6 4 1 7\n";
  s += sp(6) + " ---" + sp(14) + "  " + "  1 1 5 8\n";
  s += sp(6) + "  :" + sp(15) + "   " + "  2 6 4\n";
  s += sp(6) + "  :" + sp(16) + "   " + "  8 1\n";
  s += sp(6) + "  :" + sp(17) + "   " + "{ 9 }\n";
  // Words: F = 24, N = 30.
  s += sp(4) + " 'subj'" + sp(18) + " ---\n";
  s += sp(8) + "'` " + sp(19) + " : \n";
  s += sp(4) + "явный потвор вещей" + sp(8) + " : \n";
  s += sp(4) + "времени" + sp(19) + " : \n";
  s += sp(28) + "'obj' \n";
  s += sp(8) + "   " + sp(19) + "'` \n";
  s += sp(28) + "вещный потвор явей \n" + sp(28) + "времени \n";
  // Names.
  s += "\n";
  s += sp(13) + "` имя времени\n" + sp(13) + "` —————————\n" + sp(13) + "` (я.9|в.4)-'rname'\n\n";
  s += sp(13) + "` имя кроны времени\n" + sp(13) + "` —————————\n" + sp(13) + "` (я.8|в.9)-'rkrone'\n";
  return s + "\n" + ftr(true) + "\n";
}

TEST_F(TimeNamePlane, SymbolisationOfASampleDateInBothWidths) {
  set(2, 1, 1);
  EXPECT_EQ(file(prtrt_constr___vremen__complete_symbolisation), sample_wide_english());
  set(3, 1, 1);
  EXPECT_EQ(file(prtrt_constr___vremen__complete_symbolisation), sample_wide_english());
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
    EXPECT_NE(text.find(C_YELLOW "." C_RED "\b"), std::string::npos);
    EXPECT_NE(text.find(C_GREEN "4" C_MAGENTA "'\b\n"), std::string::npos);
    for (const portrait_side& s : portrait_side_table()) {
      if (s.plane != 5) continue;
      EXPECT_EQ(file(s.compose).find('\b'), std::string::npos) << s.side;
    }
  }
}

TEST_F(TimeNamePlane, ZiOffDrawsZeroAsADigitEverywhere) {
  set(2, 1, 0);
  const std::string text = file(prtrt_constr___vremen__complete_symbolisation);
  EXPECT_EQ(text.find("ᴪ"), std::string::npos);
  EXPECT_NE(text.find("  \"05031990\"       --- : time-name of newborn\n"), std::string::npos);
  EXPECT_NE(text.find("\n    0 5 0 3 1 9 9 0   -->  (27)    —>    '9'  : 'w00' \n"), std::string::npos);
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
       sp(6) + sp(3) + "{ 5 }" + sp(1) + sp(24) + "1 1 1 1 \n" + sp(6) + "    ---" + sp(1) + "  " + sp(24) + "2 2 2 \n" +
           sp(6) + "     :" + sp(2) + "   " + sp(24) + "4 4 \n" + sp(6) + "     :" + sp(3) + "   " + sp(22) + "{ 8 }\n"},
      {"10000", true,
       sp(3) + "{ 5 }" + sp(18) + "  1 1 1 1\n" + sp(3) + " ---" + sp(18) + "  " + "  2 2 2\n" + sp(3) + "  :" + sp(19) +
           "   " + "  4 4\n" + sp(3) + "  :" + sp(20) + "   " + "{ 8 }\n"},
      // Krone sum 20 over a chain of two signs: the sum's apex row is never reached; its 0 takes the zi form.
      {"015", false, sp(4) + sp(1) + "   " + "2 ᴪ " + sp(1) + sp(24) + "6 7 \n" + sp(4) + "     :" + sp(1) + "   " + sp(22) + "{ 4 }\n"},
      {"015", true, sp(1) + sp(1) + "2 ᴪ " + sp(22) + "  " + "6 7\n" + sp(1) + "  :" + sp(22) + "   " + "{ 4 }\n"},
      // All zeros: the chain's rows take the zi form, the braced apexes stay digits.
      {"0000", false,
       sp(5) + sp(3) + "{ 0 }" + sp(1) + sp(24) + "ᴪ ᴪ ᴪ \n" + sp(5) + "    ---" + sp(1) + "  " + sp(24) + "ᴪ ᴪ \n" + sp(5) +
           "     :" + sp(2) + "   " + sp(22) + "{ 0 }\n"},
      {"0000", true,
       sp(2) + "{ 0 }" + sp(20) + "  ᴪ ᴪ ᴪ \n" + sp(2) + " ---" + sp(20) + "  " + "  ᴪ ᴪ \n" + sp(2) + "  :" + sp(21) + "   " +
           "{ 0 }\n"},
  };
  for (const FigureCase& c : cases) {
    auto p = record_of(c.digits, 1);
    set(c.narrow ? 1 : 2, 1, 1);
    std::string s;
    if (c.narrow)
      prtrt_constr___vremen__vremia_panel(s, *p, tnm_layout_of(molk_c0));
    else
      prtrt_constr___vremen__vremia_page(s, *p, tnm_layout_of(molk_c0));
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
    std::string s;
    prtrt_constr___vremen__vremia_panel(s, *p, tnm_layout_of(molk_c0));
    const std::string plain = portrait_file_text(s);
    const std::string x = sp(static_cast<int>(std::string(c.digits).size()) - 2);
    char k[8];
    std::snprintf(k, sizeof k, "%3d", sum_of_krone(c.digits));
    const std::string line = x + "(" + k + ")  " + sp(c.shift) + "'" + std::string(1, p->vremen.row_signs[0]) + "'";
    EXPECT_NE(plain.find("\n" + line), std::string::npos) << c.digits << " " << c.precision << "\n" << plain;
  }
}

// The panel leaves out a subjective krone word of F signs or more (F = 24 for the
// sample); the page always shows it.
TEST_F(TimeNamePlane, LongKroneWordLeftOutOfThePanelOnly) {
  const std::string w23(23, 'a'), w24(24, 'b');
  set_word(tp->vremen.subjective_krone_word, w23);
  set(1, 1, 1);
  EXPECT_NE(file(prtrt_constr___vremen__complete_symbolisation).find("\n" + sp(4) + " '" + w23 + "' ---\n"), std::string::npos);
  set_word(tp->vremen.subjective_krone_word, w24);
  const std::string narrow = file(prtrt_constr___vremen__complete_symbolisation);
  EXPECT_NE(narrow.find("\n" + sp(4) + "  ---\n"), std::string::npos);
  EXPECT_EQ(narrow.find(w24), std::string::npos);
  set(2, 1, 1);
  EXPECT_NE(file(prtrt_constr___vremen__complete_symbolisation).find(sp(13) + " :`-'" + w24 + "' " + sp(3) + "---\n"),
            std::string::npos);
}

// A time mark part of value 0 is left out of the cap and does not count.
TEST_F(TimeNamePlane, CapLeavesOutAPartOfValueZero) {
  tp->vrem.part_values[6] = 0;  // the month
  set(2, 1, 1);
  const std::string text = file(prtrt_constr___vremen__complete_symbolisation);
  EXPECT_NE(text.find("\n    (05).(1990)   --- : calendarial time-mark of birth moment\n    ---- ------ \n" + sp(6) +
                      "\\  |  /\n"),
            std::string::npos);
  set(1, 1, 1);
  EXPECT_NE(file(prtrt_constr___vremen__complete_symbolisation).find("\n(05).(1990) --- : calendarial time-mark\n"),
            std::string::npos);
}

// A one-digit time-name: the body is its apex line only, the figure is not
// drawn, and a sign that does not exist is written as nothing.
TEST_F(TimeNamePlane, OneDigitTimeNameGivesOnlyTheApexLine) {
  auto p = portrait_of("5 x");
  ASSERT_STREQ(p->mark.time_name_digits, "5");
  set(2, 1, 1);
  std::string body;
  prtrt_constr___vremen__telo(body, *p, tnm_layout_of(molk_c0));
  EXPECT_EQ(portrait_file_text(body), "    5   -->   (5)    —x      '--- : symbol of time-name stance\n");
  const std::string wide = file_of(prtrt_constr___vremen__complete_symbolisation, *p);
  EXPECT_EQ(wide.find("'-.-'"), std::string::npos);
  EXPECT_EQ(wide.find('\0'), std::string::npos);
  EXPECT_NE(wide.find("stance\n\n\n" + sp(44) + "` name of time-name\n"), std::string::npos);
  EXPECT_NE(wide.find("` (i.|s.5)-''\n"), std::string::npos);
  EXPECT_NE(wide.find("` (i.5|s.)-''\n"), std::string::npos);
  set(1, 1, 1);
  body.clear();
  prtrt_constr___vremen__telo(body, *p, tnm_layout_of(molk_c0));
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
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_EQ(count_of(text, mode == 1 ? " —> " : "    —>    "), static_cast<size_t>(kTimeNameMaxDigits - 1));
    EXPECT_NE(text.find("}\n"), std::string::npos);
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
    std::string s;
    constr___vremen__header(s, c.title, 2, l);
    const int n = signs_in_multibyte_s(c.title);
    const std::string rule = c.narrow ? ". " + rep("-", 43) + " .\n" : " . " + rep("-", 82) + " .\n";
    EXPECT_EQ(portrait_file_text(s), sp(c.blanks) + rep("—", n) + "\n" + sp(c.blanks) + portrait_file_text(c.title) + "\n" +
                                         rule + "\n\n");
    EXPECT_EQ(s.substr(0, std::string(C_GREEN).size()), c.narrow ? C_GREEN : C_BLUE);
    std::string f;
    constr___vremen__footer(f, 1, l);
    EXPECT_EQ(f, std::string(C_BLUE) + (c.narrow ? "' " + rep("-", 43) + " '\n" : " ' " + rep("-", 82) + " '\n") + "\n");
  }
}

std::string cloud_head(bool narrow, int kind) {
  const std::string title = kind == 0 ? "  cloud of names for time-name  " : "  cloud of names for krone  ";
  return "\n\n" + hdr(narrow, title) + "         personal time-portrait names beyond instantial-stantial deplacement: \n" +
         (narrow ? "  ' " + rep("- ", 20) + "'\n\n" : sp(7) + "' " + rep("- ", 35) + "'\n\n");
}
std::string cloud_tail(bool narrow) {
  return "\n\n" + (narrow ? "  . " + rep("- ", 20) + ".\n\n" : sp(7) + ". " + rep("- ", 35) + ".\n") + ftr(narrow) + "\n";
}

TEST_F(TimeNamePlane, EmptyCloudIsItsHeaderSubtitleAndBorders) {
  set(1, 1, 1);
  EXPECT_EQ(file(side__vremen_words_blob_name), cloud_head(true, 0) + cloud_tail(true));
  set(2, 1, 1);
  EXPECT_EQ(file(side__vremen_words_blob_krone), cloud_head(false, 1) + sp(10) + cloud_tail(false));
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
      {false, {a10, b10, c10, d10, e10}, sp(10) + put(a10) + put(b10) + put(c10) + put(d10) + "\n\n" + sp(10) + put(e10)},
      // The last word adds 4 for the empty slot after it, which can end the line by itself.
      {false, {w20, w20, w20}, sp(10) + put(w20) + put(w20) + "\n\n" + sp(10) + put(w20)},
      {false, {w20, w20, std::string(9, 'p')}, sp(10) + put(w20) + put(w20) + put(std::string(9, 'p')) + "\n\n" + sp(10)},
  };
  for (const Case& c : cases) {
    tp->vremen.potvor_vremeni__w_c.clear();
    for (const std::string& w : c.words) tp->vremen.potvor_vremeni__w_c.add(w);
    set(c.narrow ? 1 : 2, 1, 1);
    EXPECT_EQ(file(side__vremen_words_blob_name), cloud_head(c.narrow, 0) + c.cloud + cloud_tail(c.narrow))
        << c.words.size();
  }
}

TEST_F(TimeNamePlane, CloudShowsAllOfAFullListAndStopsAtAnEmptySlot) {
  word_list& list = tp->vremen.potvor_kroni_vremeni__w_c;
  for (size_t i = 0; i < kTnmCloudWords; ++i) list.add("n" + std::to_string(i));
  ASSERT_TRUE(list.full());
  set(2, 0, 1);
  const std::string all = file(side__vremen_words_blob_krone);
  for (size_t i = 0; i < kTnmCloudWords; i += 37) EXPECT_EQ(count_of(all, "  n" + std::to_string(i) + "  "), 1u) << i;
  EXPECT_EQ(count_of(all, "  n299  "), 1u);
  list.set(10, "");
  const std::string cut = file(side__vremen_words_blob_krone);
  EXPECT_NE(cut.find("  n9  "), std::string::npos);
  EXPECT_EQ(cut.find("  n11  "), std::string::npos);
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
    for (const char* mark : {"{g}", "{b}", "== ", "\n#"}) EXPECT_EQ(note.find(mark), std::string::npos) << mark;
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

std::string chains_head(bool narrow, const std::string& title, const std::string& signs) {
  return "\n\n" + hdr(narrow, title) + "\n" + "     sequence of instantive symbols of time\n   \n   | " + signs + " |\n";
}
const std::string kHorizontalTitle = "| names for time «instantives» | - horizontal ";
const std::string kVerticalTitle = "| names for time «instantives» | - vertical ";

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
  v += "  row-1 " + sp(15) + " row-2 " + sp(15) + " row-3 " + sp(15) + " row-4 \n";
  v += "  ----- " + sp(15) + " ----- " + sp(15) + " ----- " + sp(15) + " ----- \n";
  for (int r = 0; r < 7; ++r) {
    const std::string n = "w" + std::to_string(r);
    v += "   * '" + n + "0'" + sp(15) + "* '" + n + "1'" + sp(15) + "* '" + n + "2'" + sp(15) + "* '" + n + "3'\n";
    v += r < 6 ? "  ||" + sp(20) + "||" + sp(20) + "||" + sp(20) + "||      \n" + "  `⁄ " + sp(19) + "`⁄ " + sp(19) + "`⁄ " +
                     sp(19) + "`⁄       \n"
               : "  ———   " + sp(15) + " ———   " + sp(15) + " ———   " + sp(15) + " ———   \n";
  }
  v += "\n" + ftr(false) + "\n\n\n";
  EXPECT_EQ(file(prtrt_constr___vremen__instantive_symbol_name_chains__vertical), v);
}

TEST_F(TimeNamePlane, NarrowVerticalChainsInTwoPasses) {
  auto p = portrait_of("1.1.1");  // time name 01011: four row signs
  ASSERT_EQ(p->vremen.row_words.size(), 4u);
  for (auto& q : p->vremen.row_words) q = word_quad{};
  const char* words[2][4] = {{"один", "два", "очень-длинное-слово-в-ряду", "четыре"}, {"пять", "шесть", "семь", "восемь"}};
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 4; ++k) set_word(p->vremen.row_words[r][k], words[r][k]);
  set(1, 0, 0);
  std::string v = "\n\n" + hdr(true, "| имена потворов яви времени | - поперечный вид ") + "\n" +
                  "     череда явных потворов времени\n   \n   | " + p->vremen.row_signs[0] + " -> " +
                  p->vremen.row_signs[1] + " -> " + p->vremen.row_signs[2] + " -> " + p->vremen.row_signs[3] + "  |\n\n\n";
  v += "  ряд-1 " + sp(15) + " ряд-2 \n" + "  ----- " + sp(15) + " -----\n";
  v += "   * 'один'" + sp(14) + "* 'два'\n" + "  `⁄ " + sp(19) + "`⁄ \n";
  v += "   * 'пять'" + sp(14) + "* 'шесть'\n" + "  ———   " + sp(15) + " ———   \n\n";
  v += "  ряд-3 " + sp(15) + " ряд-4 \n" + "  ----- " + sp(15) + " -----\n";
  v += "   * 'очень-длинное-слово-в-ряду'" + sp(23) + "* 'четыре'\n" + "  `⁄ " + sp(19) + "`⁄ \n";
  v += "   * 'семь'" + sp(14) + "* 'восемь'\n" + "  ———   " + sp(15) + " ———   \n\n";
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
  const std::string wrap2 = "— —\n\n" + sp(11) + sp(2) + " — — ";
  const std::string wrap4 = "— —\n\n" + sp(11) + sp(4) + " — — ";
  const std::string w = " " + w20 + " ";
  EXPECT_NE(wide.find("\n row-1 :::  s0 ->  s1  :::\n"), std::string::npos);
  EXPECT_NE(wide.find("\n row-2 ::: " + w + "-> " + w + w + wrap2 + w + w + wrap4 + w + " :::\n"), std::string::npos);
  EXPECT_NE(wide.find("\n row-3 :::  :::\n"), std::string::npos);
  EXPECT_NE(wide.find("\n row-4 :::  :::\n"), std::string::npos);
  set(1, 1, 1);
  const std::string narrow = file(prtrt_constr___vremen__instantive_symbol_name_chains__horizontal);
  EXPECT_NE(narrow.find("\nrow-2 ::: " + w + "-> " + w + w + w + w + w + " :::\n"), std::string::npos);
}

TEST_F(TimeNamePlane, OneDigitTimeNameHasEmptyChains) {
  auto p = portrait_of("5 x");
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
    s.compose(*tp, molk_c0, out);
    EXPECT_TRUE(out.overflow) << s.side;
    EXPECT_EQ(out.text, "kept") << s.side;
  }
}

}  // namespace
