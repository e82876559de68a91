#include "options/shortcuts.h"

#include <cstring>
#include <string>

#include "options/option_names.h"
#include "options/option_services.h"
#include "shell/colors.h"
#include "shell/config.h"
#include "shell/keywords.h"
#include "shell/output.h"

namespace {

// Confirms the value in force and shows the banner of a changed option.
void confirm(const char* ru, const char* en, std::string_view value, molk_config* cfg) {
  fine_option(ru, en, value);
  opt__fine_optmenu_optsuccess(cfg);
}

int interface_language(std::string_view line, molk_config* cfg) {
  if (!in_x_match_len2(4, line, "mlk", "njhg", "торп", "ьдл")) return 0;
  if (line.find('1') != std::string_view::npos)
    cfg->menu_lang_flag = 0;
  else if (line.find('2') != std::string_view::npos)
    cfg->menu_lang_flag = 1;
  opt__translate_opt_names_to_locale(cfg);
  confirm(C_CYAN "выбрано наречие оболочки: " C_BOLD_CYAN "%s", C_CYAN "chosen interface language: " C_BOLD_CYAN "%s",
          cfg->menu_lang_name, cfg);
  return 1;
}

int screen_mode(std::string_view line, molk_config* cfg) {
  if (!in_x_match_len2(4, line, "sw", "ши", "ыц", "ib")) return 0;
  for (char d : {'1', '2', '3'}) {
    if (line.find(d) != std::string_view::npos) {
      cfg->screen_mode = d - '0';
      break;
    }
  }
  opt__translate_opt_names_to_locale(cfg);
  confirm(C_CYAN "выбрана ширина: " C_BOLD_RED "%s", C_CYAN "chosen width: " C_BOLD_RED "%s", cfg->screen_mode_name, cfg);
  return 1;
}

int work_modes(std::string_view line, molk_config* cfg) {
  if (!in_x_match_len2(4, line, "mod", "ьщв", "мод", "vjl")) return 0;
  if (in_x_match(4, line, "moderno", "модерна", "vjlthyf", "ьщвуктщ")) return 0;
  char saved[sizeof cfg->molk_workmods];
  std::memcpy(saved, cfg->molk_workmods, sizeof saved);
  std::string digits;
  for (char c : line.substr(0, 128)) {
    if (c == '3') continue;  // '3' is no work mode
    if (c >= '0' && c <= '9' && digits.size() + 1 < sizeof cfg->molk_workmods) digits += c;
  }
  if (digits.empty())
    std::memcpy(cfg->molk_workmods, saved, sizeof saved);
  else
    set_field(cfg->molk_workmods, digits);
  opt__translate_opt_names_to_locale(cfg);
  confirm(C_CYAN "поведение ТОРПа: " C_BOLD_RED "%s", C_CYAN "MOLK character: " C_BOLD_RED "%s", cfg->molk_workmods_name, cfg);
  return 1;
}

}  // namespace

int opts__shortcuts_check__allover(std::string_view line, molk_config* cfg) {
  return interface_language(line, cfg) || screen_mode(line, cfg) || work_modes(line, cfg);
}

// The shortcut set of command '44' is filled in with the options menu.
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
