// Plane 3: the trines; each side is the plane preheader, one view over the trines in force and the postfooter.
#pragma once

#include "portraits/side_table.h"

void side__trines_view_1(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_1s(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_2(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_2s(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_3(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_3s(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_4(const time_portrait& tp, const molk_config& cfg, out_buf& out);
