#include "app/startup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "options/option_keys.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "app/rename_by_language.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "app/config_files.h"
#include "base/dates.h"
#include "base/embedded.h"
#include "base/files.h"
#include "base/fine_printer.h"
#include "base/keywords.h"
#include "base/logs.h"
#include "app/main_menu.h"
#include "base/messages.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "base/prompts.h"
#include "base/stops.h"
#include "app/quotes.h"
#include "app/router.h"
#include "app/welcome.h"
#include "options/config_defaults.h"
#include "portraits/portrait_sides_language.h"
#include "words/dict_files.h"
#include "words/dicts_initializer.h"
#include "words/loaded_dict.h"

namespace {

std::string blanks(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' '); }
int16_t len16(const char* s) { return static_cast<int16_t>(std::strlen(s)); }

// Program folder (ending in '/') and file name; a path that does not fit is refused.
void set_program_path(molk_config* cfg) {
  std::string folder = platform_program_folder() + "/";
  std::string name = platform_program_file();
  if (folder.size() >= sizeof cfg->exec_path || name.size() >= sizeof cfg->exec_name)
    molk_fatal(C_RED "> the program path is too long: move the program to a shorter path\n" C_RESET, 1);
  set_field(cfg->exec_path, folder);
  set_field(cfg->exec_name, name);
}

void step_line(const molk_config* cfg, own_text ru, own_text en) { fine_initlz(cfg, ru, en); }

// The notices of a configuration file found and loaded (steps 20 and 21).
// A file whose version backup failed is loaded but not rewritten (rewrite false).
void load_existing_config(molk_config* cfg, pr_args* a, char* name_field, size_t name_size, int16_t first_run,
                          int remembered_mode, bool early_read_user, bool rewrite) {
  const std::string name(name_field);
  char version[10] = {};
  get_molk_version_value_from_config(cfg, name, version);
  console_write("\n");
  molk_fine_printer(nullptr, a,
                    pick(cfg, C_BLUE "> '" C_GREEN "%s" C_BLUE "' версии %s найден; загружаю установки..  " C_RESET "\n",
                         C_BLUE "> '" C_GREEN "%s" C_BLUE "' version %s found; loading parameters..  " C_RESET "\n"),
                    name, version);
  load_molk_config_from_file(name, cfg);
  if (early_read_user) load_scr_and_lang__from_file("user-config", cfg);
  if (first_run) cfg->screen_mode = remembered_mode;
  console_write("\n");
  molk_fine_printer(nullptr, a,
                    pick(cfg, C_BLUE "> '" C_GREEN "%s" C_BLUE "' настрой ТОРПа установлен " C_RESET "\n",
                         C_BLUE "> '" C_GREEN "%s" C_BLUE "' MOLK configuration is loaded " C_RESET "\n"),
                    name);
  set_field(cfg->molk_version, kMolkVersion);
  // The name may have been rewritten by the file itself: keep the one found on disk.
  copy_to_field(name_field, name_size, name);
  if (!rewrite || !save_molk_config_to_file(cfg, name)) return;
  console_write("\n");
  molk_fine_printer(nullptr, a,
                    pick(cfg, C_BLUE "> '" C_GREEN "%s" C_BLUE "' загружен и обновлён до версии " MOLK_VERSION C_RESET "\n",
                         C_BLUE "> '" C_GREEN "%s" C_BLUE "' loaded and updated to version " MOLK_VERSION C_RESET "\n"),
                    name);
}

bool setups_file_exists(const molk_config* cfg, std::string_view name) { return setups_config_exist(cfg, name) == 1; }

// The input ended, or a stop came, at the first run's language question before a
// language was chosen: the run ends with nothing written, says so alike, and the next
// start asks again.
struct no_language_chosen {
  int signal;  // the stop's, or 0 at the end of input
};

[[noreturn]] void end_before_any_choice(const molk_config* cfg, int signal) {
  // Under the question, in both its languages.
  const screen_profile& p = active_profile(cfg);
  pr_args a;
  pr_args_init(&a);
  a.margin = static_cast<int16_t>(len16(p.header_indent) + 7);
  a.width = static_cast<int16_t>(p.notify_width + 1);
  a.other_indent = 2;
  molk_fine_printer(nullptr, &a, C_YELLOW "> no language chosen: nothing was written; the next start asks again\n");
  molk_fine_printer(nullptr, &a,
                    C_YELLOW "> наречие не выбрано: ничего не записано; следующий запуск спросит снова" C_RESET "\n");
  throw no_language_chosen{signal};
}

// The first run's language question, ended alike by the end of input and by a stop.
void choose_language_or_end(molk_config* cfg) {
  int chosen = -1, signal = 0;
  try {
    chosen = init_choose_interface_lang(cfg);
  } catch (const stop_asked& stop) {
    // Taken as the answer was read: its line ends as the reader ends it at the end of input.
    console_write("\n\n" C_RESET);
    signal = stop.signal;
  }
  if (chosen < 0) end_before_any_choice(cfg, signal);
}

// The path of a file in a working folder of the program folder ("" the program folder itself).
std::string path_in(const molk_config* cfg, std::string_view folder, std::string_view name) {
  return folder.empty() ? join_path(cfg->exec_path, name) : join_path(cfg->exec_path, folder, name);
}

// The name a working file of the program's has in its folder: its name in the interface
// language, or its twin's of the other language where only the twin lies there, so that
// a start never makes a file beside its twin.
std::string_view name_or_twin(const molk_config* cfg, std::string_view folder, working_name_id id) {
  const std::string_view mine = working_name(id, yaz(cfg)), twin = working_name(id, 1 - yaz(cfg));
  if (platform_path_kind(path_in(cfg, folder, mine)) == path_kind::missing && file_exist(path_in(cfg, folder, twin)))
    return twin;
  return mine;
}

// Once the settings are read: a setting that names a working file by its default name
// in one language, where that file is missing and its twin of the other language lies
// in the same folder, names the twin, with a notice (an instance that renamed the
// files may not have saved its settings yet).
void take_twins_of_missing_files(molk_config* cfg, pr_args* step) {
  std::vector<std::string> said;
  for (const file_name_setting& s : file_name_settings()) {
    if (!s.one_file) continue;
    size_t size = 0;
    char* field = s.field(*cfg, &size);
    const std::string value(field, strnlen(field, size));
    for (int lang : {0, 1}) {
      const std::string_view twin = followed_name(s, value, lang);
      if (twin.empty()) continue;
      const std::string_view folder = s.folder(*cfg);
      if (platform_path_kind(path_in(cfg, folder, value)) != path_kind::missing ||
          !file_exist(path_in(cfg, folder, twin)))
        break;
      copy_to_field(field, size, twin);
      const std::string missing = folder.empty() ? value : std::string(folder) + "/" + value;
      if (std::find(said.begin(), said.end(), missing) != said.end()) break;
      said.push_back(missing);
      console_write("\n");
      molk_fine_printer(nullptr, step,
                        pick(cfg,
                             C_YELLOW "> '" C_GREEN "%s" C_YELLOW "' нет; взят его двойник '" C_GREEN "%s" C_YELLOW
                                      "'" C_RESET "\n",
                             C_YELLOW "> '" C_GREEN "%s" C_YELLOW "' is missing; its twin '" C_GREEN "%s" C_YELLOW
                                      "' is used" C_RESET "\n"),
                        missing, twin);
      break;
    }
  }
}

void print_language_help(const molk_config* cfg) {
  const screen_profile& p = active_profile(cfg);
  pr_args a;
  pr_args_init(&a);
  a.margin = static_cast<int16_t>(len16(p.header_indent) + 7 + (scm(cfg) == 1 ? 1 : 0));
  // The narrow panel is 51 signs wide with the margin; wider screens take 51 signs of text.
  a.width = static_cast<int16_t>(scm(cfg) == 1 ? p.notify_width - a.margin : 51);
  molk_fine_printer(
      nullptr, &a,
      C_MAGENTA "> " C_CYAN
                "выбор наречия оболочки ТОРПа прилагается для отображения нутра его действования, подлежащего "
                "управлению, выбор определяет внешнее изображение: имён управок, описаний настроек, "
                "сопроводительных изложений, названий веток и файлов рабочего окружения; \nнаречие оболочки можно "
                "переключить в любое время, почти из любой точки управления, внешь всех сторон оболочки будет "
                "изменена соответственно выбору. \n\n" C_MAGENTA "> " C_CYAN
                "попутно, здесь же (и позднее) можно установить ширину печати изображений, пробел при вводе этой "
                "управки не обязателен: \n\n" C_CYAN "  '" C_YELLOW "ши 1" C_CYAN "'" C_RED " - " C_CYAN
                "узкая панэль, 50 знаков \n" C_CYAN "  '" C_YELLOW "ши 2" C_CYAN "'" C_RED " - " C_CYAN
                "мерная страница, 85 знаков \n" C_CYAN "  '" C_YELLOW "ши 3" C_CYAN "'" C_RED " - " C_CYAN
                "широкий экран, 121 знак \n");
  console_write("\n\n");
  molk_fine_printer(
      nullptr, &a,
      C_MAGENTA "> " C_BLUE
                "language choice for MOLK interface is used for explication of its operations that are meant to be "
                "controlled; choice sets appearance of: command names, option descriptions, supporting texts, names "
                "of necessary folders and files of working environment; \ninterface language can be switched at any "
                "time, almost from any command point, appearance of all sides of the interface will be changed "
                "according to choice. \n\n" C_MAGENTA "> " C_BLUE
                "here (and later), it is possible to set width of the printing, to fit up preferred screen sizing; "
                "space is optional for input of these sequences: \n\n" C_BLUE "  '" C_YELLOW "sw 1" C_BLUE "'" C_RED
                " - " C_BLUE "narrow panel, 50 signs \n" C_BLUE "  '" C_YELLOW "sw 2" C_BLUE "'" C_RED " - " C_BLUE
                "classic page, 85 signs \n" C_BLUE "  '" C_YELLOW "sw 3" C_BLUE "'" C_RED " - " C_BLUE
                "wide screen, 121 signs \n");
  console_write("\n\n\n\n");
}

}  // namespace

void init_create_fine_today_timestamp(molk_config* cfg, std::string_view colour, std::string_view dot) {
  int32_t* t = cfg->start_time_ints;
  create_current_timestamp(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
  for (int i = 0; i < 6; ++i)
    std::snprintf(cfg->start_time_strs[i], sizeof cfg->start_time_strs[i], i == 5 ? "%01d" : "%02d", t[i]);
  const char(*s)[8] = cfg->start_time_strs;
  const std::string c(colour), d(dot);
  set_field(cfg->start_date_str, c + s[3] + d + "." + c + s[4] + d + "." + c + s[5] + C_RESET);
  set_field(cfg->start_time_str, std::string(C_BLUE) + s[0] + C_RED "'" C_CYAN + s[1] + C_RED ":" C_CYAN + s[2] + C_RESET);
  set_field(cfg->start_stamp_str, std::string(C_BLUE) + s[0] + C_RED "'" C_CYAN + s[1] + C_RED ":" C_CYAN + s[2] +
                                      C_BLUE "--" C_GREEN + s[3] + C_BOLD_CYAN "." C_GREEN + s[4] + C_BOLD_CYAN
                                      "." C_GREEN + s[5] + C_RESET);
}

int init_choose_interface_lang(molk_config* cfg) {
  while (true) {
    const screen_profile& p = active_profile(cfg);
    pr_args a;
    pr_args_init(&a);
    a.margin = static_cast<int16_t>(len16(p.header_indent) + 7);
    a.width = static_cast<int16_t>(p.notify_width + 1 - (scm(cfg) == 1 ? 14 : 0));
    molk_fine_printer(nullptr, &a,
                      C_BLUE "choose language to operate MOLK" C_BOLD_CYAN " / " C_CYAN
                             "выбери наречие управления ТОРПом:\n\n\n");
    a.margin = static_cast<int16_t>(a.margin + (scm(cfg) == 1 ? -5 : 9));
    if (scm(cfg) == 1) a.width = static_cast<int16_t>(a.width + 14);
    molk_fine_printer(nullptr, &a,
                      C_BLUE "          (" C_YELLOW "1" C_BLUE ") " C_MAGENTA "--" C_CYAN " русская оболочка\n\n" C_BLUE
                             "          (" C_YELLOW "2" C_BLUE ") " C_MAGENTA "--" C_CYAN " english interface\n\n\n\n");
    if (scm(cfg) == 1) a.margin = static_cast<int16_t>(a.margin - 2);
    a.delay = 0.0369f;
    molk_fine_printer(nullptr, &a, C_RED "  - - - - - - - - - - - \n");
    if (yaz(cfg) == 0)
      molk_fine_printer(nullptr, &a,
                        C_MAGENTA " " C_BLUE "'" C_YELLOW "?" C_BLUE "'  help   / " C_CYAN "помощь" C_BLUE "  |\n");
    else
      molk_fine_printer(nullptr, &a, C_MAGENTA "        " C_BLUE "               |\n");
    molk_sleep(20000);
    a.delay = 0.03f;
    molk_fine_printer(nullptr, &a,
                      "+ -------------------- " C_RED "+" C_BLUE "  '  '  '  '  '  '  '  " C_RED "| \n");
    prs(a.margin + 9);
    smooth_print("       " C_RED " > > > " C_GREEN ": " C_BOLD_MAGENTA, 0.7f);

    char answer[kChoiceAnswerWidth + 1] = {};
    if (set_stringy_option(kChoiceAnswerWidth, answer) == 0 && answer[0] == '\0') return -1;
    const std::string_view ans(answer);
    if (go_back(ans)) return 0;
    if (shortcut_typed(ans, option_key::screen_width)) {
      for (char d : {'1', '2', '3'}) {
        if (ans.find(d) != std::string_view::npos) {
          cfg->screen_mode = d - '0';
          break;
        }
      }
      molk_ascii_photo(cfg);
    } else if (ans == "?") {
      print_language_help(cfg);
    } else if (ans[0] == '1') {
      cfg->menu_lang_flag = 0;
      set_field(cfg->menu_lang_name, kRussianLangName);
      return 1;
    } else if (ans[0] == '2') {
      cfg->menu_lang_flag = 1;
      set_field(cfg->menu_lang_name, kEnglishLangName);
      return 1;
    } else {
      fine_notify_no_nl(cfg, C_RED "> нет такой оболочки", C_RED "> no such interface available");
      console_write("\n\n\n\n");
    }
    if (input_at_end()) return -1;
  }
}

void init_molk_folders(molk_config* cfg) {
  for (const char* folder : {cfg->logs_folder, cfg->cartotheques_folder, cfg->time_portraits_folder,
                             cfg->name_streams_folder, cfg->name_founds_folder, cfg->dicts_folder, cfg->setups_folder})
    make_working_dir_or_stop(folder, cfg);
}

void init_molk_output_files(molk_config* cfg) {
  create_empty_file(cfg, cfg->time_portraits_folder, name_or_twin(cfg, cfg->time_portraits_folder, WN_ALL_PORTRAITS));
  create_empty_file(cfg, cfg->logs_folder, cfg->sessions_log_name);
  create_empty_file(cfg, cfg->logs_folder, cfg->names_dump_name);
  create_empty_file(cfg, cfg->logs_folder, cfg->timelets_dump_name);
  std::string today;
  create_today_date_qtt_string(today);
  set_field(cfg->log_name, std::string(working_name(WN_DAILY_LOG_PREFIX, yaz(cfg))) + today);
  create_empty_file(cfg, cfg->logs_folder, cfg->log_name);
}

void init_MOLK_sample(const molk_config* cfg, std::string_view path, std::initializer_list<std::string_view> pieces) {
  if (file_exist(path)) {
    fine_servcz(cfg, C_BLUE "> '" C_RESET "%s" C_BLUE "' .. есть \n", C_BLUE "> '" C_RESET "%s" C_BLUE "' .. exists \n",
                path);
    return;
  }
  // Only a file that does not exist gets a sample: an unreadable one is the user's.
  if (platform_path_kind(std::string(path)) != path_kind::missing) {
    not_usable_file_notice(cfg, path);
    return;
  }
  std::string text;
  for (std::string_view piece : pieces) {
    if (piece.empty()) break;
    text += piece;
  }
  if (platform_write_new_file(std::string(path), text)) {
    fine_servcz(cfg, C_RED "> '%s' невозможно создать образец\nможет не быть прав на запись в ветку\n",
                C_RED "> '%s' can't create sample list\ncheck user-access writing-rights for the folder\n", path);
    std::exit(1);
  }
  fine_servcz(cfg, C_GREEN "> '" C_RESET "%s" C_GREEN "' записан \n", C_GREEN "> '" C_RESET "%s" C_GREEN "' was written \n",
              path);
}

void init_molk_samples(molk_config* cfg) {
  const std::string_view root(cfg->exec_path);
  init_MOLK_sample(cfg, join_path(root, cfg->setups_folder, name_or_twin(cfg, cfg->setups_folder, WN_KRONAL_NAMES)),
                   {embedded_file("molk_kronal_names_sample"), embedded_file("molk_kronal_names_sample__commentary"), ""});
  init_MOLK_sample(cfg,
                   join_path(root, cfg->cartotheques_folder, name_or_twin(cfg, cfg->cartotheques_folder, WN_CARTOTHEQUE)),
                   {embedded_file("molk_cartotheque_sample"), ""});
  init_MOLK_sample(cfg, join_path(root, name_or_twin(cfg, "", WN_WORDS_TO_READ)),
                   {embedded_file("molk_words_to_read_sample"), ""});
}

void initialize_molk(molk_config* cfg, int16_t* first_run) {
  init_molk_settings(cfg, first_run);
  init_molk_dictionaries(cfg);
}

void init_molk_settings(molk_config* cfg, int16_t* first_run) {
  set_field(cfg->molk_version, kMolkVersion);
  cfg->screen_mode = kDefaultScreenMode;
  set_field(cfg->screen_mode_name, "classic-page");
  init_molk_screen_sizing_to_default(cfg);
  cfg->menu_lang_flag = 0;
  set_field(cfg->menu_lang_name, kRussianLangName);
  set_field(cfg->setups_folder, working_name(WN_SETUPS_FOLDER, 0));
  set_field(cfg->base_config_name, working_name(WN_BASE_CONFIG, 0));
  set_field(cfg->user_config_name, working_name(WN_USER_CONFIG, 0));
  // No folder changes its language from here on but by this instance.
  opt__take_program_folder(cfg);

  *first_run = any_def_conf_exist(cfg) ? 0 : 1;
  // Of each, the Russian name where it exists, else the English one.
  for (working_name_id id : {WN_BASE_CONFIG, WN_USER_CONFIG})
    for (int lang : {0, 1})
      if (config_exist(cfg, working_name(id, lang))) {
        set_field(id == WN_BASE_CONFIG ? cfg->base_config_name : cfg->user_config_name, working_name(id, lang));
        break;
      }
  for (int lang : {0, 1})
    if (is_dir_exist_in_path(working_name(WN_SETUPS_FOLDER, lang), cfg)) {
      set_field(cfg->setups_folder, working_name(WN_SETUPS_FOLDER, lang));
      break;
    }
  // With both setups folders present, the configuration is read where it lies.
  settle_setups_folder(cfg);

  load_scr_and_lang__from_file("base-config", cfg);
  load_scr_and_lang__from_file("user-config", cfg);

  molk_ascii_photo(cfg);
  int remembered_mode = cfg->screen_mode;
  console_write("\n\n" C_RESET);
  if (*first_run) {
    display_welcome_message(cfg);
    choose_language_or_end(cfg);
    remembered_mode = cfg->screen_mode;
  }

  const screen_profile& p = active_profile(cfg);
  pr_args a;
  pr_args_init(&a);
  a.margin = len16(p.header_indent);
  a.width = static_cast<int16_t>(p.main_width + 1);
  init_create_fine_today_timestamp(cfg, C_GREEN, C_BOLD_CYAN);
  molk_fine_printer(nullptr, &a, C_BOLD_BLUE "   %s%s" C_MAGENTA ": %s " C_MAGENTA ":\n",
                    pick(cfg, "установление ТОРПа .. ", "initialising MOLK .. "), blanks(scm(cfg) == 1 ? 8 : 41),
                    trusted_composed(cfg->start_date_str, "the date this run wrote from its clock in its own colours"));
  const int border = scm(cfg) == 1 ? 47 : 79;
  print_border("top", C_MAGENTA, a.margin, border);
  print_border("top", C_MAGENTA, a.margin, border);
  console_write("\n\n");
  fine_initlz(cfg, C_RED ".-->  " C_BLUE "путь : " C_YELLOW "%s" C_RESET "\n\n\n",
              C_RED ".-->  " C_BLUE "path : " C_YELLOW "%s" C_RESET "\n\n\n", cfg->exec_path);

  pr_args step = a;
  step.margin = static_cast<int16_t>(step.margin + 3);
  if (scm(cfg) == 1) step.width = static_cast<int16_t>(step.width - 3);
  step.other_indent = 3;

  init_molk_config_to_default(cfg);
  opt__translate_opt_names_to_locale(cfg);
  follow_interface_language_at_start(cfg);
  // The language of the folders as this start found them: the settings' own, or the
  // folders' where another instance keeps them named in the other.
  const int folders_language = yaz(cfg);

  step_line(cfg, C_RED ".-->  " C_BLUE "ветки..\n", C_RED ".-->  " C_BLUE "folders..\n");
  init_molk_folders(cfg);
  opt__hold_program_folder(cfg);
  console_write("\n\n");
  step_line(cfg, C_RED ".-->  " C_BLUE "файлы..\n", C_RED ".-->  " C_BLUE "files..\n");
  init_molk_output_files(cfg);
  console_write("\n\n");
  step_line(cfg, C_RED ".-->  " C_BLUE "образцы..\n", C_RED ".-->  " C_BLUE "samples..\n");
  init_molk_samples(cfg);
  console_write("\n\n");
  step_line(cfg, C_RED ".-->  " C_BLUE "настройки..", C_RED ".-->  " C_BLUE "configurations..");
  if (settle_setups_folder(cfg)) {
    console_write("\n");
    molk_fine_printer(nullptr, &step,
                      pick(cfg, C_YELLOW "> есть обе ветки настроек; настройки читаются из '" C_GREEN "%s" C_YELLOW "'" C_RESET "\n",
                           C_YELLOW "> both setups folders exist; settings are read from '" C_GREEN "%s" C_YELLOW "'" C_RESET "\n"),
                      std::string_view(cfg->setups_folder));
  }
  uint16_t made = 0;
  const bool base_kept = init_molk_bkup_config_file(cfg, cfg->base_config_name, &made) < 0;
  const bool user_kept = init_molk_bkup_config_file(cfg, cfg->user_config_name, &made) < 0;

  if (!setups_file_exists(cfg, cfg->base_config_name)) {
    console_write("\n");
    molk_fine_printer(nullptr, &step,
                      pick(cfg, C_BLUE "> '" C_GREEN "%s" C_BLUE "' текущей версии не найден, создаю новый.. " C_RESET "\n",
                           C_BLUE "> '" C_GREEN "%s" C_BLUE "' of current version not found, creating new one.. " C_RESET "\n"),
                      std::string_view(cfg->base_config_name));
    save_molk_config_to_file(cfg, cfg->base_config_name);
  } else {
    load_existing_config(cfg, &step, cfg->base_config_name, sizeof cfg->base_config_name, *first_run,
                         remembered_mode, true, !base_kept);
  }
  if (setups_file_exists(cfg, cfg->user_config_name))
    load_existing_config(cfg, &step, cfg->user_config_name, sizeof cfg->user_config_name, *first_run,
                         remembered_mode, false, !user_kept);
  if (yaz(cfg) != folders_language) {
    cfg->menu_lang_flag = folders_language;
    opt__translate_opt_names_to_locale(cfg);
  }
  take_twins_of_missing_files(cfg, &step);
  // The files may hold side keys of either language.
  portrait_sides_follow_language(cfg);
}

void init_molk_dictionaries(molk_config* cfg) {
  console_write("\n\n");
  step_line(cfg, C_RED ".-->  " C_BLUE "словари..\n", C_RED ".-->  " C_BLUE "dictionaries..\n");
  int missing_1 = init_check_one_dict(cfg->filename_dict_1, &cfg->alphabet_for_dict_1, cfg);
  int missing_2 = init_check_one_dict(cfg->filename_dict_2, &cfg->alphabet_for_dict_2, cfg);
  if (missing_1 == 1 && missing_2 == 1) {
    console_write("\n");
    step_line(cfg, C_RED ".-->  " C_YELLOW "установка начальных слов..\n", C_RED ".-->  " C_YELLOW "setting starting words..\n");
    // The dictionaries it connects are saved at once: even a stop that cannot be
    // caught (SIGKILL, a machine stop) leaves them connected for the next start.
    molktool__dicts_initializer(cfg, follow_interface_language, save_user_settings_as_they_are);
  }

  const screen_profile& q = active_profile(cfg);
  const int margin = len16(q.header_indent);
  const int bottom = scm(cfg) == 1 ? 47 : 79;
  print_border("bottom", C_MAGENTA, margin, bottom);
  print_border("bottom", C_MAGENTA, margin, bottom);
}

void molk_main_loop(molk_config* cfg) {
  char* line = cfg->menu_input;
  while (true) {
    line[0] = '\0';
    molk_prompt_typed(cfg, "molk-menu");
    // The end of input ends the program as "0" does.
    if (whole_input_handler(128, line, cfg) == 0 && input_at_end() && line[0] == '\0') return;
    const route_outcome out = menu_command_router(line, cfg);
    if (out == route_outcome::quit || input_at_end()) return;
    // After a wrong line the notice stands under the menu already shown.
    if (out != route_outcome::wrong_input) {
      molk_sleep(36900);
      display_menu_styled_finery(cfg);
      display_menu(cfg);
    }
  }
}

void save_user_settings_as_they_are(molk_config* cfg) { save_molk_active_config_as(cfg->user_config_name, cfg); }

void molk_exit(molk_config* cfg) {
  // Leaving goes to its end, stop or no stop. The settings and the finish go to their
  // files before any farewell: after a stop the console may take nothing, and a
  // service manager may not wait long.
  stop_taking_ends();
  opt__translate_opt_names_to_locale(cfg);
  const bool saved = save_molk_active_config_as(cfg->user_config_name, cfg);
  write_log_launch_or_finish(2, cfg);
  fine_exitance_pt1(cfg);
  fine_exitance_pt2(cfg, saved);
  global_buf.clear();
  global_buf.release();  // its memory goes back
  for (int n = 0; n < kDictSlots; ++n) dict_slot(n).replace(std::string());
  display_endover_styled_finery(cfg);
  console_write("\n\n");
}

molk_config molk_c0;

int molk_main(int, char**) {
  platform_unbuffer_std_streams();
  platform_catch_stops();
  platform_set_locale();
  platform_apply_test_limits();
  molk_config* cfg = &molk_c0;
  set_program_path(cfg);
  molk_srand(seed_ymd_hms());
  global_buf.clear();
  for (int n = 0; n < kDictSlots; ++n) dict_slot(n).replace(std::string());
  int16_t first_run = 0;

  // A stop before the settings are read ends the run with nothing saved: the user
  // has confirmed nothing yet, and the record is not whole. From the dictionaries on
  // a stop (Ctrl+C, a closed terminal, SIGTERM) leaves as "0" does.
  int status = 0;
  {
    // The start is one span: a file found busy in it is waited for once.
    const command_span start;
    try {
      init_molk_settings(cfg, &first_run);
    } catch (const stop_asked& stop) {
      console_write(C_RESET "\n");  // the terminal's colours and line back as they were
      return kStoppedStatus + stop.signal;
    } catch (const no_language_chosen& end) {
      return end.signal == 0 ? 0 : kStoppedStatus + end.signal;
    }
    bool launched = false;
    try {
      init_molk_dictionaries(cfg);
      write_log_launch_or_finish(1, cfg);
      launched = true;
    } catch (const stop_asked& stop) {
      if (!launched) write_log_launch_or_finish(1, cfg);
      status = kStoppedStatus + stop.signal;
    }
  }
  if (status == 0) {
    try {
      if (first_run)
        display_first_time_quote(cfg);
      else
        display_startup_styled_finery(cfg);
      display_menu(cfg);
      molk_main_loop(cfg);
    } catch (const stop_asked& stop) {
      status = kStoppedStatus + stop.signal;
    }
  }
  molk_exit(cfg);
  return status;
}
