#include "portraits/portrait_sides_language.h"

#include <cstring>
#include <string>
#include <string_view>

#include "base/config.h"
#include "portraits/portrait_sides.h"

void portrait_sides_follow_language(molk_config* cfg) {
  const int lang = cfg->menu_lang_flag;
  if (lang != 0 && lang != 1) return;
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
