#include "portraits/planes/timename.h"

// Not built yet: each side composes nothing.
void prtrt_constr___vremen__complete_symbolisation(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___vremen__note(const time_portrait&, const molk_config&, out_buf&) {}
void side__vremen_words_blob_name(const time_portrait&, const molk_config&, out_buf&) {}
void side__vremen_words_blob_krone(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___vremen__instantive_symbol_name_chains__horizontal(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___vremen__instantive_symbol_name_chains__vertical(const time_portrait&, const molk_config&, out_buf&) {}
