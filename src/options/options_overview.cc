#include "options/options_overview.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "options/alphabet_options.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"

namespace {

own_text on_off(const molk_config* cfg, int32_t flag) {
  if (flag == 1) return pick(cfg, C_BOLD_GREEN "да", C_BOLD_GREEN "yes");
  return pick(cfg, C_RED "нет", C_RED "no");
}

constexpr size_t kSidesCopy = 1023;  // bytes of portrait_sides the table works on
constexpr int kSidesTokens = 40;

// True when token is a key, in either language, of a side of the plane (0: the put-all family).
bool in_plane(const std::string& token, int plane, std::span<const side_key_pair> sides) {
  for (const side_key_pair& k : sides)
    if (k.plane == plane && (k.ru == token || k.en == token)) return true;
  return false;
}

std::vector<std::string> side_tokens(const molk_config* cfg) {
  std::string copy(cfg->portrait_sides, strnlen(cfg->portrait_sides, std::min(sizeof cfg->portrait_sides, kSidesCopy)));
  while (!copy.empty() && copy.back() == ' ') copy.pop_back();
  std::vector<std::string> tokens;
  size_t at = 0;
  while (at < copy.size() && static_cast<int>(tokens.size()) < kSidesTokens) {
    size_t end = copy.find(' ', at);
    if (end == std::string::npos) end = copy.size();
    if (end > at && end - at + 3 <= kSideTokenSize) tokens.push_back(copy.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

own_text suffix(const molk_config* cfg) {
  return scm(cfg) == 1 ? own_text(C_CYAN "\n    ---._________________________________\n") : own_text(": - " C_BLUE ":::::::::::::::\n");
}

own_text table_indent(const molk_config* cfg, std::string_view form) {
  const screen_profile& p = active_profile(cfg);
  return form == "cmd-55-cmd-77" ? p.portrait_indent : p.options_prompt_indent;
}

formatted table_foot(const molk_config* cfg, std::string_view form, own_text ind) {
  formatted s = molk_strf(C_BLUE "%s     `- - - - - - - - - - - - - - - - - ", ind);
  if (scm(cfg) != 1 && form == "options-menu") s += "- - - - - - - - -`";
  return s + "\n\n";
}

formatted table_head(const molk_config* cfg, std::string_view form, own_text ind, bi_text title) {
  formatted s;
  if (form == "options-menu") {
    s += molk_strf(pick(cfg, title), ind, suffix(cfg));
    s += molk_strf(C_BLUE "%s     .- - - - - - - - - - - - - - - - - ", ind);
    if (scm(cfg) != 1) s += "- -`-`-`-`-`-`-`-`";
  } else if (form == "cmd-55-cmd-77") {
    s += suffix(cfg);
    s += molk_strf(C_BLUE "%s     .- - - - - - - - - - - - - - - - -`", ind);
  }
  return s;
}

}  // namespace

void display_opt__all_options__portrait_sides_finer2(molk_config* cfg, std::string_view form,
                                                     std::span<const side_key_pair> sides) {
  const own_text ind = table_indent(cfg, form);
  formatted out = table_head(cfg, form, ind, {C_MAGENTA "%s  чрт." C_GREEN " черты сторон облеченья          %s", C_MAGENTA "%s  psd." C_GREEN " portrait plane sides            %s"});
  std::vector<std::string> tokens = side_tokens(cfg);
  const own_text plane_ind = form == "sides-menu" ? active_profile(cfg).options_indent : ind;
  for (int p = 1; p <= 5; ++p) {
    std::string joined;
    for (const std::string& t : tokens)
      if (in_plane(t, p, sides)) joined += t + "  ";
    const own_text fmt = form == "options-menu"    ? own_text("\n" C_BLUE "%s        %d : " C_CYAN "%s\n")
                         : form == "cmd-55-cmd-77" ? own_text("\n" C_BLUE "%s  %d : " C_CYAN "%s\n")
                                                   : own_text("\n" C_BLUE "%s  %d`—— " C_CYAN "%s\n");
    out += molk_strf(fmt, plane_ind, p, joined);
  }
  own_text mark = C_RED "-" C_BLUE;
  own_text colour = C_RED;
  std::string text;
  for (const side_key_pair& k : sides)
    if (k.plane == 0) text += yaz(cfg) == 1 ? k.en : k.ru;
  for (const std::string& t : tokens)
    if (in_plane(t, 0, sides)) {
      mark = C_GREEN "+" C_BLUE;
      colour = C_GREEN;
      text = t;
      break;
    }
  const own_text fmt = form == "options-menu"    ? own_text(C_GREEN "%s        %s : %s%s \n")
                       : form == "cmd-55-cmd-77" ? own_text("\n" C_GREEN "%s  %s : %s%s \n")
                                                 : own_text("\n" C_GREEN "%s  %s —— %s%s \n");
  out += molk_strf(fmt, plane_ind, mark, colour, text);
  if (form != "sides-menu") out += table_foot(cfg, form, ind);
  console_write(out);
}

void display_opt__all_options__portrait_dicts(molk_config* cfg, std::string_view form) {
  const own_text ind = table_indent(cfg, form);
  formatted out = table_head(cfg, form, ind, {C_MAGENTA "%s  иви." C_GREEN " источники взятия имён           %s", C_MAGENTA "%s  ssn." C_GREEN " sources for speech names        %s"});
  out += "\n\n";
  const std::string_view files[5] = {"", cfg->filename_portrait_dict_1, cfg->filename_portrait_dict_2,
                          cfg->filename_portrait_dict_3, cfg->filename_portrait_dict_4};
  for (int d = 1; d <= 4; ++d)
    if (std::strchr(cfg->portrait_dicts, '0' + d))
      out += molk_strf(C_RESET "%s        %d: " C_YELLOW "'" C_CYAN "%s" C_YELLOW "'\n\n", ind, d, files[d]);
  out += table_foot(cfg, form, ind);
  console_write(out);
}

int display_opt__show_setup_vals_cmd_55_77(molk_config* cfg, std::span<const side_key_pair> sides) {
  const std::string_view c = active_profile(cfg).portrait_indent;
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "вид" C_BLUE "' вид просмотра     : " C_BOLD_MAGENTA "%s\n\n", C_BLUE "%s: '" C_YELLOW "vid" C_BLUE "' overall view    : " C_BOLD_MAGENTA "%s\n\n"), c, cfg->view_name));
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "стр" C_BLUE "' стороны облеченья : " C_BOLD_GREEN "%s\n\n", C_BLUE "%s: '" C_YELLOW "ppl" C_BLUE "' portrait planes : " C_BOLD_GREEN "%s\n\n"), c, cfg->portrait_planes));
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "чрт" C_BLUE "' черты сторон      ", C_BLUE "%s: '" C_YELLOW "psd" C_BLUE "' plane sides     "), c));
  display_opt__all_options__portrait_sides_finer2(cfg, "cmd-55-cmd-77", sides);
  console_write(molk_strf(C_BLUE "%s  \n\n", c));
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "иви" C_BLUE "' источники имён    ", C_BLUE "%s: '" C_YELLOW "ssn" C_BLUE "' names sources   "), c));
  display_opt__all_options__portrait_dicts(cfg, "cmd-55-cmd-77");
  console_write(molk_strf(C_BLUE "%s  \n\n", c));
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "спв" C_BLUE "' способ взятия     : " C_BOLD_GREEN "%s\n\n", C_BLUE "%s: '" C_YELLOW "wxm" C_BLUE "' extraction way  : " C_BOLD_GREEN "%s\n\n"), c, cfg->portrait_dict_meth_name));
  if (cfg->portrait_dict_meth_flag == 1)
    console_write(molk_strf(pick(cfg, C_BLUE "%s:  '--> '" C_YELLOW "пч" C_BLUE "' по числу    : " C_BOLD_GREEN "«" C_CYAN "%d" C_BOLD_GREEN "»\n\n", C_BLUE "%s:  '--> '" C_YELLOW "wn" C_BLUE "' word number : " C_BOLD_GREEN "«" C_CYAN "%d" C_BOLD_GREEN "»\n\n"), c, cfg->portrait_dict_extract_noumer));
  return 0;
}

void display_all_options(molk_config* cfg, std::span<const side_key_pair> sides) {
  int m = scm(cfg);
  const own_text I = active_profile(cfg).options_prompt_indent;
  const own_text B = m == 1 ? own_text("\n    ---\n     ") : own_text("");
  const std::string_view pad = m == 1 ? "" : "                                    ";
  const own_text P = own_text::blanks(m == 1 ? 0 : m == 2 ? 35 : 86);
  formatted out = molk_strf(
      pick(cfg,
           "\n" C_BLUE "              %s " C_YELLOW "   + " C_BOLD_RED "-----------" C_YELLOW " +" C_BLUE "             |\n" C_BLUE
           "              %s " C_YELLOW "   + " C_BOLD_GREEN " НАСТРОЙКИ " C_YELLOW " +" C_BLUE "   < < < < < *\n" C_BLUE
           "              %s " C_YELLOW "   + " C_BOLD_RED "-----------" C_YELLOW " +" C_BLUE "              \n" C_RESET "\n",
           "\n" C_BLUE "              %s " C_YELLOW "   + " C_BOLD_RED "-----------" C_YELLOW " +" C_BLUE "             |\n" C_BLUE
           "              %s " C_YELLOW "   + " C_BOLD_GREEN "  OPTIONS  " C_YELLOW " +" C_BLUE "   < < < < < *\n" C_BLUE
           "              %s " C_YELLOW "   + " C_BOLD_RED "-----------" C_YELLOW " +" C_BLUE "              \n" C_RESET "\n"),
      P, P, P);
  out += molk_strf(pick(cfg, C_BLUE "%s ----------------------------|" C_BOLD_YELLOW "  т о р п  " C_BLUE "|--------\n\n" C_MAGENTA "%s  торп." C_BOLD_BLUE " наречие / language              %s: - [" C_BLUE " %s " C_BOLD_BLUE "]\n\n" C_MAGENTA "%s   ши." C_GREEN " ширина изображения              %s: - [" C_GREEN " %s " C_GREEN "] \n\n" C_MAGENTA "%s  мод." C_GREEN " настрой торпа                    %s: - [" C_MAGENTA "%s" C_GREEN "]\n\n" C_MAGENTA "%s  лог." C_GREEN " вести историю действий          %s: - " C_GREEN "'%s" C_GREEN "' \n\n\n", C_BLUE "%s --------------------------|" C_BOLD_YELLOW "  m o l k  " C_BLUE "|--------\n\n" C_MAGENTA "%s  mlk." C_BOLD_BLUE " language / наречие              %s: - [" C_BLUE " %s " C_BOLD_BLUE "]\n\n" C_MAGENTA "%s   sw." C_GREEN " screen width                    %s: - [" C_GREEN " %s " C_GREEN "] \n\n" C_MAGENTA "%s  mod." C_GREEN " molk character                  %s: - [" C_MAGENTA "%s" C_GREEN "]\n\n" C_MAGENTA "%s  log." C_GREEN " keep actions history            %s: - " C_GREEN "'%s" C_GREEN "' \n\n\n"), I, I, B, cfg->menu_lang_name, I, B, cfg->screen_mode_name, I, B,
                   cfg->molk_workmods_name, I, B, on_off(cfg, cfg->log_flag));
  out += molk_strf(pick(cfg, C_BLUE "%s ------|" C_BOLD_YELLOW "  о б л и к и   в р е м е н и  " C_BLUE "|--------\n\n", C_BLUE "%s ------|" C_BOLD_YELLOW "  t i m e   p o r t r a i t s  " C_BLUE "|--------\n\n"), I);
  out += molk_strf(pick(cfg, C_MAGENTA "%s  вид." C_GREEN " вид просмотра                   %s: - " C_BOLD_CYAN "[ " C_CYAN "%s" C_BOLD_CYAN " ]\n\n" C_MAGENTA "%s  стр." C_GREEN " стороны облеченья осты          %s: - " C_BOLD_YELLOW "[ " C_BOLD_CYAN "%s" C_BOLD_YELLOW " ]\n\n", C_MAGENTA "%s  vid." C_GREEN " view configuration              %s: - " C_BOLD_CYAN "[ " C_CYAN "%s" C_BOLD_CYAN " ]\n\n" C_MAGENTA "%s  ppl." C_GREEN " portrait planes                 %s: - " C_BOLD_YELLOW "[ " C_BOLD_CYAN "%s" C_BOLD_YELLOW " ]\n\n"), I, B, cfg->view_name, I, B, cfg->portrait_planes);
  console_write(out);
  display_opt__all_options__portrait_sides_finer2(cfg, "options-menu", sides);
  display_opt__all_options__portrait_dicts(cfg, "options-menu");
  out = molk_strf(pick(cfg, C_MAGENTA "%s  спв." C_GREEN " способ извлечения имён          %s: - ", C_MAGENTA "%s  wxm." C_GREEN " words extraction method         %s: - "), I, B);
  if (cfg->portrait_dict_meth_flag == 1) {
    out += molk_strf(C_MAGENTA "[ " C_CYAN "%s " C_YELLOW "(" C_BOLD_CYAN "%d" C_YELLOW ")" C_MAGENTA " ]" C_RESET "\n", cfg->portrait_dict_meth_name, cfg->portrait_dict_extract_noumer);
    out += molk_strf(pick(cfg, C_BOLD_CYAN "%s                            %s--- \n" C_MAGENTA "%s   пч." C_GREEN " порядковое число                " C_BOLD_CYAN "%s: - ''''''''''''''''''''''` \n\n", C_BOLD_CYAN "%s                             %s--- \n" C_MAGENTA "%s   wn." C_GREEN " word number                     " C_BOLD_CYAN "%s: - '''''''''''''''''''''''` \n\n"), I, pad, I, B);
  } else {
    out += molk_strf(C_YELLOW "[ " C_CYAN "%s" C_YELLOW " ]" C_RESET "\n\n", cfg->portrait_dict_meth_name);
  }
  out += "\n";
  out += molk_strf(pick(cfg, C_MAGENTA "%s  трн." C_GREEN " набор тринов                    %s: - [ " C_CYAN "%s" C_GREEN " ]\n\n", C_MAGENTA "%s  trn." C_GREEN " trines set                      %s: - [ " C_CYAN "%s" C_GREEN " ]\n\n"), I, B, cfg->portrait_trines_set__name);
  out += molk_strf(pick(cfg, C_MAGENTA "%s  чдн." C_GREEN " число имён для некоторых черт   %s: - [ " C_CYAN "%d" C_GREEN " ]\n\n" C_MAGENTA "%s  идк." C_GREEN " файл имён деев кроны времи      %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s   зи." C_BLUE " десятым знаком                  " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n", C_MAGENTA "%s  nsd." C_GREEN " number of names for some sides  %s: - [ " C_CYAN "%d" C_GREEN " ]\n\n" C_MAGENTA "%s  fnk." C_GREEN " file for naming kronal nodes    %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s   zi." C_BLUE " sign as the tenth sign          %s: - " C_GREEN "'%s" C_GREEN "' \n\n"), I, B, cfg->portrait__names_num_for_sides, I, B, cfg->filename_kronal_names, I,
                   B, on_off(cfg, cfg->zi_flag));
  out += "\n";
  out += molk_strf(pick(cfg, C_BLUE "%s --------------------------|" C_BOLD_YELLOW "  р е м ы  " C_BLUE "|--------\n\n" C_MAGENTA "%s  орд." C_GREEN " порядок ремов                   %s: - " C_BLUE "[ " C_BOLD_MAGENTA "%s" C_BLUE " ] \n\n" C_MAGENTA "%s  срг." C_GREEN " род состава порядка ремов       %s: - " C_BLUE "[ " C_BOLD_BLUE "%s" C_BLUE " ] \n\n" C_MAGENTA "%s  гдв." C_GREEN " годовод                         %s: - " C_BLUE "[ " C_GREEN "%s" C_BLUE " ] \n\n\n", C_BLUE "%s |" C_BOLD_YELLOW "  t i m e n a m e   c o m p a r t s  " C_BLUE "|--------\n\n" C_MAGENTA "%s  ord." C_GREEN " calendaric name input order     %s: - " C_BLUE "[ " C_BOLD_MAGENTA "%s" C_BLUE " ] \n\n" C_MAGENTA "%s  cns." C_GREEN " calendaric name structure type  %s: - " C_BLUE "[ " C_BOLD_BLUE "%s" C_BLUE " ] \n\n" C_MAGENTA "%s  cdr." C_GREEN " calendar                        %s: - " C_BLUE "[ " C_GREEN "%s" C_BLUE " ] \n\n"), I, I, B, cfg->clndr_name_order_fmt_name, I, B, cfg->calendaric_name_type_name,
                   I, B, cfg->calendar_name);
  out += molk_strf(pick(cfg, C_BLUE "%s ------------------------|" C_BOLD_YELLOW "  и м е н а  " C_BLUE "|--------\n\n" C_MAGENTA "%s  впр." C_GREEN " вид представления речевых имён  %s: - " C_BLUE "[ " C_YELLOW "%s" C_BLUE " ] \n\n", C_BLUE "%s ------------------------|" C_BOLD_YELLOW "  n a m e s  " C_BLUE "|--------\n\n" C_MAGENTA "%s   vi." C_GREEN " names reading view              %s: - " C_BLUE "[ " C_YELLOW "%s" C_BLUE " ] \n\n"), I, I, B, cfg->words_output_view_name);
  out += molk_strf(pick(cfg, C_MAGENTA "%s  ипи." C_GREEN " источник подачи имён            %s: - ", C_MAGENTA "%s  nis." C_GREEN " names input source              %s: - "), I, B);
  if (cfg->words_input_source_flag != 1)
    out += molk_strf(C_CYAN "[ " C_MAGENTA "%s '" C_BOLD_CYAN "%s" C_MAGENTA "'" C_CYAN " ]\n\n", cfg->words_input_source_name, cfg->filename_words_to_read);
  else
    out += molk_strf(C_MAGENTA "[ " C_BOLD_MAGENTA "%s" C_MAGENTA " ]\n\n", cfg->words_input_source_name);
  out += molk_strf(pick(cfg, C_MAGENTA "%s  пиш." C_GREEN " пишчик словарей                 " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n" C_MAGENTA "%s  бу1." C_GREEN " исключать имена из 1-й буквы    " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n" C_MAGENTA "%s  бу2." C_GREEN " исключать имена из 2-х букв     " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n" C_MAGENTA "%s  сзг." C_GREEN " имена с заглавными буквами      " C_RESET "%s: - " C_YELLOW "[ " C_CYAN "%s" C_YELLOW " ] \n\n\n", C_MAGENTA "%s  dic." C_GREEN " auto-writing to dictionaries    " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n" C_MAGENTA "%s  lt1." C_GREEN " exclude one-letter names        " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n" C_MAGENTA "%s  lt2." C_GREEN " exclude two-letter names        " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n" C_MAGENTA "%s  cpl." C_GREEN " names with capital letters      " C_RESET "%s: - " C_YELLOW "[ " C_CYAN "%s" C_YELLOW " ] \n\n\n"), I, B, on_off(cfg, cfg->dict_flag), I, B, on_off(cfg, cfg->w_stream_filter__no_1_letters),
                   I, B, on_off(cfg, cfg->w_stream_filter__no_2_letters), I, B, cfg->w_stream__capital_letters_mng_name);
  std::string a1(alphabet_name_in_locale(cfg, cfg->alphabet_for_dict_1));
  std::string a2(alphabet_name_in_locale(cfg, cfg->alphabet_for_dict_2));
  out += molk_strf(pick(cfg, C_BLUE "%s ------------------|" C_BOLD_YELLOW "  а л ф а в и т ы  " C_BLUE "|--------\n\n" C_MAGENTA "%s  ал1." C_GREEN " алфавит наречия 1-го словаря    %s: - " C_BLUE "[ " C_RESET "%s" C_BLUE " ] \n\n" C_MAGENTA "%s  ал2." C_GREEN " алфавит наречия 2-го словаря    %s: - " C_BLUE "[ " C_RESET "%s" C_BLUE " ] \n\n\n", C_BLUE "%s ----------------|" C_BOLD_YELLOW "  a l p h a b e t s  " C_BLUE "|--------\n\n" C_MAGENTA "%s  al1." C_GREEN " alphabet for 1st dict language  %s: - " C_GREEN "[ " C_RESET "%s" C_GREEN " ] \n\n" C_MAGENTA "%s  al2." C_GREEN " alphabet for 2nd dict language  %s: - " C_GREEN "[ " C_RESET "%s" C_GREEN " ] \n\n\n"), I, I, B, a1, I, B, a2);
  out += molk_strf(pick(cfg, C_BLUE "%s --------------------|" C_BOLD_YELLOW "  с л о в а р и  " C_BLUE "|--------\n\n" C_MAGENTA "%s  сл1." C_GREEN " первый писный словарь           %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  сл2." C_GREEN " второй писный словарь           %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  чт1." C_GREEN " первый словарь для чтения       %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  чт2." C_GREEN " второй словарь для чтения       %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n\n", C_BLUE "%s ----------|" C_BOLD_YELLOW "  d i c t i o n a r i e s  " C_BLUE "|--------\n\n" C_MAGENTA "%s  dt1." C_GREEN " first dict to write             %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  dt2." C_GREEN " second dict to write            %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  bk1." C_GREEN " first dict for reading          %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  bk2." C_GREEN " second dict for reading         %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n\n"), I, I, B, cfg->filename_dict_1, I, B, cfg->filename_dict_2, I, B,
                   cfg->filename_readonly_dict_1, I, B, cfg->filename_readonly_dict_2);
  out += molk_strf(pick(cfg, C_BLUE "%s --------|" C_BOLD_YELLOW "  р а б о ч и е   ф а й л ы  " C_BLUE "|--------\n\n" C_MAGENTA "%s  ток." C_GREEN " имя для записи потоков слов     %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n" C_MAGENTA "%s  най." C_GREEN " имя для записи наисков слов     %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n" C_MAGENTA "%s  коб." C_GREEN " общий файл для облечений        %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  ктк." C_GREEN " файл картотеки времени          %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n\n", C_BLUE "%s --------|" C_BOLD_YELLOW "  w o r k i n g   f i l e s  " C_BLUE "|--------\n\n" C_MAGENTA "%s  wst." C_GREEN " filename to write words stream  %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n" C_MAGENTA "%s  wfi." C_GREEN " filename to write words found   %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n" C_MAGENTA "%s  pts." C_GREEN " portraits shared file           %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  ctq." C_GREEN " cartotheque file                %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n\n"), I, I, B, cfg->filename_words_stream, I, B, cfg->filename_words_found, I, B,
                   cfg->filename_decyph_1by1, I, B, cfg->filename_list);
  out += molk_strf(pick(cfg, C_BLUE "%s ----------------------|" C_BOLD_YELLOW "  п е ч а т ь  " C_BLUE "|--------\n\n" C_MAGENTA "%s  зап." C_GREEN " способ записи обликов           %s: - " C_MAGENTA "[ " C_CYAN "%s" C_MAGENTA " ]\n\n", C_BLUE "%s ------------------|" C_BOLD_YELLOW "  p r i n t i n g  " C_BLUE "|--------\n\n" C_MAGENTA "%s  ppm." C_GREEN " portrait printing method        %s: - " C_MAGENTA "[ " C_CYAN "%s" C_MAGENTA " ]\n\n"), I, I, B, cfg->writing_style_name);
  out += "\n";
  out += molk_strf(pick(cfg, C_RED "%s ------------------|" C_BOLD_CYAN "  д е й с т в и я  " C_RED "|--------\n\n" C_YELLOW "%s  зис." C_BLUE " записать исходные словари ТОРПа.. \n\n" C_MAGENTA "%s  зау." C_BLUE " загрузить установки из файла '" C_GREEN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  зан." C_BLUE " загрузить установки из файла '" C_GREEN "%s" C_BLUE "'\n\n", C_RED "%s ------------------|" C_BOLD_CYAN "  o p e r a t i o  " C_RED "|--------\n\n" C_YELLOW "%s  wdd." C_BLUE " write default dictionaries.. \n\n" C_MAGENTA "%s  rbs." C_BLUE " reupload base setup from '" C_GREEN "%s" C_BLUE "'\n\n" C_MAGENTA "%s  rcs." C_BLUE " reupload custom setup from '" C_GREEN "%s" C_BLUE "'\n\n"), I, I, I, cfg->base_config_name, I, cfg->user_config_name);
  console_write(out);
  molk_opts_promp_ofor(cfg);
}
