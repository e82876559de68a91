// Cleaning of a words stream before its words are worked: only words written
// wholly in one of the two dictionary alphabets remain.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "numerology/alphabet.h"

struct molk_config;

inline constexpr size_t kFilterWordBuf = 512;   // word buffer of the mixed-alphabet filter
inline constexpr size_t kFilterWordLimit = 504;  // a longer letter sequence stops that filter

// The cleaning of command '44': appends one blank and runs the filters below in
// their order (short-word filters as the options ask), so that every word left
// stands in the form the command works and records it.
void clean_words_stream(molk_config* cfg, std::string& stream, const alphabet_record* a1, const alphabet_record* a2);
// Blanks pasted key prefixes "(K1." and "|K2." of both alphabets and "(s.", "|o."; returns 1.
int filter_out__active_dicts_keys(std::string& stream, const alphabet_record* a1, const alphabet_record* a2);
// Blanks separators and marks every other foreign sign's bytes with '+' (a control
// sign, stray byte or cut sign included, is always foreign); returns 0.
int filter_out__all_nonletter_signs(std::string& stream, const alphabet_record* a1, const alphabet_record* a2);
// Removes every byte equal to sign, closing the text over it.
void concatenate__words_with_non_letter_signs(std::string& stream, char sign);
// Blanks every word of exactly x signs.
void filter_out__all_words_of_only_x_letters(uint16_t x, std::string& stream);
// Per word: blanks words that fit neither alphabet, lowers capitals when asked, replaces extra signs;
// its notices echo words without control signs, a word past the limit cut at a whole sign.
void filter_out__all_words_with_mixed_alphabets_x_manage_caps(molk_config* cfg, std::string& stream,
                                                               const alphabet_record* a1, const alphabet_record* a2);
// 1 when every sign of the word belongs to the alphabet (an empty word fits).
int word_fits_azb(std::string_view word, const alphabet_record* a);
// 1 when one of the slots 1..count occurs in the word.
int azbset_is_in_word(std::string_view word, const char (*slots)[8], uint16_t count);
// 1 when an extra sign or extra capital of the alphabet occurs in the word.
int w_has_ligatures(std::string_view word, const alphabet_record* a);
// 1 when a capital or extra capital of the alphabet occurs in the word.
int w_has_capitals(std::string_view word, const alphabet_record* a);
// Lowers the capitals of the alphabet in the word, in place, keeping its byte length.
void subfilter_w__manage_capitals(std::string& word, const alphabet_record* a);
// Replaces extra signs by their letters, keeping the word's byte length.
void subfilter_w__manage_ligatures(std::string& word, const alphabet_record* a);
