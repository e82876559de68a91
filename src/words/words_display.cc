/*
 * Appends a worked-word display to global_buf. The starter writes a stream header, with an
 * alphabets banner only when the stream is written to a file. Then the constructor is called once
 * per word and lays it out by words_output_view_flag. Views 1 and 2 write a one-line key record,
 * views 3 and 4 draw the row triangle through krone_view, and any other value writes nothing. The
 * finaler writes a stream foot whose shape, like the header title, depends on scm.
 */
#include "words/words_display.h"

#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "numerology/signs.h"
#include "numerology/word_encyph.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"

namespace {
constexpr own_text kWordIndent = "    ";

void put(composed s) { global_buf.append(s); }

// Draws each tritrix row with its sum and the sign it gives. The last row gives no sign and ends
// in "—x". For "абв" the rows are 123 (6) '6', 35 (8) '8' and 8 (8) x.
void krone_view(const word_encyph* w, const alphabet_record* a, bool with_falsitude) {
  const int n = w->sign_count;
  put(molk_strf("%s" C_RED "'" C_GREEN "%s" C_RED "'\n" C_YELLOW, kWordIndent, w->word));
  // Rows end at the first empty one, with at most 64 read.
  int rows = 0;
  while (rows < 64 && w->tritrix[rows][0] != '\0') ++rows;
  for (int r = 0; r < rows; ++r) {
    // Each row is one digit shorter than the one above, so r trailing blanks keep the arrows in
    // one column.
    formatted line = molk_strf("%s %s", kWordIndent, w->tritrix[r]).append_blanks(static_cast<size_t>(r));
    int sum = w->row_sums[r];
    // A blank after one-digit sums keeps them aligned with two-digit ones.
    const own_text pad = sum < 10 ? own_text(" ") : own_text("");
    if (r + 1 < rows) {
      // Row 0's sign is the subjective one and row n-2's the objective one, coloured like the
      // matching keys of the footer line.
      const own_text colour = r == n - 2 ? own_text(C_BOLD_BLUE) : (r == 0 ? own_text(C_BOLD_MAGENTA) : own_text(C_BLUE));
      line += molk_strf(C_MAGENTA " —> " C_CYAN "(" C_BLUE "%d" C_CYAN ")%s" C_GREEN " —> " C_BLUE "'%s%c" C_BLUE "'", sum,
                        pad, colour, w->row_signs[r]);
    } else {
      line += molk_strf(C_MAGENTA " —> " C_CYAN "(" C_BLUE "%d" C_CYAN ")%s" C_RED " —x", sum, pad);
    }
    put(line + "\n");
  }
  // The footer spans one dash per sign, then ends with the word's key pair.
  put(molk_strf("%s" C_MAGENTA "|", kWordIndent) + repeated("—", n) +
      molk_strf(C_BLUE "|——————————/ (%s." C_BOLD_MAGENTA "%c" C_BLUE "|%s." C_BOLD_BLUE "%c" C_BLUE ")", a->subj_key,
                w->subj_sign, a->obj_key, w->obj_sign));
  // View 4 adds the total with the string of row signs, for example (22) '68' for "абв", then the
  // two krone signs of the digit string.
  if (with_falsitude) {
    put("\n\n");
    put(molk_strf("%s " C_BLUE, kWordIndent));
    put(molk_strf(C_CYAN "(" C_BLUE "%d" C_CYAN ")%s  " C_MAGENTA "'" C_GREEN "%s" C_MAGENTA "'", w->total,
                  w->total < 100 ? own_text(" ") : own_text(""), w->row_signs));
    put("\n");
    put(molk_strf(C_MAGENTA "%s  '''" C_GREEN "—>  " C_BLUE, kWordIndent) + repeated("'", n));
    int ks = subj_sign_of_krone(w->sifers);
    int ko = obj_sign_of_krone(w->sifers);
    // The krone signs come back as numbers and are shown as digit characters.
    put(molk_strf(C_GREEN "—>  " C_RED "(-." C_MAGENTA "%c" C_RED "|-." C_CYAN "%c" C_RED ")\n",
                  static_cast<char>('0' + ks), static_cast<char>('0' + ko)));
  }
  // The closing line is one backtick per sign plus ten.
  put(molk_strf(C_BLUE "\n%s ", kWordIndent) + repeated("`", n) + "``````````\n\n\n");
}
}  // namespace

void decyph_words__word_encyph_starter(molk_config* cfg) {
  if (cfg->write_to_file_flag) {
    // An alphabet that is not found leaves its banner line empty.
    const alphabet_record* a1 = alphabet_of(cfg, cfg->alphabet_for_dict_1);
    const alphabet_record* a2 = alphabet_of(cfg, cfg->alphabet_for_dict_2);
    put(molk_strf("\n" C_BLUE "- - - - - - - - - - - - - - - - - - - - - - \n" C_BLUE ": " C_CYAN "%s" C_BLUE ": \n" C_BLUE
                  "===========================================\n\n" C_MAGENTA "  > " C_BOLD_BLUE "%s \n" C_MAGENTA
                  "  > " C_BOLD_BLUE "%s \n\n" C_BLUE "-------------------------------------------\n",
                  pick(cfg, "к нижеданным словам прилагались         ", "for words presented here, were taken    "),
                  a1 ? pick_view(cfg, a1->name_ru, a1->name_en) : std::string_view(),
                  a2 ? pick_view(cfg, a2->name_ru, a2->name_en) : std::string_view()));
  }
  // Any screen mode other than 1 gets the framed title; mode 1 gets only the rule line.
  if (scm(cfg) != 1)
    put(molk_strf(C_MAGENTA "\n  — ——————————————————————————————————————— — \n ||" C_YELLOW "%s" C_MAGENTA
                            "|| \n  — ——————————————————————————————————————— — \n\n",
                  pick(cfg, "          П О Т В О Р Ы   И М Ё Н        ", "         W O R D S   S Y M B O L S       ")));
  else
    put(C_MAGENTA "\n  — ——————————————————————————————————————— — \n\n");
}

void decyph_words__word_encyph_finaler(const molk_config* cfg) {
  if (scm(cfg) != 1)
    put(C_MAGENTA "\n  - - - - - - - - - - - - - - - - - - - - - - \n  ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' \n" C_RESET);
  else
    put(C_MAGENTA "\n  ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' ' \n" C_RESET);
}

void decyph_words__word_encyphrage_constructor(molk_config* cfg, const word_encyph* w) {
  const alphabet_record* a = alphabet_of(cfg, w->alphabet_number);
  // A word whose alphabet is not found appends nothing at all.
  if (!a) return;
  switch (cfg->words_output_view_flag) {
    case 1:
      append_strf(global_buf,
                  "%s" C_BLUE "(%s." C_BOLD_MAGENTA "%c" C_BLUE "|%s." C_BOLD_BLUE "%c" C_BLUE ")--" C_RED "'" C_GREEN
                  "%s" C_RED "'\n",
                  kWordIndent, a->subj_key, w->subj_sign, a->obj_key, w->obj_sign, w->word);
      break;
    case 2:
      append_strf(global_buf,
                  "%s" C_BLUE "(%s." C_BOLD_MAGENTA "%c" C_BLUE "|%s." C_BOLD_BLUE "%c" C_BLUE ")--" C_RED "'" C_GREEN
                  "%s" C_RED "'\n%s" C_RESET "---------   " C_BLUE "%s\n",
                  kWordIndent, a->subj_key, w->subj_sign, a->obj_key, w->obj_sign, w->word, kWordIndent, w->sifers);
      // View 2 leaves a blank line after the digit line.
      put("\n");
      break;
    case 3:
      krone_view(w, a, false);
      break;
    case 4:
      krone_view(w, a, true);
      break;
    default:
      break;
  }
}
