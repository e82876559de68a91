/*
 * Renames the program's working files and folders from the names of the language not in use to
 * those of the interface language. A renamer holds the record, the new language index and the old
 * one (1 minus the new). Each file step checks its folder and the old file before calling
 * rename_dir_or_file. Files are renamed first, looked up in folders under their old names, and the
 * folders last.
 */
#include "options/rename_by_language.h"

#include <string>

#include "shell/dates.h"
#include "shell/files.h"

namespace {

// lang and old always hold 0 and 1 in some order, so each step can take the old and the new name
// from one bilingual_name.
struct renamer {
  molk_config* cfg;
  int lang;
  int old;

  bool dir_exists(std::string_view folder) const { return is_dir_exist_in_path(folder, cfg) == 1; }

  // Renames file old_name to new_name inside folder (empty: the program folder).
  void file(std::string_view folder, std::string_view old_name, std::string_view new_name) const {
    // An empty or unchanged name has nothing to move, as with a daily log whose name already
    // carries the new prefix.
    if (old_name.empty() || old_name == new_name) return;
    if (!folder.empty() && !dir_exists(folder)) return;
    const std::string_view root(cfg->exec_path);
    bool present = folder.empty() ? file_exist(root, old_name) == 1 : file_exist(root, folder, old_name) == 1;
    if (present) rename_dir_or_file("file", new_name, old_name, folder, cfg);
  }

  void file(std::string_view folder, const bilingual_name& n) const { file(folder, n.in(old), n.in(lang)); }

  void dir(const bilingual_name& n) const {
    if (dir_exists(n.in(old))) rename_dir_or_file("dir", n.in(lang), n.in(old), "UNUSED_FIELD", cfg);
  }
};

}  // namespace

void opt__rename_working_files_to_locale(molk_config* cfg) {
  // Only the flags 0 and 1 have a counterpart language; any other value leaves the disk untouched.
  if (cfg->menu_lang_flag != 0 && cfg->menu_lang_flag != 1) return;
  const renamer r{cfg, cfg->menu_lang_flag, 1 - cfg->menu_lang_flag};

  r.file("", kWordsToReadName);
  const std::string_view dicts = kDictsFolder.in(r.old);
  r.file(dicts, default_dict_name(1, r.old), default_dict_name(1, r.lang));
  r.file(dicts, default_dict_name(2, r.old), default_dict_name(2, r.lang));
  r.file(kCartothequesFolder.in(r.old), kCartothequeName);
  r.file(kTimePortraitsFolder.in(r.old), kAllPortraitsName);
  r.file(kNameStreamsFolder.in(r.old), kNamesStreamName);
  r.file(kSetupsFolder.in(r.old), kKronalNamesName);

  // The daily log keeps today's date under the prefix of the new language.
  const std::string_view logs = kLogsFolder.in(r.old);
  // Copied because set_field below overwrites cfg->log_name, while the rename still needs the name
  // on disk.
  const std::string former(cfg->log_name);
  if (!former.empty() && r.dir_exists(logs) &&
      file_exist(std::string_view(cfg->exec_path), logs, std::string_view(former)) == 1) {
    std::string today;
    create_today_date_qtt_string(today);
    // The record takes the new name before the rename runs, so it holds the new name even when the
    // rename is refused.
    set_field(cfg->log_name, std::string(kDailyLogPrefix.in(r.lang)) + today);
    r.file(logs, former, cfg->log_name);
  }
  r.file(logs, kSessionsLogName);
  r.file(logs, kTimeletsDumpName);
  r.file(logs, kNamesDumpName);
  const std::string_view setups = kSetupsFolder.in(r.old);
  r.file(setups, kBaseConfigName);
  r.file(setups, kUserConfigName);

  // Folders go last because every file step above finds its folder by the old name.
  for (const bilingual_name* n : {&kLogsFolder, &kCartothequesFolder, &kTimePortraitsFolder, &kNameStreamsFolder,
                                  &kNameFoundsFolder, &kDictsFolder, &kSetupsFolder, &kTextsFolder})
    r.dir(*n);
}
