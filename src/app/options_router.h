// The options menu (main-menu command '11'): the router from a typed option code
// to its setter, and the interface-language setter.
#pragma once
#include <string>
#include <string_view>

#include "options/option_keys.h"

struct molk_config;

// Runs the setter of the option code typed in line (a NUL-terminated text of at
// least 256 bytes, in practice molk_c0.menu_input) and prints the success banner;
// else the going-back notice, or the wrong-input notice with the options prompt and
// the line replaced by "wrong-input". Returns the row of the key run, else nullptr.
const option_key_row* options_command_router(char* line, molk_config* cfg);
// The interface-language setter (code "mlk").
void opt__menu_language(molk_config* cfg);

// Number of the option code (1..42) that text names in one of its typed forms, else 0.
int option_code_number(std::string_view text);
// The setter '11' runs for a key.
option_setter options_menu_setter(option_key key);
