/*
 * Rewrites the sides setting so that each known key it holds is written once, in the interface
 * language. The rows are walked in table order with the put-all pair first, and each match is
 * written followed by two blanks.
 */
#include "portraits/portrait_sides_language.h"

#include <cstring>
#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "base/config.h"
#include "portraits/side_table.h"

void portrait_sides_follow_language(molk_config* cfg) {
  // A language setting other than the two leaves the sides as they are.
  if (!known_language(cfg)) return;
  const int lang = yaz(cfg);
  std::string_view old(cfg->portrait_sides, strnlen(cfg->portrait_sides, sizeof cfg->portrait_sides));
  std::string out;
  auto take = [&](std::string_view ru, std::string_view en) {
    // This is a substring search, so "tr-1s" also matches "tr-1". The input "tr-1s tnm-1"
    // therefore yields "тр-1  тр-1с  врмн-1  ".
    if (old.find(ru) == std::string_view::npos && old.find(en) == std::string_view::npos) return;
    out += lang == 1 ? en : ru;
    out += "  ";
  };
  take(kPutAllKeys.ru, kPutAllKeys.en);
  for (const portrait_side& s : portrait_side_table())
    if (!s.ru.empty()) take(s.ru, s.en);
  set_field(cfg->portrait_sides, out);
}
