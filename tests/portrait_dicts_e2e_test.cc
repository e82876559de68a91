// End-to-end tests of the portrait dictionaries that command '55' loads before every date.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "e2e_util.h"
#include "base/output.h"

namespace {

// The output with every run of blanks and line breaks made one blank, so that
// texts wrapped by the notice printer read as one line.
std::string one_line(const std::string& out) {
  std::string s;
  for (char c : out) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank || s.empty() || s.back() != ' ') s += blank ? ' ' : c;
  }
  return s;
}

TEST(PortraitDictsE2E, CommandFiftyFiveReportsMissingAndUnstampedDictionaries) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The first run writes the English nouns as portrait dictionary 1.
  ASSERT_EQ(pf.run("2\ntk 3\n+\nb\n0\n").exit_code, 0);
  ASSERT_TRUE(pf.exists("molk-dicts/english-nouns"));
  std::ofstream(pf.path("molk-dicts/notes"), std::ios::binary) << "a plain text (i.1|s.1)--'rose'\n";
  // Dictionary 2 is a text without a stamp, 3 a file that is not there; all three in use.
  run_result r = pf.run("\n11\nssn\n2:>notes\n3:>gone\n+123\nb\nb\n55\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  const std::string out = one_line(r.out);
  EXPECT_NE(out.find("> no any alphabetic stamp was found in dictionary '" + pf.path("molk-dicts/notes") + "'"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("> '" + pf.path("molk-dicts/notes") + "' does not have proper dict stamp"), std::string::npos);
  EXPECT_NE(out.find("> '" + pf.path("molk-dicts/gone") + "' dict was not loaded"), std::string::npos);
  EXPECT_EQ(out.find("english-nouns' dict was not loaded"), std::string::npos);
  EXPECT_EQ(out.find("english-nouns' does not have"), std::string::npos);
}

TEST(PortraitDictsE2E, ControlBytesOfAWordReachNeitherTheScreenNorTheFile) {
  // molk shows a control byte as a blank, molk-plain as '?'.
  struct Case {
    const char* exe;
    std::string shown;
  } cases[] = {{MOLK_EXE, "x q z"}, {MOLK_PLAIN_EXE, "x?q?z"}};
  for (const Case& c : cases) {
    program_folder pf(c.exe);
    ASSERT_EQ(pf.run("2\ntk 3\n+\nb\n0\n").exit_code, 0);
    // A word added by hand to the dictionary, holding an escape and a bell.
    std::ofstream(pf.path("molk-dicts/english-nouns"), std::ios::binary | std::ios::app) << "(i.1|s.1)--'x\033q\007z'\n";
    // A precise number past every word picks the last one of the key first.
    run_result r = pf.run("\n55+\nwn\n100000\nppl\n1\npsd\n> inns-1\nb\n05.03.1990 anna\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string file = pf.read("molk-time-portraits/05-03-1990-anna.txt");
    std::string screen = r.out;
    filter_colors_out(screen);  // the program's own colours; a word's escape would be left
    EXPECT_TRUE(has(screen, c.shown)) << r.out;
    EXPECT_TRUE(has(file, c.shown)) << file;
    for (const std::string& text : {screen, file}) {
      EXPECT_EQ(text.find('\033'), std::string::npos);
      EXPECT_EQ(text.find('\007'), std::string::npos);
    }
  }
}

}  // namespace
