/*
 * Draws the digit totals of a time portrait, tp.inns[d].total, in three linear forms into an
 * out_buf. The quantities view writes all ten totals in one formatted call. The strokes and
 * combined views both draw stroke_lines(tp) lines, a number set by the largest total. For each
 * line k, every column shows either a mark for no strokes left or the strokes from 6k + 1 on, with
 * the columns ordered 1 to 9, then 0. The combined view adds a heading, a line of stars and a line
 * of counts aligned under the columns.
 */
#include "portraits/linear_views.h"

#include <string>

#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/output.h"

namespace {

constexpr int kStrokesPerLine = 6;
// Columns run from 1 to 9 with 0 last, and 0's column is the narrow one in the stroke, star and
// count lines.
constexpr int kDigitOrder[kInnCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
constexpr std::string_view kBlanks = "      ";  // six, cut by "%.*s"

// 45 dashes with a blank between each two: 89 signs.
formatted rule_of_89() { return "-" + repeated(" -", 44); }

// Strokes of 0 are magenta, and strokes of every other digit bold green.
own_text stroke_colour(int d) { return d == 0 ? own_text(C_MAGENTA) : own_text(C_BOLD_GREEN); }

// If no total is above zero this gives 0, and the stroke views then draw no stroke lines.
int largest_total(const time_portrait& tp) {
  int most = 0;
  for (const const_qualt& inn : tp.inns)
    if (inn.total > most) most = inn.total;
  return most;
}

// Lines of six strokes the largest total needs.
int stroke_lines(const time_portrait& tp) { return (largest_total(tp) + kStrokesPerLine - 1) / kStrokesPerLine; }

// Strokes 6k+1 on of a digit: its sign repeated as often as its total.
std::string strokes_from(const const_qualt& inn, int k) {
  // Called only while total > 6k, so the count is positive. It may pass six, and the caller's
  // precision of 6 cuts it: a total of 13 gives 6, 6, then 1 stroke for k = 0, 1, 2.
  const int from = k * kStrokesPerLine;
  return std::string(static_cast<size_t>(inn.total - from), inn.p_sign);
}

void append_stroke_line_plain(const time_portrait& tp, int k, out_buf& out) {
  formatted line;
  for (int d : kDigitOrder) {
    const const_qualt& inn = tp.inns[d];
    const own_text lead = d == 1 ? own_text(C_RED "|") : own_text(C_RED "  |");
    // A zero total shows a dash. A total used up by earlier lines shows a dash and five blanks.
    // Otherwise the column shows up to six strokes, padded to 6 signs (1 for digit 0).
    if (inn.total == 0) {
      line += molk_strf("%s-%.*s", lead, d == 0 ? 1 : 6, kBlanks);
    } else if (inn.total <= k * kStrokesPerLine) {
      line += molk_strf("%s-%.5s", lead, kBlanks);
    } else {
      line += molk_strf("%s%s%-*.*s", lead, stroke_colour(d), d == 0 ? 1 : 6, kStrokesPerLine,
                        strokes_from(inn, k));
    }
  }
  line += "\n";
  out.append(line);
}

void append_stroke_line_combined(const time_portrait& tp, int k, out_buf& out) {
  formatted line;
  for (int d : kDigitOrder) {
    const const_qualt& inn = tp.inns[d];
    // In all three cases, the columns of digits 1 to 9 stay 7 signs wide (digit 1) or 9 signs
    // wide. A used-up digit drops its bar here, so the bar ends where its strokes do.
    const int pad = d == 0 ? 0 : 6;
    if (inn.total == 0) {
      line += molk_strf("%s-%.*s", d == 1 ? own_text("") : own_text("  "), pad, kBlanks);
    } else if (inn.total <= k * kStrokesPerLine) {
      line += molk_strf("%s%.*s", d == 1 ? own_text(C_RED " ") : own_text(C_RED "   "), pad, kBlanks);
    } else {
      line += molk_strf("%s%s%-*.*s", d == 1 ? own_text(C_RED "|") : own_text(C_RED "  |"), stroke_colour(d), pad,
                        kStrokesPerLine, strokes_from(inn, k));
    }
  }
  line += "\n";
  out.append(line);
}

}  // namespace

// One line per portrait, formatted straight into out: the name, then the totals of
// the digits 1 to 9 in their colours and, past a bar, of 0.
void decyph_one_date__portrait__linear_quantities(const time_portrait& tp, const molk_config&, out_buf& out) {
  // %2d keeps each count two signs wide for totals up to 99, so the columns line up across
  // portraits.
  const const_qualt* inn = tp.inns;
  append_strf(out,
              "\n\n" C_BLUE "[ " C_MAGENTA "%s" C_BLUE " ]    "
              C_BOLD_GREEN "%2d" C_RED ".  :: " C_BOLD_GREEN "%2d" C_RED ".  :: " C_BOLD_GREEN "%2d" C_RED ".  :: "
              C_YELLOW "%2d" C_RED ".  :: " C_YELLOW "%2d" C_RED ".  :: " C_YELLOW "%2d" C_RED ".  :: "
              C_BOLD_CYAN "%2d" C_RED ".  :: " C_BOLD_CYAN "%2d" C_RED ".  :: " C_BOLD_CYAN "%2d" C_RED ". "
              C_CYAN " :" C_MAGENTA "|" C_CYAN ": " C_BLUE "%2d" C_RED ". \n\n",
              tp.mark.calendaric_name_text, inn[1].total, inn[2].total, inn[3].total, inn[4].total, inn[5].total,
              inn[6].total, inn[7].total, inn[8].total, inn[9].total, inn[0].total);
}

void decyph_one_date__portrait__linear_strokes(const time_portrait& tp, const molk_config&, out_buf& out) {
  out.append("\n\n");
  // With a largest total of 13, this is (13 + 5) / 6 = 3 lines.
  const int lines = stroke_lines(tp);
  for (int k = 0; k < lines; ++k) append_stroke_line_plain(tp, k, out);
  const formatted rule = rule_of_89();
  out.append(C_MAGENTA + rule + "\n");
  out.append(C_BLUE + rule + "\n");
}

void decyph_one_date__portrait__linear_combined(const time_portrait& tp, const molk_config&, out_buf& out) {
  const formatted rule = rule_of_89();
  // The rule opens the heading, which gives the calendaric name and the name from the portrait
  // initials.
  formatted head = "\n" C_GREEN + rule + "\n\n" C_YELLOW "> " C_BLUE;
  head += molk_strf(C_BLUE "[ " C_MAGENTA "%s" C_BLUE " ]  ", tp.mark.calendaric_name_text);
  head += molk_strf(C_BLUE "%s " C_YELLOW ":  ", tp.portrait_initials.name);
  head += "\n\n";
  out.append(head);
  const int lines = stroke_lines(tp);
  for (int k = 0; k < lines; ++k) append_stroke_line_combined(tp, k, out);
  formatted tail;
  // A star under each column's bar, then each total in brackets. Both pad digits 1 to 9 to the
  // stroke columns' widths: "*" plus 6 blanks is 7 signs, and "  [nn]" plus 3 blanks is 9.
  for (int d : kDigitOrder)
    tail += molk_strf(d == 1 ? own_text(C_MAGENTA "*%.*s") : own_text(C_MAGENTA "  *%.*s"), d == 0 ? 1 : 6, kBlanks);
  tail += "\n";
  for (int d : kDigitOrder)
    tail += molk_strf(
        d == 1 ? own_text(C_RED "[" C_CYAN "%2d" C_RED "]%.*s") : own_text(C_RED "  [" C_CYAN "%2d" C_RED "]%.*s"),
        tp.inns[d].total, d == 0 ? 0 : 3, kBlanks);
  tail += "\n\n" C_GREEN + rule + "\n\n";
  out.append(tail);
}
