// Plane 6, the square express view: a one-page summary of a portrait (the
// initials, the unary square of the time-name krone with its charges and
// intensity lines, the krone of the time-mark signs and the time-name symbols
// with their words), and the short initials block that opens the other planes.
// The sections are set side by side in the wide layout (89 columns) and one
// under another in the narrow one (51 columns, screen mode 1).
#pragma once
#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "base/text_args.h"
#include "portraits/side_table.h"

struct const_qualt;
struct triqualt;

// The zi sign: the digit 0 drawn in the plane views while zi_flag is 1.
inline constexpr own_text kZiSign = "ᴪ";

// The label of the portrait's date in the square and triangle express views.
inline constexpr bi_text kDateLabel = {"времь", "date"};

// Width of the wide and narrow portrait pages of the planes.
inline constexpr int kWideWidth = 89;
inline constexpr int kNarrowWidth = 51;

// Longest intensity bar of the unary square: wide and narrow layouts.
inline constexpr int kBarLimitWide = 12;
inline constexpr int kBarLimitNarrow = 14;
// Most zi signs the zero row holds (its text is 199 bytes); a longer row
// shows "..+" and the signs that fit after it.
inline constexpr int kZeroRowZiCap = 66;

// The whole plane, appended to out: borders, initials, unary square with its
// intensity lines, time-mark krone and time-name symbols. zi_flag of cfg draws
// the zeros of the zero row as the zi sign.
void prtrt_constr___all_express__square_view(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// The short initials block, appended when portrait_planes holds "0"; otherwise nothing.
void short_initials(const time_portrait& tp, const molk_config& cfg, out_buf& out);
// The short initials block itself (name, time mark, age).
void prtrt_constr___SHORT_INITIALS(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// Upper plane border: the title overlined and centred for the layout's width,
// its rules, then n empty lines.
void constr___plane_x__hi_border(composed title, int n, const molk_config& cfg, out_buf& out);
// Lower plane border, then n empty lines.
void constr___plane_x__lo_border(int n, const molk_config& cfg, out_buf& out);

// The sections of the view, each a text block of its own.
formatted preconstr__old_express_initials(const time_portrait& tp, const molk_config& cfg);
formatted preconstr__unary_square(const time_portrait& tp, const molk_config& cfg);
formatted preconstr__unary_square_intensity_lines(const time_portrait& tp, const molk_config& cfg);
formatted preconstr__oldview_time_deias(const time_portrait& tp, const molk_config& cfg);
formatted preconstr__potvori_vremeni(const time_portrait& tp, const molk_config& cfg);

// Colour of a time-mark krone cell at position c (0..7) of its row; the last
// cell of a row has colours of its own.
own_text krona_cell_colour(int c, bool last);

// A sign of the record as text: nothing for a missing sign (NUL), never a NUL byte.
formatted sign_str(char c);
// The sign of a number of the record (0..9) as text: nothing for kNoSign.
formatted sign_str_of(int sign);

// The intensity bar of an inn: its sign as often as its total, or "..+" and
// limit signs when the total exceeds limit; a blank after it.
formatted pos_intens(const const_qualt& inn, int limit);
// The same with the complement sign and a trailing "-" in place of the blank.
formatted neg_intens(const const_qualt& inn, int limit);

// dst = src with every "0" replaced by zi_text (the text stops at a NUL).
void create_zistr_from_zerostr(formatted& dst, std::string_view src, own_text zi_text);

// Index of the first trine whose text holds each of the three characters of
// key; when none of the trines (at most 120) does, prints the portrait output
// error and ends the process with exit code 1.
int ter_num_of_comb_in_arr(std::string_view key, const triqualt* trines, int count);
