// The portrait sides chosen in the configuration, written with the side keys of
// the interface language.
#pragma once

struct molk_config;

// Rewrites portrait_sides as every known side key it holds in either language,
// each once in the interface language and in row order, "put-all" first,
// each followed by two blanks. Run where the sides or the language change: the
// sides setter, a change of language, a loaded configuration.
void portrait_sides_follow_language(molk_config* cfg);
