#include "portraits/planes/twines.h"

// Not built yet: each side composes nothing.
void prtrt_constr___twine__all_twines_by_inn(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___twine__twines_summary(const time_portrait&, const molk_config&, out_buf&) {}
void prtrt_constr___twine__tablets_of_overloads(const time_portrait&, const molk_config&, out_buf&) {}
