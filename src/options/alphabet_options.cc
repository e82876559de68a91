/*
 * Runs the option that sets the alphabet of writable dictionary 1 or 2. opt__alphabet_for_dict
 * shows the numbered list from the last alphabet down, the explanation, the current value and the
 * prompt, then reads answers: while an answer starts with the notes keyword it shows the notes
 * screen, limited to alphabets whose localized names hold the filter, and reads again. A decimal
 * number from 1 to kAlphabetCount is stored in the field; any other answer prints the
 * no-such-option notice and leaves the field as it was. Unless no answer was read, the names are
 * retranslated and the choice reported.
 */
#include "options/alphabet_options.h"

#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/output.h"
#include "base/prompts.h"

namespace {

// Row 0 empty, row n the label of dictionary n: [row][language].
const char* const kDictLabels[3][2] = {{"", ""}, {"первый", "first"}, {"второй", "second"}};

constexpr std::string_view kEmDashes43 =
    "———————————————————————————————————————————";
constexpr std::string_view kEmDashes37 = "—————————————————————————————————————";

// Prints at the options indent and main width of the active screen profile, passing the delay on.
void print_opt(const molk_config* cfg, composed text, float delay = 0.02f) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(nullptr, 0, p.options_indent, p.main_width, delay, "%s", text);
}

// Alphabets 29, 30 and 50 get three blanks after each letter in the letter table instead of four.
bool korean(int n) { return n == 29 || n == 30 || n == 50; }

// Both language versions are formatted with the label and only one printed: yaz 1 chooses English.
void explanation(const molk_config* cfg, std::string_view label) {
  const formatted ru = molk_strf(
      C_GREEN "--- : настройка устанавливает алфавит, используемый для чтения и записи в '%s' словарь; все "
              "дополнительные начерты, обнаруживаемые в потоке имён, переводятся в основные начертания алфавита; при "
              "взятии алфавитов, имеющих в составах общие знаки, порядок вывода имён такой же, как порядок выбранных "
              "алфавитов. \n\n\n" C_BLUE "'" C_YELLOW "дея" C_BLUE "' - показать все описания \n\n" C_BLUE "'" C_YELLOW
              "дея " C_MAGENTA ".." C_BLUE "' - показать описания алфавитов, имена которых включают буквы, введённые "
              "вместо '" C_MAGENTA ".." C_BLUE "' \n",
      label);
  const formatted en = molk_strf(
      C_GREEN "--- : option sets the alphabet, used for reading and writing to the '%s' dictionary; all extraneous "
              "letterforms of alphabetical signs, which are detected in names stream, are changed to main alphabet "
              "letters; when alphabets that share signs among each other are used, names output order is the same, "
              "as the order of chosen alphabets. \n\n\n" C_BLUE "'" C_YELLOW "des" C_BLUE
              "' - show all descriptions \n\n" C_BLUE "'" C_YELLOW "des " C_MAGENTA ".." C_BLUE
              "' - show descriptions of alphabets which names include letters, inputted instead of '" C_MAGENTA
              ".." C_BLUE "' \n",
      label);
  print_opt(cfg, yaz(cfg) == 1 ? en : ru);
}

void current_and_prompt(int32_t current, molk_config* cfg) {
  show_current_opt(cfg, 1, 1, current, alphabet_name_in_locale(cfg, current));
  molk_opts_promp_ofor(cfg);
}

// The keyword that asks for the notes screen, at the start of the answer.
size_t notes_keyword_len(std::string_view answer) {
  // Gives the length of the keyword the answer begins with, 0 when none; that length marks where a
  // filter without a blank begins.
  return static_cast<size_t>(in_x_match_len2(4, answer, "des", "дея", "ltz", "вуы"));
}

}  // namespace

std::string_view alphabet_name_in_locale(const molk_config* cfg, int n) {
  const alphabet_record* a = alphabet_by_number(n);
  // A number with no record gives an empty name.
  if (!a) return {};
  return pick_view(cfg, a->name_ru, a->name_en);
}

void enlist_all_alphabets(molk_config* cfg) {
  formatted text;
  for (int n = kAlphabetCount; n >= 1; --n) {
    text += molk_strf(C_CYAN "'" C_YELLOW "%d" C_CYAN "' - %s" C_RED " <>\n", n, alphabet_name_in_locale(cfg, n));
    // n % 9 == 5 puts the blank line after 50, 41 and so on down to 5.
    if (n % 9 == 5) text += "\n";  // blocks of nine over the four first alphabets
  }
  text += "\n";
  print_opt(cfg, text);
}

void print_alphabet_signs_table(int alphabet_no, molk_config* cfg) {
  std::string head = C_RED ".";
  head += kEmDashes43;
  head += ".\n" C_BOLD_MAGENTA "  1    2    3    4    5    6    7    8    9  \n" C_RED
          "  `    `    `    `    `    `    `    `    `  " C_BOLD_GREEN "\n  ";
  const alphabet_record* a = alphabet_by_number(alphabet_no);
  // Without a record count and extras are 0, so neither loop reads a; the cap keeps i below
  // kMaxLetters.
  int count = a ? a->letter_count : 0;
  if (count >= kMaxLetters) count = kMaxLetters - 1;
  const char* pad = korean(alphabet_no) ? "   " : "    ";
  for (int i = 1; i <= count; ++i) {
    head += a->letters[i];
    head += pad;
    // A break follows every ninth letter but the last, so 33 letters give rows of 9, 9, 9 and 6
    // with no empty row.
    if (i % 9 == 0 && i != count) head += "\n\n  ";
  }
  head += "\n" C_RED "'";
  head += kEmDashes43;
  head += ".\n" C_BLUE ".";
  head += kEmDashes43;
  head += "'\n";
  head += molk_strf("| %s " C_RESET "%d" C_BLUE "\n", pick(cfg, {"число букв:", "letters amount:"}), count);
  head += C_BLUE "'-------------------------------------------.\n";
  int extras = a ? a->extra_count : 0;
  if (extras >= kMaxExtraSigns) extras = kMaxExtraSigns - 1;
  if (extras > 0) {
    head += molk_strf(C_BLUE "| %s " C_GREEN, pick(cfg, {"ещё начерты:", "extra-signs:"}));
    for (int i = 1; i <= extras; ++i) {
      head += a->extra_small[i];
      head += "   ";
      // Extras go seven on the first line and ten on each further one: breaks after 7, 17, 27,
      // never after the last.
      if (i != extras && (i == 7 || (i > 7 && (i - 7) % 10 == 0))) head += "\n   ";
    }
    head += "\n";
  }
  head += C_BLUE "|";
  head += kEmDashes37;
  head += " ' ' '\n";
  print_opt(cfg, trusted_composed(head, "the alphabet table's own letters and signs, and formatted lines"));
}

void display_opt__alphabet_for_dict(std::string_view label, int32_t current, molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  enlist_all_alphabets(cfg);
  explanation(cfg, label);
  current_and_prompt(current, cfg);
}

void display_opt__alphabet_for_dict__with_notes(std::string_view filter, std::string_view label, int32_t current,
                                                molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  int m = scm(cfg);
  // scm values 1, 2 or other pick indent 3, 5 or 22, a width narrower by 2, 4 or 7, and 22, 38 or
  // 47 "- " pairs.
  const own_text narrow_indent = own_text::blanks(m == 1 ? 3 : m == 2 ? 5 : 22);
  int narrow_width = active_profile(cfg).main_width - (m == 1 ? 2 : m == 2 ? 4 : 7);
  const formatted separator = "\\ " + repeated("- ", m == 1 ? 22 : m == 2 ? 38 : 47) + "\\\n";
  for (int n = kAlphabetCount; n >= 1; --n) {
    std::string name(alphabet_name_in_locale(cfg, n));
    // An empty filter shows every alphabet; otherwise the filter must occur byte for byte in the
    // localized name.
    if (!filter.empty() && name.find(filter) == std::string::npos) continue;
    print_opt(cfg, molk_strf(C_CYAN "'" C_YELLOW "%d" C_CYAN "' - %s" C_RED "\n", n, name));
    print_alphabet_signs_table(n, cfg);
    const alphabet_record* a = alphabet_by_number(n);
    // The notes and descriptions are the program's own data, line breaks and all.
    const std::string_view note = a ? pick_view(cfg, a->note, a->note_en) : std::string_view();
    const own_text desc = a ? pick(cfg, a->description_ru, a->description_en) : own_text();
    // Note and description use the narrower indent and width with a tenth of print_opt's default
    // delay.
    smooth_print_by_width_2(nullptr, 0, narrow_indent, narrow_width, 0.002f, C_GREEN "%s",
                            trusted_composed(note, "an alphabet's note: the program's own data, line breaks kept"));
    print_opt(cfg, C_MAGENTA "\n");
    print_opt(cfg, separator);
    smooth_print_by_width_2(nullptr, 0, narrow_indent, narrow_width, 0.002f, C_CYAN "%s",
                            desc);
    print_opt(cfg, C_BLUE "\n");
    print_opt(cfg, separator);
    print_opt(cfg, separator);
    print_opt(cfg, "\n\n");
  }
  print_opt(cfg, C_GREEN "\n");
  explanation(cfg, label);
  current_and_prompt(current, cfg);
}

void opt__alphabet_for_dict(int n, int32_t* field, molk_config* cfg) {
  // Any n but 2 uses the key of dictionary 1, but only 1 and 2 get a label; others take the empty
  // row 0.
  int row = (n == 1 || n == 2) ? n : 0;
  std::string label = kDictLabels[row][yaz(cfg)];
  display_opt__alphabet_for_dict(label, *field, cfg);
  const option_key key = n == 2 ? option_key::alphabet_2 : option_key::alphabet_1;
  setter_answer a = read_setter_answer(cfg, key, kAlphabetAnswerWidth);
  // A notes-keyword answer shows the notes screen and asks again; any other typed answer, or an
  // answer of another kind, ends the loop.
  while (a.kind == answer_kind::typed) {
    const size_t k = notes_keyword_len(a.text);
    if (k == 0) break;
    std::string filter;
    // The filter is all after the first blank, or after the keyword if none: "des cyr" and
    // "descyr" both give "cyr", bare "des" shows all.
    if (a.text.size() > k) {
      size_t blank = a.text.find(' ');
      filter = blank == std::string::npos ? a.text.substr(k) : a.text.substr(blank + 1);
    }
    display_opt__alphabet_for_dict__with_notes(filter, label, *field, cfg);
    a = read_setter_answer(cfg, key, kAlphabetAnswerWidth);
  }
  // With no answer the field keeps its value and nothing is reported.
  if (a.kind == answer_kind::none) return;
  int chosen = 0;
  // Only the exact decimal text matches, so "01" or a number with blanks around it is refused.
  for (int k = 1; k <= kAlphabetCount && chosen == 0; ++k)
    if (a.text == std::to_string(k)) chosen = k;
  if (chosen)
    *field = chosen;
  else
    opt__fine_no_such_opt(cfg);
  // After a refused answer the report names the alphabet the field already held.
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "для словаря '" C_RESET "%s" C_CYAN "'", C_CYAN "for dict '" C_RESET "%s" C_CYAN "'", label);
  fine_option(cfg, C_CYAN "выбран алфавит: " C_BOLD_GREEN "%s", C_CYAN "chosen alphabet: " C_BOLD_GREEN "%s",
              alphabet_name_in_locale(cfg, *field));
}
