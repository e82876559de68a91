// Trine views 1 to 3: a table line per trine, a square block per trine with
// the words of its inns, and a block per trine with its six orders and words.
#include <algorithm>
#include <string>

#include "base/bilingual.h"
#include "portraits/planes/trines.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/molk_time.h"
#include "base/output.h"

namespace {

// Enough blanks for any "%.*s" pad of these views.
constexpr std::string_view kBlanks = "                    ";
// Sets the column for view 2's key lines: the pad is 20 minus the word's signs, capped so at least
// one blank stays. A 5-sign word gets 15 blanks, a 25-sign word gets 1, and an empty word gets 20.
constexpr int kWordPadWidth = 20;  // a square's inn word and its pad
// Checked before each word is written. With 38 signs already on the line, a 6-sign word makes 44,
// so it moves to a new, indented line.
constexpr int kWordWrapWidth = 42;  // view 3 wraps its word lists past this many signs


// Every pad and wrap in these views counts signs through signs_in_multibyte_s, not byte size.
int signs(std::string_view s) { return signs_in_multibyte_s(s); }

// A random word of a list: slot rand() mod (n - 1) of its n filled slots, so the
// last word is never drawn when there are two or more; slot 0 otherwise.
std::string_view random_word(const word_list& list) {
  // The count of leading filled slots, at most kWordListCap.
  size_t n = 0;
  for (const word_slot& w : list) {
    // Counting stops at the first empty slot, so words after a gap are never drawn.
    if (n == kWordListCap || w.empty()) break;
    ++n;
  }
  size_t slot = 0;
  // With four filled slots this is rand() mod 3, which gives slot 0, 1 or 2. With one or no filled
  // slot the draw is skipped and slot 0 is returned, whatever it holds.
  if (n > 1) slot = static_cast<size_t>(molk_rand()) % (n - 1);
  return list.at(slot);
}

// Wraps one digit char as a one-sign view so that single digits go through the same zi-aware text
// as whole trines.
std::string digit_text(char d, bool zi) { return trine_digits_text(std::string_view(&d, 1), zi); }

}  // namespace

// Writes one table row per trine, in the sequence given by order, between a column heading above
// and the same heading mirrored below. Each row shows the keys, the three digits, the force and a
// random word from the trine's first word list.
void prtrt_constr___trine__SOME_qualts_view_1(formatted& dst, const trines_layout& l,
                                              std::span<const triqualt> trines, std::span<const int> order) {
  // Reseeds from seed_ymd_hms() on each call, so random_word can pick different words on different
  // runs.
  molk_srand(seed_ymd_hms());
  constr___trines__header(dst, l, pick(l.lang, "троичные ины, обзор 1-ый", "trinary inns, 1st view"), 1);
  // The wide layout puts 19 blanks before the heading, every row and the closing rule; the narrow
  // layout puts none.
  const own_text ind = l.narrow ? own_text("") : own_text("                   ");
  const own_text row = pick(l.lang, "ряд", "row");
  const own_text keys = pick(l.lang, "ключ", "keys");
  const own_text trine = pick(l.lang, "трин", "trine");
  const own_text qty = pick(l.lang, "число", "quantity");
  dst += molk_strf(C_MAGENTA "%s %s   %s        %s    %s  \n" C_RESET "%s- - - - - - - - - - - - - - - - - - - - - - - -\n",
                   ind, row, keys, trine, qty, ind);
  // Room is checked before each row, not after, so the last row written may push dst past l.room.
  for (size_t p = 0; p < order.size() && dst.size() <= l.room; ++p) {
    // Each entry of order must be a valid, non-negative index into trines; nothing here checks it.
    const triqualt& t = trines[static_cast<size_t>(order[p])];
    const std::string_view word = random_word(t.word_lists[0]);
    dst +=
        molk_strf("%s" C_MAGENTA "%3d" C_RESET ". " C_BLUE "(" C_CYAN "%s." C_YELLOW "%c" C_CYAN "|%s." C_BOLD_CYAN
                  "%c" C_BLUE ") " C_RED ":|" C_BOLD_GREEN " %s" C_CYAN "--" C_BOLD_GREEN "%s" C_CYAN "--" C_BOLD_GREEN
                  "%s " C_RED "|" C_BOLD_CYAN "`" C_BLUE "%-2d" C_RED " - " C_RESET "'" C_CYAN "%s" C_RESET "'\n",
                  ind, static_cast<int>(p + 1), l.k1, t.subjective_key, l.k2, t.permutations[0].sign[0],
                  digit_text(t.trine_text[0], l.zi), digit_text(t.trine_text[1], l.zi),
                  digit_text(t.trine_text[2], l.zi), t.force, word);
  }
  // Repeats the dashed rule and the column names in reverse order, closing the table.
  dst += molk_strf("%s- - - - - - - - - - - - - - - - - - - - - - - -\n" C_MAGENTA "%s %s   %s        %s    %s\n\n", ind,
                   ind, row, keys, trine, qty);
  // The footer comes after the last row even when the room limit cut the loop short.
  constr___trines__footer(dst, l, 0);
}

void prtrt_constr___trine__SOME_qualts_view_2(formatted& dst, const trines_layout& l,
                                              std::span<const triqualt> trines, std::span<const int> order,
                                              const const_qualt* inns) {
  // Seeded like view 1, because each block draws a random word per digit.
  molk_srand(seed_ymd_hms());
  constr___trines__header(dst, l, pick(l.lang, "троичные ины, обзор 2-ой", "trinary inns, 2nd view"), 1);
  const own_text amount = pick(l.lang, "число:", "amount");
  const std::string& k1 = l.k1;
  const std::string& k2 = l.k2;
  for (size_t p = 0; p < order.size() && dst.size() <= l.room; ++p) {
    const triqualt& t = trines[static_cast<size_t>(order[p])];
    // A digit grid with one cell per digit, filled only where the trine holds that digit. For
    // trine "307", pos[0], pos[3] and pos[7] hold their digits and the rest stay blank.
    char pos[10];
    std::fill(std::begin(pos), std::end(pos), ' ');
    for (int k = 0; k < 3; ++k) {
      const char d = t.trine_text[k];
      // Characters that are not digits are skipped, leaving their cells blank.
      if (d >= '0' && d <= '9') pos[d - '0'] = d;
    }
    // Digit 0 has no cell in the printed 3×3 grid (1 4 7 / 2 5 8 / 3 6 9), so it is shown on the
    // line above, or as one blank.
    const std::string zero = pos[0] == '0' ? digit_text('0', l.zi) : std::string(" ");
    std::string dg[3], w[3], pw[3];
    int pad[3];
    for (int k = 0; k < 3; ++k) {
      const char d = t.trine_text[k];
      dg[k] = std::string(1, d);
      // inns is indexed by digit, so it must hold an entry for each digit 0 to 9 the trines use. A
      // position that is not a digit gets no word.
      w[k] = d >= '0' && d <= '9' ? random_word(inns[d - '0'].candidate_words) : std::string_view();
      // Used only by the wide layout, through "%.*s" on kBlanks.
      pad[k] = kWordPadWidth - std::min(signs(w[k]), kWordPadWidth - 1);
      // The text of each chosen pair's digits, honouring the zi flag.
      pw[k] = trine_digits_text(t.chosen[k].digits, l.zi);
    }
    // Both layouts print the choices in the sequence 1, 0, 2. In the wide layout, chosen[1] sits
    // beside grid row 1, chosen[0] beside row 2 (marked "*"), and chosen[2] beside row 3.
    const trine_choice* ch = t.chosen.data();
    const std::string& a = dg[0];
    const std::string& b = dg[1];
    const std::string& c = dg[2];
    // The narrow block prints the grid first and then the three key lines below it. The wide block
    // puts each key line on the same line as a grid row.
    if (l.narrow) {
      dst += molk_strf(
          "\n" C_BLUE "%3d." C_MAGENTA " \\\\ ----------------------  " C_RESET "|  %s " C_BOLD_CYAN "`" C_BLUE
          "%d\n" C_BLUE "    .                    .--------------------' \n" C_BLUE "  ' " C_GREEN "%s" C_BLUE
          " '... ... ...      ,,, \n" C_BLUE "   ' ': " C_GREEN "%c" C_BLUE " , " C_GREEN "%c" C_BLUE " , " C_GREEN
          "%c" C_BLUE " :    " C_BLUE "(" C_YELLOW "%s" C_BLUE "|" C_BOLD_CYAN "%s" C_BLUE ")" C_BLUE "-%s\n" C_BLUE
          "      : " C_GREEN "%c" C_BLUE " , " C_GREEN "%c" C_BLUE " , " C_GREEN "%c" C_BLUE " :    " C_BLUE
          "(" C_YELLOW "%s" C_BLUE "|" C_BOLD_CYAN "%s" C_BLUE ")" C_BLUE "-%s\n" C_BLUE "      : " C_GREEN "%c" C_BLUE
          " , " C_GREEN "%c" C_BLUE " , " C_GREEN "%c" C_BLUE " :    " C_BLUE "(" C_YELLOW "%s" C_BLUE "|" C_BOLD_CYAN
          "%s" C_BLUE ")" C_BLUE "-%s\n" C_BLUE "       ... ... ...      –––                 \n  \n" C_BOLD_BLUE
          "     " C_BLUE "%s" C_CYAN " :: " C_BLUE "(%s." C_YELLOW "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE
          ") '" C_BOLD_MAGENTA "%s" C_BLUE "'\n" C_GREEN "      " C_BOLD_GREEN "%s" C_CYAN " :: " C_BLUE "(%s." C_YELLOW
          "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE ") '" C_BOLD_MAGENTA "%s" C_BLUE "'\n" C_BOLD_BLUE "       " C_BLUE
          "%s" C_CYAN " :: " C_BLUE "(%s." C_YELLOW "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE ") '" C_BOLD_MAGENTA
          "%s" C_BLUE "'\n\n     - - - - - - - - - - - - - - - - - - -\n" C_RESET "\n\n",
          static_cast<int>(p + 1), amount, t.force, zero, pos[1], pos[4], pos[7], a, a, w[0], pos[2], pos[5],
          pos[8], b, b, w[1], pos[3], pos[6], pos[9], c, c, w[2], pw[1], k1, ch[1].key[0], k2, ch[1].key[1],
          ch[1].words[0], pw[0], k1, ch[0].key[0], k2, ch[0].key[1], ch[0].words[0], pw[2], k1,
          ch[2].key[0], k2, ch[2].key[1], ch[2].words[0]);
    } else {
      // Each grid row ends with its inn word padded by pad[k] blanks, so the key lines start in
      // one column.
      dst += molk_strf(
          "\n" C_BLUE "%3d." C_MAGENTA " \\\\ ------------------------  " C_RESET "|  %s " C_BOLD_CYAN "`" C_BLUE
          "%d\n" C_BLUE "      .                    .--------------------' \n" C_BLUE "    ' " C_GREEN "%s" C_BLUE
          " '... ... ...    ,,, \n" C_BLUE "     ' ': " C_GREEN "%c" C_BLUE " , " C_GREEN "%c" C_BLUE " , " C_GREEN
          "%c" C_BLUE " :  " C_BLUE "(" C_YELLOW "%s" C_BLUE "|" C_BOLD_CYAN "%s" C_BLUE ")" C_BLUE
          "-%s%.*s" C_BOLD_BLUE "\\ " C_BLUE "%s" C_CYAN " :: " C_BLUE "(%s." C_YELLOW "%c" C_BLUE "|%s." C_BOLD_CYAN
          "%c" C_BLUE ") '" C_BOLD_MAGENTA "%s" C_BLUE "'\n" C_BLUE "        : " C_GREEN "%c" C_BLUE " , " C_GREEN
          "%c" C_BLUE " , " C_GREEN "%c" C_BLUE " :  " C_BLUE "(" C_YELLOW "%s" C_BLUE "|" C_BOLD_CYAN "%s" C_BLUE
          ")" C_BLUE "-%s%.*s" C_GREEN " * " C_BOLD_GREEN "%s" C_CYAN " :: " C_BLUE "(%s." C_YELLOW "%c" C_BLUE
          "|%s." C_BOLD_CYAN "%c" C_BLUE ") '" C_BOLD_MAGENTA "%s" C_BLUE "'\n" C_BLUE "        : " C_GREEN "%c" C_BLUE
          " , " C_GREEN "%c" C_BLUE " , " C_GREEN "%c" C_BLUE " :  " C_BLUE "(" C_YELLOW "%s" C_BLUE "|" C_BOLD_CYAN
          "%s" C_BLUE ")" C_BLUE "-%s%.*s" C_BOLD_BLUE "  \\ " C_BLUE "%s" C_CYAN " :: " C_BLUE "(%s." C_YELLOW
          "%c" C_BLUE "|%s." C_BOLD_CYAN "%c" C_BLUE ") '" C_BOLD_MAGENTA "%s" C_BLUE "'\n" C_BLUE
          "         ... ... ...    –––                          - - - - - - - - - - - - - - - - - \n" C_RESET "\n\n",
          static_cast<int>(p + 1), amount, t.force, zero, pos[1], pos[4], pos[7], a, a, w[0], pad[0], kBlanks,
          pw[1], k1, ch[1].key[0], k2, ch[1].key[1], ch[1].words[0], pos[2], pos[5], pos[8], b, b, w[1],
          pad[1], kBlanks, pw[0], k1, ch[0].key[0], k2, ch[0].key[1], ch[0].words[0], pos[3], pos[6], pos[9],
          c, c, w[2], pad[2], kBlanks, pw[2], k1, ch[2].key[0], k2, ch[2].key[1], ch[2].words[0]);
    }
  }
  // The footer follows the last block, as in view 1.
  constr___trines__footer(dst, l, 0);
}

void prtrt_constr___trine__SOME_qualts_view_3(formatted& dst, const trines_layout& l,
                                              std::span<const triqualt> trines, std::span<const int> order) {
  // No reseed is needed here, because this view draws no random words.
  constr___trines__header(dst, l, pick(l.lang, "троичные ины, обзор 3-ий", "trinary inns, 3rd view"), 0);
  const own_text instant = pick(l.lang, "явно", "instant");
  const own_text stant = pick(l.lang, "вещно", "stant");
  const own_text amount = pick(l.lang, "коль", "amount");
  for (size_t p = 0; p < order.size() && dst.size() <= l.room; ++p) {
    const triqualt& t = trines[static_cast<size_t>(order[p])];
    // Each trine has six orders (permutations). tx holds their display text and g holds their
    // signs, both in permutation index order.
    std::string tx[6];
    std::string_view g[6];
    for (int k = 0; k < 6; ++k) {
      tx[k] = trine_digits_text(t.permutations[k].text, l.zi);
      g[k] = t.permutations[k].sign;
    }
    const int row = static_cast<int>(p + 1);
    // The narrow block puts the amount line under the order signs; the wide block puts it on the
    // heading line.
    if (l.narrow)
      dst += molk_strf(
          "\n\n" C_BOLD_MAGENTA "%3d." C_MAGENTA "  [" C_RESET "%s" C_BLUE "]-" C_GREEN "%s" C_BLUE "-" C_GREEN
          "%s" C_BLUE "-" C_GREEN "%s" C_BLUE "-" C_GREEN "%s" C_BLUE "-" C_GREEN "%s" C_RED " : –" C_BLUE
          " %s '" C_YELLOW "%c" C_BLUE "'\n" C_BLUE " .-------- .    .   .   .   .   . ----------\n" C_BLUE
          "'          |    |   |   |   |   |\n    %s " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "'  " C_BLUE "'" C_BOLD_CYAN
          "%s" C_BLUE "' " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "' " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "' " C_BLUE
          "'" C_BOLD_CYAN "%s" C_BLUE "' " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE
          "'\n\n.--------------------------------' | " C_MAGENTA "%s " C_BOLD_CYAN "`" C_BLUE "%d\n\n",
          row, tx[0], tx[1], tx[2], tx[3], tx[4], tx[5],
          instant, t.subjective_key, stant, g[0], g[1], g[2], g[3], g[4], g[5], amount, t.force);
    else
      dst += molk_strf("\n\n" C_BOLD_MAGENTA "  %3d." C_MAGENTA " %s  [" C_RESET "%s" C_BLUE "]-" C_GREEN "%s" C_BLUE
                       "-" C_GREEN "%s" C_BLUE "-" C_GREEN "%s" C_BLUE "-" C_GREEN "%s" C_BLUE "-" C_GREEN "%s" C_RED
                       " : –" C_BLUE " %s '" C_YELLOW "%c" C_BLUE "'   |  " C_MAGENTA "%s " C_BOLD_CYAN "`" C_BLUE
                       "%d\n" C_BLUE "   .--------   .    .   .   .   .   .                 .------------'\n" C_BLUE
                       "  '            |    |   |   |   |   |\n       %s " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE
                       "'  " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "' " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "' " C_BLUE
                       "'" C_BOLD_CYAN "%s" C_BLUE "' " C_BLUE "'" C_BOLD_CYAN "%s" C_BLUE "' " C_BLUE "'" C_BOLD_CYAN
                       "%s" C_BLUE "'\n  \n" C_MAGENTA "      -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -  -\n\n",
                       row, pick(l.lang, "трин", "trine"), tx[0], tx[1], tx[2],
                       tx[3], tx[4], tx[5], instant, t.subjective_key, amount, t.force,
                       stant, g[0], g[1], g[2], g[3], g[4], g[5]);

    // Each key's words beside the order and its mirror: abc | cba, acb | bca, bac | cab.
    static constexpr int kMirror[3] = {5, 3, 4};
    // Shows only orders 0 to 2; orders 3 to 5 appear only as mirrors. The key sign shown is the
    // first char of order j's sign.
    for (int j = 0; j < 3; ++j) {
      // In the wide layout, key lines are indented by four blanks.
      if (!l.narrow) dst += "    ";
      dst += molk_strf(C_BLUE ": " C_GREEN "%s" C_BLUE " | " C_MAGENTA "%s" C_BLUE " -> (%s." C_YELLOW "%c" C_BLUE
                              "|%s." C_BOLD_CYAN "%c" C_BLUE ")" C_MAGENTA " ->  ",
                       tx[j], tx[kMirror[j]], l.k1, t.subjective_key, l.k2, g[j][0]);
      if (l.narrow) dst += "\n";
      // Words up to and including number names_count: one more than the count, as the view always showed.
      const word_list& words = t.word_lists[static_cast<size_t>(j)];
      int run = 0;
      // Stops at the list's size, the cap, or the first empty slot, whichever comes first.
      for (size_t k = 0; k < words.size() && k < kWordListCap && !words.at(k).empty(); ++k) {
        const composed w = words.at(k);
        const int width = signs(w);
        // The check also runs when run is 0, so a word wider than 42 signs is preceded by a line
        // break even when it comes first.
        if (run + width > kWordWrapWidth) {
          dst += l.narrow ? own_text("\n  ") : own_text("\n                                 ");
          run = 0;
        }
        // In the narrow layout, only the first word needs this indent; later lines get theirs from
        // the wrap.
        if (l.narrow && k == 0) dst += "  ";
        dst += C_CYAN;
        dst += w;
        dst += " ";
        run += width;
        // With names_count 2, words 0, 1 and 2 are written. A negative names_count never matches,
        // so every filled word is shown.
        if (static_cast<int>(k) == l.names_count) break;
      }
      dst += "\n\n";
    }
    // Closes each trine's block; the narrow and wide rules differ only in width.
    dst += l.narrow ? own_text(C_BLUE "' ' ' ' ' ' ' ' ' ' '  ------------------------'\n\n")
                    : own_text(C_BLUE "      ' ' ' ' ' ' ' ' ' ' ' ' '  --------------------- --------------------------'\n\n");
  }
  dst += "\n";
  // The footer is written after one trailing blank line.
  constr___trines__footer(dst, l, 0);
}
