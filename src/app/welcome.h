// The dress of every run: the start-up picture, the first-run greeting, the
// start-up decoration with quotations, the menu figures and the exit figures.
#pragma once
#include "base/config.h"

// The green start-up picture (narrow or wide by screen mode).
void molk_ascii_photo(molk_config* cfg);
// Runs the first-run greeting.
void display_welcome_message(molk_config* cfg);
// Spaced name, version, "hi there!", the slow star line and a pause.
void the_first_welcome(molk_config* cfg);
// The slow star line.
void init_fine_slow_loading(molk_config* cfg);
// The decoration with quotations shown at every start but the first.
void display_startup_styled_finery(molk_config* cfg);
// The dark and the light menu figures.
void print_molk_menu_dark_finery(molk_config* cfg);
void print_molk_menu_light_finery(molk_config* cfg);
// The menu figures of the active work-mode styles.
void display_menu_styled_finery(molk_config* cfg);
// The exit figures of the active work-mode styles.
void display_endover_styled_finery(molk_config* cfg);
