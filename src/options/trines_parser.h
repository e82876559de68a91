// The trines parser: any text to a clean list of trines (three different digits,
// ascending, no repeats).
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr int kMaxTrines = 120;           // room of the manual set
inline constexpr size_t kTrinesTextLimit = 1024;  // characters of the text that are read

// The literal of the simple trines set.
inline constexpr std::string_view kSimpleTrinesText =
    "'147, 258, 369, 357, 123, 456, 789, 159, 234, 345, 678, 579, 135, 246, 468, 567, 012, 024, 036, 048'";

// Fills list (capacity entries of four bytes) from the digits of text and returns the
// number of trines stored. The list ends with an empty entry when there is room for it;
// a text with more trines than fit keeps the first distinct ones.
int32_t load_trines_structure(std::string_view text, char (*list)[4], int capacity = kMaxTrines);
