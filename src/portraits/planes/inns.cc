/*
 * Builds the text of five inns sides (a direct three-names list, a pairwise list, five name
 * tablets, a growth table and a growth list) from a time portrait's ten inns, one inn per digit.
 * Each public side reads its layout from the config through inns_layout_of, writes the shared high
 * border, body and low border into one local formatted string, and hands that string to the output
 * buffer in a single append. Column padding is cut from the shared blank run by pad(). Widths are
 * measured in signs rather than bytes, so Cyrillic words line up with Latin ones.
 */
#include "portraits/planes/inns.h"

#include <algorithm>
#include <cstdint>

#include "base/bilingual.h"
#include "portraits/planes/express.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/frames.h"
#include "base/output.h"

namespace {

constexpr std::string_view kBlanks = kInnsBlanks;

// Width of a pad: never negative, never past the blank run.
int pad(int n) { return std::clamp(n, 0, kInnsPadRun); }

// Widths are counted in signs, not bytes: in the tests "вода" (eight bytes) is padded like a
// four-letter word, with 18 - 4 = 14 blanks.
int signs(std::string_view s) { return signs_in_multibyte_s(s); }


// Occurrences of the inn's digit in its rows, up to the -1 that ends them.
int row_count_of(const const_qualt& inn) {
  // If no -1 appears within kTritrixRows slots, all kTritrixRows rows are counted.
  int r = 0;
  while (r < kTritrixRows && inn.row_counts[r] != -1) ++r;
  return r;
}

// Column heads of the three-names lists.
struct list_heads {
  own_text yuk;
  own_text name1;
  own_text name2;
  own_text name3;
  own_text count;
  own_text quantity;
};

// Only lang 1 picks English; any other value gives the Russian heads, whose trailing blanks keep
// their columns as wide as the English ones.
list_heads heads_of(const inns_layout& l) {
  if (l.lang == 1) return {"yuk", "name-1", "name-2", "name-3", "count", "quantity"};
  return {"юк ", "имя-1 ", "имя-2 ", "имя-3 ", "число", "коль"};
}

// The narrow second part of a list line: names 2 and 3 of one inn.
void narrow_names_2_3(formatted& dst, const const_qualt& inn, const inns_layout& l) {
  // Name 2 is padded to 21 signs and name 3 to 16; a longer name gets no pad and pushes the line
  // wider.
  const word_slot& n2 = inn.chosen_words[1];
  const word_slot& n3 = inn.chosen_words[2];
  dst += molk_strf(C_RESET " '" C_MAGENTA "%s" C_RESET "' | " C_RED C_CYAN "%s%.*s " C_RED " " C_CYAN "%s%.*s \n",
                   inns_sign_text(inn, l.zi), n2, pad(21 - signs(n2)), kBlanks, n3, pad(16 - signs(n3)),
                   kBlanks);
}

// One group of the pairwise list: the inns of digits a and b (b < 0: a alone).
struct inn_group {
  int a;
  int b;
};
// Digits summing to 9 share a group (1+8, 2+7, 3+6, 4+5); 0 and 9 stand alone, 0 first and 9 last.
// This is the order the pairwise list prints.
constexpr inn_group kComplementGroups[] = {{0, -1}, {1, 8}, {2, 7}, {3, 6}, {4, 5}, {9, -1}};
// Digits 1 to 9 come first and 0 comes last, as in the direct lists and the growth list.
constexpr int kDirectOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// Strokes of a name tablet: "+ " per occurrence (at most 33), cut when they reach limit bytes.
struct tablet_strokes {
  formatted text;
  own_text count_colour;
};

// Each stroke is two bytes. With the narrow limit 12, a count of 9 gives 18 bytes ≥ 12, so the
// text is cut to 8 bytes ("+ + + + "), a red "+" and blue ".." are added, and the count goes
// yellow. A count of 3 gives 6 bytes and ends in "}" with a blue count. A count of 0 gives just
// "}".
tablet_strokes tablet_strokes_of(int count, size_t limit) {
  tablet_strokes s;
  for (int i = 0; i < count && i < 33; ++i) s.text += "+ ";
  if (s.text.size() >= limit) {
    s.text.truncate(limit - 4);
    s.text += C_RED "+" C_BLUE "..";
    s.count_colour = C_YELLOW;
  } else {
    s.text += C_RED "}";
    s.count_colour = C_BLUE;
  }
  return s;
}

// Index of the last candidate shown: the end of the run of filled slots from the first.
size_t last_candidate(const const_qualt& inn) {
  // Slot 0 is never tested, so a list that is empty or holds one slot gives 0. The first tablet
  // row therefore always reads slot 0, even when it is empty.
  size_t i = 1;
  while (i < inn.candidate_words.size() && !inn.candidate_words.at(i).empty()) ++i;
  return i - 1;
}

// The five tablets. Composing stops once the text passes room: the output
// buffer would refuse it whole anyway, so nothing larger is ever built.
formatted compose_name_tablets(const const_qualt* inns, int names_count, int first_index, const inns_layout& l,
                                 size_t room) {
  // Narrow tablets are 34 columns wide with a two-blank indent; wide ones are 55 with seven
  // blanks. limit caps the strokes text of each side.
  const int w = l.narrow ? 34 : 55;
  const own_text indent = l.narrow ? own_text("  ") : own_text("       ");
  const size_t limit = l.narrow ? 12 : 22;
  formatted s;
  constr___inns__hi_border(s, pick(l.lang, C_RESET "плитки с именами инов кроны времени",
                                   C_RESET "name tablets for inns of time-name krone"), 0, l.narrow);
  // Each tablet pairs digit d with 9 - d: 1|8, 2|7, 3|6, 4|5 and 9|0.
  for (int d : {1, 2, 3, 4, 9}) {
    const const_qualt& a = inns[d];
    const const_qualt& c = inns[9 - d];
    s += molk_strf(C_MAGENTA "%s  -          %.*s- \n", indent, pad(w - 23), kBlanks);
    s += molk_strf("%s— " C_BOLD_MAGENTA "%c" C_MAGENTA " — %.*s — " C_BOLD_MAGENTA "%s" C_MAGENTA " — \n", indent,
                   a.p_sign, pad(w - 19), kBlanks, inns_sign_text(c, l.zi));
    const tablet_strokes sa = tablet_strokes_of(a.total, limit);
    const tablet_strokes sc = tablet_strokes_of(c.total, limit);
    // p estimates the left strokes width (two per stroke, capped at limit - 2) so the right half
    // stays aligned. For narrow total 9: min(18, 10) = 10, pad(34 - 34) = 0.
    const int p = std::min(2 * a.total, static_cast<int>(limit) - 2);
    s += molk_strf(C_MAGENTA "%s : " C_BOLD_GREEN "%s " C_BOLD_CYAN "`%s%-2d   %.*s" C_MAGENTA "  : " C_BOLD_GREEN
                             "%s " C_BOLD_CYAN "`%s%-2d\n",
                   indent, sa.text, sa.count_colour, a.total, pad(w - (p + 24)), kBlanks, sc.text, sc.count_colour,
                   c.total);
    s += molk_strf(C_BOLD_BLUE "%s  - " C_BLUE "===============%.*s" C_BOLD_BLUE "- " C_BLUE "===============\n", indent,
                   pad(w - 29), kBlanks);
    const size_t last_a = last_candidate(a), last_c = last_candidate(c);
    // Clamping into [0, last] means an index past the filled candidates starts at the inn's last
    // one. With four candidates and index 99, the first row shows candidate 3.
    const int64_t start_a = std::clamp<int64_t>(first_index, 0, static_cast<int64_t>(last_a));
    const int64_t start_c = std::clamp<int64_t>(first_index, 0, static_cast<int64_t>(last_c));
    // A zero or negative names_count adds no name rows, but the tablet frame is still drawn.
    for (int k = 0; k < names_count && s.size() <= room; ++k) {
      const size_t ia = static_cast<size_t>(start_a + k), ic = static_cast<size_t>(start_c + k);
      // Rows past the last filled candidate show the placeholder "---/---". Each side of a tablet
      // runs out on its own.
      const composed na = ia <= last_a ? composed(a.candidate_words.at(ia)) : composed("---/---");
      const composed nc = ic <= last_c ? composed(c.candidate_words.at(ic)) : composed("---/---");
      s += C_BLUE;
      s += indent;
      s += "  : " C_CYAN;
      s += na;
      s += C_BLUE;
      s.append_blanks(static_cast<size_t>(pad(w - (signs(na.view()) + 14))));
      s += ": " C_CYAN;
      s += nc;
      s += C_BLUE "\n";
    }
    s += molk_strf("%s  * ---------------%.*s* ---------------\n\n", indent, pad(w - 29), kBlanks);
  }
  constr___inns__lo_border(s, 1, l.narrow);
  return s;
}

// One row of the growth table: the running count of the digit after every row.
void prtrt_constr___inns__growth_table__entry(formatted& s, const const_qualt& inn, int rows, const inns_layout& l) {
  const formatted sign = inns_sign_text(inn, l.zi);
  if (l.narrow) {
    s += molk_strf(C_BLUE "'" C_MAGENTA "%s" C_BLUE "'  ", sign);
  } else {
    const word_slot& name = inn.chosen_words[0];
    s += molk_strf(C_BLUE "  '" C_MAGENTA "%s" C_BLUE "'    " C_CYAN "%s %.*s  ", sign, name,
                   pad(18 - signs(name)), kBlanks);
  }
  // The first row's count stands before the first "|" and is shown as " - " when zero. Each later
  // row gets its own "|" cell.
  const int first = rows > 0 ? inn.row_counts[0] : 0;
  if (first != 0)
    s += molk_strf(C_BOLD_YELLOW " " C_GREEN "%d" C_BOLD_YELLOW " " C_RESET, first);
  else
    s += C_RED " - ";
  int running = first;
  own_text cell = C_MAGENTA;
  for (int r = 1; r < rows; ++r) {
    const int n = inn.row_counts[r];
    // A row without the digit shows "--" and leaves the running count and cell colour unchanged.
    if (n == 0) {
      s += molk_strf(C_CYAN "|%s--" C_CYAN, cell);
      continue;
    }
    running += n;
    // Counts still below the total use the current cell colour. The row that reaches the total is
    // bold yellow, and later cells turn blue; for digit 1 with total 5 the cells read 2, 4 and
    // then a yellow 5.
    if (running < inn.total) {
      s += molk_strf(C_CYAN "|%s%2d" C_CYAN, cell, running);
    } else {
      s += molk_strf(C_CYAN "|" C_BOLD_YELLOW "%2d" C_CYAN, running);
      cell = C_BLUE;
    }
  }
  s += l.narrow ? own_text("| ") : own_text("|  ");
  s += molk_strf(C_BOLD_YELLOW "`" C_BOLD_GREEN "%d" C_BOLD_RED "\n\n", inn.total);
}

}  // namespace

inns_layout inns_layout_of(const molk_config& cfg) {
  inns_layout l;
  // Only screen modes 2 and 3 are wide; every other mode, mode 1 included, is narrow.
  l.narrow = !(cfg.screen_mode == 2 || cfg.screen_mode == 3);
  l.lang = yaz(&cfg);
  // The zi sign is used only when zi_flag is exactly 1.
  l.zi = cfg.zi_flag == 1;
  return l;
}

formatted inns_sign_text(const const_qualt& inn, bool zi) {
  formatted sign;
  // Only digit 0 is replaced; every other inn shows its p_sign character.
  if (zi && inn.p_sign == '0') return sign += kZiSign;
  return sign.append_sign(inn.p_sign);
}

void constr___inns__hi_border(formatted& dst, composed title, int n, bool narrow) {
  const int width = narrow ? 51 : 89;
  formatted t, u;
  // u is a run of "—" matching the title's sign count, and t is the title itself; both are laid
  // out to the 51 or 89 column width.
  molk_info__constr_header_underscore(u, "—", width, title);
  molk_info__constr_text_name(t, width, title);
  dst += narrow ? own_text(C_GREEN) : own_text(C_BLUE);
  dst += u;
  dst += "\n" C_CYAN;
  dst += t;
  dst += narrow ? own_text("\n" C_BLUE ". ------------------------------------------- .\n")
                : own_text("\n" C_BLUE " . ---------------------------------------------------------------------------------- .\n");
  dst += repeated("\n", n);
}

void constr___inns__lo_border(formatted& dst, int n, bool narrow) {
  dst += narrow ? own_text(C_BLUE "' ------------------------------------------- '\n")
                : own_text(C_BLUE " ' ---------------------------------------------------------------------------------- '\n");
  dst += repeated("\n", n);
}

void prtrt_constr___inns__3_names_list__entry(formatted& dst, const const_qualt& inn, own_text stroke,
                                              own_text strokes_colour, own_text wc, const inns_layout& l) {
  formatted strokes;
  // Strokes are added while the text is shorter than 30 bytes. With a one-byte stroke, one "+ " is
  // two bytes, so at most 15 strokes are built.
  for (int i = 0; i < inn.total && strokes.size() < 30; ++i) {
    strokes += stroke;
    strokes += " ";
  }
  own_text sc = strokes_colour;
  own_text count_colour = C_BLUE;
  // Up to six strokes (12 bytes) close with ":". Seven or more are cut back to six and followed by
  // "... ", with bold green strokes and a yellow count. A total of 9 shows "+ + + + + + ... ".
  if (strokes.size() < 14) {
    strokes += C_MAGENTA ":";
  } else {
    strokes.truncate(12);
    strokes += C_GREEN "... ";
    sc = C_BOLD_GREEN;
    count_colour = C_YELLOW;
  }
  const formatted sign = inns_sign_text(inn, l.zi);
  const word_slot& n1 = inn.chosen_words[0];
  // The narrow line shows only name 1, after the strokes. Names 2 and 3 go in a separate block
  // built by narrow_names_2_3.
  if (l.narrow) {
    dst += molk_strf(C_RESET " '" C_MAGENTA "%s" C_RESET "' | " C_BLUE "%s%2d" C_BOLD_CYAN "`" C_MAGENTA
                             " : %s%s%.*s" C_RED " %s%s \n",
                     sign, count_colour, inn.total, sc, strokes, pad(16 - signs(strokes)), kBlanks, wc, n1);
    return;
  }
  const word_slot& n2 = inn.chosen_words[1];
  const word_slot& n3 = inn.chosen_words[2];
  // Name columns are padded to 18, 18 and 15 signs, with the count and strokes at the end.
  dst += molk_strf(C_RESET "  '" C_MAGENTA "%s" C_RESET "' " C_RED ":%s%s%.*s " C_RED ":%s%s%.*s " C_RED
                           ":%s%s%.*s " C_BLUE "%s%2d" C_BOLD_CYAN "`" C_MAGENTA " : %s%s\n",
                   sign, wc, n1, pad(18 - signs(n1)), kBlanks, wc, n2, pad(18 - signs(n2)), kBlanks, wc, n3,
                   pad(15 - signs(n3)), kBlanks, count_colour, inn.total, sc, strokes);
}

void prtrt_constr___inns__3_names_direct_list(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const inns_layout l = inns_layout_of(cfg);
  const list_heads h = heads_of(l);
  formatted s;
  constr___inns__hi_border(s, pick(l.lang, C_RESET "частота потворов в кроне времени",
                                   C_RESET "frequency of symbols in time-name krone"), 0, l.narrow);
  // The narrow list is two passes over the same digit order: counts with name 1 first, then names
  // 2 and 3 under their own heading.
  if (l.narrow) {
    s += molk_strf("\n" C_YELLOW " %s  %s  %s             %s\n\n", h.yuk, h.count, h.quantity, h.name1);
    for (int d : kDirectOrder) prtrt_constr___inns__3_names_list__entry(s, tp.inns[d], "+", C_GREEN, C_CYAN, l);
    s += molk_strf("\n" C_BLUE " - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_YELLOW "       %s                 %s\n\n",
                   h.name2, h.name3);
    for (int d : kDirectOrder) narrow_names_2_3(s, tp.inns[d], l);
  } else {
    s += molk_strf("\n" C_YELLOW "  %s %s              %s              %s          %s  %s\n" C_RESET
                   "  - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - \n",
                   h.yuk, h.name1, h.name2, h.name3, h.count, h.quantity);
    for (int d : kDirectOrder) prtrt_constr___inns__3_names_list__entry(s, tp.inns[d], "+", C_GREEN, C_CYAN, l);
  }
  s += "\n";
  constr___inns__lo_border(s, 1, l.narrow);
  out.append(s);
}

void prtrt_constr___inns__3_names_indirect_list(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const inns_layout l = inns_layout_of(cfg);
  const list_heads h = heads_of(l);
  formatted s;
  constr___inns__hi_border(s, pick(l.lang, C_RESET "частота потворов в кроне времени, попарно",
                                   C_RESET "frequency of symbols in time-name krone, in pairs"), 0, l.narrow);
  // Within each group the first inn uses green words and strokes and the second uses blue, and
  // every group ends with an empty line. The wide list therefore needs no extra blank line before
  // the low border.
  auto groups = [&] {
    for (const inn_group& g : kComplementGroups) {
      prtrt_constr___inns__3_names_list__entry(s, tp.inns[g.a], "+", C_BOLD_GREEN, C_GREEN, l);
      if (g.b >= 0) prtrt_constr___inns__3_names_list__entry(s, tp.inns[g.b], "+", C_BOLD_BLUE, C_BLUE, l);
      s += "\n";
    }
  };
  if (l.narrow) {
    s += molk_strf("\n" C_YELLOW " %s  %s  %s             %s\n\n", h.yuk, h.count, h.quantity, h.name1);
    groups();
    s += molk_strf(C_BLUE " - - - - - - - - - - - - - - - - - - - - - - -\n\n" C_YELLOW "       %s                 %s\n\n",
                   h.name2, h.name3);
    for (const inn_group& g : kComplementGroups) {
      narrow_names_2_3(s, tp.inns[g.a], l);
      if (g.b >= 0) narrow_names_2_3(s, tp.inns[g.b], l);
      s += "\n";
    }
  } else {
    s += molk_strf("\n" C_YELLOW "  %s %s              %s              %s          %s  %s\n" C_RESET
                   "  - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - \n",
                   h.yuk, h.name1, h.name2, h.name3, h.count, h.quantity);
    groups();
  }
  constr___inns__lo_border(s, 1, l.narrow);
  out.append(s);
}

void prtrt_constr___inns__name_tablets(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  // The names count is kept as a 16-bit number; a negative one shows no names.
  const int names = static_cast<int16_t>(cfg.portrait__names_num_for_sides);
  // out.rem() is passed as the room, so the tablets stop adding names once they outgrow what the
  // buffer can still take. The start index is passed unchanged and clamped per inn.
  out.append(compose_name_tablets(tp.inns, names, cfg.portrait_dict_extract_noumer, inns_layout_of(cfg), out.rem()));
}

void prtrt_constr___inns__growth_list(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const inns_layout l = inns_layout_of(cfg);
  formatted s;
  constr___inns__hi_border(s, pick(l.lang, C_RESET "сопоставление прерываний инов в кроне времени",
                                   C_RESET "inns' growth asynchrony in time-name krone"), 0, l.narrow);
  // Lines are built indexed by digit but printed in kDirectOrder.
  formatted lines[kInnCount];
  int widest = 0;
  for (int d = 0; d < kInnCount; ++d) {
    const const_qualt& inn = tp.inns[d];
    const formatted sign = inns_sign_text(inn, l.zi);
    const int rows = row_count_of(inn);
    // A row's run goes in whole, so no line ends inside a sign or a run.
    for (int r = 0; r < rows && lines[d].size() < kGrowthLineBytes; ++r) {
      // A row without the digit adds a single "." so that every row stays visible in the run.
      if (inn.row_counts[r] == 0) lines[d] += ".";
      for (int k = 0; k < inn.row_counts[r]; ++k) lines[d] += sign;
    }
    // widest is in signs, so a line of three-byte zi signs is not counted wider than a line of
    // digits.
    widest = std::max(widest, signs(lines[d]));
  }
  s += C_GREEN "\n";
  for (int d : kDirectOrder) {
    formatted line = lines[d];
    // Padding every line to the widest one before centring gives all lines the same left edge. In
    // the tests each line is 11 signs wide and gets 38 leading blanks at width 89.
    line.append_blanks(static_cast<size_t>(std::max(widest - signs(line), 0)));
    formatted centred;
    molk_info__constr_text_name(centred, l.narrow ? 48 : 89, molk_strf("%s", line));
    s += centred;
    s += "\n\n";
  }
  constr___inns__lo_border(s, 2, l.narrow);
  out.append(s);
}

void prtrt_constr___inns__growth_table(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const inns_layout l = inns_layout_of(cfg);
  // The row count of inn 0 is used for every inn's row of the table.
  const int rows = row_count_of(tp.inns[0]);
  // Each cell past the eighth adds three columns ("|" and two digits), so the wide header's arrow
  // is moved 3 blanks per extra row; 10 rows gives 6 blanks.
  const int h = rows > 8 ? (rows - 8) * 3 : 0;
  formatted s;
  constr___inns__hi_border(s, pick(l.lang, C_RESET "порядки роста частоты инов в кроне времени",
                                   C_RESET "inns' number sequential growth in time-name krone"), 0, l.narrow);
  if (l.narrow)
    s += molk_strf(C_BLUE "  %s --> %s\n" C_BOLD_RED " ---------------------------------------------\n",
                   pick(l.lang, "юк   мал. <-- условные отрезки", "yuk   min. <-- nominal stages"),
                   pick(l.lang, "больш.", "max."));
  else
    s += molk_strf(C_BLUE "  %s -->%.*s %s\n" C_BOLD_RED
                          "----------------------------------------------------------------------------------------\n",
                   pick(l.lang, "юк     имя                 мал. <-- условные отрезки",
                        "yuk    name                  min. <-- nominal stages"),
                   pad(h), kBlanks, pick(l.lang, "больш.", "max."));
  for (int d = 0; d < kInnCount; ++d) prtrt_constr___inns__growth_table__entry(s, tp.inns[d], rows, l);
  s += l.narrow ? own_text(C_BOLD_RED " ---------------------------------------------\n")
                : own_text(C_BOLD_RED "----------------------------------------------------------------------------------------\n");
  constr___inns__lo_border(s, 1, l.narrow);
  out.append(s);
}
