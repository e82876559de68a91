// Checks that an idea of the sources has one owner: second copies of the
// version, of the main-menu codes, of the known-language check and of named
// constants are found by scanning src/. Test files (names holding "test") are
// not scanned: they spell what they expect.
#pragma once
#include <string>
#include <vector>

// Every place outside its definition in base/config.h that spells the version,
// the build stamp or the old version's name (the values of MOLK_VERSION,
// MOLK_BUILD and MOLK_OLD_VERSION there): "file:line: text". A definition that
// is missing is an offence of base/config.h.
std::vector<std::string> version_copies(const std::string& src_dir);

// Every two-sign main-menu code (as the command table kMainCommands of
// app/router.cc holds them) written as a literal in another file of app/ or in
// a file that reads menu_input: "file:line: \"code\"". A missing table is an
// offence of app/router.cc.
std::vector<std::string> menu_codes_outside_table(const std::string& src_dir);

// Every comparison of menu_lang_flag outside base/bilingual.*: "file:line".
std::vector<std::string> language_checks_outside_bilingual(const std::string& src_dir);

// Every named constant (kName) defined on one line with the same value in more
// than one place: "file:line: kName".
std::vector<std::string> repeated_constants(const std::string& src_dir);
