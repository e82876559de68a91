/*
 * Composes a time portrait into one text buffer and never prints it. Planes are walked in the
 * fixed order 6, 1, 2, 3, 4, 5, and a plane is skipped when its digit is absent from
 * portrait_planes. Inside each plane the table rows are walked in plane_drawing_order. Plane 6
 * rows are composed whole. Any other row is handed to draw_side only when put-all is asked or one
 * of its keys occurs in portrait_sides. When write_fmt is "pdf", draw_side records in the per-row
 * starts vector where each bound side's own text begins.
 */
#include "portraits/portrait_constructor.h"

#include <algorithm>

#include "base/bilingual.h"
#include "portraits/planes/express.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"
#include "base/output.h"

namespace {

// Plane 6 comes first whatever order the digits are typed in, so "543216" and "165432" give the
// same text.
constexpr int kPlaneOrder[] = {6, 1, 2, 3, 4, 5};

// Planes that open with the short initials; the twines put them before each side instead.
bool plane_opens_with_initials(int plane) { return plane == 1 || plane == 3 || plane == 4 || plane == 5; }

// A plane is chosen when its digit appears anywhere in the string, and other characters are
// ignored. So "e12" chooses planes 1 and 2, and "0" alone chooses none.
bool plane_is_chosen(int plane, std::string_view planes) {
  return planes.find(static_cast<char>('0' + plane)) != std::string_view::npos;
}

void append_side_heading(const portrait_side& s, const molk_config& cfg, out_buf& out) {
  append_strf(out, C_GREEN "\n * %s: \"" C_RED "%s" C_GREEN "\" \n", pick(&cfg, "имя черты", "name of side option"),
              side_key(s, yaz(&cfg)));
}

// A side flagged kShortInitials gets its own initials block, apart from the one that opened the
// plane. A message side then stops after its message, so it gets no heading and keeps
// kSideNotBound.
void draw_side(const portrait_side& s, size_t row, side_composer initials, bool put_all, bool pdf,
               const time_portrait& tp, const molk_config& cfg, composed_portrait& p) {
  out_buf& out = p.text;
  if (s.flags & kShortInitials) initials(tp, cfg, out);
  if (!s.message.empty()) {
    out.append(s.message);
    return;
  }
  // The side starts at its heading, after the short initials that stand before it.
  const bool bind = pdf && (s.flags & kBound);
  const size_t start = out.len();
  if (bind) record_side_start(p.starts, row, out);
  if (put_all) append_side_heading(s, cfg, out);
  if (s.compose) s.compose(tp, cfg, out);
  if (bind && out.len() == start) p.starts[row] = kSideNotBound;  // drew nothing: no page to name
}

}  // namespace

// The keys of both languages are tried, so a Russian key works in English mode and an English key
// in Russian mode; an empty key is skipped.
bool portrait_side_is_given(const portrait_side& s, std::string_view sides) {
  for (int lang = 0; lang < 2; ++lang) {
    std::string_view key = side_key(s, lang);
    if (!key.empty() && is_string_in_pile(key, sides)) return true;
  }
  return false;
}

bool portrait_sides_put_all(std::string_view sides) {
  return is_string_in_pile(kPutAllKeys.en, sides) || is_string_in_pile(kPutAllKeys.ru, sides);
}

// Flag 3 clamps the manual count into 0..kTrineCap, so a manual 500 gives kTrineCap and a negative
// one gives 0.
int portrait_trines_count(const molk_config& cfg) {
  switch (cfg.portrait_trines_set__flag) {
    case 1: return kSimpleTrineCount;
    case 2: return kTrineCap;
    case 3: return std::clamp(cfg.trines_manual_count, 0, kTrineCap);
    default: return 0;
  }
}

side_starts unbound_side_starts(size_t rows) { return side_starts(rows, kSideNotBound); }

void record_side_start(side_starts& starts, size_t row, const out_buf& out) {
  if (row < starts.size()) starts[row] = out.len();
}

composed_portrait decyph_one_date__portrait_constructor(const time_portrait& tp, const molk_config& cfg,
                                                        size_t capacity) {
  return compose_portrait_planes(portrait_side_table(), short_initials, tp, cfg, capacity);
}

composed_portrait compose_portrait_planes(std::span<const portrait_side> table, side_composer initials,
                                          const time_portrait& tp, const molk_config& cfg, size_t capacity) {
  composed_portrait p{out_buf(capacity), unbound_side_starts(table.size())};
  const std::string_view planes = cfg.portrait_planes;
  const std::string_view sides = cfg.portrait_sides;
  const bool put_all = portrait_sides_put_all(sides);
  const bool pdf = std::string_view(cfg.write_fmt) == "pdf";
  for (int plane : kPlaneOrder) {
    if (!plane_is_chosen(plane, planes)) continue;
    // The opening initials are written even when none of the plane's sides is chosen. For example,
    // planes "12" with no sides give a single initials block, from plane 1.
    if (plane_opens_with_initials(plane)) initials(tp, cfg, p.text);
    for (size_t row : plane_drawing_order(table, plane)) {
      const portrait_side& s = table[row];
      if (plane == 6) {
        // Plane 6 has no sides: it is drawn whole, with no heading and no page of its own.
        if (s.compose) s.compose(tp, cfg, p.text);
      } else if (put_all || portrait_side_is_given(s, sides)) {
        draw_side(s, row, initials, put_all, pdf, tp, cfg, p);
      }
    }
  }
  return p;
}
