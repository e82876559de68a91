// Option services the explanatory commands call whose modules are still being
// written. Each has a weak stand-in in explain_pending.cc that the real
// definition replaces; both files go once the options module has them all.
#pragma once
#include <string_view>

struct molk_config;

int opts__shortcuts_check__cmd_21(std::string_view line, molk_config* cfg);
int opts__shortcuts_check__cmd_22(std::string_view line, molk_config* cfg);
int opts__shortcuts_check__cmd_23(std::string_view line, molk_config* cfg);
int opts__shortcuts_check__cmd_33(std::string_view line, molk_config* cfg);
void opt__calendaric_name_order(molk_config* cfg);
void opt__calendaric_name_type(molk_config* cfg);
void opt__calendar(molk_config* cfg);
