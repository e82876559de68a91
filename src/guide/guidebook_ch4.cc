// Guidebook chapter 4: the explanatory commands '33', '21', '22' and '23'.
#include <iterator>

#include "guide/guidebook.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

const usebook_section kChapter4[] = {
    {
        .title = {"два облекания", "two symbolisations"},
        .aliases = {"33"},
        .summary = {"упряга '33' пристально показывает, как из одного ряда цифр шаг за шагом выходят три его "
                    "потвора. ",
                    "command '33' takes a close look at one row of digits and shows step by step how its three "
                    "signs come about. "},
        .terms =
            {
                {"33",
                 "два облекания (памятки 'ро', 'sl'): набери ряд цифр, до 94 знаков; показываются стантное "
                 "облекание (пирамида ряда, вершина - объективный потвор), инстантное (сумма цифр и её пирамида, "
                 "вершина - субъективный потвор) и ложное (сумма, сводимая до одной цифры). ",
                 "33",
                 "two symbolisations (mnemonics 'sl', 'ро'): type a row of digits, up to 94 signs; shown are the "
                 "stantial symbolisation (the pyramid of the row, its apex the objective sign), the instantial "
                 "one (the digit sum and its pyramid, its apex the subjective sign) and the false one (the sum "
                 "taken down to one digit). "},
                {"в", "переключает вид: простой или подробный; набранное дважды возвращает прежний. ", "m",
                 "switches the view between simple and detailed; typed twice it restores the view. "},
                {"м..",
                 "горячее времяимя: 'м5' разбирает цифры сохранённой времки ('мета' в настройках) шириной в 5 "
                 "ремов в порядке, что в силе; цифра - ширина от 1 до 8. ",
                 "m..",
                 "the hot time-name: 'm5' works the digits of the stored time-mark ('meta' in the options) cut "
                 "to a width of 5 units in the units order in force; the digit is the width from 1 to 8. "},
            },
    },
    {
        .title = {"количественные числа", "quantitative noumers"},
        .aliases = {"21"},
        .summary = {"упряга '21' выкладывает потворы целых чисел: по строке на число. ",
                    "command '21' lays out the signs of whole numbers, one row per number. "},
        .terms =
            {
                {"21",
                 "количественные числа (памятки 'кл', 'nv'): '495-4995' - ряд от 495 до 4995, '345699' - одно "
                 "число, '9223372036854775802+' - луч до предела, '235037.' - ряд от единицы; в числе до 19 "
                 "цифр. ",
                 "21",
                 "quantitative noumers (mnemonics 'nv', 'кл'): '495-4995' a range from 495 to 4995, '345699' one "
                 "number, '9223372036854775802+' a ray up to the limit, '235037.' a row from one; a number has "
                 "at most 19 digits. "},
            },
    },
    {
        .title = {"буквенные сочетания", "letter sequences"},
        .aliases = {"22"},
        .summary = {"упряга '22' выкладывает буквосочетания алфавита первого словаря в порядке счёта: короче "
                    "раньше, при равной длине - по номерам букв. ",
                    "command '22' lays out the letter sequences of the first dictionary's alphabet in counting "
                    "order: shorter ones first, of equal length by the numbers of their letters. "},
        .terms =
            {
                {"22",
                 "буквосочетания (памятки 'бв', 'av'), в исходном русском алфавите: 'аб-ав' - ряд от 'аб' до 'ав', 'яма' - одно сочетание, "
                 "'яма+' - луч, 'вод.' - ряд от первой буквы; каждая строка - цифры букв, три потвора и потворы "
                 "кроны. ",
                 "22",
                 "alphabetic sequences (mnemonics 'av', 'бв'), once 'al12' has given the Latin alphabet (the "
                 "default one is Russian, and 'al11' gives it back, which '44' needs: see 'al1'): 'ab-ad' a row "
                 "from 'ab' to 'ad', 'pit' one sequence, 'pit+' a ray, 'do.' a row from the first letter; every "
                 "row shows the letters' digits, the three signs and the signs of the krone. "},
                {"ал1",
                 "выбор алфавита первого словаря, в котором считаются сочетания; 'ал12' ставит алфавит 2 сразу. "
                 "этот алфавит остаётся у первого словаря во всех упрягах: пока пишчик включён, '44' не разбирает "
                 "ни слова, ведь в первом словаре нет печати этого алфавита, пока 'ал11' не вернёт русский алфавит "
                 "или следующий запуск не возьмёт алфавит по печати словаря. ",
                 "al1",
                 "chooses the alphabet of the first dictionary in which the sequences are counted; 'al12' sets "
                 "alphabet 2 at once. the first dictionary keeps that alphabet in every command: while the "
                 "dictionarist is on, '44' then works no word, as the first dictionary holds no stamp of it, until "
                 "'al11' gives the Russian alphabet back or the next start takes the alphabet from the "
                 "dictionary's stamp. "},
            },
    },
    {
        .title = {"времени годовода", "calendaric names"},
        .aliases = {"23"},
        .summary = {"упряга '23' выкладывает потворы времён годовода подряд, в порядке календаря: по строке на "
                    "время. ",
                    "command '23' lays out the signs of calendaric names one after another in calendar order, "
                    "one row per name. "},
        .terms =
            {
                {"23",
                 "времи годовода (памятки 'вр', 'tm'): '22.07.2022--22.07.2024' - ряд, '40:06/22.07.0000' - одно "
                 "время, '40:06/22.07.2024+' - луч, '40:06/22.07.2024.' - ряд от первого допустимого имени; оба "
                 "конца ряда одной ширины. ",
                 "23",
                 "calendaric time-marks (mnemonics 'tm', 'вр'): '22.07.2022--22.07.2024' a range, "
                 "'40:06/22.07.0000' one name, '40:06/22.07.2024+' a ray, '40:06/22.07.2024.' a row from the "
                 "first allowed name; both ends of a range are of one width. "},
                {"орд", "порядок ремов времени: 1, 2 или 3; 'орд2' ставит его сразу. ", "ord",
                 "units order of the name: 1, 2 or 3; 'ord2' sets it at once. "},
                {"срг",
                 "состав времени: 7 модерна (с тысячными секунды), 8 антик (с терциями и квартами); 'срг8' "
                 "ставит сразу. ",
                 "cns",
                 "name type: 7 moderno (with milliseconds), 8 antiqua (with tertias and quartas); 'cns8' sets it "
                 "at once. "},
                {"гдв",
                 "календарь: 1 юлианский, 2 григорианский, 3 милутинский, 4 коптский; 'гдв3' ставит сразу. ",
                 "cdr",
                 "calendar: 1 Julian, 2 Gregorian, 3 Milutinian, 4 Coptic; 'cdr3' sets it at once. "},
            },
    },
    {
        .title = {"об облекании кроны потворов", "symbolising krone of symbols"},
        .aliases = {"21", "22", "23"},
        .summary = {"крона - пирамида ряда, взятая целиком. её сумма - сумма сумм цифр всех строк, вершина "
                    "тоже; субъективный потвор кроны - объективный потвор этой суммы; объективный - вершина "
                    "ряда, сложенного из потворов сумм всех строк, кроме вершины; ложный - сумма кроны, "
                    "сводимая до одной цифры. упряги '21', '22' и '23' пишут эти три потвора кроны в правой "
                    "части каждой строки. ",
                    "the krone is the pyramid of a row taken whole. its sum is the sum of the digit sums of all "
                    "its rows, the apex included; the subjective sign of the krone is the objective sign of "
                    "that sum; the objective sign is the apex of the row made of the signs of the sums of every "
                    "row but the apex; the false sign is the krone sum taken down to one digit. commands '21', "
                    "'22' and '23' show these three krone signs in the right part of every row. "},
    },
};

}  // namespace

// Exported record for the chapter. section_count is taken from kChapter4 with std::size and cast
// from size_t down to the field's 16-bit type; here that is 5, so adding or removing a section
// changes it with no edit. outline_count is written by hand instead and equals the ten outline
// entries below, so adding an outline means raising that number as well. The outlines are
// Russian/English pairs like the section texts. .sections names the file-local array, whose static
// storage lasts for the whole run, so the chapter can refer to it after this file's
// initialisation.
const usebook_chapter usebook__chapter_4 = {
    .name = {"4. управы порядками инеи", "4. handling ennoia orders"},
    .date = "27.10.2025",
    .section_count = static_cast<uint16_t>(std::size(kChapter4)),
    .outline_count = 10,
    .outlines =
        {
            {"порядки инеи - ряды чисел, буквосочетаний и времён, где у каждого члена видны его потворы. ",
             "ennoia orders are rows of numbers, letter sequences and time-names in which every member shows "
             "its signs. "},
            {"две цифры a и b сводятся в одну: (a+b) div 10 + (a+b) mod 10, то есть a+b, а при сумме больше "
             "9 - a+b-9; две цифры от 1 до 9 дают снова цифру от 1 до 9. ",
             "two digits a and b reduce to one: (a+b) div 10 + (a+b) mod 10, that is a+b, or a+b-9 when the "
             "sum is above 9; two digits from 1 to 9 give again a digit from 1 to 9. "},
            {"пирамида ряда цифр: каждая следующая строка на цифру короче, каждая её цифра - свод двух соседних "
             "цифр строки выше; последняя строка из одной цифры - вершина. ",
             "the pyramid of a digit row: every next row is one digit shorter, each of its digits the reduction "
             "of two neighbours above; the last row of one digit is the apex. "},
            {"объективный потвор ряда (в-ключ, s-key) - вершина его пирамиды. ",
             "the objective sign of a row (s-key, в-ключ) is the apex of its pyramid. "},
            {"субъективный потвор (я-ключ, i-key) - вершина пирамиды цифр суммы цифр ряда. ",
             "the subjective sign (i-key, я-ключ) is the apex of the pyramid of the digits of the row's digit "
             "sum. "},
            {"ложный потвор - сумма цифр, сложенная снова и снова до одной цифры. ",
             "the false sign is the digit sum summed again and again down to one digit. "},
            {"в строках потворы совпадающие выделяются ярче, а ложный, что не равен субъективному, - красным. ",
             "in the rows, equal signs are shown brighter, and a false sign that differs from the subjective "
             "one is shown in red. "},
            {"каждая упряга читает один член, ряд 'от-до' (в '23' - 'от--до'), луч 'от+' до предела или ряд от "
             "первого члена 'до.'; 'и' возвращает в главное меню. ",
             "every command reads one member, a range 'from-to' ('from--to' in '23'), a ray 'from+' up to the "
             "limit or a row from the first member 'to.'; 'b' returns to the main menu. "},
            {"долгий вывод можно прервать сочетанием ctrl+C, которое завершает и программу. ",
             "a long output can be broken off with ctrl+C, which ends the program as well. "},
            {"пробросы настроек (смена наречия 'торп1', ширины 'ши2' и поведения 'мод') работают во всех "
             "этих упрягах. ",
             "the option throwlets (language 'mlk1', width 'sw2' and character 'mod') work in all of these "
             "commands. "},
        },
    .sections = kChapter4,
};
