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
#include "owner_check.h"

namespace {

using findings = std::vector<std::string>;

// What every guard finds in a tree, one line per finding, guard by guard.
findings all_findings(const fixture_tree& t) {
  findings out;
  const std::vector<object_file> objects = t.compiled();
  for (const std::string& f : upward_includes(t.dir)) out.push_back("include: " + f);
  for (const std::string& f : global_configuration_reads(t.dir)) out.push_back("configuration: " + f);
  for (const std::string& f : upward_uses(objects)) out.push_back("layers: " + f);
  for (const writable_global& g : writable_globals_below_app(objects))
    out.push_back("globals: " + g.file + ": " + g.name);
  auto add = [&](const char* guard, const std::vector<owner_finding>& found) {
    for (const owner_finding& f : found) out.push_back(std::string(guard) + ": " + f.str());
  };
  add("version", version_copies(t.dir));
  add("menu code", menu_codes_compared(t.dir, [](std::string_view s) { return find_main_command(s) != nullptr; }));
  add("language", language_reads_outside_bilingual(t.dir));
  add("block size", values_equal_to(t.dir, 65536, "base/output.h", "kConsoleBlock"));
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

}  // namespace
