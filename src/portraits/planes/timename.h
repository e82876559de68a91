// Plane 5: the time-name symbolisation, note, names clouds and symbol-name chains.
#pragma once

#include "portraits/side_table.h"

void prtrt_constr___vremen__complete_symbolisation(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___vremen__note(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__vremen_words_blob_name(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__vremen_words_blob_krone(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___vremen__instantive_symbol_name_chains__horizontal(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___vremen__instantive_symbol_name_chains__vertical(const time_portrait& tp, const molk_config& cfg, out_buf& out);
