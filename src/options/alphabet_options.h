// Alphabet options: the alphabet of each writable dictionary, the numbered list
// of the alphabets, their notes screen and the letter table of one alphabet.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

struct molk_config;

inline constexpr size_t kAlphabetAnswerWidth = 96;  // bytes read of an answer (a number or the notes keyword with a filter)

// Name of alphabet n in the interface language of cfg ("" outside 1..kAlphabetCount).
std::string_view alphabet_name_in_locale(const molk_config* cfg, int n);

// Chooses the alphabet of writable dictionary n (1 or 2) into *field.
void opt__alphabet_for_dict(int n, int32_t* field, molk_config* cfg);
// The option screen with the list of alphabets and the option prompt.
void display_opt__alphabet_for_dict(std::string_view label, int32_t current, molk_config* cfg);
// The list with each alphabet's letters, note and description; only names holding filter.
void display_opt__alphabet_for_dict__with_notes(std::string_view filter, std::string_view label, int32_t current,
                                                molk_config* cfg);
// The numbered list of the alphabets, from the last down to 1.
void enlist_all_alphabets(molk_config* cfg);
// The letter table of one alphabet.
void print_alphabet_signs_table(int alphabet_no, molk_config* cfg);
