/*
 * Gives each of the seven trines side functions declared in the header a body that ignores the
 * portrait and the configuration and leaves the output buffer untouched, so a call adds no text.
 */
#include "portraits/planes/trines.h"

// Not built yet: each side composes nothing.
void side__trines_view_1(const time_portrait&, const molk_config&, out_buf&) {}
void side__trines_view_1s(const time_portrait&, const molk_config&, out_buf&) {}
void side__trines_view_2(const time_portrait&, const molk_config&, out_buf&) {}
void side__trines_view_2s(const time_portrait&, const molk_config&, out_buf&) {}
void side__trines_view_3(const time_portrait&, const molk_config&, out_buf&) {}
void side__trines_view_3s(const time_portrait&, const molk_config&, out_buf&) {}
void side__trines_view_4(const time_portrait&, const molk_config&, out_buf&) {}
