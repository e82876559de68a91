// One owner for each idea: the version, the main-menu codes, the block size, the
// language check and each named constant are written once in src/; the checks
// find a second copy in any form a hand could write it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/router.h"
#include "base/output.h"
#include "base/shared_files.h"
#include "fixture_tree.h"
#include "layer_check.h"
#include "owner_check.h"

namespace {

// The real source tree that the five production checks at the end read; the checker tests above
// them build small trees of their own with fixture_tree instead.
const std::string kSrc = std::string(MOLK_SOURCE_DIR) + "/src";

using findings = std::vector<std::string>;

// Keeps only the "file:line: what" form of each finding, in the order found, so the checker tests
// compare places and values and not the code of each line.
findings strs(const std::vector<owner_finding>& found) {
  findings out;
  for (const owner_finding& f : found) out.push_back(f.str());
  return out;
}

// A main-menu code as the command table knows it, in any of its forms.
bool menu_code(std::string_view text) { return find_main_command(text) != nullptr; }
// The table itself, where the codes are written.
const char* const kTableFile = "app/router.cc";
// menu_codes_compared skips literals given this name in kTableFile, so the table's own codes are
// never reported as named copies. A literal compared by hand in that same file is still reported,
// as the app/router.cc case "typed == (\"77\")" shows.
const char* const kTable = "kMainCommands";

// A config header with all three macros. MOLK_OLD_VERSION is written "#  define" to show that the
// spacing after '#' does not matter. MOLK_VERSION_AND_BUILD and kMolkVersion name macros rather
// than literals, so this text alone yields no finding. The three defining literals are left out by
// their token positions.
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
      {"app/menu.cc", "const char* v = \"1.2\" \".3\";\n", {"app/menu.cc:1: 1.2.3"}},
      {"app/menu.cc", "const char* v =\n    \"1.\"\n    C_GREEN \"2.3\";\n", {"app/menu.cc:2: 1.2.3"}},
      {"app/menu.cc", "const char* v = u8\"1\\x2e\" R\"(2.3)\";\n", {"app/menu.cc:1: 1.2.3"}},
      {"app/menu.cc", "long stamp = 990'101;\n", {"app/menu.cc:1: 990101"}},
      {"app/menu.cc", "put(\"1.2\", \".3\");  // two texts, no version\n", {}},
      {"pdf/book.cc", "\n// made by 1.2.3\n", {"pdf/book.cc:2: 1.2.3"}},
      {"pdf/book.cc", "/* made\n   by 1.2.3 */\n", {"pdf/book.cc:1: 1.2.3"}},
      {"guide/history.cc", "V \"0.1-old\\n\"\n", {"guide/history.cc:1: 0.1-old"}},
      {"base/config.h", std::string(kConfig) + "// 990101\n", {"base/config.h:7: 990101"}},
      {"words/stamp_test.cc", "EXPECT_EQ(v, \"1.2.3\");\n", {}},  // a test spells what it expects
  };
  expect_findings_of_each(cases, [](const std::string& dir) { return strs(version_copies(dir)); },
                          {{"base/config.h", kConfig}});
  fixture_tree t;
  t.write("base/config.h", "inline constexpr const char* kMolkVersion = \"1.2.3\";\n");
  EXPECT_EQ(strs(version_copies(t.dir)), (findings{"base/config.h:0: no MOLK_VERSION", "base/config.h:0: no MOLK_BUILD",
                                                   "base/config.h:0: no MOLK_OLD_VERSION"}));
}

// find_main_command decides what a code is, so "xyz" is skipped. A text needs two UTF-8 signs,
// counted by lead bytes: "яи" has four bytes but two signs, while "4" has one. A literal beside
// ==, != or case is found directly. A named one is found where its name is compared, looked up or
// walked by a loop that compares its element. In std::size(kShown) == 2 the widening stops at the
// measuring call size, so no finding is made.
TEST(Owners, CheckerFindsMenuCodesComparedByHandAnywhere) {
  struct Case {
    const char* file;
    const char* text;
    findings expected;
  } cases[] = {
      {"portraits/cmd66.cc", "if (line == \"66\") range();\n", {"portraits/cmd66.cc:1: \"66\""}},
      {"portraits/cmd66.cc", "if (\"ll\" != typed) return;\n", {"portraits/cmd66.cc:1: \"ll\""}},
      {"words/cmd45.cc", "if (std::strcmp(x, \"44\") == 0) words();\n", {"words/cmd45.cc:1: \"44\""}},
      {"words/cmd45.cc", "if (!strncmp(cfg->menu_input, \"hn\", 2)) words();\n", {"words/cmd45.cc:1: \"hn\""}},
      {"words/cmd45.cc", "if (in == std::string_view(\"яи\")) words();\n", {"words/cmd45.cc:1: \"яи\""}},
      {"words/cmd45.cc", "if (in == std::string{\"рт\"}) words();\n", {"words/cmd45.cc:1: \"рт\""}},
      {"words/cmd45.cc", "if (in == \"zb\"sv) words();\n", {"words/cmd45.cc:1: \"zb\""}},
      {"words/cmd45.cc", "if (in ==\n    \"4\" \"4\") words();\n", {"words/cmd45.cc:2: \"44\""}},
      {"words/cmd45.cc", "if (in.compare(\"44\") == 0 || in.starts_with(\"55\")) go();\n",
       {"words/cmd45.cc:1: \"44\"", "words/cmd45.cc:1: \"55\""}},
      {"base/keywords.cc", "return in_x_match_len2(1, t, \"23\");\n", {"base/keywords.cc:1: \"23\""}},
      {"app/router.cc", "if (typed == (\"77\")) lists();\n", {"app/router.cc:1: \"77\""}},
      {"portraits/cmd66.cc", "constexpr std::string_view kRange = \"66\";\nbool typed(std::string_view l) {\n"
                             "  return l == kRange;\n}\n",
       {"portraits/cmd66.cc:3: \"66\" as kRange"}},
      {"portraits/cmd66.cc",
       "const std::string code{\"дл\"}, other(\"cg\");\nif (!std::strcmp(in, code.c_str()) || other == in) {}\n",
       {"portraits/cmd66.cc:2: \"дл\" as code", "portraits/cmd66.cc:2: \"cg\" as other"}},
      // Codes kept in a table and looked up in it, or walked.
      {"portraits/cmd66.cc",
       "constexpr std::string_view kRangeCodes[] = {\"66\", \"ll\",\n                                           \"дд\"};\n"
       "bool typed(std::string_view l) {\n"
       "  return std::find(std::begin(kRangeCodes), std::end(kRangeCodes), l) != std::end(kRangeCodes);\n}\n",
       {"portraits/cmd66.cc:4: \"66\", \"ll\", \"дд\" as kRangeCodes"}},
      {"portraits/cmd66.cc",
       "const std::set<std::string_view> kRangeCodes{\"66\", \"ll\"};\nbool typed(std::string_view l) {\n"
       "  return kRangeCodes.contains(l) || std::ranges::count(kRangeCodes, l);\n}\n",
       {"portraits/cmd66.cc:3: \"66\", \"ll\" as kRangeCodes"}},
      {"portraits/cmd66.cc",
       "static const std::array<std::string_view, 2> kCodes = {\"66\", \"ll\"};\n"
       "for (std::string_view c : kCodes)\n  if (c == line) range();\n",
       {"portraits/cmd66.cc:3: \"66\", \"ll\" as kCodes"}},
      {"portraits/cmd66.cc",
       "const struct {\n  const char* code;\n  int plane;\n} kSides[] = {{\"66\", 1}, {\"77\", 2}};\n"
       "for (const auto& s : kSides) {\n  if (line == s.code) return s.plane;\n}\n",
       {"portraits/cmd66.cc:6: \"66\", \"77\" as kSides"}},
      {"portraits/cmd66.cc",
       "const row kRows[] = {{\"66\", 1}};\nauto r = std::find_if(kRows, kRows + 1, [&](const row& r) { return r.code == l; });\n",
       {"portraits/cmd66.cc:2: \"66\" as kRows"}},
      // A code's hash compared, or switched on.
      {"app/router.cc",
       "switch (code_hash(line)) {\n  case code_hash(\"66\"): range(); break;\n  case \"77\"_h: lists(); break;\n}\n",
       {"app/router.cc:2: \"66\"", "app/router.cc:3: \"77\""}},
      {"app/router.cc", "if (code_hash(line) == code_hash(\"55\")) date();\n", {"app/router.cc:1: \"55\""}},
      {"app/router.cc",
       "constexpr unsigned kRangeHash = code_hash(\"66\");\nswitch (code_hash(line)) {\n  case kRangeHash: range();\n}\n",
       {"app/router.cc:3: \"66\" as kRangeHash"}},
      // A file whose name holds "test" is read like any other.
      {"portraits/latest_range.cc", "if (line == \"66\") range();\n", {"portraits/latest_range.cc:1: \"66\""}},
      // Not compared, or not a code.
      {"portraits/cmd66.cc", "const char* kRange = \"66\";\nput(kRange);\n", {}},
      {"portraits/cmd66.cc", "const char* kShown[] = {\"66\", \"77\"};\nfor (const char* c : kShown) put(c);\n"
                             "if (std::size(kShown) == 2) put(kShown[0]);\n", {}},
      {"app/router.cc", "const main_command kMainCommands[] = {{menu_command::range_66, \"66\", \"ll\", \"дд\"}};\n"
                        "for (const main_command& c : kMainCommands)\n  if (c.cmd == cmd) return &c;\n", {}},
      {"words/cmd45.cc", "put(C_YELLOW \"44\" C_GREEN);\nconst char* aliases[] = {\"44\"};\n", {}},
      {"words/cmd45.cc", "if (in == \"4\") return; if (in == \"0\") quit();  // one sign\n", {}},
      {"words/cmd45.cc", "if (in == \"xyz\") return;\n", {}},
      {"words/cmd45.cc", "// line == \"66\"\n", {}},
      {"words/cmd45_test.cc", "EXPECT_TRUE(line == \"44\");\n", {}},
  };
  // Runs every case with the real command lookup and the real table's file and name, as the
  // production check does.
  expect_findings_of_each(cases, [](const std::string& dir) { return strs(menu_codes_compared(dir, menu_code, kTableFile, kTable)); });
}

// Mentions are read one by one and are not merged, so the two reads on one line give two findings.
// A name followed by a plain "=" is a write: the assignment, the designated initializer and the
// left side of a copy are skipped. "^=" is a single other token, so it counts as a read. Comments
// and string literals hold no identifier token.
TEST(Owners, CheckerFindsEveryReadOfTheLanguageSettingOutsideBilingual) {
  struct Case {
    const char* file;
    const char* text;
    findings expected;
  } cases[] = {
      {"base/bilingual.cc", "int yaz(const molk_config* c) { return c && c->menu_lang_flag == 1 ? 1 : 0; }\n", {}},
      {"base/config.h", "struct molk_config {\n  int32_t menu_lang_flag;\n};\n", {}},
      {"options/names.cc", "if (!known_language(cfg)) return;\ncfg->menu_lang_flag = 1;\n", {}},
      {"options/names.cc", "molk_config c{.menu_lang_flag = 0};\n", {}},
      {"options/names.cc", "\nif (cfg->menu_lang_flag != 0 && cfg->menu_lang_flag != 1) return;\n",
       {"options/names.cc:2: menu_lang_flag", "options/names.cc:2: menu_lang_flag"}},
      {"base/messages.cc", "const bool known = 1 ==cfg->menu_lang_flag;\n", {"base/messages.cc:1: menu_lang_flag"}},
      {"words/cmd44.cc", "if (cfg->menu_lang_flag > 0) english();\n", {"words/cmd44.cc:1: menu_lang_flag"}},
      {"words/cmd44.cc", "put(cfg->menu_lang_flag ? en : ru);\n", {"words/cmd44.cc:1: menu_lang_flag"}},
      {"words/cmd44.cc", "if (!c.menu_lang_flag) russian();\n", {"words/cmd44.cc:1: menu_lang_flag"}},
      {"words/cmd44.cc", "const int lang = cfg->\n    menu_lang_flag;\n", {"words/cmd44.cc:2: menu_lang_flag"}},
      {"words/cmd44.cc", "return cfg->menu_lang_flag;\n", {"words/cmd44.cc:1: menu_lang_flag"}},
      {"words/cmd44.cc", "to->menu_lang_flag = from->menu_lang_flag;\n", {"words/cmd44.cc:1: menu_lang_flag"}},
      {"words/cmd44.cc", "cfg->menu_lang_flag ^= 1;\n", {"words/cmd44.cc:1: menu_lang_flag"}},
      {"app/rename.cc", "// menu_lang_flag == 1 is English\nload(\"menu_lang_flag:\");\n", {}},
      {"app/rename_test.cc", "EXPECT_TRUE(test_c0.menu_lang_flag == 1);\n", {}},
      {"portraits/latest_range.cc", "if (cfg->menu_lang_flag > 0) english();\n",
       {"portraits/latest_range.cc:1: menu_lang_flag"}},
      {"portraits/contest.h", "#include \"base/test_only.h\"\ninline int lang(const molk_config* c) { return c->menu_lang_flag; }\n", {}},
  };
  // The header case includes base/test_only.h and has no finding, so such a file is treated as
  // test code and not read.
  expect_findings_of_each(cases,
                          [](const std::string& dir) { return strs(language_reads_outside_bilingual(dir)); });
}

TEST(Owners, CheckerFindsTheBlockSizeInEveryFormOfItsValue) {
  struct Case {
    const char* text;
    findings expected;  // in explain/rows.cc
  } cases[] = {
      {"if (n < 65536) return;\n", {"explain/rows.cc:1: 65536"}},
      {"if (n < 65'536) return;\n", {"explain/rows.cc:1: 65'536"}},
      {"if (n < 0x10000 || m > 0X1'0000u) return;\n", {"explain/rows.cc:1: 0x10000"}},
      {"if (n < 0200000) return;\n", {"explain/rows.cc:1: 0200000"}},
      {"if (n < 0b1'0000'0000'0000'0000) return;\n", {"explain/rows.cc:1: 0b1'0000'0000'0000'0000"}},
      {"if (n < 1<<16) return;\n", {"explain/rows.cc:1: 1 << 16"}},
      {"if (n < (1u << 16)) return;\n", {"explain/rows.cc:1: 1u << 16"}},
      {"constexpr size_t kStep = size_t{1} << 16;\n", {"explain/rows.cc:1: kStep = size_t{1} << 16"}},
      {"constexpr size_t kStep = std::size_t(1) << 16;\n", {"explain/rows.cc:1: kStep = std::size_t(1) << 16"}},
      {"auto n = static_cast<size_t>(1) << 16;\n", {"explain/rows.cc:1: static_cast<size_t>(1) << 16"}},
      {"char room[64 * 1024];\n", {"explain/rows.cc:1: 64 * 1024"}},
      {"f(x, 1024 *\n     64);\n", {"explain/rows.cc:1: 1024 * 64"}},
      {"g(2 * 32768);\n", {"explain/rows.cc:1: 2 * 32768"}},
      {"h((1 << 8) << 8);\n", {"explain/rows.cc:1: (1 << 8) << 8"}},
      {"h(65536 * 2);  // a part of it\n", {"explain/rows.cc:1: 65536"}},
      {"constexpr size_t kStep =\n    size_t{1} << 16;\n", {"explain/rows.cc:2: kStep = size_t{1} << 16"}},
      // Through names: the file's own constants and macros, a header's, the system's.
      {"constexpr unsigned kShift = 16;\nsize_t n = 1ul << kShift;\n", {"explain/rows.cc:2: 1ul << kShift"}},
      {"enum { kHalfBlock = 0x8000 };\nchar room[kHalfBlock * 2];\n", {"explain/rows.cc:2: kHalfBlock * 2"}},
      {"#define SHIFT (8 + 8)\nchar room[1 << SHIFT];\n", {"explain/rows.cc:2: 1 << SHIFT"}},
      {"#include <cstdint>\nsize_t n = UINT16_MAX + 1ul;\n", {"explain/rows.cc:2: UINT16_MAX + 1ul"}},
      {"#include <climits>\nsize_t n = size_t{USHRT_MAX} + 1;\n", {"explain/rows.cc:2: size_t{USHRT_MAX} + 1"}},
      {"#include <limits>\nauto n = std::numeric_limits<uint16_t>::max() + 1;\n",
       {"explain/rows.cc:2: std::numeric_limits<uint16_t>::max() + 1"}},
      {"#include \"base/output.h\"\nsize_t n = 1 << kBlockShift;\n", {"explain/rows.cc:2: 1 << kBlockShift"}},
      // The owner's name is a use, not a copy; so are names of other values.
      {"#include \"base/output.h\"\nchar room[kConsoleBlock];\nsize_t n = size_t{kConsoleBlock};\n", {}},
      {"int shift = 16;\nsize_t n = 1ul << shift;  // not a constant\n", {}},
      // Other values, names, texts and comments.
      {"if (n < 65535 || n < 1 << 15 || n < 2 * kConsoleBlock) return;\n", {}},
      {"put(\"65536\");  // 65536\n", {}},
      {"double d = 65536.0;\n", {}},
  };
  // Each case gets a fresh tree, so the names of one case never reach another.
  for (const Case& c : cases) {
    fixture_tree t;
    // The owner header defines kConsoleBlock as 1 << 16, which is skipped as the owner's
    // definition. It also defines kBlockShift as 4 * 4 = 16, which lets "1 << kBlockShift" be read
    // as 65536 through an included header.
    t.write("base/output.h",
            "inline constexpr size_t kConsoleBlock = 1 << 16;\ninline constexpr int kBlockShift = 4 * 4;\n");
    t.write("explain/rows.cc", c.text);
    // Both test files spell 65536 and every expectation ignores them, showing that test sources
    // are not read.
    t.write("explain/rows_test.cc", "EXPECT_EQ(kConsoleBlock, 65536u);\n");
    t.write("explain/rows_test_util.h", "#include \"base/test_only.h\"\nconstexpr size_t kBlock = 1 << 16;\n");
    EXPECT_EQ(strs(values_equal_to(t.dir, 65536, "base/output.h", "kConsoleBlock")), c.expected) << c.text;
  }
  // The owner is matched by file and name together, so the same name defined with the value in
  // another header is still a copy.
  fixture_tree t;
  t.write("base/output.h", "inline constexpr size_t kConsoleBlock = 1 << 16;\n");
  t.write("words/stamp.h", "inline constexpr size_t kConsoleBlock = 65536;  // another header's\n");
  EXPECT_EQ(strs(values_equal_to(t.dir, 65536, "base/output.h", "kConsoleBlock")),
            findings{"words/stamp.h:1: kConsoleBlock = 65536"});
}

// An allowance covers a finding in its own file whose code or what holds the fragment. The second
// finding has the right file but no "kHead =", so it stays, shown with its code in brackets. The
// second allowance then covers nothing and is reported after all uncovered findings.
TEST(Owners, AnAllowanceCoversItsSitesAndIsReportedWhenNothingNeedsIt) {
  const std::vector<owner_finding> found = {
      {"words/stamp.h", 3, "kHead = 64 * 1024", "inline constexpr size_t kHead = 64 * 1024;"},
      {"explain/rows.cc", 9, "65536", "if (n < 65536) return;"},
  };
  const allowance allowed[] = {
      {"words/stamp.h", "kHead =", "the head of a dictionary read for its stamp"},
      {"explain/rows.cc", "kHead =", "named in another file"},
  };
  EXPECT_EQ(unexplained(found, allowed),
            (findings{"explain/rows.cc:9: 65536   [if (n < 65536) return;]", "no longer found: explain/rows.cc: kHead ="}));
}

// Definitions are grouped by name and value, and a group is reported only when it has two or more
// places. The output is sorted as a whole.
TEST(Owners, CheckerFindsAConstantDefinedTwiceWithOneValue) {
  fixture_tree t;
  t.write("explain/cmd21.cc", "namespace {\nconstexpr const char* kRule = \"\\n\" C_BOLD_MAGENTA \"_––_\\n\";\n}\n");
  t.write("explain/cmd22.cc", "constexpr const char* kRule = \"\\n\" C_BOLD_MAGENTA \"_––_\\n\";  // the same\n");
  t.write("base/logs.cc", "constexpr std::string_view kRule = \"----- \\n\";  // another rule of its own\n");
  // "int kOther = 3" is not const, so b.cc's kOther is defined only once among the files read and
  // is not reported. b_test.cc's copies are not read.
  t.write("base/a.cc", "static const size_t kBig[2] = {1, 2};\nint kOther = 3;\n");
  t.write("words/b.cc", "inline constexpr size_t kBig [2] = {1, 2};\nconst int kOther = 3;\n");
  // A test file, so neither kOther nor kOther2 here can join a group.
  t.write("words/b_test.cc", "constexpr int kOther = 4;\nconstexpr int kOther2 = 4;\n");
  // However the definition is split over lines, or its value spelled; inside a
  // function, or beside another name.
  t.write("base/shared_files.h", "inline constexpr long kLockWaitMs = 3000;\n");
  // 3'000 reads as the number 3000, so it groups with the shared header's 3000 although its
  // spelling and line split differ.
  t.write("app/rename.cc", "namespace {\nconstexpr long kLockWaitMs =\n    3'000;\n}\n");
  // kMask is a local constant beside kLow in one declaration, and 0x80 is 128, the value of
  // latest_b.cc's kMask.
  t.write("base/a.h", "int f() {\n  constexpr unsigned kMask = 0x80, kLow = 1;\n  return kMask + kLow;\n}\n");
  // kRoom is kStep * 75 = 4 * 75 = 300, the value of d.cc's kRoom{300}.
  t.write("words/c.h", "constexpr int kStep = 4;\nconstexpr int kRoom = kStep * 75;\n");
  t.write("words/d.cc", "constexpr long kRoom{300};  // the same value, spelled otherwise\n");
  t.write("words/latest_b.cc", "int g() {\n  constexpr unsigned kMask = 128;\n  return kMask;\n}\n");
  EXPECT_EQ(repeated_constants(t.dir),
            (findings{"app/rename.cc:2: kLockWaitMs", "base/a.cc:1: kBig", "base/a.h:2: kMask",
                      "base/shared_files.h:1: kLockWaitMs", "explain/cmd21.cc:2: kRule", "explain/cmd22.cc:1: kRule",
                      "words/b.cc:1: kBig", "words/c.h:2: kRoom", "words/d.cc:1: kRoom", "words/latest_b.cc:2: kMask"}));
}

// The sites that stay, each with why.
const allowance kMenuCodeAllowed[] = {
    {"options/option_keys.cc", "as kRows",
     "the option keys' own table: \"cn\" is the key of the PDF contents, which the quotations' \"ст\" also spells "
     "when struck on the Latin layout; its rows are compared by their other fields"},
};
// Both fragments match the code of lines in app/config_files.cc. If either stops matching,
// unexplained reports it as no longer found.
const allowance kLanguageAllowed[] = {
    {"app/config_files.cc", "NUM(menu_lang_flag)", "the configuration files' field table saves the setting as a number"},
    {"app/config_files.cc", "&cfg->menu_lang_flag", "the loader reads the setting from a configuration file"},
};
// Each fragment "kName =" matches the what of a named constant's finding, which reads "kName =
// expression".
const allowance kBlockSizeAllowed[] = {
    {"words/dict_stamp.h", "kStampHeadBytes =", "how much of a dictionary is read for its stamp, a size of its own"},
    {"base/platform.cc", "kReadStep =", "the least growth of the room for a file longer than it was"},
    {"words/cmd44_pipeline.cc", "kSizingSample =", "the bytes of a words stream worked before its output is sized"},
    {"base/whole_files.h", "kEditRoom =", "the room an edit's read leaves after the text for what the edit adds at its end"},
};
// "3000 * delay" matches the code of the line, because only the literal 3000 there equals the lock
// wait and the what would hold just "3000".
const allowance kLockWaitAllowed[] = {
    {"base/wrapping.h", "3000 * delay", "the wrapping printers' pause for each unit of their delay setting"},
    {"guide/info_print.cc", "kPathLimit =", "the longest path an information PDF is written to"},
    {"pdf/pdf.h", "kBackCoverSize =", "the room a buffer gives the PDF back cover"},
};

// No allowances are given, so any copy of a version value in src/ fails the test.
TEST(Owners, TheVersionIsWrittenOnlyInItsDefinition) {
  const findings found = unexplained(version_copies(kSrc), {});
  EXPECT_TRUE(found.empty()) << "name MOLK_VERSION, MOLK_BUILD or MOLK_OLD_VERSION (base/config.h) instead of:\n"
                             << one_per_line(found);
}

// The one allowance matches "as kRows" in the what of findings in options/option_keys.cc, so it
// covers that file's table of codes however many lines compare it.
TEST(Owners, MenuCodesAreComparedOnlyThroughTheCommandTable) {
  const findings found = unexplained(menu_codes_compared(kSrc, menu_code, kTableFile, kTable), kMenuCodeAllowed);
  EXPECT_TRUE(found.empty()) << "ask the command table (app/router.h find_main_command, main_command_of) instead of:\n"
                             << one_per_line(found);
}

TEST(Owners, OnlyBilingualReadsTheLanguageSetting) {
  const findings found = unexplained(language_reads_outside_bilingual(kSrc), kLanguageAllowed);
  EXPECT_TRUE(found.empty()) << "use yaz, pick or known_language (base/bilingual.h) instead of:\n"
                             << one_per_line(found);
}

// Every other spelling of a named value in src/ is allowed with its reason.
void expect_named_wherever_meant(uint64_t value, const std::string& file, const std::string& name,
                                 std::span<const allowance> allowed) {
  // Reports every spelling of value that no allowance covers, plus each allowance that covers
  // nothing.
  const findings found = unexplained(values_equal_to(kSrc, value, file, name), allowed);
  EXPECT_TRUE(found.empty()) << "name " << name << " (" << file << "), or allow a constant of another meaning with "
                             << "its reason, instead of:\n"
                             << one_per_line(found);
}

TEST(Owners, TheBlockSizeIsNamedWhereverItIsMeant) {
  // The value comes from kConsoleBlock itself, so a change to the constant moves the search with
  // it.
  expect_named_wherever_meant(kConsoleBlock, "base/output.h", "kConsoleBlock", kBlockSizeAllowed);
}

// The one bound of a wait for another program's lock.
TEST(Owners, TheLockWaitIsNamedWhereverItIsMeant) {
  // The value comes from kLockWaitMs itself, and only its definition in base/file_waits.h is left
  // out of the search.
  expect_named_wherever_meant(kLockWaitMs, "base/file_waits.h", "kLockWaitMs", kLockWaitAllowed);
}

TEST(Owners, NoConstantIsDefinedTwice) {
  // No allowances apply here: any name defined twice with one value fails.
  const findings found = repeated_constants(kSrc);
  EXPECT_TRUE(found.empty()) << "one definition in a shared header instead of:\n" << one_per_line(found);
}

}  // namespace
