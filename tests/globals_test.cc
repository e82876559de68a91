// The writable state below app/ is a known list: each variable a lower folder
// keeps between calls is named here once with why, and a new one (a hook set
// from above, a flag left for a later read, a cache) fails until it is named or
// made a value its caller holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_tree.h"
#include "globals_check.h"
#include "layer_check.h"

namespace {

using globals = std::vector<writable_global>;

// Builds a small source tree with folders named as layers, compiles it, and expects exactly these
// globals, in the set's order of file, name, then fields. Each form of writable variable appears
// once, beside constants that must not: pointer hooks, anonymous-namespace and file statics,
// thread-local, function statics, const objects built by a constructor, and the program's own
// types through an array, a typedef and a union.
TEST(Globals, CheckerFindsEveryWritableVariableBelowAppWhateverItsForm) {
  fixture_tree t;
  // molk_config is shared by base/messages.cc and app/startup.cc, so the same type sits on both
  // sides of the app line.
  t.write("base/config.h", "#pragma once\nstruct molk_config { int menu_lang_flag; };\n");
  // A pointer to const is itself writable, so notice_cfg and kLooseText are listed; kText, kTable
  // and kCount are constant and absent, and said() uses them.
  t.write("base/messages.cc",
          "#include \"base/config.h\"\n"
          "const molk_config* notice_cfg = nullptr;      // a hook: the pointer is writable\n"
          "void (*g_on_notice)(const molk_config*);      // a function hook\n"
          "const char* kLooseText = \"x\";                 // a pointer that can be set\n"
          "const char* const kText = \"x\";                // constant\n"
          "constexpr const char* kTable[] = {\"a\", \"b\"};  // constant\n"
          "const int kCount = 3;                          // constant\n"
          "int said() { return kCount + (kText[0] == kTable[0][0]); }\n");
  // Four storage forms in one object: an anonymous-namespace variable, a file static, a
  // thread-local kept in .tdata or .tbss, and a function static, named "count()::calls".
  t.write("numerology/signs.cc",
          "namespace {\nint g_seen = 4;\n}\n"
          "static long hidden;\n"
          "thread_local int per_thread;\n"
          "int count() { static int calls; return ++calls + g_seen + static_cast<int>(hidden) + per_thread; }\n");
  // kBuiltAtStart is const, but its constructor is not constexpr, so it is filled at start-up in
  // writable memory and is expected with its one field "v".
  t.write("words/table.cc",
          "struct built {\n  built();\n  int v;\n};\n"
          "built::built() : v(1) {}\n"
          "const built kBuiltAtStart;  // const, but a constructor fills it\n"
          "int table_value() { return kBuiltAtStart.v; }\n");
  // Fields of the program's own types, through an array and a typedef, in a
  // function's static and in a member function's; a library's type has none.
  t.write("base/prompts.cc",
          "#include <string>\n"
          "namespace {\nstruct input_state {\n  bool at_end = false;\n  bool fed = false;\n  std::string feed;\n"
          "  unsigned long pos = 0;\n};\ninput_state g_in;\n}\n"
          "struct slot {\n  int id;\n  union {\n    int a;\n    long b;\n  };\n};\n"
          "using slots = slot[3];\n"
          "slot& slot_of(int i) { static slots all; return all[i]; }\n"
          "struct reader {\n  int next() const;\n};\n"
          "int reader::next() const { static struct { int n; } seen; return ++seen.n; }\n"
          "std::string g_text;\n"
          "bool at_end() { return g_in.at_end || g_in.pos > g_text.size(); }\n");
  // Kept by molk-plain's build only.
  t.write("pdf/book.cc",
          "#ifdef MOLK_PLAIN\nint g_plain_pages;\nint pages() { return ++g_plain_pages; }\n#endif\n"
          "int book() { return 1; }\n");
  // app/ is not below app, so molk_c0 and g_app_state must be absent from the expected list.
  t.write("app/startup.cc", "#include \"base/config.h\"\nmolk_config molk_c0;\nint g_app_state;\n");
  // Names show the shortening: g_in loses its anonymous namespace, and "reader::next()
  // const::seen" keeps " const" while its key drops it. g_text is a library type, so its fields
  // are "", and slot_of()::all reaches slot through the typedef and array, giving "id
  // (anonymous)".
  EXPECT_EQ(writable_globals_below_app(t.compiled()), (globals{
                                                          {"base/messages.cc", "g_on_notice", ""},
                                                          {"base/messages.cc", "kLooseText", ""},
                                                          {"base/messages.cc", "notice_cfg", ""},
                                                          {"base/prompts.cc", "g_in", "at_end fed feed pos"},
                                                          {"base/prompts.cc", "g_text", ""},
                                                          {"base/prompts.cc", "reader::next() const::seen", "n"},
                                                          {"base/prompts.cc", "slot_of()::all", "id (anonymous)"},
                                                          {"numerology/signs.cc", "count()::calls", ""},
                                                          {"numerology/signs.cc", "g_seen", ""},
                                                          {"numerology/signs.cc", "hidden", ""},
                                                          {"numerology/signs.cc", "per_thread", ""},
                                                          {"pdf/book.cc", "g_plain_pages", ""},
                                                          {"words/table.cc", "kBuiltAtStart", "v"},
                                                      }));
}

// A listed global is the one listed: a field it did not have is new state.
TEST(Globals, AListTellsUnlistedGlobalsNewFieldsAndEntriesThatAreGone) {
  // Three found globals: g_in has gained last_language, g_stops matches its entry exactly, and
  // g_plain_pages has no entry.
  const globals found = {
      {"base/prompts.cc", "g_in", "at_end fed feed pos last_language"},
      {"base/stops.cc", "g_stops", "taken deferred"},
      {"pdf/book.cc", "g_plain_pages", ""},
  };
  // g_held gives no fields, so they default to "", and nothing found matches it by file and name.
  const known_global listed[] = {
      {"base/prompts.cc", "g_in", "the standard input", "at_end fed feed pos"},
      {"base/stops.cc", "g_stops", "the stop", "taken deferred"},
      {"base/output.cc", "g_held", "held text"},
  };
  // Traced: g_plain_pages goes to unlisted, g_in to changed since its field strings differ,
  // g_stops to none, and g_held to gone.
  const list_differences d = compared_with_list(found, listed);
  // Fields are empty, so the line carries no braces.
  EXPECT_EQ(d.unlisted, std::vector<std::string>{"pdf/book.cc: g_plain_pages"});
  // Both field strings appear in full, the found one first.
  EXPECT_EQ(d.changed,
            std::vector<std::string>{
                "base/prompts.cc: g_in holds {at_end fed feed pos last_language}, listed as {at_end fed feed pos}"});
  EXPECT_EQ(d.gone, std::vector<std::string>{"base/output.cc: g_held"});
}

// short_name on the forms the list uses: parameter lists, the anonymous namespace, ABI tags, and a
// plain name.
TEST(Globals, ShortNamesDropParametersAndTheAnonymousNamespace) {
  // The template arguments inside the parameter list hold no parentheses, so the whole list
  // becomes "()", and "(anonymous namespace)::" is erased before the scan.
  EXPECT_EQ(short_name("(anonymous namespace)::facts_of(alphabet_record const&, int, "
                       "std::basic_string_view<char, std::char_traits<char> >)::tables"),
            "facts_of()::tables");
  // "[abi:cxx11]" is erased before the parentheses are read; " const" after them is at depth 0 and
  // is kept.
  EXPECT_EQ(short_name("word_list::words[abi:cxx11]() const::none"), "word_list::words() const::none");
  EXPECT_EQ(short_name("dict_slot(int)::slots"), "dict_slot()::slots");
  // No parentheses: the name passes unchanged.
  EXPECT_EQ(short_name("global_buf"), "global_buf");
}

// Every writable global below app/, why it is there, and the fields of its type.
const known_global kWritableGlobals[] = {
    // The shared output and input.
    {"base/buffers.cc", "global_buf", "the output buffer every composer appends to, under its one overflow rule",
     "capacity overflow text_"},
    {"base/buffers.cc", "prec_frame", "the frame a composer stages a part in before the output buffer",
     "capacity overflow text_"},
    {"base/buffers.cc", "fine_frame", "the frame the fine printer lays a notice out in", "capacity overflow text_"},
    {"base/output.cc", "g_held", "where console text goes while a console_holdback lives"},
    {"base/output.cc", "scratch_text()::text", "the printers' working text, kept so that its room is reused"},
    {"explain/explain_rows.cc", "append_calendaric_row()::out",
     "a calendaric walk's row, its room reused over a million rows"},
    {"portraits/cartotheque/ctq_file.cc", "kept_text_room()::room",
     "the memory of the last cartotheque text, read over again at the next entry to '77'; it holds no text: a "
     "table gives its memory back as it ends, and the next load reads over it",
     "bytes_ size_ capacity_"},
    {"base/prompts.cc", "g_in", "the standard input as the line readers share it: its end, and the lines a test feeds",
     "at_end fed feed pos"},
    // A stop asked from outside.
    {"base/platform.cc", "g_stop_signal", "the stop signal noted: one of the two things a signal handler writes"},
    {"base/platform.cc", "g_stop_at_ms",
     "when the stop was noted, which every wait after it keeps to: the other thing a signal handler writes"},
    {"base/stops.cc", "g_stops", "whether the stop was taken, or the exit path has begun", "taken"},
    {"base/platform.cc", "g_console", "whether the console is gone, and when a stop point last looked at it",
     "gone looked_ms"},
    {"base/platform.cc", "g_ticks",
     "the timer that wakes a console write after a stop, and whether a write is made: the stop's handler starts it",
     "timer made writing ticking"},
    // The one time and randomness module.
    {"base/molk_time.cc", "g_time", "today and the clock, fixed once from the environment a test sets",
     "checked_env fixed local clock_count"},
    {"base/molk_time.cc", "g_rand_state", "the one random sequence, seeded through the time module"},
    // Counters a test reads around an action.
    {"base/platform.cc", "g_file_calls",
     "how often the platform layer and the shared-files module asked the file system"},
    {"base/platform.cc", "g_read_calls", "how many reads they made on files"},
    {"base/platform.cc", "g_read_bytes", "how many bytes those reads returned"},
    {"base/platform.cc", "g_fake_file_limit", "whether a test's fake full disk is on, so a memory file can lift it"},
    // The memo of busy files, begun and ended by the router around each command and the start.
    {"base/file_waits.cc", "g_busy",
     "the files whose lock or lease was waited for in vain within the command running, and its reads without a lock "
     "and reads kept from a file still to be said",
     "open files to_say held_to_say"},
    // The loaded dictionaries.
    {"words/loaded_dict.cc", "dict_slot()::slots",
     "the loaded dictionaries, one value each, kept between commands; with when each file's identity was taken (a "
     "reload keeps a file unchanged since, unless that was within the tick of its last change), the loader's result "
     "(told again of a text kept) and the look-ups made by scanning before the record index is built",
     "text_ capacity_ generation_ file_ file_length_ reading_ loaded_generation_ file_seen_ns_ zero_at_ "
     "stamp_alphabet_ records_ scans_ keys_"},
    {"words/loaded_dict.cc", "next_generation()::last", "the last generation number a loaded dictionary took"},
    // Caches of what never changes while the program runs, built at first use.
    {"numerology/word_encyph.cc", "facts_of()::tables", "each alphabet's sign facts"},
    {"words/dict_stamp.cc", "stamps_of()::stamps", "each alphabet's dictionary stamps"},
    {"words/dict_stamp.cc", "stamps_of()::made", "which alphabets' stamps are built"},
    {"words/stream_filters.cc", "signs_of()::cache", "each alphabet's signs as the stream filters take them"},
    {"portraits/planes/timename_clouds.cc", "wrapped_note()::made", "the note wrapped once per language and width"},
    {"portraits/speech_fill.cc", "memo()::m", "the candidate words of each key, as the speech fill shuffles them",
     "from lists"},
    {"portraits/speech_fill.cc", "key_memo()::m", "the words of each key, unshuffled", "from lists"},
    // Constant, but filled by a constructor at start-up or first use: writable to the linker.
    {"portraits/cartotheque/ctq_screens.cc", "kCartothequeHelp", "constant: the cartotheque's help, built at start-up",
     "title notes keys"},
    {"portraits/cartotheque/ctq_screens.cc", "kFillingRules", "constant: the filling rules, built at start-up",
     "title notes keys"},
    {"portraits/kronal_names_tree.cc", "panel_layers()::layers",
     "constant: the tree's panel layout, built at first use"},
    {"portraits/kronal_names_tree.cc", "page_layers()::layers", "constant: the tree's page layout, built at first use"},
    {"words/dict_stamp.cc", "all_keys()::keys", "constant: every alphabet's stamp keys, built at first use"},
};

// Runs the checker on the real build's objects against kWritableGlobals. If any object lacks debug
// information, writable_globals_below_app throws runtime_error and the test fails before any list
// is compared. Each of the three lists fails separately, with a message telling which way to
// settle it.
TEST(Globals, TheWritableGlobalsBelowAppAreTheListedOnes) {
  const list_differences d =
      compared_with_list(writable_globals_below_app(objects_listed(MOLK_OBJECT_LIST)), kWritableGlobals);
  // A global found with no entry, shown as "file: name {fields}".
  EXPECT_TRUE(d.unlisted.empty()) << "writable globals below app/ that are not listed: pass the state down as a value "
                                     "its caller holds, or make it constant, or list it with why:\n"
                                  << one_per_line(d.unlisted);
  // A listed global whose field string differs; the compare is exact, so reordering members also
  // lands here.
  EXPECT_TRUE(d.changed.empty()) << "listed writable globals whose fields changed: a new field is new state; keep it "
                                    "out of the global, or list its fields and say why in the reason:\n"
                                 << one_per_line(d.changed);
  // An entry whose file and name no global of the build matches.
  EXPECT_TRUE(d.gone.empty()) << "listed writable globals that are no longer there: take them off the list:\n"
                              << one_per_line(d.gone);
}

}  // namespace
