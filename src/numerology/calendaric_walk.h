// The walk through every calendaric name of one width between two names, in
// calendar order. The commands that walk ('23' prints a row per name, '66'
// draws a portrait per name) hand it their per-name work.
#pragma once
#include <cstdint>
#include <functional>

#include "numerology/calendaric_name.h"

struct molk_config;

// The caller's work during a walk.
struct calendaric_walk_calls {
  // One name: its parts (the first `width` of them make it), the walk level it
  // was met at (1 year .. 8) and its place in the walk (from 1). False stops the walk.
  std::function<bool(const calendaric_name_ints& pos, uint16_t width, int level, uint64_t place)> name;
  // A unit below the year begins again at 1 (the screens mark it with a blank line).
  std::function<void()> unit_restart;
};

// How a walk ended.
struct calendaric_walk_result {
  uint64_t names = 0;          // names walked
  bool type_mismatch = false;  // a width of 7 or 8 under a name type that has no seventh part: stopped there
};

// Walks every name of the width (1..8; none for another) from first to last
// under the active name type and calendar. Under name type 7 a width of 8 is
// walked as 7: the name ends in its millisecond. Prints nothing.
calendaric_walk_result walk_calendaric_names(const chronomark& first, const chronomark& last, uint16_t width,
                                             const molk_config* cfg, const calendaric_walk_calls& calls);
// The notice of a walk that stopped on a type mismatch.
void notify_walk_type_mismatch(const molk_config* cfg);
// The number of names the walk from first to last would meet, counted up to limit
// at most (a ray may hold far more names than can be counted); prints nothing.
uint64_t count_clndr_names(const chronomark& first, const chronomark& last, uint16_t width, uint64_t limit,
                           const molk_config* cfg);
// 1 when the position's first `level` parts equal those of the chronomark.
int is_loop_at_init_point_except_curr(const calendaric_name_ints& pos, const chronomark& cm, int level,
                                      const molk_config* cfg);
