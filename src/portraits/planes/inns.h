// Plane 1: the inns, one per digit, with their words, tablets and growth.
// Each side composes into a string of its own and reaches the output buffer in
// one append, so a side is either there whole or the buffer is marked full.
#pragma once
#include <string>
#include <string_view>

#include "portraits/side_table.h"

struct const_qualt;

// A pad never exceeds this many blanks (it is cut from a run of that length).
inline constexpr int kInnsPadRun = 77;
// The blank run every pad of the inns and twines planes is cut from.
inline constexpr std::string_view kInnsBlanks =
    "                                                                             ";
static_assert(kInnsBlanks.size() == kInnsPadRun);
// Rows of a growth-list line are added while the line is shorter than this many
// bytes; the row that starts below it is added whole.
inline constexpr size_t kGrowthLineBytes = 254;

// How a side is laid out: narrow (51 columns, screen mode 1) or wide (89), the
// interface language, and whether digit 0 is drawn as the zi sign.
struct inns_layout {
  bool narrow = false;
  int lang = 0;  // 0 Russian, 1 English
  bool zi = false;
};
inns_layout inns_layout_of(const molk_config& cfg);

// The sign text of an inn: its digit, or the zi sign for digit 0 when zi is on.
formatted inns_sign_text(const const_qualt& inn, bool zi);

// High border with its title centred, then n empty lines.
void constr___inns__hi_border(formatted& dst, composed title, int n, bool narrow);
// Low border, then n empty lines.
void constr___inns__lo_border(formatted& dst, int n, bool narrow);
// One inn line of the three-names lists (wide: three names; narrow: name 1).
void prtrt_constr___inns__3_names_list__entry(formatted& dst, const const_qualt& inn, own_text stroke,
                                              own_text strokes_colour, own_text words_colour, const inns_layout& l);

// The five sides, as the side table calls them.
void prtrt_constr___inns__3_names_direct_list(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__3_names_indirect_list(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__name_tablets(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__growth_table(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___inns__growth_list(const time_portrait& tp, const molk_config& cfg, out_buf& out);
