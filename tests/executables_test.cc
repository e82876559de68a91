#include <gtest/gtest.h>

#include "e2e_util.h"

namespace {

TEST(Executables, PlainBuildNeverWritesAnEscape) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.find('\033'), std::string::npos);
}

TEST(Executables, ColourBuildWritesEscapes) {
  program_folder pf(MOLK_EXE);
  run_result r = pf.run("0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find('\033'), std::string::npos);
}

}  // namespace
