// The output, writing and PDF options through the real executable: each code of
// the options menu reaches its setter, and the value is saved at exit.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

TEST(OutputOptionsE2e, SettersConfirmAndSaveAtExit) {
  struct Case {
    const char* lines;
    const char* confirmation;
    const char* saved;
  } cases[] = {
      {"wst\n>s\n", "filename to write out words stream now is: >s", "filename_words_stream: >s\n"},
      {"ctq\n>  my-list\n", "list for read from and write dates to: my-list", "filename_list: my-list\n"},
      {"ppm\n1\n", "style of writing portraits is set to: together", "writing_style: 1\n"},
      {"fmt\n2\n", "format of portraits writing is set to: pdf", "write_fmt: pdf\n"},
      {"clr\n3\n", "chosen color scheme: white on black", "pdf__color_scheme_flag: 3\n"},
      {"cv\n", "deactivated", "pdf__cover_flag: 0\n"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(std::string("2\nb\n11\n") + c.lines + "0\n0\n");  // "b" leaves the initial dictionaries writer
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(r.out, c.confirmation)) << c.lines << r.out;
    EXPECT_TRUE(has(pf.read("molk-setups/molk-user-config"), c.saved)) << c.lines;
  }
}

}  // namespace
