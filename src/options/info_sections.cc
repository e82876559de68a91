/*
 * Defines the built-in document table and the date labels. Sections 1 to 6 and 8 are empty
 * placeholders. Section 7 lists four documents keyed "71" to "74", each with a colour, two date
 * rows, a bilingual title and a null text pointer.
 */
#include "options/info_sections.h"

#include "shell/colors.h"

// Each pair holds one label, Russian first and English second, so a label's English form sits one
// index after its Russian form.
const char date_note[4][40] = {"добавлено", "first added", "обновлено", "last edited"};

// Texts are attached by the information menu; the contents page needs only keys and titles.
const info_section mk_nf[kInfoSections] = {
    {{"", ""}, 0, {}},
    {{"", ""}, 0, {}},
    {{"", ""}, 0, {}},
    {{"", ""}, 0, {}},
    {{"", ""}, 0, {}},
    {{"", ""}, 0, {}},
    {{"Общий обзор      ", "Common info      "},
     4,
     {
         {"71", C_BLUE, {{"06", "12", "2025"}, {"--", "--", "--"}}, {"первые шаги", "first steps"}, nullptr},
         {"72", C_BLUE, {{"16", "10", "2025"}, {"--", "--", "--"}},
          {"обзорные вопросы", "answering questions"}, nullptr},
         {"73", C_BLUE, {{"//", "//", "////"}, {"--", "--", "--"}},
          {"учёт изданий", "development history"}, nullptr},
         {"74", C_BLUE, {{"05", "12", "2025"}, {"--", "--", "--"}},
          {"знаки и числа", "signs and numbers"}, nullptr},
     }},
    {{"", ""}, 0, {}},
};
