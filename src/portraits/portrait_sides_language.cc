#include "portraits/portrait_sides_language.h"

#include <cstring>
#include <string>
#include <string_view>

#include "base/bilingual.h"
#include "base/config.h"
#include "portraits/portrait_sides.h"

void portrait_sides_follow_language(molk_config* cfg) {
  // A language setting other than the two leaves the sides as they are.
  if (cfg->menu_lang_flag != 0 && cfg->menu_lang_flag != 1) return;
  const int lang = yaz(cfg);
  std::string_view old(cfg->portrait_sides, strnlen(cfg->portrait_sides, sizeof cfg->portrait_sides));
  std::string out;
  auto take = [&](int slot) {
    const char* ru = all_portrait_sides[0][slot - 1];
    const char* en = all_portrait_sides[1][slot - 1];
    if (old.find(ru) == std::string_view::npos && old.find(en) == std::string_view::npos) return;
    out += all_portrait_sides[lang][slot - 1];
    out += "  ";
  };
  take(kPutAllSlot);
  for (int slot = 1; slot < kPutAllSlot; ++slot) take(slot);
  set_field(cfg->portrait_sides, out);
}
