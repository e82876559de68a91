// Plane 6, the square express view, and the short initials block that opens the other planes.
#pragma once

#include "portraits/side_table.h"

void short_initials(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___all_express__square_view(const time_portrait& tp, const molk_config& cfg, out_buf& out);
