#include "globals_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "layer_check.h"

namespace {

bool writable_section(const std::string& s) {
  if (s.starts_with(".data.rel.ro")) return false;
  for (const char* w : {".data", ".bss", ".tdata", ".tbss"})
    if (s == w || s.starts_with(std::string(w) + ".")) return true;
  return false;
}

// Made by the compiler or a sanitizer for a variable that is listed itself, or
// for no variable at all.
bool bookkeeping(const std::string& name) {
  for (const char* p : {"_ZGV", "__odr_asan", "DW.ref.", ".L", "__asan", "__ubsan", "__sancov"})
    if (name.starts_with(p)) return true;
  return false;
}

void erase_all(std::string& s, const std::string& part) {
  for (size_t p; (p = s.find(part)) != std::string::npos;) s.erase(p, part.size());
}

}  // namespace

std::string short_name(const std::string& demangled_name) {
  std::string s = demangled_name;
  erase_all(s, "(anonymous namespace)::");
  erase_all(s, "[abi:cxx11]");
  std::string out;
  int depth = 0;
  for (char c : s) {
    if (c == '(') {
      if (depth++ == 0) out += "()";
    } else if (c == ')') {
      --depth;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

std::vector<writable_global> writable_globals_below_app(const std::vector<object_file>& objects) {
  const int app = layer_rank("app");
  std::set<writable_global> out;
  std::set<std::string> shared;  // a global name is listed once, under its first source
  for (const auto& [source, list] : symbols_of(objects)) {
    const int rank = layer_rank(source.substr(0, source.find('/')));
    if (rank < 0 || rank >= app) continue;
    for (const linked_symbol& s : list) {
      if (s.type == 'U' || !writable_section(s.section) || bookkeeping(s.name)) continue;
      const bool local = std::islower(static_cast<unsigned char>(s.type)) && s.type != 'u';
      if (!local && !shared.insert(s.name).second) continue;
      out.insert({source, short_name(demangled(s.name))});
    }
  }
  return {out.begin(), out.end()};
}
