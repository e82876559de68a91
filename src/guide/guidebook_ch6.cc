// Guidebook chapter 6: short controls (option throwlets) inside the commands.
#include <iterator>

#include "base/alphabet_count.h"
#include "guide/guidebook.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

const usebook_section kChapter6[] = {
    {
        .title = {"общие пробросы", "common throwlets"},
        .summary = {"эти пробросы работают в главном меню и в подсказке упряг '21', '22', '23', '33', '44', '45', "
                    "'55', '66' и '77': набранные вместо обычного ввода, они меняют настройку и снова показывают "
                    "экран; в настройках ('11') и в общем обзоре ('7') их нет. ",
                    "these throwlets work at the main menu and at the prompt of commands '21', '22', '23', '33', "
                    "'44', '45', '55', '66' and '77': typed in place of the ordinary input, they change an option "
                    "and show the screen again; the options ('11') and the common info ('7') do not take them. "},
        .terms =
            {
                {"торп..", "'торп1' - русское наречие оболочки, 'торп2' - английское. ", "mlk..",
                 "'mlk1' - Russian interface, 'mlk2' - English. "},
                {"ши..",
                 "'ши1' узкая панэль, 'ши2' классическая страница, 'ши3' широкий экран; любая строка, что "
                 "начинается с 'ши', считается пробросом. ",
                 "sw..",
                 "'sw1' narrow panel, 'sw2' classic page, 'sw3' extended screen; any line that begins with 'sw' "
                 "is taken as the throwlet. "},
                {"мод..",
                 "'мод145' ставит поведение из цифр 1, 4, 5: берётся каждая цифра строки, кроме 3, до девяти, но "
                 "смысл есть лишь у 1, 4, 5 и 6, так что 'мод9' оставляет поведение без единого из них; без цифр "
                 "остаётся прежнее; слово 'модерна', набранное одно, пробросом не считается. ",
                 "mod..",
                 "'mod145' sets the character from the digits 1, 4, 5: every digit of the line but 3 is kept, up "
                 "to nine, though only 1, 4, 5 and 6 mean a mode, so 'mod9' leaves the character with none of "
                 "them; without digits the old one stays; the word 'moderno' typed alone is no throwlet. "},
            },
    },
    {
        .title = {"пробросы к первой панэли", "throwlets to first panel"},
        .terms =
            {
                {"ст",
                 "в главном меню показывает случайные изречения из тёмного, светлого и ровного набора и ждёт "
                 "нажатия клавиши. ",
                 "vr",
                 "at the main menu shows random quotations from the dark, light and neutral sets and waits for "
                 "a key. "},
                {"с.. ..",
                 "избранные изречения: набор (1 тёмный, 2 светлый, 3 ровный) и номера, например '3 5 12 40'; из "
                 "главного меню эта выборка пока не вызывается, 'ст' даёт случайные. ",
                 "s.. ..",
                 "chosen quotations: a set (1 dark, 2 light, 3 neutral) and numbers, for example '3 5 12 40'; the "
                 "main menu does not call this selection yet, 'vr' gives random ones. "},
            },
    },
    {
        .title = {"пробросы к ятию имён", "throwlets to names heeding"},
        .aliases = {"44"},
        .summary = {"в подсказке '44' строка берётся целиком как проброс, и ни одно её слово не разбирается, когда "
                    "она начинается с 'торп', 'ши' или 'мод', что бы ни шло дальше (только слово 'модерна', "
                    "набранное одно, разбирается), с 'ви' и держит цифру или с 'ал' и держит 1 или 2. так же "
                    "действуют латинские ключи 'mlk', 'sw', 'mod', 'vi', 'al' и ключи, набранные в другой "
                    "раскладке: 'ьдл', 'ыц', 'ьщв', 'мш', 'фд', 'njhg', 'ib', 'vjl', 'db', 'fk'. поэтому "
                    "'шило модель торпеда роза' не разбирает ни слова и лишь подтверждает ширину, а 'торпеда 2' "
                    "переводит оболочку на английский и переименовывает рабочие папки; поставь первым другое "
                    "слово, как в 'роза шило', и разбирается каждое слово. ",
                    "at the prompt of '44' a line is taken whole as a throwlet, and none of its words is worked, "
                    "when it begins with 'mlk', 'sw' or 'mod', whatever follows (only the word 'moderno' typed "
                    "alone is worked), with 'vi' and holds a digit, or with 'al' and holds a 1 or a 2. the "
                    "Cyrillic keys 'торп', 'ши', 'мод', 'ви', 'ал' do the same, and so do the keys typed on the "
                    "other layout: 'njhg', 'ib', 'vjl', 'db', 'fk', 'ьдл', 'ыц', 'ьщв', 'мш', 'фд'. so 'ibis rose' "
                    "works neither word and only confirms the width, and 'model 1' sets the MOLK character; put "
                    "another word first, as in 'rose ibis', and every word is worked. "},
        .terms =
            {
                {"ал.. ..",
                 "'ал12' ставит первому словарю алфавит 2, 'ал23' - второму алфавит 3; номер алфавита от 1 до " MOLK_ALPHABET_COUNT ". ",
                 "al.. ..",
                 "'al12' gives the first dictionary alphabet 2, 'al23' the second one alphabet 3; the alphabet "
                 "number runs from 1 to " MOLK_ALPHABET_COUNT ". "},
                {"ви..", "'ви3' ставит вид показа слов 3; вид бывает от 1 до 4. ", "vi..",
                 "'vi3' sets the words view 3; views run from 1 to 4. "},
            },
    },
    {
        .title = {"пробросы к поиску имён", "throwlets to names search"},
        .aliases = {"45"},
        .terms =
            {
                {"ви..", "'ви2' ставит вид показа найденных слов 2. ", "vi..",
                 "'vi2' sets the view of the words found to 2. "},
            },
    },
    {
        .title = {"пробросы к облеканию времени", "throwlets to portraits creation"},
        .aliases = {"55", "66", "23"},
        .summary = {"пробросы подсказки времки: ключ и сразу его значение. ", ""},
        .terms =
            {
                {"орд..", "'орд2' - порядок ремов 2 (день.месяц.год|час:мин:сек..). ", "ord..",
                 "'ord2' - units order 2 (day.month.year|hour.min.sec..). "},
                {"срг..", "'срг7' - состав модерна, 'срг8' - антик. ", "cns..",
                 "'cns7' - name type moderno, 'cns8' - antiqua. "},
                {"гдв..", "'гдв1' юлианский, 'гдв2' григорианский, 'гдв3' милутинский, 'гдв4' коптский календарь. ",
                 "cdr..", "'cdr1' Julian, 'cdr2' Gregorian, 'cdr3' Milutinian, 'cdr4' Coptic calendar. "},
                {"стр..", "'стр45' - облекать только стези 4 и 5. ", "psd..",
                 "'psd45' - draw planes 4 and 5 only. "},
            },
    },
    {
        .title = {"пробросы к картотеке времени", "throwlets to cartotheque of time"},
        .aliases = {"77"},
        .terms =
            {
                {"срг..", "'срг7' или 'срг8' - состав времён записей. ", "cns..",
                 "'cns7' or 'cns8' - the name type of the records. "},
                {"стр..", "'стр123' - стези обликов записей. ", "psd..",
                 "'psd123' - the planes of the records' portraits. "},
            },
    },
    {
        .title = {"пробросы к двум облеканиям", "throwlets to two symbolisations"},
        .aliases = {"33"},
        .summary = {"Нет пробросов к этой упряге. ", "No throwlets to this command. "},
    },
    {
        .title = {"пробросы к количественным числам", "throwlets to quantitative noumers"},
        .aliases = {"21"},
        .summary = {"Нет пробросов к этой упряге. ", "No throwlets to this command. "},
    },
    {
        .title = {"пробросы к времям годовода", "throwlets to calendaric time-marks"},
        .aliases = {"23"},
        .summary = {"Те же управы, что и для упряг '55' и '66': 'орд..', 'срг..' и 'гдв..'. ",
                    "The same controls as for commands '55' and '66': 'ord..', 'cns..' and 'cdr..'. "},
    },
    {
        .title = {"пробросы к буквосочетаниям", "throwlets to alphabetic sequences"},
        .aliases = {"22"},
        .summary = {"в подсказке '22' строка берётся целиком как проброс, когда она начинается с ключа общих "
                    "пробросов ('торп', 'ши', 'мод', также латиницей или в другой раскладке) или с 'ал' и держит "
                    "1 или 2 (так же 'al', 'фд', 'fk'); такая строка не сочетание: 'шило-шиш' лишь подтверждает "
                    "ширину. ",
                    "at the prompt of '22' a line is taken whole as a throwlet when it begins with a key of the "
                    "common throwlets ('mlk', 'sw', 'mod', in Cyrillic or on the other layout as well), or with "
                    "'al' and holds a 1 or a 2 (so too 'ал', 'fk', 'фд'); such a line is no sequence: 'sw-sz' "
                    "only confirms the width. "},
        .terms =
            {
                {"ал1..", "'ал15' ставит алфавит 5 первому словарю, в котором считаются сочетания. ", "al1..",
                 "'al15' gives alphabet 5 to the first dictionary, in which the sequences are counted. "},
            },
    },
};

}  // namespace

// Exported record for the short-controls chapter. section_count is derived from kChapter6 with
// std::size (10 here) and cast to the 16-bit field, so it tracks added or removed sections
// automatically. outline_count is written by hand and equals the two outline entries below; an
// added outline needs it raised too. The outlines and section texts keep the Russian-then-English
// order used throughout.
const usebook_chapter usebook__chapter_6 = {
    .name = {"6. короткое управление", "6. short controls"},
    .date = "21.10.2025",
    .section_count = static_cast<uint16_t>(std::size(kChapter6)),
    .outline_count = 2,
    .outlines =
        {
            {"проброс - короткий ключ с цифрами, набранный вместо обычного ввода упряги: он меняет настройку, "
             "не открывая меню настроек ('11'). ",
             "a throwlet is a short key with digits typed in place of a command's ordinary input: it changes "
             "an option without opening the options menu ('11'). "},
            {"каждый ключ можно набрать латиницей, кириллицей или в другой раскладке; неверное значение "
             "отвергается или лишь подтверждает прежнюю настройку; только 'мод' берёт любую цифру, кроме 3 "
             "(см. общие пробросы). ",
             "every key may be typed in Latin, in Cyrillic or on the other keyboard layout; a wrong value is "
             "refused, or only confirms the option as it was; 'mod' alone takes any digit but 3 (see the "
             "common throwlets). "},
        },
    .sections = kChapter6,
};
