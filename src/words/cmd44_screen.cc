// The screens of command '44': the command screen and the letter tables.
#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "words/cmd44.h"

namespace {
// Picks the name in the console's language and cuts it at the first " алфавит" or " alphabet", so
// a name "X alphabet" gives "X"; a null record, as alphabet_by_number gives for a number it has no
// record of, gives an empty name.
std::string alphabet_short_name(const molk_config* cfg, const alphabet_record* a) {
  if (!a) return {};
  std::string name(pick_view(cfg, a->name_ru, a->name_en));
  size_t cut = name.find(pick(cfg, " алфавит", " alphabet").view());
  return cut == std::string::npos ? name : name.substr(0, cut);
}

// Alphabet numbers whose letter table puts three blanks after each letter instead of four.
bool is_korean(int n) { return n == 29 || n == 30 || n == 50; }
}  // namespace

// Builds the whole command screen in one formatted string and prints it with a single call through
// show, then prints the prompt line alone with a much longer delay.
void decyph_words__display_menu(molk_config* cfg) {
  const screen_profile& p = active_profile(cfg);
  const own_text indent = p.command_indent.past(1);
  const int width = p.main_width + 3;
  bool en = yaz(cfg) == 1;
  auto show = [&](composed text, float delay = 0.019f) {
    smooth_print_by_width_2(nullptr, 0, indent, width, delay, "%s", text);
  };
  const own_text state = cfg->dict_flag == 1 ? pick(cfg, C_GREEN "пишем " C_BLUE "/ / ", C_GREEN "rec ON  " C_BLUE "/ ")
                                             : pick(cfg, C_RED "не пишем  " C_BLUE, C_RED "rec OFF " C_BLUE "/ ");
  formatted s = molk_strf(C_BLUE "  // %s/ / / / / / / / / / / / / / / / \n", state);
  // With recording on, both dictionary file names are listed between two rules; with it off, only
  // a short dotted line stands in their place.
  if (cfg->dict_flag == 1)
    s += molk_strf(C_BOLD_GREEN "   — ——————————————————————————————————————————.  \n" C_BLUE " :   " C_BLUE "'" C_GREEN "%s" C_BLUE
                                "' — '" C_RESET "%s" C_BLUE "'\n" C_BLUE " :   " C_BLUE "'" C_GREEN "%s" C_BLUE "' — '" C_RESET
                                "%s" C_BLUE "'\n" C_BOLD_GREEN "   — ——————————————————————————————————————————'  \n",
                   pick(cfg, "сл1", "dt1"), cfg->filename_dict_1, pick(cfg, "сл2", "dt2"), cfg->filename_dict_2);
  else
    s += molk_strf(C_BOLD_MAGENTA "%s . ```````````````````````````````````   \n", indent);
  const alphabet_record* a1 = alphabet_by_number(cfg->alphabet_for_dict_1);
  const alphabet_record* a2 = alphabet_by_number(cfg->alphabet_for_dict_2);
  const own_text plus = C_GREEN "+" C_BLUE;
  const own_text minus = C_RED "-" C_BLUE;
  // The '1' and '2' marks read '-' when w_stream_filter__no_1_letters or
  // w_stream_filter__no_2_letters is set and '+' otherwise; an alphabet number without a record
  // shows an empty name.
  s += molk_strf(C_GREEN " | " C_BLUE "'" C_YELLOW "%s" C_BLUE "' " C_GREEN "| " C_BLUE "%s\n" C_GREEN " | " C_BLUE "'" C_YELLOW
                         "%s" C_BLUE "' " C_GREEN "| " C_BLUE "%s\n" C_BLUE " : " C_BOLD_GREEN
                         "—————                           %s'" C_YELLOW "1" C_BLUE "' | %s'" C_YELLOW "2" C_BLUE "'  " C_BLUE
                         ": \n",
                 pick(cfg, "ал1", "al1"), alphabet_short_name(cfg, a1), pick(cfg, "ал2", "al2"), alphabet_short_name(cfg, a2),
                 cfg->w_stream_filter__no_1_letters ? minus : plus, cfg->w_stream_filter__no_2_letters ? minus : plus);
  // The two branches differ in their language: the keys row shows 'b', 'd' and 'file' in English
  // and their Cyrillic keys otherwise.
  if (en)
    s += molk_strf(C_BLUE " :  " C_MAGENTA "'" C_GREEN "vi" C_MAGENTA "'" C_CYAN " w-view: '" C_MAGENTA "%s" C_CYAN
                          "'                    " C_BLUE "  \n" C_BLUE " :                                              : \n" C_BLUE
                          " :  " C_CYAN "'" C_YELLOW "b" C_CYAN "' back     " C_CYAN "'" C_YELLOW "d" C_CYAN "' dump      " C_CYAN
                          "'" C_YELLOW "file" C_CYAN "'           " C_BLUE ": \n" C_RESET "- * ----------------------------------- " C_MAGENTA
                          "," C_RESET "* " C_BLUE "''''  \n" C_BLUE "  `" " ————— . word_1 word_2 word_x ...      \n",
                   cfg->words_output_view_name);
  else
    s += molk_strf(C_BLUE " :  " C_GREEN "'" C_MAGENTA "ви" C_GREEN "'" C_CYAN " в виде: '" C_GREEN "%s" C_CYAN
                          "'                    " C_BLUE "  \n" C_BLUE " :                                              : \n" C_BLUE
                          " :  " C_CYAN "'" C_YELLOW "и" C_CYAN "' назад    " C_CYAN "'" C_YELLOW "о" C_CYAN "' свалка    " C_CYAN
                          "'" C_YELLOW "файл" C_CYAN "'           " C_BLUE ": \n" C_RESET "- * ----------------------------------- " C_MAGENTA
                          "," C_RESET "* " C_BLUE "''''  \n" C_BLUE "  `" " ————— . слово_1 слово_2 слово_3 ...      \n",
                   cfg->words_output_view_name);
  show(s);
  show(C_MAGENTA "    > > > " C_YELLOW ": " C_GREEN, 1.3f);
}

// Letters are read from index 1 up, nine to a row under the 1 to 9 header; the indent comes from
// indents[scm(cfg)], so scm must give 0 to 3 here.
void decyph_words__show_alphabet(int alphabet_number, molk_config* cfg) {
  const alphabet_record* a = alphabet_by_number(alphabet_number);
  if (!a) return;
  static const int indents[4] = {0, 2, 23, 44};
  const own_text indent = own_text::blanks(static_cast<size_t>(indents[scm(cfg)]));
  const int width = active_profile(cfg).main_width + 3;
  std::string s = "\n" C_RED ".———————————————————————————————————————————.\n" C_BOLD_MAGENTA
                  "  1    2    3    4    5    6    7    8    9  \n" C_RED "  `    `    `    `    `    `    `    `    `  " C_BOLD_GREEN
                  "\n  ";
  const char* gap = is_korean(alphabet_number) ? "   " : "    ";
  // The loop stops at letter_count or before kMaxLetters, whichever comes first. With 20 letters
  // the rows hold 9, 9 and 2; no break follows the 20th letter, so no empty row is added.
  for (int k = 1; k <= a->letter_count && k < kMaxLetters; ++k) {
    s += a->letters[k];
    s += gap;
    if (k % 9 == 0 && k < a->letter_count) s += "\n\n  ";
  }
  s += molk_strf("\n" C_RED "'———————————————————————————————————————————.\n" C_BLUE ".———————————————————————————————————————————'\n| %s " C_RED
                 "%d" C_BLUE "\n" C_BLUE "'-------------------------------------------.\n",
                 pick(cfg, "число букв:", "letters amount:"), a->letter_count);
  // Extra signs are shown only when there are some and the first one is not empty; like the
  // letters, they are read from index 1.
  if (a->extra_count > 0 && a->extra_small[1][0] != '\0') {
    s += molk_strf(C_BLUE "| %s " C_GREEN, pick(cfg, "ещё начерты:", "extra-signs:"));
    for (int k = 1; k <= a->extra_count && k < kMaxExtraSigns; ++k) {
      s += a->extra_small[k];
      s += "   ";
      // The first row takes 7 signs, each later row 10: breaks come after signs 7, 17, 27 and so
      // on, never after the last one.
      if ((k == 7 || (k > 7 && (k - 7) % 10 == 0)) && k < a->extra_count) s += "\n   ";
    }
    s += "\n";
  }
  // The closing rule is followed by blank lines that set the table apart from what is printed
  // next.
  s += C_BLUE "|————————————————————————————————————— ' ' '\n\n\n\n\n";
  smooth_print_by_width_2(nullptr, 0, indent, width, 0.019f, "%s",
                          trusted_composed(s, "the alphabet table's own letters and signs, and formatted lines"));
}
