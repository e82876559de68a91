// The triangle express view: a second one-page summary of a portrait, laying
// the digit counts in triangles (initials, the time-mark krone, the whole
// time-name tritrix, the unary triangle of the inns' frequencies). No command
// or option selects it; it is reached only from code and tests.
#pragma once
#include <string>
#include <string_view>

#include "portraits/side_table.h"

struct const_qualt;

// Widest rule of the view, whatever the screen's text width.
inline constexpr int kTriangleRuleCap = 87;
// Signs of one inn in one row of the unary triangle.
inline constexpr int kTriangleRun = 6;

// The whole view, appended to out.
void prtrt_constr___all_express__triangle_view(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// The sections of the view, each a text block of its own.
formatted preconstr__express_initials(const time_portrait& tp, const molk_config& cfg);
formatted preconstr__triange_for_symbols_of_time_deias(const time_portrait& tp, const molk_config& cfg);
formatted preconstr__triange_for_krona_of_symbols_of_timename(const time_portrait& tp, const molk_config& cfg);
formatted preconstr__unary_triangle(const time_portrait& tp, const molk_config& cfg);
// The frequency rows of the inns (the ten of a portrait) named by the digit
// characters of digits, each row starting with indent and pad blanks.
formatted preconstr__triang_section(own_text indent, const const_qualt* inns, std::string_view digits, int pad);
