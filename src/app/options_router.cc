#include "app/options_router.h"

#include <cstring>

#include "options/general_options.h"
#include "options/option_keys.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "portraits/portrait_options.h"
#include "base/colors.h"
#include "base/config.h"
#include "app/config_files.h"
#include "app/rename_by_language.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "words/dict_name_options.h"
#include "words/dicts_initializer.h"

namespace {

// The setters of '11' that belong to the application itself, and the one whose
// prompt takes the language shortcut.
constexpr key_setter kAppSetters[] = {
    {option_key::menu_language, opt__menu_language},
    {option_key::reload_base_config, [](molk_config* c) { load_molk_config_from_file(c->base_config_name, c); }},
    {option_key::reload_user_config, [](molk_config* c) { load_molk_config_from_file(c->user_config_name, c); }},
    {option_key::dicts_writer, [](molk_config* c) { molktool__dicts_initializer(c, follow_interface_language); }},
};

}  // namespace

option_setter options_menu_setter(option_key key) {
  if (option_setter own = option_key_of(key).setter) return own;
  if (option_setter s = bound_setter(key, kAppSetters)) return s;
  if (option_setter s = bound_setter(key, portrait_key_setters())) return s;
  return bound_setter(key, words_key_setters());
}

int option_code_number(std::string_view text) {
  const option_key_row* row = option_key_typed(text, key_prompt::options_menu);
  return row ? option_key_number(row->key) : 0;
}

const option_key_row* options_command_router(char* line, molk_config* cfg) {
  std::string_view typed(line);
  if (const option_key_row* row = option_key_typed(typed, key_prompt::options_menu)) {
    options_menu_setter(row->key)(cfg);
    // The cartotheque choice marks its cancelling in the line.
    if (row->key == option_key::cartotheque_file && match(line, "op-canceled")) line[0] = '\0';
    opt__fine_optmenu_optsuccess(cfg);
    return row;
  }
  if (typed.starts_with('0') || typed.starts_with('b')) {
    fine_return_back_msg(cfg);
    return nullptr;
  }
  fine_wrong_input_msg(cfg);
  molk_opts_promp_ofor(cfg);
  static constexpr char kWrong[] = "wrong-input";
  std::memcpy(line, kWrong, sizeof kWrong);
  return nullptr;
}

void opt__menu_language(molk_config* cfg) {
  display_opt__choose_interface_lang(cfg);
  std::string answer;
  if (!read_option_answer(kChoiceAnswerWidth, answer)) return;
  if (answer == "1") {
    cfg->menu_lang_flag = 0;
    set_field(cfg->menu_lang_name, kRussianLangName);
  } else if (answer == "2") {
    cfg->menu_lang_flag = 1;
    set_field(cfg->menu_lang_name, kEnglishLangName);
  } else {
    opt__fine_no_such_opt();
  }
  opt__translate_opt_names_to_locale(cfg);
  follow_interface_language(cfg);
  fine_option(cfg, C_CYAN "наречие оболочки было переключено на: " C_BOLD_CYAN "%s\n",
              C_CYAN "interface language is now switched to: " C_BOLD_CYAN "%s\n", cfg->menu_lang_name);
}
