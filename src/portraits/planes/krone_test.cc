/*
 * Tests the krone side: the exact heading in both templates and languages, its colour codes,
 * single sign rows, a page row with end words, and whole views in both screen modes. Each test
 * ciphers a typed time mark into a record, sets words with set_word where it needs them, and
 * compares plain() text with colours removed. Some tests also search the coloured string for exact
 * colour sequences. The fixture fixes the portrait day before each test and unfixes time after it,
 * so the records do not change between runs. Settings go through the shared test_c0 configuration.
 */
#include "portraits/planes/krone.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/embedded.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

// Every test runs on the default configuration and on 12.12.2026.
class Krone : public ::testing::Test {
 protected:
  void SetUp() override { fix_portrait_day(); }
  // Releases the fixed day so later tests see the real time again.
  void TearDown() override { molk_time_unfix(); }

  // The record of typed with its numbers and signs; its words are left empty.
  std::unique_ptr<time_portrait> fill(std::string_view typed) {
    // Sets the name type before each cipher, so a record never depends on what an earlier test
    // left in test_c0.
    test_c0.calendaric_name_type_flag = kNameTypeModerno;
    return cipher_portrait(typed);
  }

  // Sandbox for files a test writes, here the kronal names file.
  config_sandbox sb;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  // Splits on '\n' and always pushes the piece after the last newline, so "a\nb\n" gives {"a",
  // "b", ""}.
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) out.push_back(text.substr(at, nl - at));
  out.push_back(text.substr(at));
  return out;
}

// The krone heading as the templates lay it out, colours taken out.
const std::string kHeadingWideEnglishNoRecord =
    "\n          short  < < < < < < < < < < < < (deia) > > > > > > > > > > > >  long \n\n\n"
    "              qrt     trt    sec    minute    hour     day   month     year  \n"
    "                |       |      |       |       |        |       |       |   \n"
    "               00'     00'   [00]    [00]    [00]       00     00      0000\n"
    "              ---- -- ---- - ---------------------     ---------------------\n"
    "                |       |       |       |       |       |       |       |   \n"
    "                .       .       .       .       .       .       .       .   \n";

// "05.03.1990 anna" has no parts before the date, so the five short parts are empty and only day,
// month and year show; the year fills six columns with two leading blanks.
const std::string kHeadingNarrowRussianAnna =
    "\n краткие < < < < < ( дейи ) > > > > > длинные\n\n\n"
    "лик   миг  сия  стреча  час   день  месяц   год\n"
    "  |     |    |     |     |      |     |     | \n"
    "   '     '  [  ]  [  ]  [  ]    05   03    1990\n"
    "---- - ---  -----------------  -----------------\n"
    "  |     |     |     |     |     |     |     |  \n"
    "  .     .     .     .     .     .     .     .  \n";

// Minute 5 of hour 00 of day 00.00.0 with the zi sign on: every 0 of a part text is "ᴪ".
const std::string kHeadingWideRussianZi =
    "\n         краткие < < < < < < < < < < < < (дейи) > > > > > > > > > > > > длинные\n\n\n"
    "              лик     миг    сия    стреча    час     день   месяц     год  \n"
    "                |       |      |       |       |        |       |       |   \n"
    "                 '       '   [  ]    [ᴪ5]    [ᴪᴪ]       ᴪᴪ     ᴪᴪ       ᴪ\n"
    "              ---- -- ---- - ---------------------     ---------------------\n"
    "                |       |       |       |       |       |       |       |   \n"
    "                .       .       .       .       .       .       .       .   \n";

// Mode 3 falls back to the wide template. A null record with zi on still prints "00" and "0000",
// because placeholders skip the zi conversion.
TEST_F(Krone, HeadingShowsLabelsAndPartTexts) {
  auto anna = fill("05.03.1990 anna");
  auto zeros = fill("5.00.00.00.0 zi");
  struct Case {
    int mode, lang;
    const time_portrait* tp;
    bool zi;
    const std::string& expected;
  } cases[] = {
      {2, 1, nullptr, true, kHeadingWideEnglishNoRecord},
      {1, 0, anna.get(), false, kHeadingNarrowRussianAnna},
      {3, 0, zeros.get(), true, kHeadingWideRussianZi},
  };
  for (const Case& c : cases) {
    test_c0.screen_mode = c.mode;
    test_c0.menu_lang_flag = c.lang;
    formatted s;
    prtrt_constr___full_krone__header(s, c.tp, c.zi, test_c0);
    EXPECT_EQ(plain(s), c.expected) << "mode " << c.mode;
  }
  // The signs of the krone keep their digit 0.
  test_c0.zi_flag = 1;
  formatted row;
  // do_layer takes no zi argument, so even with zi_flag 1 the zero signs print as [0].
  prtrt_constr___kronal_signs__do_layer(row, 0, *zeros, true);
  EXPECT_EQ(plain(row), std::string(15, ' ') + "(-)     (-)     (-)     [5]     [0]     [0]     [0]     [0]  ");
}

TEST_F(Krone, HeadingColoursAsTheTemplateGivesThem) {
  test_c0.screen_mode = 1;
  test_c0.menu_lang_flag = 1;
  formatted s;
  prtrt_constr___full_krone__header(s, nullptr, false, test_c0);
  // The English left word brings its own blanks, so with the template's blank it stands two
  // columns in.
  const std::string start = "\n" C_YELLOW "  short " C_GREEN " < < < < < ( " C_RED "deia" C_GREEN " ) > ";
  EXPECT_EQ(s.str().substr(0, start.size()), start);
  // The narrow placeholder row: yellow parts, cyan apostrophes, blue brackets.
  EXPECT_NE(
      s.str().find(C_YELLOW " 00" C_CYAN "'   " C_YELLOW "00" C_CYAN "'  " C_BLUE "[" C_YELLOW "00" C_BLUE "]  " C_BLUE "["),
      std::string::npos);
}

TEST_F(Krone, SignRowsOfATimeMarkWithoutItsShortParts) {
  auto tp = fill("05.03.1990 anna");
  // Wide row: 15 blanks before the first cell, eight-column steps, two blanks after the last cell.
  const std::string wide_0 = blanks(15) + "(-)     (-)     (-)     (-)     (-)     [5]     [3]     [1]  ";
  const std::string narrow_0 = " (-)   (-)   (-)   (-)   (-)   [5]   [3]   [1]";
  formatted s;
  prtrt_constr___kronal_signs__do_layer(s, 0, *tp, true);
  EXPECT_EQ(plain(s), wide_0);
  s.clear();
  prtrt_constr___kronal_signs__do_layer(s, 0, *tp, false);
  EXPECT_EQ(plain(s), narrow_0);
  // The first narrow cell in colour: a no-sign cell after the leading blank, followed by its
  // three-blank separator, with no reset.
  const std::string first_cell = " " C_BLUE "(" C_MAGENTA "-" C_BLUE ")   ";
  EXPECT_EQ(s.str().substr(0, first_cell.size()), first_cell);
  EXPECT_NE(s.str().find(C_MAGENTA "[" C_BOLD_CYAN "5" C_MAGENTA "]   " C_MAGENTA "["), std::string::npos);
  // Layer 1 keeps the two cells built on the day, month and year; from layer 3 down every cell is '-'.
  s.clear();
  prtrt_constr___kronal_signs__do_layer(s, 1, *tp, true);
  EXPECT_EQ(plain(s), blanks(19) + "(-)     (-)     (-)     (-)     (-)     [8]     [4]  ");
  for (int layer = 3; layer < kKronaLayers; ++layer) {
    s.clear();
    prtrt_constr___kronal_signs__do_layer(s, layer, *tp, false);
    std::string cells = plain(s);
    // Only blanks, brackets and '-' may remain in the plain rows of layers 3 to 7.
    EXPECT_EQ(cells.find_first_not_of(" ()-"), std::string::npos) << layer << ": " << cells;
  }
}

TEST_F(Krone, PageRowWithEndWords) {
  auto tp = fill("05.03.1990 anna");
  set_word(tp->vrem.krona_words[3][0][0], "дом");
  formatted s;
  prtrt_constr___kronal_signs__do_layer_2(s, 3, *tp);
  // 16 blanks after the leading one end "дом" at column 19; the empty right word shows as '~'; the
  // mark line starts 9 + 19 blanks in.
  EXPECT_EQ(plain(s), blanks(17) + "'дом' --- (-)     (-)     (-)     (-)     (-) --- '~'\n" + blanks(9) +
                          blanks(19) + "-       -       -       -       -       ");
  // Page cells end in C_RESET.
  EXPECT_NE(s.str().find(C_BLUE "(" C_MAGENTA "-" C_BLUE ")" C_RESET "     "), std::string::npos);
}

// Signs and words of a layout in the order they are drawn.
std::vector<std::string> signs_in(const std::string& text) {
  std::vector<std::string> out;
  // Captures the one digit or '-' inside square or round brackets; the words contain neither
  // bracket, so only cells match.
  static const std::regex cell(R"([\[(]([0-9-])[\])])");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), cell); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

TEST_F(Krone, PanelAndPageShowTheSameSignsAndWords) {
  auto tp = fill("5.123.45.17.09.05.03.1990 anna");
  std::vector<std::string> krona_cells;
  for (int l = 0; l < kKronaLayers; ++l)
    for (int c = 0; c + l < kKronaLayers; ++c) {
      krona_cells.push_back(std::string(1, tp->vrem.krona[l][c]));
      // Every word has the form w, layer, cell, ж, so no word is a substring of another and a
      // unique find proves one placement.
      set_word(tp->vrem.krona_words[l][c][0], std::string("w").append(std::to_string(l)) + std::to_string(c) + "ж");
    }
  ASSERT_EQ(krona_cells.size(), 36u);
  // Eight parts under name type 7 leave the quarta out: its cell and the seven built on it.
  ASSERT_EQ(std::count(krona_cells.begin(), krona_cells.end(), "-"), 8);
  for (int mode : {1, 2}) {
    test_c0.screen_mode = mode;
    const std::string body = plain(prtrt_constr___kronal_signs__view_1(*tp, false, test_c0));
    // The search starts past the heading, whose bracketed part cells would also match the cell
    // pattern.
    const std::string pyramid = body.substr(body.find("  .   "));  // after the heading
    // Both layouts draw the cells layer by layer, left to right, with the apex last, which is the
    // order of krona_cells.
    EXPECT_EQ(signs_in(pyramid), krona_cells) << "mode " << mode;
    for (int l = 0; l < kKronaLayers; ++l)
      for (int c = 0; c + l < kKronaLayers; ++c) {
        const std::string w = std::string("w").append(std::to_string(l)) + std::to_string(c) + "ж";
        const size_t at = pyramid.find(w);
        EXPECT_NE(at, std::string::npos) << w << " mode " << mode;
        // Finding no second match after the first shows each word is drawn once.
        EXPECT_EQ(pyramid.find(w, at + 1), std::string::npos) << w << " mode " << mode;
      }
  }
}

TEST_F(Krone, EmptyWordsShowTheirMarks) {
  auto tp = fill("05.03.1990 anna");
  test_c0.screen_mode = 1;
  std::string panel = prtrt_constr___kronal_signs__view_1(*tp, false, test_c0);
  test_c0.screen_mode = 2;
  std::string page = prtrt_constr___kronal_signs__view_1(*tp, false, test_c0);
  // Panel: every cell's upper or lower word shows "~~"; page: "'~'".
  size_t n = 0;
  for (size_t at = panel.find(C_MAGENTA "~" C_GREEN "~"); at != std::string::npos;
       at = panel.find(C_MAGENTA "~" C_GREEN "~", at + 1))
    ++n;
  // One mark per cell: 36 cells, every word empty.
  EXPECT_EQ(n, 36u);
  n = 0;
  // Matches the page mark with its surrounding colours (cyan before, bold green quote after), so
  // only word positions are counted.
  const std::string mark = C_CYAN C_BLUE "~" C_BOLD_GREEN "'";
  for (size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) ++n;
  EXPECT_EQ(n, 36u);
}

TEST_F(Krone, WordsWiderThanTheirRoomGetNoPad) {
  auto tp = fill("05.03.1990 anna");
  // Ninety signs is wider than any edge or blank run, so every pad clamps to 0.
  const std::string wide_word(90, 'q');
  for (int l = 0; l < kKronaLayers; ++l)
    for (int c = 0; c + l < kKronaLayers; ++c) set_word(tp->vrem.krona_words[l][c][0], wide_word);
  test_c0.screen_mode = 1;
  const std::vector<std::string> panel = lines_of(plain(prtrt_constr___kronal_signs__view_1(*tp, false, test_c0)));
  const auto first_word = std::find_if(panel.begin(), panel.end(),
                                       [&](const std::string& l) { return l.find(wide_word) != std::string::npos; });
  ASSERT_NE(first_word, panel.end());
  // The panel's first word line is that of cell 7 of layer 0, now with nothing before the
  // backquote.
  EXPECT_EQ(*first_word, "`" + wide_word + ": ");
  test_c0.screen_mode = 2;
  const std::vector<std::string> page = lines_of(plain(prtrt_constr___kronal_signs__view_1(*tp, false, test_c0)));
  // The apex word stands on a line of its own, with no pad before its blank.
  EXPECT_NE(std::find(page.begin(), page.end(), " '" + wide_word + "'"), page.end());
}

TEST_F(Krone, SideFramesItsSectionAndFitsTheBuffer) {
  auto tp = fill("05.03.1990 anna");
  test_c0.screen_mode = 2;
  test_c0.menu_lang_flag = 1;
  out_buf out(1 << 20);
  side__kronal_signs_view_1(*tp, test_c0, out);
  const std::string s = plain(out.str());
  EXPECT_EQ(s.substr(0, 2), "\n ");
  EXPECT_NE(s.find("signs for symbols in krone of time name\n"), std::string::npos);
  // The footer line ends in a blank, then comes its newline and the three blank lines asked for by
  // the side.
  EXPECT_EQ(s.substr(s.size() - 5), " \n\n\n\n");  // the footer line and 3 blank lines
  // The apex closes the page just before the footer.
  EXPECT_NE(s.find(blanks(43) + "[-]\n '- - - ...."), std::string::npos);
  // A buffer without room for the whole side keeps nothing of it.
  out_buf small(out.len() - 1);
  // out started empty, so out.len() is the full side length. One byte less must leave the small
  // buffer empty and overflowed.
  side__kronal_signs_view_1(*tp, test_c0, small);
  EXPECT_EQ(small.len(), 0u);
  EXPECT_TRUE(small.overflow);
}

// The zi sign is on only while its flag is 1, as the options show it and every
// other plane reads it: a stored flag of another value draws the zeros as digits.
TEST_F(Krone, OnlyAZiFlagOfOneDrawsTheZiSign) {
  auto tp = fill("5.00.00.00.0 zi");
  // Writes the sample kronal names into the setups folder, so the names tree is parsed and drawn
  // instead of skipped.
  sb.write(std::string(test_c0.setups_folder) + "/" + test_c0.filename_kronal_names,
           std::string(embedded_file("molk_kronal_names_sample")));
  for (side_composer side : {side__kronal_signs_view_1, side__kronal_names_tree}) {
    auto drawn = [&](int zi) {
      test_c0.zi_flag = zi;
      out_buf out(1 << 20);
      side(*tp, test_c0, out);
      // Non-empty output shows the side did draw, so a missing ᴪ below means the zeros were drawn
      // as digits.
      EXPECT_GT(out.len(), 0u);
      return out.str();
    };
    EXPECT_TRUE(has(drawn(1), "ᴪ"));
    for (int zi : {0, 2, -1}) EXPECT_FALSE(has(drawn(zi), "ᴪ")) << zi;
  }
}

}  // namespace
