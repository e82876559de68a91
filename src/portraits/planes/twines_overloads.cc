// The overload tablets ("tw-charge"): for each inn, how its twines load the
// other digits, one line a digit, with the inn's charge sums at the foot.
#include <algorithm>
#include <string>

#include "base/bilingual.h"
#include "portraits/planes/express.h"
#include "portraits/planes/inns.h"
#include "portraits/planes/twines.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"

namespace {

// Each bi_text holds a Russian and an English form, and pick chooses one by the layout's language.
// The title opens with C_RESET before its text.
constexpr bi_text kOverloadsTitle = {C_RESET "плиты перегрузок времени", C_RESET "time-name overcharge tablets"};
constexpr bi_text kTabletLabel = {" перегрузка времени по ину", "portrait overcharge by inn"};
constexpr bi_text kOverchargeFor = {"перегружен на", "overcharge for"};
constexpr bi_text kChargedFor = {"заряжен на", "charged for"};
constexpr bi_text kTotalInns = {"всего инов", "total inns"};

// Signs a strokes text may show: the inn's own line W - 3, the others one less.
constexpr int kOwnStrokes = kTabletWidth - 3;
// With kTabletWidth 25, the own line shows up to 22 signs and every other line up to 21. All
// strokes texts are right-aligned to column 23.
constexpr int kOtherStrokes = kOwnStrokes - 1;
// Strokes texts are right-aligned to this many signs before the "|".
constexpr int kStrokesColumn = kTabletWidth - 2;
// Blanks before the wide tablet's lines.
constexpr int kWideIndent = 25;
// Blanks before the wide tablet's label line, cut from the same pad run as the indent.
constexpr int kWideLabelIndent = 33;


// A sign of the record once.
formatted sign_of(char c) {
  formatted sign;
  return sign.append_sign(c);
}

// The strokes of the inn's own line: its sign once per charged occurrence.
formatted own_strokes(const const_qualt& inn, bool zi) {
  // With the zi sign on, the zero inn's own line counts its plain total, not total_with_charges,
  // and shows at most 21 zi signs. Above 21, two of them give way to "..". For example, total 25
  // gives dots and min(25, 21) - 2 = 19 signs.
  if (zi && inn.p_sign == '0') {
    const bool dots = inn.total > kOwnStrokes - 1;
    const int zis = std::min(inn.total, kOtherStrokes) - (dots ? 2 : 0);
    formatted text;
    text += C_GREEN;
    if (dots) text += "..";
    return text += repeated(kZiSign, zis);
  }
  // Any other own line shows total_with_charges signs. From 22 on it shows ".." and 20 signs, so
  // 30 charged signs become 22.
  const formatted sign = sign_of(inn.p_sign);
  if (inn.total_with_charges < kOwnStrokes) return repeated(sign, inn.total_with_charges);
  return ".." + repeated(sign, kOwnStrokes - 2);
}

// The strokes of digit j on the tablet of another inn: its overload as dashes,
// then its remaining occurrences.
formatted other_strokes(const const_qualt& inn, int overload) {
  // rest is what the overload leaves of the digit's total and can fall below zero. Both dashes and
  // rest are floored at 0 before they are counted into shown.
  const formatted sign = sign_of(inn.p_sign);
  const int rest = inn.total - overload;
  const int dashes = std::max(overload, 0);
  const int shown = dashes + std::max(rest, 0);
  // Only the first signs can be seen; longer runs are built no longer than that.
  const int cap = kOwnStrokes + 1;
  // Both counts are capped at 23, so strokes(2) builds at most two signs more than the 21 kept
  // after the cut.
  const int dash_count = std::min(dashes, cap), sign_count = std::max(std::min(rest, cap), 0);
  // The dashes and the signs, the first dots of them drawn as "." in their colours.
  auto strokes = [&](int dots) {
    formatted text;
    if (overload > 0) {
      const int k = std::min(dots, dash_count);
      text += C_MAGENTA + repeated(".", k) + repeated("-", dash_count - k);
      dots -= k;
    }
    const int k = std::min(dots, sign_count);
    return text += C_GREEN + repeated(".", k) + repeated(sign, sign_count - k);
  };
  // A line under 22 strokes is drawn whole, without dots.
  if (shown < kOwnStrokes) return strokes(0);
  // Otherwise 21 signs are kept. When the overload is below 22 and the remaining signs alone reach
  // 22, the dashes are dropped: overload 3 with rest 22 gives ".." and 19 zeros. Else the dotted
  // strokes are cut: overload 5 with rest 17 gives "..---" and 16 sixes, and overload 25 on a
  // total of 5 gives ".." and 19 dashes.
  formatted text = overload < kOwnStrokes && rest >= kOwnStrokes ? C_GREEN ".." + repeated(sign, kOtherStrokes - 2)
                                                                   : strokes(2);
  // The text is cut to the byte length that signs_prefix_len gives for 21 signs.
  text.truncate(signs_prefix_len(text, kOtherStrokes));
  return text;
}

// Draws the tablet of inn i: a header with its sign, one strokes line per digit 0 to 9, then a
// foot with the inn's charge sum, its charged total and the total of all inns less the overloads.
void tablet(formatted& dst, const time_portrait& tp, int i, const twines_layout& l) {
  const const_qualt& inn = tp.inns[i];
  // Each twine's charge is added to both of its digits, read from pair_text positions 0 and 2.
  // Empty pair texts and pairs whose signs are not digits are skipped, and the sums are kept in 16
  // bits.
  int16_t overload[kInnCount] = {};
  for (const compen_qualt& tw : inn.inn_twines) {
    if (tw.pair_text[0] == '\0') continue;
    const int a = tw.pair_text[0] - '0', b = tw.pair_text[2] - '0';
    if (a < 0 || a >= kInnCount || b < 0 || b >= kInnCount) continue;
    overload[a] = static_cast<int16_t>(overload[a] + tw.charge);
    overload[b] = static_cast<int16_t>(overload[b] + tw.charge);
  }
  // The own inn is cleared, so its line counts its full total and it adds nothing to the overload
  // sum in the foot. In the inn 1 test record, twine 0-1 had given it 3.
  overload[i] = 0;

  const formatted sign = inns_sign_text(inn, l.zi);
  // w and the label pad's size are passed to %.*s as ints, so exactly the cut-out blanks are
  // printed.
  const own_text wide = twines_pad(kWideIndent);
  const int w = static_cast<int>(wide.size());
  const own_text label_pad = twines_pad(kWideLabelIndent);
  // The narrow header leaves out the inn's word; the wide one adds chosen_words[0] after the sign.
  if (l.narrow)
    dst += molk_strf(C_BLUE " .'''''''''''''''''''''''''''''''''''''''''' -\n" C_BLUE "     " C_YELLOW "%s " C_RESET
                            "'" C_MAGENTA "%s" C_RESET "' " C_BLUE "-- -- --\n" C_BLUE
                            " . - — — ————————————————— . ———" C_GREEN "—" C_MAGENTA "'" C_GREEN "—" C_BLUE
                            "—————————`.\n",
                     pick(l.lang, kTabletLabel), sign);
  else
    dst += molk_strf(C_BLUE " %.*s     .''''''''''''''''''''''''''''''''''''''''''''''''''''' -\n" C_BLUE
                            " %.*s" C_YELLOW "%s " C_RESET "'" C_MAGENTA "%s" C_RESET "' " C_BLUE "-- " C_GREEN
                            "%s\n" C_BLUE " %.*s    . - — — ————————————————— . '——" C_GREEN "." C_MAGENTA "'" C_GREEN
                            "." C_BLUE "——`.\n",
                     w, wide, static_cast<int>(label_pad.size()), label_pad, pick(l.lang, kTabletLabel), sign,
                     inn.chosen_words[0], w, wide);

  for (int j = 0; j < kInnCount; ++j) {
    const const_qualt& other = tp.inns[j];
    // The own line comes from own_strokes in cyan; each other digit j comes from other_strokes
    // with its overload, in magenta. The count printed after it is total less overload, which on
    // the own line is the plain total because overload[i] is 0.
    const formatted stroke_line = j == i ? own_strokes(inn, l.zi) : other_strokes(other, overload[j]);
    // Right-aligns the strokes to 23 signs. Strokes texts stop at 22 signs, so at least one blank
    // is left.
    const own_text pad = twines_pad(kStrokesColumn - signs_in_multibyte_s(stroke_line));
    const own_text colour = j == i ? own_text(C_CYAN) : own_text(C_MAGENTA);
    if (l.narrow)
      dst += molk_strf("%.*s " C_RED "|" C_GREEN " %s%s " C_RED ": " C_BLUE "%2d` " C_CYAN "%s\n",
                       static_cast<int>(pad.size()), pad, colour, stroke_line, other.total - overload[j],
                       other.chosen_words[0]);
    else
      dst += molk_strf("%.*s " C_RED "|" C_GREEN " %s%s " C_RED ":  " C_CYAN "| " C_BLUE "%2d` " C_CYAN "%s\n",
                       static_cast<int>(pad.size()), pad, colour, stroke_line, other.total - overload[j],
                       other.chosen_words[0]);
  }

  const int charges = inn.total_with_charges - inn.total;
  // all is every inn's total, less the summed overloads, plus this inn's charges. For inn 1 of the
  // test record that is 36 - 18 + 13 = 31.
  const int all = inns_amount(tp.inns) - sum_iarr(overload, kInnCount) + charges;
  // The narrow foot puts the total of all inns on a line of its own.
  if (l.narrow)
    dst += molk_strf(C_BLUE " '.............................. - - - - - - '\n    ':| %s " C_MAGENTA "%-2d " C_BLUE
                     "| %s " C_YELLOW "%-2d " C_BLUE "|:'\n      ' ————— :| %s " C_CYAN "%-2d " C_BLUE
                     "|: —————— '\n\n\n",
                     pick(l.lang, kOverchargeFor), charges, pick(l.lang, kChargedFor), inn.total_with_charges,
                     pick(l.lang, kTotalInns), all);
  else
    dst += molk_strf(C_BLUE
                     " %.*s '................................................. - - - - '\n %.*s    ':| %s " C_MAGENTA
                     "%-2d " C_BLUE "| %s " C_YELLOW "%-2d " C_BLUE "| %s " C_CYAN "%-2d " C_BLUE "|:'\n\n\n",
                     w, wide, w, wide, pick(l.lang, kOverchargeFor), charges, pick(l.lang, kChargedFor),
                     inn.total_with_charges, pick(l.lang, kTotalInns), all);
}

}  // namespace

// Builds the whole side before the single append: the high border with one empty line, the ten
// tablets in digit order, then the low border with two.
void prtrt_constr___twine__tablets_of_overloads(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const twines_layout l = inns_layout_of(cfg);
  formatted side;
  constr___twines__hi_border(side, pick(l.lang, kOverloadsTitle), 1, l.narrow);
  for (int i = 0; i < kInnCount; ++i) tablet(side, tp, i, l);
  constr___twines__lo_border(side, 2, l.narrow);
  out.append(side);
}
