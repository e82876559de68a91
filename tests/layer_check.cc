/*
 * Checks that the folders of src/ keep their layer order and related rules; each check returns its
 * findings as strings, which one_per_line joins into a failure message. Text checks read every
 * file through sources_under, which marks test files by is_test. program_files_under drops those
 * files, and each file's tokens come from scanned(), built once per file on first use. Link checks
 * take the build's objects and read their symbols through symbols_of, and the headers each compile
 * read through dependencies_of. Every path is placed by its first folder through layer_rank, where
 * -1 means outside kLayers, and the upward checks report a lower rank reaching a higher one.
 */
#include "layer_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

// Paths come out with "/" separators on every platform, so first_component can split them, and
// sorting gives every check a fixed order.
std::vector<std::string> files_under(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(src_dir)) {
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), src_dir).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// For "words/a.cc" this gives "words"; a file directly in src/ gives "", whose rank is -1.
std::string first_component(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Any ".." element counts, even in "a/../a/b.h", which comes back into its folder.
bool leaves_folder(const std::string& path) {
  for (const auto& part : fs::path(path)) {
    if (part == "..") return true;
  }
  return false;
}

// True when an include from a file of the layer ranked own breaks the order. A
// quoted path that does not start with a layer is found beside the including
// file; an angled one that does not is a system header.
bool runs_up(int own, bool quoted, const std::string& target) {
  if (quoted && leaves_folder(target)) return true;
  // Example: from words (rank 4), "portraits/p.h" has rank 5 and runs up, while "base/b.h" (rank
  // 0) does not. <vector> gives rank -1, which never exceeds an own rank that the caller has
  // already checked is at least 0.
  const int rank = layer_rank(first_component(target));
  return rank > own;
}

constexpr const char* kTestMark = "base/test_only.h";

// The cheap tests come first. A name ending in _test.cc, or the mark itself, is a test; any other
// .cc is a program file, and so is a header that never mentions test_only.h. Only the remaining
// headers are scanned, and they count only when an include resolves exactly to the mark.
bool is_test(const std::string& src_dir, const source_file& f) {
  const std::string& rel = f.rel;
  if (rel.ends_with("_test.cc") || rel == kTestMark) return true;
  if (rel.ends_with(".cc") || f.text.find("test_only.h") == std::string::npos) return false;
  const std::vector<include_directive> includes = includes_of(f.scanned());
  return std::any_of(includes.begin(), includes.end(),
                     [&](const include_directive& inc) { return included_file(src_dir, rel, inc) == kTestMark; });
}

// For example "words/a.cc:12".
std::string found_at(const std::string& rel, int line) { return rel + ":" + std::to_string(line); }

// Adds a finding once: a line may name a thing twice.
void add_once(std::vector<std::string>& out, std::string finding) {
  // Only the last finding is compared, so repeats are dropped only when they arrive together, as
  // they do for hits on one line when the callers walk a file's tokens in order.
  if (out.empty() || out.back() != finding) out.push_back(std::move(finding));
}

}  // namespace

// The scan is cached in a mutable shared pointer, so a const file can fill it on first use and
// copies of the file share one scan.
const scanned_source& source_file::scanned() const {
  if (!scan_) scan_ = std::make_shared<const scanned_source>(scan_source(text));
  return *scan_;
}

// Files are read in binary and kept unchanged; the test flags are set only after every file has
// been read.
std::vector<source_file> sources_under(const std::string& src_dir) {
  std::vector<source_file> out;
  for (const std::string& rel : files_under(src_dir)) {
    std::ifstream in(src_dir + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out.emplace_back(rel, ss.str());
  }
  for (source_file& f : out) f.test = is_test(src_dir, f);
  return out;
}

std::vector<source_file> program_files_under(const std::string& src_dir) {
  std::vector<source_file> out = sources_under(src_dir);
  std::erase_if(out, [](const source_file& f) { return f.test; });
  return out;
}

// A quoted include is first tried beside the including file, then from src/. Example: "b.h" in
// "words/a.cc" gives "words/b.h" when that file exists, else "b.h". A result that starts with ".."
// or is absolute gives "".
std::string included_file(const std::string& src_dir, const std::string& rel, const include_directive& inc) {
  fs::path p = fs::path(inc.path).lexically_normal();
  if (inc.quoted) {
    const fs::path beside = (fs::path(rel).parent_path() / inc.path).lexically_normal();
    if (fs::is_regular_file(fs::path(src_dir) / beside)) p = beside;
  }
  const std::string s = p.generic_string();
  return s.starts_with("..") || p.is_absolute() ? std::string() : s;
}

int layer_rank(std::string_view name) {
  for (size_t i = 0; i < kLayers.size(); ++i) {
    if (kLayers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// A file whose folder is not a layer is skipped; an include spelled through a macro also names
// that macro.
std::vector<std::string> upward_includes(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const source_file& f : sources_under(src_dir)) {
    const int own = layer_rank(first_component(f.rel));
    if (own < 0) continue;  // a stray file; stray_entries names it
    for (const include_directive& inc : includes_of(f.scanned()))
      if (runs_up(own, inc.quoted, inc.path))
        out.push_back(found_at(f.rel, inc.line) + ": " + inc.path + (inc.macro.empty() ? "" : " through " + inc.macro));
  }
  return out;
}

// Each dependency is resolved against the directory its compile ran in, where an absolute path
// stays as it is, then made relative to src/. lexically_relative gives "" for a path it cannot
// relate and a path starting with ".." for one outside src/; both are skipped. The set drops
// repeats, such as the same header read by both executables' objects of one source.
std::vector<std::string> upward_reads(const std::vector<object_file>& objects, const std::string& src_dir) {
  std::set<std::string> out;
  const fs::path src = fs::absolute(src_dir).lexically_normal();
  for (const object_file& o : objects) {
    const int own = layer_rank(first_component(o.source));
    for (const std::string& d : dependencies_of(o)) {
      if (d.starts_with("/usr/")) continue;  // a system header, the most of them
      const fs::path read = (fs::path(o.compile_dir) / d).lexically_normal();  // an absolute d stays
      const std::string rel = read.lexically_relative(src).generic_string();
      if (rel.empty() || rel.starts_with("..")) continue;
      if (layer_rank(first_component(rel)) > own) out.insert(o.source + " reads " + rel);
    }
  }
  return {out.begin(), out.end()};
}

// A program file's include is flagged when it resolves to a test file or is spelled under gtest/
// or gmock/. An include that leaves src/ resolves to "", which no test has.
std::vector<std::string> test_helper_includes(const std::string& src_dir) {
  const std::vector<source_file> sources = sources_under(src_dir);
  std::set<std::string> tests;
  for (const source_file& f : sources)
    if (f.test) tests.insert(f.rel);
  std::vector<std::string> out;
  for (const source_file& f : sources) {
    if (f.test) continue;
    for (const include_directive& inc : includes_of(f.scanned()))
      if (tests.count(included_file(src_dir, f.rel, inc)) || inc.path.starts_with("gtest/") ||
          inc.path.starts_with("gmock/"))
        out.push_back(found_at(f.rel, inc.line) + ": " + inc.path);
  }
  return out;
}

// The text search skips most files before any scan. The one allowed token is the name in the exact
// sequence "friend struct own_text_for_tests ;" in base/text_args.h, and the bounds checks on k
// come before each neighbouring token is read.
std::vector<std::string> tests_door_uses(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const source_file& f : program_files_under(src_dir)) {
    if (f.text.find("own_text_for_tests") == std::string::npos) continue;
    const std::vector<token>& t = f.scanned().tokens;
    for (size_t k = 0; k < t.size(); ++k) {
      if (!is_ident(t[k], "own_text_for_tests")) continue;
      const bool the_friend = f.rel == "base/text_args.h" && k >= 2 && is_ident(t[k - 2], "friend") &&
                              is_ident(t[k - 1], "struct") && k + 1 < t.size() && is_punct(t[k + 1], ";");
      if (!the_friend) add_once(out, found_at(f.rel, t[k].line));
    }
  }
  return out;
}

// The first pass picks a home for every name some object defines: nm types in upper case, or "u",
// are global, "U" marks a use and is skipped, and lower-case types are local. The second pass
// reports every "U" whose home is in a higher layer than the user; names no object defines have no
// home and are ignored.
std::vector<std::string> upward_uses(const std::vector<object_file>& objects) {
  struct home {
    int rank;
    bool outright;  // not a shared copy (W, V, u)
    std::string source;
  };
  const std::map<std::string, std::vector<linked_symbol>> symbols = symbols_of(objects);
  std::map<std::string, home> owner;  // linked name -> where it belongs
  for (const auto& [source, list] : symbols) {
    const int rank = layer_rank(first_component(source));
    for (const linked_symbol& s : list) {
      const bool global = std::isupper(static_cast<unsigned char>(s.type)) || s.type == 'u';
      if (s.type == 'U' || !global) continue;
      const home h{rank, s.type != 'W' && s.type != 'V' && s.type != 'u', source};
      auto [it, fresh] = owner.try_emplace(s.name, h);
      const home& o = it->second;
      // A definition made outright beats a weak or unique copy, and between two of the same kind
      // the lower rank wins. Example: an inline function held as W in words and portraits and
      // defined outright in base belongs to base.
      if (!fresh && (h.outright > o.outright || (h.outright == o.outright && h.rank < o.rank))) it->second = h;
    }
  }
  std::set<std::string> out;
  for (const auto& [source, list] : symbols) {
    const int rank = layer_rank(first_component(source));
    for (const linked_symbol& s : list) {
      if (s.type != 'U') continue;
      const auto o = owner.find(s.name);
      if (o != owner.end() && o->second.rank > rank)
        out.insert(source + " uses " + demangled(s.name) + ", defined in " + o->second.source);
    }
  }
  return {out.begin(), out.end()};
}

namespace {
// The system's calls on files, as nm names them in an object that uses them; the
// fortified and 64-bit forms each stand for their call.
const std::map<std::string, std::string>& file_calls() {
  // Built once, on the first call. Each call c also maps c64, __c_2, __c64_2 and __c_chk to c, so
  // "__open64_2" reports as open and "__read_chk" as read.
  static const std::map<std::string, std::string> calls = [] {
    std::map<std::string, std::string> m;
    for (const char* c :
         {"open", "openat", "creat", "fopen", "freopen", "fdopen", "tmpfile", "mkstemp", "mkostemp", "mkstemps",
          "mkostemps", "mkdtemp", "opendir", "fdopendir", "readdir", "closedir", "flock", "fcntl", "ftruncate",
          "truncate", "pread", "pwrite", "read", "write", "readv", "writev", "lseek", "close", "dup", "dup2", "dup3",
          "rename", "renameat", "renameat2", "unlink", "unlinkat", "link", "linkat", "symlink", "symlinkat",
          "readlink", "readlinkat", "fsync", "fdatasync", "stat", "fstat", "lstat", "fstatat", "statx", "mkdir",
          "mkdirat", "rmdir", "access", "faccessat", "futimens", "utimensat", "chmod", "fchmod", "chown", "fchown",
          "lchown", "memfd_create", "syscall"}) {
      m[c] = c;
      m[std::string(c) + "64"] = c;
      m["__" + std::string(c) + "_2"] = c;
      m["__" + std::string(c) + "64_2"] = c;
      m["__" + std::string(c) + "_chk"] = c;
    }
    for (const char* c : {"__xstat", "__fxstat", "__lxstat", "__fxstatat", "__xstat64", "__fxstat64", "__lxstat64"})
      m[c] = "stat";
    return m;
  }();
  return calls;
}
// Matched as substrings, so any symbol name, mangled or not, that contains the class name counts.
constexpr std::string_view kStreams[] = {"basic_ifstream", "basic_ofstream", "basic_fstream", "basic_filebuf"};
}  // namespace

// Only undefined ("U") symbols are uses, and the set keeps each pair of source and call once.
std::vector<std::string> system_file_calls(const std::vector<object_file>& objects) {
  std::set<std::string> out;
  for (const auto& [source, list] : symbols_of(objects)) {
    for (const linked_symbol& s : list) {
      if (s.type != 'U') continue;
      const auto c = file_calls().find(s.name);
      if (c != file_calls().end()) out.insert(source + " uses " + c->second);
      for (std::string_view stream : kStreams)
        if (s.name.find(stream) != std::string::npos) out.insert(source + " uses std::" + std::string(stream));
    }
  }
  return {out.begin(), out.end()};
}

// Every name system_file_calls gives for a stream starts with std::, so each stream counts as
// opening a file.
bool opens_a_file(std::string_view name) {
  for (std::string_view open : {"open", "openat", "creat", "fopen", "freopen", "fdopen", "tmpfile", "mkstemp",
                                "mkostemp", "mkstemps", "mkostemps", "memfd_create"})
    if (name == open) return true;
  return name.starts_with("std::");
}

// is_directory follows a symlink, so a link to a folder is caught by its own check; a plain file
// or a folder outside kLayers is listed too.
std::vector<std::string> stray_entries(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(src_dir)) {
    const std::string name = e.path().filename().string();
    if (!e.is_directory() || e.is_symlink() || layer_rank(name) < 0) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A file counts when its tokens hold "int main (" or "auto main ("; k starts at 1, so the token
// before is always there, and the first hit ends the scan of that file.
std::vector<std::string> main_definitions(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const source_file& f : sources_under(src_dir)) {
    if (f.text.find("main") == std::string::npos) continue;
    const std::vector<token>& t = f.scanned().tokens;
    for (size_t k = 1; k + 1 < t.size(); ++k)
      if (is_ident(t[k], "main") && is_punct(t[k + 1], "(") &&
          (is_ident(t[k - 1], "int") || is_ident(t[k - 1], "auto"))) {
        out.push_back(f.rel);
        break;
      }
  }
  return out;
}

std::vector<std::string> global_configuration_reads(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const source_file& f : program_files_under(src_dir)) {
    const int own = layer_rank(first_component(f.rel));
    // Only program files of a layer below app (rank 8) are checked; a file outside every layer has
    // rank -1 and is skipped.
    if (own < 0 || own >= layer_rank("app") || f.text.find("molk_c0") == std::string::npos) continue;
    for (const token& t : f.scanned().tokens)
      if (is_ident(t, "molk_c0")) add_once(out, found_at(f.rel, t.line));
  }
  return out;
}

// Each finding ends with a newline, and no findings give an empty string.
std::string one_per_line(const std::vector<std::string>& findings) {
  std::string s;
  for (const std::string& f : findings) s += f + "\n";
  return s;
}
