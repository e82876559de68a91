// Checks that an idea of the sources has one owner. Each idea is looked for at
// its own use sites in every form a hand could write it: the version text as
// joined literals, a main-menu code compared by hand, the block size as any
// constant expression of its value, the language setting read in any
// expression. Test files (names holding "test") are not scanned: they spell what
// they expect.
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
// by hand: an operand of ==, != or <=> (bare, joined from pieces, with a suffix
// or wrapped as std::string_view("66")), or an argument of a call that compares,
// matches or finds (strcmp, compare, starts_with, find ...); or given a name
// (kRange = "66") that is compared so. what: "\"code\"", or "\"66\" as kRange"
// at the name's comparison.
std::vector<owner_finding> menu_codes_compared(const std::string& src_dir,
                                               const std::function<bool(std::string_view)>& is_code);

// Every read of menu_lang_flag outside base/bilingual.*, the one owner of the
// language check: any mention in code but the field's declaration and the left
// side of a plain assignment (== 1, != 0, > 0, !flag, flag ? a : b, a copy or an
// argument all count). what: "menu_lang_flag".
std::vector<owner_finding> language_reads_outside_bilingual(const std::string& src_dir);

// Every integer constant expression of value in src/ (65536 as 65536, 65'536,
// 0x10000, 1 << 16, size_t{1} << 16, 64 * 1024 ...), but the definition of
// owner_name in owner_file. what: the expression as written, after "kName = "
// when the line defines a named constant.
std::vector<owner_finding> values_equal_to(const std::string& src_dir, uint64_t value, const std::string& owner_file,
                                           const std::string& owner_name);

// Every named constant (kName) defined on one line with the same value in more
// than one place: "file:line: kName".
std::vector<std::string> repeated_constants(const std::string& src_dir);

// A finding that stays, and why: it covers the findings in file whose line's code
// holds fragment. A reason that begins "being removed" marks a site another
// change takes away.
struct allowance {
  const char* file;
  const char* fragment;
  const char* reason;
};

// The findings no allowance covers, then every allowance that covers none
// ("no longer found: file: fragment"), so that the list stays true.
std::vector<std::string> unexplained(const std::vector<owner_finding>& findings, std::span<const allowance> allowed);
