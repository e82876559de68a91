// Plane 2: the twines, digit pairs a < b attached to the inn of their root,
// with the charges the fill gave them: tiles per inn, the summary lists and the
// overload tablets. Each side composes into a string of its own and reaches the
// output buffer in one append, so a side is either there whole or the buffer
// is marked full.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "portraits/planes/inns.h"
#include "portraits/side_table.h"

struct const_qualt;

// A pad never exceeds this many blanks (it is cut from the inns' blank run).
inline constexpr int kTwinesPadRun = kInnsPadRun;
// Stroke lines of totals and charges keep whole strokes below this many bytes.
inline constexpr int kStrokeLineLimit = 30;
// Charge lines show whole strokes below this count; longer ones are cut with "...".
inline constexpr int kChargeLineLimit = 34;
// A charge line stops growing at this many bytes.
inline constexpr size_t kChargeLineStop = 126;
// The total drawn before a charge line shows at most this many strokes.
inline constexpr int kChargeTotalCap = 60;
// Line width of an overload tablet; its strokes texts hold at most W - 3 signs.
inline constexpr int kTabletWidth = 25;

// How a side is laid out: as the inns plane it builds on (narrow or wide, the
// interface language, the zi sign); inns_layout_of takes it from the configuration.
using twines_layout = inns_layout;

// n blanks cut from the pad run: none for n below 0, at most kTwinesPadRun.
own_text twines_pad(int n);

// An empty line, then the inns' high border with its title centred, then n empty lines.
void constr___twines__hi_border(formatted& dst, composed title, int n, bool narrow);
// The inns' low border, then n empty lines.
void constr___twines__lo_border(formatted& dst, int n, bool narrow);

// buffer = "+ " count times while shorter than limit bytes; a line that reaches
// the limit keeps limit - 2 bytes and ends in a blue "... ".
void make_pwr_line_1(formatted& buffer, int count, int limit);
// buffer = count strokes "+", turning blue before stroke number split (after the
// last when count equals split). From limit strokes on, the line becomes yellow,
// its first limit - 2 strokes (never a part of a colour) and a green "...".
void make_pwr_line_2(formatted& buffer, int count, int split, int limit);

// Sum of the ten inn totals, as a 16-bit number.
int16_t inns_amount(const const_qualt* inns);
// Sum of n signed 16-bit values, as a 16-bit number.
int16_t sum_iarr(const int16_t* values, int n);

// The three sides, as the side table calls them.
void prtrt_constr___twine__all_twines_by_inn(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___twine__twines_summary(const time_portrait& tp, const molk_config& cfg, out_buf& out);
void prtrt_constr___twine__tablets_of_overloads(const time_portrait& tp, const molk_config& cfg, out_buf& out);
