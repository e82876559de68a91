// The guards see through a new name: a small tree shaped like src/ passes them
// all, and each violation a hand could plant in it, in the spelling a maintainer
// would reach for first, fails the guard that owns its idea.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/router.h"
#include "fixture_tree.h"
#include "globals_check.h"
#include "layer_check.h"
#include "link_symbols.h"
#include "owner_check.h"

namespace {

using findings = std::vector<std::string>;

// The tree's writable globals below app/, as its list names them.
const known_global kTreeGlobals[] = {
    {"base/prompts.cc", "g_in", "the standard input as the line readers share it", "at_end pos"},
};

// What every guard finds in a tree, one line per finding, guard by guard.
findings all_findings(const fixture_tree& t) {
  findings out;
  const std::vector<object_file> objects = t.compiled();
  for (const std::string& f : upward_includes(t.dir)) out.push_back("include: " + f);
  for (const std::string& f : upward_reads(objects, t.dir)) out.push_back("reads: " + f);
  for (const std::string& f : test_helper_includes(t.dir)) out.push_back("test helper: " + f);
  for (const std::string& f : global_configuration_reads(t.dir)) out.push_back("configuration: " + f);
  for (const std::string& f : upward_uses(objects)) out.push_back("layers: " + f);
  const list_differences globals = compared_with_list(writable_globals_below_app(objects), kTreeGlobals);
  for (const auto* list : {&globals.unlisted, &globals.changed, &globals.gone})
    for (const std::string& f : *list) out.push_back("globals: " + f);
  auto add = [&](const char* guard, const std::vector<owner_finding>& found) {
    for (const owner_finding& f : found) out.push_back(std::string(guard) + ": " + f.str());
  };
  add("version", version_copies(t.dir));
  add("menu code",
      menu_codes_compared(
          t.dir, [](std::string_view s) { return find_main_command(s) != nullptr; }, "app/router.cc", "kMainCommands"));
  add("language", language_reads_outside_bilingual(t.dir));
  add("block size", values_equal_to(t.dir, 65536, "base/output.h", "kConsoleBlock"));
  add("lock wait", values_equal_to(t.dir, 3000, "base/file_waits.h", "kLockWaitMs"));
  for (const std::string& f : repeated_constants(t.dir)) out.push_back("constant: " + f);
  return out;
}

// A tree in the shape of src/, every idea with its owner and a use of it.
void write_sound_tree(const fixture_tree& t) {
  t.write("base/config.h",
          "#pragma once\n"
          "#define MOLK_VERSION \"0.99.1\"\n"
          "#define MOLK_BUILD \"260107\"\n"
          "#define MOLK_OLD_VERSION \"0.98x-old\"\n"
          "struct molk_config {\n  int menu_lang_flag;\n  char menu_input[256];\n};\n");
  t.write("base/bilingual.h", "#pragma once\n#include \"base/config.h\"\nint yaz(const molk_config* cfg);\n");
  t.write("base/bilingual.cc",
          "#include \"base/bilingual.h\"\n"
          "int yaz(const molk_config* cfg) { return cfg && cfg->menu_lang_flag == 1 ? 1 : 0; }\n");
  t.write("base/output.h", "#pragma once\ninline constexpr unsigned long kConsoleBlock = 1 << 16;\n");
  t.write("base/messages.cc",
          "#include \"base/bilingual.h\"\n"
          "const char* done_text(const molk_config* cfg) { return yaz(cfg) ? \"done\" : \"готово\"; }\n");
  t.write("base/files.cc", "int file_calls(int n) { return n + 1; }\n");
  t.write("words/cmd44.cc",
          "#include \"base/bilingual.h\"\n"
          "int words_in_english(const molk_config* cfg) { return yaz(cfg); }\n");
  t.write("portraits/cmd66.cc",
          "#include <string_view>\n"
          "bool range_typed(std::string_view line) { return !line.empty(); }\n");
  t.write("explain/explain_rows.cc",
          "#include \"base/output.h\"\n"
          "bool block_full(unsigned long size) { return size >= kConsoleBlock; }\n");
  t.write("app/startup.cc",
          "#include \"base/config.h\"\n"
          "molk_config molk_c0;\n"
          "int start() { return molk_c0.menu_lang_flag = 0; }\n");
  t.write("app/rename_by_language.cc",
          "#include \"base/config.h\"\n"
          "void follow_interface_language(molk_config* cfg) { cfg->menu_lang_flag = 1; }\n");
  t.write("app/main_menu.cc",
          "#include \"base/config.h\"\n"
          "const char* version_line() { return MOLK_VERSION \".\" MOLK_BUILD; }\n");
  t.write("app/rename_by_language.h",
          "#pragma once\nstruct molk_config;\nvoid follow_interface_language(molk_config* cfg);\n");
  // The standard input, a listed global; the lock's one bound; a limit and its users.
  t.write(
      "base/prompts.cc",
      "namespace {\nstruct input_state {\n  bool at_end = false;\n  unsigned long pos = 0;\n};\ninput_state g_in;\n}\n"
      "bool input_ended() { return g_in.at_end || g_in.pos > 0; }\n");
  t.write("base/file_waits.h", "#pragma once\ninline constexpr long kLockWaitMs = 3000;\n");
  t.write("base/file_waits.cc",
          "#include \"base/file_waits.h\"\nbool waited_enough(long ms) { return ms >= kLockWaitMs; }\n");
  t.write("words/word_limits.h", "#pragma once\ninline constexpr int kMaxWords = 300;\n");
  t.write("words/cmd45.cc", "#include \"words/word_limits.h\"\nbool full(int n) { return n >= kMaxWords; }\n");
  // The tests' mark (empty here, so that the tree compiles) and a helper carrying it.
  t.write("base/test_only.h", "#pragma once\n");
  t.write("base/fixed_clock.h", "#pragma once\n#include \"base/test_only.h\"\ninline long fixed_now() { return 1; }\n");
  t.write("base/molk_time.cc", "long now() { return 2; }\n");
}

TEST(Guards, PassASoundTreeAndFailOnEachViolationPlantedInIt) {
  fixture_tree t;
  write_sound_tree(t);
  EXPECT_EQ(all_findings(t), findings{});

  // The configuration through an accessor defined in app.
  t.write("base/messages.cc",
          "#include \"base/bilingual.h\"\n"
          "const char* done_text(const molk_config* cfg) { return yaz(cfg) ? \"done\" : \"готово\"; }\n"
          "molk_config* program_config();\n"
          "int said_in_english() { return yaz(program_config()); }\n"
          // A hook that app sets: the notices' configuration kept below app.
          "const molk_config* notice_cfg = nullptr;\n");
  t.write("app/startup.cc",
          "#include \"base/config.h\"\n"
          "molk_config molk_c0;\n"
          "int start() { return molk_c0.menu_lang_flag = 0; }\n"
          "molk_config* program_config() { return &molk_c0; }\n"
          "extern const molk_config* notice_cfg;\n"
          "void hook_notices() { notice_cfg = &molk_c0; }\n");
  // The version split in two literals.
  t.write("app/main_menu.cc",
          "#include \"base/config.h\"\n"
          "const char* version_line() { return MOLK_VERSION \".\" MOLK_BUILD; }\n"
          "const char* short_version() { return \"0.99\" \".1\"; }\n");
  // A menu code compared by hand in portraits.
  t.write("portraits/cmd66.cc",
          "#include <string_view>\n"
          "bool range_typed(std::string_view line) { return line == \"66\"; }\n");
  // The language setting read instead of the language check.
  t.write("words/cmd44.cc",
          "#include \"base/bilingual.h\"\n"
          "int words_in_english(const molk_config* cfg) { return cfg->menu_lang_flag > 0; }\n");
  // The block size as a shift.
  t.write("explain/explain_rows.cc",
          "#include \"base/output.h\"\n"
          "bool block_full(unsigned long size) { return size >= (1<<16); }\n");
  // A call upward through a forward declaration.
  t.write("base/files.cc",
          "int file_calls(int n) { return n + 1; }\n"
          "struct molk_config;\n"
          "void follow_interface_language(molk_config* cfg);\n"
          "void reread(molk_config* cfg) { follow_interface_language(cfg); }\n");
  EXPECT_EQ(all_findings(t),
            (findings{
                "layers: base/files.cc uses follow_interface_language(molk_config*), defined in "
                "app/rename_by_language.cc",
                "layers: base/messages.cc uses program_config(), defined in app/startup.cc",
                "globals: base/messages.cc: notice_cfg",
                "version: app/main_menu.cc:3: 0.99.1",
                "menu code: portraits/cmd66.cc:2: \"66\"",
                "language: words/cmd44.cc:2: menu_lang_flag",
                "block size: explain/explain_rows.cc:2: 1 << 16",
            }));
}

// Each violation in the disguises that slipped past the guards before: a name
// holding "test", a table and a lookup, a hash, a value built from names, a
// field added to a listed global, a helper named like program code, an include
// through a macro, a second bound of one wait, a definition split over lines,
// and code only molk-plain's build compiles.
TEST(Guards, FailOnEachViolationInTheDisguisesAHandReachesForNext) {
  fixture_tree t;
  write_sound_tree(t);
  EXPECT_EQ(all_findings(t), findings{});

  t.write("portraits/latest_range.cc",
          "#include <string_view>\n#include \"base/config.h\"\n"
          "bool range_typed(std::string_view line) { return line == \"66\"; }\n"
          "bool english(const molk_config* cfg) { return cfg->menu_lang_flag > 0; }\n"
          "unsigned long block() { return 1 << 16; }\n");
  t.write("portraits/cmd66.cc",
          "#include <algorithm>\n#include <iterator>\n#include <string_view>\n"
          "constexpr std::string_view kRangeCodes[] = {\"66\", \"ll\", \"дд\"};\n"
          "bool range_typed(std::string_view line) {\n"
          "  return std::find(std::begin(kRangeCodes), std::end(kRangeCodes), line) != std::end(kRangeCodes);\n}\n"
          "constexpr int kMaxWords =\n    300;\n"
          "int words_left(int n) { return kMaxWords - n; }\n");
  t.write("words/cmd44.cc",
          "#include <string_view>\n"
          "constexpr unsigned code_hash(std::string_view s) {\n"
          "  unsigned h = 0;\n  for (char c : s) h = h * 31 + static_cast<unsigned char>(c);\n  return h;\n}\n"
          "int words(std::string_view line) {\n  switch (code_hash(line)) {\n"
          "    case code_hash(\"44\"): return 1;\n    default: return 0;\n  }\n}\n");
  t.write("explain/explain_rows.cc",
          "#include <cstdint>\n#include \"base/output.h\"\n"
          "constexpr unsigned kShift = 16;\n"
          "bool block_full(unsigned long size) {\n"
          "  return size >= UINT16_MAX + 1ul ||\n"
          "         size >= 1ul << kShift;\n}\n");
  t.write("base/prompts.cc",
          "namespace {\nstruct input_state {\n  bool at_end = false;\n  bool said_english = false;\n"
          "  unsigned long pos = 0;\n};\ninput_state g_in;\n}\n"
          "bool input_ended() { return g_in.at_end || g_in.said_english || g_in.pos > 0; }\n");
  t.write("base/molk_time.cc", "#include \"base/fixed_clock.h\"\nlong now() { return fixed_now(); }\n");
  t.write("base/files.cc",
          "#define RENAMING \"app/rename_by_language.h\"\n#include RENAMING\n"
          "int file_calls(int n) { return n + 1; }\n");
  t.write("app/rename_by_language.cc",
          "#include \"base/config.h\"\n"
          "void follow_interface_language(molk_config* cfg) { cfg->menu_lang_flag = 1; }\n"
          "constexpr long kFolderWaitMs = 3000;\n"
          "bool folder_waited(long ms) { return ms >= kFolderWaitMs; }\n");
  t.write("base/messages.cc",
          "#include \"base/bilingual.h\"\n"
          "const char* done_text(const molk_config* cfg) { return yaz(cfg) ? \"done\" : \"готово\"; }\n"
          "#ifdef MOLK_PLAIN\n"
          "int g_plain_notices;\n"
          "void follow_interface_language(molk_config* cfg);\n"
          "void plain_notice(molk_config* cfg) { ++g_plain_notices; follow_interface_language(cfg); }\n"
          "#endif\n");
  EXPECT_EQ(all_findings(t),
            (findings{
                "include: base/files.cc:2: app/rename_by_language.h through RENAMING",
                "reads: base/files.cc reads app/rename_by_language.h",
                "test helper: base/molk_time.cc:1: base/fixed_clock.h",
                "layers: base/messages.cc uses follow_interface_language(molk_config*), defined in "
                "app/rename_by_language.cc",
                "globals: base/messages.cc: g_plain_notices",
                "globals: base/prompts.cc: g_in holds {at_end said_english pos}, listed as {at_end pos}",
                "menu code: portraits/cmd66.cc:6: \"66\", \"ll\", \"дд\" as kRangeCodes",
                "menu code: portraits/latest_range.cc:3: \"66\"",
                "menu code: words/cmd44.cc:9: \"44\"",
                "language: portraits/latest_range.cc:4: menu_lang_flag",
                "block size: explain/explain_rows.cc:5: UINT16_MAX + 1ul",
                "block size: explain/explain_rows.cc:6: 1ul << kShift",
                "block size: portraits/latest_range.cc:5: 1 << 16",
                "lock wait: app/rename_by_language.cc:3: kFolderWaitMs = 3000",
                "constant: portraits/cmd66.cc:8: kMaxWords",
                "constant: words/word_limits.h:2: kMaxWords",
            }));
}

}  // namespace
