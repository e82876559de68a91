#include "app/router.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/options_router.h"
#include "app/quotes.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "explain/explain.h"
#include "guide/guidebook.h"
#include "guide/info_menu.h"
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

constexpr size_t kLineSize = sizeof(molk_config::menu_input);

void set_line(char* line, const char* text) { std::snprintf(line, kLineSize, "%s", text); }

void date_loop(molk_config* cfg) {
  int exit_flag = 0;
  while (exit_flag != 1) {
    upload_portrait_dicts(cfg);
    int r = decyph_one_date_command(cfg, &exit_flag);
    if (r != 0 && exit_flag != 1)
      fine_notify_no_nl(C_BOLD_GREEN "\n\n\n        > [ " C_GREEN "облечение завершено" C_BOLD_GREEN " ] < " C_RESET "\n\n",
                        C_BOLD_GREEN "\n\n\n        > [ " C_GREEN "portrait is created" C_BOLD_GREEN " ] < " C_RESET "\n\n");
    if (input_at_end()) break;
  }
  // The line readers never leave part of a line behind, so nothing is discarded
  // here: a discard would swallow the next command typed.
}

void options_menu(char* line, molk_config* cfg) {
  opt__translate_opt_names_to_locale(cfg);
  display_all_options(cfg, portrait_side_keys());
  while (true) {
    opt__translate_opt_names_to_locale(cfg);
    line[0] = '\0';
    // The overview and the wrong-input notice end with the options prompt already.
    if (simple_input_handler(128, line, cfg) == 0 && line[0] == '\0') {
      set_line(line, "b");  // end of input goes back
      break;
    }
    if (go_back(line)) {
      set_line(line, "b");
      break;
    }
    options_command_router(line, cfg);
    if (match(line, "0") || match(line, "b")) break;
    if (input_at_end()) break;
    if (!match(line, "wrong-input")) {
      molk_sleep(210000);
      display_all_options(cfg, portrait_side_keys());
    }
  }
  line[0] = '-';
}

route_outcome finish(route_outcome out, char* line, molk_config* cfg);

// The handlers of the command table.
route_outcome run_quote(char*, std::string_view typed, molk_config* cfg) {
  print_quote("not-styled", typed, cfg);
  return route_outcome::silent;
}

route_outcome run_words(char* line, std::string_view, molk_config* cfg) {
  decyph_words_command(cfg);
  if (cfg->words_input_source_flag == 2 && !match(line, "b-file-reject"))
    fine_command_completion(cfg);
  else if (match(line, "b-file-reject"))
    fine_press_ENTER(cfg);
  return route_outcome::going_back;
}

// A command that is done when it returns, then goes back to the menu.
template <void (*command)(molk_config*)>
route_outcome run_and_go_back(char*, std::string_view, molk_config* cfg) {
  command(cfg);
  return route_outcome::going_back;
}

route_outcome run_options(char* line, std::string_view, molk_config* cfg) {
  options_menu(line, cfg);
  return route_outcome::silent;
}

route_outcome run_quit(char* line, std::string_view, molk_config*) {
  set_line(line, "0");
  return route_outcome::silent;
}

using mg = menu_group;
const main_command kMainCommands[] = {
    {menu_command::words_44, "44", "hn", "яи", {"рт", "zb"}, run_words,
     {"ять речевые имена", "heed speech names"}, mg::speech_names, true},
    {menu_command::search_45, "45", "", "", {}, run_and_go_back<search_in_dict_command>,
     {"наиск речевых имён", "search speech names"}, mg::speech_names, true},
    {menu_command::portrait_55, "55", "dp", "лч", {"вз", "kx"}, run_and_go_back<date_loop>,
     {"облечь времь", "draw time-portrait"}, mg::time_marks, true},
    {menu_command::range_66, "66", "ll", "дд", {}, run_and_go_back<draw_portrait_sequence_command>,
     {"облечь череду времён", "draw range portraits"}, mg::time_marks, true},
    {menu_command::lists_77, "77", "cg", "дл", {}, run_and_go_back<decyph_lists_command>,
     {"картотека времок", "time-marks cartotheque"}, mg::time_marks, true},
    {menu_command::close_look_33, "33", "sl", "ро", {"ыд", "hj"}, run_and_go_back<do_algo__close_look__cmd>,
     {"два облекания", "two symbolisations"}, mg::ennoia_orders, false},
    {menu_command::numeric_21, "21", "nv", "кл", {"тм", "rk"}, run_and_go_back<do_algo__numeric>,
     {"количественные числа", "quantitative noumers"}, mg::ennoia_orders, false},
    {menu_command::alphabetic_22, "22", "av", "бв", {"фм", ",d"}, run_and_go_back<do_algo__alphabetic>,
     {"буквосочетания", "alphabetic sequences"}, mg::ennoia_orders, false},
    {menu_command::calendaric_23, "23", "tm", "вр", {"еь", "dh"}, run_and_go_back<do_algo__calendaric>,
     {"времи годовода", "calendaric time-marks"}, mg::ennoia_orders, false},
    {menu_command::options_11, "11", "op", "оп", {"щз", "jg"}, run_options, {"настройки", "options"}, mg::closing,
     false},
    {menu_command::quit, "0", "q", "й", {"Q", "Й"}, run_quit, {"выход", "quit"}, mg::closing, false},
    // Shown apart: the quotations have no row, '7' stands in the information box.
    {menu_command::quote, "", "vr", "ст", {"мк", "cn"}, run_quote, {}, mg::hidden, false},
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

const main_command* find_main_command(std::string_view t) {
  if (t.empty()) return nullptr;
  for (const main_command& c : kMainCommands)
    for (std::string_view code : {c.digits, c.latin, c.cyrillic, c.also[0], c.also[1]})
      if (t == code) return &c;
  return nullptr;
}

menu_command find_menu_command(std::string_view t) {
  if (const main_command* c = find_main_command(t)) return c->cmd;
  if (in_x_match_len2(5, t, "?", "h", "р", "ч", "x")) return menu_command::help;
  return menu_command::none;
}

void do_algo__close_look__cmd(molk_config* cfg) { do_algo__close_look(cfg); }
void do_algo__numeric__cmd(molk_config* cfg) { do_algo__numeric(cfg); }
void do_algo__alphabetic__cmd(molk_config* cfg) { do_algo__alphabetic(cfg); }
void do_algo__calendaric__cmd(molk_config* cfg) { do_algo__calendaric(cfg); }

route_outcome menu_command_router(char* line, molk_config* cfg) {
  // A '+' anywhere asks for the result in a file as well.
  if (char* plus = std::strchr(line, '+')) {
    cfg->write_to_file_flag = 1;
    std::memmove(plus, plus + 1, std::strlen(plus + 1) + 1);
  } else {
    cfg->write_to_file_flag = 0;
  }
  std::string typed(line);

  if (opts__shortcuts_check__allover(typed, cfg)) return finish(route_outcome::silent, line, cfg);
  route_outcome out = route_outcome::wrong_input;
  if (const main_command* c = find_main_command(typed)) {
    out = c->run(line, typed, cfg);
  } else if (find_menu_command(typed) == menu_command::help) {
    guide__find_in_usebook(typed, cfg);
    out = route_outcome::pause;
  }
  return finish(out, line, cfg);
}

namespace {
route_outcome finish(route_outcome out, char* line, molk_config* cfg) {
  switch (out) {
    case route_outcome::silent:
      break;
    case route_outcome::going_back:
      fine_return_back_msg(cfg);
      break;
    case route_outcome::pause:
      fine_press_ENTER(cfg);
      break;
    case route_outcome::wrong_input:
      fine_wrong_input_msg(cfg);
      set_line(line, "wrong-input");
      break;
  }
  return out;
}
}  // namespace
