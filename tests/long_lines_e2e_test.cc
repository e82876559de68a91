// End-to-end tests of typed lines longer than their prompt reads: such a line
// is dropped whole with a notice, never acted on as the part that fitted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// A later run: the dictionaries writer asks again, then the start waits for ENTER.
const std::string kAgain = "b\n\n";

TEST(LongLines, ALineLongerThanItsPromptReadsIsDroppedWhole) {
  struct Case {
    std::string what, first_run, session;
    size_t taken;
    std::string not_done;   // what the part that fitted would have done
    std::string no_file;    // a file it would have written
  };
  const std::string blanks(1020, ' ');
  const Case cases[] = {
      {"the main menu: cut, the work modes would be 1 alone", kEnglishFirstRun + "0\n",
       kAgain + "mod 1" + std::string(130, ' ') + "2\n0\n", 127, "MOLK character:", ""},
      {"'55': cut, the portrait would have no name", kEnglishFirstRun + "0\n",
       kAgain + "55\n14 07 1789" + blanks + "Anna\nb\n0\n", 1023, "14.07.1789", ""},
      {"'66': cut, the range would end before the typed end", kEnglishFirstRun + "0\n",
       kAgain + "66\n01.01.2000--03.01.2000" + blanks + "4\nb\n0\n", 1023, "range is portrayed", ""},
      {"'45': cut, the search would run for the query's first part", kEnglishFirstRunWithSets + "0\n",
       "\n45\n*ра" + std::string(2100, ' ') + "x\nb\n0\n", 2047, "> 1-1 ", ""},
      {"the dictionaries writer: cut, set 1 alone would be written", "2\ntk 1" + std::string(300, ' ') + "3\n+\nb\n",
       "0\n", 254, "set 1 was written", "molk-dicts/clean-russian-nouns"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result first = pf.run(c.first_run);
    ASSERT_EQ(first.exit_code, 0) << c.what;
    const std::string modes = saved_line(pf, "molk_workmods");
    run_result r = pf.run(c.session);
    ASSERT_EQ(r.exit_code, 0) << c.what;
    const std::string out = first.out + r.out;
    EXPECT_TRUE(has(out, "> a line longer than " + std::to_string(c.taken) + " bytes is dropped whole; nothing was done"))
        << c.what << "\n" << out.substr(out.size() > 6000 ? out.size() - 6000 : 0);
    EXPECT_FALSE(has(out, c.not_done)) << c.what;
    if (!c.no_file.empty()) {
      EXPECT_FALSE(pf.exists(c.no_file)) << c.what;
    }
    EXPECT_EQ(saved_line(pf, "molk_workmods"), modes) << c.what;
  }
}

}  // namespace

// An answer to an option longer than the option reads is dropped whole with the
// notice naming that length, and the option keeps its value: the configuration
// saved at exit is the one saved without the answers.
TEST(LongLines, AnOptionAnswerLongerThanItsOptionReadsIsDroppedWhole) {
  struct Case {
    const char* key;
    size_t reads;
    bool asks_again;  // the setter asks in a loop, left by "b"
  } cases[] = {
      {"mlk", 10, false},  {"sw", 10, false},   {"ord", 10, false},  {"cns", 10, false},  {"cdr", 10, false},
      {"ppm", 10, false},  {"fmt", 10, false},  {"clr", 10, false},  {"vid", 5, false},   {"wxm", 5, false},
      {"cpl", 8, false},   {"wn", 16, false},   {"nsd", 20, false},  {"vi", 30, false},   {"ppl", 96, false},
      {"al1", 96, false},  {"al2", 96, false},  {"fnk", 256, false}, {"ctq", 256, false}, {"meta", 320, false},
      {"ssn", 512, true},  {"psd", 1024, true}, {"trn", 1024, false}, {"nis", 1024, false}, {"dt1", 1024, false},
      {"dt2", 1024, false}, {"bk1", 1024, false}, {"bk2", 1024, false},
  };
  program_folder fresh(MOLK_PLAIN_EXE);
  ASSERT_EQ(fresh.run(kEnglishFirstRun + "11\nb\n0\n").exit_code, 0);
  std::string typed = kEnglishFirstRun + "11\n";
  for (const Case& c : cases) typed += std::string(c.key) + "\n" + std::string(c.reads + 1, '7') + (c.asks_again ? "\nb\n" : "\n");
  program_folder pf(MOLK_PLAIN_EXE);
  const run_result r = pf.run(typed + "b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  for (const Case& c : cases) {
    size_t same = 0;
    for (const Case& d : cases) same += d.reads == c.reads;
    EXPECT_EQ(count_of(r.out, "> a line longer than " + std::to_string(c.reads) + " bytes is dropped whole; nothing was done"),
              same)
        << c.key;
  }
  EXPECT_EQ(pf.read("molk-setups/molk-user-config"), fresh.read("molk-setups/molk-user-config"));
}

// The options that cut a longer answer instead, and the answers taken whole but
// longer than their field, as the README says: 'mod' and the name of the hot
// time-mark at a sign boundary, while a file name longer than its field is refused,
// not cut; the three file names at their hundredth byte, so that a name cut inside a
// sign does not fit and the option keeps its name.
TEST(LongLines, TheOptionsThatCutAnAnswerCutItAsTheReadmeSays) {
  auto signs = [](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += "ж";  // two bytes
    return s;
  };
  struct Case {
    std::string typed;  // after "11"
    std::string key;    // of the saved configuration
    std::string value;
    bool refused;
  };
  // Two sessions, each setting every option once.
  const std::vector<std::vector<Case>> sessions = {
      {
          {"mod\n145678912345\n", "molk_workmods", "145678912", false},
          {"wst\n" + signs(60) + "\n", "filename_words_stream", signs(50), false},
          {"wfi\na" + signs(60) + "\n", "filename_words_found", "molk-names-found", true},
          {"pts\n" + signs(60) + "\n", "filename_decyph_1by1", signs(50), false},
          {"fnk\n" + signs(128) + "\n", "filename_kronal_names", "molk-kronal-names", true},
          {"meta\n25.08.2025 " + signs(150) + "\n", "molk_username", signs(127), false},
          {"nis\n>" + signs(250) + "\n", "filename_words_to_read", "molk_to_read", true},
      },
      {
          {"mod\n" + signs(6) + "\n", "molk_workmods", signs(4), false},
          {"wst\na" + signs(60) + "\n", "filename_words_stream", "molk-names-stream", true},
          {"wfi\n" + signs(60) + "\n", "filename_words_found", signs(50), false},
          {"pts\na" + signs(60) + "\n", "filename_decyph_1by1", "molk-all-portraits", true},
          {"fnk\n" + signs(127) + "\n", "filename_kronal_names", signs(127), false},
      },
  };
  for (const std::vector<Case>& session : sessions) {
    std::string typed = kEnglishFirstRun + "11\n";
    size_t refused = 0;
    for (const Case& c : session) {
      typed += c.typed;
      refused += c.refused;
    }
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = pf.run(typed + "b\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_FALSE(has(r.out, "is dropped whole"));
    EXPECT_EQ(count_of(r.out, "> does not fit: '"), refused);
    for (const Case& c : session) EXPECT_EQ(saved_line(pf, c.key), c.key + ": " + c.value) << c.typed;
  }
}
