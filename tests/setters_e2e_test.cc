// The setters of the options menu '11' through the real executable: what a
// typed number becomes, saved in the user configuration at exit.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

// A first run in English, the options menu with these lines, then leaving it and quitting.
run_result in_options(program_folder& pf, const std::string& lines) {
  return pf.run(kEnglishFirstRun + "11\n" + lines + "0\n0\n");
}

TEST(Setters, NumbersPastTheLargestAreHeldThereNeverWrapped) {
  struct Case {
    const char* lines;
    const char* screen;
    const char* saved;
  } cases[] = {
      {"wn\n2147483647\n", "chosen precise noumer to extract word: 2147483647", "portrait_dict_extract_noumer: 2147483647\n"},
      {"wn\n2147483648\n", "chosen precise noumer to extract word: 2147483647", "portrait_dict_extract_noumer: 2147483647\n"},
      {"wn\n99999999999\n", "chosen precise noumer to extract word: 2147483647", "portrait_dict_extract_noumer: 2147483647\n"},
      {"nsd\n4294967297\n", "chosen amount of words for some sides is: 4000", "portrait__names_num_for_sides: 4000\n"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r = in_options(pf, c.lines);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(flat(r.out), c.screen)) << c.lines << r.out;
    EXPECT_TRUE(has(pf.read("molk-setups/molk-user-config"), c.saved)) << c.lines;
  }
}

}  // namespace
