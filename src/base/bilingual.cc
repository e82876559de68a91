/*
 * Maps a configuration's menu_lang_flag to a language: only 1 means English, while any other value
 * or a null configuration means Russian. pick returns the matching text of a pair.
 */
#include "base/bilingual.h"

#include "base/config.h"

int yaz(const molk_config* cfg) { return cfg && cfg->menu_lang_flag == 1 ? 1 : 0; }

// Only 0 and 1 count as known.
bool known_language_value(int flag) { return flag == 0 || flag == 1; }

bool known_language(const molk_config* cfg) { return cfg && known_language_value(cfg->menu_lang_flag); }

own_text pick(int lang, bi_text t) { return lang == 1 ? t.en : t.ru; }

own_text pick(const molk_config* cfg, bi_text t) { return pick(yaz(cfg), t); }

std::string_view pick_view(const molk_config* cfg, std::string_view ru, std::string_view en) {
  return yaz(cfg) == 1 ? en : ru;
}
