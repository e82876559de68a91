// A stop asked from outside (Ctrl+C, a closed terminal, SIGTERM) is taken at the
// next console output or input by an exception that the entry catches. A
// destructor must never be where it is first thrown: the program would end at
// once, the settings unsaved. So every destructor under src/ holds a
// stop_deferred, or is listed here as one that prints nothing, with why; a new
// one fails until it is one or the other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture_tree.h"
#include "layer_check.h"
#include "source_scan.h"

namespace {

// A destructor defined with a body: where, of what, and whether it defers stops.
struct destructor_def {
  std::string where;  // "file: ~name"
  bool defers;
  bool operator==(const destructor_def&) const = default;
};

bool is(const std::vector<token>& t, size_t i, std::string_view text) { return i < t.size() && t[i].text == text; }

// Every destructor defined in the files under dir (tests and their helpers aside).
std::vector<destructor_def> destructors_under(const std::string& dir) {
  std::vector<destructor_def> out;
  for (const source_file& f : program_files_under(dir)) {
    const std::string& rel = f.rel;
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
      bool defers = false;
      for (int depth = 0; p < t.size(); ++p) {
        depth += is(t, p, "{") ? 1 : is(t, p, "}") ? -1 : 0;
        defers = defers || is(t, p, "stop_deferred");
        if (depth == 0) break;
      }
      out.push_back({rel + ": ~" + t[i + 1].text, defers});
    }
  }
  return out;
}

TEST(StopPoints, CheckerFindsEveryDestructorWithABodyAndWhetherItDefers) {
  fixture_tree t;
  t.write("words/recorder.h",
          "#pragma once\n"
          "class recorder {\n public:\n  ~recorder();\n  recorder(const recorder&) = delete;\n};\n"
          "struct guard {\n  ~guard() { const stop_deferred not_here; flush(); }\n};\n"
          "struct plain {\n  virtual ~plain() = default;\n};\n");
  t.write("words/recorder.cc",
          "#include \"words/recorder.h\"\n"
          "recorder::~recorder() {\n  flush();\n}\n"
          "int bits(int a) { return a & ~mask(a); }\n");
  t.write("portraits/turn.cc",
          "class turn {\n  int fd_;\n public:\n  ~turn() noexcept { if (fd_) { unlock(fd_); } }\n};\n");
  t.write("words/recorder_test.cc", "struct probe {\n  ~probe() { print(); }\n};\n");
  std::vector<destructor_def> found = destructors_under(t.dir);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.where < b.where; });
  EXPECT_EQ(found, (std::vector<destructor_def>{{"portraits/turn.cc: ~turn", false},
                                                {"words/recorder.cc: ~recorder", false},
                                                {"words/recorder.h: ~guard", true}}));
}

// The destructors that print nothing themselves, and why.
struct quiet_destructor {
  const char* where;
  const char* why;
};

const quiet_destructor kQuietDestructors[] = {
    {"base/output.h: ~console_holdback", "prints what it held through console_end_holding, which defers"},
    {"app/router.cc: ~command_span", "closes the memo of busy files"},
    {"base/platform.cc: ~memory_file_room", "gives the file-size cap back"},
    {"base/shared_files.cc: ~side_record", "closes the side record it read"},
    {"base/stops.cc: ~stop_deferred", "the deferral itself"},
    {"portraits/cmd66.cc: ~range_output_name_guard", "gives the range's one-file name back"},
    {"portraits/portrait_draw.cc: ~planes_restorer", "gives the planes back"},
    {"portraits/cartotheque/ctq_draw.cc: ~first_order_reading", "gives the units order back"},
    {"portraits/cartotheque/ctq_draw.cc: ~one_file_name_guard", "gives the one-file names back"},
    {"portraits/cartotheque/ctq_edit.cc: ~edit_turn", "lets the folder go; what it held goes out through a holdback"},
};

TEST(StopPoints, EveryDestructorDefersStopsOrPrintsNothing) {
  const std::vector<destructor_def> found = destructors_under(std::string(MOLK_SOURCE_DIR) + "/src");
  auto listed = [](const std::string& where) {
    return std::any_of(std::begin(kQuietDestructors), std::end(kQuietDestructors),
                       [&](const quiet_destructor& q) { return where == q.where; });
  };
  std::vector<std::string> unlisted, gone;
  for (const destructor_def& d : found)
    if (!d.defers && !listed(d.where)) unlisted.push_back(d.where);
  for (const quiet_destructor& q : kQuietDestructors)
    if (std::none_of(found.begin(), found.end(), [&](const destructor_def& d) { return d.where == q.where; }))
      gone.push_back(q.where);
  EXPECT_TRUE(unlisted.empty()) << "destructors that may print and hold no stop_deferred (a stop first taken there "
                                   "would end the program unsaved): hold one, or list them with why:\n"
                                << one_per_line(unlisted);
  EXPECT_TRUE(gone.empty()) << "listed destructors that are no longer there: take them off the list:\n"
                            << one_per_line(gone);
}

}  // namespace
