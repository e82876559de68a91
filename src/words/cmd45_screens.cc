// The menu and the two guides of command '45'.
#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "words/cmd45.h"

namespace {
// Returns the active screen profile's notice_indent. Every text printed through slow starts at
// this indent, and so does the queries guide when scm gives 1.
own_text margin(const molk_config* cfg) { return active_profile(cfg).notice_indent; }
// Wraps text to the profile's main_width, starting at the margin, and passes delay straight to
// smooth_print_by_width_2. The menu frame passes 0.0f so it appears at once; the legend and both
// guides use the 0.009f default.
void slow(const molk_config* cfg, composed text, float delay = 0.009f) {
  const screen_profile& p = active_profile(cfg);
  // The margin counts in the width: no line is wider than the screen's text.
  smooth_print_by_width_2(nullptr, 0, margin(cfg), p.main_width, delay, "%s", text);
}

// Gives the short label of search slot n in the configured language. Slots 1 and 2 are the
// writable dictionaries and 3 and 4 the read-only ones, matching search_slot_file.
own_text slot_label(const molk_config* cfg, int n) {
  // Entry 0 is empty, so callers can use slot numbers 1 to 4 as indexes directly without
  // subtracting one.
  static constexpr own_text ru[5] = {"", "сл1", "сл2", "чт1", "чт2"};
  static constexpr own_text eng[5] = {"", "dt1", "dt2", "bk1", "bk2"};
  return pick(cfg, ru[n], eng[n]);
}
}  // namespace

// Builds the whole menu in one formatted string and prints it with no delay. It then prints the
// query-format legend separately with the usual delay. What the menu shows comes from
// molk_workmods, words_counter_flag, dicts_to_search, the slot file names and
// words_output_view_name.
void search_in_dict__display_menu(molk_config* cfg) {
  std::string_view modes = cfg->molk_workmods;
  formatted s;
  s += "\n";
  // The emblem depends on the work modes. '5' is tested before '4', so a string holding both, such
  // as "45", shows the magenta emblem; a string with neither shows the cyan one.
  if (modes.find('5') != std::string_view::npos)
    s += C_MAGENTA "      .   *   .\n" C_BLUE "    *  \\  |  /  *\n" C_MAGENTA "      — — • — —\n";
  else if (modes.find('4') != std::string_view::npos)
    s += C_RED "      ' . ' . '\n" C_BLUE "     —— \\ | / ——\n" C_RED "      . ' . ' .\n";
  else
    s += C_CYAN "       .  '  .\n" C_BLUE "     ' — • — '\n" C_CYAN "       '  .  '\n";
  s += C_BLUE ".——————————————————————————————————.\n";
  s += C_BLUE "|";
  s += pick(cfg, C_GREEN "   поиск   ", C_GREEN "   finde   ");
  // Only a flag of exactly 1 gives the green counting label. Any other value, 0 or 2 alike, gives
  // the red no-count label.
  s += cfg->words_counter_flag == 1 ? pick(cfg, C_GREEN "  и подсчёт -", C_GREEN "  do count - ")
                                    : pick(cfg, C_RED "  без счёта /", C_RED "  no count / ");
  s += C_BLUE "         |\n";
  s += C_BLUE "'——————————————————————————————————'\n";
  // One row per slot, 1 to 4. A slot counts as chosen when its digit appears anywhere in
  // dicts_to_search. For example, "1 3 " marks slots 1 and 3 with a green plus and slots 2 and 4
  // with a red minus.
  for (int n = 1; n <= 4; ++n) {
    bool chosen = std::string_view(cfg->dicts_to_search).find(static_cast<char>('0' + n)) != std::string_view::npos;
    s += chosen ? own_text(C_BLUE "| " C_BOLD_GREEN "+" C_BLUE " ") : own_text(C_RED "| " C_RED "-" C_RED " ");
    // A chosen slot's file name is shown in the reset colour and an unchosen one stays blue. The
    // closing quote is always blue.
    s += molk_strf("%s %d '%s%s" C_BLUE "'\n", slot_label(cfg, n), n, chosen ? own_text(C_RESET) : own_text(C_BLUE),
                   search_slot_file(cfg, n));
  }
  // Shows the name of the current words output view after the 'vi' key that changes it.
  s += molk_strf(pick(cfg, C_MAGENTA "'" C_GREEN "ви" C_MAGENTA "'" C_CYAN " в виде '%s'\n",
                      C_MAGENTA "'" C_GREEN "vi" C_MAGENTA "'" C_CYAN " w-view '%s'\n"),
                 cfg->words_output_view_name);
  s += " " C_MAGENTA "<—" C_MAGENTA "[" C_GREEN "44" C_MAGENTA "] " C_BOLD_GREEN "|";
  s += pick(cfg, C_CYAN "  '" C_YELLOW "да" C_CYAN "' помощь   " C_CYAN "'" C_YELLOW "ос" C_CYAN "' ости    " C_CYAN "'" C_YELLOW "и" C_CYAN
                 "' назад\n",
            C_CYAN "  '" C_YELLOW "sg" C_CYAN "' helper   " C_CYAN "'" C_YELLOW "fm" C_CYAN "' forms   " C_CYAN "'" C_YELLOW "b" C_CYAN
                 "' back\n");
  // The frame is printed before the legend is built. The legend below is printed on its own so
  // that it alone types out slowly.
  slow(cfg, s, 0.0f);
  formatted format;
  format += C_BLUE "- - - - - - - - - - - - - - - - - - -\n";
  // The legend gives the order of a query's parts: first keys, second keys, then letters. This is
  // the same order as the parenthesised forms in the queries guide.
  format += pick(cfg, C_CYAN "порядок: " C_MAGENTA "(я-ключи)" C_BLUE "(в-ключи)" C_GREEN "(буквы)\n",
                 C_CYAN "format: " C_MAGENTA "(i-keys)" C_BLUE "(s-keys)" C_GREEN "(letters)\n");
  format += C_BLUE "- - - - - - - - - - - - - - - - - - -\n" C_RESET;
  slow(cfg, format, 0.009f);
}

// Holds the command list in both languages and prints only the one that pick selects, at the
// margin and with slow's default delay.
void search_in_dict__display_main_guide(molk_config* cfg) {
  const own_text ru =
      C_BLUE ".—————————————————————————————————————————.\n" C_YELLOW "* Управы для поиска в словарях :\n" C_BLUE
      "'—————————————————————————————————————————'\n" C_CYAN " 'зис'" C_RESET " — писарь начальных словарей;\n" C_CYAN " 'сч'" C_RESET
      " — включить или выключить подсчёт имён;\n" C_CYAN " '1.'" C_RESET " — искать только в первом словаре;\n" C_CYAN " '+23'" C_RESET
      " — добавить к поиску словари 2 и 3;\n" C_CYAN " '-12'" C_RESET " — убрать из поиска словари 1 и 2;\n" C_CYAN " '++'" C_RESET
      " — искать во всех словарях;\n" C_CYAN " '0'" C_RESET " — найти все имена ядра (оба ключа равны);\n" C_CYAN " '(1)'" C_RESET
      " — все имена с я-ключом 1;\n" C_CYAN " '()(1)'" C_RESET " — все имена с в-ключом 1;\n" C_CYAN " '()'" C_RESET
      " — словари целиком, как они записаны в файлах;\n" C_CYAN " '(-)'" C_RESET " — словари целиком в порядке ключей;\n" C_CYAN " '*'" C_RESET
      " — имена для каждой пары ключей отдельно, с подсчётом;\n" C_GREEN " роды запросов разъяснены под 'ос'.\n" C_BLUE
      "'—————————————————————————————————————————'\n\n";
  const own_text eng =
      C_BLUE ".—————————————————————————————————————————.\n" C_YELLOW "* Dictionary search-commands :\n" C_BLUE
      "'—————————————————————————————————————————'\n" C_CYAN " 'wdd'" C_RESET " — writer of the initial dictionaries;\n" C_CYAN " 'cnt'" C_RESET
      " — switch the names counter on or off;\n" C_CYAN " '1.'" C_RESET " — search only the first dictionary;\n" C_CYAN " '+23'" C_RESET
      " — add dictionaries 2 and 3 to the search;\n" C_CYAN " '-12'" C_RESET " — remove dictionaries 1 and 2 from the search;\n" C_CYAN
      " '++'" C_RESET " — search every dictionary;\n" C_CYAN " '0'" C_RESET " — find all core names (both keys equal);\n" C_CYAN " '(1)'" C_RESET
      " — all names of i-key 1;\n" C_CYAN " '()(1)'" C_RESET " — all names of s-key 1;\n" C_CYAN " '()'" C_RESET
      " — whole dictionaries, as they stand in their files;\n" C_CYAN " '(-)'" C_RESET " — whole dictionaries in key order;\n" C_CYAN " '*'" C_RESET
      " — names of every key pair separately, counted;\n" C_GREEN " query forms are explained under 'fm'.\n" C_BLUE
      "'—————————————————————————————————————————'\n\n";
  // Both strings are built on every call, but only the selected one is printed.
  slow(cfg, pick(cfg, ru, eng));
}

// Prints the guide to query forms in two steps: the title through slow at the margin, then the
// body at an indent chosen from the screen setting.
void search_in_dict__display_queries_guide(molk_config* cfg) {
  const own_text ru_title = C_YELLOW "* Роды поисковых запросов :" C_RESET " (поиск по буквам различает строчные и заглавные)\n\n";
  const own_text ru =
      C_GREEN "однородные:\n" C_CYAN
      "  'мир'" C_RESET " — слова, где есть «мир»;   " C_CYAN "(мир)" C_RESET " — то же;\n" C_CYAN "  ('мир)" C_RESET " — слова, начинающиеся с «мир»;   " C_CYAN
      "(мир')" C_RESET " — оканчивающиеся на «мир»;\n" C_CYAN "  'мир'" C_RESET " — слова, где есть «мир» (обе кавычки снимаются);\n" C_CYAN
      "  (1)()" C_RESET " и " C_CYAN "()(1)" C_RESET " — по одному ключу;\n" C_GREEN "двусоставные:\n" C_CYAN "  4-5" C_RESET " — пара ключей 4 и 5;   " C_CYAN
      "(321)(3)" C_RESET " — несколько я-ключей;\n" C_CYAN "  (8)(258)" C_RESET " — несколько в-ключей;\n" C_CYAN "  (4)()(ние)" C_RESET " и " C_CYAN
      "()(4)(ние)" C_RESET " — ключ и буквы;\n" C_GREEN "трёхсоставные:\n" C_CYAN "  (639)(1)(ко)" C_RESET ";   " C_CYAN "(0)(ние)" C_RESET
      " — среди имён ядра;\n" C_GREEN "сочетания:\n" C_RESET "  запросы разделяются знаками '/', ',' или '.'; для букв вместо кавычки можно "
      "писать '_';\n" C_GREEN "хорошо:\n" C_CYAN "  4-5, 3-3/ 9-1.   (1)(2)(ми), (3)()(ра)\n" C_RED "плохо:\n" C_CYAN "  4-5, (3)(2)" C_RESET
      " — смешаны роды: вся строка читается родом первого запроса, и (3)(2) так не найдёт ничего; " C_GREEN "надо:" C_CYAN " (4)(5), (3)(2)\n\n";
  const own_text eng_title = C_YELLOW "* Format for search queries :" C_RESET " (search by letters is case-sensitive)\n\n";
  const own_text eng =
      C_GREEN "one-component:\n" C_CYAN
      "  'able'" C_RESET " — words holding «able»;   " C_CYAN "(able)" C_RESET " — the same;\n" C_CYAN "  ('re)" C_RESET " — words beginning with «re»;   " C_CYAN
      "(re')" C_RESET " — words ending with «re»;\n" C_CYAN "  'empty'" C_RESET " — words holding «empty» (both quotes are dropped);\n" C_CYAN
      "  (1)()" C_RESET " and " C_CYAN "()(1)" C_RESET " — by one key;\n" C_GREEN "two-component:\n" C_CYAN "  4-5" C_RESET " — key pair 4 and 5;   " C_CYAN
      "(321)(3)" C_RESET " — several i-keys;\n" C_CYAN "  (8)(258)" C_RESET " — several s-keys;\n" C_CYAN "  (4)()(ment)" C_RESET " and " C_CYAN
      "()(4)(ment)" C_RESET " — a key and letters;\n" C_GREEN "three-component:\n" C_CYAN "  (639)(1)(co)" C_RESET ";   " C_CYAN "(0)(nis)" C_RESET
      " — among core names only;\n" C_GREEN "combining:\n" C_RESET "  queries are separated by '/', ',' or '.'; for letters an underscore may "
      "stand for the quote;\n" C_GREEN "good:\n" C_CYAN "  4-5, 3-3/ 9-1.   (1)(2)(mi), (3)()(ra)\n" C_RED "wrong:\n" C_CYAN "  4-5, (3)(2)" C_RESET
      " — mixed forms: the whole line is read in the form of its first query, so (3)(2) finds nothing; " C_GREEN "right:" C_CYAN " (4)(5), (3)(2)\n\n";
  // The title stands at the margin; the forms take the guide indent on wider
  // screens, so that each line of forms fits whole.
  slow(cfg, pick(cfg, ru_title, eng_title));
  const screen_profile& p = active_profile(cfg);
  // When scm returns 1, the body shares the title's margin; any other value uses the profile's
  // guide_indent.
  const own_text indent = scm(cfg) == 1 ? margin(cfg) : p.guide_indent;
  // The body is printed directly instead of through slow because slow always uses the margin. It
  // keeps the same width and the same 0.009f delay that slow uses by default.
  smooth_print_by_width_2(nullptr, 0, indent, p.main_width, 0.009f, "%s", pick(cfg, ru, eng));
}
