// Drawing one time portrait from a chronomark: the entry point of commands
// '55' and '77', and the one date of a range of command '66'.
#pragma once
#include <cstdint>

#include "numerology/calendaric_name.h"
#include "portraits/portrait_output.h"

struct molk_config;

// Builds, fills, prints and (on '+') writes the portrait of cm for command cmd.
// Views 4 and 5 draw with the planes "69" and "69 12"; the user's planes are
// back in force afterwards, whatever happened. Planes holding 'e' draw nothing.
portrait_result decyphrate_one_chronomark(molk_config* cfg, const chronomark& cm,
                                          portrait_command cmd = portrait_command::cmd55);

// One date of a range (command '66'): the first n parts of values (year, month,
// day, hour, prima, secunda, then tertia and quarta or the millisecond by the
// name type) as a chronomark with no name, the parts beyond n empty, drawn
// through decyphrate_one_chronomark. The counter is not changed here.
portrait_result draw_portrait_sequence__draw_one(uint16_t n, uint64_t& counter, const calendaric_name_ints& values,
                                                 molk_config* cfg);
