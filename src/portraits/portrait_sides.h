// The vocabulary of portrait side tokens: a Russian and an English row.
#pragma once

inline constexpr int kSideSlots = 28;     // slots 1..27 hold tokens, the 28th is empty
inline constexpr int kSideTokenSize = 64;
inline constexpr int kPutAllSlot = 27;    // "дать-все" / "put-all"

// all_portrait_sides[lang][slot - 1]: lang 0 Russian, 1 English.
extern const char all_portrait_sides[2][kSideSlots][kSideTokenSize];
