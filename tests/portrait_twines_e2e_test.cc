// End-to-end tests of the twines plane: portraits drawn with '55+' in plane 2,
// the sides chosen in the options menu, compared with the files written.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

// First run in English with the Russian and English word sets written; the
// English set is the only portrait dictionary, so under method 1 (the default)
// with noumer 0 each inn takes the first word of its key (i.d|s.d) there.
const std::string kStart = kEnglishFirstRunWithSets + "11\n" + kEnglishPortraitDict;
const char* const kWord[10] = {"(---/---)", "idea", "force", "figure", "section",
                               "house",     "price", "value", "location", "world"};

std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string R(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
std::string W(int d) { return kWord[d]; }
int signs(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
// Draws one portrait in plane 2 with the given sides and returns its file.
std::string draw(program_folder& pf, const std::string& sides, const std::string& typed, const std::string& file,
                 const std::string& more_options = "") {
  run_result r = pf.run(kStart + "ppl\n2\npsd\n> " + sides + "\nb\n" + more_options + "0\n55+\n" + typed + "\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(pf.exists("molk-time-portraits/" + file)) << r.out;
  return pf.read("molk-time-portraits/" + file);
}

std::string hi_border(const std::string& title) {
  const int lead = (89 - signs(title)) / 2 - 1;
  return "\n" + B(lead) + R("—", signs(title)) + "\n" + B(lead) + title + "\n . " + std::string(82, '-') + " .\n\n";
}
const std::string kLoBorder = " ' " + std::string(82, '-') + " '\n\n\n";

TEST(TwinesE2e, SummaryListsRankInnsAndTwines) {
  program_folder pf(MOLK_EXE);
  const std::string text = draw(pf, "tw-note", "05.03.1990 anna", "05-03-1990-anna.txt");
  const std::string rule = "\n" + std::string(88, '-') + "\n\n";
  auto row = [](const std::string& left, int word, const std::string& right) {
    return B(7) + left + W(word) + B(30 - signs(W(word))) + right + "\n";
  };
  // Time name 05031990: totals of the digits 0..9 over its tritrix 3 5 0 3 2 4 5 4 1 9.
  const std::string expected =
      hi_border("notes for borderline inns and twines of krone of time-name") + std::string(88, '-') + "\n\n" +
      B(32) + "• frequency of inns:\n\n" +
      row("'ᴪ':`3 ", 0, "'9':`9 " + W(9)) + row("'3':`3 ", 3, "'1':`5 " + W(1)) +
      row("'4':`2 ", 4, "'6':`5 " + W(6)) + row("'8':`1 ", 8, "'5':`4 " + W(5)) +
      row("'2':`0 ", 2, "'7':`4 " + W(7)) + rule + B(26) + "• most frequent twine on each inn:\n\n" +
      // Twines by charge, with the word of their root inn; equal charges as the exchanges leave them.
      row("5-6 :`4 ", 2, "1-6 :`5 " + W(7)) + row("5-7 :`4 ", 3, "1-9 :`5 " + W(1)) +
      row("6-7 :`4 ", 4, "6-9 :`5 " + W(6)) + row("5-9 :`4 ", 5, "1-7 :`4 " + W(8)) + B(7) + "3-6 :`3 " + W(9) +
      "\n" + rule + B(24) + "• frequency of all twines on each inn:\n\n" +
      row("'3':`11 ", 3, "'7':`14 " + W(7)) + row("'8':`11 ", 8, "'1':`13 " + W(1)) +
      row("'2':`10 ", 2, "'4':`13 " + W(4)) + row("'5':`10 ", 5, "'6':`13 " + W(6)) + B(7) + "'9':`9 " + W(9) +
      "\n" + rule + B(27) + "• limit of overload of each inn:\n\n" +
      row("'4':`15 ", 4, "'1':`18 " + W(1)) + row("'3':`14 ", 3, "'6':`18 " + W(6)) +
      row("'5':`14 ", 5, "'7':`18 " + W(7)) + row("'8':`12 ", 8, "'9':`18 " + W(9)) + B(7) + "'2':`10 " + W(2) +
      "\n" + rule + kLoBorder;
  EXPECT_EQ(text, expected);
}

TEST(TwinesE2e, TilesCutChargesOverFourteenAndLabelTheZeroTwine) {
  program_folder pf(MOLK_EXE);
  // Totals 0..9: 0 17 11 10 15 14 11 8 10 9; inn 5 has the twines 0-5:0 5-9:9 2-3:10 6-8:10 1-4:15,
  // the charge sum 44 (the smallest of all is 37, so no blue in its charge line) and 58 in all.
  const std::string text = draw(pf, "tw-1", "59:59:23/28.12.1988 x", "28-12-1988-x.txt");
  auto twine = [](int a, int b, const std::string& label, int charge) {
    std::string strokes = charge > 14 ? R("+ ", 14) + "... " : R("+ ", charge);
    return ":" + B(17 - signs(W(a))) + W(a) + " — " + W(b) + B(17 - signs(W(b))) + "(" + label + ")  : " + strokes +
           ":`" + std::to_string(charge) + "\n";
  };
  const std::string tile =
      " " + B(34) + "  .——————.———————————————————————————————————————— -\n" + " " + B(13) + "« house »" + B(12) +
      " |  '5'  : " + R("+ ", 14) + " `14\n" + "  . - — — ——————————————————————— . '——.'.——`.\n" +
      twine(0, 5, " ᴪ ", 0) + twine(5, 9, "5-9", 9) + twine(2, 3, "2-3", 10) + twine(6, 8, "6-8", 10) +
      twine(1, 4, "1-4", 15) + " ' ————————————————————————— . . .  .—'.'.'—-'\n" + " " + B(34) + " |  \"5\"  : " +
      std::string(14 + 32, '+') + "... `58\n" + " " + B(34) + "  '——————————————————————————————————————————————— -\n\n\n";
  EXPECT_NE(text.find(tile), std::string::npos) << text;
  EXPECT_NE(text.find(" |  '4'  : " + R("+ ", 14) + "...  `15\n"), std::string::npos);
  EXPECT_EQ(count_of(text, "( ᴪ )"), 9u);
  EXPECT_EQ(count_of(text, "(0-"), 0u);

  program_folder off(MOLK_EXE);
  const std::string plain_zero = draw(off, "tw-1", "59:59:23/28.12.1988 x", "28-12-1988-x.txt", "zi\n");
  EXPECT_EQ(count_of(plain_zero, "( ᴪ )"), 0u);
  for (int d = 1; d <= 9; ++d) EXPECT_NE(plain_zero.find("(0-" + std::to_string(d) + ")"), std::string::npos) << d;
}

TEST(TwinesE2e, OverloadTabletOfInnOne) {
  program_folder pf(MOLK_EXE);
  const std::string text = draw(pf, "tw-charge", "05.03.1990 anna", "05-03-1990-anna.txt");
  // Inn 1: twines 0-1:3 1-9:5 4-6:2 3-7:3 2-8:0 load 0 by 3, 9 by 5, 4 and 6 by 2, 3 and 7 by 3.
  auto line = [](const std::string& strokes, const std::string& count, int d) {
    return B(23 - signs(strokes)) + " | " + strokes + " :  | " + count + "` " + W(d) + "\n";
  };
  const std::string tablet =
      " " + B(25) + "     ." + std::string(53, '\'') + " -\n" + " " + B(33) + "portrait overcharge by inn '1' -- " +
      W(1) + "\n" + " " + B(25) + "    . - — — ————————————————— . '——.'.——`.\n" + line("---", " 0", 0) +
      line(std::string(18, '1'), " 5", 1) + line("", " 0", 2) + line("---", " 0", 3) + line("--", " 0", 4) +
      line("5555", " 4", 5) + line("--666", " 3", 6) + line("---7", " 1", 7) + line("8", " 1", 8) +
      line("-----9999", " 4", 9) + " " + B(25) + " '" + std::string(49, '.') + " - - - - '\n" + " " + B(25) +
      "    ':| overcharge for 13 | charged for 18 | total inns 31 |:'\n\n\n";
  EXPECT_NE(text.find(hi_border("time-name overcharge tablets")), std::string::npos);
  EXPECT_NE(text.find("\n\n" + tablet + " " + B(25) + "     .'"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - kLoBorder.size()), kLoBorder);
}

}  // namespace
