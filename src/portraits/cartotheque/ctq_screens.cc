/*
 * Prints the cartotheque's screens: the query prompt with an ornament chosen by work mode, the
 * filling prompt, and two help screens built from bilingual tables of notes and keys. help_text
 * turns a table of groups into one formatted text, taking each language's half through pick and
 * padding every key to a fixed column. help_screen frames that text and prints it in three smooth
 * prints at a short delay. ctq_lines_block gathers lines in an out_buf and writes them in large
 * pieces. Its text and rule methods write out what was gathered before anything goes straight to
 * the console, so the bytes keep the order they would have line by line.
 */
#include "portraits/cartotheque/ctq_screens.h"

#include <span>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/strnum.h"

namespace {

// The wrap width is the indent's length plus this, so an indent of 4 signs wraps help text after
// 53.
constexpr int kHelpWidth = 49;  // help screens: this many signs after the indent
// Delays given to the smooth printers: help text is fastest, the invitation of the query prompt is
// slowest.
constexpr float kHelpDelay = 0.002f;
constexpr float kInvitationDelay = 0.3f;
constexpr float kFillerDelay = 0.02f;

// Prints a help screen: a frame around its title, then its text, wrapped after the text indent.
void help_screen(const molk_config* cfg, own_text title, const formatted& text) {
  // The indent both starts each wrapped line and widens the wrap width, so the text keeps
  // kHelpWidth signs whatever the profile's indent.
  const own_text indent = active_profile(cfg).command_indent;
  const int width = static_cast<int>(indent.size()) + kHelpWidth;
  smooth_print_by_width_2(nullptr, 0, indent, width, kHelpDelay,
                          "\n" C_BLUE ". - - - - - - - - - - - - - - - - - - - - - - .\n" C_BOLD_YELLOW "%s\n" C_BLUE
                          "' - - - - - - - - - - - - - - - - - - - - - - '\n\n",
                          title);
  // The help text goes in as the argument of "%s", not as the format of the print.
  smooth_print_by_width_2(nullptr, 0, indent, width, kHelpDelay, "%s", text);
  smooth_print_by_width_2(nullptr, 0, indent, width, kHelpDelay,
                          C_BLUE ". - - - - - - - - - - - - - - - - - - - - - - .\n\n" C_RESET);
}

// The ornaments of the prompt, by work mode: light, dark, and the plain one.
void print_ornament(const molk_config& cfg, own_text i) {
  // '5' is looked for before '4', so modes holding both get the light ornament; modes with
  // neither, such as "12", get the plain one.
  const std::string_view modes = cfg.molk_workmods;
  if (modes.find('5') != std::string_view::npos)
    console_write(molk_strf(C_YELLOW "%s            .    " C_BOLD_YELLOW "*" C_YELLOW "    .\n"
                                     "%s        *     \\  |  /     *\n"
                                     "%s      .   - -  " C_BOLD_YELLOW "( o )" C_YELLOW "  - -   .\n"
                                     "%s        *     /  |  \\     *\n"
                                     "%s            '    " C_BOLD_YELLOW "*" C_YELLOW "    '\n",
                            i, i, i, i, i));
  else if (modes.find('4') != std::string_view::npos)
    console_write(molk_strf(C_RED
                            "%s           ,  -  ~  -  ,\n"
                            "%s       , '   " C_BOLD_MAGENTA "+" C_RED "         " C_BOLD_MAGENTA "+" C_RED "   ' ,\n"
                            "%s      :    - - [ " C_BOLD_RED ":::" C_RED " ] - -    :\n"
                            "%s       ' ,   " C_BOLD_MAGENTA "+" C_RED "         " C_BOLD_MAGENTA "+" C_RED "   , '\n"
                            "%s           '  -  ~  -  '\n",
                            i, i, i, i, i));
  else
    console_write(molk_strf(C_BLUE "%s       ____     ____     ____\n"
                                   "%s      |" C_YELLOW "::::" C_BLUE "|   |" C_YELLOW "::::" C_BLUE "|   |" C_YELLOW
                                   "::::" C_BLUE "|\n"
                                   "%s      | " C_GREEN "--" C_BLUE " |   | " C_GREEN "--" C_BLUE " |   | " C_GREEN
                                   "--" C_BLUE " |\n"
                                   "%s      '----'   '----'   '----'\n"
                                   "%s    " C_CYAN "~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~\n",
                            i, i, i, i, i));
}

}  // namespace

// The third argument of fine_notify_no_nl is always null here.
void ctq_rule(const molk_config* cfg, own_text text) { fine_notify_no_nl(cfg, text, nullptr); }

// When the text does not fit in the block, the overflow flag is reset so a later line() does not
// take it as its own. What was gathered is written first and the text after it, keeping the order.
void ctq_lines_block::text(own_text t) {
  if (!block_.append(t)) {
    block_.overflow = false;
    flush();
    console_write(t);
  }
}

// Flushing first puts the rule after the lines gathered before it rather than ahead of them.
void ctq_lines_block::rule(own_text frame) {
  flush();
  ctq_rule(cfg_, frame);
}

// One console write for everything gathered; the destructor also calls this, so lines still held
// go out when the block ends.
void ctq_lines_block::flush() {
  console_write(trusted_composed(block_.str(), "lines the printer gathered and own texts"));
  block_.clear();
}

// The header follows the ornament; its last conversion writes the indent after C_RESET, so the
// invitation starts at the indent.
void show_lists_command_line(molk_config* cfg) {
  const own_text indent = active_profile(cfg).command_indent;
  const own_text i = indent;
  console_write("\n");
  print_ornament(*cfg, i);
  const own_text keys = pick(cfg,
                             C_MAGENTA " " C_BLUE "'" C_YELLOW "п" C_BLUE "' помощь  " C_MAGENTA "     " C_YELLOW
                                       "'" C_GREEN "св" C_YELLOW "'" C_BLUE " сверить установки ",
                             C_MAGENTA " " C_BLUE "'" C_YELLOW "h" C_BLUE "' guide  " C_MAGENTA "         " C_YELLOW
                                       "'" C_GREEN "so" C_YELLOW "'" C_BLUE " show options   ");
  // Eleven values for eleven conversions, in order: indent, the word for cartotheque, the file
  // name, indent, the sign from yaz (a '-' when it is 1, else a blank), then indent, indent, keys,
  // indent, indent, indent.
  console_write(molk_strf(C_MAGENTA "%s %s : " C_BOLD_GREEN "%s \n" C_YELLOW "%s .- - - - - %c" C_BLUE
                                    " - - - - - - - - - - - - - - - " C_YELLOW "- * \n%s'   \n" C_BLUE "%s'" C_YELLOW
                                    "  %s " C_BLUE " :\n%s'" C_YELLOW
                                    "                                            " C_BLUE ",'\n" C_BLUE "%s'" C_YELLOW
                                    "                . - - - - - - - - - - - - -" C_BLUE "'\n" C_RESET "%s",
                          i, pick(cfg, " картотека", " cartotheque"), cfg->filename_list, i, yaz(cfg) == 1 ? '-' : ' ',
                          i, i, keys, i, i, i));
  // The invitation ends in bold blue and nothing resets it here.
  smooth_print(pick(cfg, C_CYAN "*" C_BOLD_CYAN " читаю запрос" C_RED " --: " C_BOLD_BLUE,
                        C_CYAN "*" C_BOLD_CYAN " your queries" C_RED " --: " C_BOLD_BLUE),
               kInvitationDelay);
}

// Wrapped at the text width plus one; current and count fill the two %d of whichever language text
// pick returns.
void show_lists_filler_command_line(molk_config* cfg, int current, int count) {
  const screen_profile& p = active_profile(cfg);
  smooth_print_by_width_2(
      nullptr, 0, p.command_indent, p.main_width + 1, kFillerDelay,
      pick(cfg, "\n" C_BLUE ". - - - - - - - - - - - - - - - - - - - - - .\n" C_YELLOW "'п'" C_BLUE
               " правила      " C_YELLOW "'вс'" C_BLUE " список " C_BOLD_YELLOW "%d" C_BLUE " из " C_BOLD_YELLOW
               "%d\n" C_CYAN "  запись: " C_GREEN "времка .. " C_MAGENTA "имя ..\n" C_BLUE
               "' - - - - - - - - - - - - - - - - - - - - - '\n" C_BOLD_CYAN "* внести запись :>  " C_BOLD_GREEN,
               "\n" C_BLUE ". - - - - - - - - - - - - - - - - - - - - - .\n" C_YELLOW "'h'" C_BLUE
               " rules        " C_YELLOW "'tl'" C_BLUE " list " C_BOLD_YELLOW "%d" C_BLUE " of " C_BOLD_YELLOW
               "%d\n" C_CYAN "  record: " C_GREEN "marke .. " C_MAGENTA "name ..\n" C_BLUE
               "' - - - - - - - - - - - - - - - - - - - - - '\n" C_BOLD_CYAN "* insert record :>  " C_BOLD_GREEN),
      current, count);
}

namespace {

// Wraps an example in yellow quotes and switches back to cyan, the colour help_text gives to
// notes.
#define Q(text) C_YELLOW "'" text "'" C_CYAN  // a typed example inside a note

struct help_key {
  bi_text key;
  bi_text what;
};
// A group prints its title, then its notes as dashed lines, then its keys in padded lines. Each
// table here fills either notes or keys and leaves the other empty.
struct help_group {
  bi_text title;
  std::vector<bi_text> notes;
  std::vector<help_key> keys;
};

// Help of the cartotheque prompt: one group of notes on writing queries, then three groups of
// keys.
const help_group kCartothequeHelp[] = {
    {{"заметки", "notes"},
     {
         {"одиночные числа и ряды в одном запросе не смешиваются: " Q("3: 1 4-7 9") " подаётся как " Q(
              "3: 1 9") " и " Q("3: 4-7") ";",
          "single numbers and ranges are not mixed in one query: " Q("3: 1 4-7 9") " is given as " Q(
              "3: 1 9") " and " Q("3: 4-7") ";"},
         {"обратный ряд, как " Q("3: 5-1") ", облекается в прямом порядке;",
          "a backward range such as " Q("3: 5-1") " is drawn forward;"},
         {"верные запросы соединяются запятыми: " Q("3 : 4, 31 : 10 16 3, 2 4 : 5-15") ";",
          "correct queries are joined by commas: " Q("3 : 4, 31 : 10 16 3, 2 4 : 5-15") ";"},
         {"один набор записей берётся из нескольких списков: " Q("3 14 33 : 4 7 1 8") ";",
          "one set of records is taken from several lists: " Q("3 14 33 : 4 7 1 8") ";"},
         {"пробелы ставятся свободно;", "blanks may be used freely;"},
         {"записи читаются только в первом порядке ремов, от меньшего к большему, какой бы порядок ни был выбран.",
          "records are read only in the first order of units, from the smallest to the largest, whatever order is "
          "chosen."},
     },
     {}},
    {{"хождение", "navigating"},
     {},
     {
         {{"зс", "lh"}, {"заглавия всех списков;", "the headers of all lists;"}},
         {{"свс", "alc"}, {"все списки со всеми записями;", "all lists with all their records;"}},
         {{"сс 1 11", "cc 1 11"}, {"списки 1 и 11 с их записями.", "lists 1 and 11 with their records."}},
     }},
    {{"изменение", "modifying"},
     {},
     {
         {{"ктк", "ctq"}, {"выбрать файл картотеки;", "choose the cartotheque file;"}},
         {{"нс: АЮЕ", "nl: AUE"}, {"добавить пустой список с именем АЮЕ;", "add an empty list named AUE;"}},
         {{"дб 3", "ad 3"}, {"пополнить список 3 записями;", "fill list 3 with records;"}},
         {{"отм 3: 1 5", "del 3: 1 5"}, {"удалить записи 1 и 5 списка 3.", "delete records 1 and 5 of list 3."}},
     }},
    {{"облекание", "portraying"},
     {},
     {
         {{"++", "++"}, {"все записи всех списков;", "every record of every list;"}},
         {{"1 5 9", "1 5 9"}, {"все записи списков 1, 5 и 9;", "every record of lists 1, 5 and 9;"}},
         {{"1-9", "1-9"}, {"все записи списков с 1 по 9;", "every record of lists 1 to 9;"}},
         {{"3: 2 5 1", "3: 2 5 1"},
          {"записи 2, 5 и 1 списка 3, в этом порядке;", "records 2, 5 and 1 of list 3, in that order;"}},
         {{"3: 1-12", "3: 1-12"}, {"записи с 1 по 12 списка 3.", "records 1 to 12 of list 3."}},
     }},
};

// Help of the filling prompt: the rules of a file and its records, then the keys of the filling.
const help_group kFillingRules[] = {
    {{"правила", "rules"},
     {
         {"в файле не более 90 списков, в списке не более 300 записей;",
          "a file holds at most 90 lists, a list at most 300 records;"},
         {"времки пишутся, хранятся и читаются только в первом порядке ремов, от меньшего к большему: день, месяц, "
          "год; времку без старших ремов (без года) внести нельзя;",
          "time-marks are written, stored and read only in the first order of units, from the smallest to the "
          "largest: day, month, year; a time-mark cut at its large side (without its year) cannot be added;"},
         {"ремы и имя разделяются пробелами или знаками " Q(".") ", " Q("/") ", " Q("-") ", " Q(":") ": " Q(
              "03 11 1987 Анна") ", " Q("03.11.1987 : Анна") " и " Q("03/11/1987 Анна") " - одна и та же запись;",
          "units and the name are separated by blanks or the signs " Q(".") ", " Q("/") ", " Q("-") ", " Q(":") ": " Q(
              "03 11 1987 Anna") ", " Q("03.11.1987 : Anna") " and " Q("03/11/1987 Anna") " are one and the same "
                                                                                          "record;"},
         {"при входе в заполнение делается запасная копия файла картотеки; испорченный файл можно заменить "
          "вручную копией, чьё имя кончается на " Q("-(bkup)") ", из папки " Q("торп-картотеки") ".",
          "entering the filling makes a reserve copy of the cartotheque file; a damaged file can be replaced by "
          "hand with the copy whose name ends in " Q("-(bkup)") ", from the folder " Q("molk-cartotheques") "."},
     },
     {}},
    {{"ключи", "keys"},
     {},
     {
         {{"вс 7", "tl 7"}, {"взять список 7;", "take list 7;"}},
         {{"нс: АЮЕ", "nl: AUE"}, {"добавить список с именем АЮЕ;", "add a list named AUE;"}},
         {{"зс", "lh"}, {"заглавия всех списков;", "all headers;"}},
         {{"сс 4 5", "cc 4 5"}, {"показать списки 4 и 5;", "show lists 4 and 5;"}},
         {{"и", "b"}, {"назад к чтению картотеки;", "back to reading the cartotheque;"}},
         {{"ии", "bb"}, {"назад в главное меню.", "back to the main menu."}},
     }},
};

#undef Q

// Keys are padded in signs, not bytes: "'del 3: 1 5'" and "'отм 3: 1 5'" both have 12 signs, so
// each gets one blank before its explanation, as the screen test checks.
constexpr uint16_t kKeyColumn = 13;  // the explanations of the keys start here

// Each group ends with a blank line; titles are bold cyan with a colon, notes start with "- ".
formatted help_text(const molk_config* cfg, std::span<const help_group> groups) {
  formatted text;
  for (const help_group& g : groups) {
    text += molk_strf(C_BOLD_CYAN "%s:\n", pick(cfg, g.title));
    for (const bi_text& note : g.notes) text += molk_strf(C_CYAN "- %s\n", pick(cfg, note));
    for (const help_key& k : g.keys) {
      std::string padded;
      const formatted key = molk_strf("'%s'", pick(cfg, k.key));
      text += molk_strf(C_YELLOW "%s" C_CYAN "- %s\n", forwspace(key, padded, kKeyColumn), pick(cfg, k.what));
    }
    text += "\n";
  }
  return text;
}

}  // namespace

// The titles carry their own leading blanks; help_screen adds only the indent.
void show_lists_help_msg(molk_config* cfg) {
  help_screen(cfg, pick(cfg, "          РАБОТА С КАРТОТЕКОЙ ВРЕМЕНИ", "          WORK WITH TIME CARTOTHEQUE"),
              help_text(cfg, kCartothequeHelp));
}

void show_lists_filler_help_msg(molk_config* cfg) {
  help_screen(cfg, pick(cfg, "              ЗАПОЛНЕНИЕ СПИСКОВ", "                FILLING LISTS"),
              help_text(cfg, kFillingRules));
}
