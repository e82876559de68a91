#include "link_symbols.h"

#include <cxxabi.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "layer_check.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What a shell command prints, and whether it ended well.
bool run(const std::string& command, std::string* out) {
  std::FILE* p = popen(command.c_str(), "r");
  if (!p) return false;
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out->append(chunk, n);
  const int status = pclose(p);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string_view trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string_view() : s.substr(b, s.find_last_not_of(' ') + 1 - b);
}

}  // namespace

std::vector<object_file> objects_listed(const std::string& list_path) {
  std::ifstream in(list_path);
  if (!in) throw std::runtime_error("no object list " + list_path + " (the build writes it)");
  std::vector<object_file> out;
  for (std::string path; std::getline(in, path);) {
    if (path.empty()) continue;
    const size_t src = path.rfind("/src/");
    if (src == std::string::npos || !path.ends_with(".o"))
      throw std::runtime_error("an object not made from src/: " + path);
    out.push_back({path.substr(src + 5, path.size() - src - 7), path});
  }
  if (out.empty()) throw std::runtime_error("the object list " + list_path + " names no object");
  return out;
}

std::vector<object_file> compile_tree(const std::string& src_dir, const std::string& obj_dir) {
  std::vector<object_file> out;
  std::string list;
  for (const std::string& rel : files_under(src_dir)) {
    if (!rel.ends_with(".cc")) continue;
    out.push_back({rel, obj_dir + "/" + rel + ".o"});
    if (fs::exists(out.back().path)) continue;
    fs::create_directories(fs::path(out.back().path).parent_path());
    list += rel + "\n";
  }
  if (list.empty()) return out;
  std::ofstream(obj_dir + "/sources") << list;
  // All at once: the tree is small and each compiler starts slowly.
  const std::string command = "cd " + quoted(src_dir) + " && xargs -P 8 -I{} " + quoted(MOLK_CXX) +
                              " -std=c++20 -c -I. {} -o " + quoted(obj_dir) + "/{}.o < " + quoted(obj_dir) +
                              "/sources 2>&1";
  std::string complaints;
  if (!run(command, &complaints)) throw std::runtime_error("the tree did not compile:\n" + complaints);
  return out;
}

std::map<std::string, std::vector<linked_symbol>> symbols_of(const std::vector<object_file>& objects) {
  std::map<std::string, std::string> source_of;  // object path -> source
  std::string command = "nm -A -f sysv";
  for (const object_file& o : objects) {
    source_of[o.path] = o.source;
    command += " " + quoted(o.path);
  }
  std::string text;
  if (!run(command + " 2>&1", &text)) throw std::runtime_error("nm failed (binutils, scripts/install-deps):\n" + text);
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
        {std::string(trimmed(field[0].substr(colon + 1))), type[0], std::string(trimmed(field[6]))});
  }
  for (const object_file& o : objects)
    if (out[o.source].empty()) throw std::runtime_error("nm found no symbols in " + o.path);
  return out;
}

std::string demangled(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                &std::free);
  return status == 0 && d ? std::string(d.get()) : name;
}
