// Command '21': the signs of whole numbers, one row per number of a range.
#include <cstdint>
#include <string>

#include "base/bilingual.h"
#include "explain/explain.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/stops.h"
#include "base/strnum.h"

namespace {

// The Russian description; algo_numeric__display_descr_once shows it or kDescrEn, as pick chooses
// for cfg, right after kExplainRule.
constexpr own_text kDescrRu =
    C_BOLD_GREEN " сопоставление потворов, получаемых облеканием\n юковых рядов, выражающих количество\n" C_BOLD_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "здесь приводится порядочное сопоставление \n потворов, получаемых облеканием знаковых рядов \n чисел, "
    "следующих одно за другим; помимо явного \n и вещного потворов, также приводится знак, \n получаемый ошибочным "
    "облеканием; также даются \n три потвора, получаемых облеканием кроны того \n же ряда. \n" C_RED
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_CYAN " '" C_GREEN "13799999999999" C_CYAN
    "' -- число, все три потвора \n коего различны между собой (3, 1 и 2); \n у числа с суммой знаков меньше 100 знак \n "
    "ошибочного облекания всегда равен \n явному потвору. \n";

constexpr own_text kDescrEn =
    C_BOLD_GREEN " comparison of symbols, gotten by symbolisation\n of yuk sequences that express quantities\n" C_BOLD_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "here is consequential exposition of \n symbols, made by symbolisation of signal \n sequences of consecutive "
    "numbers; aside «instantial»\n and «stantial» symbols, here is also a sign, \n which is made by false "
    "symbolisation; here is \n also three symbols made by symbolisation of \n krone of a same sequence. \n" C_RED
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_CYAN " '" C_GREEN "13799999999999" C_CYAN
    "' -- a number, all three \n symbols of which are distinct from one \n another (3, 1 and 2); in a number whose \n "
    "digits sum to less than 100 the sign of \n false symbolisation always equals the \n instantial symbol. \n";

// The menu's one %s takes INT64_MAX as text. Its four input forms match the branches of
// do_algo__numeric: 'a-b' is a range, 'a' is one number, 'a+' is a ray up to INT64_MAX, and 'a.'
// is a row from 1 up to a.
constexpr own_text kMenuRu =
    "\n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "управление: \n\n" C_GREEN
    " ряд чисел " C_RED ":: \n" C_CYAN "    начальное и конечное число в виде '495-4995' \n\n" C_GREEN
    " только число " C_RED ":: \n" C_CYAN "    одно число в виде '345699999991246' \n\n" C_GREEN " луч от числа " C_RED
    ":: \n" C_CYAN "    начальное число в виде '9223372036854775802+' \n\n" C_GREEN " ряд от единицы " C_RED
    ":: \n" C_CYAN "    конечное число в виде '235037.' \n\n\n предел числа знаков в числе - 19, \n\n предел "
    "величины числа - \n '%s'\n\n" C_BLUE " прервать и завершить, сохранив установки: \n                    "
    "[ctrl+C] \n                    ———————— \n\n" C_BLUE "-_______________________________________________-\n" C_BLUE
    "`````````````````````````````````````````````````\n" C_BOLD_MAGENTA " <>" C_BLUE " твой ввод: " C_YELLOW;

constexpr own_text kMenuEn =
    "\n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "control: \n\n" C_GREEN
    " row of numbers " C_RED ":: \n" C_CYAN "    first and last number in format '495-4995' \n\n" C_GREEN
    " only number " C_RED ":: \n" C_CYAN "    one number in format '345699999991246' \n\n" C_GREEN " ray from a number "
    C_RED ":: \n" C_CYAN "    first number in format '9223372036854775802+' \n\n" C_GREEN " row from one " C_RED
    ":: \n" C_CYAN "    last number in format '235037.' \n\n\n signs limit for number - 19, \n\n quantity limit for "
    "number - \n '%s'\n\n" C_BLUE " abort and terminate, saving settings: \n                    [ctrl+C] \n"
    "                    ———————— \n\n" C_BLUE "-_______________________________________________-\n" C_BLUE
    "`````````````````````````````````````````````````\n" C_BOLD_MAGENTA " <>" C_BLUE " your input: " C_YELLOW;

// The bytes let into the line: letters and digits, plus the three separators that choose an input
// form.
bool accept_21(unsigned char c) { return explain_letter_or_digit(c) || c == '-' || c == '+' || c == '.'; }

// Only the first 19 bytes are converted, because 19 is the number of digits of INT64_MAX
// (9223372036854775807), the menu's limit of signs in a number.
int64_t number_of(const molk_config* cfg, std::string_view text) {
  return sfr_ustr_to_long_int(cfg, text.substr(0, 19));
}

}  // namespace

void algo_numeric__display_descr_once(molk_config* cfg) {
  explain_screen(cfg, kExplainRule);
  explain_screen(cfg, pick(cfg, kDescrRu, kDescrEn));
}

void algo_numeric__display_menu(molk_config* cfg) {
  std::string limit;
  // limit receives INT64_MAX as text for the menu's %s.
  dass(limit, INT64_MAX);
  explain_screen(cfg, pick(cfg, kMenuRu, kMenuEn), limit);
}

void do_algo__numeric(molk_config* cfg, language_follower follow) {
  algo_numeric__display_descr_once(cfg);
  while (true) {
    algo_numeric__display_menu(cfg);
    std::string line;
    // A false return from the read ends the command.
    if (!explain_read_line(cfg, line, kNumericLineMax, accept_21, false)) return;
    // Shortcuts are tried before any parsing, so a shortcut's text is never read as a number; a
    // match of either kind shows the menu again.
    if (opts__shortcuts_check__allover(line, cfg, follow) || opts__shortcuts_check__at(key_prompt::cmd21, line, cfg))
      continue;
    if (go_back(line)) return;
    // find gives each separator's first position. The branches below take '-' before '+' before
    // '.', so '5-9.' is read as a range whose end text is '9.'.
    const size_t minus = line.find('-'), plus = line.find('+'), dot = line.find('.');
    // A line with both '-' and '+' ends the whole command after the notice, instead of asking
    // again.
    if (minus != std::string::npos && plus != std::string::npos) {
      fine_notify(cfg, "  > что-то не то введено", "  > something is typed incorrectly");
      return;
    }
    int64_t first, last;
    if (minus != std::string::npos) {
      first = number_of(cfg, std::string_view(line).substr(0, minus));
      last = number_of(cfg, std::string_view(line).substr(minus + 1));
    } else if (plus != std::string::npos) {
      // For example, '9223372036854775802+' gives first 9223372036854775802 and last INT64_MAX,
      // which is six rows.
      first = number_of(cfg, std::string_view(line).substr(0, plus));
      last = INT64_MAX;
    } else if (dot != std::string::npos) {
      // For example, '235037.' gives rows 1 through 235037.
      first = 1;
      last = number_of(cfg, std::string_view(line).substr(0, dot));
    } else {
      // A plain number is a range of a single row.
      first = last = number_of(cfg, line);
    }
    const std::string_view ind = active_profile(cfg).command_indent;
    formatted block = molk_strf("\n\n%s - - - - - - - - - - - - - - - - - - - -\n\n", ind);
    // Counts rows up to nine; after every ninth row an extra line end is added, so the rows come
    // in groups of nine.
    uint16_t in_nine = 0;
    // n > 0 skips a first of 0 or below. A first above last gives no rows, but the opening and
    // closing lines are still flushed.
    for (int64_t n = first; n > 0 && n <= last; ++n) {
      stop_point();  // between rows: those gathered since the last block are dropped
      append_numeric_row(block, n, cfg);
      if (++in_nine == 9) {
        in_nine = 0;
        block += "\n";
      }
      // Flushed with false after each row; only the final flush, after the closing line, passes
      // true.
      explain_flush(block, false);
      // This check comes before ++n, which on INT64_MAX would overflow a signed int64_t, so the
      // last row of the ray is printed before the loop stops.
      if (n == INT64_MAX) break;  // the ray ends at the largest number
    }
    block += molk_strf("\n%s - - - - - - - - - - - - - - - - - - - -\n\n", ind);
    explain_flush(block, true);
  }
}
