// Names of folders, working files and option values in the interface language.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "base/config.h"
#include "base/working_names.h"
#include "numerology/alphabet.h"

// The same as a function of the language alone, for tables of names that follow it:
// a working name, and the default dictionary name of an alphabet.
template <working_name_id Id>
std::string_view working_name_in(int lang) {
  return working_name(Id, lang);
}
template <int Alphabet>
std::string_view default_dict_name_in(int lang) {
  return default_dict_name(Alphabet, lang);
}

// A stored setting that names a working file and follows the interface language
// while it holds a default name: its key, its field, the default it follows and the
// folder its file lies in.
struct file_name_setting {
  const char* key;                                 // the configuration key
  char* (*field)(molk_config& cfg, size_t* size);  // the record's field and its size
  std::string_view (*default_name)(int lang);
  const char* (*folder)(const molk_config& cfg);   // "" for the program folder itself
  bool one_file;                                   // false: the stem of numbered files
  bool a_dictionary;  // follows the default dictionary of every alphabet a change of language renames too
};
// Every such setting, in the order of the configuration file's sections.
std::span<const file_name_setting> file_name_settings();
// The alphabets 1 to this one: a change of language renames their default dictionaries.
inline constexpr int kRenamedDictAlphabets = 4;
// The name value has in language lang when it is a default name the setting follows
// in the other language (its own, and for a dictionary the default dictionary of
// each alphabet a change of language renames, whichever slot names it); else empty.
std::string_view followed_name(const file_name_setting& s, std::string_view value, int lang);

// Rewrites every folder, file and option-value name of the record for the interface
// language, asking nothing of the disk; idempotent. A language other than 0 or 1
// changes nothing. The setups folder and the configuration names are left as they
// are: where the settings lie is settled on disk when the language changes.
void opt__translate_opt_names_to_locale(molk_config* cfg);
// Names the setups folder and the two configuration files in the interface
// language (the first step of a change of language); other languages change nothing.
void opt__name_setups_for_locale(molk_config* cfg);
