#include "numerology/alphabet.h"

#include "numerology/alphabets/alphabets.h"

namespace {

// Slot 0 is empty; slots without an embedded record stay null.
const alphabet_record* const alphabet_table_by_number[kAlphabetCount + 1] = {
    nullptr,
    &russian_modern_alphabet,
    &english_modern_alphabet,
    &greek_alphabet,
    &hebrew_alphabet,
};

}  // namespace

const alphabet_record* alphabet_by_number(int n) {
  if (n < 1 || n > kAlphabetCount) return nullptr;
  return alphabet_table_by_number[n];
}
