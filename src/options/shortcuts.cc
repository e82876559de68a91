#include "options/shortcuts.h"

#include "options/option_names.h"
#include "options/option_services.h"
#include "shell/colors.h"
#include "shell/config.h"
#include "shell/output.h"

// The shortcut sets are filled in with the options menu.
int opts__shortcuts_check__allover(std::string_view, molk_config*) { return 0; }
int opts__shortcuts_check__cmd_44(std::string_view, molk_config*) { return 0; }

int opts__shortcuts_check__cmd_45(std::string_view line, molk_config* cfg) {
  std::string_view key;
  for (std::string_view k : {"vi", "ви", "db", "мш"})
    if (line.substr(0, k.size()) == k) key = k;
  if (key.empty() || line.size() <= key.size() || line.find_first_of("0123456789") == std::string_view::npos) return 0;
  size_t view = line.find_first_of("1234");
  if (view == std::string_view::npos) {
    opt__fine_no_such_opt();
  } else {
    cfg->words_output_view_flag = line[view] - '0';
    opt__translate_opt_names_to_locale(cfg);
  }
  console_write(C_RESET "\n\n\n");
  return 1;
}
