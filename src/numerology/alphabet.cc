#include "numerology/alphabet.h"

// Filled by the alphabet tables; until they exist, there is no alphabet.
const alphabet_record* alphabet_by_number(int) { return nullptr; }
