// End-to-end tests of typed lines longer than their prompt reads: such a line
// is dropped whole with a notice, never acted on as the part that fitted.
#include <gtest/gtest.h>

#include <string>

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
