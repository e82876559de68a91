// End-to-end tests of the time-mark plane through '55+': the krone of signs
// and the kronal names tree as the portrait files hold them, and a names file
// the user has spoilt. The first run writes no dictionary: the portraits have
// no words, so every word shows its mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// Side "tmrk-1" of 05.03.1990 (name type 7, zi sign on) in the narrow panel:
// the day, month and year are given, so layer 0 holds five '-' cells and
// [5] [3] [1], layer 1 [8] [4], layer 2 [3], and every cell below is '-'.
const std::string kSignsPanelAnna =
    "\n"
    "      –  –  –  –  –  –  –  –  –  –  –  – \n"
    ". - - ''''''''''''''''''''''''''''''''''' - - .\n"
    "     signs for symbols in krone of time name\n"
    "     ———————————————————————————————————————\n"
    "\n"
    "\n"
    "  short  < < < < < ( deia ) > > > > >  long \n"
    "\n"
    "\n"
    "qrt   trt  sec  minute  hour   day  month   year\n"
    "  |     |    |     |     |      |     |     | \n"
    "   '     '  [  ]  [  ]  [  ]    ᴪ5   ᴪ3  199ᴪ\n"
    "---- - ---  -----------------  -----------------\n"
    "  |     |     |     |     |     |     |     |  \n"
    "  .     .     .     .     .     .     .     .  \n"
    "\n"
    "                                         `~~: \n"
    "                                   `~~:     | \n"
    "                             `~~:     |     | \n"
    "                       `~~:     |     |     | \n"
    "  -     -     -     -     |     |     |     | \n"
    " (-)   (-)   (-)   (-)   (-)   [5]   [3]   [1]\n"
    "  |     |     |     |     -     -     -     - \n"
    "  |     |     |     :~~`\n"
    "  |     |     :~~`      \n"
    "  |     :~~`            \n"
    "  :~~`                  \n"
    "                                      `~~: \n"
    "                                `~~:     | \n"
    "                          `~~:     |     | \n"
    "                    `~~:     |     |     | \n"
    "     -     -     -     |     |     |     | \n"
    "    (-)   (-)   (-)   (-)   (-)   [8]   [4]\n"
    "     |     |     |     -     -     -     - \n"
    "     |     |     :~~`      \n"
    "     |     :~~`            \n"
    "     :~~`                  \n"
    "                                   `~~: \n"
    "                             `~~:     | \n"
    "                       `~~:     |     | \n"
    "        -     -     -     |     |     | \n"
    "       (-)   (-)   (-)   (-)   (-)   [3]\n"
    "        |     |     |     -     -     - \n"
    "        |     |     :~~`      \n"
    "        |     :~~`            \n"
    "        :~~`                  \n"
    "\n"
    "                                `~~: \n"
    "                          `~~:     | \n"
    "                    `~~:     |     | \n"
    "           -     -     |     |     | \n"
    "          (-)   (-)   (-)   (-)   (-)\n"
    "           |     |     -     -     - \n"
    "           |     :~~`            \n"
    "           :~~`                  \n"
    "\n"
    "                             `~~: \n"
    "                       `~~:     | \n"
    "              -     -     |     | \n"
    "             (-)   (-)   (-)   (-)\n"
    "              |     |     -     - \n"
    "              |     :~~`            \n"
    "              :~~`                  \n"
    "\n"
    "                          `~~: \n"
    "                    `~~:     | \n"
    "                 -     |     | \n"
    "                (-)   (-)   (-)\n"
    "                 |     -     - \n"
    "                 :~~`                  \n"
    "\n"
    "                       :~~` \n"
    "                    -     | \n"
    "                   (-)   (-)\n"
    "                    |     - \n"
    "                    `~~:                  \n"
    "\n"
    "                    `:~~:` \n"
    "                       | \n"
    "                      (-)\n"
    "                       - \n"
    "\n"
    "\n"
    "' - - ................................... - - '\n"
    "      –  –  –  –  –  –  –  –  –  –  –  – \n"
    "\n"
    "\n"
    "\n";

// The names-tree side "tmrk-named" of the same date as the page layout writes it, compared whole
// in NamesTreeInThePageFromTheStartUpFile. Each layer sets one boxed name above each of its cells,
// from eight cells down to one. The cells carry the same signs as the panel: [5] [3] [1] on the
// first layer, [8] [4] on the second and [3] on the third. The bottom layer closes with "==="
// under its single cell. The names come from the names file written at start-up, so an edit to
// that file or to the box widths changes this text.
const std::string kTreePageAnna =
    "\n"
    "         –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  – \n"
    " .- - - '''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''' - - -.\n"
    "                         kronal deias of time name, described\n"
    "                         ————————————————————————————————————\n"
    "\n"
    "\n"
    "          short  < < < < < < < < < < < < (deia) > > > > > > > > > > > >  long \n"
    "\n"
    "\n"
    "              qrt     trt    sec    minute    hour     day   month     year  \n"
    "                |       |      |       |       |        |       |       |   \n"
    "                 '       '   [  ]    [  ]    [  ]       ᴪ5     ᴪ3    199ᴪ\n"
    "              ---- -- ---- - ---------------------     ---------------------\n"
    "                |       |       |       |       |       |       |       |   \n"
    "                .       .       .       .       .       .       .       .   \n"
    "             ____________________________       ____________________________ \n"
    "            ( потвор времени решения     )     ( потвор времени разрешения  )\n"
    "            (                            )     (                            )\n"
    "             ----------------------------       ---------------------------- \n"
    "           ________________________     |       |     ________________________ \n"
    "          ( потвор времени действи )    :       :    ( потвор порядка деятель )\n"
    "          ( я                      )    :       :    ( ности                  )\n"
    "           ------------------------     :       :     ------------------------ \n"
    "         __________________     |       |       |       |     __________________ \n"
    "        ( потвор времени у )    :       :       :       :    ( потвор распорядк )\n"
    "        ( правления        )    :       :       :       :    ( а деятельности   )\n"
    "        (                  )    :       :       :       :    (                  )\n"
    "         ------------------     :       :       :       :     ------------------ \n"
    "      _____________     |       |       |       |       |       |     _____________ \n"
    "     ( потвор врем )    :       :       :       :       :       :    ( потвор врем )\n"
    "     ( ени мышлени )    :       :       :       :       :       :    ( ени в распо )\n"
    "     ( я           )    :       :       :       :       :       :    ( рядке дейст )\n"
    "     (             )    :       :       :       :       :       :    ( вительности )\n"
    "      -------------     :       :       :       :       :       :     ------------- \n"
    "               :-:     :-:     (-)     (-)     (-)     [5]     [3]     [1]  \n"
    "                   \\ /     \\ /     \\ /     \\ /     \\ /     \\ /     \\ /  \n"
    "                    *       *       *       *       *       *       *   \n"
    "\n"
    "                             _______________________________ \n"
    "                            ( потвор распорядка разрешения  )\n"
    "                            (                               )\n"
    "                             ------------------------------- \n"
    "               ________________________     |     ________________________ \n"
    "              ( потвор порядка разреше )    :    ( потвор внеши поведения )\n"
    "              ( ния                    )    :    (                        )\n"
    "               ------------------------     :     ------------------------ \n"
    "           ____________________     |       |       |     ____________________ \n"
    "          ( потвор порядка реш )    :       :       :    ( потвор времени вос )\n"
    "          ( ения               )    :       :       :    ( принятия           )\n"
    "          (                    )    :       :       :    (                    )\n"
    "           --------------------     :       :       :     -------------------- \n"
    "       ________________     |       |       |       |       |     ________________ \n"
    "      ( потвор порядка )    :       :       :       :       :    ( потвор времени )\n"
    "      ( действия       )    :       :       :       :       :    ( осмысления     )\n"
    "      (                )    :       :       :       :       :    (                )\n"
    "      (                )    :       :       :       :       :    (                )\n"
    "       ----------------     :       :       :       :       :     ---------------- \n"
    "                   :-:     :-:     (-)     (-)     (-)     [8]     [4]  \n"
    "                       \\ /     \\ /     \\ /     \\ /     \\ /     \\ /  \n"
    "                        *       *       *       *       *       *   \n"
    "\n"
    "             ____________________________       ____________________________ \n"
    "            ( потвор устроя поведения    )     ( потвор порядка выражения   )\n"
    "            (                            )     (                            )\n"
    "             ----------------------------       ---------------------------- \n"
    "         __________________________     |       |     __________________________ \n"
    "        ( потвор устроя действован )    :       :    ( потвор порядка управлени )\n"
    "        ( ия                       )    :       :    ( я                        )\n"
    "         --------------------------     :       :     -------------------------- \n"
    "       ____________________     |       |       |       |     ____________________ \n"
    "      ( потвор устроя упра )    :       :       :       :    ( потвор включения о )\n"
    "      ( вления             )    :       :       :       :    ( бстоятельств в дей )\n"
    "      (                    )    :       :       :       :    ( ствия              )\n"
    "       --------------------     :       :       :       :     -------------------- \n"
    "                       :-:     :-:     (-)     (-)     (-)     [3]  \n"
    "                           \\ /     \\ /     \\ /     \\ /     \\ /  \n"
    "                            *       *       *       *       *   \n"
    "\n"
    "                             _______________________________ \n"
    "                            ( потвор устроя деятельности    )\n"
    "                            (                               )\n"
    "                             ------------------------------- \n"
    "               ________________________     |     ________________________ \n"
    "              ( потвор устроя разрешен )    :    ( потвор выстраивания де )\n"
    "              ( ия                     )    :    ( йствительности         )\n"
    "               ------------------------     :     ------------------------ \n"
    "           ____________________     |       |       |     ____________________ \n"
    "          ( потвор устроя реше )    :       :       :    ( потвор включения в )\n"
    "          ( ния                )    :       :       :    ( ремени в действите )\n"
    "          (                    )    :       :       :    ( льность            )\n"
    "           --------------------     :       :       :     -------------------- \n"
    "                           :-:     :-:     (-)     (-)     (-)  \n"
    "                               \\ /     \\ /     \\ /     \\ /  \n"
    "                                *       *       *       *   \n"
    "\n"
    "             ____________________________       ____________________________ \n"
    "            ( потвор разрешения деятельн )     ( потвор упорядочивания деят )\n"
    "            ( ости                       )     ( ельности                   )\n"
    "             ----------------------------       ---------------------------- \n"
    "            _______________________     |       |     _______________________ \n"
    "           ( потвор выстраивания д )    :       :    ( потвор действительнос )\n"
    "           ( еятельности           )    :       :    ( ти во времени         )\n"
    "           (                       )    :       :    (                       )\n"
    "            -----------------------     :       :     ----------------------- \n"
    "                               :-:     :-:     (-)     (-)  \n"
    "                                   \\ /     \\ /     \\ /  \n"
    "                                    *       *       *   \n"
    "\n"
    "                               _____________________________ \n"
    "                              ( потвор порядка              )\n"
    "                              (                             )\n"
    "                               ----------------------------- \n"
    "           ____________________________     |     ____________________________ \n"
    "          ( потвор распорядка          )    :    ( потвор времени             )\n"
    "          (                            )    :    (                            )\n"
    "           ----------------------------     :     ---------------------------- \n"
    "                                   :-:     :-:     (-)  \n"
    "                                       \\ /     \\ /  \n"
    "                                        *       *   \n"
    "\n"
    "             ____________________________       ____________________________ \n"
    "            ( потвор направления         )     ( потвор предрасположения    )\n"
    "            (                            )     (                            )\n"
    "             ----------------------------       ---------------------------- \n"
    "                                       :-:     :-:  \n"
    "                                           \\ /  \n"
    "                                            *   \n"
    "\n"
    "                       ___________________________________________ \n"
    "                      ( потвор                                    )\n"
    "                      (                                           )\n"
    "                       ------------------------------------------- \n"
    "                                           :-:  \n"
    "                                           === \n"
    "                                            .\n"
    "\n"
    " '- - - ........................................................................ - - -'\n"
    "         –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  –  – \n"
    "\n"
    "\n"
    "\n";

// Compares the whole portrait byte for byte, so any stray character, changed spacing or escape
// sequence in the file fails the test.
TEST(Krone55, SignsSideInThePanelAsTheFileHoldsIt) {
  program_folder pf(MOLK_EXE);  // the coloured build: the file must still hold no escape
  // The date 05.03.1990 and the name anna give the file name 05-03-1990-anna.txt under
  // molk-time-portraits/, as the read below expects.
  run_result r = pf.run(kEnglishFirstRun + "11\nsw\n1\n0\n55+\nppl\n4\npsd\n>tmrk-1 \nb\n05.03.1990 anna\nb\n0\n");
  // ASSERT stops the test on a failed run, so no file is read; r.out is streamed into the failure
  // message to show what the program printed.
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-anna.txt"), kSignsPanelAnna);
}

// The sign cells of a layout in drawing order: "(x)" or "[x]".
std::string cells_of(const std::string& text) {
  // Scans each byte position i that has a byte at i + 2 and keeps the byte between a matching pair
  // of brackets. For example "(-)   [5]" yields "-5", while "( deia )", "[  ]" and ":-:" yield
  // nothing because their third byte is not the closing bracket. A multibyte character between
  // brackets never matches.
  std::string cells;
  for (size_t i = 0; i + 2 < text.size(); ++i)
    if ((text[i] == '(' && text[i + 2] == ')') || (text[i] == '[' && text[i + 2] == ']')) cells += text[i + 1];
  return cells;
}

// The same date and side, but from the plain build and without the steps before 55+ that the
// coloured test sends, so the portrait comes out in the page layout, whose cells must read as the
// panel's do.
TEST(Krone55, SignsSideInThePageShowsTheSameSigns) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55+\nppl\n4\npsd\n>tmrk-1 \nb\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string page = pf.read("molk-time-portraits/05-03-1990-anna.txt");
  // The first layer's row in the page: 15 spaces, then the eight cells eight columns apart, with
  // two trailing spaces; the newline on each side pins it as a whole line.
  EXPECT_TRUE(
      has(page, "\n" + std::string(15, ' ') + "(-)     (-)     (-)     (-)     (-)     [5]     [3]     [1]  \n"));
  // Written one layer to a line so that each group can be checked against the layer sizes: 8 + 7 +
  // 6 + 5 + 4 + 3 + 2 + 1 = 36 cells, in the order cells_of reads them, top row first.
  const std::string signs =
      "-----531"
      "-----84"
      "-----3"
      "-----"
      "----"
      "---"
      "--"
      "-";
  // Both layouts must yield this same sequence, which ties the page to the panel text that the
  // first test checks byte for byte.
  EXPECT_EQ(cells_of(page), signs);
  EXPECT_EQ(cells_of(kSignsPanelAnna), signs);
}

// Every match of the pattern's first group, sorted; "~~" (the panel's empty mark) read as "~".
std::vector<std::string> words_of(const std::string& text, const std::vector<std::regex>& patterns) {
  // Runs each pattern over the whole text in turn and keeps group 1 of every match. Duplicates
  // stay, so the lists compare in count as well as content. Sorting makes the result independent
  // of drawing order and of the order of the patterns.
  std::vector<std::string> words;
  for (const std::regex& p : patterns)
    for (auto it = std::sregex_iterator(text.begin(), text.end(), p); it != std::sregex_iterator(); ++it)
      words.push_back((*it)[1] == "~~" ? "~" : std::string((*it)[1]));
  std::sort(words.begin(), words.end());
  return words;
}

// Checks that the panel and the page put the same dictionary words on the same cells, using a date
// with more parts than day, month and year.
TEST(Krone55, PanelAndPageShowTheSameWordsOfTheDictionary) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The first run writes the English nouns as portrait dictionary 1.
  ASSERT_EQ(pf.run("2\ntk 3\n+\nb\n0\n").exit_code, 0);
  // Eight dot-separated parts, as the count of "~" below relies on; the portrait file name still
  // comes from the last three, 05.03.1990, as the paths read below show.
  const std::string date = "5.123.45.17.09.05.03.1990 anna\n";
  // One run draws the signs side twice for the same date and name: first after the switch the
  // panel test uses, then after a second switch with a different value.
  run_result r = pf.run("\n11\nsw\n1\n0\n55+\nppl\n4\npsd\n>tmrk-1 \nb\n" + date + "b\n11\nsw\n2\n0\n55+\n" + date +
                        "b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  std::string panel = pf.read("molk-time-portraits/05-03-1990-anna.txt");
  // The second portrait of the same date and name is read from the file with the -(1) suffix, and
  // is the page.
  std::string page = pf.read("molk-time-portraits/05-03-1990-anna-(1).txt");
  // The pyramids begin after the heading's dotted line.
  panel = panel.substr(panel.find("  .     .  \n"));
  // The page's dotted row has different spacing, so it needs its own marker.
  page = page.substr(page.find("    .   \n"));
  const std::vector<std::string> in_panel =
      words_of(panel, {std::regex("`([^`:\\s]+):"), std::regex(":([^`:\\s]+)`"), std::regex("`:([^`:\\s]+):`")});
  // A page word stands between single quotes with no space or "|" inside.
  const std::vector<std::string> in_page = words_of(page, {std::regex("'([^'\\s|]+)'")});
  // One word per cell: 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1 = 36, the same count as the cells.
  EXPECT_EQ(in_panel.size(), 36u);
  EXPECT_EQ(in_panel, in_page);
  // Eight parts under name type 7 leave the quarta out: its cell and the seven built on it have no word.
  EXPECT_EQ(std::count(in_page.begin(), in_page.end(), "~"), 8);
  // The cells under the words must agree as well, in drawing order.
  EXPECT_EQ(cells_of(panel), cells_of(page));
}

// The names tree in the page layout, compared whole, with its names taken from the names file the
// first run writes into molk-setups.
TEST(Krone55, NamesTreeInThePageFromTheStartUpFile) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55+\nppl\n4\npsd\n>tmrk-named \nb\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-anna.txt"), kTreePageAnna);
  // The names file written at start-up is read whole: no "too large" notice, no pause.
  EXPECT_FALSE(has(r.out, "too large")) << r.out;
  // The "control chains" notice is the one SwappedMarkersSkipOnlyTheNamedSide expects for a spoilt
  // names file, so its absence shows that this file was accepted.
  EXPECT_FALSE(has(r.out, "control chains"));
}

// Spoils the names file between two runs and checks that only the names-tree side is dropped, with
// its notices, while the rest of the portrait is still drawn.
TEST(Krone55, SwappedMarkersSkipOnlyTheNamedSide) {
  program_folder pf(MOLK_PLAIN_EXE);
  // A first run that exits at once writes molk-setups/molk-kronal-names, which the edit below
  // needs.
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  // The user swaps the markers of nodes 02 and 03 in the names file.
  const std::string file = pf.path("molk-setups/molk-kronal-names");
  std::string names = pf.read("molk-setups/molk-kronal-names");
  // Each marker is found at its first occurrence followed by "---'". npos is the largest size_t,
  // so a missing [02] fails ASSERT_LT, while a missing [03] makes replace throw std::out_of_range.
  const size_t two = names.find("[02]---'"), three = names.find("[03]---'");
  ASSERT_LT(two, three);
  // The replacements keep the same length, so the offset three stays valid after the first one and
  // each "---'" tail stays in place.
  names.replace(two, 4, "[03]");
  names.replace(three, 4, "[02]");
  // The temporary stream writes the bytes unchanged and is closed at the end of this statement,
  // before the next run reads the file.
  std::ofstream(file, std::ios::binary) << names;
  // This run asks for two sides of the same date: the names tree and the time-mark note.
  run_result r = pf.run("b\n\n55\npsd\n+tmrk-named tmrk-note \nb\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "> file with kronal names does not contain control chains\n")) << r.out;
  EXPECT_TRUE(has(r.out, "> portrait subtraits drawing of kronal names skipped\n"));
  // The names-tree heading is never printed, so the side is not drawn at all.
  EXPECT_FALSE(has(r.out, "kronal deias of time name, described"));
  // Every other side is drawn: the krone of signs and the time-mark note among them.
  EXPECT_TRUE(has(r.out, "signs for symbols in krone of time name"));
  EXPECT_TRUE(has(r.out, "< plane 4 :: time-mark note view :: temporarily unavailable >"));
  EXPECT_TRUE(has(r.out, "portrait is created"));
}

}  // namespace
