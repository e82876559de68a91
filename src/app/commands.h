// Entry points of the commands and services that the main-menu router and the
// start-up call. Each is defined by its own module.
#pragma once
#include <string_view>

#include "explain/explain.h"
#include "guide/guidebook.h"
#include "guide/info_sections.h"
#include "options/option_names.h"
#include "options/options_overview.h"
#include "app/options_router.h"
#include "options/shortcuts.h"
#include "base/config.h"
#include "words/cmd44.h"
#include "words/cmd45.h"
#include "words/dict_files.h"

// '55': loads the portrait dictionaries chosen in the configuration.
void upload_portrait_dicts(molk_config* cfg);
// '55': handles one date input (portraits/cmd55.cc); sets *exit_flag to 1 when the
// user goes back. Returns 0 when no portrait was output, else 1.
int decyph_one_date_command(molk_config* cfg, int* exit_flag);
// '66': portraits over a range of calendaric names, until the user goes back.
void draw_portrait_sequence_command(molk_config* cfg);
// '77': the cartotheque command, until the user goes back.
void decyph_lists_command(molk_config* cfg);
// Writes the initial dictionaries from the embedded word sets.
void molktool__dicts_initializer();
