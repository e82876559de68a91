// The main-menu command router: decides what a typed line asks for, runs it
// and prints the closing notice.
#pragma once
#include <string_view>

#include "base/config.h"

// What a typed line asks for.
enum class menu_command {
  none, quote, words_44, search_45, close_look_33, numeric_21, alphabetic_22, calendaric_23,
  portrait_55, range_66, lists_77, options_11, info_7, quit, help
};

// The command of a line (after the '+' is taken out): codes match the whole
// line exactly; a line that is no code but begins with a help key is a help query.
menu_command find_menu_command(std::string_view line);

// What the router printed after the command.
enum class route_outcome { silent, going_back, pause, wrong_input };

// Routes the line held in cfg->menu_input. Afterwards menu_input holds "0" when
// the main loop is to end, "wrong-input" after a line that matched nothing, a
// line beginning with '-' after the options menu, or what the command left.
route_outcome menu_command_router(char* line, molk_config* cfg);
// '33' through its wrapper.
void do_algo__close_look__cmd(molk_config* cfg);
void do_algo__numeric__cmd(molk_config* cfg);
void do_algo__alphabetic__cmd(molk_config* cfg);
void do_algo__calendaric__cmd(molk_config* cfg);
