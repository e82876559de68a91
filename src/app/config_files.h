// The configuration files: a header, nine titled sections of "key: value" lines.
// Writer, reader, early read of language and screen mode, version query, backups
// of another version and the existence tests.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/config.h"

inline constexpr size_t kConfPathSize = 1024;  // longer paths end the process
inline constexpr size_t kConfBufSize = 10000;  // a file of 9,999 bytes or more is not read
inline constexpr size_t kConfIntValueSize = 100;    // integer values: at most 99 characters count
inline constexpr size_t kConfTrinesValueSize = 1024;  // the trines list value
inline constexpr const char* kOldVersionName = MOLK_OLD_VERSION;  // a file without a version line

// Path of a file in the setups folder of the program folder.
std::string config_file_path(const molk_config* cfg, std::string_view name);
// The text of a configuration file holding the record's stored values.
std::string compose_molk_config(const molk_config* cfg);
// Writes the record under the given name in the setups folder (a whole-file edit:
// temporary file, then renamed over the file read); a file that cannot be written ends
// the process. A symbolic link is left as it is, with a notice, as is a file changed
// by another program during the save or held locked: false then, true when written.
bool save_molk_config_to_file(const molk_config* cfg, std::string_view name);
bool save_molk_active_config_as(std::string_view name, molk_config* cfg);
// Saves the interface language of cfg in the user configuration at once: an edit of
// its language lines, the other settings as last saved (the whole record where the
// file holds no whole configuration, or none). False, with a notice, when nothing
// could be written.
bool save_interface_language(const molk_config* cfg);
// Writes a file of the built-in defaults (record values untouched).
void create_molk_default_config_as(std::string_view name, molk_config* cfg);
// Reads a configuration file key by key; returns 1 when the file was read whole.
int load_molk_config_from_file(std::string_view name, molk_config* cfg);
// Sets one field from the text (exactly one of the two fields is given); a missing
// key keeps the field and prints the two missing-key notices in the language of
// cfg. The key is the program's own ("screen_mode:"), shown as it is in the notices.
// Returns 1 when found.
int load_one_conf_param(const molk_config* cfg, std::string_view text, composed key, char* string_field,
                        size_t capacity, int32_t* int_field);
template <size_t N>
int load_one_conf_param(const molk_config* cfg, std::string_view text, composed key, char (&field)[N]) {
  return load_one_conf_param(cfg, text, key, field, N, nullptr);
}
inline int load_one_conf_param(const molk_config* cfg, std::string_view text, composed key, int32_t* field) {
  return load_one_conf_param(cfg, text, key, nullptr, 0, field);
}
// Reads only menu_lang_flag and screen_mode; which is "base-config" or "user-config".
void load_scr_and_lang__from_file(std::string_view which, molk_config* cfg);
// Puts the file's version text (MOLK_OLD_VERSION when it has none) into version.
void get_molk_version_value_from_config(const molk_config* cfg, std::string_view name, char (&version)[10]);
// Backs up a configuration file of another version; returns 1 and sets made_flag when it did,
// 0 when none was needed (a link, never written, needs none), -1 when the backup failed
// or the file could not be read (no copy is made then, with a notice; the file is kept:
// it is moved aside under its backup name before anything writes it anew).
int init_molk_bkup_config_file(molk_config* cfg, std::string_view name, uint16_t* made_flag);
// 1 when the file exists in "торп-настройки" or in "molk-setups" of the program folder of cfg.
int config_exist(const molk_config* cfg, std::string_view name);
// 1 when something stands under the name in the setups folder in use.
int setups_config_exist(const molk_config* cfg, std::string_view name);
// Takes the setups folder and the configuration names from where the configuration
// lies: the folder with the newest user configuration (or, without one, the newest
// base configuration); nothing changes when there is none. True when both setups
// folders exist.
bool settle_setups_folder(molk_config* cfg);
// 1 when any of the four default configuration names exists.
int any_def_conf_exist(const molk_config* cfg);
// Reads a configuration file into buffer (at most 9,997 characters).
void load_molk_config_to_buffer(const molk_config* cfg, std::string_view name, std::string& buffer);
