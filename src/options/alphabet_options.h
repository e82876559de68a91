// Alphabet options: the alphabet of a writable dictionary and the alphabet tables.
#pragma once
#include <cstdint>

struct molk_config;

// Chooses the alphabet of writable dictionary n (1 or 2) into *field.
void opt__alphabet_for_dict(int n, int32_t* field, molk_config* cfg);
// Prints the numbered list of all alphabets.
void enlist_all_alphabets(molk_config* cfg);
