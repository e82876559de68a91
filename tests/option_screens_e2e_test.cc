// The option screens that explain a switch or a width, read against what the
// program then does: the logger's files, the widths of the screen modes and the
// dictionarist under the capital letters option.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e_util.h"

namespace {

// Signs of a UTF-8 line: every byte that does not continue a sign.
size_t signs_of(const std::string& line) {
  size_t n = 0;
  for (unsigned char c : line) n += (c & 0xC0) != 0x80;
  return n;
}

// The longest line of text, in signs, blanks at the end aside.
size_t widest_line(const std::string& text) {
  size_t widest = 0, from = 0;
  while (from <= text.size()) {
    size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    std::string line = text.substr(from, to - from);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    widest = std::max(widest, signs_of(line));
    from = to + 1;
  }
  return widest;
}

struct logger_case {
  const char* first;  // the first run, writing the noun sets
  const char* logs;   // the logs folder
  const char* said;   // what the screen says of today's file
  const char* today;
  const char* names_dump;
  const char* marks_dump;
  const char* heads[3];  // the entries of '44', '55' and '66' in the day's file
};

const logger_case kLoggerCases[] = {
    {"2\ntk 1 3\n+\nb\n", "molk-logs", "to the file of the day 'molk-log-YEAR-MM-DD' (today 'molk-log-2026-12-12')",
     "molk-log-2026-12-12", "molk-names-dump", "molk-timelets-dump",
     {"'command 44' --- 12/12/2026 - [ 10:20:30 ]", "'command 55' --- 12/12/2026 - [ 10:20:30 ]",
      "'command 66' --- 12/12/2026 - [ 10:20:30 ]"}},
    {"1\ntk 1 3\n+\nb\n", "торп-логи", "в файл дня 'торп-лог-ГОД-ММ-ДД' (сегодня 'торп-лог-2026-12-12')",
     "торп-лог-2026-12-12", "торп-свалка-имён", "торп-свалка-времок",
     {"'команда 44' --- 12/12/2026 - [ 10:20:30 ]", "'команда 55' --- 12/12/2026 - [ 10:20:30 ]",
      "'команда 66' --- 12/12/2026 - [ 10:20:30 ]"}},
};

// The logger's screen names the day's file the entries of '44', '55' and '66' go
// to, each under its time line, and the dumps that take the bare words and marks;
// words '44' reads from the words file are not logged.
TEST(OptionScreensE2E, TheLoggerScreenNamesTheFilesTheLoggerWrites) {
  for (const logger_case& c : kLoggerCases) {
    SCOPED_TRACE(c.logs);
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = pf.run(std::string(c.first) +
                                "11\nlog\nlog\nb\n44\nrose garden\nb\n55\n40.13-22.07.2024 Anna\nb\n"
                                "66\n22.07.2024--23.07.2024\nb\n11\nnis\n>2\nb\n44\n\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(flat(r.out), c.said)) << r.out;
    const std::string logs = std::string(c.logs) + "/";
    ASSERT_TRUE(pf.exists(logs + c.today));
    const std::string day = pf.read(logs + c.today);
    for (const char* head : c.heads) EXPECT_EQ(count_of(day, head), 1u) << head << "\n" << day;
    EXPECT_TRUE(has(day, "- - - - - - - - - - - - - - - - - - - - - - - - - \nrose garden\n")) << day;
    EXPECT_TRUE(has(day, "40:13/22.07.2024 Anna\n")) << day;
    EXPECT_TRUE(has(day, "22.07.2024  [")) << day;
    EXPECT_EQ(pf.read(logs + c.names_dump), "rose garden\n");
    EXPECT_EQ(pf.read(logs + c.marks_dump), "- 40:13/22.07.2024 : Anna\n");
  }
}

std::string pdf_text(const std::string& path) {
  const std::string txt = path + ".txt";
  EXPECT_EQ(std::system(("pdftotext -layout '" + path + "' '" + txt + "' 2>/dev/null").c_str()), 0) << path;
  std::ifstream f(txt, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The width screen says the width lays out what is shown and the portraits with
// their files, and not the printing: the guidebook grows from mode to mode, a
// portrait file is a narrow panel in mode 1 and a wide page in modes 2 and 3, and
// a text of '7' written as PDF is the same in every mode.
TEST(OptionScreensE2E, TheScreenWidthScreenSaysWhatTheWidthLaysOut) {
  size_t guide[4] = {}, portrait[4] = {};
  std::string pdf[4];
  for (int mode = 1; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = pf.run("2\ntk 1 3\n+\nb\n11\nsw\n" + std::to_string(mode) +
                                "\nb\nh\n\n55+\n40.13-22.07.2024 Anna\nb\n7\n2+\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(flat(r.out), "chosen screen width sets texts showing width: the guidebook, the texts of command "
                                 "'7' and the screens of the commands are laid out to it")) << r.out;
    EXPECT_TRUE(has(flat(r.out), "it does not affect printing width: a PDF page holds 88 signs a line in every width"));
    const size_t from = r.out.find("Ѱ. MOLK in deed");
    ASSERT_NE(from, std::string::npos) << r.out;
    const size_t to = r.out.find("Choose", from);
    guide[mode] = widest_line(r.out.substr(r.out.rfind('\n', from) + 1, to - from));
    portrait[mode] = widest_line(pf.read("molk-time-portraits/22-07-2024-Anna.txt"));
    pdf[mode] = pdf_text(pf.path("molk-texts/molk-text-72.pdf"));
  }
  EXPECT_LE(guide[1], 50u);
  EXPECT_GT(guide[2], guide[1]);
  EXPECT_LE(guide[2], 85u);
  EXPECT_GT(guide[3], guide[2]);
  EXPECT_LT(portrait[1], portrait[2]);
  EXPECT_EQ(portrait[2], portrait[3]);
  EXPECT_FALSE(pdf[1].empty());
  EXPECT_EQ(pdf[1], pdf[2]);
  EXPECT_EQ(pdf[1], pdf[3]);
}

// The dictionarist's screen: words differing in case are one word under 'cpl' 1,
// the default, and different words under 'cpl' 2; it names the dictionaries
// written to, the initial ones until the initial dictionaries writer renames them.
TEST(OptionScreensE2E, TheDictionaristScreenSaysWhatCaseAndNamesDo) {
  program_folder pf(MOLK_PLAIN_EXE);
  const run_result r =
      pf.run("2\ntk 1 3\n+\nb\n11\ndic\ndic\nb\n44\nrose Rose ROSE\nb\n11\ncpl\n2\nb\n44\nTulip tulip\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string screen = flat(r.out);
  EXPECT_TRUE(has(screen, "the dictionarist takes same words as different, when they are written in upper and lower "
                          "case letters, only while option 'cpl' is 2 (keep them); under the default 1 every word is "
                          "lowered before it is looked up")) << r.out;
  EXPECT_TRUE(has(screen, "initial names of writable dictionaries, by their alphabets, are 'molk-russian-modern-dict' and "
                          "'molk-latin-mod-dict', and the initial dictionaries writer gives them the names of the sets "
                          "it writes; words now go to 'clean-russian-nouns' and 'english-nouns'"));
  EXPECT_EQ(count_of(r.out, "(i.3|s.8)--'rose' is added to dictionary"), 1u) << r.out;
  EXPECT_EQ(count_of(r.out, "(i.3|s.8)--'rose' is already in dictionary"), 2u);
  EXPECT_TRUE(has(r.out, "(i.6|s.3)--'Tulip' is added to dictionary"));
  EXPECT_TRUE(has(r.out, "(i.6|s.3)--'tulip' is added to dictionary"));
  const std::string nouns = pf.read("molk-dicts/english-nouns");
  EXPECT_EQ(count_of(nouns, "--'rose'\n"), 1u);
  EXPECT_FALSE(has(nouns, "'Rose'") || has(nouns, "'ROSE'"));
  EXPECT_TRUE(has(nouns, "(i.6|s.3)--'Tulip'\n(i.6|s.3)--'tulip'\n")) << nouns;

  // Without the writer, words go to the initial names.
  program_folder fresh(MOLK_PLAIN_EXE);
  const run_result f = fresh.run("2\nb\n11\ndic\nb\n0\n");
  ASSERT_EQ(f.exit_code, 0) << f.out;
  EXPECT_TRUE(has(flat(f.out), "words now go to 'molk-russian-modern-dict' and 'molk-latin-mod-dict'")) << f.out;
}

}  // namespace
