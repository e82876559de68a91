// The hot timelet: the user's stored time mark and name written back as a
// time-name text of a chosen width, and the time-name text of a chronomark.
#pragma once
#include <string>

struct molk_config;
struct chronomark;

// 1 with the time-name of width n (1..8) of the hot time mark, a blank and the
// stored name in out (any other width: the stored mark and name as they are);
// 0 with a notice when no hot time mark can be parsed.
int create_hot_timelet(int n, std::string* out, molk_config* cfg);
// The time-name text of width n of the chronomark in the active unit order;
// nothing for a width, order or name type it has no form for.
void timename_from_clndr_name(int n, std::string* out, const chronomark& cm, const molk_config* cfg);
// The time mark as the time-marks dump keeps it: the name text, smallest unit
// first. Eight parts under the millisecond type hold only seven (the first typed
// part is dropped): a "0" stands in its place, so that the recall reads eight.
std::string dumped_mark_text(const chronomark& cm, const molk_config* cfg);
// Rewrites a line of a time mark written smallest unit first (as the time-marks
// dump keeps it, whatever order it was typed in) and its name into the unit order
// in force, so that it parses into the same time mark; false, with the parser's
// notice, when it is no time mark.
bool dumped_mark_in_order_in_force(std::string* line, molk_config* cfg);
