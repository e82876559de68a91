#include "layer_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

std::vector<std::string> files_under(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(src_dir)) {
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), src_dir).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

std::string first_component(const std::string& path) {
  const size_t slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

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
  const int rank = layer_rank(first_component(target));
  return rank > own;
}

// Each include of each file of a layer folder: the file, the line, whether the
// path is quoted, and the path.
template <class Visit>
void each_include(const std::string& src_dir, Visit visit) {
  static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]*)[>"])");
  for (const std::string& rel : files_under(src_dir)) {
    if (layer_rank(first_component(rel)) < 0) continue;  // a stray file; stray_entries names it
    std::ifstream in(src_dir + "/" + rel);
    std::string line;
    std::smatch m;
    for (int n = 1; std::getline(in, line); ++n) {
      const size_t sign = line.find_first_not_of(" \t");
      if (sign != std::string::npos && line[sign] == '#' && std::regex_search(line, m, include_line))
        visit(rel, n, m[1] == "\"", m[2].str());
    }
  }
}

bool name_holds_test(const std::string& path) {
  return fs::path(path).filename().string().find("test") != std::string::npos;
}

bool program_file(const std::string& rel) {
  return rel.ends_with(".cc") ? !rel.ends_with("_test.cc") : !name_holds_test(rel);
}

}  // namespace

int layer_rank(std::string_view name) {
  for (size_t i = 0; i < kLayers.size(); ++i) {
    if (kLayers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> upward_includes(const std::string& src_dir) {
  std::vector<std::string> out;
  each_include(src_dir, [&](const std::string& rel, int n, bool quoted, const std::string& target) {
    if (runs_up(layer_rank(first_component(rel)), quoted, target))
      out.push_back(rel + ":" + std::to_string(n) + ": " + target);
  });
  return out;
}

std::vector<std::string> test_helper_includes(const std::string& src_dir) {
  std::vector<std::string> out;
  each_include(src_dir, [&](const std::string& rel, int n, bool, const std::string& target) {
    if (program_file(rel) && (name_holds_test(target) || target.starts_with("gmock/")))
      out.push_back(rel + ":" + std::to_string(n) + ": " + target);
  });
  return out;
}

std::vector<std::string> tests_door_uses(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const std::string& rel : files_under(src_dir)) {
    if (!program_file(rel)) continue;
    std::ifstream in(src_dir + "/" + rel);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string code = line.substr(0, line.find("//"));
      if (code.find("own_text_for_tests") == std::string::npos) continue;
      if (rel == "base/text_args.h" && code.find("friend struct own_text_for_tests;") != std::string::npos) continue;
      out.push_back(rel + ":" + std::to_string(n));
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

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

std::vector<std::string> stray_entries(const std::string& src_dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(src_dir)) {
    const std::string name = e.path().filename().string();
    if (!e.is_directory() || e.is_symlink() || layer_rank(name) < 0) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> main_definitions(const std::string& src_dir) {
  static const std::regex main_line(R"(^\s*(int|auto)\s+main\s*\()");
  std::vector<std::string> out;
  for (const std::string& rel : files_under(src_dir)) {
    std::ifstream in(src_dir + "/" + rel);
    std::string line;
    while (std::getline(in, line)) {
      if (line.find("main") != std::string::npos && std::regex_search(line, main_line)) {
        out.push_back(rel);
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> global_configuration_reads(const std::string& src_dir) {
  static const std::regex instance(R"(\bmolk_c0\b)");
  std::vector<std::string> out;
  for (const std::string& rel : files_under(src_dir)) {
    const int own = layer_rank(first_component(rel));
    if (own < 0 || own >= layer_rank("app") || rel.find("test") != std::string::npos) continue;
    std::ifstream in(src_dir + "/" + rel);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (line.find("molk_c0") != std::string::npos && std::regex_search(line, instance)) out.push_back(rel + ":" + std::to_string(n));
  }
  return out;
}

std::string one_per_line(const std::vector<std::string>& findings) {
  std::string s;
  for (const std::string& f : findings) s += f + "\n";
  return s;
}
