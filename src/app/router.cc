#include "app/router.h"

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

}  // namespace

menu_command find_menu_command(std::string_view t) {
  struct codes {
    menu_command cmd;
    std::initializer_list<std::string_view> forms;
  };
  static const codes table[] = {
      {menu_command::quote, {"vr", "мк", "ст", "cn"}},
      {menu_command::words_44, {"44", "hn", "рт", "яи", "zb"}},
      {menu_command::search_45, {"45"}},
      {menu_command::close_look_33, {"33", "sl", "ыд", "ро", "hj"}},
      {menu_command::numeric_21, {"21", "nv", "тм", "кл", "rk"}},
      {menu_command::alphabetic_22, {"22", "av", "фм", "бв", ",d"}},
      {menu_command::calendaric_23, {"23", "tm", "еь", "вр", "dh"}},
      {menu_command::portrait_55, {"55", "dp", "вз", "лч", "kx"}},
      {menu_command::range_66, {"66", "дд", "ll"}},
      {menu_command::lists_77, {"77", "дл", "cg"}},
      {menu_command::options_11, {"11", "op", "щз", "оп", "jg"}},
      {menu_command::info_7, {"7"}},
      {menu_command::quit, {"0", "q", "Q", "й", "Й"}},
  };
  for (const codes& c : table)
    for (std::string_view form : c.forms)
      if (t == form) return c.cmd;
  if (in_x_match_len2(5, t, "?", "h", "р", "ч", "x")) return menu_command::help;
  return menu_command::none;
}

void do_algo__close_look__cmd(molk_config* cfg) { do_algo__close_look(cfg, follow_interface_language); }
void do_algo__numeric__cmd(molk_config* cfg) { do_algo__numeric(cfg, follow_interface_language); }
void do_algo__alphabetic__cmd(molk_config* cfg) { do_algo__alphabetic(cfg, follow_interface_language); }
void do_algo__calendaric__cmd(molk_config* cfg) { do_algo__calendaric(cfg, follow_interface_language); }

route_outcome menu_command_router(char* line, molk_config* cfg) {
  // A '+' anywhere asks for the result in a file as well.
  if (char* plus = std::strchr(line, '+')) {
    cfg->write_to_file_flag = 1;
    std::memmove(plus, plus + 1, std::strlen(plus + 1) + 1);
  } else {
    cfg->write_to_file_flag = 0;
  }
  std::string typed(line);

  route_outcome out = route_outcome::silent;
  if (opts__shortcuts_check__allover(typed, cfg, follow_interface_language)) return finish(out, cfg);
  switch (find_menu_command(typed)) {
    case menu_command::quote:
      print_quote("not-styled", typed, cfg);
      break;
    case menu_command::words_44:
      // A run on the words file of the options waits for ENTER; any other run
      // that leaves a file as the source ends with the success banner.
      if (decyph_words_command(cfg, follow_interface_language) == words_run_end::options_file_taken)
        fine_press_ENTER(cfg);
      else if (cfg->words_input_source_flag == 2)
        fine_command_completion(cfg);
      out = route_outcome::going_back;
      break;
    case menu_command::search_45:
      search_in_dict_command(cfg, follow_interface_language);
      out = route_outcome::going_back;
      break;
    case menu_command::close_look_33:
      do_algo__close_look__cmd(cfg);
      out = route_outcome::going_back;
      break;
    case menu_command::numeric_21:
      do_algo__numeric__cmd(cfg);
      out = route_outcome::going_back;
      break;
    case menu_command::alphabetic_22:
      do_algo__alphabetic__cmd(cfg);
      out = route_outcome::going_back;
      break;
    case menu_command::calendaric_23:
      do_algo__calendaric__cmd(cfg);
      out = route_outcome::going_back;
      break;
    case menu_command::portrait_55:
      date_loop(cfg);
      out = route_outcome::going_back;
      break;
    case menu_command::range_66:
      draw_portrait_sequence_command(cfg, follow_interface_language);
      out = route_outcome::going_back;
      break;
    case menu_command::lists_77:
      decyph_lists_command(cfg, follow_interface_language);
      out = route_outcome::going_back;
      break;
    case menu_command::options_11:
      options_menu(cfg);
      break;
    case menu_command::info_7:
      display_info_7_submenu(cfg);
      out = route_outcome::going_back;
      break;
    case menu_command::quit:
      out = route_outcome::quit;
      break;
    case menu_command::help:
      guide__find_in_usebook(typed, cfg);
      out = route_outcome::pause;
      break;
    case menu_command::none:
      out = route_outcome::wrong_input;
      break;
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
