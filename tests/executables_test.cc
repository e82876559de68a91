#include <gtest/gtest.h>

#include "e2e_util.h"
#include "base/colors.h"

namespace {

TEST(Executables, PlainBuildNeverWritesAnEscape) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.find('\033'), std::string::npos);
}

TEST(Executables, PlainBuildWritesNoEscapeThatTheUserTyped) {
  program_folder pf(MOLK_PLAIN_EXE);
  // Arrow keys and pasted colour codes end up in the typed lines and in the lists.
  const std::string esc(1, kEsc);
  run_result r = pf.run(kEnglishFirstRun + esc + "[A\n77\nnl: " + esc + "[31mRed\nlh\nad 4\n01 01 2000 " + esc +
                        "[32mGreen\nb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "[31mRed")) << r.out;
  EXPECT_TRUE(has(r.out, "[32mGreen"));
  EXPECT_EQ(r.out.find(kEsc), std::string::npos);
}

TEST(Executables, ColourBuildWritesEscapes) {
  program_folder pf(MOLK_EXE);
  run_result r = pf.run("0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find('\033'), std::string::npos);
}

}  // namespace
