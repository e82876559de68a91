/*
 * Turns compiled objects into what the layer checks read. Objects come either from the build's
 * object list or from compile_tree, which compiles a small tree once per program and writes a
 * dependency file beside each object. Each object_file pairs a source under src/ with its object,
 * its program and the folder it was compiled from. dependencies_of reads the headers a compile
 * opened, and symbols_of runs nm over all the objects at once and groups their symbols by source.
 * shell_quoted and run_command carry every external command and capture its output.
 */
#include "link_symbols.h"

#include <cxxabi.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "layer_check.h"

namespace fs = std::filesystem;

namespace {

// Trims spaces, but not tabs, from both ends: "  T " gives "T", and a blank or empty field gives
// an empty view.
std::string_view trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string_view() : s.substr(b, s.find_last_not_of(' ') + 1 - b);
}

}  // namespace

// Each line is "program object-path". The source is what follows the last /src/, less the ".o":
// "/b/src/words/w.cc.o" gives words/w.cc. Blank lines are skipped. A line with no space, an object
// outside src/ or an empty list throws.
std::vector<object_file> objects_listed(const std::string& list_path) {
  std::ifstream in(list_path);
  if (!in) throw std::runtime_error("no object list " + list_path + " (the build writes it)");
  const std::string compile_dir = fs::absolute(list_path).parent_path().string();
  std::vector<object_file> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const size_t blank = line.find(' ');
    const std::string program = line.substr(0, blank);
    const std::string path = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    const size_t src = path.rfind("/src/");
    if (src == std::string::npos || !path.ends_with(".o"))
      throw std::runtime_error("an object not made from src/: " + line);
    out.push_back({path.substr(src + 5, path.size() - src - 7), path, program, compile_dir});
  }
  if (out.empty()) throw std::runtime_error("the object list " + list_path + " names no object");
  return out;
}

// Each program gets its own folder, so the two builds of one source never share an object.
std::string tree_object(const std::string& obj_dir, const std::string& program, const std::string& source) {
  return obj_dir + "/" + program + "/" + source + ".o";
}

// Every .cc file except _test.cc files is set down once per program. Objects already on disk are
// returned without being recompiled, and when none is missing no compiler runs.
std::vector<object_file> compile_tree(const std::string& src_dir, const std::string& obj_dir) {
  std::vector<object_file> out;
  std::string list;  // a line per compile: its objects' folder, the source and the build's own flag
  for (const std::string& rel : files_under(src_dir)) {
    if (!rel.ends_with(".cc") || rel.ends_with("_test.cc")) continue;
    for (const std::string program : kPrograms) {
      out.push_back({rel, tree_object(obj_dir, program, rel), program, src_dir});
      if (fs::exists(out.back().path)) continue;
      fs::create_directories(fs::path(out.back().path).parent_path());
      // Each line holds three words: the program's object folder, the source, and -DMOLK_PLAIN=1
      // for molk-plain only.
      list += obj_dir + "/" + program + " " + rel + (program == "molk-plain" ? " -DMOLK_PLAIN=1" : "") + "\n";
    }
  }
  if (list.empty()) return out;
  std::ofstream(obj_dir + "/sources") << list;
  // All at once: the tree is small and each compiler starts slowly.
  const std::string command = "cd " + shell_quoted(src_dir) +
                              " && xargs -P 8 -L 1 sh -c 'exec \"$0\" -std=c++20 -g -c -I. \"$2\" $3 -o \"$1/$2.o\" "
                              "-MD -MF \"$1/$2.o.d\"' " +
                              shell_quoted(MOLK_CXX) + " < " + shell_quoted(obj_dir) + "/sources 2>&1";
  std::string complaints;
  if (!run_command(command, &complaints)) throw std::runtime_error("the tree did not compile:\n" + complaints);
  return out;
}

std::vector<std::string> dependencies_of(const object_file& o) {
  std::ifstream in(o.path + ".d", std::ios::binary);
  if (!in) throw std::runtime_error("no dependency file " + o.path + ".d (the compiler writes it beside the object)");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // Folding continuation lines first lets the first rule be cut at its first newline. "o: a.cc", a
  // backslash-newline, then "base/l.h" becomes one line, giving {a.cc, base/l.h}.
  for (size_t p; (p = text.find("\\\n")) != std::string::npos;) text.replace(p, 2, " ");
  // target: first second ...; only the first rule is the object's, and it names
  // the source itself at least.
  text = text.substr(0, text.find('\n'));
  const size_t colon = text.find(": ");
  std::vector<std::string> out;
  std::istringstream words(colon == std::string::npos ? std::string() : text.substr(colon + 2));
  for (std::string w; words >> w;) out.push_back(w);
  if (out.empty()) throw std::runtime_error("no dependencies in " + o.path + ".d");
  return out;
}

// One nm run covers all the objects. -A prefixes each line with its object's path and a colon, and
// that prefix is cut at the last colon and mapped back to the source. Lines with fewer than seven
// fields, from an unknown object, or whose field 2 is not one character are skipped. Both
// programs' objects of a source collect under that one source.
std::map<std::string, std::vector<linked_symbol>> symbols_of(const std::vector<object_file>& objects) {
  std::map<std::string, std::string> source_of;  // object path -> source
  std::string command = "nm -A -f sysv";
  for (const object_file& o : objects) {
    source_of[o.path] = o.source;
    command += " " + shell_quoted(o.path);
  }
  std::string text;
  if (!run_command(command + " 2>&1", &text))
    throw std::runtime_error("nm failed (binutils, scripts/install-deps):\n" + text);
  std::map<std::string, std::vector<linked_symbol>> out;
  // path:name |value|class|type|size|line|section
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    std::vector<std::string_view> field;
    for (size_t from = 0, bar; field.size() < 7; from = bar + 1) {
      bar = line.find('|', from);
      field.push_back(line.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
      if (bar == std::string_view::npos) break;
    }
    if (field.size() < 7) continue;
    const size_t colon = field[0].rfind(':');
    if (colon == std::string_view::npos) continue;
    const auto source = source_of.find(std::string(field[0].substr(0, colon)));
    const std::string_view type = trimmed(field[2]);
    if (source == source_of.end() || type.size() != 1) continue;
    out[source->second].push_back(
        {std::string(trimmed(field[0].substr(colon + 1))), type[0], std::string(trimmed(field[6])), source->first});
  }
  for (const object_file& o : objects)
    if (out[o.source].empty()) throw std::runtime_error("nm found no symbols in " + o.path);
  return out;
}

// A mangled C++ name comes back readable, for example _Z11explain_rowsi as explain_rows(int). A
// plain C name fails to demangle and is returned as given. The buffer __cxa_demangle allocates is
// released with std::free.
std::string demangled(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                &std::free);
  return status == 0 && d ? std::string(d.get()) : name;
}

// Each single quote closes the quoting, is escaped, and reopens it: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Output is appended to *out rather than replacing it, and only stdout is read, so callers add
// 2>&1. The result is true only when the command exits normally with status 0. If popen fails, it
// returns false with nothing read.
bool run_command(const std::string& command, std::string* out) {
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return false;
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out->append(chunk, n);
  const int status = pclose(p);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
