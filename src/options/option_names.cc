/*
 * Rewrites the text fields of a molk_config record for the interface language given by yaz, using
 * fixed two-language tables indexed as [entry][lang]. opt__translate_opt_names_to_locale runs
 * three passes in turn: the folder and working-file names, the user's file-name settings listed in
 * kFileNameSettings, and the display names of numeric option flags. The file-name pass rewrites a
 * field only when it still holds a default of the other language, so a name the user chose stays.
 * opt__name_setups_for_locale is separate and touches only the setups folder and the two
 * configuration names.
 */
#include "options/option_names.h"

#include <cstring>
#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"

namespace {
// Writes names[flag - first] when the flag is in range; otherwise empties the field or keeps it.
template <size_t N, size_t M>
void value_name(char (&field)[N], int32_t flag, int first, const char* const (&names)[M][2], int lang,
                bool empty_otherwise) {
  // The flag counts from first, so with first 1 a flag of 2 picks row 1; flags below first give a
  // negative i and are caught together with those past the table's end.
  int i = flag - first;
  if (i >= 0 && i < static_cast<int>(M))
    set_field(field, names[i][lang]);
  else if (empty_otherwise)
    set_field(field, "");
}

// Rows follow flag values from 1 upward; column 0 is read when lang is 0 and column 1 when lang is
// 1.
const char* const kScreenModes[3][2] = {
    {"узкая-панэль", "narrow-panel"}, {"классическая-страница", "classic-page"}, {"широкий-экран", "extended-screen"}};
// The middle row stands for flag 2, which set_value_names never looks up: it clears the field
// itself for every flag but 1 and 3.
const char* const kWritingStyles[3][2] = {{"вместе", "together"}, {"", ""}, {"отдельно", "separately"}};
const char* const kViews[6][2] = {
    {"числовой линейный", "quantive linear view"}, {"знаковый линейный", "signious linear view"},
    {"составной линейный", "combined linear view"}, {"сжатый", "express only view"},
    {"ужатый", "compressed view"},                  {"настраиваемый полный", "whole optional view"}};
const char* const kDictMethods[3][2] = {
    {"по точному числу:", "by precise noumer:"}, {"случайно по цепи", "chained random"},
    {"случайно без связи", "full random"}};
const char* const kTrinesSets[3][2] = {
    {"простые трины", "simple trines"}, {"все трины", "all trines"}, {"произвольный состав", "manual set"}};
const char* const kNameOrders[3][2] = {
    {"..сек.мин.час–день.месяц.год", "..sec.min.hour–day.month.year"},
    {"день.месяц.год|час:мин:сек..", "day.month.year|hour.min.sec.."},
    {"год.месяц.день–час:мин:сек..", "year.month.day–hour.min.sec.."}};
// Looked up from flag 7, so only flags 7 and 8 pick these two rows.
const char* const kNameTypes[2][2] = {{"модерна", "moderno"}, {"антик", "antiqua"}};
const char* const kCalendars[4][2] = {{"Юлианский Календарь", "Julian Calendar"},
                                      {"Григорианский Календарь", "Gregorian Calendar"},
                                      {"Милутинский Календарь", "Milutinian Calendar"},
                                      {"Коптский Календарь", "Coptic Calendar"}};
const char* const kWordsViews[4][2] = {{"два ключа", "two keys"},
                                       {"два ключа, ряд", "two keys, code"},
                                       {"крона, два ключа", "krone, two keys"},
                                       {"крона, два ключа, ложное", "krone, two keys, falsitude"}};
const char* const kWordsSources[2][2] = {{"консоль", "console"}, {"читать из:", "read from:"}};
const char* const kCapitals[2][2] = {{"переводить в строчные", "convert to lo-case"},
                                     {"брать как есть", "are to keep"}};
const char* const kColorSchemes[3][2] = {
    {"в цветах", "in full colors"}, {"чёрным по белому", "black on white"}, {"белым по чёрному", "white on black"}};
// Column 0 is the digit that turns a mode on in molk_workmods; columns 1 and 2 hold its name with
// blanks around it, so names appended one after another stay apart.
const char* const kWorkModes[4][3] = {
    {"1", " рабочий ", " operative "}, {"4", " тёмный ", " dark "}, {"5", " светлый ", " light "},
    {"6", " обычный ", " common "}};

void set_folder_and_file_names(molk_config* cfg, int lang) {
  // Every folder and working name below is the working name of its id in lang.
  auto n = [lang](working_name_id id) { return working_name(id, lang); };
  set_field(cfg->logs_folder, n(WN_LOGS_FOLDER));
  set_field(cfg->cartotheques_folder, n(WN_CARTOTHEQUES_FOLDER));
  set_field(cfg->time_portraits_folder, n(WN_TIME_PORTRAITS_FOLDER));
  set_field(cfg->name_streams_folder, n(WN_NAME_STREAMS_FOLDER));
  set_field(cfg->name_founds_folder, n(WN_NAME_FOUNDS_FOLDER));
  set_field(cfg->dicts_folder, n(WN_DICTS_FOLDER));
  set_field(cfg->texts_folder, n(WN_TEXTS_FOLDER));
  set_field(cfg->sessions_log_name, n(WN_SESSIONS_LOG));
  set_field(cfg->timelets_dump_name, n(WN_TIMELETS_DUMP));
  set_field(cfg->names_dump_name, n(WN_NAMES_DUMP));
  set_field(cfg->words_to_read_default_name, n(WN_WORDS_TO_READ));
  set_field(cfg->default_dict_names[0], default_dict_name(1, lang));
  set_field(cfg->default_dict_names[1], default_dict_name(2, lang));
  set_field(cfg->default_dict_names[2], default_dict_name(1, lang));
  set_field(cfg->default_dict_names[3], default_dict_name(2, lang));
  set_field(cfg->cartotheque_default_name, n(WN_CARTOTHEQUE));
  set_field(cfg->all_portraits_default_name, n(WN_ALL_PORTRAITS));
  set_field(cfg->names_stream_default_name, n(WN_NAMES_STREAM));
  set_field(cfg->names_found_default_name, n(WN_NAMES_FOUND));
  set_field(cfg->kronal_names_default_name, n(WN_KRONAL_NAMES));
}

// The field accessor returns the first byte of the named char array and reports its sizeof through
// n, so later writes know the field's room.
#define FIELD(f) [](molk_config& c, size_t* n) { *n = sizeof c.f; return &c.f[0]; }
#define IN(f) [](const molk_config& c) -> const char* { return c.f; }
// The folder accessor for a file kept in the program folder itself: it names no folder.
constexpr auto kProgramFolder = [](const molk_config&) -> const char* { return ""; };

// Columns are key, field, the default it follows, its folder, one_file and a_dictionary; the rows
// with a_dictionary true also follow every renamed alphabet's default dictionary, not only their
// own default.
const file_name_setting kFileNameSettings[] = {
    {"filename_portrait_dict_1", FIELD(filename_portrait_dict_1), default_dict_name_in<1>, IN(dicts_folder), true, true},
    {"filename_portrait_dict_2", FIELD(filename_portrait_dict_2), default_dict_name_in<2>, IN(dicts_folder), true, true},
    {"filename_portrait_dict_3", FIELD(filename_portrait_dict_3), default_dict_name_in<3>, IN(dicts_folder), true, true},
    {"filename_portrait_dict_4", FIELD(filename_portrait_dict_4), default_dict_name_in<4>, IN(dicts_folder), true, true},
    {"filename_kronal_names", FIELD(filename_kronal_names), working_name_in<WN_KRONAL_NAMES>, IN(setups_folder), true, false},
    {"filename_words_to_read", FIELD(filename_words_to_read), working_name_in<WN_WORDS_TO_READ>, kProgramFolder, true, false},
    {"filename_dict_1", FIELD(filename_dict_1), default_dict_name_in<1>, IN(dicts_folder), true, true},
    {"filename_dict_2", FIELD(filename_dict_2), default_dict_name_in<2>, IN(dicts_folder), true, true},
    {"filename_readonly_dict_1", FIELD(filename_readonly_dict_1), default_dict_name_in<1>, IN(dicts_folder), true, true},
    {"filename_readonly_dict_2", FIELD(filename_readonly_dict_2), default_dict_name_in<2>, IN(dicts_folder), true, true},
    {"filename_words_stream", FIELD(filename_words_stream), working_name_in<WN_NAMES_STREAM>, IN(name_streams_folder), false, false},
    {"filename_words_found", FIELD(filename_words_found), working_name_in<WN_NAMES_FOUND>, IN(name_founds_folder), false, false},
    {"filename_decyph_1by1", FIELD(filename_decyph_1by1), working_name_in<WN_ALL_PORTRAITS>, IN(time_portraits_folder), true, false},
    {"filename_list", FIELD(filename_list), working_name_in<WN_CARTOTHEQUE>, IN(cartotheques_folder), true, false},
};

#undef FIELD
#undef IN

// A user's file-name field that still holds the other language's default takes this one's.
void set_chosen_file_names(molk_config* cfg, int lang) {
  // Each field is read up to its first NUL or its full size, whichever comes first, so a field
  // without a terminator is not read past its end.
  for (const file_name_setting& s : kFileNameSettings) {
    size_t size = 0;
    char* field = s.field(*cfg, &size);
    const std::string_view to = followed_name(s, std::string_view(field, strnlen(field, size)), lang);
    // An empty answer means the value is not a followed default, and the field keeps what the user
    // set.
    if (!to.empty()) copy_to_field(field, size, to);
  }
}

// " /:d /:d ..." from the digits of the field; the decoration has no digits, so a
// second pass gives the same text. Digits beyond the field's room are dropped.
void rewrite_planes(molk_config* cfg) {
  // Example with a 16-byte field holding "123": out grows " " to " /:1 " to " /:1 /:2 " to " /:1
  // /:2 /:3 " (13 bytes); a fourth digit would need 13 + 4 = 17 > 15 and is dropped, keeping room
  // for the terminator.
  constexpr size_t cap = sizeof cfg->portrait_planes;
  std::string out = " ";
  for (size_t i = 0; i < cap && cfg->portrait_planes[i]; ++i) {
    char c = cfg->portrait_planes[i];
    // Non-digits, including the blanks, slashes and colons written by an earlier pass, are
    // skipped.
    if (c < '0' || c > '9') continue;
    if (out.size() + 4 > cap - 1) break;
    out += "/:";
    out += c;
    out += ' ';
  }
  set_field(cfg->portrait_planes, out);
}

void set_value_names(molk_config* cfg, int lang) {
  // Only lang 1 gives the English language name; every other value gives the Russian one.
  set_field(cfg->menu_lang_name, lang == 1 ? kEnglishLangName : kRussianLangName);
  // With empty_otherwise false an out-of-range screen mode leaves the previous name in place
  // instead of clearing it.
  value_name(cfg->screen_mode_name, cfg->screen_mode, 1, kScreenModes, lang, false);
  std::string modes;
  // Example: molk_workmods "641" yields " рабочий  тёмный  обычный " in Russian, because names are
  // appended in table order, not in typing order; digits without a row are ignored.
  std::string_view digits(cfg->molk_workmods, strnlen(cfg->molk_workmods, sizeof cfg->molk_workmods));
  for (const auto& m : kWorkModes)
    if (digits.find(m[0]) != std::string_view::npos) modes += m[1 + lang];
  set_field(cfg->molk_workmods_name, modes);
  // Only styles 1 and 3 have a name; every other style, 2 included, gets an empty name.
  if (cfg->writing_style == 1 || cfg->writing_style == 3)
    value_name(cfg->writing_style_name, cfg->writing_style, 1, kWritingStyles, lang, true);
  else
    set_field(cfg->writing_style_name, "");
  // Flags passed with true clear their name when out of range; those passed with false keep the
  // last name written.
  value_name(cfg->view_name, cfg->view_flag, 1, kViews, lang, true);
  // Runs on every translation although it does not depend on lang; since a second pass gives the
  // same text, repeated calls change nothing.
  rewrite_planes(cfg);
  value_name(cfg->portrait_dict_meth_name, cfg->portrait_dict_meth_flag, 1, kDictMethods, lang, true);
  value_name(cfg->portrait_trines_set__name, cfg->portrait_trines_set__flag, 1, kTrinesSets, lang, true);
  value_name(cfg->clndr_name_order_fmt_name, cfg->clndr_name_order_fmt_flag, 1, kNameOrders, lang, false);
  // Flag values 7 and 8 map to rows 0 and 1; any other value keeps the old name.
  value_name(cfg->calendaric_name_type_name, cfg->calendaric_name_type_flag, 7, kNameTypes, lang, false);
  value_name(cfg->calendar_name, cfg->calendar_flag, 1, kCalendars, lang, false);
  value_name(cfg->words_output_view_name, cfg->words_output_view_flag, 1, kWordsViews, lang, true);
  value_name(cfg->words_input_source_name, cfg->words_input_source_flag, 1, kWordsSources, lang, true);
  value_name(cfg->w_stream__capital_letters_mng_name, cfg->w_stream__capital_letters_mng, 1, kCapitals, lang,
             false);
  value_name(cfg->pdf__color_scheme_name, cfg->pdf__color_scheme_flag, 1, kColorSchemes, lang, false);
}
}  // namespace

// Exposes the whole table in its declared order.
std::span<const file_name_setting> file_name_settings() { return kFileNameSettings; }

std::string_view followed_name(const file_name_setting& s, std::string_view value, int lang) {
  // Any lang other than 1 is treated as 0, so its other language is 1.
  const int other = lang == 1 ? 0 : 1;
  // Example: filename_list holding "molk-examplary-cartotheque" with lang 0 returns
  // "торп-образец-картотеки".
  if (value == s.default_name(other)) return s.default_name(lang);
  // For dictionary settings the check widens to alphabets 1 to kRenamedDictAlphabets, mapping a
  // default to the same alphabet's name, so a slot set to another alphabet's dictionary keeps that
  // alphabet.
  if (s.a_dictionary)
    for (int alphabet = 1; alphabet <= kRenamedDictAlphabets; ++alphabet)
      if (value == default_dict_name(alphabet, other)) return default_dict_name(alphabet, lang);
  // No match: the empty view tells the caller to leave the value as it is.
  return {};
}

void opt__translate_opt_names_to_locale(molk_config* cfg) {
  // A language setting other than the two leaves the names as they are.
  if (!known_language(cfg)) return;
  const int lang = yaz(cfg);
  // The three passes write disjoint fields of the record: folder and default names, then the
  // filename_ settings, then value names and portrait_planes.
  set_folder_and_file_names(cfg, lang);
  set_chosen_file_names(cfg, lang);
  set_value_names(cfg, lang);
}

void opt__name_setups_for_locale(molk_config* cfg) {
  // The same language gate as translation: an unknown language leaves these three names unchanged.
  if (!known_language(cfg)) return;
  const int lang = yaz(cfg);
  // Only these three fields change here, and translation leaves them alone, so between the two
  // functions every name is covered.
  set_field(cfg->setups_folder, working_name(WN_SETUPS_FOLDER, lang));
  set_field(cfg->base_config_name, working_name(WN_BASE_CONFIG, lang));
  set_field(cfg->user_config_name, working_name(WN_USER_CONFIG, lang));
}
