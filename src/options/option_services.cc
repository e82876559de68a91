/*
 * Console services for the options menu: reading a setter's typed answer, drawing headers, prompts
 * and closing rules sized to the active screen profile, printing notices in the interface language
 * and checking typed file names. read_setter_answer reads an answer, honours the go-back and
 * default keywords, and cuts or refuses text longer than the setter's room. File names pass
 * through opt__file_name_fits, which on failure has opt__file_name_refused print why.
 * opt__set_filename_by_num_from_tree turns a number picked from a shown files tree into a path
 * relative to that tree's folder.
 */
#include "options/option_services.h"

#include <algorithm>
#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/dir_tree.h"
#include "base/fine_printer.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/keywords.h"
#include "base/prompts.h"
#include "options/config_defaults.h"

// An empty answer {} means reading failed or go-back was typed; kind none with the third member
// true means a too-long line was refused and the user was already told.
setter_answer read_setter_answer(molk_config* cfg, option_key key, size_t width, long_answer longer) {
  // The default keyword is read whole whatever the width; any other answer by the width's rule.
  const size_t taken = stringy_option_taken(width);
  // Reading at least kDefaultKeywordBytes lets the default keyword arrive whole even when the
  // width is smaller.
  const size_t read = std::max(width, kDefaultKeywordBytes);
  setter_answer a;
  // In cut mode the line is read by set_stringy_option; otherwise it is read whole so its true
  // length can be judged.
  if (longer == long_answer::cut) {
    if (!set_stringy_option(read, a.text) || go_back(a.text)) return {};
  } else {
    const typed_line got = set_stringy_option_whole(read, a.text);
    // A line too long even for the read buffer is refused with a notice in every mode but cut.
    if (got == typed_line::too_long) {
      long_line_notice(cfg, taken);
      return {answer_kind::none, {}, true};
    }
    if (got != typed_line::read || go_back(a.text)) return {};
  }
  if (do_deft(a.text)) {
    // When restore_option_default succeeds the caller gets restored and no text.
    if (restore_option_default(key, cfg)) return {answer_kind::restored, {}};
    // Whole in every form, however short the setter's answers are: its own rule refuses it.
    a.kind = answer_kind::typed;
    return a;
  }
  // Example: with taken 3 and "abcde" typed, dropped mode refuses the line with a notice, while
  // any other mode keeps "abc".
  if (a.text.size() > taken) {
    if (longer == long_answer::dropped) {
      long_line_notice(cfg, taken);
      return {answer_kind::none, {}, true};
    }
    a.text.resize(taken);
  }
  a.kind = answer_kind::typed;
  return a;
}

void molk_opts_header_ofor(molk_config* cfg) {
  const screen_profile& p = active_profile(cfg);
  // The rule spans the main width plus the options indent less two; with main width 60 and a
  // 4-byte indent that is 62 underscores.
  int n = p.main_width + static_cast<int>(std::string_view(p.options_indent).size()) - 2;
  console_write("\n " C_RESET + repeated("_", n) + "\n\n\n");
}

int molk_opts_promp_ofor(molk_config* cfg) {
  const screen_profile& p = active_profile(cfg);
  // Every prompt line is printed at the prompt indent within the main width; the last argument
  // sets its pace.
  smooth_print_by_width(0, p.options_prompt_indent, p.main_width, "\n" C_RED "  - - - - - - - - - - - \n", 0.0369f);
  smooth_print_by_width(0, p.options_prompt_indent, p.main_width,
                        pick(cfg, {C_MAGENTA "    и." C_BLUE " обратно в меню  |\n",
                                   C_MAGENTA "      b." C_BLUE " back to menu  |\n"}),
                        0.0369f);
  molk_sleep(20000);
  smooth_print_by_width(0, p.options_prompt_indent, p.main_width,
                        "+ -------------------- " C_RED "+" C_BLUE "  '  '  '  '  '  '  '  " C_RED "|\n", 0.03f);
  // Always returns 0 once the prompt is shown.
  molk_prompt_typed(cfg, "molk-opts");
  return 0;
}

// The shorter prompt: one rule and the input marker, which leaves bold magenta set for the text
// typed after it.
void molk_opts_promp_ofor__minimal(molk_config* cfg) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width(0, p.options_prompt_indent, p.main_width,
                        C_RED "+" C_BLUE " ---- " C_RED " " C_BLUE "'  '  '  '  '  '  '  '  '  '  '  '  '  " C_RED "|\n",
                        0.03f);
  smooth_print_by_width(0, p.options_prompt_indent, p.main_width, C_RED " > > > " C_GREEN ": " C_BOLD_MAGENTA, 0.03f);
}

void opt_screen_text(molk_config* cfg, composed ru, composed en) {
  const screen_profile& p = active_profile(cfg);
  // Only lang 1 prints the English text; every other value prints the Russian one.
  smooth_print_by_width_2(nullptr, 0, p.options_indent, p.main_width, 0.02f, "%s", yaz(cfg) == 1 ? en : ru);
}

void opt__switch(int32_t* flag, molk_config* cfg, void (*screen)(molk_config*)) {
  // The optional screen is drawn before the flag changes.
  if (screen) screen(cfg);
  const own_text indent = active_profile(cfg).options_indent;
  // Any value but 1, stray and negative values included, switches on to 1; only 1 switches off to
  // 0.
  if (*flag != 1) {
    *flag = 1;
    fine_option(cfg, C_RESET "%s              " C_MAGENTA ": " C_BOLD_GREEN "[" C_GREEN " включил " C_BOLD_GREEN "]\n",
                C_RESET "%s              " C_MAGENTA ": " C_BOLD_GREEN "[" C_GREEN " activated " C_BOLD_GREEN "]\n", indent);
  } else {
    *flag = 0;
    fine_option(cfg, C_RESET "%s              " C_MAGENTA ": " C_BOLD_RED "[" C_RED " отключил " C_BOLD_RED "]\n",
                C_RESET "%s              " C_MAGENTA ": " C_BOLD_RED "[" C_RED " deactivated " C_BOLD_RED "]\n", indent);
  }
}

void fine_option_v(const molk_config* cfg, opt_text ru, opt_text en, const pr_arg& value) {
  // Margin per screen mode from scm; the table has four entries, so the mode must lie in 0 to 3.
  static const int16_t margins[4] = {0, 2, 10, 42};
  int m = scm(cfg);
  pr_args a;
  pr_args_init(&a);
  a.margin = margins[m];
  // Width is the notify width less 4, 15 or 16 for mode 1, mode 2 and the rest; for example mode 2
  // with width 80 gives 65.
  a.width = static_cast<int16_t>(active_profile(cfg).notify_width - (m == 1 ? 4 : m == 2 ? 15 : 16));
  a.delay = 0.001f;
  // The English form is used only when it was given; otherwise the Russian one stands in both
  // languages.
  const own_text fmt = (yaz(cfg) == 1 && en.given) ? en.s : ru.s;
  console_write(C_RESET "\n\n");
  // The single value is passed to the printer as a one-element span.
  molk_fine_printer_v(nullptr, &a, fmt, std::span<const pr_arg>(&value, 1));
  console_write(C_RESET "\n");
}

// Returns 1 when the name fits its form and field; otherwise prints the reason and returns 0.
int opt__file_name_fits(const molk_config* cfg, std::string_view name, name_form form, size_t field_size) {
  if (kept_file_name_fits(name, form, field_size)) return 1;
  opt__file_name_refused(cfg, name, form, field_size);
  return 0;
}

namespace {
#define MOLK_NO_FIT_RU C_RED "> не подходит: '" C_RESET "%s" C_RED "'\n  "
#define MOLK_NO_FIT_EN C_RED "> does not fit: '" C_RESET "%s" C_RED "'\n  "
// The refusal of a name that breaks the rule by fault: the name, then the part of the rule it breaks.
bi_text name_refusal(name_fault fault, name_form form) {
  // Only the dots fault reads form, to word the rule for a path or for a plain name.
  const bool path = form == name_form::path;
  switch (fault) {
    case name_fault::empty:
      return {MOLK_NO_FIT_RU "имя файла не может быть пустым", MOLK_NO_FIT_EN "a file name is never empty"};
    case name_fault::leading_slash:
      return {MOLK_NO_FIT_RU "путь файла ведёт внутрь своей ветки: без '/' в начале",
              MOLK_NO_FIT_EN "a file's path leads inside its folder: no leading '/'"};
    case name_fault::slash:
      return {MOLK_NO_FIT_RU "имя файла - простое имя внутри своей ветки, без '/'",
              MOLK_NO_FIT_EN "a file name is a plain name inside its folder, without '/'"};
    case name_fault::empty_name:
      return {MOLK_NO_FIT_RU "путь файла - простые имена через одну '/', без '/' в конце",
              MOLK_NO_FIT_EN "a file's path is plain names joined by single '/', no '/' at the end"};
    case name_fault::dots:
      if (path)
        return {MOLK_NO_FIT_RU "путь файла ведёт внутрь своей ветки: без '.' и '..'",
                MOLK_NO_FIT_EN "a file's path leads inside its folder: no '.' or '..'"};
      return {MOLK_NO_FIT_RU "имя файла - простое имя внутри своей ветки, не '.' и не '..'",
              MOLK_NO_FIT_EN "a file name is a plain name inside its folder, not '.' or '..'"};
    case name_fault::control_sign:
      return {MOLK_NO_FIT_RU "в имени файла не бывает управляющих знаков и байтов вне UTF-8",
              MOLK_NO_FIT_EN "a file name holds no control sign and no byte outside UTF-8"};
    case name_fault::name_too_long:
      return {MOLK_NO_FIT_RU "длина имени в байтах: %d; имя файла - не длиннее %d",
              MOLK_NO_FIT_EN "a name of %d bytes; a file name holds at most %d"};
    // too_long and none share the closing message about the setting's room; opt__file_name_refused
    // returns before none can reach here.
    case name_fault::too_long:
    case name_fault::none:
      break;
  }
  // Its two %d take the byte count and the limit, as the name_too_long message does.
  return {MOLK_NO_FIT_RU "длина в байтах: %d; настройка вмещает не больше %d",
          MOLK_NO_FIT_EN "it is %d bytes long; the setting holds at most %d"};
}
#undef MOLK_NO_FIT_RU
#undef MOLK_NO_FIT_EN
}  // namespace

void opt__file_name_refused(const molk_config* cfg, std::string_view name, name_form form, size_t field_size) {
  // The name is checked again to learn which fault it has; a name that fits prints nothing.
  const name_check c = check_kept_file_name(name, form, field_size);
  if (c.fault == name_fault::none) return;
  const bi_text t = name_refusal(c.fault, form);
  // Only the two length faults pass numbers, matching the two %d their messages hold.
  if (c.fault == name_fault::name_too_long || c.fault == name_fault::too_long)
    fine_notify(cfg, t.ru, t.en, name, c.bytes, c.limit);
  else
    fine_notify(cfg, t.ru, t.en, name);
}

void opt__fine_no_such_opt(const molk_config* cfg) { fine_notify(cfg, C_RED "   > такой установки нет\n", C_RED "   > no such option\n"); }

// Prints the current value in one of three forms by which of number and text are present; with
// neither, only the blank lines and the indent are written.
void show_current_opt(const molk_config* cfg, int has_number, int has_text, int32_t number, std::string_view text) {
  formatted s;
  s += "\n\n";
  s += active_profile(cfg).options_indent;
  std::string t(text);
  if (has_number && has_text)
    s += molk_strf(pick(cfg, {C_BLUE "  сейчас: [" C_BOLD_MAGENTA "%d" C_BLUE "] '" C_BOLD_GREEN "%s" C_BLUE "'\n",
                              C_BLUE "  now is: [" C_BOLD_MAGENTA "%d" C_BLUE "] '" C_BOLD_GREEN "%s" C_BLUE "'\n"}),
                   number, t);
  else if (has_text)
    s += molk_strf(pick(cfg, {C_BLUE "  установлено: '" C_BOLD_GREEN "%s" C_BLUE "'\n",
                              C_BLUE "  current set: '" C_BOLD_GREEN "%s" C_BLUE "'\n"}),
                   t);
  else if (has_number)
    s += molk_strf(pick(cfg, {C_BLUE "  выбрано: [" C_BOLD_MAGENTA "%d" C_BLUE "] \n",
                              C_BLUE "  now chosen: [" C_BOLD_MAGENTA "%d" C_BLUE "] \n"}),
                   number);
  console_write(s);
}

namespace {
// Every tree line is printed at the options indent within the notify width.
void tree_line(const molk_config* cfg, own_text fmt, std::string_view arg = {}) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.options_indent, p.notify_width, 0.02f, fmt, arg);
}
}  // namespace

void opt__fine_files_tree__opener(std::string_view folder_name, molk_config* cfg) {
  tree_line(cfg, C_BLUE "- - - - - - - - - - - - - - - - - - - - - - - -\n");
  tree_line(cfg,
            pick(cfg, {C_BLUE "в ветке '" C_BOLD_RED "%s" C_BLUE "' найдены следующие файлы:\n",
                       C_BLUE "in folder '" C_BOLD_RED "%s" C_BLUE "' these files were found:\n"}),
            folder_name);
  tree_line(cfg, C_MAGENTA "- - - - - - - - - - - - - - - - - - - - - - - -\n");
}

void opt__fine_files_tree__closer(molk_config* cfg) {
  tree_line(cfg, C_MAGENTA "- - - - - - - - - - - - - - - - - - - - - - - -\n");
  tree_line(cfg, C_BLUE "- - - - - - - - - - - - - - - - - - - - - - - -\n");
}

void opt__fine_optmenu_optsuccess(molk_config* cfg) {
  int m = scm(cfg);
  // The rule is the main width less 14, 16 or 2 by screen mode; the whole line is then printed
  // twice.
  int n = active_profile(cfg).main_width - (m == 1 ? 14 : m == 2 ? 16 : 2);
  const formatted line = C_GREEN "\n" " .\\\\" + repeated("_", n) + C_MAGENTA " *" C_CYAN " >>>\n\n";
  console_write(line + line);
}

namespace {
void closing_rule(const molk_config* cfg, own_text lead) {
  formatted s;
  s += lead;
  int m = scm(cfg);
  // Mode 1 uses a fixed rule; other modes indent theirs by command_indent less a mode's cut, never
  // below zero.
  if (m == 1) {
    s += "\n  _____________________________________________\n\n" C_RESET;
  } else {
    const own_text ind = active_profile(cfg).command_indent;  // 22 and 43 blanks: cut to 9 and 29
    size_t cut = m == 2 ? 13 : 14;
    s += "\n";
    s += own_text::blanks(ind.size() > cut ? ind.size() - cut : 0);
    s += m == 2 ? own_text(" _____________________________________________________________________ \n\n" C_RESET)
                : own_text("    _________________________________________________________________ \n\n" C_RESET);
  }
  console_write(s);
}
}  // namespace

// The three closing rules differ only in the colour they start with.
void opt__fine_cmd44menu_optsuccess(molk_config* cfg, own_text colour) { closing_rule(cfg, colour); }
void opt__fine_cmd55menu_optsuccess(molk_config* cfg) { closing_rule(cfg, C_GREEN); }
void opt__fine_cmd77menu_optsuccess(molk_config* cfg) { closing_rule(cfg, C_GREEN); }

int opt__set_filename_by_num_from_tree(const molk_config* cfg, std::string_view folder_path, int count,
                                       std::string& input) {
  // Only digits are accepted; a sign or blank is refused before any conversion.
  if (input.find_first_not_of("0123456789") != std::string::npos) {
    fine_notify(cfg, C_RED "> на дереве файлов нет такого числа." C_RESET, C_RED "> no such entry in shown files tree!" C_RESET);
    return 0;
  }
  // At most four digits, so std::stoi can never overflow.
  if (input.size() > 4) {
    fine_notify(cfg, C_RED "> слишком большое число.", C_RED "> too much of the number.");
    return 0;
  }
  // Empty input gives 0, which the range check below refuses.
  int n = input.empty() ? 0 : std::stoi(input);
  std::string path;
  // The number must lie in 1 to count and name an entry of the listed folder; on any refusal input
  // is left unchanged.
  if (n < 1 || n > count || !make_rel_path_by_num_of_file_from_dir_in_list(cfg, folder_path, n, path)) {
    fine_notify(cfg, C_RED "> этого нет на дереве файлов.", C_RED "> no such entry in shown files tree!");
    return 0;
  }
  // Example: folder "dicts" and path "dicts/ru/a.txt" give "ru/a.txt"; a path not under the folder
  // is kept whole.
  std::string prefix(folder_path);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  if (path.compare(0, prefix.size(), prefix) == 0) path.erase(0, prefix.size());
  input = path;
  return 1;
}
