// A stop asked from outside (Ctrl+C, a closed terminal, SIGTERM, a closed pipe) is
// taken only at a stop point, a call of stop_point() between whole steps, never
// between a file written and the notice that says so. So the points are few and
// listed here with why each falls between whole steps, as src/base/stops.h lists
// them; a new one fails until it is listed. None may be in a destructor, and every
// destructor under src/ is listed with why it writes no file after a stop (the
// word recorder once wrote its block again as a stop unwound it).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fixture_tree.h"
#include "layer_check.h"
#include "source_scan.h"

namespace {

bool is(const std::vector<token>& t, size_t i, std::string_view text) { return i < t.size() && t[i].text == text; }

// The opening bracket that the closing one at close matches, or t.size().
size_t opening_bracket(const std::vector<token>& t, size_t close) {
  for (size_t i = close, depth = 0; i-- > 0;) {
    if (is(t, i, ")")) ++depth;
    if (is(t, i, "(")) {
      if (depth == 0) return i;
      --depth;
    }
  }
  return t.size();
}

// The name of the function whose body the brace at open begins ("~name" for a
// destructor), or "" when it begins no function's body.
std::string function_opened(const std::vector<token>& t, size_t open) {
  size_t j = open;
  while (j > 0 && (is(t, j - 1, "const") || is(t, j - 1, "noexcept") || is(t, j - 1, "override") ||
                   is(t, j - 1, "final") || is(t, j - 1, "mutable")))
    --j;
  if (j == 0 || !is(t, j - 1, ")")) return "";
  const size_t paren = opening_bracket(t, j - 1);
  if (paren == t.size() || paren == 0 || t[paren - 1].k != token::kind::identifier) return "";
  const std::string& name = t[paren - 1].text;
  if (name == "if" || name == "for" || name == "while" || name == "switch" || name == "catch") return "";
  return (paren >= 2 && is(t, paren - 2, "~") ? "~" : "") + name;
}

// Every call of stop_point() in the files under dir (tests and their helpers aside),
// as "file: function", once per function.
std::vector<std::string> stop_points_under(const std::string& dir) {
  std::set<std::string> out;
  for (const source_file& f : program_files_under(dir)) {
    const std::vector<token>& t = f.scanned().tokens;
    std::string function;
    int depth = 0, body_depth = -1;
    for (size_t i = 0; i < t.size(); ++i) {
      if (is(t, i, "{")) {
        if (body_depth < 0) {
          function = function_opened(t, i);
          if (!function.empty()) body_depth = depth;
        }
        ++depth;
      } else if (is(t, i, "}")) {
        if (--depth == body_depth) body_depth = -1;
      } else if (body_depth >= 0 && is(t, i, "stop_point") && is(t, i + 1, "(")) {
        out.insert(f.rel + ": " + function);
      }
    }
  }
  return {out.begin(), out.end()};
}

// Every destructor defined with a body in the files under dir, as "file: ~name".
std::vector<std::string> destructors_under(const std::string& dir) {
  std::vector<std::string> out;
  for (const source_file& f : program_files_under(dir)) {
    const std::vector<token>& t = f.scanned().tokens;
    for (size_t i = 0; i + 3 < t.size(); ++i) {
      // "~name(" opening a member, in its class or after "name::"; not "a & ~b(c)".
      if (!is(t, i, "~") || t[i + 1].k != token::kind::identifier || !is(t, i + 2, "(")) continue;
      const bool member = i == 0 || is(t, i - 1, "::") || is(t, i - 1, ";") || is(t, i - 1, "{") ||
                          is(t, i - 1, "}") || is(t, i - 1, ":") || is(t, i - 1, "virtual");
      if (!member) continue;
      size_t p = i + 3;
      for (int depth = 1; p < t.size() && depth > 0; ++p) depth += is(t, p, "(") ? 1 : is(t, p, ")") ? -1 : 0;
      while (p < t.size() && (is(t, p, "noexcept") || is(t, p, "override") || is(t, p, "final"))) ++p;
      if (!is(t, p, "{")) continue;  // declared, defaulted or deleted
      out.push_back(f.rel + ": ~" + t[i + 1].text);
    }
  }
  return out;
}

TEST(StopPoints, CheckerFindsEveryStopPointByItsFunctionAndEveryDestructorWithABody) {
  fixture_tree t;
  t.write("words/recorder.h",
          "#pragma once\n"
          "void stop_point();\n"
          "class recorder {\n public:\n  ~recorder();\n  void each() const { for (int i = 0; i < 3; ++i) { stop_point(); } }\n"
          "  recorder(const recorder&) = delete;\n};\n"
          "struct guard {\n  ~guard() { stop_point(); }\n};\n"
          "struct plain {\n  virtual ~plain() = default;\n};\n");
  t.write("words/recorder.cc",
          "#include \"words/recorder.h\"\n"
          "namespace {\nint bits(int a) { return a & ~mask(a); }\n}  // namespace\n"
          "recorder::~recorder() {\n  flush();\n}\n"
          "void walk(int n) {\n  auto row = [&](int r) { if (r) stop_point(); };\n  while (n--) { row(n); stop_point(); }\n}\n");
  t.write("words/recorder_test.cc", "void probe() { stop_point(); }\nstruct probe_t {\n  ~probe_t() { print(); }\n};\n");
  EXPECT_EQ(stop_points_under(t.dir), (std::vector<std::string>{"words/recorder.cc: walk", "words/recorder.h: each",
                                                                "words/recorder.h: ~guard"}));
  std::vector<std::string> found = destructors_under(t.dir);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"words/recorder.cc: ~recorder", "words/recorder.h: ~guard"}));
}

// A place listed, and why it is one.
struct listed_place {
  const char* where;
  const char* why;
};

const listed_place kStopPoints[] = {
    {"base/prompts.cc: in_getc", "reading input at a prompt: every step before it is whole"},
    {"base/wrapping.cc: write_block", "between the blocks of whole lines of a listing (smooth_print_listing)"},
    {"explain/cmd21.cc: do_algo__numeric", "before each row of the walk: rows not yet written are dropped"},
    {"explain/cmd22.cc: go_through_all_abcde_sequences", "before each row of the walk"},
    {"explain/cmd23_walk.cc: go_through_all_clndr_names", "before each row of the walk"},
    {"words/cmd44_pipeline.cc: decyphrate_one_words_stream",
     "before each word: the words of a block not yet written are dropped, neither written nor shown"},
    {"words/stream_filters.cc: clean_words_stream", "between the passes that clean a stream: no word is worked yet"},
    {"words/word_table.h: grow",
     "between the steps of a word table's growth in '44': the table stays as it was, the word is not added, and "
     "what it recorded waits in a block not yet written"},
    {"words/stream_filters.cc: filter_out__all_words_with_mixed_alphabets_x_manage_caps",
     "before each word the filter judges: no word is worked yet"},
    {"words/cmd45_search.cc: search_in_dictionaries", "before each dictionary read for a query"},
    {"words/cmd45_search.cc: find_lexem_in_dict", "before each word found: the query writes only after its search"},
    {"words/portrait_dicts.cc: upload_portrait_dicts", "before each portrait dictionary read: no portrait begun"},
    {"portraits/cmd66.cc: draw_all_clndr_names", "before each portrait of a range: the one before is written and said"},
    {"portraits/cartotheque/ctq_draw.cc: decyph_one_list", "before each portrait of a list"},
    {"portraits/cartotheque/ctq_draw.cc: decyph_query_subcmd", "before each portrait of a query"},
    {"words/dicts_initializer_tool.cc: dictionarist__write_dd",
     "before each key pair of a merge is written: the pairs before it are written, then shown"},
    {"words/word_recorder.cc: flush", "before a block of '44' is written: the blocks before it are written, then shown"},
};

TEST(StopPoints, EveryStopPointIsListedAndNoneIsInADestructor) {
  const std::vector<std::string> found = stop_points_under(std::string(MOLK_SOURCE_DIR) + "/src");
  auto listed = [](const std::string& where) {
    return std::any_of(std::begin(kStopPoints), std::end(kStopPoints),
                       [&](const listed_place& p) { return where == p.where; });
  };
  std::vector<std::string> unlisted, gone, in_destructors;
  for (const std::string& where : found) {
    if (!listed(where)) unlisted.push_back(where);
    if (where.find(": ~") != std::string::npos) in_destructors.push_back(where);
  }
  for (const listed_place& p : kStopPoints)
    if (std::find(found.begin(), found.end(), p.where) == found.end()) gone.push_back(p.where);
  EXPECT_TRUE(unlisted.empty()) << "stop points that are not listed: a stop is taken only between whole steps, never "
                                   "between a file written and its notice; list them with why (and in "
                                   "src/base/stops.h and docs/ARCHITECTURE.md):\n"
                                << one_per_line(unlisted);
  EXPECT_TRUE(gone.empty()) << "listed stop points that are no longer there: take them off the lists:\n"
                            << one_per_line(gone);
  EXPECT_TRUE(in_destructors.empty()) << "stop points in destructors (a throw there ends the program unsaved):\n"
                                      << one_per_line(in_destructors);
}

// Every destructor under src/, and why it writes no file after a stop.
const listed_place kDestructors[] = {
    {"base/output.h: ~console_holdback", "prints what it held: console output only"},
    {"app/router.cc: ~command_span", "closes the memo of busy files"},
    {"base/platform.cc: ~console_write_span", "stops the ticks that wake a console write"},
    {"base/platform.cc: ~memory_file_room", "gives the file-size cap back"},
    {"base/file_door.cc: ~file_descriptor", "closes the descriptor it owns"},
    {"base/file_locks.h: ~file_lease", "lets a lease go"},
    {"base/file_replacement.h: ~temporary_file", "removes a new file that was not put in place: it writes none"},
    {"portraits/cmd66.cc: ~range_output_name_guard", "gives the range's one-file name back"},
    {"portraits/portrait_draw.cc: ~planes_restorer", "gives the planes back"},
    {"portraits/cartotheque/ctq_draw.cc: ~first_order_reading", "gives the units order back"},
    {"portraits/cartotheque/ctq_draw.cc: ~one_file_name_guard", "gives the one-file names back"},
    {"portraits/cartotheque/ctq_edit.cc: ~edit_turn", "lets the folder go; what it held goes out through a holdback"},
    {"portraits/cartotheque/ctq_file.cc: ~ctq_lists", "gives its text's memory back for the next load"},
    {"portraits/cartotheque/ctq_screens.h: ~ctq_lines_block", "prints the lines gathered: console output only"},
    {"words/word_recorder.cc: ~word_recorder", "names the words a stop gave up, not written: console output only"},
};

TEST(StopPoints, EveryDestructorIsListedWithWhyItWritesNoFileAfterAStop) {
  const std::vector<std::string> found = destructors_under(std::string(MOLK_SOURCE_DIR) + "/src");
  std::vector<std::string> unlisted, gone;
  for (const std::string& where : found)
    if (std::none_of(std::begin(kDestructors), std::end(kDestructors),
                     [&](const listed_place& d) { return where == d.where; }))
      unlisted.push_back(where);
  for (const listed_place& d : kDestructors)
    if (std::find(found.begin(), found.end(), d.where) == found.end()) gone.push_back(d.where);
  EXPECT_TRUE(unlisted.empty()) << "destructors that are not listed: a destructor runs as a stop unwinds, and must "
                                   "write no file then (a block written again, a notice lost); list them with why:\n"
                                << one_per_line(unlisted);
  EXPECT_TRUE(gone.empty()) << "listed destructors that are no longer there: take them off the list:\n"
                            << one_per_line(gone);
}

}  // namespace
