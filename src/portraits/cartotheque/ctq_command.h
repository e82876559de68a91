// Command '77': the cartotheque prompt loop. It loads the cartotheque file of
// the options, shows and edits its lists and draws the portraits of the records
// a query names, until the user goes back. The main-menu router starts it
// through decyph_lists_command.
#pragma once
#include <cstddef>
#include <string>

#include "options/option_keys.h"

struct molk_config;
struct ctq_lists;
struct ctq_position_map;

inline constexpr size_t kCtqInputSize = 511;  // a longer typed line is dropped whole, with a notice

// What a pass leaves for the run: stay, or reload the tables from the file.
inline constexpr char kCtqStay = '-';
inline constexpr char kCtqReload = 'c';

// '77': the cartotheque command, until the user goes back; a language changed at
// its prompt is followed by follow.
void decyph_lists_command(molk_config* cfg, language_follower follow);
// One pass: prompt, read, act. Sets status; input holds afterwards what was
// read ("b" at the end of input), or what the filling loop left in it.
void decyph_lists_command_input_processing(char& status, std::string& input, ctq_lists& lists, ctq_position_map& map,
                                           molk_config* cfg, language_follower follow);
