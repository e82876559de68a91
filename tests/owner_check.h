// Checks that an idea of the sources has one owner. Each idea is looked for at
// its own use sites in every form a hand could write it, in every program file
// whatever its name (the tests' own rule, layer_check.h, says what a test is:
// tests spell what they expect and are not read): the version text as joined
// literals, a main-menu code compared by hand, the block size or the lock's wait
// as any constant expression of their values, the language setting read in any
// expression, a constant defined twice. The source is read whole, as tokens:
// spacing, comments and line breaks change nothing.
//
// What they do not see, and why:
// - A code made at run time (joined from pieces in a std::string, printed from a
//   number, read from a file): no literal holds it, and following values is
//   running the program.
// - A table of codes handed to a function whose name does not say it compares
//   (pick(kCodes, line)): telling a lookup from a print needs the function's
//   meaning. The names that say so: cmp, compare, match, equal, starts_with,
//   ends_with, find, contains, count, same, search, any_of, all_of, none_of, bound.
// - A value computed by a function, a sizeof or a template (constexpr twice(32768),
//   std::bit_ceil(n)), or through a name a .cc file defines for itself and
//   another file repeats: only literals, operators, casts, numeric_limits, the
//   file's own names, the program headers' kNames and macros and the system
//   headers' macros are read.
// - A second bound of a wait or a size with another value (kFolderWaitMs = 5000),
//   and a constant defined twice under two names: whether two numbers mean the
//   same is meaning, not spelling.
// - The language setting read without its name, through the whole
//   configuration's bytes (memcmp of two configurations).
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A place where an idea is written again: "file:line: what"; code is the line's
// code, which an allowance names.
struct owner_finding {
  std::string file;
  int line;
  std::string what;
  std::string code;
  std::string str() const { return file + ":" + std::to_string(line) + ": " + what; }
};

// Every place outside its definition in base/config.h that spells the version,
// the build stamp or the old version's name (the values of MOLK_VERSION,
// MOLK_BUILD and MOLK_OLD_VERSION there): in string literals joined as the
// compiler joins them ("0.99" ".1", "0.99" C_GREEN ".1"), in numbers and in
// comments. what: the value. A definition that is missing is an offence of
// base/config.h.
std::vector<owner_finding> version_copies(const std::string& src_dir);

// Every main-menu code of two signs or more (is_code says which texts are codes,
// the command table's own lookup in practice) written as a literal and compared
// by hand: an operand of ==, != or <=>, or a case label (bare, joined from
// pieces, with a suffix, wrapped as std::string_view("66") or hashed as
// code_hash("66") or "66"_h), or an argument of a call that compares, matches or
// finds at any depth (strcmp, compare, starts_with, std::find ...); or given a
// name, alone or in a table (kRange = "66", kCodes[] = {"66", "ll"},
// kRangeHash = code_hash("66"), kSides = {{"66", 1}}) that is compared so, looked
// up (std::find(std::begin(kCodes), ...), kCodes.contains(line)) or walked by a
// loop that compares its element. The table owner_table in owner_file is where
// the codes are written. what: "\"code\"", or "\"66\", \"ll\" as kCodes" at the
// name's comparison.
std::vector<owner_finding> menu_codes_compared(const std::string& src_dir,
                                               const std::function<bool(std::string_view)>& is_code,
                                               const std::string& owner_file, const std::string& owner_table);

// Every read of menu_lang_flag outside base/bilingual.*, the one owner of the
// language check: any mention in code but the field's declaration and the left
// side of a plain assignment (== 1, != 0, > 0, !flag, flag ? a : b, a copy or an
// argument all count). what: "menu_lang_flag".
std::vector<owner_finding> language_reads_outside_bilingual(const std::string& src_dir);

// Every integer constant expression of value in src/ (65536 as 65536, 65'536,
// 0x10000, 1 << 16, size_t{1} << 16, 64 * 1024, 1ul << kShift, UINT16_MAX + 1ul,
// std::numeric_limits<uint16_t>::max() + 1 ...), but the definition of owner_name
// in owner_file; a name alone (kConsoleBlock, size_t{kConsoleBlock}) is a use,
// not a copy. what: the expression as written, after "kName = " when it is a
// named constant's value.
std::vector<owner_finding> values_equal_to(const std::string& src_dir, uint64_t value, const std::string& owner_file,
                                           const std::string& owner_name);

// Every named constant (kName, const or constexpr) defined with the same value in
// more than one place, however its definition is spaced or split over lines and
// its value spelled (300, 3 * 100, kStep * 75): "file:line: kName".
std::vector<std::string> repeated_constants(const std::string& src_dir);

// A finding that stays, and why: it covers the findings in file whose line's code,
// or what was found there, holds fragment. A reason that begins "being removed"
// marks a site another change takes away.
struct allowance {
  const char* file;
  const char* fragment;
  const char* reason;
};

// The findings no allowance covers, then every allowance that covers none
// ("no longer found: file: fragment"), so that the list stays true.
std::vector<std::string> unexplained(const std::vector<owner_finding>& findings, std::span<const allowance> allowed);
