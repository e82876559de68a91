#include "options/alphabet_options.h"

#include <string>

#include "numerology/alphabet.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "shell/colors.h"
#include "shell/config.h"
#include "shell/keywords.h"
#include "shell/output.h"
#include "shell/prompts.h"

// A plain alphabet choice by number; the alphabet screens come with the options menu.
void opt__alphabet_for_dict(int, int32_t* field, molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  show_current_opt(1, 0, *field, "");
  molk_opts_promp_ofor(cfg);
  std::string answer;
  if (!set_stringy_option("5", answer) || go_back(answer)) return;
  int n = answer.find_first_not_of("0123456789") == std::string::npos && !answer.empty() && answer.size() < 4
              ? std::stoi(answer)
              : 0;
  if (!alphabet_by_number(n)) {
    opt__fine_no_such_opt();
    return;
  }
  *field = n;
  opt__translate_opt_names_to_locale(cfg);
  const alphabet_record* a = alphabet_by_number(n);
  fine_option(C_CYAN "алфавит словаря теперь: " C_BOLD_GREEN "%s", C_CYAN "dictionary alphabet now is: " C_BOLD_GREEN "%s",
              yaz() == 1 ? a->name_en : a->name_ru);
}

void enlist_all_alphabets(molk_config*) {
  std::string list = "\n";
  for (int n = 1; n <= kAlphabetCount; ++n)
    if (const alphabet_record* a = alphabet_by_number(n))
      list += molk_strf(C_YELLOW "  %2d" C_BLUE " - " C_CYAN "%s\n", n, yaz() == 1 ? a->name_en : a->name_ru);
  console_write(list);
}
