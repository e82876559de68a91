// The table of information sections: the built-in documents with their keys,
// titles and dates. Section 7 holds the texts of the information menu '7'.
#pragma once
#include <cstdint>

#include "base/text_args.h"

inline constexpr int kInfoSections = 8;      // sections 1..8
inline constexpr int kInfoEntriesMax = 29;   // entries 1..29 of a section

struct info_entry {
  char key[8];
  char colour[24];
  char dates[2][3][16];          // [Russian, English][day, month, year]
  own_text title[2];             // Russian, English
  const own_text* text;          // pair of texts (Russian, English), or null
};

struct info_section {
  own_text title[2];             // Russian, English
  uint16_t count;
  info_entry entries[kInfoEntriesMax];  // entry n in entries[n - 1]
};

// Section n (1..8) is mk_nf[n - 1].
extern const info_section mk_nf[kInfoSections];
// "добавлено", "first added", "обновлено", "last edited".
extern const char date_note[4][40];
