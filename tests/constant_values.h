// Integer constant expressions read from a source's tokens, for the checks that
// look for a value in every form a hand could write it: literals, shifts, sums,
// products, casts, std::numeric_limits, and the names a source may use for a
// value (its own constants and macros, the program headers', and the macros of
// the system headers, as the preprocessor itself defines them).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layer_check.h"
#include "source_scan.h"

// A name a source gives a value: a constant (const or constexpr, with = or {}),
// an enumerator given a value, or an object-like macro; its initializer is the
// tokens [first, last).
struct constant_definition {
  std::string name;
  size_t at;  // the name's token
  size_t first;
  size_t last;
  bool macro = false;
  bool enumerator = false;
};
std::vector<constant_definition> constant_definitions(const scanned_source& s);

// The value a name stands for, or none.
using name_lookup = std::function<std::optional<uint64_t>(const std::string&)>;

// A part of an integer constant expression: its value, its tokens [first, last],
// and its leaves (literals and named values), of which literals.
struct constant_node {
  uint64_t value;
  size_t first;
  size_t last;
  size_t leaves;
  size_t literals;
};

// Reads the integer constant expression that starts at token at, handing every
// part of it to seen as it is read (the whole last); the token after it, or none
// when no whole expression starts there.
std::optional<size_t> read_constant(const std::vector<token>& t, size_t at, const name_lookup& names,
                                    const std::function<void(const constant_node&)>& seen);

// The value of the initializer of a definition, its names looked up in names.
std::optional<uint64_t> value_of(const std::vector<token>& t, const constant_definition& d, const name_lookup& names);

// The values the names of a tree's program files stand for, as a file sees them:
// its own definition, else the program headers' (when they agree), else a macro
// of the system headers the program files include (one preprocessor run per set
// of headers, kept for the process). The files must outlive it.
class named_values {
 public:
  explicit named_values(const std::vector<source_file>& program_files);
  named_values(const named_values&) = delete;
  named_values& operator=(const named_values&) = delete;
  ~named_values();
  // The names as the file rel sees them.
  name_lookup seen_from(const std::string& rel) const;

 private:
  struct state;
  std::unique_ptr<state> s_;
};
