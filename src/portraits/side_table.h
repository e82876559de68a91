// The sides of a time portrait: one table, one row a side, in drawing order
// within each plane. The portrait constructor walks it; a plane adds its
// composers here and nowhere else. A row whose composer is null composes nothing.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/buffers.h"

struct molk_config;
struct time_portrait;

// Appends one side of a filled portrait to out (never prints).
using side_composer = void (*)(const time_portrait& tp, const molk_config& cfg, out_buf& out);

inline constexpr int kChapSlots = 26;  // page slots of the sides, for the portrait PDF contents
inline constexpr int kNoSlot = -1;     // a side that is never bound to a page

struct portrait_side {
  int plane;                  // 1..6
  int side;                   // index of its keys in all_portrait_sides, which is also its chap_flags
                              // slot; kNoSlot for plane 6, which is drawn whole whenever it is chosen
  bool bound;                 // its page is recorded for the PDF contents
  bool short_initials_first;  // the short initials stand before this side
  side_composer compose;      // null: not built yet
  std::string_view message;   // fixed text of a side without a view (drawn with no heading)
};

// Every side, planes in drawing order 6, 1, 2, 3, 4, 5.
std::span<const portrait_side> portrait_side_table();

// The side's key in language lang (0 Russian, 1 English); empty for plane 6.
std::string_view side_key(const portrait_side& s, int lang);

// Page on which each side begins, for the contents of a portrait PDF: the PDF
// maker fills it from chap_starts through its own pagination.
extern uint16_t chap_flags[kChapSlots];

inline constexpr size_t kSideNotBound = SIZE_MAX;  // chap_starts of a side not drawn
// Byte offset in the composed portrait at which each bound side's own text
// begins, recorded while a portrait is composed for a PDF; kSideNotBound for a
// side that was not drawn or drew nothing.
extern std::array<size_t, kChapSlots> chap_starts;
