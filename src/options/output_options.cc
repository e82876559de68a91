/*
 * Shows and sets the output options: the names of the files that commands write with '+', the
 * cartotheque of command '77', the writing style and format of portraits, and the PDF colour
 * scheme. Each setter draws its screen through a display_ function, reads one answer with
 * read_setter_answer, writes the config field and ends with a bilingual banner from fine_option;
 * an answer of kind none returns before any write or banner. The three name setters share
 * name_screen and read_name. The cartotheque setter lists the cartotheques folder as a numbered
 * tree and takes a number, a '>'-prefixed new name or the default. Style and format keep each
 * other consistent (together forces txt, pdf forces separate writing), and each choice setter
 * calls opt__translate_opt_names_to_locale after changing a flag.
 */
#include "options/output_options.h"

#include <string>
#include <string_view>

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
#include "base/shown_text.h"

namespace {

// Default line of a name screen, one per language: the %s is filled by molk_strf in name_screen
// with the default file name, so for the words stream in English it reads to choose
// 'molk-names-stream', the name that a def answer restores.
#define DEF_LINE_RU C_RED ": " C_YELLOW "исх" C_RED " : " C_CYAN "выбрать '" C_BOLD_CYAN "%s" C_CYAN "'\n\n"
#define DEF_LINE_EN C_RED ": " C_YELLOW "def" C_RED " : " C_CYAN "to choose '" C_BOLD_CYAN "%s" C_CYAN "'\n\n"

// Drops blanks and tabs at both ends only, never inside: "  new list  " becomes "new list". A
// string of nothing but blanks, or an empty one, gives an empty string, which is what a bare '>'
// becomes once blanked.
std::string trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return std::string(s.substr(b, e - b + 1));
}

// A name screen: the explanation with the default name in place of %s.
void name_screen(molk_config* cfg, own_text ru, own_text en, std::string_view default_name) {
  // Both language texts are composed with the same default name before opt_screen_text gets them;
  // the Russian sandbox sees its own default name in the Russian line.
  molk_opts_header_ofor(cfg);
  opt_screen_text(cfg, composed(molk_strf(ru, default_name)), composed(molk_strf(en, default_name)));
}

// Reads a file-name answer of key into field; false when the user went back,
// input ended or the name does not fit.
template <size_t N>
bool read_name(molk_config* cfg, option_key key, char (&field)[N]) {
  // With long_answer::cut a line longer than kFileNameAnswerWidth is not refused but cut: 150
  // typed x's store 100 x's, and the next line stays unread.
  const setter_answer a = read_setter_answer(cfg, key, kFileNameAnswerWidth, long_answer::cut);
  // Only a typed answer is written here, and only when it fits; N, the size of the field array,
  // bounds the check, and a name that does not fit returns false with the field unchanged. A
  // restored answer is not written here, yet after DEF the field holds the default, so that write
  // happens inside read_setter_answer.
  if (a.kind == answer_kind::typed) {
    if (!opt__file_name_fits(cfg, a.text, name_form::plain, N)) return false;
    set_field(field, a.text);
  }
  // True for any kind but none, so a typed or restored answer lets the caller print its banner;
  // going back and the end of input both give none.
  return a.kind != answer_kind::none;
}

// Reads the answer of a value-list setter.
setter_answer read_choice(molk_config* cfg, option_key key) { return read_setter_answer(cfg, key, kChoiceAnswerWidth); }

}  // namespace

// Screen only: the value shown as in force is the one held before the answer, since the setter
// reads after calling this.
void display_opt__filename_words_stream(molk_config* cfg) {
  name_screen(
      cfg,
      C_GREEN "--- : имена, заряженные в упрягу '44', можно сохранить в файл; установка данной настройки определяет в "
              "какой файл будут сохраняться имена в случае, когда обработка имён запущена со знаком '+'; настройка "
              "представляет общее имя, каждый завершённый проход упряги сохраняет имена в отдельный файл, например с "
              "именем 'поток-', к которому добавлено порядковое число прохода, например 'поток-1'. \n\n" DEF_LINE_RU,
      C_GREEN "--- : names input in command '44' can be saved into a file; setting of this option defines file, in "
              "which all names are saved in case when command processing is launched with sign '+'; option stores a "
              "template name, which is used by each separate cycle of names stream processing, to save names in "
              "separate file by adding index to template name, e.g. 'stream-1', 'stream-2', so on. \n\n" DEF_LINE_EN,
      cfg->names_stream_default_name);
  show_current_opt(cfg, 0, 1, 0, cfg->filename_words_stream);
  molk_opts_promp_ofor(cfg);
}

void display_opt__filename_words_found(molk_config* cfg) {
  name_screen(
      cfg,
      C_GREEN "--- : имена, найденные через упрягу '45', можно сохранить в файл; установка данной настройки "
              "определяет в какой файл будут сохраняться имена в случае, когда поиск запущен со знаком '+'; "
              "настройка представляет общее имя, каждый завершённый поиск сохраняет имена в отдельный файл, например "
              "с именем 'наиск-', к которому добавлено порядковое число поиска под знаком '+', например 'наиск-1'. "
              "\n\n" DEF_LINE_RU,
      C_GREEN "--- : names found through command '45' can be saved into a file; setting of this option defines file, "
              "in which all names are saved in case when search processing is launched with sign '+'; option stores "
              "a template name, which is used by each separate search query processing, to save names in separate "
              "file by adding index to template name, e.g. 'found-1', 'found-2', so on. \n\n" DEF_LINE_EN,
      cfg->names_found_default_name);
  show_current_opt(cfg, 0, 1, 0, cfg->filename_words_found);
  molk_opts_promp_ofor(cfg);
}

void display_opt__filename_1by1_output(molk_config* cfg) {
  name_screen(
      cfg,
      C_GREEN "--- : облеченья времени, получаемые через упряги '55' и '77', можно сохранить в файл; установка данной "
              "настройки определяет в какой файл будут сохраняться облеченья в случае, когда упряга запущена со "
              "знаком '+', и установлен способ записи '" C_BOLD_GREEN "вместе" C_GREEN "' в формате '" C_BOLD_GREEN
              "txt" C_GREEN "'; настройка представляет точно определённое имя одного файла, в который сохраняется "
              "каждое облеченье. \n\n" DEF_LINE_RU,
      C_GREEN "--- : portraits made through commands '55' and '77' can be saved into a file; setting of this option "
              "defines file, in which all portraits are saved, in case when command is launched with sign '+', and "
              "portrait printing method is set '" C_BOLD_GREEN "together" C_GREEN "' in format '" C_BOLD_GREEN
              "txt" C_GREEN "'; the option stores a certain name of singular file, into which each portrait is saved. "
              "\n\n" DEF_LINE_EN,
      cfg->all_portraits_default_name);
  show_current_opt(cfg, 0, 1, 0, cfg->filename_decyph_1by1);
  molk_opts_promp_ofor(cfg);
}

// The screen is drawn first, then the answer is read into the field itself; a false from read_name
// (back, end of input, or a name that does not fit) ends the setter with no banner.
void opt__filename__words_stream(molk_config* cfg) {
  display_opt__filename_words_stream(cfg);
  if (!read_name(cfg, option_key::words_stream_file, cfg->filename_words_stream)) return;
  console_write("\n\n");
  fine_option(cfg, C_CYAN "имя файла для записи потока слов теперь: " C_YELLOW "%s",
              C_CYAN "filename to write out words stream now is: " C_YELLOW "%s", cfg->filename_words_stream);
}

void opt__filename__words_found(molk_config* cfg) {
  display_opt__filename_words_found(cfg);
  if (!read_name(cfg, option_key::words_found_file, cfg->filename_words_found)) return;
  console_write("\n\n");
  fine_option(cfg, C_CYAN "имя файла для записи наисков слов теперь: " C_YELLOW "%s",
              C_CYAN "filename to write out words found now is: " C_YELLOW "%s", cfg->filename_words_found);
}

// Unlike the other two name setters, it prints its banner without the two blank lines first.
void opt__filename__output_of_single_portraits(molk_config* cfg) {
  display_opt__filename_1by1_output(cfg);
  if (!read_name(cfg, option_key::portraits_file, cfg->filename_decyph_1by1)) return;
  fine_option(cfg, C_CYAN "имя файла для записи одиночных портретов теперь: " C_BOLD_CYAN "%s",
              C_CYAN "filename to write out single portraits now is: " C_BOLD_CYAN "%s", cfg->filename_decyph_1by1);
}

// Unlike the other name screens it ends without the value in force and the option prompt: the
// cartotheque setter prints the file tree between this text and them.
void display_opt__filename_list_of_dates(molk_config* cfg) {
  name_screen(
      cfg,
      C_GREEN "--- : для работы с упрягой '77' нужен файл; он используется для составления списков именованных "
              "временных меток, и для получения облечений по временным меткам в списках; настройка представляет "
              "точно определённое имя одного файла, в который ведётся запись и из которого берутся времи. \n\n\n" C_CYAN
              "'" C_YELLOW "1" C_CYAN "' - взять с ветки " C_RESET "файл по числу 1" C_RED " -- " C_BLUE C_BLUE
              "для установки существующего файла из найденных, следует ввести только соответствующее число. \n\n" C_CYAN
              "'" C_YELLOW ">1" C_CYAN "' - установить файл с именем " C_RESET "1" C_RED " -- " C_BLUE C_BLUE
              "для установки нового файла по имени, следует предварить ввод имени знаком " C_MAGENTA "'" C_BOLD_GREEN
              ">" C_MAGENTA "'" C_BLUE ", например, при вводе «>фАйЛ.tXt», будет установлено имя «фАйЛ.tXt»; пробелы "
              "между знаком '>' и именем файла не входят в состав имени. \n\n\n" DEF_LINE_RU,
      C_GREEN "--- : for work with command '77', a file is necessary; it is used for creation of lists with named "
              "time-marks, and for making portraits from time-marks in lists; the option stores a certain name of "
              "singular file, into which writing is being made and from which time-marks are being taken. \n\n\n" C_CYAN
              "'" C_YELLOW "1" C_CYAN "' - take from branch " C_RESET "a file by noumer 1" C_RED " -- " C_BLUE C_BLUE
              "to set an existing file from enlisted files, only its number should be inputed. \n\n" C_CYAN
              "'" C_YELLOW ">1" C_CYAN "' - set file with name " C_RESET "1" C_RED " -- " C_BLUE C_BLUE
              "to set a new file by name, the name should be preceded by the sign " C_MAGENTA "'" C_BOLD_GREEN
              ">" C_MAGENTA "'" C_BLUE ", for example, input «>fIlE.tXt» sets the name «fIlE.tXt»; blanks between "
              "the sign '>' and the file name are not a part of the name. \n\n\n" DEF_LINE_EN,
      cfg->cartotheque_default_name);
}

// Returns canceled only when the answer is of kind none; every other answer finishes, even one
// whose number or name is refused, so a caller can tell going back from a choice that kept the
// file.
setter_outcome opt__filename__dates_cartotheque(molk_config* cfg) {
  display_opt__filename_list_of_dates(cfg);
  // The tree is listed from the folder under exec_path, between the opener and closer calls; the
  // int the listing returns goes with the answer to opt__set_filename_by_num_from_tree, so a
  // number is read against the tree just shown.
  std::string folder = join_path(cfg->exec_path, cfg->cartotheques_folder);
  opt__fine_files_tree__opener(cfg->cartotheques_folder, cfg);
  int listed = list_all_files_in_dir(folder, cfg);
  opt__fine_files_tree__closer(cfg);
  // The value in force comes after the tree and before the prompt, so the user sees the files and
  // the current choice together.
  show_current_opt(cfg, 0, 1, 0, cfg->filename_list);
  molk_opts_promp_ofor(cfg);
  // End of input cancels the choice as going back does, so command '77' does not go on.
  const setter_answer a = read_setter_answer(cfg, option_key::cartotheque_file, kCartothequeAnswerWidth);
  // No long_answer::cut here: a line longer than kCartothequeAnswerWidth comes back as none, so a
  // 300-character answer cancels like b or И, and filename_list and menu_input stay as they were.
  if (a.kind == answer_kind::none) return setter_outcome::canceled;
  // A copy, because the '>' branch blanks its first character in place.
  std::string answer = a.text;
  // A restored answer needs no write here: after def the field already holds the sample
  // cartotheque when the banner prints.
  if (a.kind == answer_kind::restored) {
    // The sample cartotheque, as a fresh configuration holds it.
  } else if (answer.starts_with('>')) {
    // Blanking the '>' lets trimmed drop it with the blanks around the name: ">  new list  " gives
    // "new list". The name is checked in plain form against the size of filename_list; an empty
    // name fails the check and the file in force stays.
    answer[0] = ' ';
    std::string name = trimmed(answer);
    // A bare ">" names no file: the refusal says so, and the one in force stays.
    if (opt__file_name_fits(cfg, name, name_form::plain, sizeof cfg->filename_list)) set_field(cfg->filename_list, name);
  } else {
    // pick starts as the typed number and is replaced by the chosen entry when the pick succeeds:
    // with a single b-list in the folder, 1 gives b-list. A failed pick such as 7 prints its
    // refusal and keeps the file. A picked name is checked in path form, a '>' name in plain form.
    std::string pick = answer;
    if (opt__set_filename_by_num_from_tree(cfg, folder, listed, pick) &&
        opt__file_name_fits(cfg, pick, name_form::path, sizeof cfg->filename_list))
      set_field(cfg->filename_list, pick);
  }
  // The banner runs on every finished path, so a refused name or pick still shows the file in
  // force.
  console_write("\n\n");
  fine_option(cfg, C_CYAN "файл для чтения и записи меток: " C_BOLD_YELLOW "%s",
              C_CYAN "list for read from and write dates to: " C_BOLD_YELLOW "%s", cfg->filename_list);
  return setter_outcome::finished;
}

// The codes are 1 and 3, with no 2; opt__writing_style refuses any other answer.
void display_opt__output_options(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - вместе" C_RED " -- " C_BLUE "выводить все облеченья в один общий txt-файл.\n\n" C_CYAN
             "'" C_YELLOW "3" C_CYAN "' - отдельно" C_RED " -- " C_BLUE
             "выводить каждое облеченье в отдельный txt-файл или pdf-файл.\n\n" C_GREEN "\n" C_GREEN
             "--- : вывод разных облечений в один общий файл возможен только в формате '" C_BLUE "txt" C_GREEN "'. \n",
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - together" C_RED " -- " C_BLUE
             "to output all results into shared single txt-file.\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN
             "' - separately" C_RED " -- " C_BLUE "to output each result into its unique txt-file or pdf-file.\n\n" C_GREEN
             "\n" C_GREEN "--- : writing of different portraits in a same file is possible only for '" C_BLUE
             "txt" C_GREEN "' format. \n");
  show_current_opt(cfg, 1, 1, cfg->writing_style, cfg->writing_style_name);
  molk_opts_promp_ofor(cfg);
}

void opt__writing_style(molk_config* cfg) {
  display_opt__output_options(cfg);
  const setter_answer a = read_choice(cfg, option_key::writing_style);
  if (a.kind == answer_kind::none) return;
  if (a.text == "1") {
    cfg->writing_style = 1;
    set_field(cfg->write_fmt, "txt");  // one shared file is only written as text
  } else if (a.text == "3") {
    cfg->writing_style = 3;
  } else {
    opt__fine_no_such_opt(cfg);
    cfg->writing_style = 3;
    set_field(cfg->writing_style_name, "отдельно");
  }
  // Runs after every branch so that writing_style_name matches the new flag before fine_option
  // prints it.
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "способ записи портретов теперь: " C_BOLD_GREEN "%s",
              C_CYAN "style of writing portraits is set to: " C_BOLD_GREEN "%s", cfg->writing_style_name);
}

void display_opt__writing_format(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(
      cfg,
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - txt" C_RED " -- " C_BLUE "при записи сохранять облеченья в «" C_GREEN "txt" C_BLUE
             "» файл; установка совместима с записью в один общий файл и в раздельные файлы.\n\n" C_CYAN "'" C_YELLOW
             "2" C_CYAN "' - pdf" C_RED " -- " C_BLUE "при записи сохранять облеченья в «" C_GREEN "pdf" C_BLUE
             "» файл; установка несовместима с записью облечений в один общий файл; при выборе будет установлена "
             "раздельная запись.\n\n",
      C_CYAN "'" C_YELLOW "1" C_CYAN "' - txt" C_RED " -- " C_BLUE "to save portraits in «" C_GREEN "txt" C_BLUE
             "»; option is compatible both with separate and single file writing.\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
             "' - pdf" C_RED " -- " C_BLUE "to save portraits in «" C_GREEN "pdf" C_BLUE
             "»; option is not compatible with single file writing; if chosen, then chained option will be forcedly "
             "changed.\n\n");
  show_current_opt(cfg, 0, 1, 0, cfg->write_fmt);
  molk_opts_promp_ofor(cfg);
}

void opt__writing_format(molk_config* cfg) {
  display_opt__writing_format(cfg);
  const setter_answer a = read_choice(cfg, option_key::writing_format);
  if (a.kind == answer_kind::none) return;
  // Only the code 2 means pdf: the word pdf is no code, so it is refused and sets txt.
  if (a.text == "2") {
    set_field(cfg->write_fmt, "pdf");
    // 1 sets txt with no message, and any other answer is refused and still sets txt;
    // writing_style is left as it was in both cases, since separate writing holds either format.
    cfg->writing_style = 3;  // a PDF holds one portrait
  } else {
    if (a.text != "1") opt__fine_no_such_opt(cfg);
    set_field(cfg->write_fmt, "txt");
  }
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "формат записи портретов теперь: " C_BOLD_GREEN "%s",
              C_CYAN "format of portraits writing is set to: " C_BOLD_GREEN "%s", cfg->write_fmt);
}

void display_opt__pdf_clr_scheme(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(cfg,
                  C_CYAN "'" C_YELLOW "1" C_CYAN "' - в цветах" C_RED "\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
                         "' - чёрным по белому" C_RED "\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN "' - белым по чёрному" C_RED
                         "\n\n" C_GREEN "\n",
                  C_CYAN "'" C_YELLOW "1" C_CYAN "' - in full colors" C_RED "\n\n" C_CYAN "'" C_YELLOW "2" C_CYAN
                         "' - black on white" C_RED "\n\n" C_CYAN "'" C_YELLOW "3" C_CYAN "' - white on black" C_RED
                         "\n\n" C_GREEN "\n");
  show_current_opt(cfg, 1, 1, cfg->pdf__color_scheme_flag, cfg->pdf__color_scheme_name);
  molk_opts_promp_ofor(cfg);
}

void opt__pdf_color_scheme(molk_config* cfg) {
  display_opt__pdf_clr_scheme(cfg);
  const setter_answer a = read_choice(cfg, option_key::pdf_colors);
  if (a.kind == answer_kind::none) return;
  // in_x_match gives the 1-based place of the answer among the three codes, or 0 when none
  // matches: 2 gives 2, while 4 gives 0, which is refused and falls back to full colours (1).
  int v = in_x_match(3, a.text, "1", "2", "3");
  if (v == 0) {
    opt__fine_no_such_opt(cfg);
    v = 1;
  }
  cfg->pdf__color_scheme_flag = v;
  // Refreshes pdf__color_scheme_name from the new flag; the banner prints that name, such as black
  // on white for 2.
  opt__translate_opt_names_to_locale(cfg);
  fine_option(cfg, C_CYAN "выбрана цветовая схема: " C_BOLD_GREEN "%s", C_CYAN "chosen color scheme: " C_BOLD_GREEN "%s",
              cfg->pdf__color_scheme_name);
}

// Text only, for this and the contents screen: neither shows a value in force or the option
// prompt, unlike the other screens here.
void display_opt__switch_pdf_cover(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(cfg,
                  C_GREEN "--- : при включении к книгам будет добавлена обложка в начале и в конце; начальная содержит "
                          "имя осты, времь рождения, и времь печати. \n",
                  C_GREEN "--- : while active, each portrait book is covered at the start and the end; starting page "
                          "has name of a person, birth time-mark, and date of printing. \n");
}

void display_opt__switch_pdf_contents(molk_config* cfg) {
  molk_opts_header_ofor(cfg);
  opt_screen_text(cfg,
                  C_GREEN "--- : содержание складывается исходя из установлений настроек облечения; в нём перечислены "
                          "все стороны и виды облеченья, которые были выбраны, с указанием порядковых чисел для страниц "
                          "каждой стороны и вида. \n",
                  C_GREEN "--- : contents formed on the basis of portrait's drawing configuration; it gets all "
                          "portrait's planes and views, which were chosen, with page number for each plane and view. \n");
}
