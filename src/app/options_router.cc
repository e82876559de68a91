/*
 * Routes a line typed at the options menu to the setter of the option key it names, and holds the
 * interface-language setter. options_menu_setter looks first in the key's own table row, then
 * among this file's application setters, then the portrait setters, then the words setters; the
 * first one found is used. options_command_router runs that setter and always prints the success
 * banner afterwards. Its result tells the caller whether settings were reloaded, whether the menu
 * should end, or whether the line was wrong.
 */
#include "app/options_router.h"

#include "options/general_options.h"
#include "options/option_keys.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "portraits/portrait_options.h"
#include "base/colors.h"
#include "base/config.h"
#include "app/config_files.h"
#include "app/rename_by_language.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "words/dict_name_options.h"
#include "words/dicts_initializer.h"

namespace {

// Reports finished whatever loading the file does, so a reload is never seen as cancelled.
setter_outcome reload_config(const char* name, molk_config* cfg) {
  load_molk_config_from_file(name, cfg);
  return setter_outcome::finished;
}

// The setters of '11' that belong to the application itself, and the one whose
// prompt takes the language shortcut.
constexpr key_setter kAppSetters[] = {
    {option_key::menu_language, without_outcome<opt__menu_language>},
    {option_key::reload_base_config, [](molk_config* c) { return reload_config(c->base_config_name, c); }},
    {option_key::reload_user_config, [](molk_config* c) { return reload_config(c->user_config_name, c); }},
    {option_key::dicts_writer,
     [](molk_config* c) {
       molktool__dicts_initializer(c, follow_interface_language);
       return setter_outcome::finished;
     }},
};

}  // namespace

option_setter options_menu_setter(option_key key) {
  if (option_setter own = option_key_of(key).setter) return own;
  if (option_setter s = bound_setter(key, kAppSetters)) return s;
  if (option_setter s = bound_setter(key, portrait_key_setters())) return s;
  return bound_setter(key, words_key_setters());
}

int option_code_number(std::string_view text) {
  // Only forms taken at the options menu count, and they are matched as typed: the tests give 0
  // for "MLK" but 1 for "mlk".
  const option_key_row* row = option_key_typed(text, key_prompt::options_menu);
  return row ? option_key_number(row->key) : 0;
}

options_route options_command_router(std::string_view typed, molk_config* cfg) {
  if (const option_key_row* row = option_key_typed(typed, key_prompt::options_menu)) {
    // A cancelled choice changes nothing here: the banner follows every setter.
    options_menu_setter(row->key)(cfg);
    opt__fine_optmenu_optsuccess(cfg);
    const bool reload = row->key == option_key::reload_base_config || row->key == option_key::reload_user_config;
    return reload ? options_route::settings_reloaded : options_route::option_set;
  }
  // Only '0' and lowercase 'b' lead back, so "B" is wrong input. Exactly "0" or "b" ends the menu;
  // "0x" or "bee" gets the notice, and the menu goes on.
  if (typed.starts_with('0') || typed.starts_with('b')) {
    fine_return_back_msg(cfg);
    return typed == "0" || typed == "b" ? options_route::leave : options_route::back_notice;
  }
  fine_wrong_input_msg(cfg);
  molk_opts_promp_ofor(cfg);
  return options_route::wrong_input;
}

void opt__menu_language(molk_config* cfg) {
  display_opt__choose_interface_lang(cfg);
  // A language has no default: "def" is refused as any other value.
  const setter_answer a = read_setter_answer(cfg, option_key::menu_language, kChoiceAnswerWidth);
  if (a.kind == answer_kind::none) return;
  const std::string& answer = a.text;
  if (answer == "1") {
    cfg->menu_lang_flag = 0;
    set_field(cfg->menu_lang_name, kRussianLangName);
  } else if (answer == "2") {
    cfg->menu_lang_flag = 1;
    set_field(cfg->menu_lang_name, kEnglishLangName);
  } else {
    // A refused answer keeps the current language. The names are still translated and the language
    // step still runs, so the message below repeats the language already set.
    opt__fine_no_such_opt(cfg);
  }
  opt__translate_opt_names_to_locale(cfg);
  follow_interface_language(cfg);
  fine_option(cfg, C_CYAN "наречие оболочки было переключено на: " C_BOLD_CYAN "%s\n",
              C_CYAN "interface language is now switched to: " C_BOLD_CYAN "%s\n", cfg->menu_lang_name);
}
