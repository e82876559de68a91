/*
 * Lists the writable variables that objects of the folders below app/ define, and checks them
 * against a hand-kept list. writable_globals_below_app takes the linked symbols of each source and
 * keeps those defined in a writable section that are not bookkeeping, naming each with short_name.
 * It then hands every object, with the names it holds, to variable_fields, which runs readelf over
 * all objects in parallel, parses the filtered text into a tree of entries and reads the member
 * names of each variable's type. Both sides match a variable by its short name with every " const"
 * erased, so the name built from the symbol and the one built from the debug information meet.
 * compared_with_list sorts the result against a list into unlisted, changed and gone lines.
 */
#include "globals_check.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "base/test_folder.h"
#include "layer_check.h"

namespace {

bool writable_section(const std::string& s) {
  // Tested first because ".data.rel.ro.local" also starts with ".data." and would otherwise count
  // as writable.
  if (s.starts_with(".data.rel.ro")) return false;
  for (const char* w : {".data", ".bss", ".tdata", ".tbss"})
    if (s == w || s.starts_with(std::string(w) + ".")) return true;
  return false;
}

// Made by the compiler, a sanitizer or the coverage counts (make coverage) for a
// variable that is listed itself, or for no variable at all.
bool bookkeeping(const std::string& name) {
  // A name with any of these prefixes is dropped whatever its section.
  for (const char* p : {"_ZGV", "__odr_asan", "DW.ref.", ".L", "__asan", "__ubsan", "__sancov", "__gcov"})
    if (name.starts_with(p)) return true;
  return false;
}

void erase_all(std::string& s, const std::string& part) {
  // Searches from the start after each removal, so every occurrence goes, including one formed by
  // joining the text around an earlier removal.
  for (size_t p; (p = s.find(part)) != std::string::npos;) s.erase(p, part.size());
}

// One entry of an object's debug information, as readelf prints it.
struct die {
  std::string tag;  // without DW_TAG_
  std::string name;
  // SIZE_MAX marks an entry at depth 0, which has no parent.
  size_t parent = SIZE_MAX;
  std::vector<size_t> children;
  uint64_t type = 0, specification = 0, origin = 0;  // offsets of other entries, 0 for none
  bool declaration = false;
};

// The debug information of one object: its entries and where each offset is.
struct debug_info {
  std::vector<die> dies;
  // Offset to index into dies; indices stay valid as dies grows, where pointers into the vector
  // would not.
  std::unordered_map<uint64_t, size_t> at;

  const die* find(uint64_t offset) const {
    const auto i = at.find(offset);
    return i == at.end() ? nullptr : &dies[i->second];
  }
  const die* parent(const die& d) const { return d.parent == SIZE_MAX ? nullptr : &dies[d.parent]; }

  // The entry d stands for, which holds its name, scope and type: its
  // declaration, or the abstract origin of an inlined copy.
  const die& declared(const die& d) const {
    const die* n = &d;
    // Follows specification first, else abstract_origin, for at most 8 hops, so a cycle of
    // references cannot loop forever; it stops at the first entry with no reference that resolves.
    for (int hops = 0; hops < 8; ++hops) {
      const die* next = find(n->specification ? n->specification : n->origin);
      if (!next) break;
      n = next;
    }
    return *n;
  }

  // The scope d stands in, as short_name writes it: "f()::", "word_list::".
  std::string scope(const die& d) const {
    std::string out;
    for (const die* p = parent(d); p; p = parent(*p)) {
      // A function ends the walk: its own qualified name carries the outer scopes, so a static in
      // reader::next gives "reader::next()::". A namespace with an empty name, the anonymous one,
      // adds nothing, as short_name drops "(anonymous namespace)::".
      if (p->tag == "subprogram" || p->tag == "inlined_subroutine") return qualified(*p) + "()::" + out;
      if (p->tag == "structure_type" || p->tag == "class_type" || p->tag == "union_type" ||
          (p->tag == "namespace" && !p->name.empty()))
        out = p->name + "::" + out;
    }
    return out;
  }

  std::string qualified(const die& d) const {
    const die& decl = declared(d);
    return scope(decl) + decl.name;
  }

  // The entry's type, through typedefs, qualifiers and arrays.
  const die* base_type(const die& d) const {
    // A definition that points to its declaration by specification often has no type of its own,
    // so the declaration's is taken.
    const die* t = find(d.type ? d.type : declared(d).type);
    // Peels up to 32 wrapper layers: "static slots all" goes typedef slots, then array_type, then
    // structure_type slot.
    for (int hops = 0; t && hops < 32; ++hops) {
      if (t->tag != "typedef" && t->tag != "const_type" && t->tag != "volatile_type" && t->tag != "array_type" &&
          t->tag != "atomic_type")
        return t;
      t = find(t->type);
    }
    return t;
  }

  bool library(const die& d) const {
    for (const die* p = parent(d); p; p = parent(*p))
      if (p->tag == "namespace" && (p->name == "std" || p->name.starts_with("__"))) return true;
    return d.name.starts_with("_");
  }

  // The data members of a class the program defines, or "".
  std::string fields(const die* t) const {
    if (!t || (t->tag != "structure_type" && t->tag != "class_type" && t->tag != "union_type") || library(*t))
      return {};
    // A declaration has no members; the first full definition with the same tag, name and
    // qualified name stands in. If none exists, the declaration's own children give "".
    if (t->declaration) {  // the definition elsewhere in the object
      const std::string q = qualified(*t);
      for (const die& d : dies)
        if (&d != t && d.tag == t->tag && !d.declaration && d.name == t->name && qualified(d) == q) return fields(&d);
    }
    std::string out;
    for (size_t c : t->children) {
      const die& m = dies[c];
      // Static data members appear as declarations and are skipped. A base class adds ":" followed
      // by its own fields, and an unnamed member such as an anonymous union adds "(anonymous)", so
      // slot gives "id (anonymous)".
      if ((m.tag == "member" && !m.declaration) || m.tag == "inheritance")
        out += (out.empty() ? "" : " ") + (m.tag == "inheritance" ? ":" + fields(base_type(m))
                                           : m.name.empty()       ? "(anonymous)"
                                                                  : m.name);
    }
    return out;
  }
};

// Reads the hex digits after "<0x", so "<0x2d>" gives 45; a value without it gives 0, meaning no
// reference.
uint64_t reference(std::string_view v) {
  const size_t p = v.find("<0x");
  return p == std::string_view::npos ? 0 : std::stoull(std::string(v.substr(p + 3)), nullptr, 16);
}

// readelf's text of the debug information of one object.
debug_info parsed(std::string_view text) {
  debug_info out;
  // A new entry at depth d takes open[d-1] as its parent, the last entry seen one level up.
  std::vector<size_t> open;  // the last entry at each depth
  die* current = nullptr;
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // Null entries carry no "(DW_TAG_" and are skipped, but current is reset first so their
    // attribute lines attach to nothing.
    if (line.starts_with(" <")) {  // <depth><offset>: Abbrev Number: n (DW_TAG_x)
      current = nullptr;
      const size_t tag = line.find("(DW_TAG_");
      if (tag == std::string_view::npos) continue;
      // Depth is the number after " <"; the offset is the hex after the second '<'.
      const size_t depth = std::stoul(std::string(line.substr(2)));
      const uint64_t offset = std::stoull(std::string(line.substr(line.find('<', 2) + 1)), nullptr, 16);
      die d;
      d.tag = std::string(line.substr(tag + 8, line.find(')', tag) - tag - 8));
      if (open.size() <= depth) open.resize(depth + 1);
      if (depth > 0) d.parent = open[depth - 1];
      const size_t index = out.dies.size();
      // The parent is linked by the index the entry is about to take; current is taken after
      // push_back because the push may move the vector's storage.
      if (d.parent != SIZE_MAX) out.dies[d.parent].children.push_back(index);
      out.dies.push_back(std::move(d));
      out.at[offset] = index;
      open[depth] = index;
      current = &out.dies.back();
      continue;
    }
    const size_t at = line.find("DW_AT_");
    if (!current || at == std::string_view::npos) continue;
    const size_t colon = line.find(": ", at);
    if (colon == std::string_view::npos) continue;
    // The attribute name runs from after "DW_AT_" to the first space or colon.
    const std::string_view attr = line.substr(at + 6, line.find_first_of(" :", at) - at - 6);
    std::string_view value = line.substr(colon + 2);
    if (attr == "name") {
      // A name read from the string table is printed as "(indirect string, offset: ...): name";
      // everything up to "): " is cut.
      if (value.starts_with("(") && value.find("): ") != std::string_view::npos)
        value.remove_prefix(value.find("): ") + 3);
      current->name = std::string(value);
    } else if (attr == "type") {
      current->type = reference(value);
    } else if (attr == "specification") {
      current->specification = reference(value);
    } else if (attr == "abstract_origin") {
      current->origin = reference(value);
    } else if (attr == "declaration") {
      current->declaration = true;
    }
  }
  return out;
}

// The fields of the types of the variables wanted of each object (by path, then
// by short name with its const qualifiers dropped), from readelf run on every
// object at once, keeping only the lines the fields need.
std::map<std::string, std::map<std::string, std::string>> variable_fields(
    const std::map<std::string, std::set<std::string>>& wanted) {
  std::map<std::string, std::map<std::string, std::string>> out;
  if (wanted.empty()) return out;
  // Each object's filtered text goes to a numbered file here; the "objects" file pairs every
  // object path with its text file, one pair per line.
  const std::string dir = make_test_folder("molk-dwarf");
  std::string list;
  std::vector<std::string> texts;
  for (const auto& [object, names] : wanted) {
    texts.push_back(dir + "/" + std::to_string(texts.size()));
    list += object + " " + texts.back() + "\n";
  }
  std::ofstream(dir + "/objects") << list;
  // xargs -L 1 hands one line to each sh, so $0 is the object and $1 its text file, running up to
  // 8 at once; grep keeps only the entry headers and the five attributes parsed reads.
  const std::string command =
      "xargs -P 8 -L 1 sh -c 'readelf --debug-dump=info \"$0\" | grep -E "
      "\"^ <|DW_AT_(name|type|specification|abstract_origin|declaration)[ :]\" > \"$1\"' < " +
      shell_quoted(dir + "/objects") + " 2>&1";
  std::string complaints;
  // stderr is merged into the output caught in complaints, which goes into the error below.
  const bool ran = run_command(command, &complaints);
  size_t i = 0;
  for (const auto& [object, names] : wanted) {
    std::ifstream in(texts[i++], std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const debug_info info = parsed(ss.str());
    // One object with no parsed entries, or a failed command, fails the whole check; the folder is
    // removed before the throw.
    if (!ran || info.dies.empty()) {
      remove_test_folder(dir);
      throw std::runtime_error("no debug information read from " + object + " (readelf, binutils; build with -g):\n" +
                               complaints);
    }
    std::map<std::string, std::string>& vars = out[object];
    for (const die& d : info.dies) {
      if (d.tag != "variable") continue;
      std::string name = info.qualified(d);
      // Dropped so the name matches the key writable_globals_below_app made from short_name.
      erase_all(name, " const");
      if (!names.count(name)) continue;
      std::string f = info.fields(info.base_type(d));
      // A variable can appear more than once, as declaration and definition; a non-empty field
      // list wins, and an empty one is stored only if nothing is yet.
      if (!f.empty() || !vars.count(name)) vars[name] = std::move(f);
    }
  }
  remove_test_folder(dir);
  return out;
}

}  // namespace

// Every parenthesized span is dropped, and only the outermost of a nest is replaced by "()":
// "f(std::pair<int (*)(int), int>)::n" gives "f()::n", since depth counts the inner parentheses.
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
  // Only sources whose first folder ranks at or above 0 and below app are looked at.
  const int app = layer_rank("app");
  struct found {
    std::string source, name, object, key;
  };
  std::vector<found> globals;
  // Key is the name plus the object's path up to its last "/src/", so a global linked in both
  // executables is listed once per build tree.
  std::set<std::string> shared;  // a global name is listed once per build, under its first source
  std::map<std::string, std::set<std::string>> wanted;  // object -> the variables it holds
  for (const auto& [source, list] : symbols_of(objects)) {
    const int rank = layer_rank(source.substr(0, source.find('/')));
    if (rank < 0 || rank >= app) continue;
    for (const linked_symbol& s : list) {
      // 'U' is an undefined reference, not a definition.
      if (s.type == 'U' || !writable_section(s.section) || bookkeeping(s.name)) continue;
      // In nm's letters lowercase is local, except 'u', a unique global; a local symbol is kept
      // per object, as each source has its own copy.
      const bool local = std::islower(static_cast<unsigned char>(s.type)) && s.type != 'u';
      if (!local && !shared.insert(s.name + " in " + s.object.substr(0, s.object.rfind("/src/"))).second) continue;
      found g{source, short_name(demangled(s.name)), s.object, {}};
      g.key = g.name;
      erase_all(g.key, " const");
      wanted[g.object].insert(g.key);
      globals.push_back(std::move(g));
    }
  }
  const auto fields = variable_fields(wanted);
  // A set sorts by file, name, then fields and merges entries found more than once.
  std::set<writable_global> out;
  for (const found& g : globals) {
    std::string f;
    if (const auto vars = fields.find(g.object); vars != fields.end())
      if (const auto v = vars->second.find(g.key); v != vars->second.end()) f = v->second;
    out.insert({g.source, g.name, f});
  }
  return {out.begin(), out.end()};
}

// Each found global is looked up by file and name; fields are compared as whole strings, so the
// same members in another order also count as changed.
list_differences compared_with_list(const std::vector<writable_global>& found, std::span<const known_global> listed) {
  list_differences out;
  for (const writable_global& g : found) {
    const auto k = std::find_if(listed.begin(), listed.end(),
                                [&](const known_global& k) { return g.file == k.file && g.name == k.name; });
    if (k == listed.end())
      out.unlisted.push_back(g.file + ": " + g.name + (g.fields.empty() ? "" : " {" + g.fields + "}"));
    else if (g.fields != k->fields)
      out.changed.push_back(g.file + ": " + g.name + " holds {" + g.fields + "}, listed as {" + k->fields + "}");
  }
  // An entry no found global matches by file and name is gone, whatever its fields.
  for (const known_global& k : listed)
    if (std::none_of(found.begin(), found.end(),
                     [&](const writable_global& g) { return g.file == k.file && g.name == k.name; }))
      out.gone.push_back(std::string(k.file) + ": " + k.name);
  return out;
}
