// The program's entry and start-up: the record filled in a fixed order, the
// working folders, files and samples, the configuration files, the main loop
// and the exit.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/config.h"

// The one configuration and run-state record of the program: app owns it and
// passes it down to every layer as a parameter.
extern molk_config molk_c0;

// The whole run of the program; returns its exit code.
int molk_main(int argc, char** argv);
// A run that a stop ended returns this plus the signal, as a shell shows a program
// the signal ended, after leaving as "0" does.
inline constexpr int kStoppedStatus = 128;

// Fills the record and the working environment; *first_run := 1 when no
// configuration file exists.
void initialize_molk(molk_config* cfg, int16_t* first_run);
// Its steps up to the configuration files read: *first_run as above.
void init_molk_settings(molk_config* cfg, int16_t* first_run);
// Its last step: the stamp check of the writable dictionaries and, when both are
// missing or empty, the initial dictionaries writer.
void init_molk_dictionaries(molk_config* cfg);
// The seven working folders, in order.
void init_molk_folders(molk_config* cfg);
// The empty output and log files, and the daily log name.
void init_molk_output_files(molk_config* cfg);
// The three samples, each only when its file is missing.
void init_molk_samples(molk_config* cfg);
// Writes a sample file made of the pieces, only when it is missing.
void init_MOLK_sample(const molk_config* cfg, std::string_view path, std::initializer_list<std::string_view> pieces);
// The first-run language screen; 1 when a language was chosen, 0 when the user went
// back (the Russian default stands), -1 when the input ended before either.
int init_choose_interface_lang(molk_config* cfg);
// Start date and time texts of the record.
void init_create_fine_today_timestamp(molk_config* cfg, std::string_view date_colour, std::string_view dot_colour);
// The main loop: menu, prompt, router, until "0" or the end of input.
void molk_main_loop(molk_config* cfg);
// Saves the record as the user configuration, names as they are.
void save_user_settings_as_they_are(molk_config* cfg);
// The exit: farewell, names rebuilt, user configuration saved, figures, log.
void molk_exit(molk_config* cfg);
