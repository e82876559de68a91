/*
 * Runs the three calendar options: the order of the units of a calendaric name, the name's type
 * and the calendar. Each setter shows its screen, closed by the current value and the prompt, then
 * reads one answer; with no answer it returns and nothing changes. Otherwise it stores the choice
 * in the config, retranslates the option names and reports the new name. They differ on a refused
 * answer: the order keeps its value, the type falls to 7 and the calendar to 2, each after the
 * no-such-option notice.
 */
#include "options/calendar_options.h"

#include <string>

#include "base/bilingual.h"
#include "numerology/calendar.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/output.h"
#include "base/prompts.h"

// Numbers 1 to 4 map to the four calendar records, every other number to null.
const calendar_record* calendar_by_number(int n) {
  switch (n) {
    case 1: return &julian_calendar;
    case 2: return &gregorian_calendar;
    case 3: return &milutinian_calendar;
    case 4: return &coptic_calendar;
    default: return nullptr;
  }
}

namespace {
// Reads the answer of a calendar setter.
setter_answer read_answer(molk_config* cfg, option_key key) { return read_setter_answer(cfg, key, kChoiceAnswerWidth); }
}  // namespace

void display_opt__calendaric_name_order(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "1" C_BOLD_BLUE "' - " C_BOLD_GREEN "..сек.мин.час–день.месяц.год" C_RED " -- " C_BLUE
             "естественный порядок времени, наименьший рем первым.\n\n" C_CYAN "'" C_YELLOW "2" C_BOLD_BLUE "' - " C_BOLD_GREEN
             "день.месяц.год|час:мин:сек.." C_RED " -- " C_BLUE
             "порядок, в котором народ или человек приходит к счёту времени: день, месяц и год первыми.\n\n" C_CYAN "'" C_YELLOW
             "3" C_BOLD_BLUE "' - " C_BOLD_GREEN "год.месяц.день–час:мин:сек.." C_RED " -- " C_BLUE
             "ремы по величине, год первым.\n\n" C_GREEN
             "--- : настройка задаёт порядок звеньев и при вводе календарной времки, и при облечении: цифры, которые "
             "облечение сворачивает в знаки, идут в этом порядке, так что та же времка в другом порядке даёт другие "
             "цифры, а с ними другие знаки и слова; настройка влияет и на показательную упрягу '23', которая работает "
             "с календарной времкой согласно этой настройке. \n",
      C_CYAN "'" C_YELLOW "1" C_BOLD_BLUE "' - ..sec.min.hour–day.month.year" C_RED " -- " C_BLUE
             "natural order of time, the smallest unit first.\n\n" C_CYAN "'" C_YELLOW "2" C_BOLD_BLUE
             "' - day.month.year|hour.min.sec.." C_RED " -- " C_BLUE
             "the order in which a culture or a person comes to count time: day, month and year first.\n\n" C_CYAN
             "'" C_YELLOW "3" C_BOLD_BLUE "' - year.month.day–hour.min.sec.." C_RED " -- " C_BLUE
             "units ordered by size, the year first.\n\n" C_GREEN
             "--- : this option sets the order of the units both in the input of a calendaric time-mark and in "
             "portraying: the digits a portrait folds into its signs follow this order, so that the same time-mark in "
             "another order gives other digits, and with them other signs and words; this option also affects "
             "demonstrational command '23', which operates on calendaric time-mark in accordance with this option "
             "setup. \n");
  show_current_opt(cfg, 1, 1, cfg->clndr_name_order_fmt_flag, cfg->clndr_name_order_fmt_name);
  molk_opts_promp_ofor(cfg);
}

void opt__calendaric_name_order(molk_config* cfg) {
  display_opt__calendaric_name_order(cfg);
  const setter_answer a = read_answer(cfg, option_key::name_order);
  if (a.kind == answer_kind::none) return;
  // in_x_match gives the 1-based position of the match, so "1", "2" and "3" store 1, 2 and 3; 0
  // means no match and the order stays.
  if (int v = in_x_match(3, a.text, "1", "2", "3"))
    cfg->clndr_name_order_fmt_flag = v;
  else
    opt__fine_no_such_opt(cfg);
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбран порядок звеньев календарного имени: " C_BOLD_GREEN "%s",
              C_CYAN "chosen calendaric name units order: " C_BOLD_GREEN "%s", cfg->clndr_name_order_fmt_name);
}

void display_opt__calendaric_name_type(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "7" C_BOLD_MAGENTA "' - модерна" C_RED " -- " C_BLUE
             "семизвенное календарное имя, наименьший рем представлен мерой 'миллисекунда', то есть тысячной долей "
             "секунды.\n\n" C_CYAN "'" C_YELLOW "8" C_BOLD_MAGENTA "' - антик" C_RED " -- " C_BLUE
             "восьмизвенное календарное имя, два наименьших рема — 'лик' и 'миг', шестидесятые доли сии и мига, в "
             "порядке 'лик(60).миг(60).сия(60).стреча(60).час(24)|день.месяц.год'.\n\n" C_GREEN
             "--- : шестизвенное имя воспринимается яснее всего. \n",
      C_CYAN "'" C_YELLOW "7" C_BOLD_MAGENTA "' - moderno" C_RED " -- " C_BLUE
             "seven-part calendaric name, the smallest unit is presented by measure 'millisecond', that is 1000th one "
             "of a second.\n\n" C_CYAN "'" C_YELLOW "8" C_BOLD_MAGENTA "' - antiqua" C_RED " -- " C_BLUE
             "eight-part calendaric name, the two smallest units are 'tertia' and 'quarta', sixtieths of a second and "
             "of a tertia, in the order 'quarta(60).tertia(60).secunda(60).minute(60).hour(24)|day.month.year'.\n\n" C_GREEN
             "--- : the six-part name is the most clearly perceivable. \n");
  show_current_opt(cfg, 1, 1, cfg->calendaric_name_type_flag, cfg->calendaric_name_type_name);
  molk_opts_promp_ofor(cfg);
}

void opt__calendaric_name_type(molk_config* cfg) {
  display_opt__calendaric_name_type(cfg);
  const setter_answer a = read_answer(cfg, option_key::name_type);
  if (a.kind == answer_kind::none) return;
  // Only "8" selects the eight-part name; "7" and every other answer store 7, the others after the
  // notice.
  if (a.text == "8") {
    cfg->calendaric_name_type_flag = 8;
  } else {
    if (a.text != "7") opt__fine_no_such_opt(cfg);
    cfg->calendaric_name_type_flag = 7;
  }
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбран состав календарного имени: " C_BOLD_GREEN "%s",
              C_CYAN "chosen calendaric name type: " C_BOLD_GREEN "%s", cfg->calendaric_name_type_name);
}

void display_opt__calendar(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  formatted text;
  // The loop covers exactly the numbers calendar_by_number knows, so the dereference never meets
  // null.
  for (int n = 1; n <= 4; ++n) {
    const calendar_record& c = *calendar_by_number(n);
    text += molk_strf(
        C_CYAN "'" C_YELLOW "%d" C_GREEN "' - %s" C_RED " -- " C_MAGENTA "\n" C_MAGENTA "<>" C_BLUE " %s \n" C_MAGENTA
               "<>" C_BLUE " %s \n" C_MAGENTA "<>" C_BLUE " %s \n" C_MAGENTA "<>" C_BLUE " %s: " C_CYAN "`%d \n" C_MAGENTA
               "<>" C_BLUE " %s: " C_CYAN "`%d \n" C_MAGENTA "<>" C_BLUE " %s: " C_CYAN "`%d \n" C_MAGENTA "<>" C_BLUE
               " %s: " C_RED "`%d \n" C_MAGENTA "<>" C_BLUE " %s \n\n\n",
        n, pick(cfg, {c.name_ru, c.name_en}), pick(cfg, {c.when_ru, c.when_en}), pick(cfg, {c.who_ru, c.who_en}),
        pick(cfg, {c.rules_ru, c.rules_en}), pick(cfg, {"месяцев в году", "months in a year"}), c.months_per_year,
        pick(cfg, {"дней в году", "days in a year"}), c.days_per_year,
        pick(cfg, {"високосный месяц", "leap month number"}), c.leap_month,
        pick(cfg, {"ремы годохода превосходят деи на, в сеях", "backward drift of unit to heavenly instance, in seconds"}),
        c.drift_seconds, pick(cfg, {c.nuances_ru, c.nuances_en}));
  }
  text += pick(cfg, {C_GREEN "\n" C_GREEN "--- : исходно используется Григорианский Календарь. \n",
                     C_GREEN "\n" C_GREEN "--- : initially Gregorian Calendar is in use. \n"});
  // The text is already in the interface language through pick, so the same text fills both
  // language slots.
  opt_screen_text(cfg, text, text);
  show_current_opt(cfg, 1, 1, cfg->calendar_flag, cfg->calendar_name);
  molk_opts_promp_ofor(cfg);
}

void opt__calendar(molk_config* cfg) {
  display_opt__calendar(cfg);
  const setter_answer a = read_answer(cfg, option_key::calendar);
  if (a.kind == answer_kind::none) return;
  int v = in_x_match(4, a.text, "1", "2", "3", "4");
  if (v == 0) {
    opt__fine_no_such_opt(cfg);
    // A refused answer sets calendar 2 rather than keeping the old one.
    v = 2;
  }
  // Number and record are set together so the flag and the calendar in use stay matched.
  cfg->calendar_flag = v;
  cfg->active_calendar = calendar_by_number(v);
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбран календарь: " C_BOLD_GREEN "%s", C_CYAN "chosen calendar: " C_BOLD_GREEN "%s",
              cfg->calendar_name);
}
