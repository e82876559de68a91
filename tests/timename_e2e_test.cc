// End-to-end tests of the time-name plane: '55+' draws its sides and writes
// them to a portrait file, backspaces taken back and colours left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_util.h"

namespace {

// First run in English; "b" leaves the initial dictionaries writer, so the
// portraits find no words.
const std::string kStart = "2\nb\n";

std::string sp(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }
std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
// Signs of a UTF-8 text without escapes.
int signs(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
std::string hdr(bool narrow, const std::string& title) {
  const int s = signs(title);
  const int b = std::max(0, ((narrow ? 51 : 89) - s) / 2 - 1);
  return sp(b) + rep("—", s) + "\n" + sp(b) + title + (narrow ? "\n. " + rep("-", 43) + " .\n" : "\n . " + rep("-", 82) + " .\n");
}
std::string ftr(bool narrow) { return narrow ? "' " + rep("-", 43) + " '\n" : " ' " + rep("-", 82) + " '\n"; }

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

// '55+' with the customizable view, plane 5 and the given sides, for one date.
std::string draw(const std::string& sides, const std::string& date, const std::string& keys = "") {
  return kStart + "55+\n" + keys + "vid\n6\nppl\n5\npsd\n> " + sides + "\nb\n" + date + "\nb\n0\n";
}

// "tnm-1" of 05.03.1990 as a file holds it, wide, in English, zi on, with no words.
std::string sample_symbolisation() {
  std::string s = "\n\n" + hdr(false, "  -- krone signs of time-name --  ") + kPictureWide;
  s += "    (05).(03).(1990)   --- : calendarial time-mark of birth moment\n";
  s += "    ---- ---- ------ \n";
  s += sp(8) + "\\  |  /\n" + sp(8) + " \\ | /\n";
  s += sp(4) + "  \"ᴪ5ᴪ3199ᴪ\"       --- : time-name of newborn\n";
  s += sp(4) + "---" + rep("-", 8) + "---\n";
  s += sp(7) + "   /\\" + sp(5) + "     .-- : start of stantial symbolisation of time-name\n";
  s += sp(7) + "  /  \\" + sp(5) + "   / \n";
  s += sp(7) + " /    \\" + sp(5) + " / " + sp(18) + sp(3) + ".--- : first instantiation of time-name\n";
  s += "    " + rep("- ", 8) + sp(21) + "---\n";
  const struct {
    const char* digits;
    const char* sum;
    char sign;
  } rows[] = {{"ᴪ 5 ᴪ 3 1 9 9 ᴪ ", "27", '9'}, {"5 5 3 4 1 9 9 ", "36", '9'}, {"1 8 7 5 1 9 ", "31", '4'},
              {"9 6 3 6 1 ", "25", '7'},        {"6 9 9 7 ", "31", '4'},       {"6 9 7 ", "22", '4'},
              {"6 7 ", "13", '4'}};
  for (int r = 0; r < 7; ++r) {
    s += "    " + sp(r) + rows[r].digits + "  -->  (" + rows[r].sum + ")    —>    '" + rows[r].sign + "'  : '' \n";
    s += r < 6 ? "\n" : "    " + sp(9) + sp(22) + "---\n";
  }
  s += "    " + sp(7) + "4   -->   (4)    —x      '--- : symbol of time-name stance\n";
  s += sp(9) + "'-.-'                   '--.\n" + sp(9) + "  `--.                    \"\n";
  s += sp(9) + "   (189)                  '---- '9'9'4'7'4'4'4\n";
  const std::string bar = sp(9) + "     |                   " + sp(14) + "|\n";
  s += bar + sp(9) + "   \"189\"                 " + sp(10) + "\"9947444\"\n" + bar;
  s += sp(9) + "   1 8 9 " + sp(24) + "9 9 4 7 4 4 4 \n";
  s += sp(10) + "   9 8 " + sp(2) + sp(24) + "9 4 2 2 8 8 \n";
  s += sp(12) + "{ 8 }" + sp(3) + sp(24) + "4 6 4 1 7 \n";
  s += sp(9) + "    ---" + sp(3) + "  " + sp(24) + "1 1 5 8 \n";
  s += sp(9) + "     :" + sp(4) + "   " + sp(24) + "2 6 4 \n";
  s += sp(9) + "     :" + sp(5) + "   " + sp(24) + "8 1 \n";
  s += sp(9) + "     :" + sp(6) + "   " + sp(22) + "{ 9 }\n";
  s += sp(13) + " :`-'' " + sp(27) + "---\n";  // an empty krone word: a + 21 - 0 blanks
  s += sp(13) + "'` " + sp(31) + " : \n";
  s += "instantial symbol of time-name stances" + sp(9) + " : \n";
  s += sp(47) + " :`-'' \n";
  s += sp(13) + "   " + sp(31) + "'` \n";
  s += sp(33) + "stantial symbol of time-name instances \n";
  s += "\n\n";
  s += sp(44) + "` name of time-name\n" + sp(44) + "` —————————\n" + sp(44) + "` (i.9|s.4)-''\n\n";
  s += sp(9) + "` name of krone of time-name\n" + sp(9) + "` —————————\n" + sp(9) + "` (i.8|s.9)-''\n";
  return s + "\n" + ftr(false) + "\n";
}

std::string chains_head(const std::string& signs_line) {
  return "\n\n" + hdr(false, "| names for time «instantives» | - horizontal ") + "\n" +
         "     sequence of instantive symbols of time\n   \n" + signs_line + "\n";
}

std::string empty_cloud(bool narrow, const std::string& title) {
  return "\n\n" + hdr(narrow, title) + "         personal time-portrait names beyond instantial-stantial deplacement: \n" +
         (narrow ? "  ' " + rep("- ", 20) + "'\n\n\n\n  . " + rep("- ", 20) + ".\n\n"
                 : sp(7) + "' " + rep("- ", 35) + "'\n\n" + sp(10) + "\n\n" + sp(7) + ". " + rep("- ", 35) + ".\n") +
         ftr(narrow) + "\n";
}

const std::string kFile = "molk-time-portraits/05-03-1990-anna.txt";

TEST(TimeNamePlaneE2E, SymbolisationOfASampleDateIsWrittenWithoutBackspaces) {
  for (const char* exe : {MOLK_PLAIN_EXE, MOLK_EXE}) {
    program_folder pf(exe);
    run_result r = pf.run(draw("tnm-1", "05.03.1990 anna"));
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string file = pf.read(kFile);
    EXPECT_EQ(file, sample_symbolisation()) << exe;
    EXPECT_EQ(file.find('\b'), std::string::npos);
    EXPECT_EQ(file.find('\033'), std::string::npos);
    // The console keeps them: the point after the last part and the quote after the row signs.
    EXPECT_NE(r.out.find("\b   --- "), std::string::npos) << exe;
    EXPECT_NE(r.out.find("'\b\n"), std::string::npos) << exe;
  }
}

TEST(TimeNamePlaneE2E, ChainsHeadAndEmptyCloudsOfASampleDate) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(draw("tnm-vr-nm  tnm-kr-nm  tnm-hor", "05.03.1990 anna"));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  std::string chains = chains_head("   | 9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4  |");
  for (int k = 1; k <= 4; ++k) chains += "\n\n\n row-" + std::to_string(k) + " :::  :::\n";
  chains += "\n\n\n" + ftr(false) + "\n";
  EXPECT_EQ(pf.read(kFile), empty_cloud(false, "  cloud of names for time-name  ") +
                                empty_cloud(false, "  cloud of names for krone  ") + chains);
}

TEST(TimeNamePlaneE2E, OneDigitTimeNameNarrowGivesOnlyTheApexLine) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(draw("tnm-1  tnm-vr-nm", "5 x", "sw1\n"));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read("molk-time-portraits/--5-x.txt");
  // The cap: the year alone (a = 3), one digit (h = 0, then 1): the negative blank count writes the whole run.
  const std::string cap_and_body = "(5) --- : calendarial time-mark\n--- \n" + sp(3) + "\\  |  /\n" + sp(3) + " \\ | /\n" +
                                   sp(46) + "\"5\" --- : time-name of newborn\n" + sp(46) + " -\n" + sp(2) + "   /\\" + sp(1) +
                                   "  .-- : start of stantial sym-tion\n" + sp(2) + "  /  \\" + sp(1) + " | \n" + sp(2) +
                                   " /    \\" + sp(1) + "|    \n" + " 5  --> (5) —x \n\n";
  EXPECT_NE(file.find("\n\n" + cap_and_body + sp(13) + "` name of time-name\n"), std::string::npos) << file;
  EXPECT_EQ(file.find("'-.-'"), std::string::npos);
  EXPECT_NE(file.find(empty_cloud(true, "  cloud of names for time-name  ")), std::string::npos);
}

TEST(TimeNamePlaneE2E, ReadingNoteIsWrittenUnderItsHeader) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(draw("tnm-note", "05.03.1990 anna"));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read(kFile);
  const std::string head = "\n\n" + hdr(false, " explanation ") + "\n    meanings of signs in this explication:\n    " +
                           rep("—", 38) + "\n    1. ";
  EXPECT_EQ(file.substr(0, head.size()), head);
  EXPECT_EQ(file.substr(file.size() - ftr(false).size() - 1), ftr(false) + "\n");
  size_t at = 0;
  for (const char* title : {"general sense of the explication:", "statements that firm sense of explication:",
                            "order of explication:"}) {
    at = file.find("\n    " + std::string(title) + "\n", at);
    EXPECT_NE(at, std::string::npos) << title;
  }
}

}  // namespace
