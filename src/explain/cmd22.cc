// Command '22': the signs of letter sequences of one alphabet taken in
// counting order, one row per sequence.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "explain/explain.h"
#include "numerology/word_encyph.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/stops.h"
#include "base/strnum.h"

namespace {

// Rows are numbered from 1, and the walk stops before row number kRowLimit (INT64_MAX - 1), so at
// most kRowLimit - 1 rows are printed.
constexpr long long kRowLimit = 9'223'372'036'854'775'806LL;
// Sets how a ray's last word is built. A first word of 14 signs keeps its first 3 signs and then
// ends in 11 copies of the alphabet's last letter. A first word of fewer than 11 signs gives just
// 11 last letters.
constexpr int kRayTail = 11;        // last letters that end a ray
// The '.' form is cancelled when its last word has more signs than this.
constexpr int kFromLetterMax = 18;  // signs of the last word of a row from a letter

constexpr own_text kDescrRu =
    C_BOLD_GREEN " сопоставление потворов, получаемых облеканием\n юковых рядов речевых буквосочетаний\n" C_BOLD_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "здесь приводится порядочное сопоставление \n потворов, получаемых облеканием алфавитно \n последовательных рядов "
    "речи; помимо явного и \n вещного потворов, также приводится знак, \n получаемый ошибочным облеканием; также даются "
    "\n три потвора, получаемых облеканием кроны того \n же ряда. \n" C_RED
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_CYAN " '" C_GREEN "перераспределённость" C_CYAN
    "' -- одно из кратких \n буквосочетаний, являющихся словом, знаковое \n отображение коих имеет первые три производных "
    "\n потвора смещёнными друг относительно друга. \n\n" C_CYAN " '" C_GREEN "ажажз" C_CYAN
    "' -- первое буквосочетание \n не являющееся словом, знаковое отображение коего \n имеет вторые три производных "
    "потвора смещёнными \n друг относительно друга. \n";

constexpr own_text kDescrEn =
    C_BOLD_GREEN " comparison of symbols, gotten by symbolisation\n of yuk representations of speech sequences\n" C_BOLD_BLUE
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA " > " C_BLUE
    "here is consequential exposition of \n symbols, made by symbolisation of alphabetically\n consecutive speech "
    "sequences; aside «instantial»\n and «stantial» symbols, here is also a sign, \n which is made by false "
    "symbolisation; here is \n also three symbols made by symbolisation of \n krone of a same sequence. \n" C_RED
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_CYAN " '" C_GREEN "перераспределённость" C_CYAN
    "' -- one of short \n letter sequences that are words, symbolisation \n of signal representation of which gives "
    "first \n three produced symbols unmatching one another. \n\n" C_CYAN " '" C_GREEN "ahahi" C_CYAN
    "' -- first letter sequence, which \n is not a word, and symbolisation of signal \n representation of which gives "
    "second three \n produced symbols unmatching one another. \n";

// Its first %s takes INT64_MAX as text and its second takes the dict-1 alphabet's name; the four
// input forms match the branches of do_algo__alphabetic.
constexpr own_text kMenuRu =
    "\n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "управление: \n\n" C_GREEN
    " ряд сочетаний " C_RED ":: \n" C_CYAN "    вводить начальное и конечное сочетания \n    в виде 'ночь-утро' \n\n" C_GREEN
    " только имя " C_RED ":: \n" C_CYAN "    одно сочетание в виде 'чаща' \n\n" C_GREEN " луч от имени " C_RED ":: \n" C_CYAN
    "    начальное имя в виде 'словосочетание+' \n\n" C_GREEN " ряд от буквы " C_RED ":: \n" C_CYAN
    "    конечное сочетание в виде 'бвдзвё.' \n\n\n предел числа букв в конечном сочетании - 18, \n\n предел количества "
    "буквосочетаний в порядке - \n '%s'\n\n" C_BLUE " прервать и завершить, сохранив установки: \n"
    "                    [ctrl+C] \n                    ———————— \n\n" C_BLUE
    "-_______________________________________________-\n" C_BLUE "`````````````````````````````````````````````````\n"
    C_BLUE "    '" C_YELLOW "ал1" C_BLUE "' " C_GREEN "| " C_BLUE "%s \n" C_GREEN
    "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_BOLD_MAGENTA " <>" C_BLUE " твой ввод: " C_YELLOW;

constexpr own_text kMenuEn =
    "\n" C_RED "- - - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_RED " > " C_GREEN "control: \n\n" C_GREEN
    " row of conjunctions " C_RED ":: \n" C_CYAN "    first and last name in format 'light-night' \n\n" C_GREEN
    " only name " C_RED ":: \n" C_CYAN "    one conjunction in format 'forest' \n\n" C_GREEN " ray from a name " C_RED
    ":: \n" C_CYAN "    first name in format 'letter+' \n\n" C_GREEN " row from one letter " C_RED ":: \n" C_CYAN
    "    last conjunction in format 'dcikpv.' \n\n\n letters limit for last conjunction - 18, \n\n conjunctions "
    "quantity limit - \n '%s'\n\n" C_BLUE " abort and terminate, saving settings: \n                    [ctrl+C] \n"
    "                    ———————— \n\n" C_BLUE "-_______________________________________________-\n" C_BLUE
    "`````````````````````````````````````````````````\n" C_BLUE "    '" C_YELLOW "al1" C_BLUE "' " C_GREEN "| " C_BLUE
    "%s \n" C_GREEN "- - - - - - - - - - - - - - - - - - - - - - - - -\n" C_BOLD_MAGENTA " <>" C_BLUE " your input: "
    C_YELLOW;

// Every byte except '\r' is let in, so multi-byte letters of any alphabet reach the line;
// signs_in_alphabet checks them later.
bool accept_any(unsigned char c) { return c != '\r'; }

// Falls back to alphabet 1 when the configured number finds no record; callers dereference the
// result without checking it.
const alphabet_record* dict1_alphabet(const molk_config* cfg) {
  const alphabet_record* a = alphabet_by_number(cfg->alphabet_for_dict_1);
  return a ? a : alphabet_by_number(1);
}

// Counts sign slots up to the first empty one or up to kMaxWordSigns, whichever comes first. A
// slot whose first byte is 0 counts as empty.
int signs_of(const word_encyph& w) {
  int k = 0;
  while (k < kMaxWordSigns && w.signs[k][0]) ++k;
  return k;
}

// Zeroing the whole record first means no sign or weight from an earlier word survives. The text
// is then cut to fit word along with its terminator, and fill_one_word_encyph derives the signs
// and weights from it.
void fill_word(word_encyph* w, std::string_view text, molk_config* cfg) {
  std::memset(w, 0, sizeof *w);
  w->alphabet_number = static_cast<uint16_t>(cfg->alphabet_for_dict_1);
  const size_t n = text.size() < sizeof w->word - 1 ? text.size() : sizeof w->word - 1;
  std::memcpy(w->word, text.data(), n);
  fill_one_word_encyph(cfg, w);
}

// Rewrites word from the first count signs, cut to fit with its terminator. The weights are left
// unchanged, so fill_one_word_encyph must run before they are read again, as
// go_through_all_abcde_sequences does after each step.
void rebuild_text(word_encyph* w, int count) {
  std::string t;
  for (int i = 0; i < count; ++i) t += w->signs[i];
  const size_t n = t.size() < sizeof w->word - 1 ? t.size() : sizeof w->word - 1;
  std::memset(w->word, 0, sizeof w->word);
  std::memcpy(w->word, t.data(), n);
}

// 1 when every sign of the word is a small or capital sign of the alphabet.
bool signs_in_alphabet(const word_encyph& w, const alphabet_record& a) {
  // strstr matches a sign anywhere inside all_small or all_capital, as a substring; a word with no
  // signs passes.
  for (int i = 0; i < signs_of(w); ++i) {
    if (!std::strstr(a.all_small, w.signs[i]) && !std::strstr(a.all_capital, w.signs[i])) return false;
  }
  return true;
}

void cancel(const molk_config* cfg) { fine_notify(cfg, C_RED "  > действие отменено", C_RED "  > query canceled"); }

}  // namespace

// Returns 1 when a does not come after b in counting order. Fewer signs come first; at equal
// length, the first differing weight decides, and equal words give 1. For example, weights (2,5)
// against (2,4) give 0, and any 3-sign word against a 4-sign word gives 1.
int distance_between_words_ok(const word_encyph& a, const word_encyph& b) {
  const int na = signs_of(a), nb = signs_of(b);
  if (na != nb) return na < nb;
  for (int i = 0; i < na; ++i) {
    if (a.weights[i] != b.weights[i]) return a.weights[i] < b.weights[i];
  }
  return 1;
}

// Steps w to the next sequence like an odometer whose digits are the weights 1 to letter_count,
// writing the new signs from letters, which is indexed from 1. With 3 letters, weights (1,3)
// become (2,1) and (3,3) become (1,1,1). Returns 0 only when the word is all last letters and
// already kMaxWordSigns long.
int iterate_on_word_sequence(word_encyph* w, formatted& out, molk_config* cfg) {
  const alphabet_record& a = *dict1_alphabet(cfg);
  const int n = a.letter_count;
  const int count = signs_of(*w);
  if (count == 0) {  // the empty sequence is followed by the first letter
    std::snprintf(w->signs[0], sizeof w->signs[0], "%s", a.letters[1]);
    rebuild_text(w, 1);
    return 1;
  }
  const int k = count - 1;
  // A weight above letter_count has no next letter in letters, so the program stops with a fatal
  // error.
  if (w->weights[k] > n) molk_fatal("  > critical error: too much weight\n", 1);
  // A line end goes into out before the row whose last sign wraps round, in either its small or
  // its capital form, so rows are grouped by full runs of the last sign.
  if (!std::strcmp(w->signs[k], a.letters[n]) || !std::strcmp(w->signs[k], a.capitals[n])) out += "\n";
  // In the common case only the last sign moves on, to letters[weight + 1]; it is taken from
  // letters, not from capitals.
  if (w->weights[k] < n) {
    std::snprintf(w->signs[k], sizeof w->signs[k], "%s", a.letters[w->weights[k] + 1]);
    rebuild_text(w, count);
    return 1;
  }
  bool all_last = true;
  for (int i = 0; i < count; ++i) all_last = all_last && w->weights[i] == n;
  // For example, (3,3) with 3 letters: no slot can carry, so the word grows by one sign, and every
  // sign becomes the first letter.
  if (all_last) {
    // The longer word would need slot count, which does not exist once count reaches
    // kMaxWordSigns; returning 0 ends the walk after the notice.
    if (count >= kMaxWordSigns) {
      out += "\n  > next word is too long\n";
      return 0;
    }
    for (int i = 0; i <= count; ++i) std::snprintf(w->signs[i], sizeof w->signs[i], "%s", a.letters[1]);
    rebuild_text(w, count + 1);
    return 1;
  }
  // The carry: trailing last letters become the first letter. Because not every sign is last, i
  // stops at 0 or above, on the sign that moves on.
  int i = k;
  while (i >= 0 && w->weights[i] == n) {
    std::snprintf(w->signs[i], sizeof w->signs[i], "%s", a.letters[1]);
    --i;
  }
  if (w->weights[i] > n) molk_fatal("  > critical error: too much weight\n", 1);
  std::snprintf(w->signs[i], sizeof w->signs[i], "%s", a.letters[w->weights[i] + 1]);
  rebuild_text(w, count);
  return 1;
}

// first must already be filled, because it is printed as row 1 before any step, and cur is a heap
// copy, so first stays unchanged. Each step is refilled and then compared with last, so last
// itself is printed and the walk stops at the first word past it.
void go_through_all_abcde_sequences(const word_encyph& first, const word_encyph& last, molk_config* cfg) {
  auto cur = std::make_unique<word_encyph>(first);
  formatted block;
  append_alphabetic_row(block, *cur, 1, cfg);
  for (long long row = 2; row < kRowLimit; ++row) {
    stop_point();  // between rows: those gathered since the last block are dropped
    // A false return ends the walk, keeping the rows printed so far.
    if (!iterate_on_word_sequence(cur.get(), block, cfg)) break;
    // The walk keeps its alphabet: the record is filled again, not zeroed.
    fill_one_word_encyph(cfg, cur.get());
    if (!distance_between_words_ok(*cur, last)) break;
    append_alphabetic_row(block, *cur, row, cfg);
    explain_flush(block, false);
  }
  explain_flush(block, true);
}

void algo_alphabetic__display_descr_once(molk_config* cfg) {
  explain_screen(cfg, kExplainRule);
  explain_screen(cfg, pick(cfg, kDescrRu, kDescrEn));
}

void algo_alphabetic__display_menu(molk_config* cfg) {
  std::string limit;
  dass(limit, INT64_MAX);
  const alphabet_record& a = *dict1_alphabet(cfg);
  // When yaz(cfg) is 1 the alphabet's English name is shown; otherwise the Russian one is shown.
  explain_screen(cfg, pick(cfg, kMenuRu, kMenuEn), limit, yaz(cfg) == 1 ? a.name_en : a.name_ru);
}

void do_algo__alphabetic(molk_config* cfg, language_follower follow) {
  algo_alphabetic__display_descr_once(cfg);
  auto first = std::make_unique<word_encyph>();
  auto last = std::make_unique<word_encyph>();
  while (true) {
    algo_alphabetic__display_menu(cfg);
    std::string line;
    if (!explain_read_line(cfg, line, kAlphabeticLineMax, accept_any, true)) return;
    if (opts__shortcuts_check__allover(line, cfg, follow) || opts__shortcuts_check__at(key_prompt::cmd22, line, cfg))
      continue;
    // A typed option key of this prompt runs its setter, and then the menu is shown again.
    if (const option_key_row* k = option_key_typed(line, key_prompt::cmd22)) {
      k->setter(cfg);
      continue;
    }
    if (go_back(line)) return;
    // Looked up again for each line, so an alphabet changed by an earlier key is the one used.
    const alphabet_record& a = *dict1_alphabet(cfg);
    const std::string_view in(line);
    const size_t minus = in.find('-'), plus = in.find('+'), dot = in.find('.');
    // As in command 21, a line with both '-' and '+' ends the command. The checks run in the order
    // '-', then '+', then '.'.
    if (minus != std::string_view::npos && plus != std::string_view::npos) {
      fine_notify(cfg, "  > что-то не то введено", "  > something is typed incorrectly");
      return;
    }
    if (minus != std::string_view::npos) {
      fill_word(first.get(), in.substr(0, minus), cfg);
      fill_word(last.get(), in.substr(minus + 1), cfg);
      // A last word that comes before the first is cancelled and the menu is shown again; equal
      // words pass and give one row.
      if (!distance_between_words_ok(*first, *last)) {
        fine_notify(cfg, C_RED "\n\n  > конечное буквосочетание меньше начального",
                    C_RED "\n\n  > last letter sequence is less than the first");
        cancel(cfg);
        continue;
      }
    } else if (plus != std::string_view::npos) {
      fill_word(first.get(), in.substr(0, plus), cfg);
      const int count = signs_of(*first);
      std::string tail;
      for (int i = 0; i < count - kRayTail; ++i) tail += first->signs[i];
      for (int i = 0; i < kRayTail; ++i) tail += a.letters[a.letter_count];
      fill_word(last.get(), tail, cfg);
    } else if (dot != std::string_view::npos) {
      fill_word(last.get(), in.substr(0, dot), cfg);
      if (signs_of(*last) > kFromLetterMax) {
        fine_notify(cfg, C_RED "\n\n  > конечное слово слишком большое для ряда от буквы",
                    C_RED "\n\n  > last word is too large for the row from a letter");
        cancel(cfg);
        continue;
      }
      // The '.' form always starts from the alphabet's first letter.
      fill_word(first.get(), a.letters[1], cfg);
    } else {
      fill_word(first.get(), in, cfg);
      *last = *first;  // a copy of the worked word: a trimmed word is reported once
    }
    // Checked on the signs fill_one_word_encyph derived, for every input form; a failure is
    // cancelled and the menu is shown again.
    if (!signs_in_alphabet(*first, a) || !signs_in_alphabet(*last, a)) {
      fine_notify(cfg, C_RED "\n\n  > ты что, пьяный? нет, не автоматически",
                  C_RED "\n\n  > are you drunk or what? yes, not automatic just to annoy you more");
      cancel(cfg);
      continue;
    }
    const std::string_view ind = active_profile(cfg).command_indent;
    // C_RESET clears the yellow that the menu's prompt leaves for the input, before the frame
    // lines are written.
    console_write(molk_strf(C_RESET "\n\n%s  ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n\n", ind));
    go_through_all_abcde_sequences(*first, *last, cfg);
    console_write(molk_strf(C_RESET "\n%s  ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~\n\n", ind));
  }
}
