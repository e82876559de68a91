// Portrait dictionary and naming options: the dictionaries a portrait takes its
// speech names from, how a name is picked, how many names some sides show, and
// the file that names the krone nodes.
#pragma once
#include <cstddef>

struct molk_config;

inline constexpr int kMaxNamesForSides = 4000;
// Bytes read of each setter's answer; the rest of the line is dropped.
inline constexpr size_t kPortraitDictsAnswerWidth = 512;
inline constexpr size_t kMethodAnswerWidth = 5;
inline constexpr size_t kNoumerAnswerWidth = 16;
inline constexpr size_t kNamesForSidesAnswerWidth = 20;
inline constexpr size_t kKronalFileAnswerWidth = 256;

void opt__portrait_dicts(molk_config* cfg);
void opt__portrait_words_extraction__method(molk_config* cfg);
void opt__portrait_words_extraction__number(molk_config* cfg);
void opt__portrait__names_num_for_sides(molk_config* cfg);
void opt__kronal_nodes_naming_file(molk_config* cfg);

void display_opt__portrait_dicts(molk_config* cfg);
void display_opt__portrait_words_extraction__method(molk_config* cfg);
void display_opt__portrait_words_extraction__number(molk_config* cfg);
void display_opt__portrait__names_num_for_sides(molk_config* cfg);
void display_opt__kronal_nodes_naming_file(molk_config* cfg);
