// The information section: the table of built-in documents (`mk_nf`) and the
// menu of section 7, "Common info", run by the main-menu command '7'.
#pragma once
#include <cstdint>

#include "options/bilingual.h"

struct molk_config;

inline constexpr int kInfoSections = 8;       // sections numbered 1 to 8
inline constexpr int kInfoEntries = 29;       // entries numbered 1 to 29
inline constexpr int kInfoMenuInputMax = 10;  // the menu reads at most 9 characters

// One document: key, colour, dates (Russian, then English: day, month, year), title, texts.
struct info_entry {
  char key[8] = {};
  char colour[24] = {};
  char dates[2][3][16] = {};
  bi_text title;
  const bi_text* text = nullptr;
};

// One section: title, count of entries, the entries from index 1.
struct info_section {
  bi_text title;
  uint16_t count = 0;
  info_entry entries[kInfoEntries + 1] = {};
};

// The sections from index 1; only section 7 holds documents.
extern const info_section mk_nf[kInfoSections + 1];

// Date labels: "добавлено", "first added", "обновлено", "last edited".
extern const char date_note[4][40];

// The menu of section 7: shows a document by its number, with '+' also as a
// PDF file in the texts folder; returns when the user goes back.
void display_info_7_submenu(molk_config* cfg);
