/*
 * Lets the user name any of four dictionary files held in the configuration, two writable and two
 * read-only, and keeps each one's alphabet stamp in step with its file. row_of maps a kind and
 * number to that row's name buffer, buffer size, default name and alphabet field. dict_screen
 * prints the help. opt__set_name_of_a_dict then reads the answer, checks the name, and reads or
 * stamps the file through loaded-dictionary slot 0; only after that does it write the name.
 * words_key_setters hands out the four setters by option key.
 */
#include "words/dict_name_options.h"

#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "options/alphabet_options.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/dir_tree.h"
#include "base/files.h"
#include "base/keywords.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/shared_files.h"
#include "base/prompts.h"
#include "base/strnum.h"
#include "words/dict_files.h"
#include "words/loaded_dict.h"

namespace {
// Pointers into one molk_config row; they are only valid for as long as that configuration lives.
struct dict_row {
  // The configuration's own fixed-size name buffer; new names reach it through copy_to_field,
  // bounded by file_size.
  char* file;
  size_t file_size;
  const char* default_name;
  // Alphabet stamp of the row's dictionary, changed in place when a file's stamp is found or a new
  // one is written.
  int32_t* alphabet;
};

dict_row row_of(bool readonly, int n, molk_config* cfg) {
  // Row index: writable 1, writable 2, read-only 1, read-only 2 map to 0..3. Any n other than 2
  // selects dictionary 1; e.g. readonly with n 2 gives 2 + 1 = 3.
  int i = (readonly ? 2 : 0) + (n == 2 ? 1 : 0);
  char* files[4] = {cfg->filename_dict_1, cfg->filename_dict_2, cfg->filename_readonly_dict_1, cfg->filename_readonly_dict_2};
  const size_t sizes[4] = {sizeof cfg->filename_dict_1, sizeof cfg->filename_dict_2, sizeof cfg->filename_readonly_dict_1,
                           sizeof cfg->filename_readonly_dict_2};
  int32_t* alphabets[4] = {&cfg->alphabet_for_dict_1, &cfg->alphabet_for_dict_2, &cfg->alphabet_for_readonly_dict_1,
                           &cfg->alphabet_for_readonly_dict_2};
  // default_dict_names is read with the same index, so its order must match the three arrays
  // above.
  return {files[i], sizes[i], cfg->default_dict_names[i], alphabets[i]};
}

std::string_view alphabet_name(const molk_config* cfg, int n) {
  const alphabet_record* a = alphabet_by_number(n);
  // An unknown alphabet number yields an empty name, never a null pointer handed on to formatting.
  return a ? pick_view(cfg, a->name_ru, a->name_en) : std::string_view();
}

// Shared help text: a bare number picks a listed file, and a leading '>' sets a name exactly as
// typed.
#define MOLK_DICT_PICK_LINES_RU                                                                                                 \
  C_CYAN "'" C_YELLOW "1" C_CYAN "' - взять с ветки " C_RESET "файл по числу 1" C_RED " -- " C_BLUE C_BLUE                     \
         "для установки существующего файла из найденных, следует ввести только соответствующее число. \n\n" C_CYAN "'" C_YELLOW \
         ">1" C_CYAN "' - установить файл с именем " C_RESET "1" C_RED " -- " C_BLUE C_BLUE                                     \
         "для установки нового файла по имени, следует предварить ввод имени знаком " C_MAGENTA "'" C_BOLD_GREEN ">" C_MAGENTA "'" C_BLUE \
         ", например, при вводе «>фАйЛ.tXt», будет установлено имя «фАйЛ.tXt»; пробелы между знаком '>' и именем файла не входят " \
         "в состав имени. "
#define MOLK_DICT_PICK_LINES_EN                                                                                                 \
  C_CYAN "'" C_YELLOW "1" C_CYAN "' - take from branch " C_RESET "a file by noumer 1" C_RED " -- " C_BLUE C_BLUE               \
         "to set an existing file from enlisted files, only its number should be inputed. \n\n" C_CYAN "'" C_YELLOW ">1" C_CYAN   \
         "' - set file with name " C_RESET "1" C_RED " -- " C_BLUE C_BLUE                                                       \
         "to set a new file by name, the name should be preceded by the sign " C_MAGENTA "'" C_BOLD_GREEN ">" C_MAGENTA "'" C_BLUE \
         ", for example, input «>fIlE.tXt» sets the name «fIlE.tXt»; blanks between the sign '>' and the file name are " \
         "not a part of the name. "

// The Russian tail ends in a %s that dict_screen fills with the row's default name; the English
// tails are written inline with the same %s.
#define MOLK_DICT_SCREEN_TAIL_RU \
  "\n\n\n" MOLK_DICT_PICK_LINES_RU "\n\n\n" C_RED ": " C_YELLOW "исх" C_RED " : " C_CYAN "выбрать '" C_BOLD_CYAN "%s" C_CYAN "'\n\n"

// Prints the help screen for one row: which commands use that kind of dictionary and how to
// answer, with the default name shown for the restore answer.
void dict_screen(molk_config* cfg, bool readonly, int n) {
  molk_opts_header_ofor(cfg);
  const std::string_view def = row_of(readonly, n, cfg).default_name;
  const own_text format =
      readonly ? pick(cfg,
                      C_GREEN "--- : ТОРП применяет " C_BOLD_GREEN "'чтимый словарь'" C_GREEN
                              " для: поиска в них имён через упрягу '45'; чтения времени через упряги '55', '66', и '77'. "
                              MOLK_DICT_SCREEN_TAIL_RU,
                      C_GREEN "--- : in MOLK notion, " C_BOLD_YELLOW "'readable dictionary'" C_GREEN
                              " is used for: searching names through command '45'; reading of time-name through commands "
                              "'55', '66', and '77'. "
                              "\n\n\n" MOLK_DICT_PICK_LINES_EN "\n\n\n"
                              C_RED ": " C_YELLOW "def" C_RED " : " C_CYAN "to choose '" C_BOLD_CYAN "%s" C_CYAN "'\n\n")
               : pick(cfg,
                      C_GREEN "--- : ТОРП применяет " C_BOLD_GREEN "'писный словарь'" C_GREEN
                              " для: записи в них имён через упрягу '44'; поиска в них имён через упрягу '45'; чтения "
                              "времени через упряги '55', '66', и '77'. "
                              MOLK_DICT_SCREEN_TAIL_RU,
                      C_GREEN "--- : in MOLK notion, " C_BOLD_GREEN "'writable dictionary'" C_GREEN
                              " is used for: writing names through command '44' into them; searching names through command "
                              "'45'; reading of time-name through commands '55', '66', and '77'. "
                              "\n\n\n" MOLK_DICT_PICK_LINES_EN "\n\n\n"
                              C_RED " :  " C_YELLOW "def" C_RED " : " C_CYAN "to choose '" C_BOLD_CYAN "%s" C_CYAN "'\n\n");
  const screen_profile& p = active_profile(cfg);
  // The text is wrapped to the active screen profile's indent and width.
  smooth_print_by_width_2(nullptr, 0, p.options_indent, p.main_width, 0.02f, format, def);
}

// The text after ">" without its outer blanks.
std::string trimmed(std::string_view s) {
  std::string t(s);
  cut_starting_ending_spaces(t);
  return t;
}

// Asks which stamp a new dictionary gets and writes it; false when the file cannot be written.
bool stamp_new_dict(molk_config* cfg, const std::string& path, const std::string& candidate, int n, int32_t* alphabet) {
  // Every alphabet is listed first, so the number asked for can be read off that list.
  enlist_all_alphabets(cfg);
  console_write(molk_strf(pick(cfg, C_RED "\n>" C_BLUE " какую печать поставить в словарь '" C_BOLD_BLUE "%s" C_BLUE "'? \n",
                               C_RED "\n>" C_BLUE " which estamp is to add into dict '" C_BOLD_BLUE "%s" C_BLUE "'? \n"),
                          candidate));
  console_write(molk_strf(pick(cfg, ">" C_BLUE " текущая для %d-го словаря: \n", ">" C_BLUE " currently set for '%d' dict: \n"), n));
  console_write(molk_strf(C_YELLOW "  %d" C_BLUE " - '" C_CYAN "%s" C_BLUE "' \n\n\n", *alphabet, alphabet_name(cfg, *alphabet)));
  molk_opts_promp_ofor__minimal(cfg);
  int chosen = 0;
  // A failed read counts as 0, which falls through to keeping the current stamp below.
  if (!set_inty_option(&chosen)) chosen = 0;
  int32_t stamp = *alphabet;
  // A number is taken only when it lies in 1..kAlphabetCount and names an alphabet. Anything else,
  // e.g. 0 or an unknown number, keeps the current stamp.
  if (chosen >= 1 && chosen <= kAlphabetCount && alphabet_by_number(chosen)) {
    console_write(molk_strf(pick(cfg, C_RED ">" C_BLUE " будет создан пустой словарь \n  с печатью '" C_GREEN "%s" C_BLUE "' \n\n",
                                 C_RED ">" C_BLUE " empty dict will be created \n  with estamp '" C_GREEN "%s" C_BLUE "' \n\n"),
                            alphabet_name(cfg, chosen)));
    stamp = chosen;
  } else {
    console_write(molk_strf(pick(cfg, C_RED ">" C_BLUE " такой печати нет, будет добавлена \n  текущая: '" C_GREEN "%s" C_BLUE "' \n\n",
                                 C_RED ">" C_BLUE " no such estamp, current is to be \n  added instead: '" C_GREEN "%s" C_BLUE "' \n\n"),
                            alphabet_name(cfg, *alphabet)));
  }
  // The dictionary's alphabet changes with its name, and only when the file is made.
  const alphabet_record* a = alphabet_by_number(stamp);
  // The header is appended at the path. If that fails, the alphabet field stays untouched and the
  // caller keeps the old name.
  if (!a || !platform_append_file(path, dictionarist__dict_header(yaz(cfg), a, stamp), nullptr)) {
    fine_notify(cfg, C_RED "> словарь '" C_YELLOW "%s" C_RED "' не удалось создать; имя не изменено",
                C_RED "> dictionary '" C_YELLOW "%s" C_RED "' could not be created; the name stays", path);
    return false;
  }
  *alphabet = stamp;
  return true;
}
}  // namespace

void opt__set_name_of_a_dict(const char* kind, int n, molk_config* cfg) {
  // Any kind other than "readonly" is treated as writable.
  const bool readonly = std::string_view(kind) == "readonly";
  const option_key key = readonly ? (n == 2 ? option_key::readonly_dict_2 : option_key::readonly_dict_1)
                                  : (n == 2 ? option_key::writable_dict_2 : option_key::writable_dict_1);
  dict_row row = row_of(readonly, n, cfg);
  dict_screen(cfg, readonly, n);
  std::string folder = join_path(cfg->exec_path, cfg->dicts_folder);
  opt__fine_files_tree__opener(cfg->dicts_folder, cfg);
  // listed is the number of files shown, so a typed number can be matched to one of them.
  int listed = list_all_files_in_dir(folder, cfg);
  opt__fine_files_tree__closer(cfg);
  show_current_opt(cfg, 0, 1, 0, row.file);
  molk_opts_promp_ofor(cfg);
  // Copy of the name in force, used to put it back after a restore answer.
  const std::string in_force(row.file);
  const setter_answer a = read_setter_answer(cfg, key, kDictNameAnswerWidth);
  // With no answer, the name and the field stay as they were.
  if (a.kind == answer_kind::none) return;
  const std::string& answer = a.text;
  std::string candidate;
  bool picked = true;
  if (a.kind == answer_kind::restored) {
    // The fresh name passes the checks of a typed one; the name in force stays until they pass.
    candidate = row.file;
    // The restore answer left its name in the field. It becomes the candidate, and the old name is
    // put back until the checks below pass; picked stays true, so the restored file is read or
    // stamped like a picked one.
    copy_to_field(row.file, row.file_size, in_force);
  } else if (answer[0] == '>') {
    // After '>' the rest is the name with its outer blanks dropped, and it must first fit as a
    // plain file name.
    candidate = trimmed(answer.substr(1));
    if (!opt__file_name_fits(cfg, candidate, name_form::plain, row.file_size)) return;
  } else {
    candidate = answer;
    // A number that matches no listed file keeps the current name and skips reading the file; the
    // check, the write and the message below still run with that name.
    picked = opt__set_filename_by_num_from_tree(cfg, folder, listed, candidate) == 1;
    if (!picked) candidate = row.file;
  }
  // A name kept from a hand-edited configuration is checked again before any use.
  if (!opt__file_name_fits(cfg, candidate, name_form::path, row.file_size)) return;
  loaded_dict& slot = dict_slot(0);
  if (picked) {
    std::string path = join_path(cfg->exec_path, cfg->dicts_folder, candidate);
    // A missing file is created with a stamp below; an existing one is read to find its stamp.
    bool need_stamp = !file_exist(path);
    if (!need_stamp) {
      // The file is read into dictionary slot 0 only to look for its stamp.
      int r = upload_a_dictionary(cfg, slot, path, kDictBufSize);
      if (r == kUploadNoFile) return;
      if (r == kUploadEmpty) {
        // An empty file cannot serve as a read-only dictionary; a writable one is given a fresh
        // stamp, as if it were new.
        if (readonly) {
          fine_notify_no_nl(cfg, C_YELLOW "> пустой словарь не может быть установлен \n  как словарь для чтения; установка отменена\n\n",
                            C_YELLOW "> empty dictionary can't be used as a dict \n  for reading only; therefore, setting canceled\n\n");
          return;
        }
        need_stamp = true;
      } else {
        int found = dictionarist__find_any_header_in_dict(slot.text(), path, cfg);
        // The slot is emptied as soon as the stamp has been looked for, so the file's text is not
        // kept there.
        slot.replace(std::string());
        // A file without a stamp is refused, whatever words it holds.
        if (!found) {
          fine_notify_no_nl(cfg, C_YELLOW "> файл не пуст, но не имеет печати словаря, \n  даже если в нём есть слова, он не годен для\n  точного "
                                     "использования; отмена установки\n\n",
                            C_YELLOW "> file is not empty, but has no dict stamp,\n  even if it has words, it can't be taken\n  for precise "
                                     "use; therefore, setting canceled\n\n");
          return;
        }
        *row.alphabet = found;
        fine_notify_no_nl(cfg, C_YELLOW "> алфавит переключён в соответствие найденному \n  оттиску файла: '" C_GREEN "%s" C_YELLOW "'\n\n",
                          C_YELLOW "> alphabet switched based on the estamp '" C_GREEN "%s" C_YELLOW "'\n  found in file\n\n",
                          alphabet_name(cfg, found));
      }
    }
    // A file that cannot be created keeps the old name.
    if (need_stamp && !stamp_new_dict(cfg, path, candidate, n, row.alphabet)) return;
  }
  // Only here, after every check and any stamping, does the new name reach the configuration
  // field.
  copy_to_field(row.file, row.file_size, candidate);
  // Slot 0 is emptied, so no text stays loaded from this choice.
  slot.replace(std::string());
  opt__translate_opt_names_to_locale(cfg);
  console_write(molk_strf(pick(cfg, C_RED ">" C_BLUE " '%d' словарь выбран: \n", C_RED ">" C_BLUE " '%d' dict is chosen: \n"), n));
  console_write(molk_strf(C_RED ">" C_BOLD_MAGENTA " %s\n\n", std::string_view(row.file)));
}

namespace {
setter_outcome dict_name_setter(const char* kind, int n, molk_config* cfg) {
  opt__set_name_of_a_dict(kind, n, cfg);
  // Every run reports finished, whether the name changed or the setting was cancelled.
  return setter_outcome::finished;
}
}  // namespace

std::span<const key_setter> words_key_setters() {
  // One entry per dictionary row, each binding an option key to the setter with that row's kind
  // and number.
  static constexpr key_setter kSetters[] = {
      {option_key::writable_dict_1, [](molk_config* c) { return dict_name_setter("writable", 1, c); }},
      {option_key::writable_dict_2, [](molk_config* c) { return dict_name_setter("writable", 2, c); }},
      {option_key::readonly_dict_1, [](molk_config* c) { return dict_name_setter("readonly", 1, c); }},
      {option_key::readonly_dict_2, [](molk_config* c) { return dict_name_setter("readonly", 2, c); }},
  };
  return kSetters;
}
