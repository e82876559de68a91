/*
 * Console setters for the portrait dictionary options: which of four dictionaries are used and
 * their file names, the word-extraction method, the fixed word number, the count of names for some
 * sides, and the kronal names file. Each opt__ function calls its display_ partner, which prints
 * the header, bilingual help and usually the current value. It then reads one answer through
 * read_setter_answer and writes the result into molk_config fields. An answer of kind none returns
 * and leaves the option as it was. Only the dictionaries setter loops: it redraws its screen and
 * the folder listing after every answer until none is given.
 */
#include "portraits/portrait_dict_options.h"

#include <string>

#include "base/bilingual.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/dir_tree.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "base/strnum.h"

namespace {

// Strips only spaces, at both ends. An empty or all-space input yields an empty string, and "
// words-dict " yields "words-dict".
std::string trimmed(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// Numbers 1 to 3 map to their own fields; any other value, 4 included, gives dictionary 4's field.
char* portrait_dict_file(molk_config* cfg, int n) {
  switch (n) {
    case 1: return cfg->filename_portrait_dict_1;
    case 2: return cfg->filename_portrait_dict_2;
    case 3: return cfg->filename_portrait_dict_3;
    default: return cfg->filename_portrait_dict_4;
  }
}
// The size of dictionary 1's field is the length limit used for whichever of the four name fields
// is written.
constexpr size_t kPortraitDictFileSize = sizeof molk_config::filename_portrait_dict_1;

// Indexed by portrait_dict_meth_flag, which the method setter keeps within 1 to 3 before indexing.
const char* const kMethodNamesEn[4] = {"", "by precise noumer:", "chained random", "full random"};

}  // namespace

// Prints only the header and the help text; opt__portrait_dicts prints the folder listing and the
// current setup itself on each pass.
void display_opt__portrait_dicts(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_GREEN "--- : настройка устанавливает, какие из четырёх словарей берутся для обликов времени, и имя каждого; "
              "словарь должен нести печать одного из известных алфавитов; словари разных алфавитов можно смешивать "
              "(облики на нескольких наречиях). \n\n" C_CYAN "'" C_YELLOW "+14" C_CYAN
              "' - взять словари 1-й и 4-й для рисования обликов времени" C_RED " -- " C_BLUE "<> управа '" C_BOLD_RED "+" C_MAGENTA
              ".." C_BLUE "' ограничивает набор словарей.\n\n" C_CYAN "'" C_YELLOW "1:>словарь-словесных-слов" C_CYAN
              "' - задать имя словаря 1" C_RED " -- " C_BLUE "<> имя берётся как введено.\n\n" C_CYAN "'" C_YELLOW "1:2" C_CYAN
              "' - 2-й файл ветки становится словарём 1" C_RED " -- " C_BLUE "<> число берётся с показанной ветки.\n\n"
      C_GREEN "--- : словарь читается из своего файла в папке словарей; в новой папке есть только словари, "
              "записанные при первом запуске, так что файлов словарей 3 и 4 (исходно 'торп-греческ-словарь' и "
              "'торп-еврейск-словарь') обычно нет: словарь без файла облик не берёт, каждый облик тогда сообщает, "
              "что словарь не загружен, и рисуется без его имён, пока файл не положен туда или не назван другой.\n\n",
      C_GREEN "--- : option sets which of the four dictionaries are taken for time-portraits and the name of each; a "
              "dictionary must carry an alphabet stamp of one of the known alphabets; dictionaries of different "
              "alphabets may be mixed (portraits in several languages). \n\n" C_CYAN "'" C_YELLOW "+14" C_CYAN
              "' - to set dicts 1st and 4th for drawing time-portraits" C_RED " -- " C_BLUE "<> control by '" C_BOLD_RED "+" C_MAGENTA
              ".." C_BLUE "' sets restraint unto the set of dicts.\n\n" C_CYAN "'" C_YELLOW "1:>words-dict-lexicon" C_CYAN
              "' - to set the name of dict 1" C_RED " -- " C_BLUE "<> the name is taken as typed.\n\n" C_CYAN "'" C_YELLOW "1:2" C_CYAN
              "' - the 2nd file of the listing becomes dict 1" C_RED " -- " C_BLUE "<> the number is taken from the shown "
              "tree.\n\n" C_GREEN "--- : a dictionary is read from its file in the dictionaries folder; a fresh folder "
              "holds only the dictionaries its first run wrote, so the files of dicts 3 and 4 ('molk-greek-dict' and "
              "'molk-hebrew-dict' at first) are mostly missing: a dict without its file is left out, each portrait "
              "then says it was not loaded and is drawn without its names, until the file is put there or another "
              "one is named.\n\n");
}

// Each pass redraws the help and lists the dictionaries folder. It keeps the count of listed
// files, which a pick by number depends on, then reads and applies one answer.
void opt__portrait_dicts(molk_config* cfg) {
  while (true) {
    display_opt__portrait_dicts(cfg);
    std::string folder = join_path(cfg->exec_path, cfg->dicts_folder);
    opt__fine_files_tree__opener(cfg->dicts_folder, cfg);
    int listed = list_all_files_in_dir(folder, cfg);
    opt__fine_files_tree__closer(cfg);
    formatted setup = molk_strf("\n%s  " C_BLUE "%s\n\n", active_profile(cfg).options_indent,
                                  pick(cfg, "сейчас установлены:", "current setup:"));
    // Only dictionaries whose digit is in portrait_dicts are shown. With "14", the file names of
    // dictionaries 1 and 4 are listed.
    for (int d = 1; d <= 4; ++d)
      if (std::string_view(cfg->portrait_dicts).find(static_cast<char>('0' + d)) != std::string_view::npos)
        setup += molk_strf(C_RESET "%s    %d: " C_YELLOW "'" C_CYAN "%s" C_YELLOW "'\n",
                           active_profile(cfg).options_indent, d, std::string_view(portrait_dict_file(cfg, d)));
    console_write(setup);
    molk_opts_promp_ofor(cfg);
    const setter_answer a = read_setter_answer(cfg, option_key::portrait_dicts, kPortraitDictsAnswerWidth);
    // A dropped answer changes nothing and just redraws the screen.
    if (a.dropped) continue;
    if (a.kind == answer_kind::none) return;
    std::string answer = a.text;
    char first = answer.empty() ? '\0' : answer[0];
    // Neither '+' nor a digit, the default keyword too: the dictionaries in use stay.
    if (first != '+' && !(first >= '1' && first <= '9')) {
      fine_option(cfg, C_RED "тут нет такого.", C_RED "no such there.", "");
    } else if (first == '+') {
      // The set is replaced only when some digit 1 to 4 is in the answer. For example, "+56"
      // leaves the set as it was and prints nothing.
      if (answer.find_first_of("1234") != std::string::npos) {
        std::string digits;
        // Up to seven characters after '+' are scanned, and every digit 0-9 is kept, 5 to 9
        // included. One byte of the field stays free for the terminator, so "+14" stores "14".
        for (char c : answer.substr(1, 7))
          if (c >= '0' && c <= '9' && digits.size() + 1 < sizeof cfg->portrait_dicts) digits += c;
        set_field(cfg->portrait_dicts, digits);
        fine_option(cfg, C_CYAN "выбраны источники взятия имён: " C_BOLD_GREEN "%s",
                    C_CYAN "chosen source to take names for portraits: " C_BOLD_GREEN "%s", cfg->portrait_dicts);
      }
    } else if (first <= '4') {
      // A leading 5 to 9 passes the first test but reaches no branch, so it changes and reports
      // nothing. For 1 to 4 the digit chooses which dictionary's name field is written.
      int n = first - '0';
      char* file = portrait_dict_file(cfg, n);
      // A typed name is confirmed only when taken; a pick by number names the file in force
      // afterwards, after a failed pick the one kept.
      bool named = false;
      // The ':>' form takes the rest of the answer, trimmed, as a plain name. For example,
      // "1:>words-dict-lexicon" writes "words-dict-lexicon" if it fits the field.
      if (answer.size() >= 3 && answer.compare(1, 2, ":>") == 0) {
        std::string name = trimmed(std::string_view(answer).substr(3));
        named = opt__file_name_fits(cfg, name, name_form::plain, kPortraitDictFileSize);
        if (named) copy_to_field(file, kPortraitDictFileSize, name);
      } else if ((answer.size() > 1 && answer[1] == ':') || (answer.size() > 2 && answer[2] == ':')) {
        named = true;
        // The leading digit and the colon are blanked and the rest is trimmed, so "1:2" leaves "2"
        // as the number to look up in the listing.
        answer[0] = ' ';
        if (answer[1] == ':') answer[1] = ' ';
        if (answer.size() > 2 && answer[2] == ':') answer[2] = ' ';
        std::string pick = trimmed(answer);
        // The field is written only when the number resolves against the listed files and the
        // resulting name, checked as a path, fits the field.
        if (opt__set_filename_by_num_from_tree(cfg, folder, listed, pick) &&
            opt__file_name_fits(cfg, pick, name_form::path, kPortraitDictFileSize))
          copy_to_field(file, kPortraitDictFileSize, pick);
      }
      if (named) {
        fine_notify_no_nl(cfg, C_RED ">" C_BLUE " источник '" C_RESET "%d" C_BLUE "' выбран: \n",
                          C_RED ">" C_BLUE " source '" C_RESET "%d" C_BLUE "' is chosen: \n", n);
        console_write(molk_strf(C_RED ">" C_BOLD_MAGENTA " %s\n\n", std::string_view(file)));
      }
    }
    console_write("\n\n");
    // Option names go through opt__translate_opt_names_to_locale after every answer, before the
    // screen is redrawn on the next pass.
    opt__translate_opt_names_to_locale(cfg);
  }
}

void display_opt__portrait_words_extraction__method(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_GREEN "--- : каждый потвор облика называется речевым именем; потвор кроны времени — пара знаков, его ключ, и "
              "слова словаря несут ключи; способ применяется не ко всем чертам (черта врмн-им-кр стороны 5 всегда "
              "берёт имена совсем случайно). \n\n" C_CYAN "'" C_YELLOW "1" C_CYAN "' - по точному числу:" C_RED " -- " C_BLUE
              "<> порядковое число слова из настройки 'пч'.\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN "' - случайно по цепи" C_RED
              " -- " C_BLUE "<> случайные числа, одни для всех сторон.\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN
              "' - случайно без связи" C_RED " -- " C_BLUE "<> случайные числа, свои для каждой стороны.\n\n",
      C_GREEN "--- : every symbol of a portrait is named by a speech name; a symbol of the time krone is a pair of "
              "signs, its key, and the dictionary words carry keys; the method does not apply to every side (the side "
              "tnm-kr-nm of plane 5 always picks fully at random). \n\n" C_CYAN "'" C_YELLOW "1" C_CYAN
              "' - by precise noumer:" C_RED " -- " C_BLUE "<> the ordinal number of option 'wn'.\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
              "' - chained random" C_RED " -- " C_BLUE "<> random ordinals, the same for all planes.\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN
              "' - full random" C_RED " -- " C_BLUE "<> random ordinals, different for each plane.\n\n");
  // The current method is shown as its flag together with its stored name.
  show_current_opt(cfg, 1, 1, cfg->portrait_dict_meth_flag, cfg->portrait_dict_meth_name);
  molk_opts_promp_ofor(cfg);
}

void opt__portrait_words_extraction__method(molk_config* cfg) {
  display_opt__portrait_words_extraction__method(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::extraction_method, kMethodAnswerWidth);
  if (a.kind == answer_kind::none) return;
  // A nonzero result of in_x_match against "1", "2" and "3" becomes the flag; a zero result leaves
  // the previous flag.
  if (int v = in_x_match(3, a.text, "1", "2", "3")) cfg->portrait_dict_meth_flag = v;
  console_write(C_RESET);
  int m = cfg->portrait_dict_meth_flag;
  // The check runs even when no new value was taken, so a stored flag outside 1 to 3 is reported
  // and reset to 1 ("by precise noumer:").
  if (m < 1 || m > 3) {
    opt__fine_no_such_opt(cfg);
    m = cfg->portrait_dict_meth_flag = 1;
  }
  // The name is always rewritten from the English table, before the option names are passed to
  // opt__translate_opt_names_to_locale.
  set_field(cfg->portrait_dict_meth_name, kMethodNamesEn[m]);
  console_write("\n\n");
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "метод извлечения слов для портретов теперь: " C_BOLD_GREEN "%s" C_RESET,
              C_CYAN "method of words extraction for portraits now is: " C_BOLD_GREEN "%s" C_RESET,
              cfg->portrait_dict_meth_name);
}

void display_opt__portrait_words_extraction__number(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_GREEN "--- : слова словаря считаются от 0; огромное число, например 9999, берёт последнее слово; в упряге "
              "'55' управа 'пк' перерисовывает последнюю времку, а 'пк+3' / 'пк-1' сперва меняют это число на 3 вверх "
              "или на 1 вниз; число служит только способу 'по точному числу:'. \n\n",
      C_GREEN "--- : the words of a dictionary are counted from 0; a huge value such as 9999 picks the last word; in "
              "command '55' the control 'rl' redraws the last time-mark and 'rl+3' / 'rl-1' first change this number by "
              "3 up or 1 down; the number serves only with the method 'by precise noumer:'. \n\n");
  show_current_opt(cfg, 1, 0, cfg->portrait_dict_extract_noumer, "");
  molk_opts_promp_ofor(cfg);
}

void opt__portrait_words_extraction__number(molk_config* cfg) {
  display_opt__portrait_words_extraction__number(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::extraction_number, kNoumerAnswerWidth);
  if (a.kind == answer_kind::none) return;
  // A number past the largest the field holds is that largest one, as 'rl+' in '55' holds it: it never wraps.
  const int32_t v = static_cast<int32_t>(capped_digits_value(a.text, INT32_MAX));
  // Unlike the names count, any answer kind other than none sets the number from the digits of its
  // text. For example, "99999999999" stores 2147483647.
  cfg->portrait_dict_extract_noumer = v;
  console_write("\n\n");
  fine_notify_no_nl(
      cfg, C_CYAN "выбрано точное число извлекаемого слова: ", C_CYAN "chosen precise noumer to extract word: ");
  // The confirmation echoes v, the value just stored, rather than reading the field back.
  console_write(molk_strf(C_BOLD_GREEN "%d\n\n" C_RESET, v));
}

void display_opt__portrait__names_num_for_sides(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(cfg,
                  C_GREEN "---: настройка задаёт число имён в изложении черты 'ины-имена' стороны 1 (устойчивые "
                          "потворы) и черт 'тр-3', 'тр-3с', 'тр-4' стороны 3 (сложные потворы) облика времени. \n\n",
                  C_GREEN "---: option sets quantity of names in exposition of side 'inns-names' of the first plane "
                          "(inns) and of sides 'tr-3', 'tr-3s', 'tr-4' of the third plane (trines) of time-portrait. "
                          "\n\n");
  show_current_opt(cfg, 1, 0, cfg->portrait__names_num_for_sides, "");
  molk_opts_promp_ofor(cfg);
}

void opt__portrait__names_num_for_sides(molk_config* cfg) {
  display_opt__portrait__names_num_for_sides(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::names_for_sides, kNamesForSidesAnswerWidth);
  if (a.kind == answer_kind::none) return;
  // Only the digits count; anything past the limit is the limit's edge.
  if (a.kind == answer_kind::typed)
    cfg->portrait__names_num_for_sides = static_cast<int32_t>(capped_digits_value(a.text, kMaxNamesForSides));
  // Only a typed answer changes the count, capped at kMaxNamesForSides. Any other kind leaves the
  // count as it was, and it is reported unchanged.
  const int v = cfg->portrait__names_num_for_sides;
  console_write("\n\n");
  // The count is turned into text with std::to_string because the message's format slot is %s.
  fine_option(cfg, C_CYAN "выбрано число имён для некоторых черт: " C_BOLD_GREEN "%s",
              C_CYAN "chosen amount of words for some sides is: " C_BOLD_GREEN "%s", std::to_string(v));
}

void display_opt__kronal_nodes_naming_file(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_GREEN "--- : настройка называет файл, из которого ячейки кроны времи получают имена для черты 'времь-назв' "
              "стороны 4; знаки ремов времки — это знаки её звеньев, сведённые в крону; исходные имена лежат в файле "
              "'торп-настройки/торп-имена-кроны', записанном при первом запуске; его можно править на месте или "
              "скопировать под другим именем, сохраняя его образец. \n\n" C_BLUE "  '" C_YELLOW "исх" C_BLUE
              "' : установить исходное имя файла \n",
      C_GREEN "--- : option names the file from which the cells of the time-mark krone get their names for the side "
              "'tmrk-named' of plane 4; the symbols of the time-mark's units are the signs of its parts, reduced into "
              "a krone; the initial names are in the file 'molk-setups/molk-kronal-names', written at the first "
              "start, which may be edited in place or copied under another name keeping its template. \n\n" C_BLUE
              "  '" C_YELLOW "def" C_BLUE "' : to set default filename \n");
  show_current_opt(cfg, 0, 1, 0, cfg->filename_kronal_names);
  molk_opts_promp_ofor(cfg);
}

void opt__kronal_nodes_naming_file(molk_config* cfg) {
  display_opt__kronal_nodes_naming_file(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::kronal_nodes_file, kKronalFileAnswerWidth);
  if (a.kind == answer_kind::none) return;
  // Only a typed answer writes the field. Any other kind writes nothing here and only reports the
  // name in force.
  if (a.kind == answer_kind::typed) {
    // A name that breaks the plain-name rules or overflows the field returns at once, keeping the
    // old name and skipping the confirmation below.
    if (!opt__file_name_fits(cfg, a.text, name_form::plain, sizeof cfg->filename_kronal_names)) return;
    set_field(cfg->filename_kronal_names, a.text);
  }
  console_write("\n\n");
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбран файл именования деев кроны: " C_BOLD_MAGENTA "%s",
              C_CYAN "chosen file for naming krone nodes is: " C_BOLD_MAGENTA "%s", cfg->filename_kronal_names);
}
