// The first and last names of a walk through calendaric names, read from one
// typed line in the four forms that commands '23' and '66' take: a range
// "A--B", a ray "A+" (to the last allowed name), a sequence "B." (from the first
// allowed name) and a single name.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "numerology/calendaric_name.h"

struct molk_config;

// What became of one typed line.
enum class range_reading {
  read,      // first, last and width hold a walk (the order is not checked yet)
  canceled,  // a name was refused or the widths differ: notices and "query canceled" shown
  mixed,     // "--" and "+" together: "something is typed incorrectly" shown
};

// Parses a non-empty line into first and last (zero-filled here) and their width.
range_reading read_calendaric_range(std::string_view input, chronomark* first, chronomark* last, uint16_t* width,
                                    molk_config* cfg);

// 1 when last is not before first; else 0 after the notice and "query canceled".
int calendaric_range_in_order(const molk_config* cfg, const chronomark& first, const chronomark& last);

// The first and the last allowed name text of a width (1..8) in the active name
// order, as typed: the first has its smallest part 1 and the others 0 (a year alone
// is 1; a quarta's tertia is 1 too); the last has every part at its top in the
// active calendar and name type, in the year 999999. Empty for another width.
std::string first_allowed_calendaric_name(int width, const molk_config* cfg);
std::string last_allowed_calendaric_name(int width, const molk_config* cfg);
