#include "portraits/planes/inns.h"

// Not built yet: each side composes nothing.
void prtrt_constr___inns__3_names_direct_list(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___inns__3_names_indirect_list(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___inns__name_tablets(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___inns__growth_table(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___inns__growth_list(const time_portrait&, const molk_config&, out_buf&) {}
