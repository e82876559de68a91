#include "base/bilingual.h"

#include "base/config.h"

int yaz(const molk_config* cfg) { return cfg && cfg->menu_lang_flag == 1 ? 1 : 0; }

bool known_language_value(int flag) { return flag == 0 || flag == 1; }

bool known_language(const molk_config* cfg) { return cfg && known_language_value(cfg->menu_lang_flag); }

const char* pick(int lang, bi_text t) {
  const char* s = lang == 1 ? t.en : t.ru;
  return s ? s : "";
}

const char* pick(const molk_config* cfg, bi_text t) { return pick(yaz(cfg), t); }
