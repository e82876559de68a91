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

// What the router printed after the command (nothing, the going-back notice, the
// pause, the wrong-input notice), or quit: nothing printed, the main loop ends.
enum class route_outcome { silent, going_back, pause, wrong_input, quit };

// Routes a typed main-menu line (in practice cfg->menu_input): takes its '+' out,
// so that the line then holds the code as the commands see it, and runs the command.
route_outcome menu_command_router(char* line, molk_config* cfg);
// '33' through its wrapper.
void do_algo__close_look__cmd(molk_config* cfg);
void do_algo__numeric__cmd(molk_config* cfg);
void do_algo__alphabetic__cmd(molk_config* cfg);
void do_algo__calendaric__cmd(molk_config* cfg);
