#include "options/shortcuts.h"

// The shortcut sets are filled in with the options menu.
int opts__shortcuts_check__allover(std::string_view, molk_config*) { return 0; }
int opts__shortcuts_check__cmd_44(std::string_view, molk_config*) { return 0; }
