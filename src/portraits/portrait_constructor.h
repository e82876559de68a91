// The full portrait constructor: draws the chosen planes in their fixed order
// and, inside each, the chosen sides of the table of sides (side_table.h),
// appending to the output buffer it is given. It never prints.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "portraits/side_table.h"

// The planes and sides of a filled portrait, by portrait_planes and portrait_sides.
void decyph_one_date__portrait_constructor(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// The same walk over any table of sides in drawing order, with the given
// short-initials block (the constructor passes the real ones).
void compose_portrait_planes(std::span<const portrait_side> table, side_composer initials, const time_portrait& tp,
                             const molk_config& cfg, out_buf& out);

// Records in chap_starts[slot] that the side of that slot begins where the text
// composed so far in out ends; the PDF maker turns it into a page number.
void create_pdf_page_binding(int slot, const out_buf& out);
// Forgets the bindings of an earlier portrait (chap_starts and chap_flags).
void clear_pdf_page_bindings();

// True when the side's Russian or English key occurs anywhere in sides.
bool portrait_side_is_given(const portrait_side& s, std::string_view sides);
// True when sides asks for every side ("put-all" / "дать-все").
bool portrait_sides_put_all(std::string_view sides);

// How many trines the trines views draw: 20, 120 or the manual count by the trines set, else 0.
int portrait_trines_count(const molk_config& cfg);
