// The main menu screen; its rows come from the command table of the router.
#pragma once

#include "base/config.h"

// Prints the main menu screen in the interface language and screen mode.
void display_menu(molk_config* cfg);
