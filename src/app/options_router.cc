#include "app/options_router.h"

#include <cstring>

#include "options/alphabet_options.h"
#include "options/calendar_options.h"
#include "words/dict_name_options.h"
#include "options/general_options.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "options/output_options.h"
#include "portraits/portrait_dict_options.h"
#include "portraits/portrait_options.h"
#include "options/words_options.h"
#include "base/colors.h"
#include "base/config.h"
#include "app/config_files.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/prompts.h"
#include "words/dicts_initializer.h"


namespace {

struct option_code {
  const char* forms[4];  // Latin, Latin on the Russian layout, Cyrillic, Cyrillic on the Latin layout
  void (*run)(molk_config* cfg);
};

const option_code kCodes[] = {
    {{"mlk", "ьдл", "торп", "njhg"}, [](molk_config* c) { opt__menu_language(c); }},
    {{"sw", "ыц", "ши", "ib"}, [](molk_config* c) { opt__screen_width(c); }},
    {{"mod", "ьщв", "мод", "vjl"}, [](molk_config* c) { opt__molk_mode(c); }},
    {{"log", "дщп", "лог", "kju"}, [](molk_config* c) { opt__switch(&c->log_flag, c, display_opt__switch_logger); }},
    {{"vid", "мшв", "вид", "dbl"}, [](molk_config* c) { opt__portrait_overall_view(c); }},
    {{"ppl", "ззд", "стр", "cnh"}, [](molk_config* c) { opt__portrait_planes(c); }},
    {{"psd", "зыв", "чрт", "xhn"}, [](molk_config* c) { opt__portrait_plane_sides(c); }},
    {{"ssn", "ыыт", "иви", "bdb"}, [](molk_config* c) { opt__portrait_dicts(c); }},
    {{"wxm", "цчь", "спв", "cgd"}, [](molk_config* c) { opt__portrait_words_extraction__method(c); }},
    {{"wn", "цт", "пч", "gx"}, [](molk_config* c) { opt__portrait_words_extraction__number(c); }},
    {{"trn", "ект", "трн", "nhy"}, [](molk_config* c) { opt__portrait_trines_set(c); }},
    {{"nsd", "тыв", "чдн", "xly"}, [](molk_config* c) { opt__portrait__names_num_for_sides(c); }},
    {{"fnk", "атл", "идк", "blr"}, [](molk_config* c) { opt__kronal_nodes_naming_file(c); }},
    {{"zi", "яш", "зи", "pb"}, [](molk_config* c) { opt__switch(&c->zi_flag, c, display_opt__switch_zi_sign); }},
    {{"ord", "щкв", "орд", "jhl"}, [](molk_config* c) { opt__calendaric_name_order(c); }},
    {{"cns", "сты", "срг", "chu"}, [](molk_config* c) { opt__calendaric_name_type(c); }},
    {{"cdr", "свк", "гдв", "uld"}, [](molk_config* c) { opt__calendar(c); }},
    {{"al1", "фд1", "ал1", "fk1"}, [](molk_config* c) { opt__alphabet_for_dict(1, &c->alphabet_for_dict_1, c); }},
    {{"al2", "фд2", "ал2", "fk2"}, [](molk_config* c) { opt__alphabet_for_dict(2, &c->alphabet_for_dict_2, c); }},
    {{"vi", "мш", "ви", "db"}, [](molk_config* c) { opt__words_decyphering_view(c); }},
    {{"nis", "тшы", "ипи", "bgb"}, [](molk_config* c) { opt__words_decyphering_source(c); }},
    {{"dic", "вшс", "пиш", "gbi"}, [](molk_config* c) { opt__switch(&c->dict_flag, c, display_opt__switch_dictionarist); }},
    {{"lt1", "де1", "бу1", ",e1"},
     [](molk_config* c) {
       opt__switch(&c->w_stream_filter__no_1_letters, c, display_opt__switch_w_filter__no_1_ltrs);
     }},
    {{"lt2", "де2", "бу2", ",e2"},
     [](molk_config* c) {
       opt__switch(&c->w_stream_filter__no_2_letters, c, display_opt__switch_w_filter__no_2_ltrs);
     }},
    {{"cpl", "сзд", "сзг", "cpu"}, [](molk_config* c) { opt__words_capital_letters_managing(c); }},
    {{"dt1", "ве1", "сл1", "ck1"}, [](molk_config* c) { opt__set_name_of_a_dict("writable", 1, c); }},
    {{"dt2", "ве2", "сл2", "ck2"}, [](molk_config* c) { opt__set_name_of_a_dict("writable", 2, c); }},
    {{"bk1", "ил1", "чт1", "xn1"}, [](molk_config* c) { opt__set_name_of_a_dict("readonly", 1, c); }},
    {{"bk2", "ил2", "чт2", "xn2"}, [](molk_config* c) { opt__set_name_of_a_dict("readonly", 2, c); }},
    {{"wst", "цыь", "ток", "njr"}, [](molk_config* c) { opt__filename__words_stream(c); }},
    {{"wfi", "цаш", "най", "yfq"}, [](molk_config* c) { opt__filename__words_found(c); }},
    {{"pts", "зеы", "коб", "rj,"}, [](molk_config* c) { opt__filename__output_of_single_portraits(c); }},
    {{"ctq", "сей", "ктк", "rnr"},
     [](molk_config* c) { opt__filename__dates_cartotheque(c); }},
    {{"ppm", "ззь", "зап", "pfg"}, [](molk_config* c) { opt__writing_style(c); }},
    {{"wdd", "цвв", "зис", "pbc"},
     [](molk_config* cfg) { molktool__dicts_initializer(cfg); }},
    {{"rbs", "зау", "киы", "pfe"}, [](molk_config* c) { load_molk_config_from_file(c->base_config_name, c); }},
    {{"rcs", "зан", "ксы", "pfy"}, [](molk_config* c) { load_molk_config_from_file(c->user_config_name, c); }},
    {{"meta", "", "мета", ""}, [](molk_config* c) { opt__hotshot_timename(c); }},
    {{"fmt", "", "ф", ""}, [](molk_config* c) { opt__writing_format(c); }},
    {{"clr", "", "цвет", ""}, [](molk_config* c) { opt__pdf_color_scheme(c); }},
    {{"cv", "", "об", ""},
     [](molk_config* c) { opt__switch(&c->pdf__cover_flag, c, display_opt__switch_pdf_cover); }},
    {{"cn", "", "сод", ""},
     [](molk_config* c) { opt__switch(&c->pdf__contents_flag, c, display_opt__switch_pdf_contents); }},
};
constexpr int kCodeCount = static_cast<int>(sizeof kCodes / sizeof kCodes[0]);
constexpr int kCodesWithLayoutTwins = 37;  // the first 37 codes are taken on either keyboard layout
constexpr int kCartothequeCode = 33;       // its setter marks a cancelled choice in the line
constexpr int kWordsViewCode = 20;

// Standard Latin (QWERTY) keys and the Cyrillic letters of the same keys (ЙЦУКЕН).
constexpr std::string_view kLatinKeys = "qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
const char* const kRussianKeys[] = {"й", "ц", "у", "к", "е", "н", "г", "ш", "щ", "з", "х", "ъ",
                                    "ф", "ы", "в", "а", "п", "р", "о", "л", "д", "ж", "э", "я",
                                    "ч", "с", "м", "и", "т", "ь", "б", "ю", "ё"};

}  // namespace

std::string latin_keys_on_russian_layout(std::string_view latin) {
  std::string out;
  for (char c : latin) {
    size_t k = kLatinKeys.find(c);
    if (k == std::string_view::npos)
      out += c;
    else
      out += kRussianKeys[k];
  }
  return out;
}

std::string russian_keys_on_latin_layout(std::string_view cyrillic) {
  std::string out;
  size_t i = 0;
  while (i < cyrillic.size()) {
    bool found = false;
    for (size_t k = 0; k < kLatinKeys.size() && !found; ++k) {
      std::string_view letter = kRussianKeys[k];
      if (cyrillic.substr(i, letter.size()) == letter) {
        out += kLatinKeys[k];
        i += letter.size();
        found = true;
      }
    }
    if (!found) out += cyrillic[i++];
  }
  return out;
}

int option_code_number(std::string_view text) {
  if (text.empty()) return 0;
  for (int n = 0; n < kCodeCount; ++n)
    for (const char* f : kCodes[n].forms)
      if (*f && text == f) return n + 1;
  // The Russian overview labels the words view "впр.", so that label is taken too.
  if (text == "впр" || text == "dgh") return kWordsViewCode;
  // The keystrokes themselves, where a listed twin is not what the keys give.
  for (int n = 0; n < kCodesWithLayoutTwins; ++n)
    if (text == latin_keys_on_russian_layout(kCodes[n].forms[0]) ||
        text == russian_keys_on_latin_layout(kCodes[n].forms[2]))
      return n + 1;
  return 0;
}

void options_command_router(char* line, molk_config* cfg) {
  std::string_view typed(line);
  if (int n = option_code_number(typed)) {
    kCodes[n - 1].run(cfg);
    if (n == kCartothequeCode && match(line, "op-canceled")) line[0] = '\0';
    opt__fine_optmenu_optsuccess(cfg);
    return;
  }
  if (typed.starts_with('0') || typed.starts_with('b')) {
    fine_return_back_msg(cfg);
    return;
  }
  fine_wrong_input_msg(cfg);
  molk_opts_promp_ofor(cfg);
  static constexpr char kWrong[] = "wrong-input";
  std::memcpy(line, kWrong, sizeof kWrong);
}

void opt__menu_language(molk_config* cfg) {
  display_opt__choose_interface_lang(cfg);
  std::string answer;
  if (!set_stringy_option("10", answer) || go_back(answer)) return;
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
  fine_option(cfg, C_CYAN "наречие оболочки было переключено на: " C_BOLD_CYAN "%s\n",
              C_CYAN "interface language is now switched to: " C_BOLD_CYAN "%s\n", cfg->menu_lang_name);
}
