// A pair of texts, Russian first, English second, and the interface language that picks one.
#pragma once

struct molk_config;

// A Russian and an English text; a null pointer reads as an empty text.
struct bi_text {
  const char* ru = "";
  const char* en = "";
};

// The interface language of a configuration: 1 English, 0 Russian (also for any other
// setting and for no configuration).
int yaz(const molk_config* cfg);
// True for a language setting of the two (0 Russian, 1 English); a configuration
// with any other setting renames, translates and prints nothing by language.
bool known_language_value(int flag);
bool known_language(const molk_config* cfg);
// The text of a pair in the interface language of cfg: pick(cfg, {"да", "yes"}).
const char* pick(const molk_config* cfg, bi_text t);
// The same for the pair written as two texts: pick(cfg, "да", "yes").
inline const char* pick(const molk_config* cfg, const char* ru, const char* en) { return pick(cfg, bi_text{ru, en}); }
// The text of a pair in language lang (1 English, else Russian), for a layout that took
// the language from its configuration once.
const char* pick(int lang, bi_text t);
inline const char* pick(int lang, const char* ru, const char* en) { return pick(lang, bi_text{ru, en}); }
