// C++ sources read as tokens, for the checks that look for an idea in every form
// a hand could write it: comments set apart, string literals decoded, numbers
// read for their value, whatever the spacing and line breaks.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct token {
  enum class kind { identifier, number, string, character, punct };
  kind k;
  std::string text;    // as written; a string's bytes after its escapes (no prefix, quotes or suffix)
  std::string suffix;  // a string's user-defined suffix, as in "44"sv
  int line;            // 1-based, of the token's first sign
  bool starts_line = false;  // first on its logical line (a continued line goes on)
  bool glued = false;        // no blank or comment between it and the token before
};

struct scanned_source {
  std::vector<token> tokens;
  std::vector<std::pair<int, std::string>> comments;  // line, text
  std::string text;                                   // the source as read
  std::vector<std::pair<size_t, size_t>> not_code;    // byte ranges of comments and line continuations
};

scanned_source scan_source(std::string_view text);
scanned_source scan_file(const std::string& path);

inline bool is_punct(const token& t, std::string_view p) { return t.k == token::kind::punct && t.text == p; }
inline bool is_ident(const token& t) { return t.k == token::kind::identifier; }
inline bool is_ident(const token& t, std::string_view name) { return is_ident(t) && t.text == name; }
// Words before an identifier that leave it read, not declared.
bool expression_keyword(const std::string& w);
// The bracket that closes the one at open ('(', '[', '{' or '<'), or t.size().
size_t matching_bracket(const std::vector<token>& t, size_t open);

// The value of an integer literal as written (digit separators, 0x/0b/octal,
// suffixes), or none for a floating literal or one that does not fit.
std::optional<uint64_t> integer_value(std::string_view spelled);

// A run of string literals the compiler joins into one ("0.99" ".1"), with the
// upper-case macros that may stand between them (C_GREEN, MOLK_BUILD) skipped:
// the joined bytes of the literals, the run's tokens [first, last] and its line.
struct literal_run {
  std::string text;
  size_t first;
  size_t last;
  int line;
};
// Every run of a source, in order. With macros false only literals next to each
// other join.
std::vector<literal_run> literal_runs(const scanned_source& s, bool macros);

// A #include: its line, whether the path was quoted, the path, and the macro it
// came through ("" when the path is written out).
struct include_directive {
  int line;
  bool quoted;
  std::string path;
  std::string macro;
};
// Every #include of a source, however its parts are spaced, commented or
// continued over lines; an include through a macro the source defines
// (#define ROUTER "app/router.h") gives the path the macro names.
std::vector<include_directive> includes_of(const scanned_source& s);

// An object-like macro a source defines (#define NAME body): its name and the
// tokens [first, last) of its body in s.tokens.
struct macro_definition {
  std::string name;
  size_t first;
  size_t last;
};
std::vector<macro_definition> macros_of(const scanned_source& s);

// A line's code without the blanks around it, for a message.
std::string code_of_line(const scanned_source& s, int line);
