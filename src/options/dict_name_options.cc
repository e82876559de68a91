/*
 * Asks for a new file name for the first or second writable dictionary and stores it; any other
 * kind returns at once, before any screen is shown. A failed read, a go-back answer or an empty
 * answer leaves the field as it was, and a stored name is followed by the name translation and a
 * notice.
 */
#include "options/dict_name_options.h"

#include <string>

#include "options/option_names.h"
#include "options/option_services.h"
#include "shell/colors.h"
#include "shell/config.h"
#include "shell/keywords.h"
#include "shell/prompts.h"

// A plain name entry; the dictionary-name screens come with their own options.
void opt__set_name_of_a_dict(const char* kind, int n, molk_config* cfg) {
  if (std::string_view(kind) != "writable") return;
  char* field = n == 1 ? cfg->filename_dict_1 : cfg->filename_dict_2;
  molk_opts_header_ofor(cfg);
  show_current_opt(0, 1, 0, field);
  molk_opts_promp_ofor__minimal(cfg);
  std::string answer;
  if (!set_stringy_option("256", answer) || go_back(answer) || answer.empty()) return;
  copy_to_field(field, sizeof(cfg->filename_dict_1), answer);
  opt__translate_opt_names_to_locale(cfg);
  fine_option(C_CYAN "словарь теперь: " C_BOLD_GREEN "%s", C_CYAN "dictionary now is: " C_BOLD_GREEN "%s", field);
}
