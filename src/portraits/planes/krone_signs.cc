// Side "tmrk-1": the krone of the time-mark signs as a narrow panel (screen
// mode 1) and a wide page, one word of the cell's key beside every cell.

#include "portraits/planes/krone.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/output.h"

namespace {

// The blanks of every "%.*s" pad and a count cut to them: a word wider than
// its room gets no pad at all.
constexpr std::string_view kBlanks = kKroneBlanks;
// Returns n clamped to 0 through the length of the blank run; this is the precision of every
// "%.*s" pad. When a word is wider than its column, the room comes out negative, becomes 0, and
// the word is printed with no pad. The precision never reads past the blanks.
int pad(int n) { return static_cast<int>(krone_blanks(n).size()); }

// Counts signs, not bytes. The test word "дом" is three signs wide though its UTF-8 text takes six
// bytes, so Cyrillic and Latin words line up alike.
int width(const pr_arg& word) { return signs_in_multibyte_s(word.text()); }

// Layer 0 has kKronaLayers cells and each higher layer one fewer, down to the lone apex. With
// eight layers that is 8 + 7 + … + 1 = 36 cells.
int cells_of(int layer) { return kKronaLayers - layer; }

// Word slot 0 of cell c of layer L, with the empty mark of the panel or the page.
struct krone_words {
  // Held by reference, so a krone_words must not outlive the record it reads.
  const time_portrait& tp;
  // True gives the page's empty mark (w_emp2), false the panel's (w_emp).
  bool page;
  pr_arg operator()(int layer, int cell) const {
    // These views show only slot 0 of a cell's words.
    const word_slot& w = tp.vrem.krona_words[layer][cell][0];
    return page ? w_emp2(w) : w_emp(w);
  }
  // Blanks that set the word's right edge at edge.
  int pad_to(int layer, int cell, int edge) const { return pad(edge - width((*this)(layer, cell))); }
};

// A cell holding kNoSignCell is drawn in round brackets and any other sign in square ones, each
// pair with its own colours. With reset, C_RESET follows the closing bracket, which page rows use
// and panel rows do not. Every cell is three columns wide, and the row spacing relies on that.
void append_cell(formatted& dst, char sign, bool reset) {
  if (sign == kNoSignCell)
    dst += reset ? molk_strf(C_BLUE "(" C_MAGENTA "%c" C_BLUE ")" C_RESET, sign)
                 : molk_strf(C_BLUE "(" C_MAGENTA "%c" C_BLUE ")", sign);
  else
    dst += reset ? molk_strf(C_MAGENTA "[" C_BOLD_CYAN "%c" C_MAGENTA "]" C_RESET, sign)
                 : molk_strf(C_MAGENTA "[" C_BOLD_CYAN "%c" C_MAGENTA "]", sign);
}

// Layers 0 to 6 of the panel: words of the higher cells on a diagonal above
// the sign row, of the lower cells below it.
void panel_layer(formatted& dst, int L, const krone_words& w, const time_portrait& tp) {
  const std::string_view b = kBlanks;
  // Each layer has one cell fewer and sits half a six-column narrow step further right, so layer 2
  // is shifted by 6 blanks.
  const int s = 3 * L;  // the layer's shift to the right
  // Each case writes the words of the right-hand cells on rising lines before the sign row, and
  // the rest on falling lines after it. So every cell of layers 0 to 6 gets its word exactly once.
  switch (L) {
    case 0:
      // Layer 0: words of cells 7 to 4 end at columns 43, 37, 31 and 25, six apart like the narrow
      // cells. For example, a three-sign word of cell 7 gets pad(43 − 3) = 40 blanks.
      dst += molk_strf("\n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ": \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA
                       ":     | \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ":     |     | \n" C_GREEN "%.*s`" C_GREEN
                       "%s" C_MAGENTA ":     |     |     | \n  -     -     -     -     |     |     |     | \n",
                       w.pad_to(0, 7, 43), b, w(0, 7), w.pad_to(0, 6, 37), b, w(0, 6), w.pad_to(0, 5, 31), b, w(0, 5),
                       w.pad_to(0, 4, 25), b, w(0, 4));
      prtrt_constr___kronal_signs__do_layer(dst, L, tp, false);
      // Words of cells 3 to 0 hang from the column lines at fixed places, so they need no computed
      // pad; layer 0 has no shift either.
      dst += molk_strf("\n" C_MAGENTA "  |     |     |     |     -     -     -     - \n" C_MAGENTA
                       "  |     |     |     :" C_CYAN "%s" C_GREEN "`\n" C_MAGENTA "  |     |     :" C_CYAN "%s" C_GREEN
                       "`      \n" C_MAGENTA "  |     :" C_CYAN "%s" C_GREEN "`            \n" C_MAGENTA "  :" C_CYAN
                       "%s" C_GREEN "`                  \n",
                       w(0, 3), w(0, 2), w(0, 1), w(0, 0));
      break;
    // Seven cells: cells 6 to 3 above, with edges 40 down to 22 (three less than layer 0's), and
    // cells 2 to 0 below. Every line is shifted by 3 blanks.
    case 1:
      dst += molk_strf(C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ": \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA
                               ":     | \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ":     |     | \n" C_GREEN
                               "%.*s`" C_GREEN "%s" C_MAGENTA
                               ":     |     |     | \n%.*s  -     -     -     |     |     |     | \n",
                       w.pad_to(1, 6, 40), b, w(1, 6), w.pad_to(1, 5, 34), b, w(1, 5), w.pad_to(1, 4, 28), b, w(1, 4),
                       w.pad_to(1, 3, 22), b, w(1, 3), s, b);
      prtrt_constr___kronal_signs__do_layer(dst, L, tp, false);
      dst += molk_strf("\n" C_MAGENTA "%.*s  |     |     |     -     -     -     - \n" C_MAGENTA
                       "%.*s  |     |     :" C_CYAN "%s" C_GREEN "`      \n" C_MAGENTA "%.*s  |     :" C_CYAN
                       "%s" C_GREEN "`            \n" C_MAGENTA "%.*s  :" C_CYAN "%s" C_GREEN "`                  \n",
                       s, b, s, b, w(1, 2), s, b, w(1, 1), s, b, w(1, 0));
      break;
    // Six cells: cells 5 to 3 above, 2 to 0 below, all lines shifted by 6.
    case 2:
      dst += molk_strf(
          C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ": \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ":     | \n" C_GREEN
                  "%.*s`" C_GREEN "%s" C_MAGENTA ":     |     | \n%.*s  -     -     -     |     |     | \n",
          w.pad_to(2, 5, 37), b, w(2, 5), w.pad_to(2, 4, 31), b, w(2, 4), w.pad_to(2, 3, 25), b, w(2, 3), s, b);
      prtrt_constr___kronal_signs__do_layer(dst, L, tp, false);
      dst += molk_strf("\n" C_MAGENTA "%.*s  |     |     |     -     -     - \n" C_MAGENTA "%.*s  |     |     :" C_CYAN
                       "%s" C_GREEN "`      \n" C_MAGENTA "%.*s  |     :" C_CYAN "%s" C_GREEN
                       "`            \n" C_MAGENTA "%.*s  :" C_CYAN "%s" C_GREEN "`                  \n",
                       s, b, s, b, w(2, 2), s, b, w(2, 1), s, b, w(2, 0));
      break;
    // Five cells: cells 4 to 2 above, 1 and 0 below.
    case 3:
      dst += molk_strf(
          "\n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ": \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ":     | \n" C_GREEN
          "%.*s`" C_GREEN "%s" C_MAGENTA ":     |     | \n%.*s  -     -     |     |     | \n",
          w.pad_to(3, 4, 34), b, w(3, 4), w.pad_to(3, 3, 28), b, w(3, 3), w.pad_to(3, 2, 22), b, w(3, 2), s, b);
      prtrt_constr___kronal_signs__do_layer(dst, L, tp, false);
      dst += molk_strf("\n" C_MAGENTA "%.*s  |     |     -     -     - \n" C_MAGENTA "%.*s  |     :" C_CYAN "%s" C_GREEN
                       "`            \n" C_MAGENTA "%.*s  :" C_CYAN "%s" C_GREEN "`                  \n",
                       s, b, s, b, w(3, 1), s, b, w(3, 0));
      break;
    // Four cells, split two above (3 and 2) and two below (1 and 0).
    case 4:
      dst += molk_strf("\n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ": \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA
                       ":     | \n%.*s  -     -     |     | \n",
                       w.pad_to(4, 3, 31), b, w(4, 3), w.pad_to(4, 2, 25), b, w(4, 2), s, b);
      prtrt_constr___kronal_signs__do_layer(dst, L, tp, false);
      dst += molk_strf("\n" C_MAGENTA "%.*s  |     |     -     - \n" C_MAGENTA "%.*s  |     :" C_CYAN "%s" C_GREEN
                       "`            \n" C_MAGENTA "%.*s  :" C_CYAN "%s" C_GREEN "`                  \n",
                       s, b, s, b, w(4, 1), s, b, w(4, 0));
      break;
    // Three cells: cells 2 and 1 above, only cell 0 below.
    case 5:
      dst += molk_strf("\n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA ": \n" C_GREEN "%.*s`" C_GREEN "%s" C_MAGENTA
                       ":     | \n%.*s  -     |     | \n",
                       w.pad_to(5, 2, 28), b, w(5, 2), w.pad_to(5, 1, 22), b, w(5, 1), s, b);
      prtrt_constr___kronal_signs__do_layer(dst, L, tp, false);
      dst += molk_strf("\n" C_MAGENTA "%.*s  |     -     - \n" C_MAGENTA "%.*s  :" C_CYAN "%s" C_GREEN
                       "`                  \n",
                       s, b, s, b, w(5, 0));
      break;
    // Two cells: cell 1 above, cell 0 below. Here the upper word stands between a colon and a
    // backquote, in the reverse order of the lower layers.
    case 6:
      dst += molk_strf("\n" C_MAGENTA "%.*s:" C_GREEN "%s" C_GREEN "` \n" C_MAGENTA "%.*s  -     | \n",
                       w.pad_to(6, 1, 25), b, w(6, 1), s, b);
      prtrt_constr___kronal_signs__do_layer(dst, L, tp, false);
      dst +=
          molk_strf("\n" C_MAGENTA "%.*s  |     - \n" C_GREEN "%.*s  `" C_CYAN "%s" C_MAGENTA ":                  \n",
                    s, b, s, b, w(6, 0));
      break;
    // Layer 7 and any other value draw nothing here; the panel draws the apex itself.
    default:
      break;
  }
}

}  // namespace

void prtrt_constr___kronal_signs__do_layer(formatted& dst, int layer, const time_portrait& tp, bool wide) {
  // Out-of-range layers append nothing, which keeps every index inside the krona arrays.
  if (layer < 0 || layer >= kKronaLayers) return;
  // The leading blank is always written. The pad is 14 plus 4 per layer on the wide page and 3 per
  // layer on the panel. Wide layer 1 gets 1 + 18 = 19 blanks before its first cell, as the test
  // expects.
  dst += molk_strf(" %.*s", pad(wide ? 4 * layer + 14 : 3 * layer), kBlanks);
  const int n = cells_of(layer);
  for (int c = 0; c < n; ++c) {
    append_cell(dst, tp.vrem.krona[layer][c], false);
    // Wide rows add two blanks after every cell, the last one included. So a wide row ends in two
    // blanks and its cells stand eight columns apart.
    if (wide) dst += "  ";
    // The separator goes only between cells, so narrow cells stand six columns apart and a narrow
    // row ends on its last bracket.
    if (c + 1 < n) dst += "   ";
  }
}

void prtrt_constr___kronal_signs__do_layer_2(formatted& dst, int layer, const time_portrait& tp) {
  if (layer < 0 || layer >= kKronaLayers) return;
  const krone_words w{tp, true};
  const int n = cells_of(layer);
  // The right edge of the left end word: 7 for layer 0, plus four per layer; layer 3 gives 19.
  const int shift = 4 * layer + 7;
  // The left end word is padded to end at the shift. For layer 3 and "дом" that is 19 − 3 = 16
  // blanks after the leading one.
  dst += molk_strf(" %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA " --- ", w.pad_to(layer, 0, shift),
                   kBlanks, w(layer, 0));
  for (int c = 0; c < n; ++c) {
    append_cell(dst, tp.vrem.krona[layer][c], true);
    // Five blanks keep the eight-column step of the wide rows (three-column cell plus five).
    if (c + 1 < n) dst += "     ";
  }
  // The right end word belongs to the last cell, n − 1.
  dst += molk_strf(C_MAGENTA " --- " C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA, w(layer, n - 1));
  dst += "\n";
  // The mark line starts nine blanks plus the shift to the right, 28 blanks for layer 3, so each
  // mark sits under its cell.
  dst += molk_strf("         %.*s", pad(shift), kBlanks);
  // One eight-column mark per cell; a single-cell layer gets '=' instead of '-'.
  for (int c = 0; c < n; ++c) dst += n == 1 ? own_text("=       ") : own_text("-       ");
}

void prtrt_constr___kronal_signs__view_1__panel(formatted& dst, const time_portrait& tp) {
  const krone_words w{tp, false};
  // Layers 0 to 6 only; the apex follows with its word above it.
  for (int L = 0; L < kKronaLayers - 1; ++L) panel_layer(dst, L, w, tp);
  // The apex stands alone, its word on top.
  dst += molk_strf("\n" C_GREEN "%.*s`" C_MAGENTA ":" C_GREEN "%1s" C_MAGENTA ":" C_GREEN "` \n" C_MAGENTA "%.*s  | \n",
                   w.pad_to(7, 0, 22), kBlanks, w(7, 0), 21, kBlanks);
  // The apex row gets the narrow pad of 3 × 7 = 21 after its leading blank, the same 21 blanks as
  // the bar above and the dash below.
  prtrt_constr___kronal_signs__do_layer(dst, 7, tp, false);
  dst += molk_strf("\n" C_MAGENTA "%.*s  - \n", 21, kBlanks);
  dst += "\n\n";
}

// Lays out the wide page. For layers 0 to 2, word pairs run from the middle cells outward on lines
// above the full sign row. For layers 3 to 6, the inner words go above and the two end words stand
// beside the row through do_layer_2. The apex closes the page, so every word appears exactly once.
void prtrt_constr___kronal_signs__view_1__page(formatted& dst, const time_portrait& tp) {
  const krone_words w{tp, true};
  const std::string_view b = kBlanks;

  // Layer 0 pairs: cells 3 and 4 on top, then 2 and 5, 1 and 6, and 0 and 7 at the outer ends.
  // Only the left word of a pair is padded (edge 22, or 18 for cell 0); the right word follows the
  // fixed template text.
  dst += molk_strf("\n\n" C_MAGENTA "               %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   ".         ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "\n%.*s                  |       |        \n       %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
                   "'" C_MAGENTA ".        |       |        ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "\n%.*s          |       |       |       |       \n%.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
                   "'" C_MAGENTA ".       |       |       |       |        ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
                   "'" C_MAGENTA "   \n%.*s  |       |       |       |       |       |       \n%.*s" C_BOLD_GREEN
                   "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "    |       |       |       |       |       |    " C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
                   "'" C_MAGENTA "   \n%.*s '.       |       |       |       |       |       |       .'   \n",
                   w.pad_to(0, 3, 22), b, w(0, 3), w(0, 4), 22, b, w.pad_to(0, 2, 22), b, w(0, 2), w(0, 5), 22, b,
                   w.pad_to(0, 1, 22), b, w(0, 1), w(0, 6), 22, b, w.pad_to(0, 0, 18), b, w(0, 0), w(0, 7), 14, b);
  // The sign row of layer 0, then a bold yellow dash under each of its eight cells.
  prtrt_constr___kronal_signs__do_layer(dst, 0, tp, true);
  dst += C_BOLD_YELLOW "\n                -       -       -       -       -       -       -       -       \n";

  // Layer 1 has seven cells: cell 3 stands alone in the middle on top, then 2 and 4, 1 and 5, 0
  // and 6.
  dst += molk_strf(
      "\n" C_MAGENTA "                  %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
      "    \n        %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA ".        |        ." C_BOLD_GREEN
      "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA "\n           %.*s|       |       |\n   %.*s" C_BOLD_GREEN "'" C_CYAN
      "%s" C_BOLD_GREEN "'" C_MAGENTA ".        |       |       |        ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
      "'" C_MAGENTA "\n      %.*s|       |       |       |       |       \n%.*s" C_BOLD_GREEN "'" C_CYAN
      "%s" C_BOLD_GREEN "'" C_MAGENTA "    |       |       |       |       |    " C_BOLD_GREEN "'" C_CYAN
      "%s" C_BOLD_GREEN "'" C_MAGENTA "   \n%.*s     '.       |       |       |       |       |       .'   \n",
      w.pad_to(1, 3, 25), b, w(1, 3), w.pad_to(1, 2, 25), b, w(1, 2), w(1, 4), 25, b, w.pad_to(1, 1, 22), b, w(1, 1),
      w(1, 5), 22, b, w.pad_to(1, 0, 22), b, w(1, 0), w(1, 6), 14, b);
  // Layer 1 has no dash line; two newlines part it from layer 2.
  prtrt_constr___kronal_signs__do_layer(dst, 1, tp, true);
  dst += "\n\n";

  // Layer 2 repeats the pattern with six cells: 2 and 3, 1 and 4, 0 and 5.
  dst += molk_strf("\n" C_MAGENTA "               %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   ".         ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "\n%.*s                  |       |        \n       %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
                   "'" C_MAGENTA ".        |       |        ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "\n%.*s          |       |       |       |       \n%.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
                   "'" C_MAGENTA "    |       |       |       |    " C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN
                   "'" C_MAGENTA "   \n%.*s     '.       |       |       |       |       .'   \n",
                   w.pad_to(2, 2, 22), b, w(2, 2), w(2, 3), 22, b, w.pad_to(2, 1, 22), b, w(2, 1), w(2, 4), 22, b,
                   w.pad_to(2, 0, 26), b, w(2, 0), w(2, 5), 18, b);
  prtrt_constr___kronal_signs__do_layer(dst, 2, tp, true);

  // Layer 3: cell 2 on top, then cells 1 and 3; cells 0 and 4 come beside the row.
  dst += molk_strf("\n" C_MAGENTA "                  %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "    \n        %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   ".        |        ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "\n           %.*s|       |       |\n",
                   w.pad_to(3, 2, 25), b, w(3, 2), w.pad_to(3, 1, 25), b, w(3, 1), w(3, 3), 25, b);
  prtrt_constr___kronal_signs__do_layer_2(dst, 3, tp);

  // Layer 4: cells 1 and 2 above; cells 0 and 3 come beside the row.
  dst += molk_strf("\n" C_MAGENTA "            %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   ".         ." C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "\n               %.*s|       |\n",
                   w.pad_to(4, 1, 25), b, w(4, 1), w(4, 2), 25, b);
  prtrt_constr___kronal_signs__do_layer_2(dst, 4, tp);

  // Layer 5: only cell 1 above; cells 0 and 2 come beside the row.
  dst += molk_strf("\n" C_MAGENTA "                  %.*s" C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA
                   "    \n                   %.*s|        \n",
                   w.pad_to(5, 1, 25), b, w(5, 1), 25, b);
  prtrt_constr___kronal_signs__do_layer_2(dst, 5, tp);
  dst += "\n";

  // Layer 6 has only its two end cells, so both words stand beside the row.
  prtrt_constr___kronal_signs__do_layer_2(dst, 6, tp);
  // The row of layer 6 ends in its dashes: the apex word needs a line of its own.
  dst += "\n";
  // Centres the apex word near column 42 by taking off half its width. A three-sign word gets 42 −
  // 1 = 41 blanks; a 90-sign word gives a negative count and so no pad.
  dst += molk_strf("%.*s " C_BOLD_GREEN "'" C_CYAN "%s" C_BOLD_GREEN "'" C_MAGENTA "\n", pad(42 - width(w(7, 0)) / 2),
                   b, w(7, 0));
  // 42 blanks after the leading one put the dot and the bar over the apex cell.
  dst += molk_strf(" %.*s .\n", 42, b);
  dst += molk_strf(" %.*s |\n", 42, b);
  // Writes the apex cell directly rather than through append_cell, always in bold square brackets
  // with a red sign, even when the cell has no sign.
  dst += molk_strf(" %.*s" C_BOLD_CYAN "[" C_BOLD_RED "%c" C_BOLD_CYAN "]" C_MAGENTA "\n", 42, b, tp.vrem.krona[7][0]);
}
