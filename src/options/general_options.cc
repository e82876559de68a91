/*
 * The general option screens: interface language, screen width, work modes, logger, zi sign and
 * hot time-name. A setter shows its screen through its display_ function and reads one answer with
 * read_setter_answer under its option key; an answer of kind none returns with nothing changed.
 * Otherwise it stores the value in the configuration record. It then calls
 * opt__translate_opt_names_to_locale, so the value names shown follow the new value, and confirms
 * with fine_option. The display functions use opt_screen_text with a Russian and an English text
 * of the same screen.
 */
#include "options/general_options.h"

#include <memory>
#include <string>

#include "base/bilingual.h"
#include "numerology/calendaric_name.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/logs.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/shown_text.h"

// The language screen has no options header and shows no current value; only its heading differs
// between the two texts.
void display_opt__choose_interface_lang(molk_config* cfg) {
  opt_screen_text(cfg,
                  "\n\n" C_BOLD_CYAN "         наречие управления ТОРПом: \n\n" C_BLUE "          (" C_BOLD_MAGENTA
                  "1" C_BLUE ") -- русское \n" C_BLUE "          (" C_BOLD_MAGENTA "2" C_BLUE ") -- english \n\n",
                  "\n\n" C_BOLD_CYAN "         language of MOLK interface: \n\n" C_BLUE "          (" C_BOLD_MAGENTA
                  "1" C_BLUE ") -- русское \n" C_BLUE "          (" C_BOLD_MAGENTA "2" C_BLUE ") -- english \n\n");
  molk_opts_promp_ofor(cfg);
}

void display_opt__screen_width(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(cfg,
                  C_CYAN "'" C_YELLOW "1" C_CYAN "' - узкая-панэль\n" C_CYAN "'" C_YELLOW "2" C_CYAN
                         "' - классическая-страница\n" C_CYAN "'" C_YELLOW "3" C_CYAN "' - широкий-экран\n" C_GREEN
                         "\n" C_GREEN "--- : выбранная ширина экрана задаёт размах отображения текстов: справочник, "
                         "тексты упряги '7' и экраны упряг укладываются по ней, а облики времени рисуются узкой панэлью "
                         "при ширине 1 и широкой страницей при ширинах 2 и 3, так же и в их текстовых файлах; на размах "
                         "печати она не влияет: страница PDF при любой ширине вмещает 88 знаков в строке \n",
                  C_CYAN "'" C_YELLOW "1" C_CYAN "' - narrow-panel\n" C_CYAN "'" C_YELLOW "2" C_CYAN
                         "' - classic-page\n" C_CYAN "'" C_YELLOW "3" C_CYAN "' - extended-screen\n" C_GREEN
                         "\n" C_GREEN "--- : chosen screen width sets texts showing width: the guidebook, the texts of "
                         "command '7' and the screens of the commands are laid out to it, and time-portraits are drawn "
                         "as a narrow panel in width 1 and as a wide page in widths 2 and 3, in their text files too; it "
                         "does not affect printing width: a PDF page holds 88 signs a line in every width \n");
  // The current width is shown by its number and by the name the translation gave it.
  show_current_opt(cfg, 1, 1, cfg->screen_mode, cfg->screen_mode_name);
  molk_opts_promp_ofor(cfg);
}

void opt__screen_width(molk_config* cfg) {
  display_opt__screen_width(cfg);
  // kChoiceAnswerWidth bounds the answer.
  const setter_answer a = read_setter_answer(cfg, option_key::screen_width, kChoiceAnswerWidth);
  if (a.kind == answer_kind::none) return;
  // in_x_match gives 0 when the answer is none of "1", "2" and "3", and otherwise the number that
  // is stored as the mode. For example "3" gives mode 3.
  const int mode = in_x_match(3, a.text, "1", "2", "3");
  if (mode == 0) {
    fine_wrong_input_msg(cfg);
    return;
  }
  cfg->screen_mode = mode;
  // The translation rebuilds screen_mode_name from the new number; without it, the notice would
  // show the name of the previous width.
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбрано: " C_BOLD_RED "%s\n", C_CYAN "now set to: " C_BOLD_RED "%s\n", cfg->screen_mode_name);
}

void display_opt__molk_workmods(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - рабочий  — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "4" C_CYAN "' - тёмный  — " C_BLUE
             "<>\n\n" C_CYAN "'" C_YELLOW "5" C_CYAN "' - светлый  — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "6" C_CYAN
             "' - обычный  — " C_BLUE "<>\n\n" C_GREEN "--- : сочетание установок определяет настрой ТОРПа \n",
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - operative  — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "4" C_CYAN "' - dark  — " C_BLUE
             "<>\n\n" C_CYAN "'" C_YELLOW "5" C_CYAN "' - light  — " C_BLUE "<>\n\n" C_CYAN "'" C_YELLOW "6" C_CYAN
             "' - common  — " C_BLUE "<>\n\n" C_GREEN "--- : combination of flags defines overall MOLK character \n");
  // Work modes have no number of their own to show, only the name built from the digits.
  show_current_opt(cfg, 0, 1, 0, cfg->molk_workmods_name);
  molk_opts_promp_ofor(cfg);
}

void opt__molk_mode(molk_config* cfg) {
  display_opt__molk_workmods(cfg);
  // Any text is a value here, cut to the field's room, the default keyword too (the
  // screen offers no default): the digits in it are the modes.
  const setter_answer a = read_setter_answer(cfg, option_key::work_modes, kChoiceAnswerWidth, long_answer::cut);
  if (a.kind == answer_kind::none) return;
  // The digits are stored as typed. The default "16" is named " operative  common " by the
  // translation.
  set_field(cfg->molk_workmods, a.text);
  // The name is built anew from the digits.
  set_field(cfg->molk_workmods_name, "");
  // The translation fills the name that was just cleared.
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбрано поведение ТОРПа: " C_BOLD_RED "%s\n", C_CYAN "chosen MOLK character: " C_BOLD_RED "%s\n",
              cfg->molk_workmods_name);
}

void display_opt__switch_logger(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  // The date is refreshed first because the screen quotes cfg->log_name, the name of today's log
  // file.
  refresh_today_log_date(cfg);
  // Both texts are formatted with the same log name, and opt_screen_text then shows one of them.
  const formatted ru = molk_strf(
      C_GREEN "--- : когда летописец включён, весь ввод упряг '44', '55' и '66' записывается (кроме слов, что '44' "
              "читает из файла): вместе, каждая запись под строкой её даты и времени, в файл дня 'торп-лог-ГОД-ММ-ДД' "
              "(сегодня '%s'); раздельно, без отметок времени, слова '44' в файл 'торп-свалка-имён' и времки '55' в "
              "файл 'торп-свалка-времок'; история запусков всегда пишется в файл 'торп-лог-запусков', независимо от "
              "того, включён ли летописец. \n",
      cfg->log_name);
  const formatted en = molk_strf(
      C_GREEN "--- : when logger is activated, all input of commands '44', '55' and '66' is written (the words "
              "that '44' reads from a file excepted): together, each entry under a line of its date and time, to the file of "
              "the day 'molk-log-YEAR-MM-DD' (today '%s'); separately, without timestamps, the words of '44' to file "
              "'molk-names-dump' and the time-marks of '55' to file 'molk-timelets-dump'; sessions history is always "
              "written to file 'molk-log-sessions', independently from logger activity status. \n",
      cfg->log_name);
  opt_screen_text(cfg, ru, en);
}

void display_opt__switch_zi_sign(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_GREEN "--- : настройка определяет облик десятого знака инеи при рисовании облика времени; когда включена, "
              "облики рисуются десятью знаками, десятый из которых знак '" C_RESET "ᴪ" C_GREEN
              "'; когда отключена, используются десять числовых знаков, десятый из которых знак '" C_RED "0" C_GREEN
              "'; остальных девяти знаков настройка не касается. \n",
      C_GREEN "--- : option defines shape of tenth sign of inneia during time-portrait drawing; when activated, "
              "time-portraits are drawn with ten signs, tenth of which is sign '" C_RESET "ᴪ" C_GREEN
              "'; when deactivated, ten numerical signs are used, tenth of which is sign '" C_RED "0" C_GREEN
              "'; rest nine signs are not affected by this option. \n");
}

namespace {
// The hot time-name is the stored date, a blank, then the stored name; the screen shows this text
// and the setter returns its length.
std::string hot_time_name(const molk_config* cfg) {
  return std::string(cfg->molk_userdate) + " " + cfg->molk_username;
}
}  // namespace

void display_opt__hotshot_timename(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_GREEN "--- : настройка служит быстрому вводу времки в упрягу '55' с выбранным числом ремов; управы '" C_YELLOW
              "ч1" C_GREEN "' .. '" C_YELLOW "ч8" C_GREEN "' упряги '55' берут столько ремов горячей времки (из "
              "горячей времки 'день.месяц.год' управа 'ч2' берёт 'месяц.год', а 'ч4' даёт 'час.день.месяц.год'); "
              "горячая времка вводится в порядке ремов, установленном сейчас, и читается затем в порядке, "
              "установленном во время рисования (времка '25.08.2025', заданная как день.месяц.год, читается как "
              "'2025.08.25' после обращения порядка); когда из неполной времки требуется полная, недостающие ремы "
              "заполняются единицами. \n",
      C_GREEN "--- : option serves the fast input of a time-mark into command '55' with a chosen number of units; "
              "controls '" C_YELLOW "x1" C_GREEN "' .. '" C_YELLOW "x8" C_GREEN "' of command '55' take that many "
              "units of the hot time-mark (of a hot time-mark 'day.month.year', 'x2' takes 'month.year' and 'x4' "
              "makes 'hour.day.month.year'); the hot time-mark is typed in the unit order in force and is later read "
              "in the order in force at the time of drawing (a mark '25.08.2025' set as day.month.year is read as "
              "'2025.08.25' after the order is reversed); when a full mark is requested from an incomplete one, the "
              "missing units are filled with ones. \n");
  // The current value is the joined text, so a stored date shows here with its name.
  show_current_opt(cfg, 0, 1, 0, hot_time_name(cfg));
  molk_opts_promp_ofor(cfg);
}

int opt__hotshot_timename(molk_config* cfg) {
  display_opt__hotshot_timename(cfg);
  // kHotTimenameAnswerWidth bounds the answer.
  const setter_answer a = read_setter_answer(cfg, option_key::hotshot_timename, kHotTimenameAnswerWidth);
  if (a.kind == answer_kind::none) return 0;
  auto cm = std::make_unique<chronomark>();
  // parse_calendaric_name returns 0 when the text is not a calendaric name under the settings in
  // cfg; the date and the name are then left as they were, and 0 is returned.
  if (parse_calendaric_name(a.text, cm.get(), cfg) == 0) {
    fine_notify(cfg, C_RED "не подходит", C_RED "this does not suit");
    return 0;
  }
  // The stored date is the parser's own text of the mark, not the answer as typed.
  set_field(cfg->molk_userdate, cm->calendaric_name_text);
  // A mark without a name gets the unnamed placeholder in the interface language, so the hot
  // time-name always has a name part.
  if (cm->name[0] != '\0')
    set_field(cfg->molk_username, cm->name);  // cut to the field at a sign boundary
  else
    set_field(cfg->molk_username, pick(cfg, "(без-имени)", "(non-named)"));
  // The parser leaves the name text smallest unit first, the layout of order 1,
  // whatever order it was typed in: it is read back in that order.
  cfg->molk_udate_order_flag = 1;
  // The joined text is built once and used for the notice and for the return value.
  std::string text = hot_time_name(cfg);
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбрано горячее временное имя: " C_BOLD_RED "%s",
              C_CYAN "hotshot time-name now is: " C_BOLD_RED "%s", text);
  // The result is the length of the joined text, so a stored value gives a positive number and a
  // refusal 0. For example "2025.08.25" with the name "x" gives 12.
  return static_cast<int>(text.size());
}
