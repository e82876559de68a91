// The names of the working folders and files in each language: the one table the
// program takes them from (the shell scripts' list is compared with it by a test).
#pragma once
#include <string_view>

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
