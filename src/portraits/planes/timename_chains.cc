// The symbol-name chains of the time-name: the words of every row sign, as four
// chains along the rows (horizontal) or row under row (vertical).
#include <cstring>
#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "portraits/planes/timename.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/output.h"

namespace {

// Word slots per row; the horizontal view draws one chain per slot, slot 4 in magenta and the
// others in green.
constexpr int kSlots = 4;


// Unlike tnm_blanks, a negative count gives no blanks at all rather than a whole run.
formatted blanks(int n) { return formatted().append_blanks(static_cast<size_t>(n > 0 ? n : 0)); }

// The word of row r in slot k (1..4), "" past the rows.
composed word_at(const vremen_record& v, size_t r, int k) {
  // Slots are numbered from 1. A row index past row_words yields an empty word, and that empty
  // word is how every loop here finds its end.
  return r < v.row_words.size() ? composed(v.row_words[r][static_cast<size_t>(k - 1)]) : composed("");
}
// An empty word ends a chain, so rows after a gap in a slot are never drawn.
bool has_word(const vremen_record& v, size_t r, int k) { return !word_at(v, r, k).view().empty(); }

// Blanks after a word of a column 18 signs wide; a longer word gets the whole run.
own_text column_pad(composed word) {
  // A word of 4 signs gets 14 blanks and one of 18 gets none. A word of 19 or more gives a
  // negative count, and so the full run of 23.
  return tnm_blanks(18 - static_cast<int>(signs_in_multibyte_s(word.view())), kTnmChainBlankRun);
}

// Writes slot k across the rows. In the wide layout, w tracks the line width from a start of 10
// and adds each word's signs plus 4. When w reaches notify_width - 20 and slot k goes on, a dashed
// wrap is written, indented 2 more each time. With a limit of 65 and 20-sign words, w goes 34, 58,
// 82 (wrap, indent 2, w = 30), then 54, 78 (wrap, indent 4). The narrow layout never wraps.
void horizontal_chain(formatted& dst, const vremen_record& v, int k, const tnm_layout& l) {
  dst += "\n\n" C_BLUE "\n";
  if (!l.narrow) dst += " ";
  dst += pick(l.lang, "ряд", "row");
  dst += molk_strf("-%d " C_RED "::: ", k);
  int w = 10, d = 2;
  const own_text colour = k == kSlots ? own_text(C_MAGENTA) : own_text(C_GREEN);
  for (size_t r = 0; has_word(v, r, k); ++r) {
    const composed word = word_at(v, r, k);
    dst += colour;
    dst += " ";
    dst += word;
    dst += " ";
    if (!l.narrow) {
      const int s = signs_in_multibyte_s(word.view());
      w += s + 4;
      if (w >= l.notify_width - 20 && has_word(v, r + 1, k)) {
        dst += C_BOLD_RED "— " C_RED "—\n\n" + blanks(11) + blanks(d) + C_RED " — " C_BOLD_RED "— ";
        // Restarts from the width of the word just written plus 10, which gives the 30 in the
        // trace above.
        w = s + 10;
        d += 2;
      }
    }
    // The arrow looks at slot 1 of the next row, not slot k. So a slot shorter than slot 1 ends
    // with an arrow, and a slot longer than slot 1 shows no arrows past slot 1's last row.
    if (has_word(v, r + 1, 1)) dst += C_BOLD_GREEN "-> ";
  }
  dst += " " C_RED ":::\n";
}

// Draws four columns, one row of words per line, for as long as slot 1 has a word. The column
// heads are written with row 0, so no rows means no heads. The '||' and '`⁄' links go between
// rows, and the '———' closers go under the last row.
void vertical_wide(formatted& dst, const vremen_record& v, const tnm_layout& l) {
  const own_text label = pick(l.lang, "ряд", "row");
  const formatted gap = blanks(15);
  for (size_t r = 0; has_word(v, r, 1); ++r) {
    if (r == 0) {
      dst += C_CYAN "  " + label + "-1 " + gap + " " + label + "-2 " + gap + " " + label + "-3 " + gap + " " + label +
             "-4 \n" C_RESET;
      dst += C_RED "  ----- " + gap + " ----- " + gap + " ----- " + gap + " ----- \n" C_RESET;
    }
    dst += "   ";
    for (int k = 1; k <= 3; ++k) {
      const composed word = word_at(v, r, k);
      dst += C_BLUE "* " C_MAGENTA "'" C_GREEN + word + C_MAGENTA "'" + column_pad(word);
    }
    // Slot 4 closes the line, so it takes no column pad and swaps its quote and word colours.
    dst += C_BLUE "* " C_YELLOW "'" C_MAGENTA + word_at(v, r, 4) + C_YELLOW "'\n" C_RESET;
    if (has_word(v, r + 1, 1)) {
      const formatted g20 = blanks(20), g19 = blanks(19);
      dst += C_RED "  ||" + g20 + "||" + g20 + "||" + g20 + "||      \n" C_RESET;
      dst += C_BOLD_RED "  `⁄ " + g19 + "`⁄ " + g19 + "`⁄ " + g19 + "`⁄       \n" C_RESET;
    } else {
      dst += C_RED "  ———   " + gap + " ———   " + gap + " ———   " + gap + " ———   \n" C_RESET;
    }
  }
}

// Runs two passes of two columns, slots 1 and 2 and then slots 3 and 4. Slot 1 drives both passes,
// and each pass ends with a blank line even when there are no rows.
void vertical_narrow(formatted& dst, const vremen_record& v, const tnm_layout& l) {
  const own_text label = pick(l.lang, "ряд", "row");
  const formatted gap = blanks(15);
  for (int first : {1, 3}) {
    const int second = first + 1;
    const own_text colour = first == 1 ? own_text(C_GREEN) : own_text(C_MAGENTA);
    for (size_t r = 0; has_word(v, r, 1); ++r) {
      if (r == 0) {
        dst += C_CYAN "  " + label + molk_strf("-%d ", first) + gap + " " + label + molk_strf("-%d \n", second);
        dst += C_RED "  ----- " + gap + " -----\n";
      }
      const composed a = word_at(v, r, first);
      dst += "   " C_BLUE "* " C_MAGENTA "'" C_GREEN + a + C_MAGENTA "'" + column_pad(a) + C_BLUE "* " C_MAGENTA "'" +
             colour + word_at(v, r, second) + C_MAGENTA "'\n";
      if (has_word(v, r + 1, 1))
        dst += C_BOLD_RED "  `⁄ " + blanks(19) + "`⁄ \n";
      else
        dst += C_RED "  ———   " + gap + " ———   \n";
    }
    dst += "\n";
  }
}

}  // namespace

void prtrt_constr___vremen__names_of_instantive_symbol_chains__head(formatted& dst, const time_portrait& tp,
                                                                     composed title, const tnm_layout& l) {
  dst += "\n\n";
  constr___vremen__header(dst, title, 1, l);
  dst += C_CYAN "     ";
  dst += pick(l.lang, "череда явных потворов времени", "sequence of instantive symbols of time");
  dst += "\n   \n" C_BLUE "   | ";
  // strnlen with the array's size keeps the read inside row_signs whether or not it holds a zero.
  const std::string_view signs(tp.vremen.row_signs, strnlen(tp.vremen.row_signs, sizeof tp.vremen.row_signs));
  for (size_t i = 0; i < signs.size(); ++i) {
    dst += C_BOLD_CYAN;
    dst.append_sign(signs[i]);
    dst += " ";
    // Arrows go only between signs, so 9947444 reads '9 -> 9 -> 4 -> 7 -> 4 -> 4 -> 4 '.
    if (i + 1 < signs.size()) dst += C_RED "-> ";
  }
  dst += C_BLUE " |\n";
}

void prtrt_constr___vremen__instantive_symbol_name_chains__horizontal(const time_portrait& tp, const molk_config& cfg,
                                                                      out_buf& out) {
  const tnm_layout l = tnm_layout_of(cfg);
  formatted s;
  prtrt_constr___vremen__names_of_instantive_symbol_chains__head(
      s, tp,
      pick(l.lang, C_GREEN "| " C_RESET "имена потворов яви времени" C_GREEN " | " C_MAGENTA "- продольный вид ",
           C_GREEN "| " C_RESET "names for time «instantives»" C_GREEN " | " C_MAGENTA "- horizontal "),
      l);
  for (int k = 1; k <= kSlots; ++k) horizontal_chain(s, tp.vremen, k, l);
  s += "\n\n\n";
  constr___vremen__footer(s, 1, l);
  out.append(s);
}

void prtrt_constr___vremen__instantive_symbol_name_chains__vertical(const time_portrait& tp, const molk_config& cfg,
                                                                    out_buf& out) {
  const tnm_layout l = tnm_layout_of(cfg);
  formatted s;
  prtrt_constr___vremen__names_of_instantive_symbol_chains__head(
      s, tp,
      pick(l.lang, C_GREEN "| " C_RESET "имена потворов яви времени" C_GREEN " | " C_MAGENTA "- поперечный вид ",
           C_GREEN "| " C_RESET "names for time «instantives» " C_GREEN "| " C_MAGENTA "- vertical "),
      l);
  s += "\n\n";
  // Narrow screens get the two-pass, two-column form; wide screens get the four-column table.
  if (l.narrow)
    vertical_narrow(s, tp.vremen, l);
  else
    vertical_wide(s, tp.vremen, l);
  s += "\n";
  constr___vremen__footer(s, 1, l);
  s += "\n\n";
  out.append(s);
}
