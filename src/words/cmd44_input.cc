// The input cycle of command '44': the screen, keys, digits to letters, tails
// and the words file.
#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "options/express_recall.h"
#include "options/alphabet_options.h"
#include "words/dict_name_options.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "options/option_names.h"
#include "options/option_services.h"
#include "options/words_options.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/files.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/prompts.h"
#include "words/cmd44.h"
#include "words/dict_index.h"

namespace {
// has_letter steps through this text by sign_len, so it must hold only whole multi-byte letters.
const std::string_view kLetters =
    "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯabcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUV"
    "WXYZ";

// The keys a line of digits may be part of: the command's own and the words view's.
std::string key_list() {
  // Every key is padded with blanks. Callers test a line with keys.find, which is a substring
  // search, so a lone "1" or "2" also counts as found.
  std::string list = " a1  ф1  а1  f1  a2  ф2  а2  f2  n1  т1  и1  b1  n2  т2  и2  b2 ";
  // Each form of the words-view key is appended with the same blank padding.
  for (std::string_view form : option_key_of(option_key::words_view).forms) list.append(" ").append(form).append(" ");
  return list;
}

bool has_digit(std::string_view s) { return s.find_first_of("0123456789") != std::string_view::npos; }

// Tests each letter of kLetters as a substring of s, stepping by the letter's byte length so
// multi-byte letters are compared whole; the first hit returns true.
bool has_letter(std::string_view s) {
  for (size_t p = 0; p < kLetters.size();) {
    size_t n = sign_len(static_cast<unsigned char>(kLetters[p]));
    if (s.find(kLetters.substr(p, n)) != std::string_view::npos) return true;
    p += n;
  }
  return false;
}

own_text indent_of(const molk_config* cfg) { return active_profile(cfg).command_indent; }

// 0 becomes 1 and any other value becomes 0.
void flip(int32_t& flag) { flag = flag == 0 ? 1 : 0; }

// The words of a text between blanks and line ends.
int words_in(std::string_view text) {
  int n = 0;
  // Hops from each word start to the next separator, then to the next non-separator. For " ab
  // c\n" the starts are at 1 and 5, giving 2; when a hop finds no separator, the next search from
  // npos ends the loop.
  for (size_t at = text.find_first_not_of(" \n"); at != std::string_view::npos;
       at = text.find_first_not_of(" \n", text.find_first_of(" \n", at)))
    ++n;
  return n;
}

// The key records of a text: the closing quote of an earlier record a dictionary's
// tail starts with is none.
int records_in(std::string_view text) {
  int n = 0;
  // Each search resumes one byte past the last hit, so every occurrence of the opener counts once.
  for (size_t at = text.find(kDictRecordOpen); at != std::string_view::npos; at = text.find(kDictRecordOpen, at + 1))
    ++n;
  return n;
}

// "46 last words from '...'" in the colour of the dump or of a dictionary, the noun
// agreeing with the number in either language.
formatted tail_heading(const molk_config* cfg, int n, std::string_view file, bool dictionary) {
  static constexpr own_text kRu[2][3] = {{C_BOLD_GREEN "\n\n  " C_MAGENTA "%d слово с конца из '%s'",
                                          C_BOLD_GREEN "\n\n  " C_MAGENTA "%d слова с конца из '%s'",
                                          C_BOLD_GREEN "\n\n  " C_MAGENTA "%d слов с конца из '%s'"},
                                         {C_BOLD_GREEN "\n\n  " C_RED "%d слово с конца из '%s'",
                                          C_BOLD_GREEN "\n\n  " C_RED "%d слова с конца из '%s'",
                                          C_BOLD_GREEN "\n\n  " C_RED "%d слов с конца из '%s'"}};
  static constexpr own_text kEn[2][2] = {{C_BOLD_GREEN "\n\n  " C_MAGENTA "%d last word from '%s'",
                                          C_BOLD_GREEN "\n\n  " C_MAGENTA "%d last words from '%s'"},
                                         {C_BOLD_GREEN "\n\n  " C_RED "%d last word from '%s'",
                                          C_BOLD_GREEN "\n\n  " C_RED "%d last words from '%s'"}};
  // Russian nouns take three forms: form 0 when the last digit is 1 but the last two are not 11,
  // form 1 for last digits 2 to 4 outside 12 to 14, and form 2 otherwise. For example, 21 gives 0,
  // 23 gives 1, 112 gives 2 and 11 gives 2.
  const int tens = n % 100, ones = n % 10;
  const int ru = ones == 1 && tens != 11 ? 0 : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? 1 : 2;
  // The dictionary flag picks the red row and the dump the magenta one; English is singular only
  // for n of exactly 1.
  return molk_strf(pick(cfg, kRu[dictionary][ru], kEn[dictionary][n == 1 ? 0 : 1]), n, file);
}

// Reads the tail of a file as the stream and says how many words it holds (a tail
// holds fewer than are counted back where the file ends after its last record, or
// holds fewer); true on success.
bool take_tail(molk_config* cfg, std::string& words, std::string_view folder, std::string_view file, bool dictionary) {
  // Flags are suspended before the check, so even a failed read leaves the dictionarist and the
  // logger off until the next input cycle flips them back.
  supress_flags(cfg);
  if (!opt__express_check_words_FILE_tail(folder, file, cfg)) return false;
  // The check leaves the tail in express_words_input; it becomes the stream as it stands.
  words = cfg->express_words_input;
  // Dictionary tails are counted by record openers and dump tails by blank-separated words.
  const int n = dictionary ? records_in(words) : words_in(words);
  console_write(tail_heading(cfg, n, file, dictionary));
  return true;
}
}  // namespace

// Only flags equal to 1 are switched off. The suspended markers make the input cycle flip them
// back, and that flip turns the 0 into 1 again.
void supress_flags(molk_config* cfg) {
  if (cfg->dict_flag == 1) {
    cfg->dict_flag = 0;
    cfg->dictionarist_suspended = 1;
  }
  if (cfg->log_flag == 1) {
    cfg->log_flag = 0;
    cfg->logger_suspended = 1;
  }
}

void translate_nums_to_letters(std::string& text, molk_config* cfg) {
  // When the number names no alphabet, a is null, every digit is skipped and text ends up empty.
  const alphabet_record* a = alphabet_by_number(cfg->alphabet_for_dict_1);
  std::string out;
  // Only the first 96 bytes are looked at, and non-digits are dropped.
  for (size_t i = 0; i < text.size() && i < 96; ++i) {
    char c = text[i];
    if (c < '0' || c > '9' || !a) continue;
    int d = c - '0';
    // Digits not below the alphabet's letter_count are dropped.
    if (d >= a->letter_count) continue;
    // Digit 0 takes letters[9] and any other digit d takes letters[d], so "105" yields letters[1],
    // letters[9] and letters[5].
    out += a->letters[d == 0 ? 9 : d];
  }
  text = out;
}

void decyph_words__load_words_from_file(const std::string& path, std::string& words, molk_config* cfg) {
  // Set before reading; each failure path below sets it back to 0, while success leaves it at 1.
  cfg->words_from_file_flag = 1;
  // Returns the input source to the console and re-translates the option names.
  auto back_to_console = [&] {
    cfg->words_input_source_flag = 1;
    opt__translate_opt_names_to_locale(cfg);
  };
  std::string text;
  // A file of the limit or more is cut at the limit: no more of it is read.
  if (!read_shared_text(cfg, path, text, kWordsFileLimit)) {
    // An unreadable file empties the stream, clears both file flags and returns the source to the
    // console.
    fine_notify(cfg, C_RED "> не могу прочесть файл\nнет прав на чтение или нет файла: '" C_RESET "%s" C_RED "'",
                C_RED "> can't read a file\nno user-access-rights or no file: '" C_RESET "%s" C_RED "'",
                path);
    words.clear();
    cfg->words_from_file_flag = 0;
    cfg->dump_recycling_flag = 0;
    back_to_console();
    return;
  }
  // Anything after an embedded NUL is dropped, so a file starting with NUL counts as empty.
  size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  if (text.empty()) {
    // An empty dump clears the recycling flag. An empty ordinary file returns to the console only
    // when the read was asked for at the prompt (dump_read_flag 1).
    if (cfg->dump_recycling_flag) {
      fine_notify(cfg, C_RED "> на свалке ничего не найдено\nпуть: '" C_RESET "%s" C_RED "'",
                  C_RED "> nothing found on the dump\npath: '" C_RESET "%s" C_RED "'", path);
      cfg->dump_recycling_flag = 0;
    } else {
      fine_notify(cfg, C_RED "> '" C_RESET "%s" C_RED "'\nфайл пуст", C_RED "> '" C_RESET "%s" C_RED "'\nfile is empty",
                  path);
      if (cfg->dump_read_flag == 1) back_to_console();
    }
    cfg->words_from_file_flag = 0;
    words.clear();
    return;
  }
  // The read stops at the limit, so a size equal to it means the file reached the limit; the whole
  // file is refused and only its cut part is shown.
  if (text.size() >= kWordsFileLimit) {
    text.resize(kWordsFileLimit);
    // The text is cut back to its last blank or line end so that no word is split; if it holds
    // neither, nothing remains.
    size_t cut = text.find_last_of(" \n");
    text.resize(cut == std::string::npos ? 0 : cut);
    for (char& c : text)
      if (c == '\n') c = ' ';
    // Words are counted as one plus each single blank between two non-blanks; "ab cd ef" gives 3,
    // and the notice uses that count less one.
    int count = 1;
    for (size_t i = 1; i + 1 < text.size(); ++i)
      if (text[i] == ' ' && text[i - 1] != ' ' && text[i + 1] != ' ') ++count;
    const screen_profile& p = active_profile(cfg);
    console_write(molk_strf(pick(cfg,
                                 C_BOLD_RED "\nСЛИШКОМ МНОГО СЛОВ В ФАЙЛЕ: \n> " C_MAGENTA "%s\n\n" C_YELLOW
                                            "ПРОЧЕСТЬ РАЗОМ МОЖНО СЛОВА ПО КОНЕЦ ФРАГМЕНТА: \n",
                                 C_BOLD_RED "\nTOO MUCH WORDS IN THE FILE: \n> " C_MAGENTA "%s\n\n" C_YELLOW
                                            "WORDS TILL END OF THIS FRAGMENT CAN BE TAKEN: \n"),
                            path));
    smooth_print_by_width(0, p.command_indent, p.main_width + 1,
                          C_RED "'''''''''''''''''''''''''''''''''''''''''''''''''\n\n" C_YELLOW "..." C_GREEN, 0.019f);
    size_t start = text.size();
    // Walks back to the fourth blank that is followed by a non-blank, so the last four words are
    // shown. For "a b c d e", start lands on index 1 and " b c d e" is printed; with fewer words,
    // start stops at 0.
    for (int seen = 0; start > 0 && seen < 4;) {
      --start;
      if (text[start] == ' ' && start + 1 < text.size() && text[start + 1] != ' ') ++seen;
    }
    console_write(molk_strf("%s" C_YELLOW " ...\n\n", std::string_view(text).substr(start)));
    smooth_print_by_width(0, p.command_indent, p.main_width + 1,
                          C_RED ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,," C_RESET "\n\n", 0.019f);
    // Advice on where to slice is given only when the text holds a dictionary record opener.
    if (text.find(kDictRecordOpen) != std::string::npos)
      fine_notify(cfg, C_RED "> запрос отменён. файл нужно обрезать после %s' слова ",
                  C_RED "> query canceled. this file must be sliced after %s' word ", std::to_string(count - 1));
    else
      fine_notify(cfg, C_RED "> запрос отменён. ", C_RED "> query canceled. ");
    words.clear();
    cfg->words_from_file_flag = 0;
    cfg->dump_recycling_flag = 0;
    if (cfg->dump_read_flag == 1) back_to_console();
    return;
  }
  // On success, words_from_file_flag stays 1 and the file's text becomes the stream.
  words = std::move(text);
}

namespace {
// The file branch of the input cycle: the names dump when dump, else the words file.
void read_file_branch(bool dump, std::string& words, molk_config* cfg) {
  // The announcement is printed only while dump recycling is on, that is, when the dump was asked
  // for at the prompt.
  if (cfg->dump_recycling_flag)
    fine_notify_no_nl(cfg,
        C_BOLD_MAGENTA "\n\n\n > > > ПЕРЕРАБОТКА СВАЛКИ ЗАПУЩЕНА.. > > > \n" C_CYAN "   это действие достаёт все слова из файла \n" C_CYAN
                       "   по адресу: '" C_GREEN "торп-логи/торп-свалка-имён" C_CYAN "' \n" C_CYAN
                       "   и читает их по порядку; так быстро можно \n" C_CYAN "   посмотреть историю ручных запросов. \n" C_CYAN
                       "   файл '" C_YELLOW "торп-свалка-имён" C_CYAN "' нужно иногда очищать \n" C_CYAN
                       "   вручную: максимальный размер файла для \n" C_CYAN "   переработки около 30 000 слов. \n",
        C_BOLD_MAGENTA "\n\n\n > > > MOLK DUMP RECYCLING INITIATED.. > > > \n" C_CYAN "   this operation takes all words from \n" C_CYAN
                       "   file, by address: '" C_GREEN "molk-logs/molk-names-dump" C_CYAN "' \n" C_CYAN
                       "   and reads them in order; that is the \n" C_CYAN "   fastest way to look up queries history. \n" C_CYAN
                       "   sometimes, '" C_YELLOW "molk-names-dump" C_CYAN "' file must be \n" C_CYAN
                       "   cleared by hands: maximum allowed weight \n" C_CYAN "   of file to be recycled is about 30 000 words. \n");
  // The dump lies in the logs folder under the dump name; the words file is the options' file name
  // joined to the executable's path.
  std::string path = dump ? join_path(cfg->exec_path, cfg->logs_folder, cfg->names_dump_name)
                          : join_path(cfg->exec_path, cfg->filename_words_to_read);
  words.clear();
  decyph_words__load_words_from_file(path, words, cfg);
}
}  // namespace

// Loops until it has a stream or a way back. When the source is not the console, it reads the
// options' words file once without prompting.
words_cycle decyph_words_command_input(std::string& words, molk_config* cfg, language_follower follow) {
  console_write("\n");
  cfg->dump_read_flag = 0;
  if (cfg->words_input_source_flag != 1) {
    read_file_branch(false, words, cfg);
    return words_cycle::options_file;
  }
  // Flags suspended for the previous stream are restored here: the flip turns the 0 left by
  // supress_flags back into 1.
  if (cfg->dictionarist_suspended) {
    flip(cfg->dict_flag);
    cfg->dictionarist_suspended = 0;
  }
  if (cfg->logger_suspended) {
    flip(cfg->log_flag);
    cfg->logger_suspended = 0;
  }
  const own_text indent = indent_of(cfg);
  const std::string keys = key_list();
  while (true) {
    // Mode 1 draws a short prompt, while other modes redraw the whole menu on every turn.
    if (scm(cfg) == 1) {
      smooth_print_by_width_2(nullptr, 0, "", 51, 0.019f,
                              "\n                                           " C_CYAN "'" C_YELLOW "??" C_CYAN "'  \n" C_MAGENTA
                              "  * " C_RESET "----------------------------------- " C_MAGENTA "," C_RESET "* " C_BLUE "''''  \n");
      smooth_print_by_width_2(nullptr, 0, "", 51, 1.3f, C_MAGENTA "    > > > " C_YELLOW ": " C_GREEN);
    } else {
      decyph_words__display_menu(cfg);
    }
    words.clear();
    const typed_line got = set_stringy_option_whole(kWordsLineWidth, words);
    if (got == typed_line::at_end) {
      // End of input leaves the command as a back keyword would.
      console_write(C_RESET);
      return words_cycle::back;
    }
    console_write(C_RESET);
    // A cut line would end in a cut word, written into the dictionaries as new.
    if (got == typed_line::too_long) {
      long_line_notice(cfg, stringy_option_taken(kWordsLineWidth));
      continue;
    }
    // A digit-only line that is not a key is turned into letters of dictionary 1's alphabet,
    // echoed before and after, and run with the dictionarist and the logger suspended. The
    // translated line then goes through the checks below like any typed line.
    if (has_digit(words) && !has_letter(words) && keys.find(words) == std::string_view::npos) {
      console_write(molk_strf("\n\n\n%s'" C_RED "%s" C_RESET "'", indent, words));
      translate_nums_to_letters(words, cfg);
      console_write(molk_strf(C_MAGENTA " ~~~~> " C_YELLOW "'" C_GREEN "%s" C_YELLOW "'\n" C_RESET, words));
      supress_flags(cfg);
    }
    if (go_back(words)) return words_cycle::back;
    // A line taken by a shortcut handler is consumed, and the prompt comes again.
    if (opts__shortcuts_check__at(key_prompt::cmd44, words, cfg) || opts__shortcuts_check__allover(words, cfg, follow))
      continue;
    if (words == "??") {
      console_write("\n\n");
      continue;
    }
    if (in_x_match(4, words, "a1", "ф1", "а1", "f1")) {
      decyph_words__show_alphabet(cfg->alphabet_for_dict_1, cfg);
      continue;
    }
    if (in_x_match(4, words, "a2", "ф2", "а2", "f2")) {
      decyph_words__show_alphabet(cfg->alphabet_for_dict_2, cfg);
      continue;
    }
    // Built-in streams of number words run with the dictionarist and the logger suspended.
    if (in_x_match(4, words, "n1", "т1", "и1", "b1")) {
      words = "раз один пять шесть ноль три десять четыре семь восемь девять нуль два";
      supress_flags(cfg);
      return words_cycle::stream;
    }
    if (in_x_match(4, words, "n2", "т2", "и2", "b2")) {
      words = "zero three seven ten two eight null five four twelve nine one six nil eleven";
      supress_flags(cfg);
      return words_cycle::stream;
    }
    // A dump tail that cannot be read brings the prompt back instead of ending the cycle.
    if (in_x_match(4, words, "свал", "cdfk", "dump", "вгьз")) {
      if (take_tail(cfg, words, cfg->logs_folder, cfg->names_dump_name, false))
        return words_cycle::stream;
      continue;
    }
    if (in_x_match(4, words, "кон1", "rjy1", "end1", "утв1") || in_x_match(4, words, "кон2", "rjy2", "end2", "утв2")) {
      // The key's last character, 1 or 2, selects the dictionary file.
      const char* file = words.back() == '1' ? cfg->filename_dict_1 : cfg->filename_dict_2;
      if (take_tail(cfg, words, cfg->dicts_folder, file, true))
        return words_cycle::stream;
      continue;
    }
    if (const option_key_row* k = option_key_typed(words, key_prompt::cmd44)) {
      // A key row with no setter of its own uses the one bound to its key among the words-key
      // setters; the words-view key is acknowledged in blue and the others in magenta.
      option_setter set = k->setter != nullptr ? k->setter : bound_setter(k->key, words_key_setters());
      set(cfg);
      opt__fine_cmd44menu_optsuccess(cfg, k->key == option_key::words_view ? own_text(C_BLUE) : own_text(C_MAGENTA));
      continue;
    }
    // Reads the whole dump as the stream and returns it even when the read left it empty.
    if (in_x_match(4, words, "d", "в", "о", "j")) {
      cfg->dump_read_flag = 1;
      cfg->dump_recycling_flag = 1;
      read_file_branch(true, words, cfg);
      return words_cycle::stream;
    }
    if (in_x_match(4, words, "файл", "ашду", "file", "afqk")) {
      cfg->dump_read_flag = 1;
      // The user picks the source; 2 reads the chosen file at once, and any other answer returns
      // an empty stream.
      opt__words_decyphering_source(cfg);
      if (cfg->words_input_source_flag == 2) {
        read_file_branch(false, words, cfg);
        return words_cycle::stream;
      }
      words.clear();
      return words_cycle::stream;
    }
    // A line mixing digits and letters that is not among the keys is refused.
    if (keys.find(words) == std::string_view::npos && has_digit(words) && has_letter(words)) {
      fine_notify_no_nl(cfg, C_RED "\n   - - - нет такой буквы! - - - ", C_RED "\n   - - - bad bukva! - - - ");
      continue;
    }
    // Any other line, including an empty one, is the stream.
    return words_cycle::stream;
  }
}
