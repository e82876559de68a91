#include "portraits/planes/express.h"

// Not built yet: each side composes nothing.
void short_initials(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___all_express__square_view(const time_portrait&, const molk_config&, out_buf&) {}
