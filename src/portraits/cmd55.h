// Command '55': the date prompt with its keys, and one date of the command.
// The router's loop reloads the portrait dictionaries and calls
// decyph_one_date_command until the user goes back.
#pragma once
#include <cstddef>
#include <string_view>

#include "options/option_keys.h"
#include "portraits/portrait_output.h"

struct molk_config;
struct chronomark;

inline constexpr size_t kDateInputSize = 1024;  // the prompt's line: up to 1,023 bytes; a longer line is dropped whole
inline constexpr int kNoumerShiftDigits = 5;    // digits of N that "rl+N" / "rl-N" read
inline constexpr int kHotMarkUnitsMax = 8;      // "x1".."x8": units of the hot time-mark taken

// Prints the ornament that opens the portrait prompts, chosen by the work modes.
void draw_portrait__display_ornament(const molk_config& cfg);
// Runs the portrait option key that line is, among those the prompt of command
// offers (view, planes, sides, dictionaries, words; '55' and '66' also the name
// order and the zi sign), with that command's closing rule of an option block;
// false when the line is none of them.
bool draw_portrait__run_portrait_key(std::string_view line, molk_config* cfg, portrait_command command);
// Runs the settings view ("so") or the option key (view, planes, sides,
// dictionaries, words, zi, name order) that line is, with the closing rule of an
// option block; false when the line is none of them.
bool draw_portrait__run_option_key(std::string_view line, molk_config* cfg);
// Prints the lower part the date and range prompts share: the rule, the name
// order and the invitation to type.
void draw_portrait__display_prompt_tail(const molk_config& cfg);
// Prints the date prompt: ornament by work mode, hints, name order, invitation.
void draw_portrait__display_prompt(std::string_view label, molk_config* cfg);
// '55': handles one date input; sets *exit_flag to 1 when the user goes back.
// Returns 0 when no portrait was output, else 1. A language changed at the prompt
// is followed by follow.
int decyph_one_date_command(molk_config* cfg, int* exit_flag, language_follower follow);
// Reads lines until one parses into cm (flag unchanged) or the user goes back
// (flag 1; also at the end of input). Always 0.
int draw_portrait__handle_input(int* flag, chronomark* cm, molk_config* cfg, language_follower follow);
