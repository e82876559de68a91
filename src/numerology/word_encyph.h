// Word working: a word's signs, weights and sifer digits in its alphabet, and
// the signs, pyramid, row sums and total of its sifer digit string.
#pragma once
#include <cstdint>

struct molk_config;

inline constexpr int kWordTextSize = 512;  // word text with its terminator
inline constexpr int kMaxWordSigns = 63;   // a longer word is cut with a notice
inline constexpr int kWordRows = 64;       // pyramid rows of 64 bytes each

// The working of one word. The caller zero-fills it, writes the word text and,
// if it wishes, the alphabet number, then calls fill_one_word_encyph.
struct word_encyph {
  char word[kWordTextSize];
  char signs[kWordRows][8];  // one UTF-8 sign each; slot 63 stays empty
  uint16_t sign_count;
  char sifers[kWordRows];  // one '1'..'9' per sign
  uint16_t weights[kWordRows];  // letter number of each sign, 0 when the alphabet lacks it
  char subj_sign;
  char obj_sign;
  char false_sign;
  uint16_t alphabet_number;  // 0: the first sign chooses between the dictionary alphabets
  char tritrix[kWordRows][kWordRows];
  uint16_t row_sums[kWordRows];
  char row_signs[kWordRows];  // one per row except the apex row
  uint16_t total;
  char total_sign;
};

// Works the word of the record in its alphabet and fills every other field.
// Returns 1, or 0 when no alphabet could be chosen (a notice was shown; only
// the signs are filled).
int fill_one_word_encyph(molk_config* cfg, word_encyph* w);
// The same in two steps, for a caller that shows no rows: the signs, letter
// numbers, digits and the three signs of the word; then the digit rows of its
// pyramid, their sums and signs, and the total.
int fill_word_signs(molk_config* cfg, word_encyph* w);
void fill_word_rows(word_encyph* w);
