// Plane 2: the twines, digit pairs with their charges.
#pragma once

#include "portraits/side_table.h"

void prtrt_constr___twine__all_twines_by_inn(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___twine__twines_summary(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___twine__tablets_of_overloads(const time_portrait& tp, const molk_config& cfg, out_buf& out);
