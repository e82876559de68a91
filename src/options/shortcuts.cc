/*
 * Reads option shortcuts typed at a command prompt and writes their values into the configuration
 * record. check_at walks the option key table and runs each handler whose place mask covers the
 * prompt, stopping at the first that returns 1. A handler recognizes its prefix with
 * shortcut_typed, takes the digits it accepts and sets the field. It then calls
 * opt__translate_opt_names_to_locale so the name fields match before the confirmation prints them.
 * Only the every-prompt entry passes a language follower, which the language handler runs after a
 * change.
 */
#include "options/shortcuts.h"

#include <algorithm>
#include <string>

#include "numerology/calendar.h"
#include "options/alphabet_options.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/alphabet_count.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"

namespace {

using sv = std::string_view;

bool has(sv line, char c) { return line.find(c) != sv::npos; }

// The first of the digits (in the order given) that occurs in the line, else 0.
int first_digit_of(sv line, sv digits) {
  // The order of the digits, not of the line, decides: for "sw31" with "123", '1' is checked first
  // and wins, giving 1.
  for (char d : digits)
    if (has(line, d)) return d - '0';
  return 0;
}

// Rebuilds the name fields from the flags; handlers run it after setting a value so the
// confirmation prints the new name.
void rebuild(molk_config* cfg) { opt__translate_opt_names_to_locale(cfg); }

// Passes both language texts to fine_option, then prints the success banner of the options menu.
void confirm_and_banner(molk_config* cfg, own_text ru, own_text en, sv value) {
  fine_option(cfg, ru, en, value);
  opt__fine_optmenu_optsuccess(cfg);
}

// Any nonzero value counts as on, so 5 flips to 0 and 0 flips to 1.
void flip(int32_t* flag) { *flag = *flag != 0 ? 0 : 1; }

// What each shortcut prints once its option holds the value in force.
void confirm_language(molk_config* cfg) {
  confirm_and_banner(cfg, C_CYAN "выбрано наречие оболочки: " C_BOLD_CYAN "%s",
                     C_CYAN "chosen interface language: " C_BOLD_CYAN "%s", cfg->menu_lang_name);
}

void confirm_screen_mode(molk_config* cfg) {
  confirm_and_banner(cfg, C_CYAN "выбрана ширина: " C_BOLD_RED "%s", C_CYAN "chosen width: " C_BOLD_RED "%s",
                     cfg->screen_mode_name);
}

void confirm_work_modes(molk_config* cfg) {
  confirm_and_banner(cfg, C_CYAN "поведение ТОРПа: " C_BOLD_RED "%s", C_CYAN "MOLK character: " C_BOLD_RED "%s",
                     cfg->molk_workmods_name);
}

// Unlike the other confirmations, prints no banner, and names the alphabet by number through
// alphabet_name_in_locale.
void confirm_alphabet(molk_config* cfg, int n) {
  fine_option(cfg, C_CYAN "выбран алфавит: " C_BOLD_RED "%s", C_CYAN "chosen alphabet: " C_BOLD_RED "%s",
              alphabet_name_in_locale(cfg, n));
}

void confirm_units_order(molk_config* cfg) {
  confirm_and_banner(cfg, C_CYAN "выбран порядок ремов годовода: " C_BOLD_GREEN "%s",
                     C_CYAN "chosen calendaric name units order: " C_BOLD_GREEN "%s", cfg->clndr_name_order_fmt_name);
}

void confirm_units_set(molk_config* cfg) {
  confirm_and_banner(cfg, C_CYAN "выбран состав ремов годохода: " C_BOLD_RED "%s",
                     C_CYAN "chosen calendaric name type: " C_BOLD_RED "%s", cfg->calendaric_name_type_name);
}

void confirm_calendar(molk_config* cfg) {
  confirm_and_banner(cfg, C_CYAN "выбран календарь: " C_BOLD_GREEN "%s", C_CYAN "chosen calendar: " C_BOLD_GREEN "%s",
                     cfg->calendar_name);
}

void confirm_planes(molk_config* cfg) {
  confirm_and_banner(cfg, C_CYAN "выбраны стороны облеченья: " C_BOLD_RED "%s",
                     C_CYAN "chosen compute options: " C_BOLD_RED "%s", cfg->portrait_planes);
}

}  // namespace

void shortcut__msg__no_such_option(const molk_config* cfg) {
  fine_notify(cfg, C_RED "     > такой установки у меня нет. \n", C_RED "     > me has no such option.. \n");
}

int shortcut__interface_language__choose(sv line, molk_config* cfg, language_follower follow) {
  if (!shortcut_typed(line, option_key::menu_language)) return 0;
  // '1' picks flag 0 and '2' flag 1; with neither, the flag stays, yet the names are rebuilt, the
  // follower runs and the language in force is confirmed.
  if (has(line, '1'))
    cfg->menu_lang_flag = 0;
  else if (has(line, '2'))
    cfg->menu_lang_flag = 1;
  // The names are rebuilt before follow runs, so the follower sees the folder names of the new
  // language.
  rebuild(cfg);
  follow(cfg);
  confirm_language(cfg);
  return 1;
}

int shortcut__screen_mode__choose(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::screen_width)) return 0;
  // A result of 0 means none of 1 to 3 occurs, and the mode in force stays.
  if (int m = first_digit_of(line, "123")) cfg->screen_mode = m;
  rebuild(cfg);
  confirm_screen_mode(cfg);
  return 1;
}

int shortcut__work_modes__choose(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::work_modes)) return 0;
  // The modern name type, typed whole, is no work mode.
  if (in_x_match(4, line, "moderno", "модерна", "vjlthyf", "ьщвуктщ")) return 0;
  std::string digits;
  // '3' is no work mode; the field keeps at most its room less the end mark.
  for (char c : line.substr(0, 128))
    if (c >= '0' && c <= '9' && c != '3' && digits.size() + 1 < sizeof cfg->molk_workmods) digits += c;
  // A line without a usable digit, such as "mod3", keeps the modes in force and only confirms
  // them.
  if (!digits.empty()) set_field(cfg->molk_workmods, digits);
  rebuild(cfg);
  confirm_work_modes(cfg);
  return 1;
}

int shortcut__dic__switch(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::dictionarist)) return 0;
  // A bare switch: no rebuild, no confirmation and no output of its own.
  flip(&cfg->dict_flag);
  return 1;
}

int shortcut__n_letters_filter__switch(sv line, molk_config* cfg, language_follower) {
  // The one-letter filter is tried first; a line it takes never reaches the two-letter key.
  if (shortcut_typed(line, option_key::no_1_letters)) {
    flip(&cfg->w_stream_filter__no_1_letters);
    return 1;
  }
  if (shortcut_typed(line, option_key::no_2_letters)) {
    flip(&cfg->w_stream_filter__no_2_letters);
    return 1;
  }
  return 0;
}

int shortcut__words_view__choose(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::words_view)) return 0;
  // Without any digit the line is left to the command, which handles a bare view code itself.
  if (line.find_first_of("0123456789") == sv::npos) return 0;
  // A digit outside 1 to 4, as in "vi7", keeps the view and prints the refusal, yet the line is
  // still taken.
  if (int v = first_digit_of(line, "1234"))
    cfg->words_output_view_flag = v;
  else
    fine_notify_no_nl(cfg, C_RED "\n > нет такой установки вида." C_BLUE "\n\n\n\n",
                      C_RED "\n > no such view option." C_BLUE "\n\n\n\n");
  rebuild(cfg);
  return 1;
}

int shortcut__n_alphabet__choose(sv line, molk_config* cfg, language_follower) {
  // Both dictionaries' keys share the letters before the digit.
  if (!shortcut_typed(line, option_key::alphabet_1) || (!has(line, '1') && !has(line, '2'))) return 0;
  // lead indexes the sign after the shared letters, where the dictionary digit stands: for "al12"
  // it points at the '1'.
  const size_t lead = shortcut_lead(line, option_key::alphabet_1);
  // The dictionary digit follows the two letters; up to three signs after it hold the number.
  char dict = lead < line.size() ? line[lead] : '\0';
  int n = 0;
  // Non-digits among the three signs are skipped: "al12" gives dictionary '1' and n = 2, while a
  // number above kAlphabetCount is refused below.
  for (char c : line.substr(lead < line.size() ? lead + 1 : line.size(), 3))
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  if (n >= 1 && n <= kAlphabetCount) {
    if (dict == '1') cfg->alphabet_for_dict_1 = n;
    if (dict == '2') cfg->alphabet_for_dict_2 = n;
    rebuild(cfg);
    confirm_alphabet(cfg, n);
  } else {
    shortcut__msg__no_such_option(cfg);
    rebuild(cfg);
  }
  return 1;
}

int shortcut__time_units_order__choose(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::name_order)) return 0;
  // Here a refusal returns without rebuilding the names.
  int v = first_digit_of(line, "123");
  if (v == 0) {
    shortcut__msg__no_such_option(cfg);
    return 1;
  }
  cfg->clndr_name_order_fmt_flag = v;
  rebuild(cfg);
  confirm_units_order(cfg);
  return 1;
}

int shortcut__time_units_set__choose(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::name_type)) return 0;
  // '7' is checked before '8'; with neither, flag and name stay and the type in force is
  // confirmed.
  if (has(line, '7')) {
    cfg->calendaric_name_type_flag = 7;
    set_field(cfg->calendaric_name_type_name, "модерна");
  } else if (has(line, '8')) {
    cfg->calendaric_name_type_flag = 8;
    set_field(cfg->calendaric_name_type_name, "антик");
  }
  rebuild(cfg);
  confirm_units_set(cfg);
  return 1;
}

int shortcut__calendar_choose(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::calendar)) return 0;
  int v = first_digit_of(line, "1234");
  if (v == 0) {
    shortcut__msg__no_such_option(cfg);
    return 1;
  }
  // Indexed by calendar_flag 1 to 4; slot 0 is never read because v is 0 only on the refusal
  // above.
  static const calendar_record* const kCalendars[5] = {nullptr, &julian_calendar, &gregorian_calendar,
                                                       &milutinian_calendar, &coptic_calendar};
  cfg->calendar_flag = v;
  cfg->active_calendar = kCalendars[v];
  rebuild(cfg);
  confirm_calendar(cfg);
  return 1;
}

int shortcut__portrait_planes__choose(sv line, molk_config* cfg, language_follower) {
  if (!shortcut_typed(line, option_key::portrait_planes) && !shortcut_typed(line, option_key::plane_sides)) return 0;
  // One plane digit anywhere is enough to take the line, and the whole line, prefix included, is
  // stored.
  if (line.find_first_of("45123069") == sv::npos) {
    shortcut__msg__no_such_option(cfg);
    return 1;
  }
  // The renaming keeps only the digits of the field; the line is cut to its room.
  set_field(cfg->portrait_planes, line);
  rebuild(cfg);
  confirm_planes(cfg);
  return 1;
}

namespace {
// Returns 1 from the first handler that takes the line, or 0 when none does.
int check_at(key_prompt p, sv line, molk_config* cfg, language_follower follow) {
  // Keys that share a shortcut (the two letter filters, the two alphabets) try it once.
  shortcut_handler tried[kOptionKeyCount] = {};
  size_t n = 0;
  int taken = 0;
  for (const option_key_row& r : option_key_table()) {
    // Stopping at the first taker lets table order decide between shortcuts whose prefixes
    // overlap.
    if (taken) break;
    const shortcut_handler run = r.shortcut.run;
    // Skips rows without a handler, rows whose place mask lacks this prompt, and handlers already
    // run for an earlier row.
    if (run == nullptr || (r.shortcut.at & at(p)) == 0 || std::find(tried, tried + n, run) != tried + n) continue;
    tried[n++] = run;
    taken = run(line, cfg, follow);
  }
  // Only at '44' and '45' is a taken shortcut closed by a colour reset and three line ends.
  if (taken && (p == key_prompt::cmd44 || p == key_prompt::cmd45)) console_write(C_RESET "\n\n\n");
  return taken;
}
}  // namespace

// A command place has no shortcut that changes the language.
int opts__shortcuts_check__at(key_prompt p, sv line, molk_config* cfg) { return check_at(p, line, cfg, nullptr); }

int opts__shortcuts_check__allover(sv line, molk_config* cfg, language_follower follow) {
  return check_at(key_prompt::any_prompt, line, cfg, follow);
}
int opts__shortcuts_check__cmd_44(sv line, molk_config* cfg) { return opts__shortcuts_check__at(key_prompt::cmd44, line, cfg); }
int opts__shortcuts_check__cmd_45(sv line, molk_config* cfg) { return opts__shortcuts_check__at(key_prompt::cmd45, line, cfg); }
int opts__shortcuts_check__cmd_55_66(sv line, molk_config* cfg) {
  return opts__shortcuts_check__at(key_prompt::cmd55, line, cfg);
}
int opts__shortcuts_check__cmd_77(sv line, molk_config* cfg) { return opts__shortcuts_check__at(key_prompt::cmd77, line, cfg); }
// Takes place cmd23, whose shortcuts here are name order, name type and calendar; the next entry
// takes cmd22 and the alphabet.
int opts__shortcuts_check__cmd_22(sv line, molk_config* cfg) { return opts__shortcuts_check__at(key_prompt::cmd23, line, cfg); }
int opts__shortcuts_check__cmd_23(sv line, molk_config* cfg) { return opts__shortcuts_check__at(key_prompt::cmd22, line, cfg); }
int opts__shortcuts_check__cmd_21(sv line, molk_config* cfg) { return opts__shortcuts_check__at(key_prompt::cmd21, line, cfg); }
int opts__shortcuts_check__cmd_33(sv line, molk_config* cfg) { return opts__shortcuts_check__at(key_prompt::cmd33, line, cfg); }
