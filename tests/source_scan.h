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
};

struct scanned_source {
  std::vector<token> tokens;
  std::vector<std::pair<int, std::string>> comments;  // line, text
  std::vector<std::string> code;                      // each line without its comments
};

scanned_source scan_source(std::string_view text);
scanned_source scan_file(const std::string& path);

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

// A line's code without the blanks around it, for a message.
std::string code_of_line(const scanned_source& s, int line);
