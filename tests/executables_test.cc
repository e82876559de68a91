#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "base/colors.h"
#include "link_symbols.h"

namespace fs = std::filesystem;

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

// An object both executables link was compiled once, without MOLK_PLAIN: the
// build takes it for one the colours do not reach. No file its compile read (the
// compiler's own dependency file) may name MOLK_PLAIN, or molk-plain would hold
// molk's colours (or molk hold molk-plain's signs).
TEST(Executables, WhatBothExecutablesShareReadsNothingOfTheColours) {
  const std::vector<object_file> objects = objects_listed(MOLK_OBJECT_LIST);
  std::map<std::string, std::set<std::string>> programs_of;  // object path -> the executables that link it
  for (const object_file& o : objects) programs_of[o.path].insert(o.program);
  std::map<std::string, bool> names_it;  // file read -> whether it names MOLK_PLAIN
  std::vector<std::string> shared, found;
  for (const object_file& o : objects) {
    if (o.program != "molk" || programs_of[o.path].size() != 2) continue;
    shared.push_back(o.source);
    for (const std::string& d : dependencies_of(o)) {
      if (d.starts_with("/usr/")) continue;  // a system header
      const fs::path read = (fs::path(o.compile_dir) / d).lexically_normal();
      auto [it, fresh] = names_it.try_emplace(read.string(), false);
      if (fresh) {
        std::ifstream in(read, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        it->second = text.str().find("MOLK_PLAIN") != std::string::npos;
      }
      if (it->second) found.push_back(o.source + " reads " + read.string());
    }
  }
  EXPECT_FALSE(shared.empty()) << "the build shares no object between the executables";
  EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
