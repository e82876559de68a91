// Plane 1: the inns, one per digit, with their words, tablets and growth.
#pragma once

#include "portraits/side_table.h"

void prtrt_constr___inns__3_names_direct_list(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__3_names_indirect_list(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__name_tablets(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__growth_table(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__growth_list(const time_portrait& tp, const molk_config& cfg, out_buf& out);
