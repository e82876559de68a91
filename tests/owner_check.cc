#include "owner_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <tuple>
#include <utility>

#include "layer_check.h"
#include "source_scan.h"

namespace {

using kind = token::kind;

bool is_test_file(const std::string& rel) { return rel.find("test") != std::string::npos; }

// The sources of src_dir that the checks read, scanned, by path relative to it.
std::vector<std::pair<std::string, scanned_source>> program_sources(const std::string& src_dir) {
  std::vector<std::pair<std::string, scanned_source>> out;
  for (const std::string& rel : files_under(src_dir))
    if (!is_test_file(rel)) out.emplace_back(rel, scan_file(src_dir + "/" + rel));
  return out;
}

owner_finding finding_at(const std::string& rel, const scanned_source& s, int line, std::string what) {
  return owner_finding{rel, line, std::move(what), code_of_line(s, line)};
}

bool is_punct(const token& t, std::string_view p) { return t.k == kind::punct && t.text == p; }
bool is_ident(const token& t) { return t.k == kind::identifier; }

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
  for (const char* part :
       {"cmp", "compare", "match", "equal", "starts_with", "ends_with", "find", "contains", "count", "same"})
    if (n.find(part) != std::string::npos) return true;
  return false;
}

bool comparison(const token& t) { return is_punct(t, "==") || is_punct(t, "!=") || is_punct(t, "<=>"); }

// The name of the call whose parentheses hold token a as an argument, or "".
std::string enclosing_call(const std::vector<token>& t, size_t a) {
  int depth = 0;
  for (size_t k = a; k-- > 0;) {
    const token& x = t[k];
    if (is_punct(x, ")") || is_punct(x, "]") || is_punct(x, "}")) {
      ++depth;
    } else if (is_punct(x, "(") || is_punct(x, "[") || is_punct(x, "{")) {
      if (depth == 0) return is_punct(x, "(") && k > 0 && is_ident(t[k - 1]) ? t[k - 1].text : std::string();
      --depth;
    } else if (depth == 0 && is_punct(x, ";")) {
      return {};
    }
  }
  return {};
}

// True when the tokens [lo, hi] stand as a compared operand, after widening them
// over the wrappers a literal may wear: ("66"), std::string_view("66"), T{"66"}.
bool compared_operand(const std::vector<token>& t, size_t lo, size_t hi) {
  while (lo > 0 && hi + 1 < t.size()) {
    if (comparison(t[lo - 1]) || comparison(t[hi + 1])) return true;
    const bool parens = is_punct(t[lo - 1], "(") && is_punct(t[hi + 1], ")");
    const bool braces = is_punct(t[lo - 1], "{") && is_punct(t[hi + 1], "}");
    if (!parens && !braces) return false;
    --lo;
    ++hi;
    while (lo > 0 && is_ident(t[lo - 1])) {
      --lo;
      if (lo > 0 && is_punct(t[lo - 1], "::")) --lo;
    }
  }
  return (lo > 0 && comparison(t[lo - 1])) || (hi + 1 < t.size() && comparison(t[hi + 1]));
}

// Words before an identifier that leave it read, not declared.
bool expression_keyword(const std::string& w) {
  for (const char* k : {"return", "case", "sizeof", "throw", "co_return", "co_yield", "not", "and", "or", "xor",
                        "bitand", "bitor", "compl", "new", "delete", "decltype", "alignof"})
    if (w == k) return true;
  return false;
}

// A name of an integer type, as a cast spells it: size_t{1}, uint32_t(1), long(1).
bool integer_type(const token& t) {
  if (!is_ident(t)) return false;
  if (t.text.ends_with("_t")) return true;
  for (const char* n : {"int", "unsigned", "signed", "long", "short", "char"})
    if (t.text == n) return true;
  return false;
}

// An integer constant expression read from tokens: shifts, sums, products, unary
// signs, parentheses, casts (size_t{1}, uint32_t(1), static_cast<size_t>(1)).
// Every node's value is reported to seen with its first and last token.
class constant_reader {
 public:
  using sink = std::function<void(uint64_t, size_t, size_t)>;
  constant_reader(const std::vector<token>& t, size_t at, sink seen) : t_(t), i_(at), seen_(std::move(seen)) {}

  std::optional<uint64_t> read() { return shift(); }
  size_t end() const { return i_; }

 private:
  bool at_punct(std::string_view p) const { return i_ < t_.size() && is_punct(t_[i_], p); }

  std::optional<uint64_t> node(size_t from, std::optional<uint64_t> v) {
    if (v) seen_(*v, from, i_ - 1);
    return v;
  }

  std::optional<uint64_t> shift() {
    const size_t from = i_;
    std::optional<uint64_t> v = additive();
    while (v && (at_punct("<<") || at_punct(">>"))) {
      const bool left = t_[i_++].text == "<<";
      const std::optional<uint64_t> r = additive();
      if (!r || *r >= 64) return std::nullopt;
      v = node(from, left ? *v << *r : *v >> *r);
    }
    return v;
  }

  std::optional<uint64_t> additive() {
    const size_t from = i_;
    std::optional<uint64_t> v = multiplicative();
    while (v && (at_punct("+") || at_punct("-"))) {
      const bool plus = t_[i_++].text == "+";
      const std::optional<uint64_t> r = multiplicative();
      if (!r) return std::nullopt;
      v = node(from, plus ? *v + *r : *v - *r);
    }
    return v;
  }

  std::optional<uint64_t> multiplicative() {
    const size_t from = i_;
    std::optional<uint64_t> v = unary();
    while (v && (at_punct("*") || at_punct("/") || at_punct("%"))) {
      const char op = t_[i_++].text[0];
      const std::optional<uint64_t> r = unary();
      if (!r || (op != '*' && *r == 0)) return std::nullopt;
      v = node(from, op == '*' ? *v * *r : op == '/' ? *v / *r : *v % *r);
    }
    return v;
  }

  std::optional<uint64_t> unary() {
    if (at_punct("+")) {
      ++i_;
      return unary();
    }
    if (at_punct("-") || at_punct("~")) {
      const bool minus = t_[i_++].text == "-";
      const std::optional<uint64_t> v = unary();
      if (!v) return v;
      return minus ? uint64_t{0} - *v : ~*v;
    }
    return primary();
  }

  // (e), T(e), T{e}, std::T{e}, static_cast<T>(e)
  std::optional<uint64_t> inner(const char* open, const char* close) {
    if (!at_punct(open)) return std::nullopt;
    ++i_;
    const std::optional<uint64_t> v = shift();
    if (!v || !at_punct(close)) return std::nullopt;
    ++i_;
    return v;
  }

  std::optional<uint64_t> primary() {
    if (i_ >= t_.size()) return std::nullopt;
    const size_t from = i_;
    const token& x = t_[i_];
    if (x.k == kind::number) {
      ++i_;
      return node(from, integer_value(x.text));
    }
    if (at_punct("(")) return node(from, inner("(", ")"));
    if (!is_ident(x)) return std::nullopt;
    if (x.text == "static_cast") {
      ++i_;
      if (!at_punct("<")) return std::nullopt;
      while (i_ < t_.size() && !at_punct(">")) ++i_;
      ++i_;
      return node(from, inner("(", ")"));
    }
    while (i_ + 1 < t_.size() && is_ident(t_[i_]) && is_punct(t_[i_ + 1], "::")) i_ += 2;
    if (i_ >= t_.size() || !integer_type(t_[i_])) return std::nullopt;
    ++i_;
    if (at_punct("{")) return node(from, inner("{", "}"));
    return node(from, inner("(", ")"));
  }

  const std::vector<token>& t_;
  size_t i_;
  sink seen_;
};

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

// The named constant a line defines (kName = ... or kName{...}), or "".
std::string constant_defined(const std::vector<token>& t, int line) {
  for (size_t k = 0; k + 1 < t.size(); ++k)
    if (t[k].line == line && is_ident(t[k]) && t[k].text.size() > 1 && t[k].text[0] == 'k' &&
        std::isupper(static_cast<unsigned char>(t[k].text[1])) && (is_punct(t[k + 1], "=") || is_punct(t[k + 1], "{")))
      return t[k].text;
  return {};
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

  for (const auto& [rel, s] : program_sources(src_dir)) {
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
                                               const std::function<bool(std::string_view)>& is_code) {
  std::vector<owner_finding> out;
  for (const auto& [rel, s] : program_sources(src_dir)) {
    const std::vector<token>& t = s.tokens;
    auto compared = [&](size_t lo, size_t hi) {
      return compared_operand(t, lo, hi) || comparing_call(enclosing_call(t, lo));
    };
    std::vector<std::pair<int, std::string>> found;  // line, what
    for (const literal_run& r : literal_runs(s, false)) {
      if (sign_count(r.text) < 2 || !is_code(r.text)) continue;
      const std::string code = "\"" + r.text + "\"";
      if (compared(r.first, r.last)) {
        found.emplace_back(r.line, code);
        continue;
      }
      // A name given to the code (kRange = "66", kRange{"66"}, kRange("66")) and
      // compared in its stead.
      const size_t n = r.first >= 2 ? r.first - 2 : t.size();
      if (n == t.size() || !is_ident(t[n]) || r.last + 1 >= t.size()) continue;
      const bool assigned = is_punct(t[n + 1], "=");
      const bool braced = is_punct(t[n + 1], "{") && is_punct(t[r.last + 1], "}");
      const bool declared = n > 0 && (is_punct(t[n - 1], ">") || is_punct(t[n - 1], ",") ||
                                      (is_ident(t[n - 1]) && !expression_keyword(t[n - 1].text)));
      const bool constructed = declared && is_punct(t[n + 1], "(") && is_punct(t[r.last + 1], ")");
      if (!assigned && !braced && !constructed) continue;
      for (size_t k = 0; k < t.size(); ++k)
        if (k != n && is_ident(t[k]) && t[k].text == t[n].text && compared(k, k))
          found.emplace_back(t[k].line, code + " as " + t[n].text);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [line, what] : found) out.push_back(finding_at(rel, s, line, std::move(what)));
  }
  return out;
}

std::vector<owner_finding> language_reads_outside_bilingual(const std::string& src_dir) {
  std::vector<owner_finding> out;
  for (const auto& [rel, s] : program_sources(src_dir)) {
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
  std::vector<owner_finding> out;
  for (const auto& [rel, s] : program_sources(src_dir)) {
    const std::vector<token>& t = s.tokens;
    std::map<int, std::pair<size_t, size_t>> per_line;  // the first, narrowest expression of value on each line
    for (size_t k = 0; k < t.size(); ++k) {
      constant_reader reader(t, k, [&](uint64_t v, size_t a, size_t b) {
        if (v != value) return;
        auto [it, fresh] = per_line.try_emplace(t[a].line, a, b);
        if (!fresh && b - a < it->second.second - it->second.first) it->second = {a, b};
      });
      if (reader.read() && reader.end() > k + 1) k = reader.end() - 1;
    }
    for (const auto& [line, span] : per_line) {
      const std::string name = constant_defined(t, line);
      if (rel == owner_file && name == owner_name) continue;
      const std::string expr = spelled(t, span.first, span.second);
      out.push_back(finding_at(rel, s, line, name.empty() ? expr : name + " = " + expr));
    }
  }
  return out;
}

std::vector<std::string> repeated_constants(const std::string& src_dir) {
  static const std::regex definition(
      R"(^\s*(?:static\s+)?(?:inline\s+)?(?:constexpr|const)\b[^=;(]*?\b(k[A-Z]\w*)\s*(?:\[[^\]]*\]\s*)*=\s*(.*;)\s*$)");
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> places;  // (name, value) -> where
  for (const auto& [rel, s] : program_sources(src_dir)) {
    for (size_t i = 0; i < s.code.size(); ++i) {
      std::smatch m;
      if (s.code[i].find("const") != std::string::npos && std::regex_search(s.code[i], m, definition))
        places[{m[1], m[2]}].push_back(rel + ":" + std::to_string(i + 1) + ": " + m[1].str());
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
      if (f.file == allowed[i].file && f.code.find(allowed[i].fragment) != std::string::npos) used[i] = covered = true;
    if (!covered) out.push_back(f.str() + "   [" + f.code + "]");
  }
  for (size_t i = 0; i < allowed.size(); ++i)
    if (!used[i]) out.push_back(std::string("no longer found: ") + allowed[i].file + ": " + allowed[i].fragment);
  return out;
}
