#include "owner_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "constant_values.h"
#include "layer_check.h"
#include "source_scan.h"

namespace {

using kind = token::kind;

// The program files of src_dir; with a needle, only those whose text holds it.
std::vector<source_file> program_sources(const std::string& src_dir, std::string_view needle = {}) {
  std::vector<source_file> out = program_files_under(src_dir);
  std::erase_if(out, [&](const source_file& f) { return f.text.find(needle) == std::string::npos; });
  return out;
}

owner_finding finding_at(const std::string& rel, const scanned_source& s, int line, std::string what) {
  return owner_finding{rel, line, std::move(what), code_of_line(s, line)};
}

size_t sign_count(std::string_view s) {
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A call whose name says it compares its arguments or looks one up in another.
bool comparing_call(const std::string& name) {
  const std::string n = lowered(name);
  for (const char* part : {"cmp", "compare", "match", "equal", "starts_with", "ends_with", "find", "contains", "count",
                           "same", "search", "any_of", "all_of", "none_of", "bound"})
    if (n.find(part) != std::string::npos) return true;
  return false;
}

bool comparison(const token& t) { return is_punct(t, "==") || is_punct(t, "!=") || is_punct(t, "<=>"); }

bool opening(const token& t) { return is_punct(t, "(") || is_punct(t, "[") || is_punct(t, "{"); }
bool closing(const token& t) { return is_punct(t, ")") || is_punct(t, "]") || is_punct(t, "}"); }

// True when the '{' at k opens a block (a body), not a braced list.
bool block_start(const std::vector<token>& t, size_t k) {
  if (k == 0) return true;
  const token& b = t[k - 1];
  if (is_punct(b, ")") || is_punct(b, ";") || is_punct(b, "}")) return true;
  for (const char* w : {"else", "do", "try", "const", "noexcept", "override", "final", "mutable", "namespace"})
    if (is_ident(b, w)) return true;
  return false;
}

// The bracket that holds token a, or t.size() at the edge of its statement.
size_t enclosing_open(const std::vector<token>& t, size_t a) {
  int depth = 0;
  for (size_t k = a; k-- > 0;) {
    if (closing(t[k])) {
      ++depth;
    } else if (opening(t[k])) {
      if (depth-- == 0) return is_punct(t[k], "{") && block_start(t, k) ? t.size() : k;
    } else if (depth == 0 && is_punct(t[k], ";")) {
      return t.size();
    }
  }
  return t.size();
}

// True when a call whose parentheses hold token a, at any depth of its
// statement, compares or looks up its arguments: std::find(std::begin(k), ...).
bool inside_comparing_call(const std::vector<token>& t, size_t a) {
  for (size_t k = enclosing_open(t, a); k < t.size(); k = enclosing_open(t, k))
    if (is_punct(t[k], "(") && k > 0 && is_ident(t[k - 1]) && comparing_call(t[k - 1].text)) return true;
  return false;
}

// Calls that measure their argument rather than hand it on: std::size(kCodes).
bool measuring_call(const std::string& name) {
  for (const char* n : {"size", "ssize", "length", "strlen", "empty", "extent"})
    if (name == n) return true;
  return false;
}

// Widens the tokens [lo, hi] over the brackets around them and the call or type
// before those ((x), f(x), ns::T{x}); false when nothing wraps them, or the call
// only measures them.
bool widen_over_wrapper(const std::vector<token>& t, size_t& lo, size_t& hi) {
  if (lo == 0 || hi + 1 >= t.size()) return false;
  const bool parens = is_punct(t[lo - 1], "(") && is_punct(t[hi + 1], ")");
  const bool braces = is_punct(t[lo - 1], "{") && is_punct(t[hi + 1], "}");
  if (!parens && !braces) return false;
  size_t from = lo - 1;
  if (from > 0 && is_ident(t[from - 1]) && !expression_keyword(t[from - 1].text)) {
    if (measuring_call(t[from - 1].text)) return false;
    --from;
    while (from >= 2 && is_punct(t[from - 1], "::") && is_ident(t[from - 2])) from -= 2;
  }
  lo = from;
  ++hi;
  return true;
}

// Member calls that hand back the text they are called on.
bool same_text_call(const std::string& name) {
  return name == "c_str" || name == "data" || name == "view" || name == "str";
}

// True when the value at tokens [lo, hi] is compared: an operand of ==, != or
// <=>, or a case label, after widening it over what it may wear or be reached
// through ((x), T(x), T{x}, f(x), x.member, x->member, x[i], x.c_str()); the
// object of a member call that compares (x.find(y), x.contains(y)); or an
// argument of a call that compares, at any depth of its statement.
bool compared(const std::vector<token>& t, size_t lo, size_t hi) {
  for (;;) {
    while (hi + 2 < t.size()) {
      if ((is_punct(t[hi + 1], ".") || is_punct(t[hi + 1], "->")) && is_ident(t[hi + 2])) {
        const size_t member = hi + 2;
        const bool call = member + 1 < t.size() && is_punct(t[member + 1], "(");
        if (call && comparing_call(t[member].text)) return true;
        if (call && !same_text_call(t[member].text)) break;
        hi = call ? matching_bracket(t, member + 1) : member;
      } else if (is_punct(t[hi + 1], "[")) {
        hi = matching_bracket(t, hi + 1);
      } else {
        break;
      }
    }
    if (hi + 1 >= t.size()) break;
    if ((lo > 0 && (comparison(t[lo - 1]) || is_ident(t[lo - 1], "case"))) || comparison(t[hi + 1])) return true;
    const bool called = lo >= 2 && is_punct(t[lo - 1], "(") && is_ident(t[lo - 2]);
    if (called && is_punct(t[hi + 1], ")") && comparing_call(t[lo - 2].text)) return true;
    if (!widen_over_wrapper(t, lo, hi)) break;
  }
  return inside_comparing_call(t, lo);
}

// True when the identifier at n is being declared: a type, a declarator's comma
// or a pointer sign before it.
bool declared(const std::vector<token>& t, size_t n) {
  if (n == 0) return false;
  const token& b = t[n - 1];
  return is_punct(b, ">") || is_punct(b, ",") || is_punct(b, "*") || is_punct(b, "&") ||
         (is_ident(b) && !expression_keyword(b.text));
}

// The name a value at tokens [lo, hi] is given, alone or as an element of the
// braced list it stands in: kRange = "66", kRange{"66"}, kRange("66"),
// kCodes[] = {"66", "ll"}, kTable = {{x, "66"}}, std::array<...> kCodes{"66"}.
std::optional<size_t> given_name(const std::vector<token>& t, size_t lo, size_t hi) {
  while (lo > 0) {
    const token& before = t[lo - 1];
    if (is_punct(before, "=")) {
      size_t n = lo - 1;
      while (n > 0 && is_punct(t[n - 1], "]")) {
        int depth = 0;
        do {
          --n;
          depth += is_punct(t[n], "]") ? 1 : is_punct(t[n], "[") ? -1 : 0;
        } while (n > 0 && depth > 0);
      }
      return n > 0 && is_ident(t[n - 1]) ? std::optional(n - 1) : std::nullopt;
    }
    if (is_punct(before, "(")) {
      const bool alone = hi + 1 < t.size() && is_punct(t[hi + 1], ")");
      if (alone && lo >= 2 && is_ident(t[lo - 2]) && declared(t, lo - 2)) return lo - 2;
      if (!widen_over_wrapper(t, lo, hi)) return std::nullopt;  // a call it passes through: code_hash("66")
      continue;
    }
    if (!is_punct(before, "{") && !is_punct(before, ",")) return std::nullopt;
    const size_t open = enclosing_open(t, lo);
    if (open >= t.size() || !is_punct(t[open], "{")) return std::nullopt;
    if (open > 0 && is_ident(t[open - 1]) && declared(t, open - 1)) return open - 1;
    lo = open;
    hi = matching_bracket(t, open);
    while (lo > 0 && (is_ident(t[lo - 1]) || is_punct(t[lo - 1], "::") || is_punct(t[lo - 1], ">"))) {
      if (is_punct(t[lo - 1], ">")) {  // a type's template arguments: std::array<T, 2>{...}
        int depth = 0;
        do {
          --lo;
          depth += is_punct(t[lo], ">") ? 1 : is_punct(t[lo], "<") ? -1 : 0;
        } while (lo > 0 && depth > 0);
      } else {
        --lo;
      }
    }
  }
  return std::nullopt;
}

// Where the statement that starts at from ends: its block's closing brace, or
// its ';' outside brackets.
size_t statement_end(const std::vector<token>& t, size_t from) {
  if (from < t.size() && is_punct(t[from], "{")) return matching_bracket(t, from);
  int depth = 0;
  for (size_t k = from; k < t.size(); ++k) {
    if (opening(t[k])) ++depth;
    if (closing(t[k]) && --depth < 0) return k;
    if (depth == 0 &&
        (is_punct(t[k], ";") || (is_punct(t[k], "}") && !(k + 1 < t.size() && is_ident(t[k + 1], "else")))))
      return k;
  }
  return t.size();
}

// The variables a range-for over the name at k binds, and the loop's body:
// for (auto c : kCodes) ..., for (const auto& [code, run] : kTable) ...
std::pair<std::vector<std::string>, std::pair<size_t, size_t>> loop_over(const std::vector<token>& t, size_t k) {
  if (k < 2 || k + 2 >= t.size() || !is_punct(t[k - 1], ":") || !is_punct(t[k + 1], ")")) return {};
  const size_t open = enclosing_open(t, k);
  if (open >= t.size() || open == 0 || !is_ident(t[open - 1], "for")) return {};
  std::vector<std::string> vars;
  if (is_ident(t[k - 2])) {
    vars.push_back(t[k - 2].text);
  } else if (is_punct(t[k - 2], "]")) {
    for (size_t j = k - 3; j > open && !is_punct(t[j], "["); --j)
      if (is_ident(t[j])) vars.push_back(t[j].text);
  }
  return {vars, {k + 2, statement_end(t, k + 2)}};
}

// The tokens [a, b] as a hand wrote them, blanks around the operators.
std::string spelled(const std::vector<token>& t, size_t a, size_t b) {
  std::string s;
  for (size_t k = a; k <= b; ++k) {
    const std::string& x = t[k].text;
    const bool op =
        t[k].k == kind::punct && (x == "<<" || x == ">>" || x == "*" || x == "/" || x == "%" || x == "+" || x == "-");
    s += op ? " " + x + " " : x;
  }
  return s;
}

}  // namespace

std::vector<owner_finding> version_copies(const std::string& src_dir) {
  const std::string owner = "base/config.h";
  const scanned_source config = scan_file(src_dir + "/" + owner);
  std::vector<std::pair<std::string, std::string>> values;  // name, value
  std::set<size_t> definitions;                             // their literals' tokens
  const std::vector<token>& ct = config.tokens;
  for (size_t k = 0; k + 2 < ct.size(); ++k) {
    if (!(is_ident(ct[k]) && ct[k].text == "define" && ct[k + 2].k == kind::string)) continue;
    const std::string& name = ct[k + 1].text;
    if (name == "MOLK_VERSION" || name == "MOLK_BUILD" || name == "MOLK_OLD_VERSION") {
      values.emplace_back(name, ct[k + 2].text);
      definitions.insert(k + 2);
    }
  }
  std::vector<owner_finding> out;
  for (const char* name : {"MOLK_VERSION", "MOLK_BUILD", "MOLK_OLD_VERSION"})
    if (std::none_of(values.begin(), values.end(), [&](const auto& v) { return v.first == name; }))
      out.push_back({owner, 0, std::string("no ") + name, {}});
  if (!out.empty()) return out;

  for (const source_file& f : program_sources(src_dir)) {
    const std::string& rel = f.rel;
    const scanned_source& s = f.scanned();
    std::vector<std::tuple<int, size_t, std::string>> found;  // line, position, value
    auto look = [&](const std::string& text, int line, size_t order) {
      for (const auto& v : values)
        if (const size_t p = text.find(v.second); p != std::string::npos) found.emplace_back(line, order + p, v.second);
    };
    for (const literal_run& r : literal_runs(s, true))
      if (!(rel == owner && r.first == r.last && definitions.count(r.first))) look(r.text, r.line, r.first << 16);
    for (size_t k = 0; k < s.tokens.size(); ++k)
      if (s.tokens[k].k == kind::number) {
        std::string digits = s.tokens[k].text;
        std::erase(digits, '\'');
        look(digits, s.tokens[k].line, k << 16);
      }
    for (const auto& [line, text] : s.comments) look(text, line, SIZE_MAX / 2);
    std::sort(found.begin(), found.end());
    for (const auto& [line, order, value] : found) out.push_back(finding_at(rel, s, line, value));
  }
  return out;
}

std::vector<owner_finding> menu_codes_compared(const std::string& src_dir,
                                               const std::function<bool(std::string_view)>& is_code,
                                               const std::string& owner_file, const std::string& owner_table) {
  std::vector<owner_finding> out;
  for (const source_file& f : program_sources(src_dir)) {
    const std::string& rel = f.rel;
    const scanned_source& s = f.scanned();
    const std::vector<token>& t = s.tokens;
    std::vector<std::pair<int, std::string>> found;  // line, what
    struct named {
      std::string codes;
      std::set<size_t> definitions;
    };
    std::vector<std::pair<std::string, named>> names;  // in the order they are first given
    for (const literal_run& r : literal_runs(s, false)) {
      if (sign_count(r.text) < 2 || !is_code(r.text)) continue;
      const std::string code = "\"" + r.text + "\"";
      if (compared(t, r.first, r.last)) {
        found.emplace_back(r.line, code);
        continue;
      }
      const std::optional<size_t> n = given_name(t, r.first, r.last);
      if (!n || (rel == owner_file && t[*n].text == owner_table)) continue;
      auto it = std::find_if(names.begin(), names.end(), [&](const auto& e) { return e.first == t[*n].text; });
      if (it == names.end()) it = names.insert(names.end(), {t[*n].text, {}});
      if (it->second.codes.find(code) == std::string::npos)
        it->second.codes += (it->second.codes.empty() ? "" : ", ") + code;
      it->second.definitions.insert(*n);
    }
    // Each name compared in the code's stead, itself or through a loop over it.
    for (const auto& [name, given] : names) {
      const std::string what = given.codes + " as " + name;
      for (size_t k = 0; k < t.size(); ++k) {
        if (!is_ident(t[k], name) || given.definitions.count(k)) continue;
        if (compared(t, k, k)) found.emplace_back(t[k].line, what);
        const auto [vars, body] = loop_over(t, k);
        for (size_t j = body.first; j < body.second && j < t.size(); ++j)
          if (is_ident(t[j]) && std::find(vars.begin(), vars.end(), t[j].text) != vars.end() && compared(t, j, j))
            found.emplace_back(t[j].line, what);
      }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (auto& [line, what] : found) out.push_back(finding_at(rel, s, line, std::move(what)));
  }
  return out;
}

std::vector<owner_finding> language_reads_outside_bilingual(const std::string& src_dir) {
  std::vector<owner_finding> out;
  for (const source_file& f : program_sources(src_dir, "menu_lang_flag")) {
    const std::string& rel = f.rel;
    const scanned_source& s = f.scanned();
    if (rel == "base/bilingual.cc" || rel == "base/bilingual.h") continue;
    const std::vector<token>& t = s.tokens;
    for (size_t k = 0; k < t.size(); ++k) {
      if (!is_ident(t[k]) || t[k].text != "menu_lang_flag") continue;
      if (k + 1 < t.size() && is_punct(t[k + 1], "=")) continue;                        // set
      if (k > 0 && is_ident(t[k - 1]) && !expression_keyword(t[k - 1].text)) continue;  // declared
      out.push_back(finding_at(rel, s, t[k].line, "menu_lang_flag"));
    }
  }
  return out;
}

std::vector<owner_finding> values_equal_to(const std::string& src_dir, uint64_t value, const std::string& owner_file,
                                           const std::string& owner_name) {
  const std::vector<source_file> files = program_files_under(src_dir);
  const named_values names(files);
  std::vector<owner_finding> out;
  for (const source_file& f : files) {
    const std::vector<token>& t = f.scanned().tokens;
    const name_lookup lookup = names.seen_from(f.rel);
    // The first, narrowest expression of value that starts on each line: a
    // literal in it, or a sum of names (a single name is a use, not a copy).
    std::map<int, std::pair<size_t, size_t>> per_line;
    auto seen = [&](const constant_node& n) {
      if (n.value != value || (n.literals == 0 && n.leaves < 2)) return;
      auto [it, fresh] = per_line.try_emplace(t[n.first].line, n.first, n.last);
      if (!fresh && n.last - n.first < it->second.second - it->second.first) it->second = {n.first, n.last};
    };
    for (size_t k = 0; k < t.size(); ++k)
      if (const std::optional<size_t> end = read_constant(t, k, lookup, seen); end && *end > k + 1) k = *end - 1;
    const std::vector<constant_definition> defs = constant_definitions(f.scanned());
    for (const auto& [line, span] : per_line) {
      // The constant whose initializer this is, however its lines are split.
      std::string name;
      for (const constant_definition& d : defs)
        if (span.first >= d.first && span.second < d.last) name = d.name;
      if (f.rel == owner_file && name == owner_name) continue;
      const std::string expr = spelled(t, span.first, span.second);
      out.push_back(finding_at(f.rel, f.scanned(), line, name.empty() ? expr : name + " = " + expr));
    }
  }
  return out;
}

std::vector<std::string> repeated_constants(const std::string& src_dir) {
  const std::vector<source_file> files = program_files_under(src_dir);
  const named_values names(files);
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> places;  // (name, value) -> where
  for (const source_file& f : files) {
    const std::vector<token>& t = f.scanned().tokens;
    const name_lookup lookup = names.seen_from(f.rel);
    for (const constant_definition& d : constant_definitions(f.scanned())) {
      const bool named = d.name.size() > 1 && d.name[0] == 'k' && std::isupper(static_cast<unsigned char>(d.name[1]));
      if (!named || d.macro || d.enumerator) continue;
      // The value as the compiler reads it, whatever its spacing, lines and spelling.
      std::string v;
      if (const std::optional<uint64_t> n = value_of(t, d, lookup)) {
        v = "= " + std::to_string(*n);
      } else {
        for (size_t k = d.first; k < d.last; ++k) {
          const token& x = t[k];
          v += x.k == kind::string ? "\"" + x.text + "\"" + x.suffix : x.text;
          v += ' ';
        }
      }
      places[{d.name, v}].push_back(f.rel + ":" + std::to_string(t[d.at].line) + ": " + d.name);
    }
  }
  std::vector<std::string> out;
  for (const auto& [key, where] : places)
    if (where.size() > 1) out.insert(out.end(), where.begin(), where.end());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> unexplained(const std::vector<owner_finding>& findings, std::span<const allowance> allowed) {
  std::vector<std::string> out;
  std::vector<bool> used(allowed.size());
  for (const owner_finding& f : findings) {
    bool covered = false;
    for (size_t i = 0; i < allowed.size(); ++i)
      if (f.file == allowed[i].file && (f.code.find(allowed[i].fragment) != std::string::npos ||
                                        f.what.find(allowed[i].fragment) != std::string::npos))
        used[i] = covered = true;
    if (!covered) out.push_back(f.str() + "   [" + f.code + "]");
  }
  for (size_t i = 0; i < allowed.size(); ++i)
    if (!used[i]) out.push_back(std::string("no longer found: ") + allowed[i].file + ": " + allowed[i].fragment);
  return out;
}
