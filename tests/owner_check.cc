#include "owner_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string_view>
#include <utility>

#include "layer_check.h"

namespace {

bool is_test_file(const std::string& rel) { return rel.find("test") != std::string::npos; }

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A line of source split into its code (comment cut off) and its string literals
// as written, escapes and all.
struct line_parts {
  std::string code;
  std::vector<std::string> literals;
};

line_parts parts_of(const std::string& line) {
  line_parts p;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
    if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < line.size() && line[j] != c) j += line[j] == '\\' ? 2 : 1;
      if (c == '"') p.literals.push_back(line.substr(i + 1, std::min(j, line.size()) - i - 1));
      p.code += line.substr(i, j + 1 - i);
      i = j;
      continue;
    }
    p.code += c;
  }
  return p;
}

size_t sign_count(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string at(const std::string& rel, size_t index) { return rel + ":" + std::to_string(index + 1); }

}  // namespace

std::vector<std::string> version_copies(const std::string& src_dir) {
  static const std::regex define_line(R"(^\s*#\s*define\s+(MOLK_VERSION|MOLK_BUILD|MOLK_OLD_VERSION)\s+"([^"]+)\")");
  const std::string owner = "base/config.h";
  std::map<std::string, std::string> values;
  std::set<size_t> definitions;
  const std::vector<std::string> config = lines_of(src_dir + "/" + owner);
  for (size_t i = 0; i < config.size(); ++i) {
    std::smatch m;
    if (!std::regex_search(config[i], m, define_line)) continue;
    values[m[1]] = m[2];
    definitions.insert(i);
  }
  std::vector<std::string> out;
  for (const char* name : {"MOLK_VERSION", "MOLK_BUILD", "MOLK_OLD_VERSION"})
    if (!values.count(name)) out.push_back(owner + ": no " + name);
  for (const std::string& rel : files_under(src_dir)) {
    if (is_test_file(rel)) continue;
    const std::vector<std::string> lines = lines_of(src_dir + "/" + rel);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (rel == owner && definitions.count(i)) continue;
      std::vector<std::pair<size_t, std::string>> found;  // in the order of the line
      for (const auto& [name, value] : values)
        if (const size_t p = lines[i].find(value); p != std::string::npos) found.emplace_back(p, value);
      std::sort(found.begin(), found.end());
      for (const auto& f : found) out.push_back(at(rel, i) + ": " + f.second);
    }
  }
  return out;
}

std::vector<std::string> menu_codes_outside_table(const std::string& src_dir) {
  const std::string owner = "app/router.cc";
  std::set<std::string> codes;
  bool in_table = false;
  for (const std::string& line : lines_of(src_dir + "/" + owner)) {
    if (line.find("kMainCommands[]") != std::string::npos) in_table = true;
    if (!in_table) continue;
    for (const std::string& lit : parts_of(line).literals)
      if (sign_count(lit) == 2) codes.insert(lit);
    if (line.rfind("};", 0) == 0) break;
  }
  if (codes.empty()) return {owner + ": no command table kMainCommands"};
  std::vector<std::string> out;
  for (const std::string& rel : files_under(src_dir)) {
    if (is_test_file(rel) || rel == owner) continue;
    const std::vector<std::string> lines = lines_of(src_dir + "/" + rel);
    const bool reads_menu_input = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return parts_of(l).code.find("menu_input") != std::string::npos;
    });
    if (rel.rfind("app/", 0) != 0 && !reads_menu_input) continue;
    for (size_t i = 0; i < lines.size(); ++i)
      for (const std::string& lit : parts_of(lines[i]).literals)
        if (codes.count(lit)) out.push_back(at(rel, i) + ": \"" + lit + "\"");
  }
  return out;
}

std::vector<std::string> language_checks_outside_bilingual(const std::string& src_dir) {
  static const std::regex comparison(R"(menu_lang_flag\s*[!=]=|[!=]=\s*[\w>.\-]*menu_lang_flag\b)");
  std::vector<std::string> out;
  for (const std::string& rel : files_under(src_dir)) {
    if (is_test_file(rel) || rel == "base/bilingual.cc" || rel == "base/bilingual.h") continue;
    const std::vector<std::string> lines = lines_of(src_dir + "/" + rel);
    for (size_t i = 0; i < lines.size(); ++i)
      if (std::regex_search(parts_of(lines[i]).code, comparison)) out.push_back(at(rel, i));
  }
  return out;
}

std::vector<std::string> repeated_constants(const std::string& src_dir) {
  static const std::regex definition(
      R"(^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\b[^=;(]*?\b(k[A-Z]\w*)\s*(?:\[[^\]]*\]\s*)*=\s*(.*;)\s*$)");
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> places;  // (name, value) -> where
  for (const std::string& rel : files_under(src_dir)) {
    if (is_test_file(rel)) continue;
    const std::vector<std::string> lines = lines_of(src_dir + "/" + rel);
    for (size_t i = 0; i < lines.size(); ++i) {
      const line_parts p = parts_of(lines[i]);
      std::smatch m;
      if (std::regex_search(p.code, m, definition)) places[{m[1], m[2]}].push_back(at(rel, i) + ": " + m[1].str());
    }
  }
  std::vector<std::string> out;
  for (const auto& [key, where] : places)
    if (where.size() > 1) out.insert(out.end(), where.begin(), where.end());
  std::sort(out.begin(), out.end());
  return out;
}
