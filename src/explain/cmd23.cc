// Command '23': the signs of calendaric names taken in calendar order.
#include <cstring>
#include <memory>
#include <string>

#include "base/bilingual.h"
#include "numerology/calendaric_name.h"
#include "numerology/calendaric_range.h"
#include "explain/explain.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"

namespace {

// Runs command '23' as a read-and-dispatch loop over ranges of calendaric names. The description
// is printed once. Each pass then shows the menu with the current name type and order format and
// reads one line. The line is used as a shortcut or option key, ends the command, or is parsed by
// read_calendaric_range into two chronomarks and a width. A range that passes
// calendaric_range_in_order is walked by go_through_all_clndr_names between two rule lines.
constexpr own_text kDescrRu =
    C_BOLD_GREEN " сопоставление потворов, получаемых облеканием\n юковых рядов последовательных времяимён\n" C_BOLD_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "здесь приводится порядочное сопоставление \n потворов, получаемых облеканием времяимён, \n следующих одно за другим "
    "в календарном порядке; \n помимо явного и вещного потворов, также \n приводится знак, получаемый ошибочным \n "
    "облеканием; также даются три потвора, \n получаемых облеканием кроны того же ряда. \n" C_RED
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_CYAN " '" C_GREEN "989.59:59:19/29.09.1799" C_CYAN
    "' -- первое \n времяимя первого порядка, состава «moderno», \n все три потвора коего различны. \n\n" C_CYAN " '"
    C_GREEN "09.09.8" C_CYAN "' -- краткое времяимя (день, \n месяц и год в первом и втором порядках), \n "
    "знаковый ряд коего - '09098', а все три \n потвора - 8. \n";

constexpr own_text kDescrEn =
    C_BOLD_GREEN " comparison of symbols, gotten by symbolisation\n of yuk sequences of consecutive time-names\n"
    C_BOLD_BLUE "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "here is consequential exposition of \n symbols, made by symbolisation of time-names \n that follow one another "
    "in calendar order; \n aside «instantial» and «stantial» symbols, \n here is also a sign, which is made by \n false "
    "symbolisation; here is also three \n symbols made by symbolisation of krone of \n a same sequence. \n" C_RED
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_CYAN " '" C_GREEN "989.59:59:19/29.09.1799" C_CYAN
    "' -- the first \n time-name in the first order, of type \n «moderno», whose three symbols all differ. \n\n" C_CYAN
    " '" C_GREEN "09.09.8" C_CYAN "' -- a short time-name (day, \n month and year in the first and second \n "
    "orders), whose signal sequence is '09098' \n and whose three symbols are all 8. \n";

// The two %s are filled by algo_calendaric__display_menu: first the name type name, then the order
// format name.
constexpr own_text kMenuRu =
    "\n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "управление: \n\n" C_GREEN
    " ряд имён " C_RED ":: \n" C_CYAN "    начальное и конечное имя в виде \n    '1.59:59:19/29.09.38--920.59:59:19/29.09.38'\n"
    "    или '22.07.2022--22.07.2024' \n\n" C_GREEN " только имя " C_RED ":: \n" C_CYAN
    "    одно имя в виде '40:06/22.07.0000' \n\n" C_GREEN " луч от имени " C_RED ":: \n" C_CYAN
    "    начальное имя в виде '40:06/22.07.2024+' \n\n" C_GREEN " ряд от первого имени " C_RED ":: \n" C_CYAN
    "    конечное имя в виде '40:06/22.07.2024.' \n\n\n последние допустимые имена: от '999999' \n и '12.999999' до "
    "'60.60.60.60.24.31.12.999999', \n\n предел количества имён для состава «antiqua» - \n 115706764293120000 "
    "наименьших мер (кварт) \n\n" C_BLUE " прервать и завершить, сохранив установки: \n                    [ctrl+C] \n"
    "                    ———————— \n\n" C_BLUE "-_______________________________________________-\n" C_BLUE
    "`````````````````````````````````````````````````\n" C_BLUE "    " C_YELLOW "сты" C_BLUE " | %s, " C_YELLOW "орд"
    C_BLUE " | %s \n" C_GREEN "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_BOLD_MAGENTA " <>" C_BLUE
    " твой ввод: " C_YELLOW;

constexpr own_text kMenuEn =
    "\n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "control: \n\n" C_GREEN
    " row of names " C_RED ":: \n" C_CYAN "    first and last name in format \n    '1.59:59:19/29.09.38--920.59:59:19/29.09.38'\n"
    "    or '22.07.2022--22.07.2024' \n\n" C_GREEN " only name " C_RED ":: \n" C_CYAN
    "    one name in format '40:06/22.07.0000' \n\n" C_GREEN " ray from a name " C_RED ":: \n" C_CYAN
    "    first name in format '40:06/22.07.2024+' \n\n" C_GREEN " row from the first name " C_RED ":: \n" C_CYAN
    "    last name in format '40:06/22.07.2024.' \n\n\n last allowed names: from '999999' \n and '12.999999' to "
    "'60.60.60.60.24.31.12.999999', \n\n names quantity limit for type «antiqua» - \n 115706764293120000 smallest "
    "measures (quarts) \n\n" C_BLUE " abort and terminate, saving settings: \n                    [ctrl+C] \n"
    "                    ———————— \n\n" C_BLUE "-_______________________________________________-\n" C_BLUE
    "`````````````````````````````````````````````````\n" C_BLUE "    " C_YELLOW "cns" C_BLUE " | %s, " C_YELLOW "ord"
    C_BLUE " | %s \n" C_GREEN "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_BOLD_MAGENTA " <>" C_BLUE
    " your input: " C_YELLOW;

// Accepts letters and digits plus the punctuation a range can hold. The c != 0 test is needed
// because strchr also matches the terminating NUL, so a zero byte would otherwise pass.
bool accept_23(unsigned char c) {
  return explain_letter_or_digit(c) || (c != 0 && std::strchr("-/:|.'+ ", c) != nullptr);
}

// Resets colour and prints a rule indented by the active profile's command indent.
void rule_line(const molk_config* cfg) {
  console_write(
      molk_strf(C_RESET "\n\n%s  ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n\n", active_profile(cfg).command_indent));
}

}  // namespace

// Prints the shared explain rule, then the description in the language pick chooses from the
// config.
void algo_calendaric__display_descr_once(molk_config* cfg) {
  explain_screen(cfg, kExplainRule);
  explain_screen(cfg, pick(cfg, kDescrRu, kDescrEn));
}

// The arguments fill the menu's two %s in order: the name type name, then the order format name.
void algo_calendaric__display_menu(molk_config* cfg) {
  explain_screen(cfg, pick(cfg, kMenuRu, kMenuEn), cfg->calendaric_name_type_name,
                 cfg->clndr_name_order_fmt_name);
}

void do_algo__calendaric(molk_config* cfg, language_follower follow) {
  algo_calendaric__display_descr_once(cfg);
  // Both marks are allocated once and reused across passes, because read_calendaric_range refills
  // them from each new line.
  auto first = std::make_unique<chronomark>();
  auto last = std::make_unique<chronomark>();
  while (true) {
    algo_calendaric__display_menu(cfg);
    std::string line;
    // A failed read ends the command. The line is capped at kCalendaricLineMax characters, and
    // accept_23 filters each character.
    if (!explain_read_line(cfg, line, kCalendaricLineMax, accept_23, false)) return;
    console_write("\n\n");
    // Global shortcuts are tried before the cmd23 ones. If either one handles the line, the menu
    // is shown again.
    if (opts__shortcuts_check__allover(line, cfg, follow) || opts__shortcuts_check__at(key_prompt::cmd23, line, cfg))
      continue;
    // A typed option key runs its setter on the config, and the loop redraws the menu with the new
    // settings.
    if (const option_key_row* k = option_key_typed(line, key_prompt::cmd23)) {
      k->setter(cfg);
      continue;
    }
    // This comes after the shortcut and key checks, so an empty line or a go-back word ends the
    // command only when nothing else matched.
    if (go_back(line) || line.empty()) return;
    // read_calendaric_range sets the width, which is then passed on to the walk.
    uint16_t width = 0;
    const range_reading reading = read_calendaric_range(line, first.get(), last.get(), &width, cfg);
    // A mixed reading ends the whole command, while a canceled reading just shows the menu again.
    if (reading == range_reading::mixed) return;
    if (reading == range_reading::canceled) continue;
    rule_line(cfg);
    // The first rule is already printed, so a range out of order leaves a single rule and skips
    // both the walk and the closing rule.
    if (!calendaric_range_in_order(cfg, *first, *last)) continue;
    go_through_all_clndr_names(*first, *last, width, cfg);
    rule_line(cfg);
  }
}
