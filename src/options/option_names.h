// Names of folders, working files and option values in the interface language.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "base/config.h"

// The working folders and files that have a name in each language.
enum working_name_id {
  WN_LOGS_FOLDER,
  WN_CARTOTHEQUES_FOLDER,
  WN_TIME_PORTRAITS_FOLDER,
  WN_NAME_STREAMS_FOLDER,
  WN_NAME_FOUNDS_FOLDER,
  WN_DICTS_FOLDER,
  WN_SETUPS_FOLDER,
  WN_TEXTS_FOLDER,
  WN_BASE_CONFIG,
  WN_USER_CONFIG,
  WN_SESSIONS_LOG,
  WN_TIMELETS_DUMP,
  WN_NAMES_DUMP,
  WN_WORDS_TO_READ,
  WN_CARTOTHEQUE,
  WN_ALL_PORTRAITS,
  WN_NAMES_STREAM,
  WN_NAMES_FOUND,
  WN_KRONAL_NAMES,
  WN_DAILY_LOG_PREFIX,
  WN_COUNT
};

// The name of a working folder or file in language lang (0 Russian, 1 English).
std::string_view working_name(working_name_id id, int lang);

// A stored setting that names a working file and follows the interface language
// while it holds a default name: its key, its field, the default it follows and the
// folder its file lies in.
struct file_name_setting {
  const char* key;                                 // the configuration key
  char* (*field)(molk_config& cfg, size_t* size);  // the record's field and its size
  std::string_view (*default_name)(int lang);
  const char* (*folder)(const molk_config& cfg);   // "" for the program folder itself
  bool one_file;                                   // false: the stem of numbered files
};
// Every such setting, in the order of the configuration file's sections.
std::span<const file_name_setting> file_name_settings();

// Rewrites every folder, file and option-value name of the record for the interface
// language, asking nothing of the disk; idempotent. A language other than 0 or 1
// changes nothing. The setups folder and the configuration names are left as they
// are: where the settings lie is settled on disk when the language changes.
void opt__translate_opt_names_to_locale(molk_config* cfg);
// Names the setups folder and the two configuration files in the interface
// language (the first step of a change of language); other languages change nothing.
void opt__name_setups_for_locale(molk_config* cfg);
