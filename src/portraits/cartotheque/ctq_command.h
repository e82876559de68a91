// Command '77': the cartotheque prompt loop. It loads the cartotheque file of
// the options, shows and edits its lists and draws the portraits of the records
// a query names, until the user goes back. The main-menu router starts it
// through decyph_lists_command.
#pragma once
#include <cstddef>
#include <cstdint>

#include "options/option_keys.h"

struct molk_config;
struct ctq_lists;
struct ctq_position_map;

inline constexpr size_t kCtqInputSize = 511;  // a longer typed line is dropped whole, with a notice

// What a pass of the prompt leaves for the run.
enum class ctq_pass : uint8_t {
  stay,    // go on with the tables as they are
  reload,  // load the tables from the file again
  leave,   // a back keyword, "bb" in the filling loop or the end of input: '77' ends
};

// '77': the cartotheque command, until the user goes back; a language changed at
// its prompt is followed by follow.
void decyph_lists_command(molk_config* cfg, language_follower follow);
// One pass: prompt, read a line, act on it.
ctq_pass decyph_lists_command_input_processing(ctq_lists& lists, ctq_position_map& map, molk_config* cfg,
                                               language_follower follow);
