#include "portraits/portrait_constructor.h"

#include <algorithm>

#include "base/bilingual.h"
#include "portraits/planes/express.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/keywords.h"

namespace {

constexpr int kPlaneOrder[] = {6, 1, 2, 3, 4, 5};

// Planes that open with the short initials; the twines put them before each side instead.
bool plane_opens_with_initials(int plane) { return plane == 1 || plane == 3 || plane == 4 || plane == 5; }

bool plane_is_chosen(int plane, std::string_view planes) {
  return planes.find(static_cast<char>('0' + plane)) != std::string_view::npos;
}

void append_side_heading(const portrait_side& s, const molk_config& cfg, out_buf& out) {
  out.append(C_GREEN "\n * ");
  out.append(pick(&cfg, "имя черты", "name of side option"));
  out.append(": \"" C_RED);
  out.append(side_key(s, yaz(&cfg)));
  out.append(C_GREEN "\" \n");
}

void draw_side(const portrait_side& s, side_composer initials, bool put_all, bool pdf, const time_portrait& tp,
               const molk_config& cfg, out_buf& out) {
  if (s.short_initials_first) initials(tp, cfg, out);
  if (!s.message.empty()) {
    out.append(s.message);
    return;
  }
  // The side starts at its heading, after the short initials that stand before it.
  const bool bind = pdf && s.bound;
  const size_t start = out.len();
  if (bind) create_pdf_page_binding(s.side, out);
  if (put_all) append_side_heading(s, cfg, out);
  if (s.compose) s.compose(tp, cfg, out);
  if (bind && out.len() == start) chap_starts[s.side] = kSideNotBound;  // drew nothing: no page to name
}

}  // namespace

bool portrait_side_is_given(const portrait_side& s, std::string_view sides) {
  for (int lang = 0; lang < 2; ++lang) {
    std::string_view key = side_key(s, lang);
    if (!key.empty() && is_string_in_pile(key, sides)) return true;
  }
  return false;
}

bool portrait_sides_put_all(std::string_view sides) {
  return is_string_in_pile("put-all", sides) || is_string_in_pile("дать-все", sides);
}

int portrait_trines_count(const molk_config& cfg) {
  switch (cfg.portrait_trines_set__flag) {
    case 1: return kSimpleTrineCount;
    case 2: return kTrineCap;
    case 3: return std::clamp(cfg.trines_manual_count, 0, kTrineCap);
    default: return 0;
  }
}

void create_pdf_page_binding(int slot, const out_buf& out) {
  if (slot < 0 || slot >= kChapSlots) return;
  chap_starts[slot] = out.len();
}

void clear_pdf_page_bindings() {
  std::fill(std::begin(chap_starts), std::end(chap_starts), kSideNotBound);
  std::fill(std::begin(chap_flags), std::end(chap_flags), 0);
}

void decyph_one_date__portrait_constructor(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  compose_portrait_planes(portrait_side_table(), short_initials, tp, cfg, out);
}

void compose_portrait_planes(std::span<const portrait_side> table, side_composer initials, const time_portrait& tp,
                             const molk_config& cfg, out_buf& out) {
  const std::string_view planes = cfg.portrait_planes;
  const std::string_view sides = cfg.portrait_sides;
  const bool put_all = portrait_sides_put_all(sides);
  const bool pdf = std::string_view(cfg.write_fmt) == "pdf";
  // Bindings of an earlier portrait must not point into this one.
  if (pdf) clear_pdf_page_bindings();
  for (int plane : kPlaneOrder) {
    if (!plane_is_chosen(plane, planes)) continue;
    if (plane_opens_with_initials(plane)) initials(tp, cfg, out);
    for (const portrait_side& s : table) {
      if (s.plane != plane) continue;
      if (plane == 6) {
        // Plane 6 has no sides: it is drawn whole, with no heading and no page of its own.
        if (s.compose) s.compose(tp, cfg, out);
      } else if (put_all || portrait_side_is_given(s, sides)) {
        draw_side(s, initials, put_all, pdf, tp, cfg, out);
      }
    }
  }
}
