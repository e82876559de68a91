// The source tree keeps its layers: no include runs up from a lower folder to a
// higher one, no object of a lower folder uses a symbol a higher one defines, no
// program file includes a test helper, nothing lies in src/ outside the layer
// folders, and the program has one entry point.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/test_folder.h"
#include "fixture_tree.h"
#include "layer_check.h"

namespace fs = std::filesystem;

namespace {

// Root of the real source tree. The tests that scan the program itself read from here, while the
// checker tests build small trees of their own.
const std::string kSrc = std::string(MOLK_SOURCE_DIR) + "/src";

// One case for a checker that reads a single file: its path under src/, its whole text, and the
// findings expected. Each finding is written "path:line: header", with the header as the directive
// spells it, plus " through NAME" when it came in through a macro.
struct include_case {
  const char* file;
  const char* text;
  std::vector<std::string> expected;
};

TEST(Layers, CheckerFindsEveryIncludeThatRunsUp) {
  const include_case cases[] = {
      {"base/a.cc", "#include \"base/b.h\"\n", {}},
      {"base/a.cc", "#include <string>\n#include <hpdf.h>\n", {}},
      {"base/a.cc", "#include \"numerology/n.h\"\n", {"base/a.cc:1: numerology/n.h"}},
      {"base/a_test.cc", "// unit test\n#include \"app/r.h\"\n", {"base/a_test.cc:2: app/r.h"}},
      {"base/a.h", "#pragma once\n#include <options/o.h>\n", {"base/a.h:2: options/o.h"}},
      {"base/a.cc", "  #  include   \"pdf/p.h\"  // spaced\n", {"base/a.cc:1: pdf/p.h"}},
      {"base/a.cc", "// #include \"app/r.h\"\n", {}},
      {"numerology/n.cc", "#include \"base/a.h\"\n#include \"numerology/m.h\"\n", {}},
      {"numerology/n.cc", "#include \"pdf/p.h\"\n", {"numerology/n.cc:1: pdf/p.h"}},
      {"numerology/alphabets/x.cc", "#include \"numerology/alphabet.h\"\n", {}},
      {"numerology/alphabets/x.cc", "#include \"words/w.h\"\n", {"numerology/alphabets/x.cc:1: words/w.h"}},
      {"pdf/p.cc", "#include \"portraits/r.h\"\n", {"pdf/p.cc:1: portraits/r.h"}},
      {"options/o.cc", "#include \"pdf/p.h\"\n#include \"words/w.h\"\n", {"options/o.cc:2: words/w.h"}},
      {"words/w.cc", "#include \"options/o.h\"\n#include \"portraits/r.h\"\n", {"words/w.cc:2: portraits/r.h"}},
      {"portraits/planes/p1.cc", "#include \"portraits/r.h\"\n#include \"words/w.h\"\n", {}},
      {"portraits/planes/p1.cc", "#include \"explain/e.h\"\n", {"portraits/planes/p1.cc:1: explain/e.h"}},
      {"portraits/cartotheque/c.cc", "#include \"portraits/planes/p1.h\"\n#include \"app/commands.h\"\n",
       {"portraits/cartotheque/c.cc:2: app/commands.h"}},
      {"portraits/r.cc", "#include \"planes/p1.h\"\n#include \"r.h\"\n", {}},
      {"explain/e.cc", "#include \"guide/g.h\"\n", {"explain/e.cc:1: guide/g.h"}},
      {"guide/g.cc", "#include \"explain/e.h\"\n#include \"app/m.h\"\n", {"guide/g.cc:2: app/m.h"}},
      {"guide/g.cc", "#include \"../app/m.h\"\n", {"guide/g.cc:1: ../app/m.h"}},
      {"app/m.cc", "#include \"guide/g.h\"\n#include \"base/a.h\"\n#include <gtest/gtest.h>\n", {}},
      // However the directive is spelled: a comment inside, a continued line, a macro.
      {"base/a.cc", "#include /* the router */ \"app/r.h\"\n", {"base/a.cc:1: app/r.h"}},
      {"base/a.cc", "\n#include \\\n  \"app/r.h\"\n", {"base/a.cc:2: app/r.h"}},
      {"base/a.cc", "#define ROUTER \"app/r.h\"\n#include ROUTER\n", {"base/a.cc:2: app/r.h through ROUTER"}},
      {"base/a.cc", "#define ROUTER <app/r.h>\n#  include ROUTER\n", {"base/a.cc:2: app/r.h through ROUTER"}},
      // A file whose name holds "test" is read like any other.
      {"portraits/latest_range.cc", "#include \"app/r.h\"\n", {"portraits/latest_range.cc:1: app/r.h"}},
  };
  // Angle brackets decide nothing: <options/o.h> from base/ is reported, while headers that name
  // no layer folder, such as <string> and <hpdf.h>, are not.
  expect_findings_of_each(cases, upward_includes);
}

TEST(Layers, CheckerListsEveryOffenceOfATreeInOrder) {
  fixture_tree t;
  t.write("base/a.cc", "#include \"base/a.h\"\n#include \"app/r.h\"\n\n#include \"words/w.h\"\n");
  t.write("words/w.cc", "#include \"base/a.h\"\n");
  t.write("app/r.cc", "#include \"words/w.h\"\n");
  t.write("numerology/n.cc", "#include \"explain/e.h\"\n");
  EXPECT_EQ(upward_includes(t.dir),
            (std::vector<std::string>{"base/a.cc:2: app/r.h", "base/a.cc:4: words/w.h", "numerology/n.cc:1: explain/e.h"}));
}

// The check works on compiled objects, so a use counts however it is declared: a hand-written
// forward declaration, an extern hook, a function's address taken but never called, and a class
// whose virtual functions are defined higher up. Each finding names the user, the demangled symbol
// and the defining file.
TEST(Layers, LinkCheckerFindsEveryUseOfAHigherFolderHoweverItIsDeclared) {
  fixture_tree t;
  t.write("base/config.h", "#pragma once\nstruct molk_config { int menu_lang_flag; };\n");
  t.write("base/lines.h", "#pragma once\ninline int line_width(int w) { return w > 80 ? 80 : w; }\n"
                          "template <class T> T twice(T v) { return v + v; }\n");
  t.write("base/lines.cc", "#include \"base/lines.h\"\nint wrap_at(int w) { return line_width(w) + twice(w); }\n");
  // A forward declaration.
  t.write("base/files.cc", "struct molk_config;\nvoid follow_interface_language(molk_config* cfg);\n"
                           "void reread(molk_config* cfg) { follow_interface_language(cfg); }\n");
  // A hook app sets, read below it through extern.
  t.write("numerology/signs.cc",
          "extern int (*g_width_hook)(int);\nint sign_width() { return g_width_hook ? g_width_hook(1) : 1; }\n");
  // A function's address, never called here.
  t.write("pdf/book.cc", "int explain_rows(int);\nusing rows_fn = int (*)(int);\nrows_fn rows_of() { return &explain_rows; }\n");
  // A class declared here whose virtual functions live higher up: its vtable.
  t.write("options/names.cc", "struct side_row {\n  virtual ~side_row();\n  virtual int plane() const;\n};\n"
                              "int first_plane() { side_row r; return r.plane(); }\n");
  // Defining the destructor and plane() here places side_row's vtable in this object.
  // options/names.cc only declares them, so it is expected to be reported three times: once for
  // each function and once for the vtable.
  t.write("portraits/side_table.cc", "struct side_row {\n  virtual ~side_row();\n  virtual int plane() const;\n};\n"
                                     "side_row::~side_row() {}\nint side_row::plane() const { return 1; }\n");
  // Uses that run down or stay in their folder, a shared copy of a lower inline
  // function and template, and the C library.
  t.write("portraits/planes/plane1.cc", "int side_count();\nint plane_rows() { return side_count(); }\n");
  // Nothing below is reported. portraits/ and portraits/planes/ call each other within one top
  // folder. words/ calls down into base/, and app/ calls down into words/. The inline line_width
  // and the template twice, which words/cmd44.cc instantiates too, are defined in base/, below it.
  // puts comes from the C library, defined in no object of the tree.
  t.write("portraits/cmd66.cc", "int plane_rows();\nint side_count() { return 3; }\nint range() { return plane_rows(); }\n");
  t.write("words/cmd44.cc", "#include \"base/lines.h\"\nint wrap_at(int w);\nextern \"C\" int puts(const char*);\n"
                            "int words() { puts(\"x\"); return wrap_at(3) + line_width(90) + twice(2); }\n");
  t.write("explain/explain_rows.cc", "int explain_rows(int n) { return n; }\n");
  t.write("app/startup.cc", "#include \"base/config.h\"\nint (*g_width_hook)(int) = nullptr;\nint words();\n"
                            "void follow_interface_language(molk_config* cfg) { cfg->menu_lang_flag = 1; }\n"
                            "int start() { return words(); }\n");
  // The expected list is sorted as plain strings. That puts side_row::plane() before
  // side_row::~side_row(), since 'p' sorts before '~', and both before the vtable.
  EXPECT_EQ(upward_uses(t.compiled()),
            (std::vector<std::string>{
                "base/files.cc uses follow_interface_language(molk_config*), defined in app/startup.cc",
                "numerology/signs.cc uses g_width_hook, defined in app/startup.cc",
                "options/names.cc uses side_row::plane() const, defined in portraits/side_table.cc",
                "options/names.cc uses side_row::~side_row(), defined in portraits/side_table.cc",
                "options/names.cc uses vtable for side_row, defined in portraits/side_table.cc",
                "pdf/book.cc uses explain_rows(int), defined in explain/explain_rows.cc",
            }));
}

// The check reads what each compile actually opened, from the compiler's dependency files. It
// catches what a scan of the text cannot: an include through a macro, a higher header pulled in by
// a lower header, and an include that only one build's flags enable.
TEST(Layers, DependencyCheckerFindsEveryHeaderOfAHigherFolderACompileRead) {
  fixture_tree t;
  t.write("app/router.h", "#pragma once\nint route(int);\n");
  t.write("base/lines.h", "#pragma once\ninline int width() { return 80; }\n");
  t.write("words/words.h", "#pragma once\n#include \"base/lines.h\"\n");
  t.write("app/router.cc", "#include \"app/router.h\"\n#include \"words/words.h\"\nint route(int n) { return n; }\n");
  // Through a macro; through a lower header that runs up; in molk-plain's build only.
  t.write("base/files.cc", "#define ROUTER \"app/router.h\"\n#include ROUTER\nint f() { return 1; }\n");
  t.write("numerology/signs.h", "#pragma once\n#include \"words/words.h\"\n");
  // numerology/signs.cc reads base/lines.h and words/words.h through its own header. Only
  // words/words.h lies higher, so it is the one reported, and only once.
  t.write("numerology/signs.cc", "#include \"numerology/signs.h\"\nint g() { return width(); }\n");
  // Only the molk-plain compile defines MOLK_PLAIN, so this read shows up in one program's objects
  // alone. base/files.cc reads app/router.h in both programs yet is expected once, so a finding is
  // not repeated per program.
  t.write("pdf/book.cc", "#ifdef MOLK_PLAIN\n#include \"app/router.h\"\n#endif\nint book() { return 2; }\n");
  // Lower headers and system headers only.
  t.write("words/cmd44.cc", "#include <string>\n#include \"base/lines.h\"\nint h() { return width(); }\n");
  EXPECT_EQ(upward_reads(t.compiled(), t.dir),
            (std::vector<std::string>{"base/files.cc reads app/router.h", "numerology/signs.cc reads words/words.h",
                                      "pdf/book.cc reads app/router.h"}));
}

// Test helpers as the tests' own rule knows them: each includes the mark.
const std::vector<std::pair<std::string, std::string>> kTestHelpers = {
    {"base/test_only.h", "#pragma once\n#error \"only tests\"\n"},
    {"base/text_args_test_util.h", "#pragma once\n#include \"base/test_only.h\"\n"},
    {"base/test_folder.h", "#pragma once\n#include <base/test_only.h>\n"},
    {"words/dict_text_test_util.h", "#pragma once\n#include \"../base/test_only.h\"\n"},
    {"portraits/text_test_util.h", "#pragma once\n#include \"base/test_only.h\"\n"},
    // A helper whose name does not say so.
    {"base/fixed_clock.h", "#pragma once\n#include \"base/test_only.h\"\ninline long fixed_now() { return 0; }\n"},
    // A program header whose name holds "test".
    {"words/attest.h", "#pragma once\ninline int attested() { return 1; }\n"},
};

TEST(Layers, CheckerFindsEveryProgramFileThatIncludesATestHelper) {
  const include_case cases[] = {
      {"base/messages.cc", "#include \"base/text_args_test_util.h\"\n", {"base/messages.cc:1: base/text_args_test_util.h"}},
      {"words/cmd44.h", "#pragma once\n#include \"base/config.h\"\n#include \"dict_text_test_util.h\"\n",
       {"words/cmd44.h:3: dict_text_test_util.h"}},
      {"pdf/book.cc", "  # include <base/test_folder.h>\n", {"pdf/book.cc:1: base/test_folder.h"}},
      {"app/main.cc", "#include <gtest/gtest.h>\n#include <gmock/gmock.h>\n",
       {"app/main.cc:1: gtest/gtest.h", "app/main.cc:2: gmock/gmock.h"}},
      // A program file whose own name holds "test" is built into the program all the same.
      {"words/contest.cc", "#include \"words/dict_text_test_util.h\"\n", {"words/contest.cc:1: words/dict_text_test_util.h"}},
      // Tests and their helpers, and program files that include none.
      {"base/messages_test.cc", "#include \"base/text_args_test_util.h\"\n#include <gtest/gtest.h>\n", {}},
      {"portraits/portrait_test_util.h",
       "#include \"base/test_only.h\"\n#include \"portraits/text_test_util.h\"\n#include \"base/test_folder.h\"\n", {}},
      {"base/messages.cc", "#include \"base/text_args.h\"\n// #include \"base/text_args_test_util.h\"\n", {}},
      // A helper known by what it includes, not by its name; through a macro too.
      {"base/molk_time.cc", "#include \"base/fixed_clock.h\"\n", {"base/molk_time.cc:1: base/fixed_clock.h"}},
      {"base/molk_time.cc", "#define CLOCK \"base/fixed_clock.h\"\n#include CLOCK\n",
       {"base/molk_time.cc:2: base/fixed_clock.h"}},
      {"base/test_only_names.h", "#pragma once\n#include \"base/fixed_clock.h\"\n",
       {"base/test_only_names.h:2: base/fixed_clock.h"}},
      {"words/cmd44.cc", "#include \"words/attest.h\"\n#include \"base/test_only.h\"\n", {"words/cmd44.cc:2: base/test_only.h"}},
      {"base/clock_for_tests.h", "#pragma once\n#include \"base/test_only.h\"\n#include \"base/fixed_clock.h\"\n", {}},
  };
  expect_findings_of_each(cases, test_helper_includes, kTestHelpers);
}

// Own texts are made from outside strings only by tests: the friend that lets them
// is named by no program file.
TEST(Layers, CheckerFindsTheTestsDoorNamedInAProgramFile) {
  // The door check reads text. A name inside a comment is ignored, base/text_args.h may declare
  // the friend, the marked helper may define the struct, and _test.cc files may call it, so the
  // first pass expects nothing.
  fixture_tree t;
  t.write("base/text_args.h", "struct own_text {\n  friend struct own_text_for_tests;\n};\n");
  t.write("base/text_args_test_util.h", "#include \"base/test_only.h\"\nstruct own_text_for_tests {};\n");
  t.write("base/text_args_test.cc", "own_text_for_tests::of(s);\n");
  t.write("words/cmd44.cc", "// own_text_for_tests is the tests' own\nint x;\n");
  EXPECT_EQ(tests_door_uses(t.dir), std::vector<std::string>{});
  t.write("words/cmd44.cc", "int x;\nstruct own_text_for_tests { static own_text of(std::string_view s); };\n");
  t.write("base/messages.h", "#pragma once\nfriend struct own_text_for_tests;\n");
  // A program file whose name holds "test", and a helper without the mark.
  t.write("words/latest_words.cc", "auto w = own_text_for_tests::of(\"x\");\n");
  t.write("words/words_test_util.h", "#pragma once\nauto w = own_text_for_tests::of(\"x\");\n");
  EXPECT_EQ(tests_door_uses(t.dir), (std::vector<std::string>{"base/messages.h:2", "words/cmd44.cc:2",
                                                               "words/latest_words.cc:1", "words/words_test_util.h:2"}));
}

TEST(Layers, NoProgramFileNamesTheTestsDoor) {
  const std::vector<std::string> found = tests_door_uses(kSrc);
  EXPECT_TRUE(found.empty()) << "program files that name own_text_for_tests, the tests' own way to make own texts:\n"
                             << one_per_line(found);
}

// Only the first component under src/ is judged. tools/y.cc is reported once, as "tools", and a
// loose file by its own name. A symbolic link to a layer folder is stray even though it points at
// base/. A tree holding one header in each layer folder reports nothing.
TEST(Layers, CheckerNamesStrayEntriesOfSrc) {
  fixture_tree t;
  for (const std::string& layer : kLayers) t.write(layer + "/x.h", "#pragma once\n");
  EXPECT_EQ(stray_entries(t.dir), std::vector<std::string>{});
  t.write("tools/y.cc", "");
  t.write("loose.cc", "");
  fs::create_directory_symlink(t.dir + "/base", t.dir + "/base2");
  EXPECT_EQ(stray_entries(t.dir), (std::vector<std::string>{"base2", "loose.cc", "tools"}));
}

// main is found by the shape of its declaration, with or without a body: a trailing return type, a
// tab, or a space before "(void)". A comment saying main(...) and a name like run_main do not
// count, and a test file under src/ counts like any other. Each file appears once, sorted.
TEST(Layers, CheckerFindsEveryMain) {
  fixture_tree t;
  t.write("app/main.cc", "#include \"app/startup.h\"\n\nint main(int argc, char** argv) { return 0; }\n");
  t.write("app/router.cc", "// the main menu (main(...) is elsewhere)\nint run_main(int c);\n");
  EXPECT_EQ(main_definitions(t.dir), std::vector<std::string>{"app/main.cc"});
  t.write("guide/g_test.cc", "auto main() -> int {\n  return 0;\n}\n");
  t.write("words/w.cc", "int\tmain (void);\n");
  EXPECT_EQ(main_definitions(t.dir), (std::vector<std::string>{"app/main.cc", "guide/g_test.cc", "words/w.cc"}));
}

TEST(Layers, CheckerFindsEveryReadOfTheProgramConfigurationBelowApp) {
  fixture_tree t;
  t.write("app/startup.cc", "molk_config molk_c0;\nint run() { return go(&molk_c0); }\n");
  t.write("base/messages.cc", "void say(const molk_config* cfg) {\n  if (yaz(&molk_c0)) put(cfg);\n}\n");
  t.write("words/w.h", "// takes the configuration, never molk_c0 itself\nint molk_c0s();\n");
  t.write("portraits/planes/p.cc", "size_t n = sizeof molk_c0.name;\n");
  t.write("portraits/latest_range.cc", "int lang() { return molk_c0\n    .menu_lang_flag; }\n");
  t.write("options/o_test.cc", "set(&molk_c0);\n");
  t.write("options/config_test_util.h", "#include \"base/test_only.h\"\ninline molk_config molk_c0;\n");
  t.write("options/contest.h", "inline molk_config* c() { return &molk_c0; }\n");
  EXPECT_EQ(global_configuration_reads(t.dir),
            (std::vector<std::string>{"base/messages.cc:2", "options/contest.h:1", "portraits/latest_range.cc:1",
                                      "portraits/planes/p.cc:1"}));
}

TEST(Layers, TheConfigurationIsPassedDownNotReadBelowApp) {
  const std::vector<std::string> found = global_configuration_reads(kSrc);
  EXPECT_TRUE(found.empty()) << "files below app/ that name the program's configuration instance (pass the "
                                "configuration down as a parameter instead):\n"
                             << one_per_line(found);
}

TEST(Layers, NoIncludeRunsUpInTheSources) {
  const std::vector<std::string> found = upward_includes(kSrc);
  EXPECT_TRUE(found.empty()) << "includes that run up a layer (order: base, numerology, pdf, options, words, "
                                "portraits, explain, guide, app), under src/:\n"
                             << one_per_line(found);
}

TEST(Layers, NoProgramFileIncludesATestHelper) {
  const std::vector<std::string> found = test_helper_includes(kSrc);
  EXPECT_TRUE(found.empty()) << "program files that include a test helper (what a test needs stays in the test's "
                                "own files):\n"
                             << one_per_line(found);
}

// Before its findings are trusted, the object list is checked against the tree. For each program,
// the sources of its objects, sorted, must equal the .cc files under src/ exactly, so those files
// are expected in sorted order too. A source missing from a build, or listed twice in one, fails
// under that program's name.
TEST(Layers, NoObjectUsesASymbolOfAHigherFolder) {
  const std::vector<object_file> objects = objects_listed(MOLK_OBJECT_LIST);
  // Every program source is read, in both executables: the list is the build's, whole.
  std::vector<std::string> sources;
  for (const source_file& f : program_files_under(kSrc))
    if (f.rel.ends_with(".cc")) sources.push_back(f.rel);
  for (const std::string program : kPrograms) {
    std::vector<std::string> listed;
    for (const object_file& o : objects)
      if (o.program == program) listed.push_back(o.source);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, sources) << program;
  }
  const std::vector<std::string> found = upward_uses(objects);
  EXPECT_TRUE(found.empty()) << "uses of a symbol defined in a higher folder (order: base, numerology, pdf, options, "
                                "words, portraits, explain, guide, app); take it as a parameter instead:\n"
                             << one_per_line(found);
}

TEST(Layers, NoCompileReadsAHeaderOfAHigherFolder) {
  const std::vector<std::string> found = upward_reads(objects_listed(MOLK_OBJECT_LIST), kSrc);
  EXPECT_TRUE(found.empty()) << "headers of a higher folder that a lower folder's compile read, however they came "
                                "in (order: base, numerology, pdf, options, words, portraits, explain, guide, app):\n"
                             << one_per_line(found);
}

// Findings read "source uses name", with std::ofstream named by the template it instantiates,
// std::basic_ofstream. The test only requires each expected entry to be present, so further
// entries may appear, but none may come from numerology/signs.cc, which calls nothing.
TEST(Layers, CheckerFindsEveryCallOfTheSystemOnFilesAndEveryOpenHoweverItIsSpelled) {
  fixture_tree t;
  t.write("base/platform.cc", "#include <sys/stat.h>\n#include <unistd.h>\n"
                              "bool there(const char* p) { struct stat st; return stat(p, &st) == 0; }\n"
                              "int gone(const char* p) { return unlink(p); }\n");
  t.write("base/file_door.cc", "#include <fcntl.h>\nint opened(const char* p) { return open(p, O_RDONLY | O_CREAT, 0666); }\n");
  // A stream, a C stream, a lock, and a rename, in files of other folders.
  t.write("words/dump.cc", "#include <fstream>\n#include <string>\n"
                           "void dump(const std::string& p) { std::ofstream(p) << \"x\"; }\n");
  t.write("app/conf.cc", "#include <cstdio>\n#include <sys/file.h>\n"
                         "int peek(const char* p) { std::FILE* f = std::fopen(p, \"rb\"); return f ? flock(3, LOCK_SH) : 0; }\n"
                         "int move(const char* a, const char* b) { return std::rename(a, b); }\n");
  // No call of the system at all.
  t.write("numerology/signs.cc", "int twice(int n) { return n + n; }\n");
  const std::vector<std::string> found = system_file_calls(t.compiled());
  for (const char* f : {"app/conf.cc uses flock", "app/conf.cc uses fopen", "app/conf.cc uses rename",
                        "base/file_door.cc uses open", "base/platform.cc uses stat", "base/platform.cc uses unlink",
                        "words/dump.cc uses std::basic_ofstream"})
    EXPECT_NE(std::find(found.begin(), found.end(), f), found.end()) << f << "\n" << one_per_line(found);
  for (const std::string& f : found) EXPECT_FALSE(f.starts_with("numerology/")) << f;
  // opens_a_file sorts names into those that open a file, such as open, fopen and
  // std::basic_ofstream, and those that do not, such as flock and rename.
  EXPECT_TRUE(opens_a_file("open"));
  EXPECT_TRUE(opens_a_file("fopen"));
  EXPECT_TRUE(opens_a_file("std::basic_ofstream"));
  EXPECT_FALSE(opens_a_file("flock"));
  EXPECT_FALSE(opens_a_file("rename"));
}

// The program files that call the system on files, and why: the thin system layer and
// the file layer's modules. Of them, the door alone opens a working file; the others
// that open one say what they open instead.
struct system_caller {
  // A path under src/, compared whole with the part of a finding before its first space.
  const char* source;
  // The test only checks whether this is empty. An empty text means the module may call the system
  // on files but is reported if it opens one.
  const char* opens;  // what it opens, when it calls an open ("": none)
};
const system_caller kSystemCallers[] = {
    {"base/platform.cc", "a folder to list it, and a private memory or temporary file of bytes, no working file"},
    {"base/file_door.cc", "every working file: the one door"},
    {"base/file_locks.cc", "a folder to lock it, never a file"},
    {"base/file_replacement.cc", "a new temporary file beside the path (mkstemp), which no other program holds"},
    {"base/file_appends.cc", ""},
    {"base/file_waits.cc", ""},
    {"base/side_records.cc", ""},
    {"base/whole_files.cc", ""},
};

TEST(Layers, OnlyThePlatformAndTheFileLayerCallTheSystemOnFilesAndOnlyTheDoorOpensAWorkingFile) {
  const std::vector<std::string> found = system_file_calls(objects_listed(MOLK_OBJECT_LIST));
  std::vector<std::string> outside, opens;
  for (const std::string& f : found) {
    // A finding "app/conf.cc uses fopen" splits into the source app/conf.cc, up to the first
    // space, and the name fopen, after the last space.
    const std::string source = f.substr(0, f.find(' '));
    const std::string name = f.substr(f.rfind(' ') + 1);
    const auto caller = std::find_if(std::begin(kSystemCallers), std::end(kSystemCallers),
                                     [&](const system_caller& c) { return source == c.source; });
    // Calls from a listed module pass when they open nothing, or when the module's entry says what
    // it opens.
    if (caller == std::end(kSystemCallers))
      outside.push_back(f);
    else if (opens_a_file(name) && std::string_view(caller->opens).empty())
      opens.push_back(f);
  }
  EXPECT_TRUE(outside.empty()) << "calls of the system on files outside the platform layer (base/platform.*) and the "
                                  "file layer (base/shared_files.h lists its modules): go through them instead:\n"
                               << one_per_line(outside);
  EXPECT_TRUE(opens.empty()) << "opens of a file outside the door (base/file_door.h, open_working_file):\n"
                             << one_per_line(opens);
}

TEST(Layers, SrcHoldsOnlyTheLayerFolders) {
  const std::vector<std::string> found = stray_entries(kSrc);
  EXPECT_TRUE(found.empty()) << "not a layer folder, in src/:\n" << one_per_line(found);
}

// This is an exact match: a second main anywhere under src/, or none in app/main.cc, fails.
TEST(Layers, AppMainIsTheOnlyMain) {
  EXPECT_EQ(main_definitions(kSrc), std::vector<std::string>{"app/main.cc"});
}

}  // namespace
