/*
 * Turns C++ source text into tokens, comments and byte ranges of non-code, then answers questions
 * from that result alone. A scanner walks the text once. Each step() calls next(), which picks a
 * reader by the first byte: whitespace, comment, number, identifier, quoted, raw string or
 * punctuator. Once a token is pushed, step() records whether it starts a logical line and whether
 * it touches the token before. literal_runs, macros_of, includes_of, integer_value,
 * matching_bracket and code_of_line read the scanned_source without rescanning. includes_of and
 * macros_of find directives through the starts_line flag.
 */
#include "source_scan.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Any byte with the high bit set counts as an identifier byte, so a UTF-8 name scans as one
// identifier.
bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); }
bool ident_char(char c) { return ident_start(c) || std::isdigit(static_cast<unsigned char>(c)); }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

// Encodes cp in one to four bytes by range; e.g. 0xE9 is below 0x800, so it gives 0xC3 then 0xA9.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The bytes of a quoted literal's body after its escapes.
std::string unescaped(std::string_view body) {
  // A backslash that is the last byte of the body has nothing to escape and is kept as written.
  std::string out;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 == body.size()) {
      out += body[i];
      continue;
    }
    const char e = body[++i];
    // Reads up to max hex digits after the escape letter and moves i past them; \x41 gives 0x41,
    // and with no digits the value is 0.
    auto hex_run = [&](size_t max) {
      uint32_t v = 0;
      size_t n = 0;
      while (n < max && i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1]))) {
        const char h = body[++i];
        v = v * 16 + static_cast<uint32_t>(digit(h) ? h - '0' : (std::tolower(h) - 'a' + 10));
        ++n;
      }
      return v;
    };
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      // The \x value is cast to char, so only its low byte is kept.
      case 'x': out += static_cast<char>(hex_run(8)); break;
      case 'u': append_utf8(out, hex_run(4)); break;
      case 'U': append_utf8(out, hex_run(8)); break;
      case '\n': break;  // a line continued
      default:
        // An octal escape takes one to three digits; \101 gives 65, and \1019 gives 65 followed by
        // '9'.
        if (e >= '0' && e <= '7') {
          int v = e - '0';
          for (int n = 1; n < 3 && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7'; ++n)
            v = v * 8 + (body[++i] - '0');
          out += static_cast<char>(v);
        } else {
          out += e;  // \\ \" \' \?
        }
    }
  }
  return out;
}

// The prefixes that may stand before a string's quote; those ending in R start a raw string.
bool string_prefix(std::string_view id) {
  return id == "u8" || id == "u" || id == "U" || id == "L" || id == "R" || id == "u8R" || id == "uR" ||
         id == "UR" || id == "LR";
}

// Longest first.
const char* const kPuncts[] = {"<=>", "<<=", ">>=", "...", "->*", "::", "->", "==", "!=", "<=", ">=", "<<",
                               ">>",  "&&",  "||",  "++",  "--",  "+=", "-=", "*=", "/=", "%=", "&=", "|=",
                               "^=",  ".*",  "##"};

// Single pass over t_ with cursor i_; out_ collects tokens, comments and not_code as it goes.
class scanner {
 public:
  explicit scanner(std::string_view t) : t_(t) {}

  scanned_source run() {
    // The text is kept so that not_code byte ranges and code_of_line can index into it.
    out_.text = std::string(t_);
    while (i_ < t_.size()) step();
    return std::move(out_);
  }

 private:
  // Returns '\0' past the end, so one-byte lookahead needs no bounds check.
  char at(size_t k) const { return k < t_.size() ? t_[k] : '\0'; }

  // Takes n signs, of code or not, keeping the line count.
  void take(size_t n, bool code = true) {
    const size_t end = std::min(i_ + n, t_.size());
    if (!code) out_.not_code.emplace_back(i_, end);
    for (; i_ < end; ++i_) {
      // Only a newline taken as code makes the next token start a logical line; newlines inside
      // comments or a backslash continuation do not, so a directive continued over lines stays one
      // directive.
      if (t_[i_] == '\n') {
        ++line_;
        line_start_ = line_start_ || code;
      }
    }
  }

  void push(token::kind k, std::string text, int line, std::string suffix = {}) {
    out_.tokens.push_back(token{k, std::move(text), std::move(suffix), line});
  }

  // Whitespace and comments push no token, so they return early here.
  void step() {
    const size_t start = i_;
    const size_t before = out_.tokens.size();
    next();
    if (out_.tokens.size() == before) return;
    token& t = out_.tokens.back();
    t.starts_line = line_start_;
    // The token counts as glued only if it began exactly where the last token ended; last_end_
    // starts at SIZE_MAX so the first token never is.
    t.glued = start == last_end_;
    line_start_ = false;
    last_end_ = i_;
  }

  void next() {
    const char c = t_[i_];
    // A backslash-newline is recorded as not code and does not end the logical line.
    if (c == '\\' && at(i_ + 1) == '\n') return take(2, false);
    if (std::isspace(static_cast<unsigned char>(c))) {
      size_t j = i_ + 1;
      while (j < t_.size() && std::isspace(static_cast<unsigned char>(t_[j]))) ++j;
      return take(j - i_);
    }
    if (c == '/' && at(i_ + 1) == '/') return line_comment();
    if (c == '/' && at(i_ + 1) == '*') return block_comment();
    if (digit(c) || (c == '.' && digit(at(i_ + 1)))) return number();
    if (ident_start(c)) return identifier();
    if (c == '"') return quoted('"', token::kind::string);
    if (c == '\'') return quoted('\'', token::kind::character);
    // A byte outside this set cannot begin a multi-byte punctuator, so it is a one-byte token.
    if (std::strchr("<>-.:=!&|+*/%^#", c) == nullptr) {
      push(token::kind::punct, std::string(1, c), line_);
      return take(1);
    }
    // kPuncts lists longer forms first, so "<<=" is taken before "<<" and "<".
    for (const char* p : kPuncts) {
      const std::string_view ps(p);
      if (t_.substr(i_, ps.size()) == ps) {
        push(token::kind::punct, std::string(ps), line_);
        return take(ps.size());
      }
    }
    push(token::kind::punct, std::string(1, c), line_);
    take(1);
  }

  void line_comment() {
    const int line = line_;
    // The comment stops before its newline, which is then scanned as code whitespace and ends the
    // logical line.
    size_t end = t_.find('\n', i_);
    if (end == std::string_view::npos) end = t_.size();
    out_.comments.emplace_back(line, std::string(t_.substr(i_ + 2, end - i_ - 2)));
    take(end - i_, false);
  }

  void block_comment() {
    const int line = line_;
    // An unterminated block comment runs to the end of the text.
    const size_t close = std::min(t_.find("*/", i_ + 2), t_.size());
    out_.comments.emplace_back(line, std::string(t_.substr(i_ + 2, close - i_ - 2)));
    take(std::min(close + 2, t_.size()) - i_, false);
  }

  void number() {
    size_t j = i_;
    while (j < t_.size()) {
      const char d = t_[j];
      // An exponent sign stays in the number, so 0x1p-3 and 1e+5 are single tokens.
      if ((d == 'e' || d == 'E' || d == 'p' || d == 'P') && (at(j + 1) == '+' || at(j + 1) == '-')) {
        j += 2;
      } else if (ident_char(d) || d == '.' || (d == '\'' && ident_char(at(j + 1)))) {
        ++j;
      } else {
        break;
      }
    }
    push(token::kind::number, std::string(t_.substr(i_, j - i_)), line_);
    take(j - i_);
  }

  void identifier() {
    size_t j = i_;
    while (j < t_.size() && ident_char(t_[j])) ++j;
    const std::string_view id = t_.substr(i_, j - i_);
    // A prefix directly before the quote is consumed without a token of its own; the literal's
    // reader pushes the token, e.g. u8R"x(a)x" reads as a raw string.
    if (at(j) == '"' && string_prefix(id)) {
      take(j - i_);
      if (id.back() == 'R') return raw_string();
      return quoted('"', token::kind::string);
    }
    if (at(j) == '\'' && (id == "u8" || id == "u" || id == "U" || id == "L")) {
      take(j - i_);
      return quoted('\'', token::kind::character);
    }
    push(token::kind::identifier, std::string(id), line_);
    take(j - i_);
  }

  std::string literal_suffix() {
    // Identifier chars right after a closing quote form the suffix; "44"sv gives "sv".
    size_t j = i_;
    while (j < t_.size() && ident_char(t_[j])) ++j;
    std::string s(t_.substr(i_, j - i_));
    take(j - i_);
    return s;
  }

  void quoted(char q, token::kind k) {
    const int line = line_;
    size_t j = i_ + 1;
    while (j < t_.size() && t_[j] != q && t_[j] != '\n') j += t_[j] == '\\' ? 2 : 1;
    const std::string body = unescaped(t_.substr(i_ + 1, std::min(j, t_.size()) - i_ - 1));
    take(std::min(j + 1, t_.size()) - i_);
    push(k, body, line, literal_suffix());
  }

  void raw_string() {
    const int line = line_;
    // The delimiter lies between the quote and '('; R"ab(x)ab" closes at )ab". Without '(' the
    // rest of the text is consumed and no token is pushed.
    const size_t open = t_.find('(', i_);
    if (open == std::string_view::npos) return take(t_.size() - i_);
    const std::string close = ")" + std::string(t_.substr(i_ + 1, open - i_ - 1)) + "\"";
    size_t end = t_.find(close, open);
    if (end == std::string_view::npos) end = t_.size();
    // A raw body keeps its bytes and is not unescaped.
    const std::string body(t_.substr(open + 1, end - open - 1));
    take(std::min(end + close.size(), t_.size()) - i_);
    push(token::kind::string, body, line, literal_suffix());
  }

  std::string_view t_;
  size_t i_ = 0;
  int line_ = 1;
  bool line_start_ = true;
  size_t last_end_ = SIZE_MAX;
  scanned_source out_;
};

bool upper_macro(const token& t) {
  // Accepts names made of upper-case letters, digits and '_' that begin with a letter, such as
  // C_GREEN or MOLK_BUILD.
  if (t.k != token::kind::identifier || t.text.empty() || !std::isupper(static_cast<unsigned char>(t.text[0])))
    return false;
  for (char c : t.text)
    if (!(std::isupper(static_cast<unsigned char>(c)) || digit(c) || c == '_')) return false;
  return true;
}

}  // namespace

scanned_source scan_source(std::string_view text) { return scanner(text).run(); }

scanned_source scan_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return scan_source(ss.str());
}

bool expression_keyword(const std::string& w) {
  for (const char* k : {"return", "case", "sizeof", "throw", "co_return", "co_yield", "not", "and", "or", "xor",
                        "bitand", "bitor", "compl", "new", "delete", "decltype", "alignof"})
    if (w == k) return true;
  return false;
}

size_t matching_bracket(const std::vector<token>& t, size_t open) {
  const std::string& o = t[open].text;
  // Only brackets of the same kind as the opening one are counted; ">>" is a single token, so it
  // never closes a '<'.
  const char* c = o == "(" ? ")" : o == "[" ? "]" : o == "{" ? "}" : ">";
  int depth = 0;
  for (size_t k = open; k < t.size(); ++k) {
    if (t[k].k != token::kind::punct) continue;
    if (t[k].text == o) ++depth;
    if (t[k].text == c && --depth == 0) return k;
  }
  return t.size();
}

std::optional<uint64_t> integer_value(std::string_view spelled) {
  std::string s;
  for (char c : spelled)
    if (c != '\'') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int base = 10;
  size_t i = 0;
  if (s.starts_with("0x")) {
    base = 16;
    i = 2;
  } else if (s.starts_with("0b")) {
    base = 2;
    i = 2;
  } else if (s.size() > 1 && s[0] == '0') {
    base = 8;
    i = 1;
  }
  uint64_t v = 0;
  size_t digits = 0;
  for (; i < s.size(); ++i, ++digits) {
    const char c = s[i];
    int d = -1;
    if (digit(c)) d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0 || d >= base) break;
    // Checked before the multiply, so a value that would pass UINT64_MAX gives none instead of
    // wrapping.
    if (v > (UINT64_MAX - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base)) return std::nullopt;
    v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
  }
  if (digits == 0 && base != 8) return std::nullopt;
  const std::string_view rest = std::string_view(s).substr(i);
  for (const char* suffix : {"", "u", "l", "ul", "lu", "ll", "ull", "llu", "z", "uz", "zu"})
    if (rest == suffix) return v;
  return std::nullopt;  // a floating literal, or a suffix of its own
}

std::vector<literal_run> literal_runs(const scanned_source& s, bool macros) {
  std::vector<literal_run> out;
  const std::vector<token>& t = s.tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].k != token::kind::string) continue;
    literal_run run{t[i].text, i, i, t[i].line};
    size_t j = i + 1;
    // Upper-case macros between literals are skipped only when macros is true; "a" C_GREEN "b"
    // gives "ab" with last two tokens past first.
    while (j < t.size() && (t[j].k == token::kind::string || (macros && upper_macro(t[j])))) {
      if (t[j].k == token::kind::string) {
        run.text += t[j].text;
        run.last = j;
      }
      ++j;
    }
    // The scan resumes after the run's last literal, so a macro trailing the run is looked at
    // again and skipped as a non-string.
    i = run.last;
    out.push_back(std::move(run));
  }
  return out;
}

namespace {

// The directives of a source: each '#' first on its logical line, with the
// tokens up to the next logical line: [hash, end).
std::vector<std::pair<size_t, size_t>> directives(const std::vector<token>& t) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < t.size(); ++i) {
    // A '#' counts only when it starts its logical line.
    if (!t[i].starts_line || t[i].k != token::kind::punct || t[i].text != "#") continue;
    size_t end = i + 1;
    while (end < t.size() && !t[end].starts_line) ++end;
    out.emplace_back(i, end);
  }
  return out;
}

bool directive_named(const std::vector<token>& t, std::pair<size_t, size_t> d, std::string_view name) {
  return d.first + 1 < d.second && t[d.first + 1].k == token::kind::identifier && t[d.first + 1].text == name;
}

// The path of an include's operand at [from, end): "path" or <path>.
std::optional<std::pair<bool, std::string>> include_path(const std::vector<token>& t, size_t from, size_t end) {
  if (from >= end) return std::nullopt;
  // The bool is true for the quoted form; the angle form is rebuilt by joining token texts, so <a
  // / b.h> gives "a/b.h", and a missing '>' gives none.
  if (t[from].k == token::kind::string) return std::make_pair(true, t[from].text);
  if (t[from].k != token::kind::punct || t[from].text != "<") return std::nullopt;
  std::string path;
  for (size_t k = from + 1; k < end; ++k) {
    if (t[k].k == token::kind::punct && t[k].text == ">") return std::make_pair(false, path);
    path += t[k].text;
  }
  return std::nullopt;
}

}  // namespace

std::vector<macro_definition> macros_of(const scanned_source& s) {
  std::vector<macro_definition> out;
  const std::vector<token>& t = s.tokens;
  for (const auto& d : directives(t)) {
    if (!directive_named(t, d, "define") || d.first + 2 >= d.second || t[d.first + 2].k != token::kind::identifier)
      continue;
    const size_t body = d.first + 3;
    // A macro is function-like only when '(' touches its name; #define F (x) is object-like with
    // body (x).
    const bool function_like = body < d.second && t[body].glued && t[body].text == "(";
    if (!function_like) out.push_back({t[d.first + 2].text, body, d.second});
  }
  return out;
}

std::vector<include_directive> includes_of(const scanned_source& s) {
  const std::vector<token>& t = s.tokens;
  const std::vector<macro_definition> macros = macros_of(s);
  std::vector<include_directive> out;
  for (const auto& d : directives(t)) {
    if (!directive_named(t, d, "include") && !directive_named(t, d, "include_next")) continue;
    const size_t operand = d.first + 2;
    if (operand >= d.second) continue;
    if (const auto path = include_path(t, operand, d.second)) {
      out.push_back({t[d.first].line, path->first, path->second, ""});
      continue;
    }
    // Through a macro: the last definition before the include.
    const std::string& name = t[operand].text;
    const macro_definition* def = nullptr;
    for (const macro_definition& m : macros)
      if (m.name == name && m.first < d.first) def = &m;
    // A macro not defined before the include, or one whose body is not a path, adds no entry.
    if (def)
      if (const auto path = include_path(t, def->first, def->last))
        out.push_back({t[d.first].line, path->first, path->second, name});
  }
  return out;
}

std::string code_of_line(const scanned_source& s, int line) {
  if (line < 1) return {};
  size_t from = 0;
  // Walks to the start of the physical line by counting newlines; a line past the end gives an
  // empty string.
  for (int n = 1; n < line; ++n) {
    from = s.text.find('\n', from);
    if (from == std::string::npos) return {};
    ++from;
  }
  const size_t to = std::min(s.text.find('\n', from), s.text.size());
  std::string c;
  for (size_t k = from; k < to; ++k)
    if (std::none_of(s.not_code.begin(), s.not_code.end(), [&](const auto& r) { return k >= r.first && k < r.second; }))
      c += s.text[k];
  const size_t b = c.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : c.substr(b, c.find_last_not_of(" \t") + 1 - b);
}
