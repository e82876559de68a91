// The sides of a time portrait: one table, one row a side, holding everything
// a side is (plane, keys, descriptions, composer, flags). A side's slot is its
// row. The constructor, the sides setter and its screens, the overview, the
// language step and the PDF contents walk the rows; a new side is a new row.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/buffers.h"
#include "base/text_args.h"
#include "options/options_overview.h"

struct molk_config;
struct time_portrait;

// Appends one side of a filled portrait to out (never prints).
using side_composer = void (*)(const time_portrait& tp, const molk_config& cfg, out_buf& out);

// What sets a side apart, or'ed together in its row.
enum side_flag : unsigned {
  kBound = 1u << 0,          // its page is recorded for the PDF contents
  kShortInitials = 1u << 1,  // the short initials stand before it
  kDrawnFirst = 1u << 2,     // drawn before the sides of its plane without this flag
  kListedLast = 1u << 3,     // the sides setter lists it after the sides of its plane without this flag
};

// One side. Plane 6 has a single row without keys: it is drawn whole whenever it is chosen.
struct portrait_side {
  int plane;              // 1..6
  std::string_view ru;    // Russian key
  std::string_view en;    // English key
  unsigned flags;         // side_flag bits
  side_composer compose;  // null: composes nothing (a side without a view shows its message)
  // What the setter's details say of it; sides of one description share one line there.
  // A side without a description is neither listed nor described by the setter.
  own_text about_ru;
  own_text about_en;
  own_text message = {};  // fixed text of a side without a view (drawn with no heading)
};

// The keys that ask for every side of every chosen plane.
inline constexpr side_key_pair kPutAllKeys = {0, "дать-все", "put-all"};

// Every side: plane 6, then planes 1..5, each in the order the sides are saved in the setting.
std::span<const portrait_side> portrait_side_table();

// The side's key in language lang (0 Russian, else English); empty for plane 6.
std::string_view side_key(const portrait_side& s, int lang);

// The row of the side whose key in language lang is key; none for any other text (put-all too).
std::optional<size_t> find_side_key(std::string_view key, int lang);

// The keys of every side of planes 1..5 in row order, then the put-all family, for the overview.
std::span<const side_key_pair> portrait_side_keys();

// The rows of plane in the table in drawing order: those drawn first, then the rest, each in row order.
std::vector<size_t> plane_drawing_order(std::span<const portrait_side> table, int plane);

// The rows of plane that the sides setter lists, in its order: the rest, then those listed last.
std::vector<size_t> plane_listing_order(int plane);
