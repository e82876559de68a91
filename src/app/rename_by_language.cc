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

  // True when a file of the old name lies in the folder of the new name without its
  // twin of the new name there: a rename stopped between the files and their folder
  // left it so, or a user put it back.
  bool left_behind(working_name_id folder, std::string_view from, std::string_view to) const {
    const std::string_view root(cfg->exec_path), in = name(folder, lang);
    return dir_exists(in) && file_exist(root, in, from) == 1 &&
           platform_path_kind(join_path(root, in, to)) == path_kind::missing;
  }

  // Renames a working file inside its folder under the old folder name, or, where
  // that is gone, inside the folder of the new name when no file of the new name
  // is there.
  void own_file(working_name_id folder, std::string_view from, std::string_view to) const {
    if (dir_exists(name(folder, old)))
      file(name(folder, old), from, to);
    else if (left_behind(folder, from, to))
      file(name(folder, lang), from, to);
  }

  void dir(working_name_id id) const {
    if (dir_exists(name(id, old))) rename_dir_or_file("dir", name(id, lang), name(id, old), "UNUSED_FIELD", cfg);
  }
};

// The instance lock: a file in the setups folder, held shared while this instance
// runs (from before it reads its settings, where the folder exists by then), exclusive
// only while it renames or clears what an ended instance left. Without it (another
// held it past the wait) nothing is renamed.
constexpr const char* kInstanceLockName = ".molk-instance-lock";
constexpr int kLockOpenTries = 8;  // a setups folder renamed between the look and the open
int g_folder_lock = -1;
bool g_folder_held = false;
bool g_folder_was_busy = false;  // the shared lock was not taken at the start
std::string g_folder_lock_path;

// Opens the lock file in whichever setups folder exists, the Russian one first as every
// instance looks; the lock follows the folder when it is renamed. Without a setups
// folder there is none yet.
void open_folder_lock(const molk_config* cfg) {
  for (int tries = 0; g_folder_lock < 0 && tries < kLockOpenTries; ++tries) {
    bool found = false;
    for (int lang : {0, 1}) {
      const std::string folder = join_path(cfg->exec_path, working_name(WN_SETUPS_FOLDER, lang));
      if (!platform_is_real_folder(folder)) continue;
      found = true;
      g_folder_lock_path = join_path(folder, kInstanceLockName);
      g_folder_lock = platform_lock_open(g_folder_lock_path);
      break;
    }
    if (!found) return;
  }
}

// Takes the lock shared, a while at most; an instance that cannot runs on without it.
void take_folder_lock(const molk_config* cfg) {
  if (g_folder_lock >= 0 || g_folder_was_busy) return;
  open_folder_lock(cfg);
  if (g_folder_lock < 0) return;
  g_folder_held = platform_lock_wait(g_folder_lock, false);
  g_folder_was_busy = !g_folder_held;
}

// Takes the folder's lock shared again; an instance that cannot runs on without it.
void share_folder_again() {
  if (g_folder_lock < 0) return;
  g_folder_held = platform_lock_try(g_folder_lock, false) || platform_lock_wait(g_folder_lock, false);
  if (!g_folder_held) g_folder_was_busy = true;
}

// Holds the folder exclusively when no other instance works in it: true then, until
// share_folder_again. False, the folder shared again, when another does or when this
// instance runs without the lock.
bool folder_to_itself(const molk_config* cfg) {
  if (g_folder_was_busy) return false;
  open_folder_lock(cfg);
  if (g_folder_lock < 0) return true;  // no setups folder yet: no other instance to meet
  if (platform_lock_try(g_folder_lock, true)) return true;
  // A refused change of lock may have let the shared one go.
  share_folder_again();
  return false;
}

// The program's own files inside the working folders that carry a name in each
// language, in the order they are renamed: the dictionaries of the default names of
// the alphabets 1 to kRenamedDictAlphabets (a setting naming one follows it), the
// sample cartotheque, the shared portraits file, the names stream and the kronal names.
struct own_working_file {
  working_name_id folder;
  std::string_view (*name)(int lang);
};
constexpr own_working_file kOwnFiles[] = {
    {WN_DICTS_FOLDER, default_dict_name_in<1>},
    {WN_DICTS_FOLDER, default_dict_name_in<2>},
    {WN_DICTS_FOLDER, default_dict_name_in<3>},
    {WN_DICTS_FOLDER, default_dict_name_in<4>},
    {WN_CARTOTHEQUES_FOLDER, working_name_in<WN_CARTOTHEQUE>},
    {WN_TIME_PORTRAITS_FOLDER, working_name_in<WN_ALL_PORTRAITS>},
    {WN_NAME_STREAMS_FOLDER, working_name_in<WN_NAMES_STREAM>},
    {WN_SETUPS_FOLDER, working_name_in<WN_KRONAL_NAMES>},
};

constexpr working_name_id kWorkingFolders[] = {WN_LOGS_FOLDER,          WN_CARTOTHEQUES_FOLDER, WN_TIME_PORTRAITS_FOLDER,
                                               WN_NAME_STREAMS_FOLDER,  WN_NAME_FOUNDS_FOLDER,  WN_DICTS_FOLDER,
                                               WN_SETUPS_FOLDER,        WN_TEXTS_FOLDER};

// True when a working folder carries its name in language lang.
bool folders_named_in(const renamer& r, int lang) {
  for (working_name_id id : kWorkingFolders)
    if (r.dir_exists(r.name(id, lang))) return true;
  return false;
}

// True when a folder, or the words file, still carries the other language's name, or
// a file of the other's name was left behind in a folder of this one's.
bool anything_to_rename(const renamer& r) {
  if (folders_named_in(r, r.old) || file_exist(std::string_view(r.cfg->exec_path), r.old_name(WN_WORDS_TO_READ)) == 1)
    return true;
  for (const own_working_file& f : kOwnFiles)
    if (r.left_behind(f.folder, f.name(r.old), f.name(r.lang))) return true;
  return false;
}

// The folders may not follow the language (another instance works in them): the
// language follows the folders where they all carry the other language's names, so
// that this instance works in the folders that exist and never makes a second set.
void keep_to_the_folders(const renamer& r) {
  molk_config* cfg = r.cfg;
  fine_notify(cfg, C_RED "> в этой ветке работает ещё один ТОРП: ветки и файлы не переименованы",
              C_RED "> another MOLK works in this folder: folders and files are not renamed");
  if (folders_named_in(r, r.lang) || !folders_named_in(r, r.old)) return;
  cfg->menu_lang_flag = r.old;
  opt__translate_opt_names_to_locale(cfg);
  opt__name_setups_for_locale(cfg);
  fine_notify(cfg, C_RED "> наречие оболочки остаётся '%s', как названы ветки",
              C_RED "> the interface language stays '%s', as the folders are named", cfg->menu_lang_name);
}

// Renames the working folders and files into the interface language when anything
// carries the other's names (see the header); with save, the language is saved in the
// user configuration in the same step, under the folder's lock.
void rename_working_files(molk_config* cfg, bool save) {
  if (!known_language(cfg)) return;
  const renamer r{cfg, yaz(cfg), 1 - yaz(cfg)};
  const bool renaming = anything_to_rename(r);
  if (renaming && !folder_to_itself(cfg)) {
    keep_to_the_folders(r);
    // A setups folder that could not take its new name still holds the settings.
    settle_setups_folder(cfg);
    return;
  }
  // Another instance starting waits for the folder: nothing is printed before it is shared again.
  console_holdback said;
  if (renaming) {
    // Files first, inside their folders under the old folder names. A file that a
    // stopped append left cut is settled as it is renamed.
    r.file("", WN_WORDS_TO_READ);
    for (const own_working_file& f : kOwnFiles) r.own_file(f.folder, f.name(r.old), f.name(r.lang));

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

    for (working_name_id id : kWorkingFolders) r.dir(id);
  }
  // A setups folder that could not take its new name (both exist) still holds the
  // settings: they are read and saved where they lie.
  settle_setups_folder(cfg);
  // The language goes with its folders: an instance starting after this reads both.
  if (save) save_interface_language(cfg);
  if (renaming) share_folder_again();
  said.release();
}

}  // namespace

void opt__take_program_folder(molk_config* cfg) { take_folder_lock(cfg); }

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
  // A first start makes the setups folder, and its lock, only now.
  take_folder_lock(cfg);
  if (g_folder_was_busy) {
    fine_notify(cfg,
                C_RED "> файл '" C_YELLOW "%s" C_RED "' занят другим ТОРПом; ТОРП работает дальше без него и ничего "
                      "не переименовывает",
                C_RED "> file '" C_YELLOW "%s" C_RED "' is busy in another MOLK; MOLK runs on without it and renames "
                      "nothing",
                g_folder_lock_path);
    return;
  }
  // Alone in the folder, no temporary file can be one a running instance writes:
  // what is there was left by an instance that ended midway.
  if (!folder_to_itself(cfg)) return;
  for (const std::string& folder : folders) platform_remove_temporaries(folder);
  share_folder_again();
}

void opt__rename_working_files_to_locale(molk_config* cfg) { rename_working_files(cfg, false); }

void follow_interface_language_at_start(molk_config* cfg) {
  opt__name_setups_for_locale(cfg);
  rename_working_files(cfg, false);
  portrait_sides_follow_language(cfg);
}

void follow_interface_language(molk_config* cfg) {
  opt__name_setups_for_locale(cfg);
  rename_working_files(cfg, true);
  portrait_sides_follow_language(cfg);
}
