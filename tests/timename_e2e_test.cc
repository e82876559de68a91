// End-to-end tests of the time-name plane: '55+' draws its sides and writes
// them to a portrait file, backspaces taken back and colours left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"
#include "portraits/planes/timename_test_texts.h"

namespace {

// '55+' with the customizable view, plane 5 and the given sides, for one date.
std::string draw(const std::string& sides, const std::string& date, const std::string& keys = "") {
  // Keys go in right after '55+', before the view is chosen; the sides are typed on one line after
  // '> ', and the date follows between the two "b" lines.
  return kEnglishFirstRun + "55+\n" + keys + "vid\n6\nppl\n5\npsd\n> " + sides + "\nb\n" + date + "\nb\n0\n";
}

// The file is named from the date line: "05.03.1990 anna" gives "05-03-1990-anna.txt", as "5 x"
// gives "--5-x.txt" below.
const std::string kFile = "molk-time-portraits/05-03-1990-anna.txt";

TEST(TimeNamePlaneE2E, SymbolisationOfASampleDateIsWrittenWithoutBackspaces) {
  // Both executables must write the same file byte for byte.
  for (const char* exe : {MOLK_PLAIN_EXE, MOLK_EXE}) {
    program_folder pf(exe);
    run_result r = pf.run(draw("tnm-1", "05.03.1990 anna"));
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string file = pf.read(kFile);
    EXPECT_EQ(file, sample_wide_english(sample_words{})) << exe;
    EXPECT_FALSE(has(file, "\b"));
    // ESC starts a terminal colour sequence, so the file must hold no colour codes at all.
    EXPECT_EQ(file.find('\033'), std::string::npos);
    // The console keeps them: the point after the last part and the quote after the row signs.
    EXPECT_TRUE(has(r.out, "\b   --- ")) << exe;
    EXPECT_TRUE(has(r.out, "'\b\n")) << exe;
  }
}

TEST(TimeNamePlaneE2E, ChainsHeadAndEmptyCloudsOfASampleDate) {
  program_folder pf(MOLK_PLAIN_EXE);
  // Three sides on one line, separated by two blanks each.
  run_result r = pf.run(draw("tnm-vr-nm  tnm-kr-nm  tnm-hor", "05.03.1990 anna"));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // With no dictionary, each of the four rows stands empty between its ":::" marks, after the head
  // that shows the sign chain.
  std::string chains = chains_head(false, kHorizontalTitle, "9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4 ");
  for (int k = 1; k <= 4; ++k) chains += "\n\n\n row-" + std::to_string(k) + " :::  :::\n";
  chains += "\n\n\n" + ftr(false) + "\n";
  // The whole file is compared: the name cloud, then the krone cloud, then the chains.
  EXPECT_EQ(pf.read(kFile), empty_cloud(false, kNameCloudTitle) + empty_cloud(false, kKroneCloudTitle) + chains);
}

TEST(TimeNamePlaneE2E, OneDigitTimeNameNarrowGivesOnlyTheApexLine) {
  program_folder pf(MOLK_PLAIN_EXE);
  // "sw1" is typed right after '55+', and the one-digit date is "5 x".
  run_result r = pf.run(draw("tnm-1  tnm-vr-nm", "5 x", "sw1\n"));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read("molk-time-portraits/--5-x.txt");
  // The cap: the year alone (a = 3), one digit (h = 0, then 1): the negative blank count writes the whole run.
  const std::string cap_and_body = "(5) --- : calendarial time-mark\n--- \n" + blanks(3) + "\\  |  /\n" + blanks(3) +
                                   " \\ | /\n" + blanks(46) + "\"5\" --- : time-name of newborn\n" + blanks(46) + " -\n" +
                                   blanks(2) + "   /\\" + blanks(1) + "  .-- : start of stantial sym-tion\n" + blanks(2) +
                                   "  /  \\" + blanks(1) + " | \n" + blanks(2) + " /    \\" + blanks(1) + "|    \n" +
                                   " 5  --> (5) —x \n\n";
  // The cap must follow a blank line and be followed by the name line, so a match cannot start in
  // the middle of another line.
  EXPECT_TRUE(has(file, "\n\n" + cap_and_body + blanks(13) + "` name of time-name\n")) << file;
  EXPECT_FALSE(has(file, "'-.-'"));
  // The empty name cloud here is the one drawn with true, unlike the wide runs, which pass false.
  EXPECT_TRUE(has(file, empty_cloud(true, kNameCloudTitle)));
}

TEST(TimeNamePlaneE2E, ReadingNoteIsWrittenUnderItsHeader) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(draw("tnm-note", "05.03.1990 anna"));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read(kFile);
  const std::string head = "\n\n" + hdr(false, " explanation ") + "\n    meanings of signs in this explication:\n    " +
                           rep("—", 38) + "\n    1. ";
  // The file must open with the explanation header and the first numbered sign.
  EXPECT_EQ(file.substr(0, head.size()), head);
  // The file must end with the footer and exactly one line end.
  EXPECT_EQ(file.substr(file.size() - ftr(false).size() - 1), ftr(false) + "\n");
  size_t at = 0;
  for (const char* title : {"general sense of the explication:", "statements that firm sense of explication:",
                            "order of explication:"}) {
    // Each search starts at the previous hit, so the three titles must appear in this order. A
    // missing title leaves `at` at npos, and the later finds then fail too.
    at = file.find("\n    " + std::string(title) + "\n", at);
    EXPECT_NE(at, std::string::npos) << title;
  }
}

// With words: the English nouns written by the initial dictionaries writer as
// portrait dictionary 2 alone.
const std::string kStartWithWords = kEnglishFirstRunWithSets + "11\n" + kEnglishPortraitDict + "0\n";

// The words of one key in a dictionary text, in file order.
std::vector<std::string> key_words(const std::string& dict, const std::string& key) {
  std::vector<std::string> out;
  // A record line reads key + "--'" + word + "'", for example "(i.9|s.4)--'word'".
  const std::string lead = key + "--'";
  // The search is for "\n" + lead, so only records that start a line count.
  for (size_t p = dict.find("\n" + lead); p != std::string::npos; p = dict.find("\n" + lead, p + 1)) {
    const size_t start = p + 1 + lead.size();
    // On the last line, with no line end after it, end is npos and substr takes the rest of the
    // text.
    const size_t end = dict.find('\n', start);
    const std::string rest = dict.substr(start, end - start);
    // Everything up to the last quote is kept, so a word holding a quote stays whole.
    out.push_back(rest.substr(0, rest.rfind('\'')));
  }
  return out;
}
// key_of('9', '4') gives "(i.9|s.4)".
std::string key_of(char s, char o) { return std::string("(i.") + s + "|s." + o + ")"; }
bool holds(const std::vector<std::string>& words, const std::string& w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t a = text.find(from);
  // An empty result means either bound is missing, or that nothing stands between the bounds.
  if (a == std::string::npos) return "";
  const size_t b = text.find(to, a + from.size());
  return b == std::string::npos ? "" : text.substr(a + from.size(), b - a - from.size());
}
// There is always at least one piece, and a trailing separator adds an empty last one:
// split("a\nb\n", "\n") gives {"a", "b", ""}.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  size_t p = 0;
  for (size_t q = text.find(sep); q != std::string::npos; q = text.find(sep, p)) {
    out.push_back(text.substr(p, q - p));
    p = q + sep.size();
  }
  out.push_back(text.substr(p));
  return out;
}

// A wide cloud's words in the order shown, and the cloud those words make.
std::vector<std::string> cloud_words(const std::string& area) {
  std::vector<std::string> words;
  for (std::string line : split(area, "\n")) {
    // Blank lines separate the cloud's lines and are skipped.
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    // This drops the 10-blank indent and the first word's two leading blanks (12 signs), plus the
    // last word's two trailing blanks. Between words this leaves four blanks, which is the
    // separator split on below.
    line = line.substr(10 + 2, line.size() - 10 - 4);
    for (const std::string& w : split(line, "    ")) words.push_back(w);
  }
  return words;
}
std::string wide_cloud(const std::vector<std::string>& words) {
  std::string s = blanks(10);
  // Past the last word the width counts 0 signs.
  const auto signs_at = [&](size_t i) { return i < words.size() ? signs(words[i]) : 0; };
  int w = signs_at(0);
  for (size_t i = 0; i < words.size(); ++i) {
    s += "  " + words[i] + "  ";
    w += signs_at(i + 1) + 4;
    // The width counts the next word before it is written, so a line breaks before the word that
    // would carry it to 61. With words of 20 signs, 20 + 24 = 44 after the first and 68 after the
    // second, so two words stand on each line.
    if (w >= 61) {
      s += "\n\n" + blanks(10);
      w = signs_at(i + 1);
    }
  }
  return s;
}

// The wide chains of rows of four words.
using word_rows = std::vector<std::vector<std::string>>;
std::string wide_horizontal(const word_rows& rows) {
  std::string s;
  // A column ends at the first row that is missing or has an empty word in that column.
  const auto filled = [&](size_t r, int k) { return r < rows.size() && !rows[r][k - 1].empty(); };
  for (int k = 1; k <= 4; ++k) {
    s += "\n\n\n row-" + std::to_string(k) + " ::: ";
    int w = 10, d = 2;
    for (size_t r = 0; filled(r, k); ++r) {
      s += " " + rows[r][k - 1] + " ";
      w += signs(rows[r][k - 1]) + 4;
      // A wrap happens only when another word follows. Each wrap indents the continuation two
      // blanks further and restarts the width from the word just written, plus 10.
      if (w >= 65 && filled(r + 1, k)) {
        s += "— —\n\n" + blanks(11) + blanks(d) + " — — ";
        w = signs(rows[r][k - 1]) + 10;
        d += 2;
      }
      // The arrow depends on the next row's first word, not on the word in this column.
      if (filled(r + 1, 1)) s += "-> ";
    }
    s += " :::\n";
  }
  return s;
}
std::string wide_vertical(const word_rows& rows) {
  std::string s = "  row-1 " + blanks(15) + " row-2 " + blanks(15) + " row-3 " + blanks(15) + " row-4 \n" + "  ----- " +
                  blanks(15) + " ----- " + blanks(15) + " ----- " + blanks(15) + " ----- \n";
  // A word of up to 18 signs is padded out to 18 ("cat" gets 15 blanks); a longer one gets a fixed
  // 23.
  const auto pad = [](const std::string& w) { return signs(w) > 18 ? blanks(23) : blanks(18 - signs(w)); };
  for (size_t r = 0; r < rows.size(); ++r) {
    s += "   * '" + rows[r][0] + "'" + pad(rows[r][0]) + "* '" + rows[r][1] + "'" + pad(rows[r][1]) + "* '" + rows[r][2] +
         "'" + pad(rows[r][2]) + "* '" + rows[r][3] + "'\n";
    // Arrows "||" and "`⁄" link each row to the next, and the last row is closed by "———" marks
    // instead.
    s += r + 1 < rows.size() ? "  ||" + blanks(20) + "||" + blanks(20) + "||" + blanks(20) + "||      \n" + "  `⁄ " + blanks(19) +
                                   "`⁄ " + blanks(19) + "`⁄ " + blanks(19) + "`⁄       \n"
                             : "  ———   " + blanks(15) + " ———   " + blanks(15) + " ———   " + blanks(15) + " ———   \n";
  }
  return s;
}

TEST(TimeNamePlaneE2E, DictionaryWordsInTheirPlaces) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kStartWithWords + "55+\nvid\n6\nppl\n5\npsd\n> tnm-1 tnm-vr-nm tnm-kr-nm tnm-hor tnm-vert\nb\n" +
                        "05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read(kFile);
  const std::string dict = pf.read("molk-dicts/english-nouns");
  // These are the signs of the chain "9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4", one per row.
  const std::string signs_chain = "9947444";

  // The vertical chains hold the four words of every row: each a word of the row sign's key.
  const std::string vertical =
      between(file.substr(file.find("- vertical")), "| 9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4  |\n\n\n", "\n" + ftr(false));
  word_rows rows;
  for (const std::string& line : split(vertical, "\n")) {
    // rfind with position 0 tests that the line starts with the row lead.
    if (line.rfind("   * '", 0) != 0) continue;
    std::vector<std::string> row;
    // Six signs of lead are dropped, and each cell keeps its text up to its closing quote.
    for (const std::string& cell : split(line.substr(6), "* '")) row.push_back(cell.substr(0, cell.find('\'')));
    rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), signs_chain.size()) << vertical;
  for (size_t k = 0; k < rows.size(); ++k) {
    ASSERT_EQ(rows[k].size(), 4u);
    // The words of row k come from the key whose both digits are that row's sign.
    for (const std::string& w : rows[k]) EXPECT_TRUE(holds(key_words(dict, key_of(signs_chain[k], signs_chain[k])), w)) << w;
  }
  // Rebuilding the section from the words parsed out of it checks the layout as well as the words.
  EXPECT_EQ(vertical, wide_vertical(rows));
  EXPECT_TRUE(has(file, "   | 9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4  |\n" + wide_horizontal(rows) + "\n\n\n" + ftr(false)));

  // The body shows the first word of each row.
  const char* sums[] = {"27", "36", "31", "25", "31", "22", "13"};
  for (size_t k = 0; k < rows.size(); ++k)
    EXPECT_TRUE(has(file, "(" + std::string(sums[k]) + ")    —>    '" + signs_chain[k] + "'  : '" + rows[k][0] + "' \n")) << k;

  // The krone words, the names and the clouds, each of its key.
  const std::string subj = between(file, " :`-'", "' ");
  const std::string obj = between(file, blanks(47) + " :`-'", "' \n");
  EXPECT_TRUE(holds(key_words(dict, key_of('8', '8')), subj)) << subj;
  EXPECT_TRUE(holds(key_words(dict, key_of('9', '9')), obj)) << obj;
  EXPECT_TRUE(holds(key_words(dict, key_of('9', '4')), between(file, "` (i.9|s.4)-'", "'\n")));
  EXPECT_TRUE(holds(key_words(dict, key_of('8', '9')), between(file, "` (i.8|s.9)-'", "'\n")));
  const std::string upper = blanks(7) + "' " + rep("- ", 35) + "'\n\n", lower = "\n\n" + blanks(7) + ". ";
  for (const auto& [title, key] : {std::pair{"cloud of names for time-name", key_of('9', '4')},
                                   std::pair{"cloud of names for krone", key_of('8', '9')}}) {
    const std::string area = between(file.substr(file.find(title)), upper, lower);
    // The speech fill lists the words found before the last one, at most 300.
    std::vector<std::string> shown = cloud_words(area), expected = key_words(dict, key);
    ASSERT_GE(expected.size(), 2u) << title;
    // The dictionary's last word for the key is left out, and at most 300 are kept.
    expected.resize(std::min<size_t>(expected.size() - 1, 300));
    ASSERT_FALSE(shown.empty()) << title;
    // The layout is checked before sorting, since sorting loses the order shown.
    EXPECT_EQ(area, wide_cloud(shown)) << title;
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << title;
  }
  EXPECT_FALSE(has(file, "\b"));
}

// The PDF book gets the text as a terminal shows it: the point after the last
// part is overwritten, the quote after the row signs stays (a line end follows
// its backspace), the braced apexes stand where the blanks before them were.
TEST(TimeNamePlaneE2E, PdfOfTheSymbolisationHasTheBackspacesApplied) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The settings typed before '55+' make the run write the PDF whose path is read below.
  run_result r = pf.run(kEnglishFirstRun + "11\nfmt\n2\n0\n55+\nvid\n6\nppl\n5\npsd\n> tnm-1\nb\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string pdf = pf.path("molk-time-portraits/05-03-1990-anna.pdf");
  const std::string text_path = pdf + ".txt";
  // pdftotext -layout keeps the columns as placed, so offsets in the text match the drawing.
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text_path + "' 2>/dev/null").c_str()), 0) << r.out;
  const std::string text = pf.read("molk-time-portraits/05-03-1990-anna.pdf.txt");
  EXPECT_FALSE(has(text, "\b"));
  const size_t parts = text.find("(05).(03).(1990)");
  ASSERT_NE(parts, std::string::npos) << text;
  // "(05).(03).(1990)" is 16 signs long. The next text after the blanks must be "--- : ", which
  // shows that the point after the last part was overwritten.
  EXPECT_EQ(text.substr(text.find_first_not_of(' ', parts + 16), 6), "--- : ");
  // The quote after the row signs stays, since a line end follows its backspace.
  EXPECT_TRUE(has(text, "'9'9'4'7'4'4'4'\n")) << text;
  EXPECT_TRUE(has(text, "\n            { 8 }  ")) << text;
  EXPECT_TRUE(has(text, "{ 9 }\n")) << text;
}

}  // namespace
