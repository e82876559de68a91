// Renaming of the working folders and files on disk to the names of the
// interface language: the step of the option-name translation that brings the
// disk in line with the names in the configuration record.
#pragma once
#include <string_view>

#include "shell/config.h"

// One name in both interface languages.
struct bilingual_name {
  std::string_view ru;
  std::string_view en;
  constexpr std::string_view in(int lang) const { return lang == 1 ? en : ru; }
};

// Folder names, in the order they are renamed.
inline constexpr bilingual_name kLogsFolder{"торп-логи", "molk-logs"};
inline constexpr bilingual_name kCartothequesFolder{"торп-картотеки", "molk-cartotheques"};
inline constexpr bilingual_name kTimePortraitsFolder{"торп-облики-времени", "molk-time-portraits"};
inline constexpr bilingual_name kNameStreamsFolder{"торп-потоки-имён", "molk-name-streams"};
inline constexpr bilingual_name kNameFoundsFolder{"торп-наиски-имён", "molk-name-founds"};
inline constexpr bilingual_name kDictsFolder{"торп-словари", "molk-dicts"};
inline constexpr bilingual_name kSetupsFolder{"торп-настройки", "molk-setups"};
inline constexpr bilingual_name kTextsFolder{"торп-письмена", "molk-texts"};
// Working file names.
inline constexpr bilingual_name kBaseConfigName{"торп-устой", "molk-base-config"};
inline constexpr bilingual_name kUserConfigName{"торп-настрой", "molk-user-config"};
inline constexpr bilingual_name kSessionsLogName{"торп-лог-запусков", "molk-log-sessions"};
inline constexpr bilingual_name kTimeletsDumpName{"торп-свалка-времок", "molk-timelets-dump"};
inline constexpr bilingual_name kNamesDumpName{"торп-свалка-имён", "molk-names-dump"};
inline constexpr bilingual_name kWordsToReadName{"торп_читает", "molk_to_read"};
inline constexpr bilingual_name kCartothequeName{"торп-образец-картотеки", "molk-examplary-cartotheque"};
inline constexpr bilingual_name kAllPortraitsName{"торп-все-облики", "molk-all-portraits"};
inline constexpr bilingual_name kNamesStreamName{"торп-поток-имён", "molk-names-stream"};
inline constexpr bilingual_name kKronalNamesName{"торп-имена-кроны", "molk-kronal-names"};
inline constexpr bilingual_name kDailyLogPrefix{"торп-лог", "molk-log"};

// Renames every working folder and file that still carries the other
// language's name to the name of the interface language; never replaces an
// existing file or folder (a refusal prints its notice and the next runs).
// Called by opt__translate_opt_names_to_locale after the names are rebuilt.
void opt__rename_working_files_to_locale(molk_config* cfg);
