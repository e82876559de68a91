/*
 * Option setters and their screens for words deciphering. Each setter first draws its screen:
 * header, bilingual choices, the value in force and the prompt. It then reads one answer of
 * bounded width and changes fields of the configuration from it, mostly ending with the option
 * names translated to the locale and a confirmation. An absent answer leaves the configuration as
 * it was. The words source setter also lists the files under the program path so that a number can
 * pick one of them, while the remaining screens only describe on/off switches and change nothing.
 */
#include "options/words_options.h"

#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/dir_tree.h"
#include "base/keywords.h"
#include "base/paths.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/strnum.h"

namespace {
// Indexed by the view flag 1..4; index 0 is never read, since an invalid answer sets the name
// itself.
constexpr const char* kViewNames[5] = {"", "two keys", "two keys, code", "krone, two keys", "krone, two keys, falsitude"};

// The text after ">" without its outer blanks.
std::string trimmed(std::string_view s) {
  // Copied first because cut_starting_ending_spaces edits the string it is given.
  std::string t(s);
  cut_starting_ending_spaces(t);
  return t;
}
}  // namespace

// Screen of the view setter, shown by opt__words_decyphering_view before it reads the answer; both
// language texts go to opt_screen_text together.
void display_opt__words_output_view_name(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - два ключа" C_RED " -- " C_BLUE "<>.\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
             "' - два ключа, ряд" C_RED " -- " C_BLUE "<>.\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN "' - крона, два ключа" C_RED
             " -- " C_BLUE "<>.\n\n" C_CYAN "'" C_YELLOW "4" C_CYAN "' - крона, два ключа, ложное" C_RED " -- " C_MAGENTA
             "<> " C_BLUE
             "включает два недействительных потвора, получаемых внешне тем же облеканием, кое приложимо ко времени "
             "облика осты.\n\n" C_GREEN "\n" C_GREEN
             "--- : настройка устанавливает объём сведений при извлечении потворов именам. \n",
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - two keys" C_RED " -- " C_BLUE "<>.\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
             "' - two keys, code" C_RED " -- " C_BLUE "<>.\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN "' - krone, two keys" C_RED
             " -- " C_BLUE "<>.\n\n" C_CYAN "'" C_YELLOW "4" C_CYAN "' - krone, two keys, falsitude" C_RED " -- " C_MAGENTA
             "<> " C_BLUE
             "includes two fake, non-signifying signs, which are made by formally the same symbolisation, as applied "
             "for time-name of time-portrait.\n\n" C_GREEN "\n" C_GREEN
             "--- : option sets volume of extracted symbols on speech names. \n");
  // The value in force is shown from the flag and the stored name, so the setter must change both
  // together.
  show_current_opt(cfg, 1, 1, cfg->words_output_view_flag, cfg->words_output_view_name);
  molk_opts_promp_ofor(cfg);
}

// Setter of the words view: draws its screen, reads the answer and stores both the flag, 1..4, and
// the name shown for it.
void opt__words_decyphering_view(molk_config* cfg) {
  display_opt__words_output_view_name(cfg);
  // At most kWordsViewAnswerWidth bytes of the answer are read; an answer of kind none ends the
  // setter with nothing changed.
  const setter_answer a = read_setter_answer(cfg, option_key::words_view, kWordsViewAnswerWidth);
  if (a.kind == answer_kind::none) return;
  const std::string& answer = a.text;
  // Only a single digit 1 to 4 is taken: "3" gives view 3, while "12", "5" or "0" give 0.
  int v = (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '4') ? answer[0] - '0' : 0;
  // An invalid answer is reported and falls back to view 1, with its name written directly.
  if (v == 0) {
    opt__fine_no_such_opt(cfg);
    v = 1;
    set_field(cfg->words_output_view_name, "два ключа");
  } else {
    set_field(cfg->words_output_view_name, kViewNames[v]);
  }
  cfg->words_output_view_flag = v;
  // Runs after the name is stored and before it is printed, so the confirmation shows the name
  // this call leaves.
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "вид расшифровки слов теперь: " C_BOLD_GREEN "%s",
              C_CYAN "words decyphering view now set to: " C_BOLD_GREEN "%s", cfg->words_output_view_name);
}

// Both texts take the same two values in the same order: the default words file name for choice >2
// and the file used last for choice >3.
void display_opt__words_input_source(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  formatted ru = molk_strf(
      C_GREEN "--- : файл ввода должен лежать рядом в том же месте, где ТОРП; если файл лежит где надо, но вложен, "
              "например, в папку '" C_BLUE "торп-словари" C_GREEN "', тогда к имени файла следует добавить путь, например: '" C_BLUE
              "торп-словари" C_BOLD_YELLOW "/" C_CYAN "так0й_вОт_фАйл.txt" C_GREEN "'. \n\n" C_GREEN
              "--- : допускается около 30 000 русских слов из одного файла, взятого для прочтения. \n\n" C_CYAN "'" C_YELLOW
              ">1" C_RESET "' - консоль" C_RED " -- " C_BLUE "брать ручной ввод с кнопок.\n\n" C_CYAN "'" C_YELLOW ">2" C_CYAN
              "' - читать из:" C_RESET " %s" C_RED " -- " C_BLUE
              "установить исходный файл в качестве источника слов.\n\n" C_CYAN "'" C_YELLOW ">3" C_CYAN "' - читать из:" C_RESET
              " %s" C_RED " -- " C_BLUE "брать слова из предыдущего файла.\n\n" C_CYAN "'" C_YELLOW ">нЕкИй-фАйЛ.txt" C_CYAN
              "' - читать из:" C_RESET " нЕкИй-фАйЛ.txt" C_RED " -- " C_BLUE "брать слова из любого указанного файла.\n\n" C_CYAN
              "'" C_YELLOW "1" C_CYAN "' - взять с ветки " C_RESET "файл по числу 1" C_RED " -- " C_BLUE C_BLUE
              "для установки существующего файла из найденных, следует ввести только соответствующее число. \n\n\n",
      cfg->words_to_read_default_name, cfg->filename_words_to_read);
  formatted en = molk_strf(
      C_GREEN "--- : file must be placed inside the folder, where molk is placed. or, if read-file is placed in some "
              "folder, for example, '" C_BLUE "molk-dicts" C_GREEN "', then, add a path to a name, for example: '" C_BLUE
              "molk-dicts" C_BOLD_YELLOW "/" C_CYAN "s0Me-f1le.txt" C_GREEN "'. \n\n" C_GREEN
              "--- : maximum volume of words is about 30 000 in one file taken for single computation. \n\n" C_CYAN "'" C_YELLOW
              ">1" C_RESET "' - console" C_RED " -- " C_BLUE "reads by-hands input made from keyboard.\n\n" C_CYAN "'" C_YELLOW
              ">2" C_CYAN "' - read from:" C_RESET " %s" C_RED " -- " C_BLUE "auto-reads words from original file.\n\n" C_CYAN
              "'" C_YELLOW ">3" C_CYAN "' - read from:" C_RESET " %s" C_RED " -- " C_BLUE
              "auto-reads words from previously used file.\n\n" C_CYAN "'" C_YELLOW ">s0Me-f1le.txt" C_CYAN "' - read from:" C_RESET
              " s0Me-f1le.txt" C_RED " -- " C_BLUE "auto-reads words from any chosen file.\n\n" C_CYAN "'" C_YELLOW "1" C_CYAN
              "' - take from branch " C_RESET "a file by noumer 1" C_RED " -- " C_BLUE C_BLUE
              "to set an existing file from enlisted files, only its number should be inputed. \n\n" C_GREEN "\n",
      cfg->words_to_read_default_name, cfg->filename_words_to_read);
  opt_screen_text(cfg, ru, en);
}

// Setter of the words source: flag 1 means console input, flag 2 means the file named in
// filename_words_to_read.
void opt__words_decyphering_source(molk_config* cfg) {
  display_opt__words_input_source(cfg);
  // Opener, listing and closer print in this order; the count of listed files is kept to resolve a
  // numbered answer further down.
  opt__fine_files_tree__opener("./", cfg);
  int listed = list_all_files_in_dir(cfg->exec_path, cfg);
  opt__fine_files_tree__closer(cfg);
  // Under source 2 the value shown is the source name followed by the file name; otherwise the
  // name alone.
  if (cfg->words_input_source_flag == 2)
    show_current_opt(cfg, 1, 1, 2, molk_strf("%s " C_RESET "%s", cfg->words_input_source_name, cfg->filename_words_to_read));
  else
    show_current_opt(cfg, 1, 1, cfg->words_input_source_flag, cfg->words_input_source_name);
  molk_opts_promp_ofor(cfg);
  const setter_answer a = read_setter_answer(cfg, option_key::words_source, kWordsSourceAnswerWidth);
  // When input has ended with no answer the setter returns before writing anything more; an absent
  // answer otherwise still gets the two line breaks.
  if (a.kind == answer_kind::none && input_at_end()) return;
  console_write("\n\n");
  if (a.kind == answer_kind::none) return;
  const std::string& answer = a.text;
  // With dump_read_flag 1 the notices of choices >2 and >3 are printed and the closing
  // confirmation is skipped.
  bool from_cmd = cfg->dump_read_flag == 1;
  // >1 changes only the flag, so the stored file name survives and >3 can return to it later.
  if (answer == ">1") {
    cfg->words_input_source_flag = 1;
  } else if (answer == ">2") {
    // >2 replaces the stored file name with the working name of the words file before switching to
    // source 2.
    set_field(cfg->filename_words_to_read, working_name(WN_WORDS_TO_READ, 0));
    cfg->words_input_source_flag = 2;
    opt__translate_opt_names_to_locale(cfg);
    if (from_cmd)
      fine_notify_no_nl(cfg, C_CYAN "\n   *  взят исходный файл для чтения слов '" C_YELLOW "%s" C_CYAN "' \n",
                        C_CYAN "\n   *  original file for words extraction '" C_YELLOW "%s" C_CYAN "' is taken \n",
                        cfg->filename_words_to_read);
  } else if (answer == ">3") {
    // >3 switches to source 2 with whatever file name is stored, whether it was set by >2, by a
    // number or by a typed name.
    cfg->words_input_source_flag = 2;
    if (from_cmd)
      fine_notify_no_nl(cfg, C_CYAN "\n   *  взят предшедший файл для чтения слов '" C_YELLOW "%s" C_CYAN "' \n",
                        C_CYAN "\n   *  previously used source of words '" C_YELLOW "%s" C_CYAN "' is taken \n",
                        cfg->filename_words_to_read);
  } else if (answer[0] != '>') {
    // An answer without '>' is taken as a number from the listed files; pick starts as the answer
    // and is stored only if it resolves and fits the file name field as a path, otherwise the
    // source stays as it was.
    std::string pick = answer;
    if (opt__set_filename_by_num_from_tree(cfg, cfg->exec_path, listed, pick) &&
        opt__file_name_fits(cfg, pick, name_form::path, sizeof cfg->filename_words_to_read)) {
      set_field(cfg->filename_words_to_read, pick);
      cfg->words_input_source_flag = 2;
    }
  } else {
    // The words file may lie in a folder of the program folder, never outside it.
    std::string name = trimmed(answer.substr(1));
    // A name that does not fit returns at once, so the field, the flag and the confirmation all
    // stay untouched.
    if (!opt__file_name_fits(cfg, name, name_form::path, sizeof cfg->filename_words_to_read)) return;
    set_field(cfg->filename_words_to_read, name);
    cfg->words_input_source_flag = 2;
  }
  opt__translate_opt_names_to_locale(cfg);
  if (from_cmd) return;
  // Source 2 confirms with the file name, source 1 with the word for console chosen by pick.
  if (cfg->words_input_source_flag == 2)
    fine_option(cfg, C_CYAN "источник слов теперь: " C_BOLD_MAGENTA "%s", C_CYAN "source of words now is: " C_BOLD_MAGENTA "%s",
                cfg->filename_words_to_read);
  else
    fine_option(cfg, C_CYAN "источник слов теперь: " C_YELLOW "%s", C_CYAN "source of words now is: " C_YELLOW "%s",
                pick(cfg, "консоль", "console"));
}

// Screen of the capitals setter, drawn before its answer is read; value 1 lowers letters, value 2
// keeps them.
void display_opt__words_capital_letters_managing(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "1" C_CYAN "'" C_RESET " - переводить в строчные" C_RED " -- " C_BLUE
             "переводить все заглавные буквы в именах в строчные буквы перед записью в словарь.\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
             "'" C_RESET " - брать как есть" C_RED " -- " C_BLUE "сохранять заглавные буквы в именах как есть.\n\n" C_GREEN
             "\n" C_GREEN
             "--- : следует заметить, что в еврейском алфавите нет заглавных букв, однако для некоторых букв используются "
             "начертания, означающие конец имени; например, обычная еврейская 'м' чертится как - 'מ', а в конечном "
             "положении чертится как - 'ם'; таким образом при работе с еврейским алфавитом и еврейскими словарями эта "
             "установка будет переводить все конечные начертания букв в обычные. \n",
      C_CYAN "'" C_YELLOW "1" C_CYAN "'" C_RESET " - convert to lo-case" C_RED " -- " C_BLUE
             "convert capital letters to common letters before writing to dictionary.\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
             "'" C_RESET " - are to keep" C_RED " -- " C_BLUE "keep names with capital letters as they are.\n\n" C_GREEN "\n" C_GREEN
             "--- : worth noting, that there are no capital letters in hebrew alphabet, but for some letters there are "
             "special forms, that marks name endings; for example, common hebrew 'm' is writable as - 'מ', but at the "
             "end of a name is writable as - 'ם'; therefore, for works with hebrew dicts and alphabets, - this option "
             "will convert ending letter forms to their common ones. \n");
  show_current_opt(cfg, 1, 1, cfg->w_stream__capital_letters_mng, cfg->w_stream__capital_letters_mng_name);
  molk_opts_promp_ofor(cfg);
}

// Setter of the capital letters option; whenever an answer is read it ends with value 1 or 2 and
// the matching name.
void opt__words_capital_letters_managing(molk_config* cfg) {
  display_opt__words_capital_letters_managing(cfg);
  // At most kCapitalsAnswerWidth bytes are read; no answer changes nothing.
  const setter_answer a = read_setter_answer(cfg, option_key::capital_letters, kCapitalsAnswerWidth);
  if (a.kind == answer_kind::none) return;
  // Only "2" keeps capitals; every other answer sets the default 1, and any answer other than "1",
  // such as "3" or "yes", is first reported as wrong.
  if (a.text == "2") {
    cfg->w_stream__capital_letters_mng = 2;
    set_field(cfg->w_stream__capital_letters_mng_name, "брать как есть");
  } else {
    if (a.text != "1")
      fine_notify_no_nl(cfg, C_YELLOW "   > бред, ставлю исходную установку \n\n", C_YELLOW "   > wrong, set to default value \n\n");
    cfg->w_stream__capital_letters_mng = 1;
    set_field(cfg->w_stream__capital_letters_mng_name, "переводить в строчные");
  }
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "слова с заглавными буквами: " C_BOLD_GREEN "%s", C_CYAN "words with capital letters: " C_BOLD_GREEN "%s",
              cfg->w_stream__capital_letters_mng_name);
}

// Informational screen of the dictionarist switch: for both dictionaries it shows the initial name
// from the alphabet record and the file name now in use.
void display_opt__switch_dictionarist(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  // An alphabet number without a record gives an empty initial dictionary name instead of failing.
  const alphabet_record* a1 = alphabet_by_number(cfg->alphabet_for_dict_1);
  const alphabet_record* a2 = alphabet_by_number(cfg->alphabet_for_dict_2);
  // pick_view chooses the Russian or English dictionary name by the configuration.
  const std::string_view d1 = a1 ? pick_view(cfg, a1->dict_name_ru, a1->dict_name_en) : "";
  const std::string_view d2 = a2 ? pick_view(cfg, a2->dict_name_ru, a2->dict_name_en) : "";
  // Under 'cpl' 1 every word is lowered before it is looked up, so case makes no
  // other word; the names in force may be those the initial dictionaries writer gave.
  const formatted ru = molk_strf(C_GREEN "--- : Когда пишчик включён, каждое имя, обрабатываемое упрягой '" C_YELLOW "44" C_GREEN
                        "', добавляется в писный словарь ТОРПа, если имя новое; пишчик считает разными одни и те же имена, "
                        "написанные строчными и прописными буквами, только когда установка '" C_YELLOW "сзг" C_GREEN
                        "' равна 2 (брать как есть); при исходной 1 всякое имя переводится в строчные до проверки; "
                        "исходные имена писных словарей для записи, по их алфавитам: '" C_CYAN "%s" C_GREEN "' и '" C_CYAN "%s" C_GREEN
                        "', а запись исходных словарей даёт им имена записанных наборов; сейчас имена пишутся в '" C_CYAN
                        "%s" C_GREEN "' и '" C_CYAN "%s" C_GREEN
                        "'; \nможно задать другие имена словарей в разделе 'словари'; средств для удаления ошибочных имён из "
                        "словарей не предусмотрено, в таких случаях писные словари следует править вручную. \n",
                d1, d2, cfg->filename_dict_1, cfg->filename_dict_2);
  // Takes the same four values in the same order as the Russian text, so the two format strings
  // must keep their %s in step.
  const formatted en = molk_strf(C_GREEN "--- : When dictionarist is active, each word sent to command '" C_YELLOW "44" C_GREEN
                        "' will be added to writable dictionary of MOLK, if the word is new; the dictionarist takes same "
                        "words as different, when they are written in upper and lower case letters, only while option '"
                        C_YELLOW "cpl" C_GREEN "' is 2 (keep them); under the default 1 every word is lowered before it is "
                        "looked up; initial names of writable dictionaries, by their alphabets, are '" C_CYAN "%s"
                        C_GREEN "' and '" C_CYAN "%s" C_GREEN "', and the initial dictionaries writer gives them the "
                        "names of the sets it writes; words now go to '" C_CYAN "%s" C_GREEN "' and '" C_CYAN "%s" C_GREEN
                        "'; \nit is allowed to set other names in options chapter 'dictionaries'; there is no feature to "
                        "delete words from dictionaries through MOLK, in such cases dictionaries should be corrected "
                        "manually. \n",
                d1, d2, cfg->filename_dict_1, cfg->filename_dict_2);
  opt_screen_text(cfg, ru, en);
}

namespace {
// Shared by the one- and two-letter filter screens: only the word naming the length differs, given
// separately for each language.
void short_words_screen(molk_config* cfg, own_text ru_count, own_text en_count) {
  molk_opts_header_ofor(cfg);
  const formatted ru = molk_strf(C_GREEN "--- : При ручном вводе имён в упрягу '" C_YELLOW "44" C_GREEN
                                    "', а также при чтении имён из файла — все %s имена будут исключены из ввода, не будут "
                                    "рассмотрены и не будут записаны в словари. \n",
                            ru_count);
  const formatted en = molk_strf(C_GREEN "--- : From names given to MOLK's command '" C_YELLOW "44" C_GREEN
                                    "' by manual input, or from given by file — all %s names will be excluded from input, "
                                    "therefore they won't be processed and won't be written to dicts. \n",
                            en_count);
  opt_screen_text(cfg, ru, en);
}
}  // namespace

// The 1-letter and 2-letter filter screens differ only in the count words passed to
// short_words_screen.
void display_opt__switch_w_filter__no_1_ltrs(molk_config* cfg) { short_words_screen(cfg, "одно-буквенные", "1-letter"); }
void display_opt__switch_w_filter__no_2_ltrs(molk_config* cfg) { short_words_screen(cfg, "двух-буквенные", "2-letter"); }
