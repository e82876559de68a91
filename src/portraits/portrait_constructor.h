// The full portrait constructor: draws the chosen planes in their fixed order
// and, inside each, the chosen sides of the table of sides (side_table.h) in
// drawing order, and tells where each side it bound begins. It never prints.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "portraits/side_table.h"

inline constexpr size_t kSideNotBound = SIZE_MAX;  // the start of a side that has none

// By row of the table that composed a portrait: the byte offset in its text at
// which a bound side's own text begins; kSideNotBound for a side not drawn, one
// that drew nothing, and every side of a portrait not composed for a PDF.
using side_starts = std::vector<size_t>;

// A composed portrait: its text, of at most the capacity it was given, and where its sides begin.
struct composed_portrait {
  out_buf text;
  side_starts starts;
};

// The planes and sides of a filled portrait, by portrait_planes and portrait_sides,
// in a text of at most capacity bytes; the starts are recorded when write_fmt is "pdf".
composed_portrait decyph_one_date__portrait_constructor(const time_portrait& tp, const molk_config& cfg,
                                                        size_t capacity);

// The same walk over any table of sides, with the given short-initials block
// (the constructor passes the real ones); the starts are by row of that table.
composed_portrait compose_portrait_planes(std::span<const portrait_side> table, side_composer initials,
                                          const time_portrait& tp, const molk_config& cfg, size_t capacity);

// Starts with every one of rows sides unbound.
side_starts unbound_side_starts(size_t rows);
// Records in starts[row] that the side of that row begins where the text
// composed so far in out ends; a row outside starts is left alone.
void record_side_start(side_starts& starts, size_t row, const out_buf& out);

// True when the side's Russian or English key occurs anywhere in sides.
bool portrait_side_is_given(const portrait_side& s, std::string_view sides);
// True when sides asks for every side ("put-all" / "дать-все").
bool portrait_sides_put_all(std::string_view sides);

// How many trines the trines views draw: 20, 120 or the manual count by the trines set, else 0.
int portrait_trines_count(const molk_config& cfg);
