/*
 * Prints the options overview screen, row by row in the interface language. It also prints two
 * tables it shares with other screens: the portrait plane sides read from portrait_sides, and the
 * chosen portrait dictionaries. Each function builds its text in a formatted buffer and hands it
 * to console_write in one piece. The tables take a form string, "options-menu", "cmd-55-cmd-77" or
 * another form such as "sides-menu", which picks their indent, head, row layout and foot.
 * display_all_options writes its buffer before calling the tables so their output lands between
 * its rows, then starts a fresh buffer for the rest and ends with the option prompt.
 */
#include "options/options_overview.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "options/alphabet_options.h"
#include "options/option_keys.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"

namespace {

using k = option_key;

// A row's start: the indent, the code of key right-aligned in three columns after
// two blanks (a longer code pushes the row on), and its dot.
formatted key_code(const molk_config* cfg, option_key key, own_text indent, own_text colour = C_MAGENTA) {
  const composed code = option_key_code(key, cfg);
  // The code is counted in signs, not bytes, so a multibyte code lines up like a one-byte one. A
  // one-sign code gets 4 blanks, two signs get 3 and three or more get 2.
  const size_t signs = signs_in_multibyte_s(code.view());
  return molk_strf("%s%s%s%s.", colour, indent, own_text::blanks(2 + (signs < 3 ? 3 - signs : 0)), code);
}

own_text on_off(const molk_config* cfg, int32_t flag) {
  // Only 1 reads as on. 0 and any other value show as a red "no".
  if (flag == 1) return pick(cfg, C_BOLD_GREEN "да", C_BOLD_GREEN "yes");
  return pick(cfg, C_RED "нет", C_RED "no");
}

// At most 1023 bytes of portrait_sides are read, or fewer if the field is smaller, and the copy
// stops at the first zero byte.
constexpr size_t kSidesCopy = 1023;  // bytes of portrait_sides the table works on
// Reading stops once this many tokens are kept. Skipped tokens do not count.
constexpr int kSidesTokens = 40;

// True when token is a key, in either language, of a side of the plane (0: the put-all family).
bool in_plane(const std::string& token, int plane, std::span<const side_key_pair> sides) {
  // A key in either language matches, whatever the interface language.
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
    // Two blanks in a row give an empty token, which is skipped. A token whose length plus 3
    // exceeds kSideTokenSize is also skipped. For example, "ab  cd" gives "ab" and "cd".
    if (end > at && end - at + 3 <= kSideTokenSize) tokens.push_back(copy.substr(at, end - at));
    // After the last token, at passes the end of the copy, which ends the loop.
    at = end + 1;
  }
  return tokens;
}

own_text suffix(const molk_config* cfg) {
  // Screen mode 1 breaks the row and draws a rule under the label. Other modes keep the row going.
  return scm(cfg) == 1 ? own_text(C_CYAN "\n    ---._________________________________\n") : own_text(": - " C_BLUE ":::::::::::::::\n");
}

own_text table_indent(const molk_config* cfg, std::string_view form) {
  const screen_profile& p = active_profile(cfg);
  // Only the cmd-55-cmd-77 form takes the portrait indent. Every other form takes the prompt
  // indent.
  return form == "cmd-55-cmd-77" ? p.portrait_indent : p.options_prompt_indent;
}

formatted table_foot(const molk_config* cfg, std::string_view form, own_text ind) {
  formatted s = molk_strf(C_BLUE "%s     `- - - - - - - - - - - - - - - - - ", ind);
  // The options menu at any mode other than 1 gets a longer foot, matching the longer top edge of
  // its head.
  if (scm(cfg) != 1 && form == "options-menu") s += "- - - - - - - - -`";
  return s + "\n\n";
}

// The head of a table: for the overview its key's row, whose label ends in the suffix.
formatted table_head(const molk_config* cfg, std::string_view form, own_text ind, option_key key, bi_text label) {
  formatted s;
  // The label's %s takes the suffix, so in mode 1 the table starts below a rule.
  if (form == "options-menu") {
    s += key_code(cfg, key, ind);
    s += molk_strf(pick(cfg, label), suffix(cfg));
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
  // The label's %s takes the suffix that table_head supplies.
  formatted out = table_head(cfg, form, ind, k::plane_sides, {C_GREEN " черты сторон облеченья          %s", C_GREEN " portrait plane sides            %s"});
  std::vector<std::string> tokens = side_tokens(cfg);
  // The sides menu indents its plane rows by options_indent rather than by the table indent.
  const own_text plane_ind = form == "sides-menu" ? active_profile(cfg).options_indent : ind;
  // Planes 1 to 5 each get a row, even when empty. A token is listed under every plane whose key
  // it matches, in stored order, each followed by two blanks. Tokens that match no plane are left
  // out.
  for (int p = 1; p <= 5; ++p) {
    std::string joined;
    for (const std::string& t : tokens)
      if (in_plane(t, p, sides)) joined += t + "  ";
    // Each form has its own row layout: a deeper indent in the options menu, a colon in the 55/77
    // listing, and a dashed connector otherwise.
    const own_text fmt = form == "options-menu"    ? own_text("\n" C_BLUE "%s        %d : " C_CYAN "%s\n")
                         : form == "cmd-55-cmd-77" ? own_text("\n" C_BLUE "%s  %d : " C_CYAN "%s\n")
                                                   : own_text("\n" C_BLUE "%s  %d`—— " C_CYAN "%s\n");
    out += molk_strf(fmt, plane_ind, p, joined);
  }
  // Plane 0 defaults to a red "-" with all its keys joined. They are English keys when yaz gives 1
  // and Russian keys otherwise.
  own_text mark = C_RED "-" C_BLUE;
  own_text colour = C_RED;
  std::string text;
  for (const side_key_pair& k : sides)
    if (k.plane == 0) text += yaz(cfg) == 1 ? k.en : k.ru;
  // The first stored plane-0 token turns the mark and colour green and replaces the joined keys.
  // Later plane-0 tokens are not shown.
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
  // Only the sides menu is printed without a foot.
  if (form != "sides-menu") out += table_foot(cfg, form, ind);
  console_write(out);
}

void display_opt__all_options__portrait_dicts(molk_config* cfg, std::string_view form) {
  const own_text ind = table_indent(cfg, form);
  formatted out = table_head(cfg, form, ind, k::portrait_dicts, {C_GREEN " источники взятия имён           %s", C_GREEN " sources for speech names        %s"});
  out += "\n\n";
  // Index 0 is empty so that index d names dictionary d.
  const std::string_view files[5] = {"", cfg->filename_portrait_dict_1, cfg->filename_portrait_dict_2,
                          cfg->filename_portrait_dict_3, cfg->filename_portrait_dict_4};
  // A dictionary is listed when its digit appears anywhere in portrait_dicts, always in order 1 to
  // 4. For example, "31" lists 1 and then 3. Other characters list nothing.
  for (int d = 1; d <= 4; ++d)
    if (std::strchr(cfg->portrait_dicts, '0' + d))
      out += molk_strf(C_RESET "%s        %d: " C_YELLOW "'" C_CYAN "%s" C_YELLOW "'\n\n", ind, d, files[d]);
  out += table_foot(cfg, form, ind);
  console_write(out);
}

int display_opt__show_setup_vals_cmd_55_77(molk_config* cfg, std::span<const side_key_pair> sides) {
  // The portrait indent starts every line of this listing.
  const std::string_view c = active_profile(cfg).portrait_indent;
  // Each row names its option's code in quotes before the label and value.
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' вид просмотра     : " C_BOLD_MAGENTA "%s\n\n", C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' overall view    : " C_BOLD_MAGENTA "%s\n\n"), c, option_key_code(k::overall_view, cfg), cfg->view_name));
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' стороны облеченья : " C_BOLD_GREEN "%s\n\n", C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' portrait planes : " C_BOLD_GREEN "%s\n\n"), c, option_key_code(k::portrait_planes, cfg), cfg->portrait_planes));
  // No line break follows this label: the sides table puts its suffix right after it.
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' черты сторон      ", C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' plane sides     "), c, option_key_code(k::plane_sides, cfg)));
  display_opt__all_options__portrait_sides_finer2(cfg, "cmd-55-cmd-77", sides);
  console_write(molk_strf(C_BLUE "%s  \n\n", c));
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' источники имён    ", C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' names sources   "), c, option_key_code(k::portrait_dicts, cfg)));
  display_opt__all_options__portrait_dicts(cfg, "cmd-55-cmd-77");
  console_write(molk_strf(C_BLUE "%s  \n\n", c));
  console_write(molk_strf(pick(cfg, C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' способ взятия     : " C_BOLD_GREEN "%s\n\n", C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' extraction way  : " C_BOLD_GREEN "%s\n\n"), c, option_key_code(k::extraction_method, cfg), cfg->portrait_dict_meth_name));
  // The word-number row appears only when portrait_dict_meth_flag is 1.
  if (cfg->portrait_dict_meth_flag == 1)
    console_write(molk_strf(pick(cfg, C_BLUE "%s:  '--> '" C_YELLOW "%s" C_BLUE "' по числу    : " C_BOLD_GREEN "«" C_CYAN "%d" C_BOLD_GREEN "»\n\n", C_BLUE "%s:  '--> '" C_YELLOW "%s" C_BLUE "' word number : " C_BOLD_GREEN "«" C_CYAN "%d" C_BOLD_GREEN "»\n\n"), c, option_key_code(k::extraction_number, cfg), cfg->portrait_dict_extract_noumer));
  // Always 0.
  return 0;
}

void display_all_options(molk_config* cfg, std::span<const side_key_pair> sides) {
  const int m = scm(cfg);
  const own_text I = active_profile(cfg).options_prompt_indent;
  // In mode 1, B breaks each row after its label with a short rule so that the value goes below.
  // Other modes keep label and value on one line.
  const own_text B = m == 1 ? own_text("\n    ---\n     ") : own_text("");
  // In wider modes, pad moves the dashes of the word-number row right.
  const std::string_view pad = m == 1 ? "" : "                                    ";
  // The header box is shifted right by 0 blanks in mode 1, 35 in mode 2 and 86 in any other mode.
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
  // A row: its key's code, then its label and value in the interface language.
  auto row = [&](option_key key, bi_text rest, const auto&... args) {
    // Each row starts with its key code, then its label format filled in order with the values
    // passed: B first, then the value.
    out += key_code(cfg, key, I);
    out += molk_strf(pick(cfg, rest), args...);
  };
  auto title = [&](bi_text line) { out += molk_strf(pick(cfg, line), I); };

  title({C_BLUE "%s ----------------------------|" C_BOLD_YELLOW "  т о р п  " C_BLUE "|--------\n\n", C_BLUE "%s --------------------------|" C_BOLD_YELLOW "  m o l k  " C_BLUE "|--------\n\n"});
  row(k::menu_language, {C_BOLD_BLUE " наречие / language              %s: - [" C_BLUE " %s " C_BOLD_BLUE "]\n\n", C_BOLD_BLUE " language / наречие              %s: - [" C_BLUE " %s " C_BOLD_BLUE "]\n\n"}, B, cfg->menu_lang_name);
  row(k::screen_width, {C_GREEN " ширина изображения              %s: - [" C_GREEN " %s " C_GREEN "] \n\n", C_GREEN " screen width                    %s: - [" C_GREEN " %s " C_GREEN "] \n\n"}, B, cfg->screen_mode_name);
  row(k::work_modes, {C_GREEN " настрой торпа                    %s: - [" C_MAGENTA "%s" C_GREEN "]\n\n", C_GREEN " molk character                  %s: - [" C_MAGENTA "%s" C_GREEN "]\n\n"}, B, cfg->molk_workmods_name);
  row(k::logger, {C_GREEN " вести историю действий          %s: - " C_GREEN "'%s" C_GREEN "' \n\n\n", C_GREEN " keep actions history            %s: - " C_GREEN "'%s" C_GREEN "' \n\n\n"}, B, on_off(cfg, cfg->log_flag));

  title({C_BLUE "%s ------|" C_BOLD_YELLOW "  о б л и к и   в р е м е н и  " C_BLUE "|--------\n\n", C_BLUE "%s ------|" C_BOLD_YELLOW "  t i m e   p o r t r a i t s  " C_BLUE "|--------\n\n"});
  row(k::overall_view, {C_GREEN " вид просмотра                   %s: - " C_BOLD_CYAN "[ " C_CYAN "%s" C_BOLD_CYAN " ]\n\n", C_GREEN " view configuration              %s: - " C_BOLD_CYAN "[ " C_CYAN "%s" C_BOLD_CYAN " ]\n\n"}, B, cfg->view_name);
  row(k::portrait_planes, {C_GREEN " стороны облеченья осты          %s: - " C_BOLD_YELLOW "[ " C_BOLD_CYAN "%s" C_BOLD_YELLOW " ]\n\n", C_GREEN " portrait planes                 %s: - " C_BOLD_YELLOW "[ " C_BOLD_CYAN "%s" C_BOLD_YELLOW " ]\n\n"}, B, cfg->portrait_planes);
  // Written here so that the two tables, which write themselves, follow the portrait-planes row.
  console_write(out);
  display_opt__all_options__portrait_sides_finer2(cfg, "options-menu", sides);
  display_opt__all_options__portrait_dicts(cfg, "options-menu");
  // A fresh buffer for the rows after the tables, so the text already written is not written
  // again.
  out = formatted();
  row(k::extraction_method, {C_GREEN " способ извлечения имён          %s: - ", C_GREEN " words extraction method         %s: - "}, B);
  // With flag 1, the method shows its number beside its name, and a further row gives the code of
  // the number option. Otherwise only the name shows.
  if (cfg->portrait_dict_meth_flag == 1) {
    out += molk_strf(C_MAGENTA "[ " C_CYAN "%s " C_YELLOW "(" C_BOLD_CYAN "%d" C_YELLOW ")" C_MAGENTA " ]" C_RESET "\n", cfg->portrait_dict_meth_name, cfg->portrait_dict_extract_noumer);
    out += molk_strf(pick(cfg, C_BOLD_CYAN "%s                            %s--- \n", C_BOLD_CYAN "%s                             %s--- \n"), I, pad);
    row(k::extraction_number, {C_GREEN " порядковое число                " C_BOLD_CYAN "%s: - ''''''''''''''''''''''` \n\n", C_GREEN " word number                     " C_BOLD_CYAN "%s: - '''''''''''''''''''''''` \n\n"}, B);
  } else {
    out += molk_strf(C_YELLOW "[ " C_CYAN "%s" C_YELLOW " ]" C_RESET "\n\n", cfg->portrait_dict_meth_name);
  }
  out += "\n";
  row(k::trines, {C_GREEN " набор тринов                    %s: - [ " C_CYAN "%s" C_GREEN " ]\n\n", C_GREEN " trines set                      %s: - [ " C_CYAN "%s" C_GREEN " ]\n\n"}, B, cfg->portrait_trines_set__name);
  row(k::names_for_sides, {C_GREEN " число имён для некоторых черт   %s: - [ " C_CYAN "%d" C_GREEN " ]\n\n", C_GREEN " number of names for some sides  %s: - [ " C_CYAN "%d" C_GREEN " ]\n\n"}, B, cfg->portrait__names_num_for_sides);
  row(k::kronal_nodes_file, {C_GREEN " файл имён деев кроны времи      %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n", C_GREEN " file for naming kronal nodes    %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n"}, B, cfg->filename_kronal_names);
  row(k::zi_sign, {C_BLUE " десятым знаком                  " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n", C_BLUE " sign as the tenth sign          %s: - " C_GREEN "'%s" C_GREEN "' \n\n"}, B, on_off(cfg, cfg->zi_flag));
  out += "\n";

  title({C_BLUE "%s --------------------------|" C_BOLD_YELLOW "  р е м ы  " C_BLUE "|--------\n\n", C_BLUE "%s |" C_BOLD_YELLOW "  t i m e n a m e   c o m p a r t s  " C_BLUE "|--------\n\n"});
  row(k::name_order, {C_GREEN " порядок ремов                   %s: - " C_BLUE "[ " C_BOLD_MAGENTA "%s" C_BLUE " ] \n\n", C_GREEN " calendaric name input order     %s: - " C_BLUE "[ " C_BOLD_MAGENTA "%s" C_BLUE " ] \n\n"}, B, cfg->clndr_name_order_fmt_name);
  row(k::name_type, {C_GREEN " род состава порядка ремов       %s: - " C_BLUE "[ " C_BOLD_BLUE "%s" C_BLUE " ] \n\n", C_GREEN " calendaric name structure type  %s: - " C_BLUE "[ " C_BOLD_BLUE "%s" C_BLUE " ] \n\n"}, B, cfg->calendaric_name_type_name);
  row(k::calendar, {C_GREEN " годовод                         %s: - " C_BLUE "[ " C_GREEN "%s" C_BLUE " ] \n\n\n", C_GREEN " calendar                        %s: - " C_BLUE "[ " C_GREEN "%s" C_BLUE " ] \n\n"}, B, cfg->calendar_name);

  title({C_BLUE "%s ------------------------|" C_BOLD_YELLOW "  и м е н а  " C_BLUE "|--------\n\n", C_BLUE "%s ------------------------|" C_BOLD_YELLOW "  n a m e s  " C_BLUE "|--------\n\n"});
  row(k::words_view, {C_GREEN " вид представления речевых имён  %s: - " C_BLUE "[ " C_YELLOW "%s" C_BLUE " ] \n\n", C_GREEN " names reading view              %s: - " C_BLUE "[ " C_YELLOW "%s" C_BLUE " ] \n\n"}, B, cfg->words_output_view_name);
  row(k::words_source, {C_GREEN " источник подачи имён            %s: - ", C_GREEN " names input source              %s: - "}, B);
  // Any source flag except 1 shows the source with the file it reads. Flag 1 shows the source name
  // alone.
  if (cfg->words_input_source_flag != 1)
    out += molk_strf(C_CYAN "[ " C_MAGENTA "%s '" C_BOLD_CYAN "%s" C_MAGENTA "'" C_CYAN " ]\n\n", cfg->words_input_source_name, cfg->filename_words_to_read);
  else
    out += molk_strf(C_MAGENTA "[ " C_BOLD_MAGENTA "%s" C_MAGENTA " ]\n\n", cfg->words_input_source_name);
  row(k::dictionarist, {C_GREEN " пишчик словарей                 " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n", C_GREEN " auto-writing to dictionaries    " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n"}, B, on_off(cfg, cfg->dict_flag));
  row(k::no_1_letters, {C_GREEN " исключать имена из 1-й буквы    " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n", C_GREEN " exclude one-letter names        " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n"}, B, on_off(cfg, cfg->w_stream_filter__no_1_letters));
  row(k::no_2_letters, {C_GREEN " исключать имена из 2-х букв     " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n", C_GREEN " exclude two-letter names        " C_RESET "%s: - " C_GREEN "'%s" C_GREEN "' \n\n"}, B, on_off(cfg, cfg->w_stream_filter__no_2_letters));
  row(k::capital_letters, {C_GREEN " имена с заглавными буквами      " C_RESET "%s: - " C_YELLOW "[ " C_CYAN "%s" C_YELLOW " ] \n\n\n", C_GREEN " names with capital letters      " C_RESET "%s: - " C_YELLOW "[ " C_CYAN "%s" C_YELLOW " ] \n\n\n"}, B, cfg->w_stream__capital_letters_mng_name);

  title({C_BLUE "%s ------------------|" C_BOLD_YELLOW "  а л ф а в и т ы  " C_BLUE "|--------\n\n", C_BLUE "%s ----------------|" C_BOLD_YELLOW "  a l p h a b e t s  " C_BLUE "|--------\n\n"});
  row(k::alphabet_1, {C_GREEN " алфавит наречия 1-го словаря    %s: - " C_BLUE "[ " C_RESET "%s" C_BLUE " ] \n\n", C_GREEN " alphabet for 1st dict language  %s: - " C_GREEN "[ " C_RESET "%s" C_GREEN " ] \n\n"}, B, alphabet_name_in_locale(cfg, cfg->alphabet_for_dict_1));
  row(k::alphabet_2, {C_GREEN " алфавит наречия 2-го словаря    %s: - " C_BLUE "[ " C_RESET "%s" C_BLUE " ] \n\n\n", C_GREEN " alphabet for 2nd dict language  %s: - " C_GREEN "[ " C_RESET "%s" C_GREEN " ] \n\n\n"}, B, alphabet_name_in_locale(cfg, cfg->alphabet_for_dict_2));

  title({C_BLUE "%s --------------------|" C_BOLD_YELLOW "  с л о в а р и  " C_BLUE "|--------\n\n", C_BLUE "%s ----------|" C_BOLD_YELLOW "  d i c t i o n a r i e s  " C_BLUE "|--------\n\n"});
  row(k::writable_dict_1, {C_GREEN " первый писный словарь           %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n", C_GREEN " first dict to write             %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n"}, B, cfg->filename_dict_1);
  row(k::writable_dict_2, {C_GREEN " второй писный словарь           %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n", C_GREEN " second dict to write            %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n"}, B, cfg->filename_dict_2);
  row(k::readonly_dict_1, {C_GREEN " первый словарь для чтения       %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n", C_GREEN " first dict for reading          %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n"}, B, cfg->filename_readonly_dict_1);
  row(k::readonly_dict_2, {C_GREEN " второй словарь для чтения       %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n\n", C_GREEN " second dict for reading         %s: - " C_BLUE "'" C_CYAN "%s" C_BLUE "'\n\n\n"}, B, cfg->filename_readonly_dict_2);

  title({C_BLUE "%s --------|" C_BOLD_YELLOW "  р а б о ч и е   ф а й л ы  " C_BLUE "|--------\n\n", C_BLUE "%s --------|" C_BOLD_YELLOW "  w o r k i n g   f i l e s  " C_BLUE "|--------\n\n"});
  row(k::words_stream_file, {C_GREEN " имя для записи потоков слов     %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n", C_GREEN " filename to write words stream  %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n"}, B, cfg->filename_words_stream);
  row(k::words_found_file, {C_GREEN " имя для записи наисков слов     %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n", C_GREEN " filename to write words found   %s: - " C_BLUE "«" C_GREEN "%s" C_BLUE "»\n\n"}, B, cfg->filename_words_found);
  row(k::portraits_file, {C_GREEN " общий файл для облечений        %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n", C_GREEN " portraits shared file           %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n"}, B, cfg->filename_decyph_1by1);
  row(k::cartotheque_file, {C_GREEN " файл картотеки времени          %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n\n", C_GREEN " cartotheque file                %s: - " C_BLUE "'" C_GREEN "%s" C_BLUE "'\n\n\n"}, B, cfg->filename_list);

  title({C_BLUE "%s ----------------------|" C_BOLD_YELLOW "  п е ч а т ь  " C_BLUE "|--------\n\n", C_BLUE "%s ------------------|" C_BOLD_YELLOW "  p r i n t i n g  " C_BLUE "|--------\n\n"});
  row(k::writing_style, {C_GREEN " способ записи обликов           %s: - " C_MAGENTA "[ " C_CYAN "%s" C_MAGENTA " ]\n\n", C_GREEN " portrait printing method        %s: - " C_MAGENTA "[ " C_CYAN "%s" C_MAGENTA " ]\n\n"}, B, cfg->writing_style_name);
  out += "\n";

  title({C_RED "%s ------------------|" C_BOLD_CYAN "  д е й с т в и я  " C_RED "|--------\n\n", C_RED "%s ------------------|" C_BOLD_CYAN "  o p e r a t i o  " C_RED "|--------\n\n"});
  // The dictionary writer is an action, shown with a yellow code and no value.
  out += key_code(cfg, k::dicts_writer, I, C_YELLOW);
  out += molk_strf(pick(cfg, C_BLUE " записать исходные словари ТОРПа.. \n\n", C_BLUE " write default dictionaries.. \n\n"));
  // The reload rows take no B: their one %s is the name of the setup file.
  row(k::reload_base_config, {C_BLUE " загрузить установки из файла '" C_GREEN "%s" C_BLUE "'\n\n", C_BLUE " reupload base setup from '" C_GREEN "%s" C_BLUE "'\n\n"}, cfg->base_config_name);
  row(k::reload_user_config, {C_BLUE " загрузить установки из файла '" C_GREEN "%s" C_BLUE "'\n\n", C_BLUE " reupload custom setup from '" C_GREEN "%s" C_BLUE "'\n\n"}, cfg->user_config_name);
  console_write(out);
  // The prompt closes the screen, and its result is not used here.
  molk_opts_promp_ofor(cfg);
}
