#include "portraits/planes/krone.h"

// Not built yet: each side composes nothing.
void side__kronal_signs_view_1(const time_portrait&, const molk_config&, out_buf&) {}
void side__kronal_names_tree(const time_portrait&, const molk_config&, out_buf&) {}
