#include "options/info_sections.h"

#include "options/info_texts.h"
#include "shell/colors.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

const char date_note[4][40] = {"добавлено", "first added", "обновлено", "last edited"};

namespace {

constexpr info_entry entry(const char* key, const char* day, const char* month, const char* year, bi_text title,
                           const bi_text* text) {
  info_entry e{};
  for (int i = 0; key[i] && i < 7; ++i) e.key[i] = key[i];
  const char* colour = C_BLUE;
  for (int i = 0; colour[i] && i < 23; ++i) e.colour[i] = colour[i];
  const char* ru[3] = {day, month, year};
  for (int part = 0; part < 3; ++part) {
    for (int i = 0; ru[part][i] && i < 15; ++i) e.dates[0][part][i] = ru[part][i];
    e.dates[1][part][0] = '-';  // the English texts carry no dates of their own
    e.dates[1][part][1] = '-';
  }
  e.title = title;
  e.text = text;
  return e;
}

info_section common_info() {
  info_section s{};
  s.title = {"Общий обзор      ", "Common info      "};
  s.count = 4;
  s.entries[1] = entry("71", "06", "12", "2025", {"первые шаги", "first steps"}, &info_text__pervye_shagi);
  s.entries[2] = entry("72", "16", "10", "2025", {"обзорные вопросы", "answering questions"},
                       &info_text__voprosy_i_otvety);
  s.entries[3] = entry("73", "//", "//", "////", {"учёт изданий", "development history"},
                       &info_text__istorija_versiy);
  s.entries[4] = entry("74", "05", "12", "2025", {"словарь понятий", "glossary of terms"},
                       &info_text__slovar_ponjatiy);
  return s;
}

}  // namespace

const info_section mk_nf[kInfoSections + 1] = {{}, {}, {}, {}, {}, {}, {}, common_info(), {}};
