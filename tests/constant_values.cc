/*
 * Finds integer constant definitions in scanned C++ tokens and computes their values.
 * constant_definitions locates macros, enumerators with an initializer, and const or constexpr
 * declarations with '=' or braces. value_of runs a recursive-descent reader over 64-bit unsigned
 * arithmetic on each initializer's token range. Names met along the way go to a name_lookup, which
 * named_values builds: a file's own definitions first, then the definitions of non-.cc files, then
 * the object-like macros of the system headers, taken from the compiler's preprocessor. Values are
 * memoized, and a set of names under evaluation ends reference loops.
 */
#include "constant_values.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

using kind = token::kind;

// A name of an integer type, as a cast spells it: size_t{1}, uint32_t(1), long(1).
bool integer_type(const token& t) {
  // Any identifier ending in "_t" counts, so a program's own alias such as foo_t is taken as an
  // integer type too.
  if (!is_ident(t)) return false;
  if (t.text.ends_with("_t")) return true;
  for (const char* n : {"int", "unsigned", "signed", "long", "short", "char"})
    if (t.text == n) return true;
  return false;
}

// The bits and signedness of an integer type as numeric_limits names it.
std::optional<std::pair<int, bool>> integer_width(const std::string& spelled) {
  // Widths here are fixed: char is signed, and long and size_t have 64 bits. Multi-word types
  // match only with single spaces between words, as limit() joins them.
  struct width {
    const char* type;
    int bits;
    bool is_signed;
  };
  static const width kWidths[] = {
      {"char", 8, true},         {"signed char", 8, true},         {"unsigned char", 8, false}, {"int8_t", 8, true},
      {"uint8_t", 8, false},     {"short", 16, true},              {"unsigned short", 16, false},
      {"int16_t", 16, true},     {"uint16_t", 16, false},          {"int", 32, true},           {"unsigned", 32, false},
      {"unsigned int", 32, false}, {"int32_t", 32, true},          {"uint32_t", 32, false},     {"long", 64, true},
      {"unsigned long", 64, false}, {"long long", 64, true},       {"unsigned long long", 64, false},
      {"int64_t", 64, true},     {"uint64_t", 64, false},          {"size_t", 64, false},       {"ssize_t", 64, true},
      {"ptrdiff_t", 64, true},   {"intptr_t", 64, true},           {"uintptr_t", 64, false}};
  for (const width& w : kWidths)
    if (spelled == w.type) return std::make_pair(w.bits, w.is_signed);
  return std::nullopt;
}

// An integer constant expression read from tokens: shifts, sums, products, unary
// signs, parentheses, casts (size_t{1}, uint32_t(1), static_cast<size_t>(1)),
// numeric_limits<T>::max() and min(), and named values. Every node's value is
// reported to seen.
class constant_reader {
 public:
  // The reader keeps references to the tokens, the lookup and the callback, so all three must
  // outlive it; at is the first token of the expression.
  constant_reader(const std::vector<token>& t, size_t at, const name_lookup& names,
                  const std::function<void(const constant_node&)>& seen)
      : t_(t), i_(at), names_(names), seen_(seen) {}

  // Only shifts, sums, products and unary signs are read. The reader stops before '&', '|', '^' or
  // comparisons, so end() then falls short of a definition's last token.
  std::optional<uint64_t> read() { return shift(); }
  size_t end() const { return i_; }

 private:
  bool at_punct(std::string_view p) const { return i_ < t_.size() && is_punct(t_[i_], p); }

  // Reports the value spanning tokens from..i_-1, counting the leaves recorded in that span. For
  // "1 << 3" at tokens 5..7, leaves sit at 5 and 7, so the shift's node has leaves 2 and literals
  // 2. Inner nodes are reported before outer ones.
  std::optional<uint64_t> node(size_t from, std::optional<uint64_t> v) {
    if (!v || !seen_) return v;
    constant_node n{*v, from, i_ - 1, 0, 0};
    for (const auto& [at, literal] : leaves_)
      if (at >= from && at < i_) {
        ++n.leaves;
        n.literals += literal;
      }
    seen_(n);
    return v;
  }

  // A leaf is recorded only when it has a value, so a name the lookup cannot resolve is not
  // counted.
  std::optional<uint64_t> leaf(size_t from, std::optional<uint64_t> v, bool literal) {
    if (v) leaves_.emplace_back(from, literal);
    return node(from, v);
  }

  // A failed right side or a shift count of 64 or more fails the whole expression. Each further
  // operator reports a new node from the same start, so "a << b << c" reports both (a << b) and
  // the whole.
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

  // Sums wrap modulo 2^64: "0 - 1" gives 18446744073709551615.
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

  // Division and remainder by zero fail instead of trapping. Division is unsigned, so "-8 / 2" is
  // (2^64 - 8) / 2 = 9223372036854775804, not -4.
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

  // Signs nest ("- -1" is 1) and report no node of their own. Minus is 0 - v, so negative values
  // appear in two's complement.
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
    // Fails unless the closing bracket follows one full expression, so T{1, 2} is not read.
    if (!at_punct(open)) return std::nullopt;
    ++i_;
    const std::optional<uint64_t> v = shift();
    if (!v || !at_punct(close)) return std::nullopt;
    ++i_;
    return v;
  }

  // numeric_limits<T>::max() or min(), at the template's name.
  std::optional<uint64_t> limit() {
    // Entered with i_ at "numeric_limits". The template argument's words are joined with spaces,
    // with "std ::" and "::" dropped, so std::uint32_t gives "uint32_t" and "unsigned long" stays
    // as it is.
    ++i_;
    if (!at_punct("<")) return std::nullopt;
    const size_t close = matching_bracket(t_, i_);
    std::string type;
    for (size_t k = i_ + 1; k < close; ++k)
      if (!(k + 1 < close && is_ident(t_[k], "std") && is_punct(t_[k + 1], "::")) && !is_punct(t_[k], "::"))
        type += (type.empty() ? "" : " ") + t_[k].text;
    i_ = close + 1;
    const auto width = integer_width(type);
    // After the closing '>' there must be "::", a name, "(" and ")". The bound check makes sure
    // all four tokens exist before they are indexed.
    if (!width || !at_punct("::") || i_ + 3 >= t_.size() || !is_punct(t_[i_ + 2], "(") || !is_punct(t_[i_ + 3], ")"))
      return std::nullopt;
    const std::string& which = t_[i_ + 1].text;
    i_ += 4;
    const auto [bits, is_signed] = *width;
    // top holds all ones within the type's width. For 8 bits it is 255: the signed max is 127, and
    // the signed min is ~127, which is -128 in 64-bit two's complement.
    const uint64_t top = bits == 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1;
    if (which == "max") return is_signed ? top >> 1 : top;
    if (which == "min") return is_signed ? ~(top >> 1) : 0;
    return std::nullopt;
  }

  // Tried in this order: number literal, parentheses, static_cast, qualified name, numeric_limits,
  // integer-type cast, named value.
  std::optional<uint64_t> primary() {
    if (i_ >= t_.size()) return std::nullopt;
    const size_t from = i_;
    const token& x = t_[i_];
    if (x.k == kind::number) {
      ++i_;
      return leaf(from, integer_value(x.text), true);
    }
    if (at_punct("(")) return node(from, inner("(", ")"));
    if (!is_ident(x)) return std::nullopt;
    // The target type is skipped up to the first '>' and not applied, so the value keeps its
    // 64-bit form.
    if (x.text == "static_cast") {
      ++i_;
      if (!at_punct("<")) return std::nullopt;
      while (i_ < t_.size() && !at_punct(">")) ++i_;
      ++i_;
      return node(from, inner("(", ")"));
    }
    while (i_ + 1 < t_.size() && is_ident(t_[i_]) && is_punct(t_[i_ + 1], "::")) i_ += 2;
    if (i_ >= t_.size() || !is_ident(t_[i_])) return std::nullopt;
    if (t_[i_].text == "numeric_limits") return leaf(from, limit(), false);
    if (integer_type(t_[i_])) {
      ++i_;
      if (at_punct("{")) return node(from, inner("{", "}"));
      return node(from, inner("(", ")"));
    }
    // A named value: not a member, not a call.
    const bool member = from > 0 && (is_punct(t_[from - 1], ".") || is_punct(t_[from - 1], "->"));
    const bool call = i_ + 1 < t_.size() && is_punct(t_[i_ + 1], "(");
    if (member || call || !names_) return std::nullopt;
    const std::optional<uint64_t> v = names_(t_[i_].text);
    // The position moves only on success, so a failed name leaves i_ on it.
    if (v) ++i_;
    return leaf(from, v, false);
  }

  const std::vector<token>& t_;
  size_t i_;
  const name_lookup& names_;
  const std::function<void(const constant_node&)>& seen_;
  // leaves_ grows over the whole read and is never cleared; node() keeps only the entries inside
  // its own range.
  std::vector<std::pair<size_t, bool>> leaves_;  // token, whether a literal
};

// Where the statement holding token k starts: after the last ';', '{', '}' or
// '(' before it, or at its directive's '#'.
size_t statement_start(const std::vector<token>& t, size_t k) {
  // The stop token itself stays outside the statement, but a line-starting '#' is included,
  // because k drops before that test.
  while (k > 0) {
    const token& x = t[k - 1];
    if (is_punct(x, ";") || is_punct(x, "{") || is_punct(x, "}") || is_punct(x, "(")) break;
    --k;
    if (x.starts_line && is_punct(x, "#")) break;
  }
  return k;
}

// The end of an initializer that starts at k: the first ',', ';' or closing
// bracket outside brackets.
size_t initializer_end(const std::vector<token>& t, size_t k) {
  // A closing bracket at depth zero ends the initializer, so in "enum { A = 1 << 2 }" the '}' ends
  // A's value. With no end found, t.size() is returned.
  int depth = 0;
  for (; k < t.size(); ++k) {
    if (t[k].k != kind::punct) continue;
    const std::string& p = t[k].text;
    if (p == "(" || p == "[" || p == "{") ++depth;
    if (p == ")" || p == "]" || p == "}") {
      if (depth == 0) return k;
      --depth;
    }
    if (depth == 0 && (p == "," || p == ";")) return k;
  }
  return k;
}

}  // namespace

// Each macro is placed at the last token bearing its name before its body.
std::vector<constant_definition> constant_definitions(const scanned_source& s) {
  const std::vector<token>& t = s.tokens;
  std::vector<constant_definition> out;
  for (const macro_definition& m : macros_of(s))
    for (size_t k = m.first; k-- > 0;)
      if (is_ident(t[k], m.name)) {
        out.push_back({m.name, k, m.first, m.last, true});
        break;
      }
  std::vector<std::pair<size_t, size_t>> enums;  // the bodies of enumerations
  // Scanning stops at ';', so a forward declaration such as "enum class E : int;" adds no body.
  for (size_t k = 0; k < t.size(); ++k) {
    if (!is_ident(t[k], "enum")) continue;
    size_t open = k + 1;
    while (open < t.size() && !is_punct(t[open], "{") && !is_punct(t[open], ";")) ++open;
    if (open < t.size() && is_punct(t[open], "{")) enums.emplace_back(open, matching_bracket(t, open));
  }
  auto in_enum = [&](size_t k) {
    return std::any_of(enums.begin(), enums.end(), [&](const auto& e) { return k > e.first && k < e.second; });
  };
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    // The name of a directive, such as "define" after a line-starting '#', is skipped.
    if (!is_ident(t[k]) || (k > 0 && t[k - 1].starts_line && is_punct(t[k - 1], "#"))) continue;
    size_t after = k + 1;
    while (after < t.size() && is_punct(t[after], "[")) after = matching_bracket(t, after) + 1;
    if (after >= t.size()) continue;
    const bool assigned = is_punct(t[after], "=");
    const bool braced = is_punct(t[after], "{");
    if (!assigned && !braced) continue;
    // Only an enumerator after '{' or ',' with an explicit '=' is recorded; implicit enumerator
    // values are not computed.
    if (in_enum(k)) {
      if (assigned && (is_punct(t[k - 1], "{") || is_punct(t[k - 1], ",")))
        out.push_back({t[k].text, k, after + 1, initializer_end(t, after + 1), false, true});
      continue;
    }
    // A declaration: a type before the name, const or constexpr in the statement.
    const token& before = t[k > 0 ? k - 1 : 0];
    // The token before the name must be a non-expression identifier, '>', '*' or '&', so plain
    // assignments such as "x = 3" are passed over.
    const bool typed = k > 0 && ((is_ident(before) && !expression_keyword(before.text)) || is_punct(before, ">") ||
                                 is_punct(before, "*") || is_punct(before, "&"));
    if (!typed) continue;
    bool constant = false;
    for (size_t j = statement_start(t, k); j < k; ++j)
      constant = constant || is_ident(t[j], "const") || is_ident(t[j], "constexpr");
    if (!constant) continue;
    // For an '=' initializer the range runs to initializer_end. For braces it runs from after '{'
    // to its matching '}', which value_of must reach exactly.
    if (assigned)
      out.push_back({t[k].text, k, after + 1, initializer_end(t, after + 1)});
    else
      out.push_back({t[k].text, k, after + 1, matching_bracket(t, after)});
  }
  // Macros were pushed first, so sorting by the name's position restores source order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return out;
}

// Returns the index after the expression, so the caller can check what follows; seen receives
// every node.
std::optional<size_t> read_constant(const std::vector<token>& t, size_t at, const name_lookup& names,
                                    const std::function<void(const constant_node&)>& seen) {
  constant_reader reader(t, at, names, seen);
  if (!reader.read()) return std::nullopt;
  return reader.end();
}

// The whole range must be consumed. For "kX = 1 << 4;" the reader stops at ';', which equals last,
// giving 16; "1, 2" or "a & b" yield nothing.
std::optional<uint64_t> value_of(const std::vector<token>& t, const constant_definition& d, const name_lookup& names) {
  if (d.first >= d.last) return std::nullopt;
  const std::function<void(const constant_node&)> none;
  constant_reader reader(t, d.first, names, none);
  const std::optional<uint64_t> v = reader.read();
  return v && reader.end() == d.last ? v : std::nullopt;
}

namespace {

// A definition and the tokens it lies in.
struct placed_definition {
  const std::vector<token>* tokens;
  constant_definition def;
  std::string rel;
};

// The object-like macros the system headers define, by name: their bodies.
using macro_bodies = std::map<std::string, std::vector<token>>;

// Memoized per exact header set, so the compiler runs once per set. __has_include makes a missing
// header add nothing instead of failing the run. -dM -E prints one #define per line, and each line
// is scanned alone. A failing command throws.
std::shared_ptr<const macro_bodies> system_macros(const std::set<std::string>& headers) {
  static std::map<std::set<std::string>, std::shared_ptr<const macro_bodies>> made;
  if (const auto m = made.find(headers); m != made.end()) return m->second;
  std::string source;
  for (const std::string& h : headers) source += "#if __has_include(<" + h + ">)\n#include <" + h + ">\n#endif\n";
  const std::string command =
      shell_quoted(MOLK_CXX) + " -std=c++20 -dM -E -x c++ - 2>/dev/null <<'MOLK_EOF'\n" + source + "MOLK_EOF\n";
  auto out = std::make_shared<macro_bodies>();
  std::string text;
  if (!run_command(command, &text))
    throw std::runtime_error("the preprocessor failed on the system headers:\n" + source);
  for (size_t from = 0; from < text.size();) {
    const size_t end = std::min(text.find('\n', from), text.size());
    const scanned_source line = scan_source(std::string_view(text).substr(from, end - from));
    for (const macro_definition& m : macros_of(line))
      (*out)[m.name] = std::vector<token>(line.tokens.begin() + static_cast<long>(m.first),
                                          line.tokens.begin() + static_cast<long>(m.last));
    from = end + 1;
  }
  return made[headers] = out;
}

}  // namespace

struct named_values::state {
  std::map<std::string, std::map<std::string, placed_definition>> own;  // file -> name -> its definition
  std::map<std::string, std::vector<placed_definition>> headers;        // name -> the headers' definitions
  std::shared_ptr<const macro_bodies> system;
  // Keys are "rel:name" for program definitions and "<>name" for system macros, so the two kinds
  // never collide.
  mutable std::set<std::string> evaluating;  // names being read, so that a loop ends
  // Failures are cached too, as nullopt.
  mutable std::map<std::string, std::optional<uint64_t>> known;

  // A loop ends here. With kA = kB and kB = kA, reading kA marks it, kB's lookup finds kA marked
  // and gets nothing, so both are cached as unknown.
  std::optional<uint64_t> evaluate(const placed_definition& p, const std::string& key) const {
    if (const auto k = known.find(key); k != known.end()) return k->second;
    if (!evaluating.insert(key).second) return std::nullopt;
    const std::optional<uint64_t> v = value_of(*p.tokens, p.def, lookup(p.rel));
    evaluating.erase(key);
    return known[key] = v;
  }

  // Not memoized. Names inside a system macro resolve only against other system macros.
  std::optional<uint64_t> system_value(const std::string& name) const {
    const auto m = system->find(name);
    if (m == system->end() || !evaluating.insert("<>" + name).second) return std::nullopt;
    const name_lookup inner = [this](const std::string& n) { return system_value(n); };
    const constant_definition d{name, 0, 0, m->second.size(), true};
    const std::optional<uint64_t> v = value_of(m->second, d, inner);
    evaluating.erase("<>" + name);
    return v;
  }

  // A name defined by several headers has a value only if every one of them gives the same value:
  // 10 and 12 give nothing, and so does any header that fails.
  name_lookup lookup(const std::string& rel) const {
    return [this, rel](const std::string& name) -> std::optional<uint64_t> {
      if (const auto f = own.find(rel); f != own.end())
        if (const auto d = f->second.find(name); d != f->second.end()) return evaluate(d->second, rel + ":" + name);
      if (const auto h = headers.find(name); h != headers.end()) {
        std::optional<uint64_t> agreed;
        for (const placed_definition& p : h->second) {
          const std::optional<uint64_t> v = evaluate(p, p.rel + ":" + name);
          if (!v || (agreed && *agreed != *v)) return std::nullopt;
          agreed = v;
        }
        return agreed;
      }
      return system_value(name);
    };
  }
};

// Angle-bracket includes from all files form the one set passed to the preprocessor. try_emplace
// keeps a file's first definition of a name.
named_values::named_values(const std::vector<source_file>& program_files) : s_(std::make_unique<state>()) {
  std::set<std::string> system_headers;
  for (const source_file& f : program_files) {
    for (const include_directive& inc : includes_of(f.scanned()))
      if (!inc.quoted) system_headers.insert(inc.path);
    for (const constant_definition& d : constant_definitions(f.scanned())) {
      const placed_definition p{&f.scanned().tokens, d, f.rel};
      s_->own[f.rel].try_emplace(d.name, p);
      // What a header gives its includers: its macros and its named constants
      // (kName), not the locals of its inline functions.
      const bool named = d.name.size() > 1 && d.name[0] == 'k' && std::isupper(static_cast<unsigned char>(d.name[1]));
      // kWidth qualifies as a named constant; "k" and "key" do not. The first test on ".cc" keeps
      // source files' definitions private to them.
      if (!f.rel.ends_with(".cc") && (named || d.macro)) s_->headers[d.name].push_back(p);
    }
  }
  s_->system = system_macros(system_headers);
}

named_values::~named_values() = default;

// The returned function holds a pointer to the shared state, so it must not outlive this
// named_values.
name_lookup named_values::seen_from(const std::string& rel) const { return s_->lookup(rel); }
