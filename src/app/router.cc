#include "app/router.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/options_router.h"
#include "app/quotes.h"
#include "app/rename_by_language.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/shared_files.h"
#include "explain/explain.h"
#include "guide/guidebook.h"
#include "guide/info_menu.h"
#include "options/option_keys.h"
#include "options/option_names.h"
#include "options/options_overview.h"
#include "options/shortcuts.h"
#include "portraits/cartotheque/ctq_command.h"
#include "portraits/cmd55.h"
#include "portraits/cmd66.h"
#include "portraits/side_table.h"
#include "words/cmd44.h"
#include "words/cmd45.h"
#include "words/portrait_dicts.h"

namespace {

void date_loop(molk_config* cfg) {
  int exit_flag = 0;
  while (exit_flag != 1) {
    upload_portrait_dicts(cfg);
    int r = decyph_one_date_command(cfg, &exit_flag, follow_interface_language);
    if (r != 0 && exit_flag != 1)
      fine_notify_no_nl(cfg, C_BOLD_GREEN "\n\n\n        > [ " C_GREEN "облечение завершено" C_BOLD_GREEN " ] < " C_RESET "\n\n",
                        C_BOLD_GREEN "\n\n\n        > [ " C_GREEN "portrait is created" C_BOLD_GREEN " ] < " C_RESET "\n\n");
    if (input_at_end()) break;
  }
  // The line readers never leave part of a line behind, so nothing is discarded
  // here: a discard would swallow the next command typed.
}

bool reloads_configuration(options_route route) { return route == options_route::settings_reloaded; }

// The option names in the interface language; a reloaded configuration also brings
// its own language and side keys, followed as the language setter follows its own.
void translate_names(bool reloaded, molk_config* cfg) {
  opt__translate_opt_names_to_locale(cfg);
  if (reloaded) follow_interface_language(cfg);
}

// '11': runs option lines until going back, "0" or the end of input.
void options_menu(molk_config* cfg) {
  opt__translate_opt_names_to_locale(cfg);
  display_all_options(cfg, portrait_side_keys());
  std::string typed;
  bool reloaded = false;
  while (true) {
    // After the overview, before the next line.
    translate_names(reloaded, cfg);
    reloaded = false;
    typed.clear();
    // The overview and the wrong-input notice end with the options prompt already.
    if (simple_input_handler(128, typed, cfg) == 0 && typed.empty()) break;  // end of input goes back
    if (go_back(typed)) break;
    const options_route route = options_command_router(typed, cfg);
    reloaded = reloads_configuration(route);
    if (route == options_route::leave || input_at_end()) break;
    if (route != options_route::wrong_input) {
      molk_sleep(210000);
      display_all_options(cfg, portrait_side_keys());
    }
  }
  // The input may end right after a reload.
  if (reloaded) translate_names(reloaded, cfg);
}

route_outcome finish(route_outcome out, molk_config* cfg);

// The handlers of the command table.
route_outcome run_quote(std::string_view typed, molk_config* cfg) {
  print_quote("not-styled", typed, cfg);
  return route_outcome::silent;
}

route_outcome run_words(std::string_view, molk_config* cfg) {
  // A run on the words file of the options waits for ENTER; any other run
  // that leaves a file as the source ends with the success banner.
  if (decyph_words_command(cfg, follow_interface_language) == words_run_end::options_file_taken)
    fine_press_ENTER(cfg);
  else if (cfg->words_input_source_flag == 2)
    fine_command_completion(cfg);
  return route_outcome::going_back;
}

// A command that is done when it returns, then goes back to the menu.
template <void (*command)(molk_config*)>
route_outcome run_and_go_back(std::string_view, molk_config* cfg) {
  command(cfg);
  return route_outcome::going_back;
}

// The same for a command whose prompt takes the language shortcut.
template <void (*command)(molk_config*, language_follower)>
route_outcome run_following_and_go_back(std::string_view, molk_config* cfg) {
  command(cfg, follow_interface_language);
  return route_outcome::going_back;
}

// '45' runs '44' from its prompt by the table's code of it.
route_outcome run_search(std::string_view, molk_config* cfg) {
  search_in_dict_command(cfg, follow_interface_language, main_command_of(menu_command::words_44)->digits);
  return route_outcome::going_back;
}

route_outcome run_options(std::string_view, molk_config* cfg) {
  options_menu(cfg);
  return route_outcome::silent;
}

route_outcome run_quit(std::string_view, molk_config*) { return route_outcome::quit; }

using mg = menu_group;
const main_command kMainCommands[] = {
    {menu_command::words_44, "44", "hn", "яи", {}, run_words,
     {"ять речевые имена", "heed speech names"}, mg::speech_names, true},
    {menu_command::search_45, "45", "", "", {}, run_search,
     {"наиск речевых имён", "search speech names"}, mg::speech_names, true},
    {menu_command::portrait_55, "55", "dp", "лч", {}, run_and_go_back<date_loop>,
     {"облечь времь", "draw time-portrait"}, mg::time_marks, true},
    {menu_command::range_66, "66", "ll", "дд", {}, run_following_and_go_back<draw_portrait_sequence_command>,
     {"облечь череду времён", "draw range portraits"}, mg::time_marks, true},
    {menu_command::lists_77, "77", "cg", "дл", {}, run_following_and_go_back<decyph_lists_command>,
     {"картотека времок", "time-marks cartotheque"}, mg::time_marks, true},
    {menu_command::close_look_33, "33", "sl", "ро", {}, run_following_and_go_back<do_algo__close_look>,
     {"два облекания", "two symbolisations"}, mg::ennoia_orders, false},
    {menu_command::numeric_21, "21", "nv", "кл", {}, run_following_and_go_back<do_algo__numeric>,
     {"количественные числа", "quantitative noumers"}, mg::ennoia_orders, false},
    {menu_command::alphabetic_22, "22", "av", "бв", {}, run_following_and_go_back<do_algo__alphabetic>,
     {"буквосочетания", "alphabetic sequences"}, mg::ennoia_orders, false},
    {menu_command::calendaric_23, "23", "tm", "вр", {}, run_following_and_go_back<do_algo__calendaric>,
     {"времи годовода", "calendaric time-marks"}, mg::ennoia_orders, false},
    {menu_command::options_11, "11", "op", "оп", {}, run_options, {"настройки", "options"}, mg::closing,
     false},
    {menu_command::quit, "0", "q", "й", {"Q", "Й"}, run_quit, {"выход", "quit"}, mg::closing, false},
    // Shown apart: the quotations have no row, '7' stands in the information box.
    {menu_command::quote, "", "vr", "ст", {}, run_quote, {}, mg::hidden, false},
    {menu_command::info_7, "7", "", "", {}, run_and_go_back<display_info_7_submenu>,
     {"Общий обзор", "Common info"}, mg::hidden, false},
};

}  // namespace

std::span<const main_command> main_commands() { return kMainCommands; }

const main_command* main_command_of(menu_command cmd) {
  for (const main_command& c : kMainCommands)
    if (c.cmd == cmd) return &c;
  return nullptr;
}

std::vector<std::string> main_command_codes(const main_command& c) {
  std::vector<std::string> out;
  for (std::string code : {std::string(c.digits), std::string(c.latin), std::string(c.cyrillic),
                           latin_keys_on_russian_layout(c.latin), russian_keys_on_latin_layout(c.cyrillic),
                           std::string(c.capitals[0]), std::string(c.capitals[1])})
    if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(std::move(code));
  return out;
}

const main_command* find_main_command(std::string_view t) {
  if (t.empty()) return nullptr;
  for (const main_command& c : kMainCommands)
    for (const std::string& code : main_command_codes(c))
      if (t == code) return &c;
  return nullptr;
}

menu_command find_menu_command(std::string_view t) {
  if (const main_command* c = find_main_command(t)) return c->cmd;
  if (in_x_match_len2(5, t, "?", "h", "р", "ч", "x")) return menu_command::help;
  return menu_command::none;
}


command_span::command_span() { platform_busy_memo_begin(); }
command_span::~command_span() { platform_busy_memo_end(); }

route_outcome menu_command_router(char* line, molk_config* cfg) {
  const command_span span;
  // A '+' anywhere asks for the result in a file as well.
  if (char* plus = std::strchr(line, '+')) {
    cfg->write_to_file_flag = 1;
    std::memmove(plus, plus + 1, std::strlen(plus + 1) + 1);
  } else {
    cfg->write_to_file_flag = 0;
  }
  std::string typed(line);

  if (opts__shortcuts_check__allover(typed, cfg, follow_interface_language)) return finish(route_outcome::silent, cfg);
  route_outcome out = route_outcome::wrong_input;
  if (const main_command* c = find_main_command(typed)) {
    out = c->run(typed, cfg);
  } else if (find_menu_command(typed) == menu_command::help) {
    guide__find_in_usebook(typed, cfg);
    out = route_outcome::pause;
  }
  return finish(out, cfg);
}

namespace {
route_outcome finish(route_outcome out, molk_config* cfg) {
  switch (out) {
    case route_outcome::silent:
    case route_outcome::quit:
      break;
    case route_outcome::going_back:
      fine_return_back_msg(cfg);
      break;
    case route_outcome::pause:
      fine_press_ENTER(cfg);
      break;
    case route_outcome::wrong_input:
      fine_wrong_input_msg(cfg);
      break;
  }
  return out;
}
}  // namespace
