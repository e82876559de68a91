// Information text "73": the history of the versions.
#include "guide/info_texts.h"
#include "base/colors.h"
#include "base/config.h"

// V starts a version heading with a green asterisk, and T returns to the plain colour for the
// paragraph under it.
#define V C_GREEN "* "
#define T C_RESET

// The Russian history has two entries: the early editions and the present one. MOLK_OLD_VERSION
// and MOLK_VERSION come from base/config.h and are joined by literal concatenation, so both must
// expand to string literals. The text then follows them without being edited here.
constexpr char text___istorija_versiy___RUS[] =
    V "0.98x\n" T
    "ранние издания. их файлы установки не несут строки версии; встретив такой файл, нынешнее издание "
    "считает его версией '" MOLK_OLD_VERSION "', сперва делает его копию и лишь потом переписывает.\n\n"
    V MOLK_VERSION "\n" T
    "нынешнее издание, в двух исполнениях: 'molk' пишет экраны в цветах, 'molk-plain' - те же экраны "
    "без цветовых знаков. в нём:\n"
    "- облики времени ('55'), облики ряда времён ('66') и картотека времени ('77') со списками, "
    "пополнением и удалением записей;\n"
    "- разбор речевых имён ('44') с самозаписью в словари и поиск по четырём словарям ('45');\n"
    "- упряги порядков инеи: '21' числа, '22' буквосочетания, '23' времена годовода и '33' два "
    "облекания;\n"
    "- 54 алфавита, четыре календаря (юлианский, григорианский, милутинский, коптский), исходные "
    "словари из встроенных наборов слов;\n"
    "- запись итогов в txt и pdf, с обложками, содержанием и тремя цветовыми схемами;\n"
    "- настройки ('11') с пробросами изнутри упряг, справочник ('?') и общий обзор ('7');\n"
    "- установка в двух файлах с копией при смене версии; ни один файл не переписывается обрезанным: "
    "новое содержимое пишется рядом и только потом заменяет старое.\n";

// The English history follows the Russian paragraph for paragraph. The present-edition list is a
// run of lines starting with "- ", each ending in ";" and the last in ".". A new feature line
// belongs in both languages.
constexpr char text___istorija_versiy___ENG[] =
    V "0.98x\n" T
    "early editions. their setup files carry no version line; when it meets such a file, the present "
    "edition takes it as version '" MOLK_OLD_VERSION "', first makes a copy of it and only then rewrites it.\n\n"
    V MOLK_VERSION "\n" T
    "the present edition, in two builds: 'molk' writes its screens in colour, 'molk-plain' the same "
    "screens without colour escapes. it has:\n"
    "- time portraits ('55'), portraits of a range of time-names ('66') and the time cartotheque ('77') "
    "with lists, filling and deleting of records;\n"
    "- reading of speech names ('44') with auto-writing to dictionaries, and the search in four "
    "dictionaries ('45');\n"
    "- the commands of ennoia orders: '21' numbers, '22' letter sequences, '23' calendaric names and "
    "'33' two symbolisations;\n"
    "- 54 alphabets, four calendars (Julian, Gregorian, Milutinian, Coptic), initial dictionaries from "
    "the embedded word sets;\n"
    "- writing of results to txt and pdf, with covers, contents and three colour schemes;\n"
    "- options ('11') with throwlets inside the commands, the guidebook ('?') and the common info ('7');\n"
    "- the setup kept in two files, copied when the version changes; no file is ever rewritten cut: the "
    "new content is written beside it and only then replaces the old one.\n";

// Russian comes first and English second, as entry "73" reads them. The sections test compares
// these arrays by address.
const own_text info_text__istorija_versiy[2] = {text___istorija_versiy___RUS, text___istorija_versiy___ENG};

#undef V
#undef T
