// One owner for each idea: the version, the main-menu codes, the known-language
// check and each named constant are written once in src/; the checks find a
// second copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/test_folder.h"
#include "fixture_tree.h"
#include "layer_check.h"
#include "owner_check.h"

namespace {

const std::string kSrc = std::string(MOLK_SOURCE_DIR) + "/src";

using findings = std::vector<std::string>;

const char* const kConfig =
    "#pragma once\n"
    "#define MOLK_VERSION \"1.2.3\"\n"
    "#define MOLK_BUILD \"990101\"\n"
    "#define MOLK_VERSION_AND_BUILD MOLK_VERSION \".\" MOLK_BUILD\n"
    "#  define MOLK_OLD_VERSION \"0.1-old\"\n"
    "inline constexpr const char* kMolkVersion = MOLK_VERSION;\n";

TEST(Owners, CheckerFindsEveryCopyOfTheVersion) {
  struct Case {
    const char* file;
    std::string text;
    findings expected;
  } cases[] = {
      {"app/menu.cc", "put(C_GREEN MOLK_VERSION \".\" C_BLUE MOLK_BUILD);\n", {}},
      {"app/menu.cc", "put(C_GREEN \"1.2.3.\" C_BLUE \"990101\");\n",
       {"app/menu.cc:1: 1.2.3", "app/menu.cc:1: 990101"}},
      {"pdf/book.cc", "\n// made by 1.2.3\n", {"pdf/book.cc:2: 1.2.3"}},
      {"guide/history.cc", "V \"0.1-old\\n\"\n", {"guide/history.cc:1: 0.1-old"}},
      {"base/config.h", std::string(kConfig) + "// 990101\n", {"base/config.h:7: 990101"}},
      {"words/stamp_test.cc", "EXPECT_EQ(v, \"1.2.3\");\n", {}},  // a test spells what it expects
  };
  for (const Case& c : cases) {
    fixture_tree t;
    t.write("base/config.h", kConfig);
    t.write(c.file, c.text);
    EXPECT_EQ(version_copies(t.dir), c.expected) << c.file << ":\n" << c.text;
  }
  fixture_tree t;
  t.write("base/config.h", "inline constexpr const char* kMolkVersion = \"1.2.3\";\n");
  EXPECT_EQ(version_copies(t.dir), (findings{"base/config.h: no MOLK_VERSION", "base/config.h: no MOLK_BUILD",
                                             "base/config.h: no MOLK_OLD_VERSION"}));
}

const char* const kRouter =
    "void run();\n"
    "const main_command kMainCommands[] = {\n"
    "    {menu_command::words_44, \"44\", \"hn\", \"яи\", {\"рт\", \"zb\"}, run,\n"
    "     {\"ять речевые имена\", \"heed speech names\"}, mg::speech_names, true},\n"
    "    {menu_command::quit, \"0\", \"q\", \"й\", {\"Q\", \"Й\"}, run, {\"выход\", \"quit\"}, mg::closing, false},\n"
    "};\n"
    "bool other() { return x == \"lv\"; }\n";

TEST(Owners, CheckerFindsMenuCodesOutsideTheCommandTable) {
  struct Case {
    const char* file;
    const char* text;
    findings expected;
  } cases[] = {
      {"app/menu.cc", "for (const main_command& c : main_commands()) row(c);\n", {}},
      {"app/menu.cc", "if (typed == \"hn\" || typed == \"44\") words();\n",
       {"app/menu.cc:1: \"hn\"", "app/menu.cc:1: \"44\""}},
      {"app/startup.cc", "set_field(cfg->menu_input, \"0\");  // one sign: the loop's end mark\n", {}},
      {"explain/out.cc", "std::string_view in(cfg->menu_input);\n\nif (in == \"яи\") {}\n",
       {"explain/out.cc:3: \"яи\""}},
      {"explain/out.cc", "std::string_view in(cfg->menu_input);\nif (in == \"lv\") {}  // no code of the table\n", {}},
      {"words/keys.cc", "const char* keys[] = {\"zb\", \"hn\"};  // reads no menu_input\n", {}},
      {"app/menu.cc", "// typing \"hn\" runs it\n", {}},
      {"app/router_test.cc", "EXPECT_EQ(find(\"hn\"), words);\n", {}},
  };
  for (const Case& c : cases) {
    fixture_tree t;
    t.write("app/router.cc", kRouter);
    t.write(c.file, c.text);
    EXPECT_EQ(menu_codes_outside_table(t.dir), c.expected) << c.file << ":\n" << c.text;
  }
  fixture_tree t;
  t.write("app/router.cc", "void route();\n");
  EXPECT_EQ(menu_codes_outside_table(t.dir), findings{"app/router.cc: no command table kMainCommands"});
}

TEST(Owners, CheckerFindsLanguageChecksOutsideBilingual) {
  struct Case {
    const char* file;
    const char* text;
    findings expected;
  } cases[] = {
      {"base/bilingual.cc", "bool known(const molk_config* c) { return c->menu_lang_flag == 0 || c->menu_lang_flag == 1; }\n",
       {}},
      {"options/names.cc", "if (!known_language(cfg)) return;\ncfg->menu_lang_flag = 1;\n", {}},
      {"options/names.cc", "\nif (cfg->menu_lang_flag != 0 && cfg->menu_lang_flag != 1) return;\n", {"options/names.cc:2"}},
      {"base/messages.cc", "const bool known = 1 ==cfg->menu_lang_flag;\n", {"base/messages.cc:1"}},
      {"app/rename.cc", "// menu_lang_flag == 1 is English\n", {}},
      {"app/rename_test.cc", "EXPECT_TRUE(test_c0.menu_lang_flag == 1);\n", {}},
  };
  for (const Case& c : cases) {
    fixture_tree t;
    t.write(c.file, c.text);
    EXPECT_EQ(language_checks_outside_bilingual(t.dir), c.expected) << c.file << ":\n" << c.text;
  }
}

TEST(Owners, CheckerFindsAConstantDefinedTwiceWithOneValue) {
  fixture_tree t;
  t.write("explain/cmd21.cc", "namespace {\nconstexpr const char* kRule = \"\\n\" C_BOLD_MAGENTA \"_––_\\n\";\n}\n");
  t.write("explain/cmd22.cc", "constexpr const char* kRule = \"\\n\" C_BOLD_MAGENTA \"_––_\\n\";  // the same\n");
  t.write("base/logs.cc", "constexpr std::string_view kRule = \"----- \\n\";  // another rule of its own\n");
  t.write("base/a.cc", "static const size_t kBig[2] = {1, 2};\nint kOther = 3;\n");
  t.write("words/b.cc", "inline constexpr size_t kBig [2] = {1, 2};\nconst int kOther = 3;\n");
  t.write("words/b_test.cc", "constexpr int kOther = 4;\nconstexpr int kOther2 = 4;\n");
  EXPECT_EQ(repeated_constants(t.dir), (findings{"base/a.cc:1: kBig", "explain/cmd21.cc:2: kRule",
                                                 "explain/cmd22.cc:1: kRule", "words/b.cc:1: kBig"}));
}

TEST(Owners, TheVersionIsWrittenOnlyInItsDefinition) {
  const findings found = version_copies(kSrc);
  EXPECT_TRUE(found.empty()) << "name MOLK_VERSION, MOLK_BUILD or MOLK_OLD_VERSION (base/config.h) instead of:\n"
                             << one_per_line(found);
}

TEST(Owners, MenuCodesAreWrittenOnlyInTheCommandTable) {
  const findings found = menu_codes_outside_table(kSrc);
  EXPECT_TRUE(found.empty()) << "walk the command table (app/router.h main_commands) instead of:\n"
                             << one_per_line(found);
}

TEST(Owners, OnlyBilingualComparesTheLanguageSetting) {
  const findings found = language_checks_outside_bilingual(kSrc);
  EXPECT_TRUE(found.empty()) << "use known_language or yaz (base/bilingual.h) instead of:\n" << one_per_line(found);
}

TEST(Owners, NoConstantIsDefinedTwice) {
  const findings found = repeated_constants(kSrc);
  EXPECT_TRUE(found.empty()) << "one definition in a shared header instead of:\n" << one_per_line(found);
}

}  // namespace
