#include "app/rename_by_language.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "options/option_names.h"
#include "app/config_files.h"
#include "base/dates.h"
#include "base/colors.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "portraits/portrait_sides_language.h"

namespace {

struct renamer {
  molk_config* cfg;
  int lang;
  int old;

  std::string_view name(working_name_id id, int l) const { return working_name(id, l); }
  std::string_view old_name(working_name_id id) const { return working_name(id, old); }
  bool dir_exists(std::string_view folder) const { return is_dir_exist_in_path(folder, cfg) == 1; }

  // Renames file old_name to new_name inside folder (empty: the program folder).
  void file(std::string_view folder, std::string_view from, std::string_view to) const {
    if (from.empty() || to.empty() || from == to) return;
    if (!folder.empty() && !dir_exists(folder)) return;
    const std::string_view root(cfg->exec_path);
    bool present = folder.empty() ? file_exist(root, from) == 1 : file_exist(root, folder, from) == 1;
    // A name in the program folder itself is joined to it directly.
    if (present) rename_dir_or_file(folder.empty() ? "dir" : "file", to, from, folder.empty() ? "UNUSED_FIELD" : folder, cfg);
  }

  void file(std::string_view folder, working_name_id id) const { file(folder, name(id, old), name(id, lang)); }

  void dir(working_name_id id) const {
    if (dir_exists(name(id, old))) rename_dir_or_file("dir", name(id, lang), name(id, old), "UNUSED_FIELD", cfg);
  }
};

constexpr const char* kInstanceLockName = ".molk-instance-lock";
int g_folder_lock = -1;  // held shared while this instance runs, exclusive while it renames
std::string g_folder_lock_path;

// Opens the lock file in whichever setups folder exists; the lock follows the
// folder when it is renamed.
void open_folder_lock(const molk_config* cfg) {
  if (g_folder_lock >= 0) return;
  for (int lang : {0, 1}) {
    std::string folder = join_path(cfg->exec_path, working_name(WN_SETUPS_FOLDER, lang));
    if (!platform_is_real_folder(folder)) continue;
    g_folder_lock_path = join_path(folder, kInstanceLockName);
    g_folder_lock = platform_lock_open(g_folder_lock_path);
    if (g_folder_lock >= 0) return;
  }
}

// True when a folder, or the words file, still carries the other language's name.
bool anything_to_rename(const renamer& r) {
  for (working_name_id id : {WN_LOGS_FOLDER, WN_CARTOTHEQUES_FOLDER, WN_TIME_PORTRAITS_FOLDER, WN_NAME_STREAMS_FOLDER,
                             WN_NAME_FOUNDS_FOLDER, WN_DICTS_FOLDER, WN_SETUPS_FOLDER, WN_TEXTS_FOLDER})
    if (r.dir_exists(r.old_name(id))) return true;
  return file_exist(std::string_view(r.cfg->exec_path), r.old_name(WN_WORDS_TO_READ)) == 1;
}

}  // namespace

void opt__hold_program_folder(molk_config* cfg) {
  const std::string root(cfg->exec_path);
  std::vector<std::string> folders{root};
  for (const char* folder : {cfg->logs_folder, cfg->cartotheques_folder, cfg->time_portraits_folder,
                             cfg->name_streams_folder, cfg->name_founds_folder, cfg->dicts_folder,
                             cfg->setups_folder, cfg->texts_folder})
    folders.push_back(join_path(root, folder));
  // What appends stopped midway left is cut back, with other instances running or
  // not: a file being appended to is locked by its writer and left to it.
  for (const std::string& folder : folders) platform_settle_appends(folder);
  open_folder_lock(cfg);
  if (g_folder_lock < 0) return;
  // Alone in the folder, no temporary file can be one a running instance writes:
  // what is there was left by an instance that ended midway.
  if (platform_lock_try(g_folder_lock, true))
    for (const std::string& folder : folders) platform_remove_temporaries(folder);
  // Shared from here on; an instance clearing its leftovers or renaming is waited for,
  // a while at most.
  if (!platform_lock_wait(g_folder_lock, false)) file_refusal_notify(cfg, kErrBusy, g_folder_lock_path);
}

void opt__rename_working_files_to_locale(molk_config* cfg) {
  if (!known_language(cfg)) return;
  const renamer r{cfg, yaz(cfg), 1 - yaz(cfg)};
  if (!anything_to_rename(r)) {
    settle_setups_folder(cfg);
    return;
  }
  // Another instance working in the folder would lose its files under its feet.
  open_folder_lock(cfg);
  if (g_folder_lock >= 0 && !platform_lock_try(g_folder_lock, true)) {
    platform_lock_try(g_folder_lock, false);
    fine_notify(cfg, C_RED "> в этой ветке работает ещё один ТОРП: ветки и файлы не переименованы",
                C_RED "> another MOLK works in this folder: folders and files are not renamed");
    settle_setups_folder(cfg);
    return;
  }
  // Another instance starting waits for the folder: nothing is printed before it is shared again.
  console_holdback said;

  // Files first, inside their folders under the old folder names. A file that a
  // stopped append left cut is settled as it is renamed.
  r.file("", WN_WORDS_TO_READ);
  const std::string_view dicts = r.old_name(WN_DICTS_FOLDER);
  r.file(dicts, default_dict_name(1, r.old), default_dict_name(1, r.lang));
  r.file(dicts, default_dict_name(2, r.old), default_dict_name(2, r.lang));
  r.file(r.old_name(WN_CARTOTHEQUES_FOLDER), WN_CARTOTHEQUE);
  r.file(r.old_name(WN_TIME_PORTRAITS_FOLDER), WN_ALL_PORTRAITS);
  r.file(r.old_name(WN_NAME_STREAMS_FOLDER), WN_NAMES_STREAM);
  r.file(r.old_name(WN_SETUPS_FOLDER), WN_KRONAL_NAMES);

  // The daily log keeps today's date under the prefix of the new language.
  const std::string_view logs = r.old_name(WN_LOGS_FOLDER);
  const std::string former(cfg->log_name);
  if (!former.empty() && r.dir_exists(logs) &&
      file_exist(std::string_view(cfg->exec_path), logs, std::string_view(former)) == 1) {
    std::string today;
    create_today_date_qtt_string(today);
    set_field(cfg->log_name, std::string(r.name(WN_DAILY_LOG_PREFIX, r.lang)) + today);
    r.file(logs, former, cfg->log_name);
  }
  r.file(logs, WN_SESSIONS_LOG);
  r.file(logs, WN_TIMELETS_DUMP);
  r.file(logs, WN_NAMES_DUMP);
  const std::string_view setups = r.old_name(WN_SETUPS_FOLDER);
  r.file(setups, WN_BASE_CONFIG);
  r.file(setups, WN_USER_CONFIG);

  for (working_name_id id : {WN_LOGS_FOLDER, WN_CARTOTHEQUES_FOLDER, WN_TIME_PORTRAITS_FOLDER, WN_NAME_STREAMS_FOLDER,
                             WN_NAME_FOUNDS_FOLDER, WN_DICTS_FOLDER, WN_SETUPS_FOLDER, WN_TEXTS_FOLDER})
    r.dir(id);

  platform_lock_try(g_folder_lock, false);  // back to sharing the folder
  said.release();
  // A setups folder that could not take its new name (both exist) still holds the
  // settings: they are read and saved where they lie.
  settle_setups_folder(cfg);
}

void follow_interface_language(molk_config* cfg) {
  opt__name_setups_for_locale(cfg);
  opt__rename_working_files_to_locale(cfg);
  portrait_sides_follow_language(cfg);
}
