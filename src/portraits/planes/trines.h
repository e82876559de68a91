// Plane 3: the trines; each side is the plane preheader, one view over the trines in force and the postfooter.
// A view draws the record's trines in a given order (positions into tp.trines) and numbers its rows by
// position, so the force-ordered sides and view 4 reorder indexes and never copy a trine.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "portraits/side_table.h"

struct const_qualt;
struct triqualt;

void side__trines_view_1(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_1s(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_2(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_2s(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_3(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_3s(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void side__trines_view_4(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// What every trines layout depends on, taken from the configuration once per side.
struct trines_layout {
  int lang = 0;         // 0 Russian, 1 English
  bool narrow = false;  // screen mode 1: 51 columns, one card a line
  bool zi = false;      // digit 0 of a trine drawn as the zi sign
  int set_flag = 1;     // portrait_trines_set__flag
  int names_count = 5;  // portrait__names_num_for_sides, read as a 16-bit signed number
  std::string k1;       // first dictionary key letter of the interface language's alphabet
  std::string k2;       // second key letter
  // Composing stops once the text passes this many bytes: the output buffer would refuse it whole.
  size_t room = static_cast<size_t>(-1);
};
trines_layout trines_layout_of(const molk_config& cfg, size_t room);

// Plane frame and the section pieces every trine view uses; each appends to dst.
void prtrt_constr___trines__preheader(formatted& dst, const trines_layout& l);
void prtrt_constr___trines__postfooter(formatted& dst, const trines_layout& l);
void constr___trines__header(formatted& dst, const trines_layout& l, composed title, int blank_lines);
void constr___trines__footer(formatted& dst, const trines_layout& l, int blank_lines);
void constr___trines__subheader(formatted& dst, const trines_layout& l, composed title, int blank_lines);

// One entry of the force ordering: a trine's index in the record and its force.
struct trine_rank {
  int index;
  int force;
};
// The trines by growing force: the first trine of smallest force goes to the front in exchange
// with trine 0, then an exchange sort that never swaps equal forces (forces 4, 4, 1 give 2, 1, 0).
std::vector<trine_rank> create_ordered_triq_nums_table(std::span<const triqualt> trines);
// Positions 0..n-1 as they stand, and the positions of the force ordering.
std::vector<int> trines_as_they_stand(size_t n);
std::vector<int> trines_by_force(std::span<const triqualt> trines);

// The views: trines[order[p]] is drawn as row p + 1.
void prtrt_constr___trine__SOME_qualts_view_1(formatted& dst, const trines_layout& l,
                                              std::span<const triqualt> trines, std::span<const int> order);
void prtrt_constr___trine__SOME_qualts_view_2(formatted& dst, const trines_layout& l,
                                              std::span<const triqualt> trines, std::span<const int> order,
                                              const const_qualt* inns);
void prtrt_constr___trine__SOME_qualts_view_3(formatted& dst, const trines_layout& l,
                                              std::span<const triqualt> trines, std::span<const int> order);
// View 4: cards grouped by force (it orders the trines itself).
void prtrt_constr___trine__ALL_qualts_view_4(formatted& dst, const trines_layout& l,
                                             std::span<const triqualt> trines);

// A word set in a card's 24 columns; a word wider than 21 signs is cut to 21 at a sign boundary.
void triqualts_view_4__prepare_single_word(formatted& cell, composed word);
// A digit text with every '0' drawn as the zi sign when zi is on.
formatted trine_digits_text(std::string_view digits, bool zi);
