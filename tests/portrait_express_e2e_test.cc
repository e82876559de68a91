// End-to-end tests of the square express view (plane 6): portraits drawn by
// '55+' in the express only view, with the English word set written by the
// initial dictionaries writer as portrait dictionary 2, checked as whole files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// First run in English: the writer puts the clean Russian nouns into
// dictionary 1 and the English nouns into dictionary 2; the options then take
// portrait dictionary 2 alone.
const std::string kStart = kEnglishFirstRunWithSets + "11\n" + kEnglishPortraitDict + "0\n";
// '55' with '+' in the express only view (plane 6).
const std::string kExpress55 = "55+\nvid\n4\n";

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

size_t signs_of(const std::string& line) {
  size_t n = 0;
  for (unsigned char c : line)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::vector<std::string> lines_of(const std::string& block) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < block.size()) {
    size_t nl = block.find('\n', p);
    out.push_back(block.substr(p, nl - p));
    p = nl + 1;
  }
  return out;
}

// Two blocks side by side: the left one padded to its widest line, blank lines
// of that width where it is shorter than the right one.
std::string side_by_side(const std::string& left, const std::string& right) {
  const std::vector<std::string> l = lines_of(left), r = lines_of(right);
  size_t width = 0;
  for (const std::string& line : l) width = std::max(width, signs_of(line));
  std::string out;
  for (size_t i = 0; i < std::max(l.size(), r.size()); ++i) {
    const std::string line = i < l.size() ? l[i] : "";
    out += line + blanks(static_cast<int>(width - signs_of(line))) + (i < r.size() ? r[i] : "") + "\n";
  }
  return out;
}

// The word between the quotes after marker in text, or "" when marker is absent.
std::string quoted_after(const std::string& text, const std::string& marker) {
  size_t at = text.find(marker);
  if (at == std::string::npos) return "";
  at += marker.size();
  return text.substr(at, text.find('\'', at) - at);
}

std::string english_upper_border() {
  return std::string("\n").append(blanks(23)) + rep("—", 40) + "\n" + blanks(23) +
         "—— symbolic time portrait of a person ——\n . " + rep("—", 82) + " .\n" + blanks(4) + rep("˚", 80) + "\n\n";
}
std::string lower_border() {
  return std::string("\n").append(blanks(4)) + rep("_", 80) + "  \n ' " + rep("—", 82) + " '\n" + blanks(5) + "˚ ˚ " +
         rep("˚", 70) + " ˚ ˚\n\n";
}
std::string narrow_english_upper_border() {
  return std::string("\n").append(blanks(4)) + rep("—", 40) + "\n" + blanks(4) +
         "—— symbolic time portrait of a person ——\n. " + rep("—", 43) + " .\n" + blanks(3) + rep("˚", 41) + "\n\n";
}
std::string narrow_lower_border() {
  return std::string("\n").append(blanks(3)) + rep("_", 41) + "  \n' " + rep("—", 43) + " '\n  ˚ " + rep("˚", 39) +
         " ˚\n\n";
}

// A row of the time-mark krone: cells three blanks apart, row r indented by 2r more.
std::string krone_row(int r, const std::string& cells, const std::string& lead) {
  std::string s = rep("  ", r) + lead;
  for (size_t c = 0; c < cells.size(); ++c) s += (c ? "   " : "") + std::string(1, cells[c]);
  return s + "\n";
}

TEST(PortraitExpress, WideEnglishPortraitFileOfAnna) {
  program_folder pf(MOLK_EXE);  // the coloured build: the file still holds no escape
  run_result r = pf.run(kStart + kExpress55 + "05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read("molk-time-portraits/05-03-1990-anna.txt");
  const std::string dict = pf.read("molk-dicts/english-nouns");

  // Time name 05031990: totals of 0..9 are 3 5 0 3 2 4 5 4 1 9, with the
  // charges of their twines 3 18 10 14 15 14 18 18 12 18; row signs 9947444;
  // krone signs 8 (subjective) and 9 (objective); name key (9, 4).
  const std::string initials =
      "  name > anna \n  ••• " + rep("—", 7) +
      "\n  ||| ||| age : 36.8              q  t    s  m  h       d  m  y    \n  ''' " + rep("—", 16) +
      " , date :  xx'xx' [xx:xx:xx] --- 05.03.1990 \n";
  auto bars = [](const std::string& a, const std::string& b, const std::string& c) {
    auto cell = [](const std::string& s) { return blanks(17 - static_cast<int>(s.size())) + s; };
    return " . " + cell(a) + " . " + cell(b) + " . " + cell(c) + " . \n";
  };
  auto charges = [](int a, int b, int c) {
    auto cell = [](int v) { return blanks(10) + "  (" + std::to_string(v) + ")` . "; };
    return " | " + cell(a) + cell(b) + cell(c) + "\n";
  };
  // The zero row with the zi sign: 16 - 3 blanks and three signs, set in 17 bytes.
  const std::string square = "   \n" + blanks(17) + "symbols qtt. in time-name krone\n . " + blanks(13) + "ᴪᴪᴪ . \n . " +
                             rep(rep("-", 17) + " . ", 3) + "\n" + bars("11111 ", "44 ", "7777 ") +
                             bars(" ", "5555 ", "8 ") + bars("333 ", "66666 ", "999999999 ") + " / " +
                             rep(rep("=", 17) + " / ", 3) + "\n" + charges(18, 15, 18) + charges(10, 14, 12) +
                             charges(14, 18, 18) + " . - - - - - - - - - + - - - - - - - - - + - - - - - - - - - . \n" +
                             blanks(17) + " inns overcharged with twines  \n\n";
  const std::string lines =
      " \n    quantity of  .:11\n .    trines   .' \n  5  -- 2  -- 4  -- :11\n   | '. | .' |    \n"
      "  0  -- 4  -- 1  -- :5 \n   | .' | '. |    \n  3  -- 5  -- 9  -- :17\n ' |    |    | '. \n"
      "  :8   :11  :14  ':18\n";
  const char* krona[8] = {"-----531", "-----84", "-----3", "-----", "----", "---", "--", "-"};
  std::string krone = "  : symbols of kronal rhems : \n" + rep(" -", 15) + " \n";
  for (int row = 0; row < 8; ++row) krone += krone_row(row, krona[row], " ");
  krone += blanks(15) + "*\n";

  // Words by precise number 0: the first word of each key; the two key words are drawn at random.
  const std::string name_word = quoted_after(file, "symbol for time-name - (9|4) > '");
  const std::string krone_word = quoted_after(file, "symbol for time-name krone - (8/9) > '");
  EXPECT_NE(dict.find("(i.9|s.4)--'" + name_word + "'\n"), std::string::npos) << name_word;
  EXPECT_NE(dict.find("(i.8|s.9)--'" + krone_word + "'\n"), std::string::npos) << krone_word;
  const std::string dashes = "   " + rep("- ", 16) + "\n";
  const std::string symbols = "   : time-name instantiation : \n" + dashes + "   | 9 9 4 7 4 4 4 ›› \n" + dashes +
                              "   : instantial time-name symbol : 9 | > 'world'\n"
                              "   :   stantial time-name symbol : 4 | > 'section'\n"
                              "   : instantial symbol for krone : 8 | > 'location'\n"
                              "   :   stantial symbol for krone : 9 | > 'world'\n" +
                              dashes + "          symbol for time-name - (9|4) > '" + name_word +
                              "'\n    symbol for time-name krone - (8/9) > '" + krone_word + "'\n";

  EXPECT_EQ(file, english_upper_border() + initials + side_by_side(square, lines) + side_by_side(krone, symbols) +
                      lower_border());
  // The lines the issue names, as they stand in the file.
  EXPECT_NE(file.find("\n  ||| ||| age : 36.8              q  t    s  m  h       d  m  y    \n"), std::string::npos);
  EXPECT_NE(file.find("   :8   :11  :14  ':18\n"), std::string::npos);
  EXPECT_NE(file.find(": instantial symbol for krone : 8 | > 'location'\n"), std::string::npos);
}

TEST(PortraitExpress, ShortTimeNamesInBothWidths) {
  // "7 x" has one digit (no row sign, no objective krone sign); "12 x" one row sign.
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kStart + kExpress55 + "sw1\n7 x\n12 x\nsw2\n7 x\n12 x\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string narrow7 = pf.read("molk-time-portraits/--7-x.txt");
  const std::string narrow12 = pf.read("molk-time-portraits/--12-x.txt");
  const std::string wide7 = pf.read("molk-time-portraits/--7-x-(1).txt");
  const std::string wide12 = pf.read("molk-time-portraits/--12-x-(1).txt");

  for (const std::string* f : {&narrow7, &narrow12, &wide7, &wide12}) {
    ASSERT_FALSE(f->empty());
    const size_t page = f == &narrow7 || f == &narrow12 ? 51 : 89;
    for (const std::string& line : lines_of(*f)) {
      EXPECT_LE(signs_of(line), page) << line;
      for (unsigned char c : line) EXPECT_GE(c, 0x20) << "control byte in: " << line;
    }
  }

  // The one-digit name, narrow, whole: its digit shown once where the row signs go.
  const std::string value_word = quoted_after(narrow7, "symbol for time-name (7|7) > '");
  EXPECT_NE(pf.read("molk-dicts/english-nouns").find("(i.7|s.7)--'" + value_word + "'\n"), std::string::npos);
  auto bars = [](const std::string& a, const std::string& b) {
    return " . " + blanks(19 - static_cast<int>(a.size())) + a + " . " + blanks(19 - static_cast<int>(b.size())) + b +
           " .\n";
  };
  auto cell = [](int v, bool last) { return blanks(12) + "  ( " + std::to_string(v) + ")` ." + (last ? "" : " "); };
  std::string krone = blanks(9) + ": symbols of kronal rhems : \n" + blanks(8) + rep(" -", 15) + " \n";
  const char* krona[8] = {"-------7", "-------", "------", "-----", "----", "---", "--", "-"};
  for (int row = 0; row < 8; ++row) krone += krone_row(row, krona[row], blanks(8));
  krone += blanks(22) + "*\n\n";
  const std::string red = " " + rep("- ", 22) + "-\n";
  const std::string expected =
      narrow_english_upper_border() +
      "  name > x \n  ||| ||| age : 2020.0          \n  ••• •••   q  t    s  m  h       d  m  y \n"
      " , date : xx'xx' [xx:xx:xx] --- xx.xx.7 \n" +
      " , \n ," + blanks(7) + "symbols qtt. in time-name krone\n . " + rep("-", 19) + " .\n . " + blanks(19) + " . \n . " +
      rep("-", 19) + " . " + rep("-", 19) + " .\n" + bars(" ", " ") + bars(" ", "7 ") + bars(" ", " ") + bars(" ", " ") +
      " / " + rep("=", 19) + " / " + blanks(19) + " . \n . - - - - - - - - - - + " + rep("=", 19) + " /\n" +
      " | " + cell(0, false) + cell(0, true) + "\n | " + cell(0, false) + cell(1, true) + "\n | " + cell(0, false) +
      cell(0, true) + "\n | " + cell(0, false) + cell(0, true) + "\n . - - - - - - - - - - + " + cell(0, true) + "\n" +
      blanks(23) + "' - - - - - - - - - - .\n ," + blanks(7) + " inns overcharged with twines  \n" +
      "\n" + blanks(15) + " quantity of  .: 1\n" + blanks(13) + ".    trines   .' \n" + blanks(14) +
      "[0]--[0]--[1]-- :1 \n" + blanks(15) + "| '. | .' |    \n" + blanks(14) + "[0]--[0]--[0]-- :0 \n" + blanks(15) +
      "| .' | '. |    \n" + blanks(14) + "[0]--[0]--[0]-- :0 \n" + blanks(13) + "' |    |    | '. \n" + blanks(14) +
      ":0   :0   :1   ':0 \n\n" + krone + " " + blanks(8) + ": time-name instantiation : \n" + red + " | 7 ›› \n" + red +
      " instantial time-name symbol : 7 — ''\n"
      "   stantial time-name symbol : 7 — ''\n"
      " instantial symbol for krone : 7 — 'value'\n"
      "   stantial symbol for krone :  — ''\n" +
      red + "        symbol for time-name (7|7) > '" + value_word + "'\n  symbol for time-name krone (7/) > ''\n" + red +
      narrow_lower_border();
  EXPECT_EQ(narrow7, expected);

  // One row sign: shown once, its word under both symbols of the time name.
  for (const std::string* f : {&narrow12, &wide12}) {
    EXPECT_NE(f->find("| 3 ›› \n"), std::string::npos) << *f;
    EXPECT_NE(f->find("instantial time-name symbol : 3"), std::string::npos);
    EXPECT_NE(f->find("  stantial time-name symbol : 3"), std::string::npos);
  }
  EXPECT_NE(wide7.find("   | 7 ›› \n"), std::string::npos);
  EXPECT_NE(wide7.find(":   stantial symbol for krone :  | > ''\n"), std::string::npos) << wide7;
}

}  // namespace
