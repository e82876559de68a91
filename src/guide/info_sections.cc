/*
 * Defines the information table and the date labels. Of the eight sections, only section 7, at
 * index 6, holds entries: the four texts keyed "71" to "74". Each entry pairs Russian and English
 * titles with a first date row and an all-"--" second row.
 */
#include "guide/info_sections.h"

#include "guide/info_texts.h"
#include "base/colors.h"

// Russian comes before English, first for first added and then for last edited.
const char date_note[4][40] = {"добавлено", "first added", "обновлено", "last edited"};

// Sections without entries are left empty ({}), not "": no address to fix at start.
const info_section mk_nf[kInfoSections] = {
    {{}, 0, {}},
    {{}, 0, {}},
    {{}, 0, {}},
    {{}, 0, {}},
    {{}, 0, {}},
    {{}, 0, {}},
    {{"Общий обзор      ", "Common info      "},
     4,
     {
         {"71", C_BLUE, {{"06", "12", "2025"}, {"--", "--", "--"}}, {"первые шаги", "first steps"},
          info_text__pervye_shagi},
         {"72", C_BLUE, {{"16", "10", "2025"}, {"--", "--", "--"}},
          {"обзорные вопросы", "answering questions"}, info_text__voprosy_i_otvety},
         {"73", C_BLUE, {{"//", "//", "////"}, {"--", "--", "--"}},
          {"учёт изданий", "development history"}, info_text__istorija_versiy},
         {"74", C_BLUE, {{"05", "12", "2025"}, {"--", "--", "--"}},
          {"словарь понятий", "glossary of terms"}, info_text__slovar_ponjatiy},
     }},
    {{}, 0, {}},
};
