// The three linear views of a time portrait: the inn totals of the ten digits
// as one line of counts, as columns of strokes, and both with a heading. Each
// appends to the output buffer it is given and never prints.
#pragma once

#include "portraits/side_table.h"

// View 1: one line of the ten inn totals.
void decyph_one_date__portrait__linear_quantities(const time_portrait& tp, const molk_config& cfg, out_buf& out);
// View 2: the totals as columns of strokes, six to a line, under two rules.
void decyph_one_date__portrait__linear_strokes(const time_portrait& tp, const molk_config& cfg, out_buf& out);
// View 3: a heading, the stroke columns, a star line and a line of counts.
void decyph_one_date__portrait__linear_combined(const time_portrait& tp, const molk_config& cfg, out_buf& out);
