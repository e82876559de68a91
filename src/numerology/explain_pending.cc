// Weak stand-ins for option services still being written (see explain_pending.h).
#include "numerology/explain_pending.h"

// Weak definitions: a non-weak definition of the same name linked into the program takes the place
// of each one. These accept every line and config and return 0.
__attribute__((weak)) int opts__shortcuts_check__cmd_21(std::string_view, molk_config*) { return 0; }
__attribute__((weak)) int opts__shortcuts_check__cmd_22(std::string_view, molk_config*) { return 0; }
__attribute__((weak)) int opts__shortcuts_check__cmd_23(std::string_view, molk_config*) { return 0; }
__attribute__((weak)) int opts__shortcuts_check__cmd_33(std::string_view, molk_config*) { return 0; }
// The option setters do nothing here.
__attribute__((weak)) void opt__calendaric_name_order(molk_config*) {}
__attribute__((weak)) void opt__calendaric_name_type(molk_config*) {}
__attribute__((weak)) void opt__calendar(molk_config*) {}
