// Plane 4: the time-mark krone, its signs and its named nodes.
#pragma once

#include "portraits/side_table.h"

void side__kronal_signs_view_1(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__kronal_names_tree(const time_portrait& tp, const molk_config& cfg, out_buf& out);
