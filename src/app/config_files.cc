#include "app/config_files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <map>
#include <set>
#include <vector>

#include "numerology/alphabet.h"
#include "numerology/calendar.h"
#include "options/option_names.h"
#include "options/trines_parser.h"
#include "options/config_defaults.h"
#include "base/bilingual.h"
#include "base/colors.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/paths.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "base/stops.h"

namespace {

// One stored key: a text field or an integer field of the record.
struct conf_key {
  own_text key;
  char* (*text)(molk_config&, size_t*);
  int32_t* (*num)(molk_config&);
};

#define TXT(f) conf_key{#f, [](molk_config& c, size_t* n) { *n = sizeof c.f; return &c.f[0]; }, nullptr}
#define NUM(f) conf_key{#f, nullptr, [](molk_config& c) { return &c.f; }}
#define TRINES conf_key{"trines_manual_set", nullptr, nullptr}

struct conf_section {
  const char* name;
  std::vector<conf_key> keys;
};

const conf_section kSections[] = {
    {"overall-setup",
     {NUM(menu_lang_flag), TXT(menu_lang_name), NUM(screen_mode), TXT(screen_mode_name), TXT(molk_workmods),
      TXT(molk_workmods_name), NUM(log_flag)}},
    {"portrait-setup",
     {TXT(molk_username), TXT(molk_userdate), NUM(molk_udate_order_flag), NUM(view_flag), TXT(view_name),
      TXT(portrait_planes), TXT(portrait_sides), TXT(portrait_dicts), TXT(filename_portrait_dict_1),
      TXT(filename_portrait_dict_2), TXT(filename_portrait_dict_3), TXT(filename_portrait_dict_4),
      NUM(portrait_dict_meth_flag), TXT(portrait_dict_meth_name), NUM(portrait_dict_extract_noumer),
      NUM(portrait_trines_set__flag), TXT(portrait_trines_set__name), TRINES, NUM(portrait__names_num_for_sides),
      TXT(filename_kronal_names), NUM(zi_flag)}},
    {"calendars-setup",
     {NUM(clndr_name_order_fmt_flag), TXT(clndr_name_order_fmt_name), NUM(calendaric_name_type_flag),
      TXT(calendaric_name_type_name), NUM(calendar_flag), TXT(calendar_name)}},
    {"alphabets-setup", {NUM(alphabet_for_dict_1), NUM(alphabet_for_dict_2)}},
    {"words-setup",
     {NUM(words_output_view_flag), TXT(words_output_view_name), NUM(words_input_source_flag),
      TXT(words_input_source_name), TXT(filename_words_to_read), NUM(dict_flag), NUM(w_stream_filter__no_1_letters),
      NUM(w_stream_filter__no_2_letters), NUM(w_stream__capital_letters_mng),
      TXT(w_stream__capital_letters_mng_name)}},
    {"dicts-setup",
     {TXT(filename_dict_1), TXT(filename_dict_2), TXT(filename_readonly_dict_1), TXT(filename_readonly_dict_2)}},
    {"working-files",
     {TXT(filename_words_stream), TXT(filename_words_found), TXT(filename_decyph_1by1), TXT(filename_list)}},
    {"printing-setup",
     {NUM(writing_style), TXT(writing_style_name), TXT(write_fmt), NUM(pdf__color_scheme_flag),
      TXT(pdf__color_scheme_name), NUM(pdf__cover_flag), NUM(pdf__contents_flag)}},
    {"miscellaneous", {NUM(words_counter_flag), TXT(dicts_to_search)}},
};

#undef TXT
#undef NUM
#undef TRINES

// Keys whose text also occurs inside a longer key are only matched at a line start.
formatted search_text(own_text key) {
  const std::string_view k = key;
  formatted s;
  if (k == "view_flag" || k == "view_name" || k == "words_output_view_flag" || k == "words_output_view_name")
    s += "\n";
  s += key;
  s += ":";
  return s;
}

// The numbers that other parts index with: a value out of range keeps the old one.
bool in_range(std::string_view key, int32_t v) {
  if (key == "menu_lang_flag") return known_language_value(v);
  if (key == "screen_mode") return v >= 1 && v <= 3;
  if (key == "alphabet_for_dict_1" || key == "alphabet_for_dict_2") return v >= 1 && v <= kAlphabetCount;
  return true;
}

// Files that must not be overwritten before their old text is kept aside: those
// found unreadable in this run, and those whose version backup failed. Each maps to
// the name its old text is kept under.
std::map<std::string, std::string>& files_to_keep() {
  static std::map<std::string, std::string> files;
  return files;
}

// Files that another program held (its lease past the wait) when the settings were
// read: what this session holds is not what they hold, so none of them is written.
std::set<std::string>& files_held_at_read() {
  static std::set<std::string> files;
  return files;
}

// Reads a configuration file as the file loader does (-1 unreadable, 0 too large or
// empty, else the bytes read) and remembers files that could not be read whole.
long long load_conf_text(const molk_config* cfg, const std::string& path, std::string& buf) {
  file_error why;
  long long got = load_file_to_buf(cfg, path, buf, static_cast<long long>(kConfBufSize - 1), nullptr, &why);
  const bool held = got < 0 && why == file_fault::held;
  if (held)
    files_held_at_read().insert(path);
  else
    files_held_at_read().erase(path);
  if (!held && got <= 0 && platform_path_kind(path) != path_kind::missing && platform_file_size(path) != 0)
    files_to_keep().emplace(path, path + "-(bkup)_unread");
  else if (got > 0 && files_to_keep().count(path) && files_to_keep()[path].ends_with("_unread"))
    files_to_keep().erase(path);
  return got;
}

// The value of a key line: from two bytes after the colon up to the line end.
bool find_value(std::string_view text, std::string_view search, std::string_view* value) {
  size_t at = text.find(search);
  if (at == std::string_view::npos) return false;
  size_t colon = text.find(':', at);
  size_t start = colon + 2;
  // A key at the very end of the file, or right before its line end, has an empty value.
  if (start > text.size() || text[colon + 1] == '\n') {
    *value = text.substr(text.size());
    return true;
  }
  size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  *value = text.substr(start, end - start);
  return true;
}

// The search text of a key is the program's own; some open with a line break.
void missing_key_notice(const molk_config* cfg, composed search) {
  fine_initlz(cfg, C_RED "     : настройка '%s' не найдена в файле настроек \n",
              C_RED "     : parameter '%s' not found in configuration file \n", search);
  fine_initlz(cfg, C_RED "     : файл настроек будет дополнен настройкой с исходной установкой \n",
              C_RED "     : config-file will be updated with default param-value \n");
}

void out_of_range_notice(const molk_config* cfg, composed search) {
  fine_initlz(cfg, C_RED "     : настройка '%s' в файле настроек вне допустимых значений \n",
              C_RED "     : parameter '%s' in configuration file is out of its range \n", search);
  fine_initlz(cfg, C_RED "     : файл настроек будет дополнен настройкой с исходной установкой \n",
              C_RED "     : config-file will be updated with default param-value \n");
}

// Wrapping decimal reading of a value: each character's byte minus '0' times ten to
// the power of the characters after it, in unsigned 32-bit arithmetic.
int32_t wrapped_number(std::string_view value) {
  value = value.substr(0, kConfIntValueSize - 1);
  uint32_t sum = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    uint32_t power = 1;
    for (size_t k = i + 1; k < value.size(); ++k) power *= 10u;
    sum += (static_cast<uint32_t>(static_cast<unsigned char>(value[i])) - static_cast<uint32_t>('0')) * power;
  }
  return static_cast<int32_t>(sum);
}

// Keeps a file that could not be read, or not backed up, beside itself (by a rename,
// which needs no room on the disk) before it is written anew; the name it is kept
// under goes to *kept_as.
bool keep_aside(const molk_config* cfg, const std::string& path, std::string* kept_as) {
  auto it = files_to_keep().find(path);
  if (it == files_to_keep().end()) return true;
  if (platform_path_kind(path) == path_kind::missing) {
    files_to_keep().erase(it);
    return true;
  }
  const std::string base = it->second;
  for (int i = 1; i <= kMaxBackupIndex; ++i) {
    std::string aside = base;
    // Appended piece by piece: g++ 12 at -O3 takes "-" + std::to_string(i) for
    // an overlapping copy (a false -Wrestrict), as it does every literal + string.
    if (i > 1) {
      aside += '-';
      aside += std::to_string(i);
    }
    if (platform_rename_no_replace(path, aside)) {
      *kept_as = aside;
      files_to_keep().erase(path);
      fine_notify(cfg, C_CYAN "> прежний файл настроек сохранён как\n'" C_YELLOW "%s" C_CYAN "'",
                  C_CYAN "> the former config-file is kept as\n'" C_YELLOW "%s" C_CYAN "'", aside);
      return true;
    }
  }
  return false;
}

[[noreturn]] void write_failure(const std::string& path, const std::string& details) {
  console_write(C_RED "    > save_molk_config_to_file(): error \n");
  console_write(
      molk_strf(C_RED "    > File by path '%s' can't be created \n      for some unclear reasons...\n\n\n" C_RESET, path));
  molk_fatal(molk_strf("    > error details: %s\n", details), 1);
}

std::string trines_list_text(const molk_config* cfg) {
  std::string s = "'";
  for (int i = 0; i < kMaxTrines && cfg->trines_manual_set[i][0]; ++i) {
    if (i) s += ", ";
    s.append(cfg->trines_manual_set[i], strnlen(cfg->trines_manual_set[i], 3));
  }
  s += "'";
  return s;
}

}  // namespace

std::string config_file_path(const molk_config* cfg, std::string_view name) {
  std::string p;
  create_path_l(p, kConfPathSize, {std::string_view(cfg->exec_path), std::string_view(cfg->setups_folder), name});
  return p;
}

std::string compose_molk_config(const molk_config* cfg) {
  molk_config& c = const_cast<molk_config&>(*cfg);  // the accessors only read here
  std::string out = "[molk-configuration-file]\n------------------------\n\nmolk_version: ";
  out.append(cfg->molk_version, strnlen(cfg->molk_version, sizeof cfg->molk_version));
  out += "\n\n";
  for (const conf_section& s : kSections) {
    std::string dashes(std::strlen(s.name), '-');
    out += "--- " + dashes + " --- \n--- " + s.name + " --- \n--- " + dashes + " --- \n\n";
    for (const conf_key& k : s.keys) {
      out += k.key;
      out += ": ";
      if (k.num) {
        out += std::to_string(*k.num(c));
      } else if (k.text) {
        size_t cap = 0;
        const char* f = k.text(c, &cap);
        out.append(f, strnlen(f, cap));
      } else {
        out += trines_list_text(cfg);
      }
      out += '\n';
    }
    out += "\n\n";
  }
  return out;
}

namespace {

// What a save writes: the whole record, or its interface language alone.
enum class config_save { whole, language };

// The search text and the value of every stored key, each line whole (ended by its
// line break): false for a text that is no whole configuration file.
bool holds_every_key(std::string_view text) {
  auto whole_line = [&](std::string_view search) {
    std::string_view value;
    if (!find_value(text, search, &value)) return false;
    return value.data() + value.size() < text.data() + text.size();  // its line break follows
  };
  if (!whole_line("molk_version:")) return false;
  for (const conf_section& s : kSections)
    for (const conf_key& k : s.keys)
      if (!whole_line(search_text(k.key).view())) return false;
  return true;
}

// The text with the value of the key's line set to value; the key stands there.
void set_value(std::string& text, std::string_view search, std::string_view value) {
  std::string_view old;
  find_value(text, search, &old);
  const size_t from = static_cast<size_t>(old.data() - text.data());
  text.replace(from, old.size(), value);
}

// The text read with the record's interface language in its two lines, and every
// file name that holds the other language's default given this one's (as the files
// were just renamed), the other settings as last saved; the whole record where the
// text is no whole configuration (none, cut short, a key missing, too long to be read).
std::string with_language_of(const molk_config* record, const std::string& text, const std::string& whole) {
  if (text.size() >= kConfBufSize - 1 || !holds_every_key(text)) return whole;
  std::string out = text;
  const int lang = yaz(record);
  set_value(out, "menu_lang_flag:", std::to_string(lang));
  set_value(out, "menu_lang_name:", std::string_view(record->menu_lang_name, strnlen(record->menu_lang_name,
                                                                                       sizeof record->menu_lang_name)));
  for (const file_name_setting& s : file_name_settings()) {
    const std::string search = std::string(s.key) + ":";
    std::string_view value;
    if (!find_value(out, search, &value)) continue;
    const std::string_view to = followed_name(s, value, lang);
    if (!to.empty()) set_value(out, search, to);
  }
  // One language's name is longer than the other's: an edit that grows the text past
  // what the loader reads would leave a file no start can read.
  return out.size() >= kConfBufSize - 1 ? whole : out;
}

// Writes record under name as how says, as a whole-file edit; cfg is the configuration
// the notices speak for. False, with a notice, for a link (the file is read through it,
// but a rename over it would put a file in the link's place and leave its target
// stale) and for a file another program or instance kept changing or held locked; a
// file that cannot be written ends the process.
bool save_config_record(const molk_config* cfg, const molk_config* record, std::string_view name,
                        config_save how = config_save::whole) {
  std::string path = config_file_path(record, name);
  if (platform_path_kind(path) == path_kind::link) {
    fine_servcz(cfg,
                C_RED "> '" C_RESET "%s" C_RED
                      "' .. это ссылка: настройки по ссылке читаются, но через "
                      "ссылки не записываются; оставлена как есть " C_RESET "\n",
                C_RED "> '" C_RESET "%s" C_RED
                      "' .. is a link: settings are read through a link, but not "
                      "written through links; left as it is " C_RESET "\n",
                path);
    return false;
  }
  if (files_held_at_read().count(path)) {
    fine_notify(cfg,
                C_RED "> файл '" C_YELLOW "%s" C_RED "' удерживала другая программа, когда настройки читались; "
                      "установки этого сеанса в него не сохранены, он остался как был",
                C_RED "> file '" C_YELLOW "%s" C_RED "' was held by another program when the settings were read; "
                      "the settings of this session are not saved to it, it is left as it was",
                path);
    return false;
  }
  // The file written in the place of one kept aside keeps its rights, as far as this
  // user may give them: settings a group shares are not made readable by all.
  std::string kept_as;
  if (!keep_aside(cfg, path, &kept_as)) write_failure(path, "the former file could not be kept aside");
  const std::string whole = compose_molk_config(record);
  // The whole record is read only as far as telling that the file holds it already (then
  // nothing is written: every start and exit saves, which spares a synced write and a
  // rename each time); the language alone in all the loader reads.
  const size_t enough = how == config_save::whole ? whole.size() + 1 : kConfBufSize;
  const edit_result r = platform_edit_file(
      path,
      [&](std::string& text) {
        std::string next = how == config_save::whole ? whole : with_language_of(record, text, whole);
        if (next == text) return false;
        text = std::move(next);
        return true;
      },
      enough, kept_as);
  if (r.written || !r.err) {
    file_refusal_notify(cfg, r.err, path);  // written, and another program's line lost with the old file
    return true;
  }
  if (r.err == file_fault::busy && stop_noted()) {
    // After a stop the lock was waited for only until the stop's deadline.
    fine_notify(cfg,
                C_RED "> файл '" C_YELLOW "%s" C_RED "' занят другим ТОРПом; остановка дольше не ждёт: установки "
                      "этого сеанса не сохранены, сохранённые прежде целы",
                C_RED "> file '" C_YELLOW "%s" C_RED "' is busy in another MOLK; a stop waits no longer: the settings "
                      "of this session are not saved, those saved before are kept",
                path);
    return false;
  }
  if (file_refusal_notify(cfg, r.err, path)) return false;
  write_failure(path, file_error_text(r.err));
}

}  // namespace

bool save_interface_language(const molk_config* cfg) {
  return save_config_record(cfg, cfg, cfg->user_config_name, config_save::language);
}

bool save_molk_config_to_file(const molk_config* cfg, std::string_view name) {
  return save_config_record(cfg, cfg, name);
}

bool save_molk_active_config_as(std::string_view name, molk_config* cfg) { return save_molk_config_to_file(cfg, name); }

void create_molk_default_config_as(std::string_view name, molk_config* cfg) {
  auto d = std::make_unique<molk_config>(*cfg);
  init_molk_config_to_default(d.get());
  d->menu_lang_flag = 0;
  set_field(d->menu_lang_name, kRussianLangName);
  d->screen_mode = kDefaultScreenMode;
  set_field(d->screen_mode_name, "classic-page");
  set_field(d->view_name, "настраиваемый полный");
  set_field(d->portrait_dict_meth_name, "по точному числу:");
  set_field(d->portrait_trines_set__name, "простые трины");
  d->trines_manual_count = load_trines_structure(kSimpleTrinesText, d->trines_manual_set, kMaxTrines);
  save_config_record(cfg, d.get(), name);
}

int load_one_conf_param(const molk_config* cfg, std::string_view text, composed key_text, char* string_field,
                        size_t capacity, int32_t* int_field) {
  const std::string_view key = key_text.view();
  if ((string_field == nullptr) == (int_field == nullptr)) {
    molk_fatal(C_BOLD_RED "  CONFIG LOAD ERROR: CONFLICTING STRING & INT FIELDS \n\n\n" C_RESET, 1);
  }
  std::string_view value;
  if (!find_value(text, key, &value)) {
    missing_key_notice(cfg, key_text);
    return 0;
  }
  if (string_field) {
    // A file name edited by hand must not lead out of its folder, nor be cut to another
    // name by its field: the old one stays.
    if (key.starts_with("filename_") && !kept_file_name_fits(value, name_form::path, capacity)) {
      out_of_range_notice(cfg, key_text);
      return 0;
    }
    copy_to_field(string_field, capacity, value);
    return 1;
  }
  std::string_view bare = key;
  if (!bare.empty() && bare.front() == '\n') bare.remove_prefix(1);
  if (!bare.empty() && bare.back() == ':') bare.remove_suffix(1);
  int32_t v = wrapped_number(value);
  if (!in_range(bare, v)) {
    out_of_range_notice(cfg, key_text);
    return 0;
  }
  *int_field = v;
  return 1;
}

int load_molk_config_from_file(std::string_view name, molk_config* cfg) {
  std::string path = config_file_path(cfg, name);
  std::string conf_buf;
  long long got = load_conf_text(cfg, path, conf_buf);
  std::string_view text = conf_buf;
  load_one_conf_param(cfg, text, "molk_version:", cfg->molk_version);
  for (const conf_section& s : kSections) {
    for (const conf_key& k : s.keys) {
      const formatted search = search_text(k.key);
      if (k.num) {
        load_one_conf_param(cfg, text, search, k.num(*cfg));
      } else if (k.text) {
        size_t cap = 0;
        char* f = k.text(*cfg, &cap);
        load_one_conf_param(cfg, text, search, f, cap, nullptr);
      } else {
        char list[kConfTrinesValueSize] = {};
        if (load_one_conf_param(cfg, text, search, list))
          cfg->trines_manual_count = load_trines_structure(list, cfg->trines_manual_set, kMaxTrines);
      }
    }
  }
  if (cfg->calendar_flag >= 1 && cfg->calendar_flag <= 4) {
    cfg->active_calendar = calendar_by_flag(cfg->calendar_flag);
  }
  return got > 0 ? 1 : 0;
}

void load_scr_and_lang__from_file(std::string_view which, molk_config* cfg) {
  const char* name = nullptr;
  if (which == "base-config")
    name = cfg->base_config_name;
  else if (which == "user-config")
    name = cfg->user_config_name;
  // Read only where the file is: a name found in the other setups folder is not here.
  if (!name || !setups_config_exist(cfg, name)) return;
  std::string conf_buf;
  load_conf_text(cfg, config_file_path(cfg, name), conf_buf);
  load_one_conf_param(cfg, conf_buf, "menu_lang_flag:", &cfg->menu_lang_flag);
  load_one_conf_param(cfg, conf_buf, "screen_mode:", &cfg->screen_mode);
}

void get_molk_version_value_from_config(const molk_config* cfg, std::string_view name, char (&version)[10]) {
  std::string conf_buf;
  load_conf_text(cfg, config_file_path(cfg, name), conf_buf);
  std::string_view value;
  if (!find_value(conf_buf, "molk_version:", &value)) value = kOldVersionName;
  set_field(version, value);
}

int init_molk_bkup_config_file(molk_config* cfg, std::string_view name, uint16_t* made_flag) {
  if (!setups_config_exist(cfg, name)) return 0;
  // A link is never written, so its file needs no copy kept before a rewrite.
  if (platform_path_kind(config_file_path(cfg, name)) == path_kind::link) return 0;
  char version[10] = {};
  get_molk_version_value_from_config(cfg, name, version);
  // Held by another program, it was not read: it is left as it is, never written.
  if (files_held_at_read().count(config_file_path(cfg, name))) return -1;
  // A file that could not be read has no version to tell and is not copied: it is
  // kept as it is, and put aside by a rename before settings are saved under its name.
  const auto kept = files_to_keep().find(config_file_path(cfg, name));
  if (kept != files_to_keep().end() && kept->second.ends_with("_unread")) {
    fine_initlz(cfg, C_RED "\n   > '" C_GREEN "%s" C_RED "' не читается; копия не делается  \n" C_RESET,
                C_RED "\n   > '" C_GREEN "%s" C_RED "' can't be read; no copy is made \n" C_RESET, name);
    return -1;
  }
  if (std::string_view(version) == kMolkVersion) return 0;
  fine_initlz(cfg,
              C_BLUE "\n   > '" C_GREEN "%s" C_BLUE "' версии " C_MAGENTA "%s" C_BLUE " найден; создаю копию..  \n" C_RESET,
              C_BLUE "\n   > '" C_GREEN "%s" C_BLUE "' version " C_MAGENTA "%s" C_BLUE " was found; making copy.. \n" C_RESET,
              name, version);
  // The version comes from the file: it must not lead the copy out of the folder.
  std::string suffix = "_";
  for (char ch : file_name_filter(version, "_")) suffix += ch == '/' ? '_' : ch;
  if (!bkup_txt_file(cfg, cfg->setups_folder, name, suffix)) {
    // The file stays as it is; whatever writes it later first moves it aside.
    files_to_keep().emplace(config_file_path(cfg, name),
                            bkup_path_of(cfg->exec_path, cfg->setups_folder, name, suffix));
    return -1;
  }
  if (made_flag) *made_flag = 1;
  return 1;
}

int config_exist(const molk_config* cfg, std::string_view name) {
  std::string_view program(cfg->exec_path);
  for (int lang : {0, 1})
    if (file_exist(program, working_name(WN_SETUPS_FOLDER, lang), name)) return 1;
  return 0;
}

int setups_config_exist(const molk_config* cfg, std::string_view name) {
  return platform_path_kind(config_file_path(cfg, name)) != path_kind::missing ? 1 : 0;
}

int any_def_conf_exist(const molk_config* cfg) {
  for (working_name_id id : {WN_BASE_CONFIG, WN_USER_CONFIG})
    for (int lang : {0, 1})
      if (config_exist(cfg, working_name(id, lang))) return 1;
  return 0;
}

bool settle_setups_folder(molk_config* cfg) {
  using both_names = std::string_view[2];  // Russian, English
  const both_names kFolders = {working_name(WN_SETUPS_FOLDER, 0), working_name(WN_SETUPS_FOLDER, 1)};
  const both_names kUsers = {working_name(WN_USER_CONFIG, 0), working_name(WN_USER_CONFIG, 1)};
  const both_names kBases = {working_name(WN_BASE_CONFIG, 0), working_name(WN_BASE_CONFIG, 1)};
  const std::string_view root(cfg->exec_path);
  // The newest of the given names over both folders: its folder and name index.
  auto newest = [&](const both_names& names, int only_folder, int* folder, int* name) {
    long long best = -1;
    for (int f = 0; f < 2; ++f) {
      if (only_folder >= 0 && f != only_folder) continue;
      for (int n = 0; n < 2; ++n) {
        long long t = platform_file_mtime_ns(join_path(root, kFolders[f], names[n]));
        if (t > best) best = t, *folder = f, *name = n;
      }
    }
    return best >= 0;
  };
  int f = -1, n = -1;
  if (newest(kUsers, -1, &f, &n)) {
    set_field(cfg->setups_folder, kFolders[f]);
    set_field(cfg->user_config_name, kUsers[n]);
    int bf = -1, bn = -1;
    if (newest(kBases, f, &bf, &bn)) set_field(cfg->base_config_name, kBases[bn]);
  } else if (newest(kBases, -1, &f, &n)) {
    set_field(cfg->setups_folder, kFolders[f]);
    set_field(cfg->base_config_name, kBases[n]);
  }
  return platform_is_real_folder(join_path(root, kFolders[0])) && platform_is_real_folder(join_path(root, kFolders[1]));
}

void load_molk_config_to_buffer(const molk_config* cfg, std::string_view name, std::string& buffer) {
  std::string path = config_file_path(cfg, name);
  constexpr size_t kStored = 9997;  // characters stored; at this count the buffer is full
  std::string bytes;
  if (!read_shared_text(cfg, path, bytes, kStored + 1)) {
    console_write(" >>>>> Can't read the config ! \n\n");
    fine_initlz(cfg, C_RED "     : файл '%s' не доступен для чтения! \n",
                C_RED "     : file '%s' is not accessible for reading! \n", path);
    molk_fatal(C_RESET, 1);
  }
  buffer = bytes.substr(0, kStored);
  if (bytes.size() >= kStored) console_write(C_BOLD_RED "\nERROR: THE CONFIG BUFFER IS FULL. FIX CODE. \n\n" C_RESET);
}
