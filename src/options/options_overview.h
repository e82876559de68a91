// The options overview of menu '11', the portrait sides and dictionaries tables,
// and the summary of the portrait settings shown by the portrait prompts.
#pragma once
#include <string_view>

struct molk_config;

// Every setting with its code and value, ending with the option prompt.
void display_all_options(molk_config* cfg);
// form: "options-menu", "cmd-55-cmd-77" or "sides-menu".
void display_opt__all_options__portrait_sides_finer2(molk_config* cfg, std::string_view form);
// form: "options-menu" or "cmd-55-cmd-77".
void display_opt__all_options__portrait_dicts(molk_config* cfg, std::string_view form);
// The portrait settings in force; always 0.
int display_opt__show_setup_vals_cmd_55_77(molk_config* cfg);
