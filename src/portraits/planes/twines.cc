// The twines plane: borders, stroke lines and the twine tiles per inn ("tw-1").
// The summary lists and the overload tablets are in twines_summary.cc and
// twines_overloads.cc.
#include "portraits/planes/twines.h"

#include <algorithm>

#include "base/bilingual.h"
#include "portraits/planes/inns.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "base/strnum.h"

namespace {

constexpr bi_text kTilesTitle = {C_RESET "плитки с двуинами на каждый ин кроны времени",
                                 C_RESET "twine tablet on each inn of krone of time-name"};

constexpr std::string_view kZiLabel = " ᴪ ";

// Words of a twine line are set in columns of this many signs.
constexpr int kWordColumn = 17;
// The root label is centred in this many columns (wide tiles).
constexpr int kRootColumn = 34;
// Blanks before the wide tile's first and last lines.
constexpr int kTileIndent = 34;


int signs(std::string_view text) { return signs_in_multibyte_s(text); }

// Signs a word takes in a word column: a word wider than the column counts one less.
int column_signs(std::string_view word) {
  int n = signs(word);
  return n > kWordColumn ? kWordColumn - 1 : n;
}

// One line of the two words of a twine: the word of inn a, then of inn b.
formatted word_line(const compen_qualt& tw, bool narrow) {
  const word_slot& a = tw.first_words[0];
  const word_slot& b = tw.second_words[0];
  std::string_view pad_b = twines_pad(kWordColumn - column_signs(b));
  if (narrow) return molk_strf("%s" C_RESET "—" C_CYAN "%s%.*s", a, b, static_cast<int>(pad_b.size()), pad_b);
  std::string_view pad_a = twines_pad(kWordColumn - column_signs(a));
  return molk_strf("%.*s%s " C_RESET "—" C_CYAN " %s%.*s", static_cast<int>(pad_a.size()), pad_a, a, b,
                   static_cast<int>(pad_b.size()), pad_b);
}

// The root label of a tile, centred in its column for the wide layout.
formatted root_label(const const_qualt& inn, bool narrow) {
  formatted label = molk_strf(C_BLUE "«" C_RESET " %s " C_BLUE "»", inn.inn_twines[0].root_words[0]);
  if (narrow) return label;
  int n = signs(label);
  if (n > kRootColumn - 1) n = kRootColumn - 2;
  formatted centred;
  centred.append_blanks(static_cast<size_t>((kRootColumn - 1 - n) / 2 + 1));
  centred += label;
  // Blanks after it up to the column's end.
  const int wide = signs(centred);
  if (wide < kRootColumn) centred.append_blanks(static_cast<size_t>(kRootColumn - wide));
  return centred;
}

// The inn's total as strokes, then its charge sum as a charge line.
formatted charge_line(const const_qualt& inn, int split) {
  formatted line = C_RESET + repeated("+", std::clamp(inn.total, 0, kChargeTotalCap)) + C_MAGENTA;
  formatted charges;
  make_pwr_line_2(charges, inn.total_with_charges - inn.total, split, kChargeLineLimit);
  return line += charges;
}

void twine_tile(formatted& dst, const const_qualt& inn, int split, const twines_layout& l) {
  formatted inn_line;
  make_pwr_line_1(inn_line, inn.total, kStrokeLineLimit);
  const formatted label = root_label(inn, l.narrow);
  const own_text indent = twines_pad(kTileIndent);
  const int ind = static_cast<int>(indent.size());
  if (l.narrow)
    dst += molk_strf(C_BLUE ".——————.————————————————————————————————————— -\n" C_RESET " | '" C_MAGENTA "%c" C_RESET
                            "' | " C_RESET "%s " C_RED ": " C_RESET "%s " C_MAGENTA "`" C_CYAN "%d\n" C_BLUE
                            "` —" C_GREEN "." C_MAGENTA "'" C_GREEN "." C_BLUE "—'———————————————————————-—-—-—-.\n\n",
                     inn.p_sign, label, inn_line, inn.total);
  else
    dst += molk_strf(C_BLUE " %.*s  .——————.———————————————————————————————————————— -\n" C_BLUE " " C_RESET "%s" C_BLUE
                            " |  " C_RESET "'" C_MAGENTA "%c" C_RESET "'  " C_RED ": " C_RESET "%s " C_MAGENTA
                            "`" C_CYAN "%d\n" C_BLUE "  . - — — ——————————————————————— . '——" C_GREEN "." C_MAGENTA
                            "'" C_GREEN "." C_BLUE "——`.\n",
                     ind, indent, label, inn.p_sign, inn_line, inn.total);

  for (int k = 0; k < kInnTwineCount; ++k) {
    const compen_qualt& tw = inn.inn_twines[k];
    formatted stroke_line;
    make_pwr_line_1(stroke_line, tw.charge, kStrokeLineLimit);
    const formatted words = word_line(tw, l.narrow);
    const std::string twine_label = k == 0 && l.zi ? std::string(kZiLabel) : std::string(tw.pair_text);
    const own_text stroke_colour = k < 2 ? own_text(C_BLUE) : own_text(C_GREEN);
    if (l.narrow)
      dst += molk_strf(C_MAGENTA "  (" C_GREEN "%s" C_MAGENTA ") " C_CYAN "%s\n" C_MAGENTA "    " C_RED ": %s%s" C_RED
                                 ":" C_BLUE "`" C_YELLOW "%d\n\n",
                       twine_label, words, stroke_colour, stroke_line, tw.charge);
    else
      dst += molk_strf(C_CYAN ":%s" C_MAGENTA "(" C_GREEN "%s" C_MAGENTA ")  " C_RED ": %s%s" C_RED ":" C_BLUE
                              "`" C_YELLOW "%d\n",
                       words, twine_label, stroke_colour, stroke_line, tw.charge);
  }

  const formatted charges = charge_line(inn, split);
  if (l.narrow)
    dst += molk_strf(C_BLUE "' " C_MAGENTA "'" C_RED "." C_MAGENTA "'" C_RED "." C_MAGENTA "'" C_BLUE
                            " -—————————————————————————————'\n" C_BLUE "|  " C_RESET "\"" C_RED "%c" C_RESET
                            "\" " C_MAGENTA ": " C_MAGENTA "%s " C_CYAN "`" C_RED "%d\n" C_BLUE
                            " '——————————————————————————————————————————— -\n\n\n",
                     inn.p_sign, charges, inn.total_with_charges);
  else
    dst += molk_strf(C_BLUE " ' ————————————————————————— . . .  .—" C_MAGENTA "'" C_RED "." C_MAGENTA "'" C_RED
                            "." C_MAGENTA "'" C_BLUE "—-'\n" C_BLUE " %.*s |  " C_RESET "\"" C_RED "%c" C_RESET
                            "\"  " C_MAGENTA ": " C_MAGENTA "%s " C_CYAN "`" C_RED "%d\n" C_BLUE
                            " %.*s  '——————————————————————————————————————————————— -\n\n\n",
                     ind, indent, inn.p_sign, charges, inn.total_with_charges, ind, indent);
}

}  // namespace

own_text twines_pad(int n) { return own_text::blanks(static_cast<size_t>(std::clamp(n, 0, kTwinesPadRun))); }

void constr___twines__hi_border(formatted& dst, composed title, int n, bool narrow) {
  dst += "\n";
  constr___inns__hi_border(dst, title, n, narrow);
}

void constr___twines__lo_border(formatted& dst, int n, bool narrow) { constr___inns__lo_border(dst, n, narrow); }

void make_pwr_line_1(formatted& buffer, int count, int limit) {
  buffer.clear();
  const size_t lim = static_cast<size_t>(std::max(limit, 2));
  for (int n = 0; n < count && buffer.size() < lim; ++n) buffer += "+ ";
  if (buffer.size() < lim) return;
  buffer.truncate(lim - 2);
  buffer += C_BLUE "... ";
}

void make_pwr_line_2(formatted& buffer, int count, int split, int limit) {
  buffer.clear();
  if (count >= limit) {
    // Cut by strokes, so the colour change is never split and a file shows the
    // same strokes as the console.
    const int keep = std::max(limit - 2, 0);
    buffer += C_YELLOW;
    for (int i = 0; i < keep; ++i) {
      if (i == split) buffer += C_BLUE;
      buffer += "+";
    }
    buffer += C_GREEN "...";
    return;
  }
  for (int i = 0; i < count && buffer.size() < kChargeLineStop; ++i) {
    if (i == split) buffer += C_BLUE;
    buffer += "+";
  }
  if (count == split) buffer += C_BLUE;
}

int16_t inns_amount(const const_qualt* inns) {
  int16_t sum = 0;
  for (int d = 0; d < kInnCount; ++d) sum = static_cast<int16_t>(sum + inns[d].total);
  return sum;
}

int16_t sum_iarr(const int16_t* values, int n) {
  int16_t sum = 0;
  for (int i = 0; i < n; ++i) sum = static_cast<int16_t>(sum + values[i]);
  return sum;
}

void prtrt_constr___twine__all_twines_by_inn(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const twines_layout l = inns_layout_of(cfg);
  formatted side;
  constr___twines__hi_border(side, pick(l.lang, kTilesTitle), 1, l.narrow);
  int split = tp.inns[1].total_with_charges - tp.inns[1].total;
  for (int d = 2; d < kInnCount; ++d) split = std::min(split, tp.inns[d].total_with_charges - tp.inns[d].total);
  for (int d = 1; d < kInnCount; ++d) twine_tile(side, tp.inns[d], split, l);
  constr___twines__lo_border(side, 2, l.narrow);
  out.append(side);
}
