// End-to-end tests of plane 1, the inns, through command '55+': the sides are
// chosen at the '55' prompt and the portrait file is compared whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

const char* kFile = "molk-time-portraits/05-03-1990-anna.txt";

std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
// The widest line of a text in displayed signs (files hold no escapes).
size_t widest_line(const std::string& text) {
  size_t widest = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    size_t signs = 0;
    for (unsigned char c : line) signs += (c & 0xC0) != 0x80;
    widest = std::max(widest, signs);
  }
  return widest;
}

// The high border of a side: the title centred for the width under a rule of
// dashes as long as the title, then the top rule.
std::string hi_border(const std::string& title, int signs, bool narrow) {
  const int w = narrow ? 51 : 89;
  const int b = std::max((w - signs) / 2 - 1, 0);
  return sp(b) + rep("—", signs) + "\n" + sp(b) + title + "\n" +
         (narrow ? ". " + std::string(43, '-') + " .\n" : " . " + std::string(82, '-') + " .\n");
}
std::string lo_border(bool narrow) {
  return narrow ? "' " + std::string(43, '-') + " '\n" : " ' " + std::string(82, '-') + " '\n";
}

// '55+' on "05.03.1990 anna" with plane 1 and the given sides: `before` is
// typed at the main menu, `at_prompt` at the '55' prompt.
std::string portrait_file(program_folder& pf, const std::string& sides, const std::string& before = "",
                          const std::string& start = kEnglishFirstRun, const std::string& at_prompt = "") {
  run_result r = pf.run(start + before + "55+\n" + at_prompt + "ppl\n1\npsd\n> " + sides +
                        "\nb\n05.03.1990 anna\nb\n0\n");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "portrait is created"), 1u) << r.out;
  return pf.read(kFile);
}

// The time name 05031990 has eight tritrix rows: 05031990 5534199 187519 96361 6997 697 67 4.
TEST(InnsPlane55, GrowthListFileShowsEachDigitsRowsCentred) {
  program_folder pf(MOLK_EXE);
  const std::vector<std::string> runs = {"11111....  ", "........   ", "33.3....   ", ".4.....4   ",
                                         "5555.....  ", "...66666.  ", "..7.777.   ", "..8.....   ",
                                         "999999999..", "ᴪᴪᴪ....... "};
  std::string expected = hi_border("inns' growth asynchrony in time-name krone", 42, false) + "\n";
  for (const std::string& r : runs) expected += sp(38) + r + "\n\n";
  expected += lo_border(false) + "\n\n";
  EXPECT_EQ(portrait_file(pf, "inns-stag-mtx"), expected);
}

TEST(InnsPlane55, NarrowGrowthTableFileRunsTheCountsAndFits51Columns) {
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string expected =
      hi_border("inns' number sequential growth in time-name krone", 49, true) +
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
      lo_border(true) + "\n";
  const std::string text = portrait_file(pf, "inns-stag-tab", "sw1\n");
  EXPECT_EQ(text, expected);
  EXPECT_LE(widest_line(text), 51u);
}

// The words the English dictionary gives the inns of 05.03.1990 (method 1, number 0),
// and the inn totals over its tritrix.
struct inn_words {
  const char* sign;
  const char* names[3];
  int total;
};
const inn_words kInns[] = {
    {"1", {"idea", "girl", "air"}, 5},           {"2", {"force", "fire", "election"}, 0},
    {"3", {"figure", "amount", "art"}, 3},       {"4", {"section", "condition", "fig"}, 2},
    {"5", {"house", "arm", "process"}, 4},       {"6", {"price", "individual", "kid"}, 5},
    {"7", {"value", "earth", "story"}, 4},       {"8", {"location", "action", "hour"}, 1},
    {"9", {"world", "problem", "voice"}, 9},     {"ᴪ", {"(---/---)", "(---/---)", "(---/---)"}, 3},
};

// A name and the blanks after it up to the column width (the words here are ASCII).
std::string padded(const std::string& name, int width) {
  return name + sp(std::max(width - static_cast<int>(name.size()), 0));
}
std::string two_wide(int n) { return std::string(n < 10 ? " " : "").append(std::to_string(n)); }
// Up to six strokes close with ":"; more are cut to six and "... ".
std::string strokes(int n) { return n <= 6 ? rep("+ ", n) + ":" : rep("+ ", 6) + "... "; }

TEST(InnsPlane55, DirectListFileHoldsTheThreeNamesOfEveryInn) {
  program_folder pf(MOLK_EXE);
  const std::string text = portrait_file(pf, "inns-1", "", kEnglishFirstRunWithSets, kEnglishPortraitDict);
  EXPECT_TRUE(has(text, "\n  '1' :idea               :girl               :air              5` : + + + + + :\n"));
  EXPECT_TRUE(has(text, "\n  '9' :world              :problem            :voice            9` : + + + + + + ... \n"));
  EXPECT_TRUE(has(text, "\n  'ᴪ' :(---/---)          :(---/---)          :(---/---)        3` : + + + :\n"));
  std::string expected = hi_border("frequency of symbols in time-name krone", 39, false) +
                         "\n  yuk name-1              name-2              name-3          count  quantity\n"
                         "  " + rep("- ", 42) + "\n";
  for (const inn_words& i : kInns)
    expected += std::string("  '") + i.sign + "' :" + padded(i.names[0], 18) + " :" + padded(i.names[1], 18) + " :" +
                padded(i.names[2], 15) + " " + two_wide(i.total) + "` : " + strokes(i.total) + "\n";
  expected += "\n" + lo_border(false) + "\n";
  EXPECT_EQ(text, expected);
}

TEST(InnsPlane55, NarrowDirectListFileFits51Columns) {
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string text = portrait_file(pf, "inns-1", "sw1\n", kEnglishFirstRunWithSets, kEnglishPortraitDict);
  std::string expected = hi_border("frequency of symbols in time-name krone", 39, true) +
                         "\n yuk  count  quantity             name-1\n\n";
  for (const inn_words& i : kInns)
    expected += std::string(" '") + i.sign + "' | " + two_wide(i.total) + "` : " + padded(strokes(i.total), 16) + " " +
                i.names[0] + " \n";
  expected += "\n " + rep("- ", 22) + "-\n\n       name-2                 name-3\n\n";
  for (const inn_words& i : kInns)
    expected += std::string(" '") + i.sign + "' | " + padded(i.names[1], 21) + "  " + padded(i.names[2], 16) + " \n";
  expected += "\n" + lo_border(true) + "\n";
  EXPECT_EQ(text, expected);
  EXPECT_LE(widest_line(text), 51u);
}

// Name lines of each tablet in a file: the lines between a tablet's "=====" rule and its "* ---" rule.
std::vector<int> tablet_name_lines(const std::string& text) {
  std::vector<int> out;
  std::istringstream in(text);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("- ===============") != std::string::npos) {
      out.push_back(0);
      inside = true;
    } else if (line.find("* ---------------") != std::string::npos) {
      inside = false;
    } else if (inside) {
      ++out.back();
    }
  }
  return out;
}

TEST(InnsPlane55, LargestNamesCountGivesEveryTabletAllItsLinesAndThePortraitEnds) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRunWithSets + "11\nnsd\n4000\n0\n55+\n" + kEnglishPortraitDict +
                        "psd\n> put-all\nb\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  EXPECT_FALSE(has(r.out, "processing memory had overflown"));
  EXPECT_EQ(count_of(r.out, "portrait is created"), 1u);
  const std::string text = pf.read(kFile);
  EXPECT_EQ(tablet_name_lines(text), std::vector<int>(5, 4000));
  // Every inns side is there whole, and so is the heading of the last side of the last plane.
  for (const char* side : {"inns-1", "inns-2", "inns-names", "inns-stag-tab", "inns-stag-mtx"})
    EXPECT_TRUE(has(text, "\n * name of side option: \"" + std::string(side) + "\" \n")) << side;
  EXPECT_TRUE(has(text, "\n" + lo_border(false) + "\n\n"));
  EXPECT_TRUE(has(text, "\n * name of side option: \"tnm-vert\" \n"));
}

}  // namespace
