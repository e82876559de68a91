// The trines plane: its frame, the section pieces of its views, the force
// ordering and the seven sides.
#include <cstdint>
#include <string>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "portraits/planes/express.h"
#include "portraits/planes/trines.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/frames.h"
#include "base/output.h"

namespace {

// One row per trines set: titles and the frame colour of the plane.
struct set_row {
  // ru is the title used for every language value except 1; en is padded with blanks to the
  // Russian sign count (25, 25, 19), so both languages centre alike.
  own_text ru;
  own_text en;
  // This colour is used for the rules and the title of the plane's preheader and postfooter.
  own_text colour;
};
// The table is indexed by the set flag minus one.
constexpr set_row kSetRows[] = {
    {"простой состав, 20 тринов", "  simple set, 20 trines  ", C_BOLD_BLUE},
    {"полный состав, 120 тринов", "  whole set, 120 trines  ", C_MAGENTA},
    {"произвольный состав", "     manual set    ", C_BLUE},
};

// A set flag the setter never stores draws as the simple set, the one it falls back to.
const set_row& set_row_of(int flag) { return kSetRows[flag >= 1 && flag <= 3 ? flag - 1 : 0]; }

// The frame pieces and all section titles centre on this width.
int width_of(const trines_layout& l) { return l.narrow ? kNarrowWidth : kWideWidth; }

// A count of zero adds nothing.
void blank_lines(formatted& dst, int n) { dst += repeated("\n", n); }

// Composes one side: preheader, the view, postfooter; appended whole or refused whole.
template <class View>
void compose_side(const time_portrait& tp, const molk_config& cfg, out_buf& out, View view) {
  // The room is what the buffer still holds, so a view can stop composing once it is past it; text
  // beyond that would be refused anyway.
  const trines_layout l = trines_layout_of(cfg, out.rem());
  // The side is staged in its own text, so the buffer receives it in a single append.
  formatted s;
  prtrt_constr___trines__preheader(s, l);
  view(s, l, std::span<const triqualt>(tp.trines));
  prtrt_constr___trines__postfooter(s, l);
  out.append(s);
}

void sorted_subheader(formatted& s, const trines_layout& l) {
  constr___trines__subheader(s, l, pick(l.lang, "упорядоченные по росту числа", " sorted by intensity growth "), 0);
}

}  // namespace

trines_layout trines_layout_of(const molk_config& cfg, size_t room) {
  trines_layout l;
  l.lang = yaz(&cfg);
  // Only screen modes 2 and 3 are wide; mode 1 and any other value draw narrow.
  l.narrow = !(cfg.screen_mode == 2 || cfg.screen_mode == 3);
  // Zi is on only when the flag is exactly 1.
  l.zi = cfg.zi_flag == 1;
  l.set_flag = cfg.portrait_trines_set__flag;
  // Values up to 32767, such as 4000, pass unchanged, while larger ones wrap: 40000 becomes
  // -25536, and a negative count draws no word rows in view 4.
  l.names_count = static_cast<int16_t>(cfg.portrait__names_num_for_sides);
  // Alphabet 2 is used for English and alphabet 1 otherwise; the tests show the keys 'i' and 's'
  // for English and 'я' and 'в' for Russian.
  const int n = l.lang == 1 ? 2 : 1;
  const alphabet_record* a = alphabet_of(&cfg, n);
  // Without an alphabet record the key letters stay empty.
  if (a) {
    l.k1 = a->subj_key;
    l.k2 = a->obj_key;
  }
  l.room = room;
  return l;
}

formatted trine_digits_text(std::string_view digits, bool zi) {
  formatted s;
  // With zi off each '0' is replaced by '0', so the digits come back unchanged.
  create_zistr_from_zerostr(s, digits, zi ? kZiSign : own_text("0"));
  return s;
}

void prtrt_constr___trines__preheader(formatted& dst, const trines_layout& l) {
  // An unknown flag takes the simple set's title and colour.
  const set_row& r = set_row_of(l.set_flag);
  formatted t;
  // The English title is chosen only for language 1; every other value takes the Russian one.
  molk_info__constr_text_name(t, width_of(l), l.lang == 1 ? r.en : r.ru);
  const own_text c = r.colour;
  if (l.narrow)
    dst += molk_strf(
        "%s. ------------------------------------------- .\n%s%s\n%s' ------------------------------------------- '\n",
        c, c, t, c);
  else
    dst += molk_strf(
        "%s . ---------------------------------------------------------------------------------- .\n%s%s\n%s ' "
        "---------------------------------------------------------------------------------- '\n",
        c, c, t, c);
}

void prtrt_constr___trines__postfooter(formatted& dst, const trines_layout& l) {
  const own_text c = set_row_of(l.set_flag).colour;
  // The bottom rule ends the plane, and three empty lines follow before the next side.
  if (l.narrow)
    dst += molk_strf("%s' ------------------------------------------- '\n\n\n\n", c);
  else
    dst += molk_strf("%s ' ---------------------------------------------------------------------------------- '\n\n\n\n",
                     c);
}

void constr___trines__header(formatted& dst, const trines_layout& l, composed title, int blank) {
  formatted t, u;
  // The title and the underline are built for the same width and title, so the underline sits
  // under the title sign for sign: a 24-sign title gets 24 dashes.
  molk_info__constr_text_name(t, width_of(l), title);
  molk_info__constr_header_underscore(u, "—", width_of(l), title);
  if (l.narrow) {
    dst += C_GREEN ". - - - ''''''''''''''''''''''''''''''' - - - .\n" C_CYAN + t + "\n";
    dst += C_GREEN + u + "\n";
  } else {
    dst += C_GREEN " .- - - '''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''''' - - -.\n" C_CYAN + t +
           "\n";
    // The wide underline is blue, while the narrow one above is green.
    dst += C_BLUE + u + "\n";
  }
  blank_lines(dst, blank);
}

void constr___trines__footer(formatted& dst, const trines_layout& l, int blank) {
  dst += l.narrow ? own_text(C_GREEN "' - - - ............................... - - - '\n")
                  : own_text(C_GREEN " '- - - ........................................................................ - - -'\n");
  blank_lines(dst, blank);
}

void constr___trines__subheader(formatted& dst, const trines_layout& l, composed title, int blank) {
  formatted t;
  molk_info__constr_text_name(t, width_of(l), title);
  dst += C_YELLOW + t + "\n";
  blank_lines(dst, blank);
}

std::vector<trine_rank> create_ordered_triq_nums_table(std::span<const triqualt> trines) {
  std::vector<trine_rank> table;
  // With no trines the table comes back empty, before the swap below could index into it.
  if (trines.empty()) return table;
  table.reserve(trines.size());
  // The first trine of smallest force. The search starts from trine 0 itself, not from a
  // ceiling: a long time name can give every trine a force of 999 or more.
  size_t min_at = 0;
  // The strict < keeps the first of several smallest forces: for 4, 4, 1 min_at ends at 2, and for
  // 5, 1, 9, 1, 3 it ends at 1.
  for (size_t i = 0; i < trines.size(); ++i) {
    table.push_back({static_cast<int>(i), trines[i].force});
    if (trines[i].force < trines[min_at].force) min_at = i;
  }
  // Trine 0 moves to min_at's place rather than sliding along, which is why 4, 4, 1 ends as 2, 1,
  // 0: the swap leaves (1,4) before (0,4), and the sort never exchanges equal forces.
  std::swap(table[0], table[min_at]);
  // Exchange sort with restart; equal forces are never swapped, so they keep the order the exchange left.
  size_t i = 0;
  // The loop ends only when a scan reaches the last pair without a swap, so the table is then in
  // non-decreasing force order.
  while (i + 1 < table.size()) {
    if (table[i].force > table[i + 1].force) {
      std::swap(table[i], table[i + 1]);
      // The scan restarts at 1, not 0, because position 0 already holds a smallest force, so
      // comparing it again could never swap.
      i = 1;
    } else {
      ++i;
    }
  }
  return table;
}

std::vector<int> trines_as_they_stand(size_t n) {
  std::vector<int> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
  return order;
}

std::vector<int> trines_by_force(std::span<const triqualt> trines) {
  std::vector<int> order;
  // Only the indexes are kept; the forces were needed only to sort.
  for (const trine_rank& r : create_ordered_triq_nums_table(trines)) order.push_back(r.index);
  return order;
}

// Views 1 to 3 take an explicit order, and the plain sides pass the positions as they stand.
void side__trines_view_1(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  compose_side(tp, cfg, out, [](formatted& s, const trines_layout& l, std::span<const triqualt> t) {
    prtrt_constr___trine__SOME_qualts_view_1(s, l, t, trines_as_they_stand(t.size()));
  });
}

// The sorted sides put their subheader inside the staged text, between the preheader and the
// view's own header.
void side__trines_view_1s(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  compose_side(tp, cfg, out, [](formatted& s, const trines_layout& l, std::span<const triqualt> t) {
    sorted_subheader(s, l);
    prtrt_constr___trine__SOME_qualts_view_1(s, l, t, trines_by_force(t));
  });
}

void side__trines_view_2(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  // tp is captured by reference so the view can read the record's inns alongside the trines span.
  compose_side(tp, cfg, out, [&tp](formatted& s, const trines_layout& l, std::span<const triqualt> t) {
    prtrt_constr___trine__SOME_qualts_view_2(s, l, t, trines_as_they_stand(t.size()), tp.inns);
  });
}

void side__trines_view_2s(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  compose_side(tp, cfg, out, [&tp](formatted& s, const trines_layout& l, std::span<const triqualt> t) {
    sorted_subheader(s, l);
    prtrt_constr___trine__SOME_qualts_view_2(s, l, t, trines_by_force(t), tp.inns);
  });
}

void side__trines_view_3(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  compose_side(tp, cfg, out, [](formatted& s, const trines_layout& l, std::span<const triqualt> t) {
    prtrt_constr___trine__SOME_qualts_view_3(s, l, t, trines_as_they_stand(t.size()));
  });
}

void side__trines_view_3s(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  compose_side(tp, cfg, out, [](formatted& s, const trines_layout& l, std::span<const triqualt> t) {
    sorted_subheader(s, l);
    prtrt_constr___trine__SOME_qualts_view_3(s, l, t, trines_by_force(t));
  });
}

// View 4 gets no order because it sorts by force itself, so it has no separate sorted side.
void side__trines_view_4(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  compose_side(tp, cfg, out, [](formatted& s, const trines_layout& l, std::span<const triqualt> t) {
    prtrt_constr___trine__ALL_qualts_view_4(s, l, t);
  });
}
