// A pair of texts, Russian first, English second, and the interface language that picks one.
#pragma once

#include "base/text_args.h"

struct molk_config;

// A Russian and an English text of the program's own.
struct bi_text {
  own_text ru;
  own_text en;
};

// The interface language of a configuration: 1 English, 0 Russian (also for any other
// setting and for no configuration).
int yaz(const molk_config* cfg);
// True for a language setting of the two (0 Russian, 1 English); a configuration
// with any other setting renames, translates and prints nothing by language.
bool known_language_value(int flag);
bool known_language(const molk_config* cfg);
// The text of a pair in the interface language of cfg: pick(cfg, {"да", "yes"}).
own_text pick(const molk_config* cfg, bi_text t);
// The same for the pair written as two texts: pick(cfg, "да", "yes").
inline own_text pick(const molk_config* cfg, own_text ru, own_text en) { return pick(cfg, bi_text{ru, en}); }
// The text of a pair in language lang (1 English, else Russian), for a layout that took
// the language from its configuration once.
own_text pick(int lang, bi_text t);
inline own_text pick(int lang, own_text ru, own_text en) { return pick(lang, bi_text{ru, en}); }
// The text of a pair of the program's data (names and notes in its tables), which
// is never a format.
std::string_view pick_view(const molk_config* cfg, std::string_view ru, std::string_view en);
