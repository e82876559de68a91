/*
 * Runs the date prompt of command 55: it draws the ornament and the prompt, reads one line, and
 * either handles it as a control (shortcuts, option keys, the settings view, a dump, a hot time
 * mark, a repeat of the last date, a shift of the precise number) or parses it as a calendaric
 * name into a chronomark. draw_portrait__handle_input loops until a parse succeeds or until the
 * user goes back or input ends, and only those last two set the exit flag. A parsed line is kept
 * in express_date_input, which the repeat keys read back. decyph_one_date_command then logs the
 * mark and hands it to decyphrate_one_chronomark.
 */
#include "portraits/cmd55.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/bilingual.h"
#include "numerology/calendaric_name.h"
#include "options/express_recall.h"
#include "options/option_keys.h"
#include "options/option_services.h"
#include "options/options_overview.h"
#include "portraits/portrait_options.h"
#include "options/shortcuts.h"
#include "portraits/hot_timelet.h"
#include "portraits/portrait_draw.h"
#include "portraits/side_table.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/logs.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/strnum.h"
#include "words/portrait_dicts.h"

namespace {

// Reads a fixed char array up to its first zero byte, or all N bytes when it has none, so a field
// with no terminator is never read past its end.
template <size_t N>
std::string_view text_of(const char (&field)[N]) {
  return std::string_view(field, strnlen(field, N));
}

// The indent of the active profile goes in front of every prompt line.
own_text prompt_indent(const molk_config* cfg) { return active_profile(cfg).command_indent; }

// pick chooses the ru or en format by the config's language; that format takes the indent as its
// only %s.
void print_line(const molk_config* cfg, own_text ru, own_text en, own_text indent) {
  console_write(molk_strf(pick(cfg, ru, en), indent));
}

}  // namespace

// The work modes choose the ornament. '5' is looked for first, so a mode string holding both 5 and
// 4 draws the first one; the first two ornaments have four indented lines and the default one has
// three.
void draw_portrait__display_ornament(const molk_config& cfg) {
  const own_text indent = prompt_indent(&cfg);
  const std::string_view i = indent;
  const std::string_view modes = cfg.molk_workmods;
  if (modes.find('5') != std::string_view::npos)
    console_write(molk_strf(C_RED "%s                                          " C_BOLD_CYAN ",- . -,\n" C_RED
                                  "%s                                          " C_BOLD_CYAN "'. " C_MAGENTA "~" C_BOLD_GREEN
                                  " .'\n" C_BLUE "%s  , _____ . _____ . _____ . _____ . _____ " C_BOLD_GREEN "  '.' \n"
                                  C_BOLD_YELLOW "%s* " C_RED ", -   - - -   - - -   - - -   - - -   " C_MAGENTA " '" C_BLUE "_\n",
                            i, i, i, i));
  else if (modes.find('4') != std::string_view::npos)
    console_write(molk_strf("%s                                           " C_RED "  ,   \n"
                            "%s                                           " C_RED "- " C_BOLD_MAGENTA "+" C_RED " -\n" C_BLUE
                            "%s  , _____ . _____ . _____ . _____ . _____  " C_RED "  '   \n" C_BOLD_YELLOW "%s* " C_RED
                            ", -   - - -   - - -   - - -   - - -   " C_MAGENTA " '" C_BLUE "\n",
                            i, i, i, i));
  else
    console_write(molk_strf("%s                                           " C_RED ". " C_BOLD_GREEN "#" C_RED " .\n" C_BLUE
                            "%s  , _____ . _____ . _____ . _____ . _____   " C_GREEN "\\" C_BOLD_GREEN "|" C_GREEN "/  \n"
                            C_BOLD_YELLOW "%s* " C_RED ", -   - - -   - - -   - - -   - - -    " C_MAGENTA "'" C_BLUE
                            "_  " C_CYAN "'\n",
                            i, i, i));
}

namespace {

// The settings view of the "so" key.
void show_settings(molk_config* cfg) {
  // The name-order key and the active order come first, then the set-up values of the portrait
  // side keys, between two rules.
  const own_text i = prompt_indent(cfg);
  console_write(molk_strf(
      "\n%s - - -  - - -  - - -  - - -  - - -  - - -  =\n\n" C_BLUE "%s: '" C_YELLOW "%s" C_BLUE "' %s : " C_BOLD_MAGENTA
      "%s\n\n",
      i, i, option_key_code(option_key::name_order, cfg), pick(cfg, "формат времени   ", "date format    "),
      cfg->clndr_name_order_fmt_name));
  display_opt__show_setup_vals_cmd_55_77(cfg, portrait_side_keys());
  console_write(molk_strf("%s - - -  - - -  - - -  - - -  - - -  - - -  =\n", i));
}

// Runs a key of the portrait prompts; the portrait dictionaries are loaded again
// after their choice.
void run_portrait_setter(option_key key, molk_config* cfg) {
  // A key without a setter of its own takes the one bound to it among the portrait key setters.
  option_setter set = option_key_of(key).setter;
  if (set == nullptr) set = bound_setter(key, portrait_key_setters());
  set(cfg);
  if (key == option_key::portrait_dicts) upload_portrait_dicts(cfg);
}

}  // namespace

// Looks the line up in the key table of the calling command, 77 or 55, runs the setter and prints
// that command's success line. It returns false when the line is no such key, so the caller can go
// on to treat it as other input.
bool draw_portrait__run_portrait_key(std::string_view line, molk_config* cfg, portrait_command command) {
  const bool at_77 = command == portrait_command::cmd77;
  const option_key_row* k = option_key_typed(line, at_77 ? key_prompt::cmd77 : key_prompt::cmd55);
  // The cartotheque file is a key of the list command itself.
  if (k == nullptr || k->key == option_key::cartotheque_file) return false;
  run_portrait_setter(k->key, cfg);
  if (at_77)
    opt__fine_cmd77menu_optsuccess(cfg);
  else
    opt__fine_cmd55menu_optsuccess(cfg);
  return true;
}

bool draw_portrait__run_option_key(std::string_view line, molk_config* cfg) {
  // The settings view is matched in its four typed forms before the portrait keys, which are
  // always looked up under command 55 here.
  if (in_x_match(4, line, "so", "ыщ", "св", "cd")) {
    show_settings(cfg);
    return true;
  }
  return draw_portrait__run_portrait_key(line, cfg, portrait_command::cmd55);
}

namespace {

// The units a hot time-mark control takes: "x1".."x8" or "ч1".."ч8" (the same key
// on either layout, so the four keyboard forms are these two); 0 for any other line.
int hot_mark_units(std::string_view line) {
  // 'ч' takes two bytes in UTF-8, so a valid line is 2 bytes long after x and 3 after ч. The last
  // byte must be a digit from 1 to kHotMarkUnitsMax: x3 gives 3, while x0, x12 and xx give 0.
  static constexpr std::string_view kLeads[] = {"x", "ч"};
  for (std::string_view lead : kLeads) {
    if (line.size() != lead.size() + 1 || !line.starts_with(lead)) continue;
    const char n = line.back();
    if (n >= '1' && n <= '0' + kHotMarkUnitsMax) return n - '0';
  }
  return 0;
}

void before_repeating_notice(const molk_config* cfg, own_text indent) {
  print_line(cfg, C_RED "%s > сперва сделай что-то.. \n", C_RED "%s > before repeating you have to act.. \n", indent);
}

// "rl+N" / "rl-N": shifts the precise number by N; the number never goes below 0 nor past 32 bits.
void shift_noumer(std::string_view line, molk_config* cfg) {
  // Takes the first kNoumerShiftDigits digits found anywhere in the line, in order; any later
  // digit is ignored.
  int64_t n = 0;
  int digits = 0;
  for (char c : line)
    if (c >= '0' && c <= '9' && digits < kNoumerShiftDigits) {
      n = n * 10 + (c - '0');
      ++digits;
    }
  // A line with both signs, or with neither, leaves the number as it is. The sum is taken in 64
  // bits and clamped to 0..INT32_MAX: from 5, rl-12 gives -7 and stores 0.
  const bool plus = line.find('+') != std::string_view::npos;
  const bool minus = line.find('-') != std::string_view::npos;
  int64_t v = cfg->portrait_dict_extract_noumer;
  if (plus && !minus) v += n;
  if (minus && !plus) v -= n;
  cfg->portrait_dict_extract_noumer = static_cast<int32_t>(std::clamp<int64_t>(v, 0, INT32_MAX));
  const own_text i = prompt_indent(cfg);
  console_write(
      molk_strf(pick(cfg, "\n" C_GREEN "%s > лад, точное число взятия имён изменено на: " C_BOLD_GREEN "%d\n\n" C_RESET,
                     "\n" C_GREEN "%s > ok, new precise noumer to take words is: " C_BOLD_GREEN "%d\n\n" C_RESET),
                i, static_cast<int>(cfg->portrait_dict_extract_noumer)));
}

}  // namespace

void draw_portrait__display_prompt_tail(const molk_config& cfg) {
  const own_text i = prompt_indent(&cfg);
  const own_text i7 = i.past(7);
  // When scm is 1, each frame piece becomes a single blank, so the frame narrows to one column.
  const bool narrow = scm(&cfg) == 1;
  const own_text b = narrow ? own_text(" ") : own_text("|      ");
  const own_text c = narrow ? own_text(" ") : own_text("'------");
  console_write(molk_strf(C_BLUE "%s%s " C_RESET "- - -  - - -  - - -  - - -  - - -  - - - * \n" C_BLUE
                                 "%s%s %s——— %s \n" C_GREEN "%s ---------------------------------------- - \n" C_RESET,
                          i7, b, i7, c, pick(&cfg, "порядок ", "format —"), cfg.clndr_name_order_fmt_name, i));
  console_write(i);
  smooth_print(pick(&cfg, " твой ввод : ", " your input: "), 0.9f);
  // Ends in green with no reset, so the line the user types shows in green.
  console_write(C_GREEN);
}

void draw_portrait__display_prompt(std::string_view, molk_config* cfg) {
  const own_text i = prompt_indent(cfg);
  const own_text i7 = i.past(7);
  const own_text a = scm(cfg) == 1 ? own_text(" ") : own_text("\"      ");
  // The ornament, then the menu of the so, rl and d keys in the interface language, then the tail
  // that leaves the cursor at the input label.
  draw_portrait__display_ornament(*cfg);
  console_write(molk_strf(
      pick(cfg,
           C_BLUE "%s ' '" C_GREEN "св" C_CYAN "' сверить установки                  ' \n" C_BLUE
                  "%s :                                         : \n" C_RESET C_RED "%s%s " C_BLUE ": '" C_YELLOW
                  "пк" C_CYAN "' повтор крайней      '" C_YELLOW "о" C_CYAN "' обзор      :\n",
           C_BLUE "%s ' '" C_GREEN "so" C_CYAN "' show options                       ' \n" C_BLUE
                  "%s :                                         : \n" C_RESET C_RED "%s%s " C_BLUE ": '" C_YELLOW
                  "rl" C_CYAN "' repeat last         '" C_YELLOW "d" C_CYAN "' dumpcheck  :\n"),
      i, i, i7, a));
  draw_portrait__display_prompt_tail(*cfg);
}

int draw_portrait__handle_input(int* flag, chronomark* cm, molk_config* cfg, language_follower follow) {
  const own_text indent = prompt_indent(cfg);
  std::string line;
  while (true) {
    draw_portrait__display_prompt("", cfg);
    // Reads at most kDateInputSize - 1 bytes; a longer line is reported as too long instead of
    // being cut.
    const typed_line got = read_whole_typed_line(line, kDateInputSize - 1);
    if (got == typed_line::at_end) {
      // The end of input leaves the command as going back does.
      console_write(C_RESET "\n");
      *flag = 1;
      return 0;
    }
    console_write("\n");
    // A cut line could lose the name typed after the date.
    if (got == typed_line::too_long) {
      long_line_notice(cfg, kDateInputSize - 1);
      continue;
    }
    // Spaces are cut before any match, so " rl " is read as rl.
    cut_starting_ending_spaces(line);
    if (go_back(line)) {
      *flag = 1;
      return 0;
    }
    // Global shortcuts come first, then those of the 55 prompt, then option keys; a line that any
    // of them takes never reaches the date parser.
    if (opts__shortcuts_check__allover(line, cfg, follow) || opts__shortcuts_check__at(key_prompt::cmd55, line, cfg))
      continue;
    if (draw_portrait__run_option_key(line, cfg)) continue;
    // A lone 0 only prints a fixed reply and asks again.
    if (match(line, "0")) {
      print_line(cfg, C_RED "%s > ну я счас тебе облеку .. \n", C_RED "%s > whuat a deept quaerey .. \n", indent);
      continue;
    }
    // The dump path reads the date stored by the last express check, trims it, and passes it to
    // dumped_mark_in_order_in_force, which may rewrite it; a failure at either step asks again.
    if (in_x_match(4, line, "d", "в", "о", "j")) {
      if (!opt__express_check_dates_dump_tail(cfg)) continue;
      line = cfg->express_date_input;
      cut_starting_ending_spaces(line);
      if (!dumped_mark_in_order_in_force(&line, cfg)) continue;
    } else if (const int units = hot_mark_units(line)) {
      if (!create_hot_timelet(units, &line, cfg)) continue;
    } else if (in_x_match(4, line, "rl", "кд", "пк", "gr")) {
      line = cfg->express_date_input;
      if (line.empty()) {
        before_repeating_notice(cfg, indent);
        continue;
      }
    } else if (in_x_match_len2(8, line, "rl-", "кд-", "пк-", "gr-", "rl+", "кд+", "пк+", "gr+")) {
      if (cfg->express_date_input[0] == '\0') {
        before_repeating_notice(cfg, indent);
        continue;
      }
      shift_noumer(line, cfg);
      line = cfg->express_date_input;
    }
    *cm = chronomark{};
    if (!parse_calendaric_name(line, cm, cfg)) continue;
    // Only a line that parses is stored, so rl repeats the last good date. An empty name gets a
    // placeholder, the English one when yaz(cfg) is 1.
    set_field(cfg->express_date_input, line);
    if (cm->name[0] == '\0') set_field(cm->name, yaz(cfg) == 1 ? "(non-named)" : "(без-имени)");
    // This path returns 0 as well and leaves *flag untouched, so only the flag tells a parsed mark
    // from leaving.
    return 0;
  }
}

// Returns 1 when the user leaves. Otherwise it logs the typed text, the name and the dump form of
// the mark before decyphering, and it clears the exit flag whatever the result.
int decyph_one_date_command(molk_config* cfg, int* exit_flag, language_follower follow) {
  chronomark cm{};
  draw_portrait__handle_input(exit_flag, &cm, cfg, follow);
  if (*exit_flag == 1) return 1;
  write_log_cmd_55(cfg, text_of(cm.calendaric_name_text), text_of(cm.name), dumped_mark_text(cm, cfg));
  const portrait_result r = decyphrate_one_chronomark(cfg, cm, portrait_command::cmd55);
  *exit_flag = 0;
  // A dropped mark is reported and counts as no output.
  if (r == portrait_result::dropped) {
    fine_notify(cfg, C_RED "> временная метка не развёрнута.", C_RED "> chronomark was not decyphered.");
    return 0;
  }
  // Planes holding 'e' draw nothing by choice: no portrait, and no failure either.
  return r == portrait_result::output ? 1 : 0;
}
