// Trine view 4: the trines by growing force, in numbered groups of equal
// force, each trine a card 24 columns wide with its digits, keys and words.
#include <algorithm>
#include <string>
#include <vector>

#include "base/bilingual.h"
#include "portraits/planes/trines.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/output.h"

namespace {

constexpr int kCardSigns = 24;     // columns of one card
// A word of exactly this many signs fills a cell with one blank before it and two after; a wider
// word is cut to this many signs.
constexpr int kCellWordCap = 21;   // widest word a card's cell shows whole
// Left margin before the first card of every line: 7 blanks, three 24-column cards and two
// one-column gaps make 81 columns on the wide page.
constexpr own_text kLead = "       ";

// 7 blanks, then count copies of text, each later copy after the separator in red.
void triqualts_view_4__append_4_separators(formatted& dst, int count, own_text text, own_text separator) {
  dst += kLead;
  // With a count of 0 only the margin is written, so the line stays blank.
  for (int q = 0; q < count; ++q) {
    if (q > 0) {
      // Red is set again before each separator, so the separator's colour does not depend on where
      // the previous copy left off.
      dst += C_RED;
      dst += separator;
    }
    dst += text;
  }
}

// Word rows r = 0 .. names_count - 1 of list j of each card.
void word_rows(formatted& dst, const trines_layout& l, const std::vector<const triqualt*>& cards, size_t j,
               own_text later_lead) {
  formatted cell;
  // The room check runs once per row, so a started row is always finished. A count of zero or less
  // draws no rows at all, and the count is a 16-bit signed reading of the configuration.
  for (int r = 0; r < l.names_count && dst.size() <= l.room; ++r) {
    for (size_t q = 0; q < cards.size(); ++q) {
      // later_lead holds a red bar followed by the list's own colour, so the words after each bar
      // go back to green or cyan.
      dst += q == 0 ? kLead : later_lead;
      cell.clear();
      // Row r takes word r of list j. The one-card test shows a row past the end of a list drawn
      // as a blank 24-column cell.
      triqualts_view_4__prepare_single_word(cell, cards[q]->word_lists[j].at(static_cast<size_t>(r)));
      dst += cell;
    }
    dst += "\n";
  }
}

// One line of cards: the trines at positions next .. next + n - 1 of the order.
void triqualts_view_4__append_one_line(formatted& dst, const trines_layout& l, std::span<const triqualt> trines,
                                       std::span<const int> order, size_t next, size_t n) {
  // Gathers at most n cards and stops early at the end of the order, so count can be smaller than
  // n.
  std::vector<const triqualt*> cards;
  for (size_t q = 0; q < n && next + q < order.size(); ++q) cards.push_back(&trines[static_cast<size_t>(order[next + q])]);
  const int count = static_cast<int>(cards.size());
  // Cards after the first are set off by one blank, the same single column the separator lines put
  // between copies, so the card columns stay aligned.
  const auto card_lead = [&](size_t q) { dst += q == 0 ? kLead : own_text(" "); };
  const std::string& k1 = l.k1;
  const std::string& k2 = l.k2;

  dst += "\n";
  // Each of the three trine signs goes through trine_digits_text on its own, so a 0 becomes the zi
  // sign when zi is on; trine 147 draws as '1--4--7'.
  for (size_t q = 0; q < cards.size(); ++q) {
    const triqualt& t = *cards[q];
    card_lead(q);
    dst += molk_strf(C_RED "       '" C_BOLD_GREEN "%s" C_BLUE "--" C_BOLD_GREEN "%s" C_BLUE "--" C_BOLD_GREEN
                           "%s" C_RED "'        ",
                     trine_digits_text(std::string_view(t.trine_text, 1), l.zi),
                     trine_digits_text(std::string_view(t.trine_text + 1, 1), l.zi),
                     trine_digits_text(std::string_view(t.trine_text + 2, 1), l.zi));
  }
  dst += "\n";
  triqualts_view_4__append_4_separators(dst, count, C_RED "    ---------------     ", "+");
  dst += "\n";
  // The subjective key pairs with objective key 0 here and with keys 1 and 2 in the next two rows;
  // for trine 147 the tests show я.3|в.7, я.3|в.1 and я.3|в.4.
  for (size_t q = 0; q < cards.size(); ++q) {
    card_lead(q);
    dst += molk_strf(C_BOLD_CYAN "     ." C_MAGENTA "|" C_GREEN " %s.%c|%s.%c " C_MAGENTA "|" C_BOLD_CYAN
                                 ".      " C_RED,
                     k1, cards[q]->subjective_key, k2, cards[q]->objective_keys[0]);
  }
  dst += "\n";
  for (int k = 1; k <= 2; ++k) {
    for (size_t q = 0; q < cards.size(); ++q) {
      card_lead(q);
      dst += molk_strf(C_RED "     .|" C_CYAN " %s.%c|%s.%c " C_RED "|.      ", k1, cards[q]->subjective_key, k2,
                       cards[q]->objective_keys[k]);
    }
    dst += "\n";
  }
  triqualts_view_4__append_4_separators(dst, count, C_RED "        '''''''         ", ".");
  dst += "\n";
  triqualts_view_4__append_4_separators(dst, count, C_RED "                        ", "|");
  dst += "\n";
  // Each word list gets its colour before its rows: list 0 is green, lists 1 and 2 are cyan.
  dst += C_GREEN;
  word_rows(dst, l, cards, 0, C_RED "|" C_GREEN);
  triqualts_view_4__append_4_separators(dst, count, C_RED " -                    - ", "|");
  dst += "\n";
  dst += C_CYAN;
  word_rows(dst, l, cards, 1, C_RED "|" C_CYAN);
  triqualts_view_4__append_4_separators(dst, count, C_RED " -                    - ", "|");
  dst += "\n";
  dst += C_CYAN;
  word_rows(dst, l, cards, 2, C_RED "|" C_CYAN);
  // This separator closes the card line; the caller draws the dashed rule under it.
  triqualts_view_4__append_4_separators(dst, count, C_RED "         ~ ~ ~          ", "'");
  dst += "\n";
}

// The two widths take the labels in a different order: the narrow heading puts the group first and
// spreads over two lines, while the wide one puts force, count and group on one line.
void group_heading(formatted& dst, const trines_layout& l, int force, int count, int group) {
  const own_text force_label = pick(l.lang, "трины по числу", "trines with quantity");
  const own_text count_label = pick(l.lang, "количество", "amount");
  const own_text group_label = pick(l.lang, "набор", "group");
  // On the wide page the top rule is shorter than the closing rule and ends at its dot, so no
  // heading line runs past an 88-column page.
  if (l.narrow)
    dst += molk_strf(C_RED " . ------------------------------------------- .\n" C_RED "    " C_RESET "|" C_BLUE
                           " %s " C_MAGENTA "%2d." C_RED "  *_*_*  " C_RESET "| " C_GREEN "%s" C_RED " : " C_BOLD_CYAN
                           "`" C_BLUE "%2d\n" C_RESET "                        |" C_BLUE " %s" C_RED " : " C_GREEN
                           "%-2d\n" C_GREEN " ' ------------------------------------------- .\n",
                     group_label, group, force_label, force, count_label, count);
  else
    dst += molk_strf(C_RED " . -------------------------------------- .\n" C_RED "     *_*_*  " C_GREEN "%s" C_RED " : " C_BOLD_CYAN "`" C_BLUE "%2d          " C_RESET
                           "|" C_BLUE " %s" C_RED " : " C_GREEN "%-2d       " C_RESET "|" C_BLUE " %s" C_RED
                           " : " C_MAGENTA "%d. \n" C_GREEN
                           " ' ---------------------------------------------------------------------------------- .\n",
                     force_label, force, count_label, count, group_label, group);
}

}  // namespace

// Every result is 24 signs. Below the cap, side = (22 - w) / 2 blanks go on each side, plus one
// leading and one trailing blank, plus one more for an odd w. For example 'дом' (w = 3) gives side
// 9: 10 blanks, the word, then 11 blanks.
void triqualts_view_4__prepare_single_word(formatted& cell, composed word) {
  formatted cut;
  cut += word;
  int w = signs_in_multibyte_s(word);
  // The cut counts signs, not bytes, so multibyte letters stay whole: 25 'я' become 21 'я'.
  if (w > kCellWordCap) {
    cut.truncate(signs_prefix_len(word, kCellWordCap));
    w = kCellWordCap;
  }
  if (w == kCellWordCap) {
    cell += " ";
    cell += cut;
    cell += "  ";
    return;
  }
  // Words of even width below 7 sit one column left of centre.
  const bool short_even = w % 2 == 0 && w < 7;
  const size_t side = static_cast<size_t>((22 - w) / 2);
  cell += " ";
  // For 'ab' the left side gets 9 blanks instead of 10, and the blank added after the word keeps
  // the total at 24.
  cell.append_blanks(side - (short_even ? 1 : 0));
  cell += cut;
  cell.append_blanks(side);
  // An odd width leaves 21 - w blanks for the two sides, so this blank makes up the missing
  // column.
  if (w % 2 == 1) cell += " ";
  if (short_even) cell += " ";
  cell += " ";
}

void prtrt_constr___trine__ALL_qualts_view_4(formatted& dst, const trines_layout& l,
                                             std::span<const triqualt> trines) {
  // The force order puts equal forces side by side, so each group's trines are one run of
  // positions, and next walks through that run.
  const std::vector<int> order = trines_by_force(trines);
  std::vector<int> forces;
  // The forces are collected in order of first appearance along the ascending order, so groups are
  // numbered from the smallest force up.
  for (int i : order) {
    const int f = trines[static_cast<size_t>(i)].force;
    if (std::find(forces.begin(), forces.end(), f) == forces.end()) forces.push_back(f);
  }
  constr___trines__header(dst, l, pick(l.lang, "троичные ины, обзор 4-ый", "trinary inns, 4th view"), 1);
  dst += "\n";
  const size_t per_line = l.narrow ? 1 : 3;
  size_t next = 0;
  int group = 0;
  for (int f : forces) {
    // Once the text is past the room, no further group is composed. The footer still follows, and
    // the caller refuses a side that does not fit as a whole.
    if (dst.size() > l.room) break;
    // Counting over all trines gives the length of the group's run in the order, because that run
    // holds exactly the trines of force f.
    const size_t count = static_cast<size_t>(
        std::count_if(trines.begin(), trines.end(), [f](const triqualt& t) { return t.force == f; }));
    // Groups are numbered from 1.
    group_heading(dst, l, f, static_cast<int>(count), ++group);
    for (size_t left = count; left > 0;) {
      // A wide page takes three cards a line and a narrow page one: four cards of one force give a
      // wide line of 3 and then a line of 1.
      const size_t n = std::min(left, per_line);
      triqualts_view_4__append_one_line(dst, l, trines, order, next, n);
      next += n;
      left -= n;
      // A dashed rule follows every line of cards, including the last line of the group.
      dst += l.narrow ? own_text(C_BLUE " ' - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ '\n")
                      : own_text(C_BLUE " ' - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ - _ -  '\n");
    }
    dst += l.narrow ? own_text(C_GREEN " ' ___________________________________________ '\n" C_RED
                              "            ---------------------------         \n" C_RESET "\n\n\n")
                    : own_text(C_GREEN " ' __________________________________________________________________________________ '\n" C_RED
                              "            ------------------------------------------------------------------         \n" C_RESET
                              "\n\n\n");
  }
  // With no trines the loop is skipped, so only the header, one blank line and this footer remain.
  constr___trines__footer(dst, l, 0);
}
