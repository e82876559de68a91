// End-to-end tests of the time-portrait command '55': the date prompt and its
// keys, the portraits it prints and the portrait files it writes with '+'.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e_util.h"
#include "base/output.h"
#include "portrait_texts.h"

namespace {

// Right-aligns n in two columns as %2d does, e.g. 5 gives " 5" and 12 gives "12"; a wider number
// keeps all its digits.
std::string two_wide(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%2d", n);
  return b;
}

// Column order of the digit table: 1 through 9, then 0 last.
const int kOrder[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// A dash followed by 44 blank-dash pairs gives 1 + 88 = 89 characters.
std::string rule_of_89() {
  std::string r = "-";
  for (int i = 1; i < 45; ++i) r += " -";
  return r;
}

// View 3 as a file holds it.
std::string combined_text(const std::string& name_text, const std::string& name, const inn_totals& t) {
  std::string s = std::string("\n").append(rule_of_89()) + "\n\n> [ " + name_text + " ]  " + name + " :  \n\n";
  // The counts are indexed by digit, and the largest one decides how many stroke rows the table
  // needs.
  int most = 0;
  for (int n : t.of) most = n > most ? n : most;
  // Each row shows at most six strokes of a digit, so the row count rounds up: a largest count of
  // 8 gives (8 + 5) / 6 = 2 rows, and all-zero counts give none.
  for (int k = 0; k < (most + 5) / 6; ++k) {
    for (int d : kOrder) {
      // Every column but the first is led by two blanks, and every column but the last (0) is
      // padded to six characters after its marker.
      const std::string lead = d == 1 ? "" : "  ";
      const int pad = d == 0 ? 0 : 6;
      // A digit with a zero count shows '-' in every row; a digit whose strokes ran out in an
      // earlier row shows a blank.
      if (t.of[d] == 0) {
        s += lead + "-" + std::string(pad, ' ');
      } else if (t.of[d] <= 6 * k) {
        s += lead + " " + std::string(pad, ' ');
      } else {
        // Row k holds the strokes from 6k on: a count of 8 gives six in row 0, then two plus four
        // padding blanks in row 1.
        std::string strokes(std::min(6, t.of[d] - 6 * k), static_cast<char>('0' + d));
        s += lead + "|" + strokes + std::string(pad > static_cast<int>(strokes.size()) ? pad - strokes.size() : 0, ' ');
      }
    }
    s += "\n";
  }
  // Under the rows come a star per column, then each count in brackets at width two.
  for (int d : kOrder) s += std::string(d == 1 ? "" : "  ") + "*" + std::string(d == 0 ? 1 : 6, ' ');
  s += "\n";
  for (int d : kOrder) s += std::string(d == 1 ? "" : "  ") + "[" + two_wide(t.of[d]) + "]" + std::string(d == 0 ? 0 : 3, ' ');
  return s + "\n\n" + rule_of_89() + "\n\n";
}

TEST(Portrait55, PlusWritesOneFilePerPortraitAndIndexesATakenName) {
  program_folder pf(MOLK_EXE);  // the coloured build: the files must still hold no escape
  // The same date and name are typed twice, so the second file must be an indexed twin of the
  // first.
  run_result r = pf.run(kEnglishFirstRun + "55+\nvid\n1\n05.03.1990 anna\n05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string expected = quantities_file_text("05.03.1990", "05031990");
  const std::string start =
      "\n\n[ 05.03.1990 ]     5.  ::  0.  ::  3.  ::  2.  ::  4.  ::  5.  ::  4.  ::  1.  ::  9.  :|:  3. \n";
  // Pins the start of the helper's text, so the file checks below rest on the expected header
  // line.
  ASSERT_EQ(expected.substr(0, start.size()), start);
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-anna.txt"), expected);
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-anna-(1).txt"), expected);
  // Only the second portrait triggers the indexing notice.
  EXPECT_EQ(count_of(r.out, "new file name will be indexed"), 1u);
  EXPECT_EQ(count_of(r.out, "portrait is created"), 2u);
  // Each date goes to the daily log and the time-marks dump.
  EXPECT_EQ(count_of(pf.read("molk-logs/molk-timelets-dump"), "- 05.03.1990 : anna\n"), 2u);
  EXPECT_EQ(count_of(pf.read("molk-logs/molk-log-2026-12-12"), "'command 55' ---"), 2u);
}

TEST(Portrait55, WritingStyleTogetherCollectsThePortraitsInOneFile) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "11\nppm\n1\n0\n55+\nvid\n1\n05.03.1990 anna\n21.12.2012 bob\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-time-portraits/molk-all-portraits"),
            quantities_file_text("05.03.1990", "05031990") + quantities_file_text("21.12.2012", "21122012"));
  // With the style changed, no per-portrait file is written.
  EXPECT_FALSE(pf.exists("molk-time-portraits/05-03-1990-anna.txt"));
}

TEST(Portrait55, RepeatKeysRedrawTheLastDate) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55\nrl\nvid\n1\n05.03.1990 anna\nrl+12\nd\n1\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t first_portrait = r.out.find("[ 05.03.1990 ]");
  // 'rl' typed before any date must be refused with the act notice, and that notice must come
  // ahead of the first portrait.
  const size_t act_first = r.out.find(" > before repeating you have to act.. \n");
  ASSERT_NE(act_first, std::string::npos);
  EXPECT_LT(act_first, first_portrait);
  EXPECT_TRUE(has(r.out, " > ok, new precise noumer to take words is: 12\n"));
  EXPECT_EQ(count_of(r.out, "[ 05.03.1990 ]"), 3u);  // typed, "rl+12" and the dump recall
  EXPECT_EQ(count_of(r.out, "portrait is created"), 3u);
  // The number given with 'rl+12' is saved in the user config.
  EXPECT_TRUE(has(pf.read("molk-setups/molk-user-config"), "portrait_dict_extract_noumer: 12\n"));
}

TEST(Portrait55, ViewFourGivesThePlanesOptionBack) {
  const std::string set_up = kEnglishFirstRun + "55\nppl\n3 1\nvid\n4\n";
  // One folder draws a portrait under view 4 and the other leaves at once, so the saved planes of
  // the two can be compared.
  program_folder drawn(MOLK_PLAIN_EXE), not_drawn(MOLK_PLAIN_EXE);
  run_result r = drawn.run(set_up + "05.03.1990 anna\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  ASSERT_EQ(not_drawn.run(set_up + "b\n0\n").exit_code, 0);
  EXPECT_EQ(count_of(r.out, "portrait is created"), 1u);
  // The planes the user chose are saved, as if no portrait had been drawn with "69".
  EXPECT_EQ(saved_line(drawn, "portrait_planes"), saved_line(not_drawn, "portrait_planes"));
  EXPECT_NE(saved_line(drawn, "portrait_planes").find('3'), std::string::npos);
  EXPECT_EQ(saved_line(drawn, "portrait_planes").find('6'), std::string::npos);
  EXPECT_EQ(saved_line(drawn, "view_flag"), "view_flag: 4");
}

TEST(Portrait55, FormatSignsInANameArePrintedAndWrittenAsTyped) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55+\nvid\n3\n05.03.1990 a%d%s\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "[ 05.03.1990 ]  a%d%s :"));
  // '%' has no place in a file name; the text keeps it.
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-ads.txt"),
            combined_text("05.03.1990", "a%d%s", inn_totals("05031990")));
}

TEST(Portrait55, ControlBytesTypedInANameReachNeitherTheScreenNorTheFile) {
  // molk shows a control byte as a blank, molk-plain as '?'; the file name is the same.
  struct Case {
    const char* exe;
    std::string shown;
  } cases[] = {{MOLK_EXE, "a  [0;31mb"}, {MOLK_PLAIN_EXE, "a??[0;31mb"}};
  for (const Case& c : cases) {
    program_folder pf(c.exe);
    // A bell byte, then an escape that starts a colour sequence.
    const std::string typed = std::string("a\x07") + '\033' + "[0;31mb";
    run_result r = pf.run(kEnglishFirstRun + "55+\nvid\n3\n05.03.1990 " + typed + "\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);
    std::string screen = r.out;
    filter_colors_out(screen);  // the program's own colours; a typed escape would be left
    EXPECT_EQ(screen.find('\033'), std::string::npos);
    EXPECT_TRUE(has(screen, "[ 05.03.1990 ]  " + c.shown + " :")) << c.exe;
    // In the file name, each control byte becomes '-' and '[' and ';' are dropped, in both builds.
    EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-a--031mb.txt"),
              combined_text("05.03.1990", c.shown, inn_totals("05031990")));
  }
}

TEST(Portrait55, ALongNameStillGetsItsFileAndItsIndexedTwin) {
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string name(250, 'n');
  run_result r = pf.run(kEnglishFirstRun + "55+\nvid\n1\n05.03.1990 " + name + "\n05.03.1990 " + name + "\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string expected = quantities_file_text("05.03.1990", "05031990");
  // Both names come to 255 bytes: 11 for "05-03-1990-", 240 n's and 4 for ".txt"; the twin gives
  // up four n's to make room for "-(1)".
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-" + std::string(240, 'n') + ".txt"), expected);
  EXPECT_EQ(pf.read("molk-time-portraits/05-03-1990-" + std::string(236, 'n') + "-(1).txt"), expected);
  EXPECT_EQ(count_of(r.out, "file is written successfully"), 2u);
}

TEST(Portrait55, EndOfInputAtThePromptEndsTheProgramAsZeroDoes) {
  program_folder pf(MOLK_PLAIN_EXE);
  // Input ends while the view's return is awaited.
  run_result r = pf.run(kEnglishFirstRun + "55\nvid\n1\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, " your input: "), 2u);  // asked once for the view's return, then met the end
  // The end of input still saves parameters and closes the session, as choosing 0 does.
  EXPECT_TRUE(has(r.out, "parameters saved to"));
  EXPECT_TRUE(has(pf.read("molk-setups/molk-user-config"), "view_flag: 1\n"));
  EXPECT_TRUE(has(pf.read("molk-logs/molk-log-sessions"), "session finished ---"));
}

}  // namespace
