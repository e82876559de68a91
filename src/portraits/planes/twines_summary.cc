// The twines summary ("tw-note"): four ranked lists of inns and twines.
// Each list has its own exchange order; equal values come out as those
// exchanges leave them, which a stable sort would not reproduce for list 2.
#include <array>
#include <string>
#include <utility>

#include "base/bilingual.h"
#include "portraits/planes/inns.h"
#include "portraits/planes/twines.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"

namespace {

// Title of the summary side; it opens with C_RESET before its text.
constexpr bi_text kSummaryTitle = {C_RESET "сведения о краевых инах и двуинах кроны времени",
                                   C_RESET "notes for borderline inns and twines of krone of time-name"};
// Heads indexed by list number 0 to 3, the same index kWideHeadIndent uses.
constexpr bi_text kListHeads[4] = {
    {"частотность инов:", "frequency of inns:"},
    {"самый частый двуин на каждый ин:", "most frequent twine on each inn:"},
    {"частотность всех двуинов на каждый ин:", "frequency of all twines on each inn:"},
    {"предел перегрузки каждого ина:", "limit of overload of each inn:"},
};
// Blanks before the heads of the four lists in the wide layout; narrow heads take 4.
constexpr int kWideHeadIndent[4] = {32, 26, 24, 27};
constexpr int kNarrowHeadIndent = 4;

// Inns 1 to 9 in the lists 2 to 4.
constexpr int kRanked = 9;


// Layout shared by the four lists. indent opens every row, and column is the width in signs that
// the left-hand name is padded to before the right-hand entry begins.
struct summary_layout {
  twines_layout l;
  own_text indent;  // before every row
  int column;       // signs of the left-hand name column
};

// Counts signs rather than bytes, so a Cyrillic word pads like a Latin one of the same length. A
// name wider than the column gives a negative count, which twines_pad turns into no blanks, so the
// right entry follows straight on.
int pad_after(std::string_view name, int column) { return column - static_cast<int>(signs_in_multibyte_s(name)); }

// Head of one list: cyan, indented by the layout's blanks, a bullet and the head, then an empty
// line.
void list_head(formatted& dst, int list, const summary_layout& s) {
  const int blanks = s.l.narrow ? kNarrowHeadIndent : kWideHeadIndent[list];
  dst += C_CYAN;
  dst += twines_pad(blanks);
  dst += molk_strf("• %s\n\n", pick(s.l.lang, kListHeads[list]));
}

// Closes a list with a blue rule framed by newlines, then one more empty line before the next
// head.
void list_rule(formatted& dst, bool narrow) {
  dst += narrow ? own_text(C_BLUE "\n-----------------------------------------------\n")
                : own_text(C_BLUE "\n----------------------------------------------------------------------------------------\n");
  dst += "\n";
}

// List 1: the ten inns by total, largest first; equal totals keep digit order.
void frequency_of_inns(formatted& dst, const time_portrait& tp, const summary_layout& s) {
  // place starts as digits 0 to 9. Ten passes that exchange neighbours only on a strictly smaller
  // total sort it largest first, and equal totals never pass each other.
  std::array<int, kInnCount> place{};
  for (int d = 0; d < kInnCount; ++d) place[d] = d;
  for (int pass = 0; pass < kInnCount; ++pass)
    for (int p = 0; p + 1 < kInnCount; ++p)
      if (tp.inns[place[p]].total < tp.inns[place[p + 1]].total) std::swap(place[p], place[p + 1]);
  // Five rows of two: the left entry is place r + 6 and the right is place r + 1, so places 6 to
  // 10 stand beside places 1 to 5. For totals 3 5 0 3 2 4 5 4 1 9, row one pairs inn 0 with inn 9.
  // Only the left name is padded.
  for (int r = 0; r < 5; ++r) {
    const const_qualt& left = tp.inns[place[r + 5]];
    const const_qualt& right = tp.inns[place[r]];
    const word_slot& name = left.chosen_words[0];
    const own_text pad = twines_pad(pad_after(name, s.column));
    dst += molk_strf(C_RESET "%s'" C_MAGENTA "%s" C_RESET "'" C_RED ":" C_BLUE "`%d " C_GREEN "%s%.*s" C_RESET
                             "'" C_MAGENTA "%s" C_RESET "'" C_RED ":" C_BLUE "`%d " C_GREEN "%s\n",
                     s.indent, inns_sign_text(left, s.l.zi), left.total, name, static_cast<int>(pad.size()),
                     pad, inns_sign_text(right, s.l.zi), right.total, right.chosen_words[0]);
  }
}

// List 2: the leading twine of each inn 1 to 9 (the largest charge, the later
// twine winning a tie), ordered by exchanging neighbours whenever the left
// charge is not larger than the right one.
void most_frequent_twines(formatted& dst, const time_portrait& tp, const summary_layout& s) {
  // pos points into the record's twines, so the exchanges move pointers and leave the twines in
  // place.
  std::array<const compen_qualt*, kRanked> pos{};
  for (int d = 1; d < kInnCount; ++d) {
    // Starting from the first twine and replacing on >= makes the last of the equal largest
    // charges the lead. In the test record, inn 9's 0-9 and 3-6 both carry 3, so 3-6 leads.
    const compen_qualt* lead = &tp.inns[d].inn_twines[0];
    for (const compen_qualt& tw : tp.inns[d].inn_twines)
      if (tw.charge >= lead->charge) lead = &tw;
    pos[d - 1] = lead;
  }
  // Neighbours are also exchanged when their charges are equal, so tied twines change places on
  // each pass. Their final order depends on the nine full passes.
  for (int pass = 0; pass < kRanked; ++pass)
    for (int p = 0; p + 1 < kRanked; ++p)
      if (!(pos[p]->charge > pos[p + 1]->charge)) std::swap(pos[p], pos[p + 1]);
  // Four rows pair places 5 to 8 on the left with places 1 to 4 on the right, and place 9 follows
  // alone. Each entry shows the pair text, the charge and the root inn's first word.
  for (int r = 1; r <= 4; ++r) {
    const compen_qualt& left = *pos[r + 3];
    const compen_qualt& right = *pos[r - 1];
    const word_slot& word = left.root_words[0];
    const own_text pad = twines_pad(pad_after(word, s.column));
    dst += molk_strf("%s" C_MAGENTA C_GREEN "%s" C_MAGENTA " " C_RED ":" C_BLUE "`%d " C_GREEN
                     "%s%.*s" C_MAGENTA C_GREEN "%s" C_MAGENTA " " C_RED ":" C_BLUE "`%d " C_GREEN "%s\n",
                     s.indent, left.pair_text, left.charge, word, static_cast<int>(pad.size()), pad, right.pair_text,
                     right.charge, right.root_words[0]);
  }
  const compen_qualt& last = *pos[kRanked - 1];
  dst += molk_strf("%s" C_MAGENTA C_GREEN "%s" C_MAGENTA " " C_RED ":" C_BLUE "`%d " C_GREEN "%s\n", s.indent,
                   last.pair_text, last.charge, last.root_words[0]);
}

// Lists 3 and 4: the inns 1 to 9 by value, largest first; equal values keep digit order.
void inns_by(formatted& dst, const time_portrait& tp, const summary_layout& s, int (*value)(const const_qualt&)) {
  // Ranks inns 1 to 9 by the caller's value with the same strict exchanges as list 1. The rows
  // follow list 2's layout: four pairs, then place 9 alone.
  std::array<const const_qualt*, kRanked> pos{};
  for (int d = 1; d < kInnCount; ++d) pos[d - 1] = &tp.inns[d];
  for (int pass = 0; pass < kRanked; ++pass)
    for (int p = 0; p + 1 < kRanked; ++p)
      if (value(*pos[p]) < value(*pos[p + 1])) std::swap(pos[p], pos[p + 1]);
  for (int r = 1; r <= 4; ++r) {
    const const_qualt& left = *pos[r + 3];
    const const_qualt& right = *pos[r - 1];
    const word_slot& name = left.chosen_words[0];
    const own_text pad = twines_pad(pad_after(name, s.column));
    dst += molk_strf(C_RESET "%s'" C_MAGENTA "%c" C_RESET "'" C_RED ":" C_BLUE "`%d " C_GREEN "%s%.*s" C_RESET
                             "'" C_MAGENTA "%c" C_RESET "'" C_RED ":" C_BLUE "`%d " C_GREEN "%s\n",
                     s.indent, left.p_sign, value(left), name, static_cast<int>(pad.size()), pad, right.p_sign,
                     value(right), right.chosen_words[0]);
  }
  const const_qualt& last = *pos[kRanked - 1];
  dst += molk_strf(C_RESET "%s'" C_MAGENTA "%c" C_RESET "'" C_RED ":" C_BLUE "`%d " C_GREEN "%s\n", s.indent,
                   last.p_sign, value(last), last.chosen_words[0]);
}

// The charges the fill added over the inn's plain total; ranked in list 3.
int charge_sum(const const_qualt& inn) { return inn.total_with_charges - inn.total; }
// The inn's total with charges; ranked in list 4.
int overload_limit(const const_qualt& inn) { return inn.total_with_charges; }

}  // namespace

void prtrt_constr___twine__twines_summary(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  // Narrow rows open with one blank and pad names to 16 signs; wide rows open with seven blanks
  // and pad to 30.
  summary_layout s;
  s.l = inns_layout_of(cfg);
  s.indent = s.l.narrow ? own_text(" ") : own_text("       ");
  s.column = s.l.narrow ? 16 : 30;
  formatted side;
  // Order: the high border with one empty line, a rule, each list head with its list and closing
  // rule in turn, then the low border with two empty lines.
  constr___twines__hi_border(side, pick(s.l.lang, kSummaryTitle), 1, s.l.narrow);
  side += s.l.narrow ? own_text(C_BLUE "-----------------------------------------------\n\n")
                     : own_text(C_BLUE "----------------------------------------------------------------------------------------\n\n");
  list_head(side, 0, s);
  frequency_of_inns(side, tp, s);
  list_rule(side, s.l.narrow);
  list_head(side, 1, s);
  most_frequent_twines(side, tp, s);
  list_rule(side, s.l.narrow);
  list_head(side, 2, s);
  inns_by(side, tp, s, charge_sum);
  list_rule(side, s.l.narrow);
  list_head(side, 3, s);
  inns_by(side, tp, s, overload_limit);
  list_rule(side, s.l.narrow);
  constr___twines__lo_border(side, 2, s.l.narrow);
  out.append(side);
}
