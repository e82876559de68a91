// End-to-end tests of the initial dictionaries writer started by the first start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

TEST(InitialDicts, FirstStartWritesTheChosenSetsAndMakesThemActive) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\nsee\ntk 3 1\n+\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "writing of initial dictinaries"));
  EXPECT_TRUE(has(r.out, "'english nouns' set 3 was written"));
  const std::string english = pf.read("molk-dicts/english-nouns");
  EXPECT_EQ(count_of(english, ".-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.\n"), 81u);
  EXPECT_EQ(count_of(english, "`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`\n\n\n"), 81u);
  EXPECT_EQ(count_of(english, ")--'"), 972u);
  EXPECT_TRUE(has(english, "DICTIONARY STAMP"));
  EXPECT_EQ(count_of(pf.read("molk-dicts/clean-russian-nouns"), ")--'"), 972u);
  const std::string user = pf.read("molk-setups/molk-user-config");
  EXPECT_TRUE(has(user, "filename_dict_1: english-nouns")) << user;
  EXPECT_TRUE(has(user, "filename_dict_2: clean-russian-nouns"));
  EXPECT_TRUE(has(user, "alphabet_for_dict_1: 2"));
  EXPECT_TRUE(has(user, "portrait_dicts: 12"));

  // With a dictionary in place the next start goes straight on.
  r = pf.run("\n0\n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_FALSE(has(r.out, "writing of initial dictinaries"));
}

TEST(InitialDicts, TheSetsAFirstStartConnectsAreSavedAtOnce) {
  const char* user = "molk-setups/molk-user-config";
  program_folder pf(MOLK_PLAIN_EXE);
  {
    running_instance first(pf, "2\ntk 1 3\n+\n");
    ASSERT_TRUE(first.wait_for("'english nouns' set 3 was written", 20));
    // Still in the writer, long before the exit.
    for (int i = 0; i < 500 && !pf.exists(user); ++i) usleep(20000);
    EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: clean-russian-nouns");
    EXPECT_EQ(saved_line(pf, "filename_dict_2"), "filename_dict_2: english-nouns");
    EXPECT_EQ(saved_line(pf, "portrait_dicts"), "portrait_dicts: 12");
    EXPECT_EQ(first.finish("b\n0\n").exit_code, 0);
  }
  // A writer left without writing connects nothing: the settings wait for the exit.
  program_folder other(MOLK_PLAIN_EXE);
  running_instance first(other, "2\nb\n");
  ASSERT_TRUE(first.wait_for("Choose :", 20));
  EXPECT_FALSE(other.exists(user));
  EXPECT_EQ(first.finish("0\n").exit_code, 0);
  EXPECT_TRUE(other.exists(user));
}

TEST(InitialDicts, GoingBackWritesNothing) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\ntk 1\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_FALSE(pf.exists("molk-dicts/clean-russian-nouns"));
  EXPECT_TRUE(has(r.out, "Have a nice day"));
}

// A target name that the settings could not give back at the next start (a control
// sign, a byte outside UTF-8, a '/') is refused when
// typed, with the notice of the name options saying the part of the rule it breaks:
// nothing is written under it, the set goes to its own name, and the next start uses
// what was written.
TEST(InitialDicts, ATargetNameTheSettingsCouldNotGiveBackIsRefused) {
  struct Case {
    std::string typed, shown, rule;
  };
  const char* control = "a file name holds no control sign and no byte outside UTF-8";
  const Case cases[] = {
      {"my\x01" "dict\x1b[31m", "my?dict?[31m", control},
      {"my\xff" "dict", "my?dict", control},
      {"tab\tname", "tab?name", control},
      {"my/dict", "my/dict", "a file name is a plain name inside its folder, without '/'"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run("2\ntk 3\nnm 3 " + c.typed + "\n+\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(unwrapped(r.out), unwrapped("> does not fit: '" + c.shown + "' " + c.rule))) << c.shown << r.out;
    EXPECT_TRUE(has(r.out, "'english nouns' set 3 was written")) << c.shown;
    std::vector<std::string> dicts;
    for (const auto& e : std::filesystem::directory_iterator(pf.path("molk-dicts")))
      dicts.push_back(e.path().filename().string());
    EXPECT_EQ(dicts, std::vector<std::string>{"english-nouns"}) << c.shown;
    EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: english-nouns") << c.shown;
    // The next start takes the dictionary written, and asks for none.
    r = pf.run("\n0\n");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(has(r.out, "out of its range")) << c.shown << r.out;
    EXPECT_FALSE(has(r.out, "writing of initial dictinaries")) << c.shown;
  }
}

// The longest target name the writer's line takes (its 254 bytes less "nm3 ") is
// written, made active and read back whole at the next start.
TEST(InitialDicts, TheLongestTargetNameIsWrittenAndReadBackWhole) {
  const std::string name = std::string(248, 'n') + "ж";
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run("2\ntk 3\nnm3 " + name + "\n+\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "does not fit")) << r.out;
  EXPECT_TRUE(pf.exists("molk-dicts/" + name));
  EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: " + name);
  r = pf.run("\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "out of its range")) << r.out;
  EXPECT_FALSE(has(r.out, "writing of initial dictinaries")) << r.out;
  EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: " + name);
}

}  // namespace
