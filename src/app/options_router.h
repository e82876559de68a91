// The options menu (main-menu command '11'): the router from a typed option code
// to its setter, and the interface-language setter.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "options/option_keys.h"

struct molk_config;

// What options_command_router did with a typed line.
enum class options_route : uint8_t {
  option_set,         // ran the setter of the option code typed and printed the success banner
  settings_reloaded,  // the same for a reload of a settings file, which brings its own language
  leave,              // "0" or "b" exactly: the going-back notice, and the options menu ends
  back_notice,        // any other line beginning with '0' or 'b': the going-back notice only
  wrong_input,        // the wrong-input notice and the options prompt
};

// Runs the setter of the option code typed and prints the success banner (also
// after a setter left by going back); else the going-back notice, or the
// wrong-input notice with the options prompt.
options_route options_command_router(std::string_view typed, molk_config* cfg);
// The interface-language setter (code "mlk").
void opt__menu_language(molk_config* cfg);

// Number of the option code (1..42) that text names in one of its typed forms, else 0.
int option_code_number(std::string_view text);
// The setter '11' runs for a key.
option_setter options_menu_setter(option_key key);
