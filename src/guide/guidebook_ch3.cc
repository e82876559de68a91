// Guidebook chapter 3: time portraits, commands '55', '66' and '77'.
#include <iterator>

#include "guide/guidebook.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Seven sections of chapter 3, again visible only inside this file. The first three list both '55'
// and '66' in aliases; the last four list '77' alone. Sections that omit summary, terms or
// paragraphs rely on the empty defaults noted above. Terms follow the same four-string order:
// Russian key and text, then English key and text. The keys differ between the two languages (for
// example 'св' and 'so'), so an edit to one entry has to be made in both halves. Samples inside
// the texts, such as '40.13-22.07.2024 Anna' for order 1, are plain strings, and nothing in this
// file reads them as input.
const usebook_section kChapter3[] = {
    {
        .title = {"упряги на облекание времени", "commands for portraiting time"},
        .aliases = {"55", "66"},
        .terms =
            {
                {"55",
                 "облечь времь (памятки 'лч', 'dp'): набери времку - время годовода в выбранном порядке ремов, "
                 "а за ней имя, например '40.13-22.07.2024 Анна' в исходном порядке 1 или "
                 "'22.07.2024|13:40 Анна', когда 'орд2' выбрал порядок 2; ТОРП составит облик этого "
                 "времени по выбранным стезям и чертам и спросит следующую времку. с '+' ('55+') облик пишется "
                 "ещё и в файл в папку обликов времени (txt или pdf по настройке 'ф'). ",
                 "55",
                 "draw time-portrait (mnemonics 'dp', 'лч'): type a time-mark - a calendaric name in the chosen "
                 "units order - followed by a name, for example '40.13-22.07.2024 Anna' in the default order 1, "
                 "or '22.07.2024|13:40 Anna' once 'ord2' has chosen order 2; MOLK "
                 "composes the portrait of that time in the chosen planes and sides and asks for the next "
                 "time-mark. with '+' ('55+') the portrait is also written to a file in the time portraits "
                 "folder (txt or pdf by the option 'fmt'). "},
                {"66",
                 "облики ряда времён (памятки 'дд', 'll'): читает времена годовода одной ширины и облекает по "
                 "очереди каждое время между ними, как упряга '55': 'А--Б' - ряд от А до Б, например "
                 "'22.07.2024--24.07.2024'; 'А+' - луч от А до последнего допустимого имени; 'Б.' - ряд от "
                 "первого допустимого имени до Б; одно время облекает только его. больше 1000 имён облекаются "
                 "лишь после вопроса ('д' или 'да' в любом регистре). с '+' ('66+') облики пишутся ещё и в "
                 "файлы в папку обликов времени. ",
                 "66",
                 "portraits of a range (mnemonics 'll', 'дд'): reads calendaric names of one width and draws, one "
                 "after another, the portrait of every name between them, as command '55' does: 'A--B' a range "
                 "from A to B, for example '22.07.2024--24.07.2024'; 'A+' a ray from A up to the last allowed "
                 "name; 'B.' a row from the first allowed name up to B; a single name draws that name alone. more "
                 "than 1,000 names are drawn only after a question ('y' or 'yes', in any case). with '+' ('66+') "
                 "the portraits are also written to files in the time portraits folder. "},
            },
        .paragraphs =
            {
                {"облик времени собирается из стезей: 1 ины (десять цифр), 2 пары цифр, 3 трины, 4 времка с её "
                 "кроной, 5 времяимя с тритриксом, 6 быстрый квадрат, 0 краткие начала; в каждой стезе - свои "
                 "черты. речевые имена потворов берутся из словарей облика ('иви'). перед каждой времкой словари "
                 "читаются заново, так что правки файлов видны сразу. ",
                 "a time portrait is made of planes: 1 inns (the ten digits), 2 twines (digit pairs), 3 trines, "
                 "4 the time-mark with its krone, 5 the time-name with its tritrix, 6 the square express view, 0 "
                 "the short initials; every plane has its sides. the speech names of the signs are taken from "
                 "the portrait dictionaries ('ssn'). the dictionaries are read again before every time-mark, so "
                 "changes to their files show at once. "},
            },
    },
    {
        .title = {"основные управы", "general controls"},
        .aliases = {"55", "66"},
        .terms =
            {
                {"св", "сверить установки: показывает порядок ремов и все настройки облика, что в силе. ", "so",
                 "show options: prints the units order and every portrait setting in force. "},
                {"орд",
                 "порядок ремов времени годовода: 1 от меньшего к большему (..сек.мин.час–день.месяц.год), 2 "
                 "день.месяц.год|час:мин:сек.., 3 год.месяц.день–час:мин:сек... ",
                 "ord",
                 "order of the calendaric name units: 1 from the smallest to the largest "
                 "(..sec.min.hour–day.month.year), 2 day.month.year|hour.min.sec.., 3 "
                 "year.month.day–hour.min.sec... "},
                {"вид",
                 "общий вид облика: 1 числовой линейный, 2 знаковый линейный, 3 составной линейный, 4 сжатый, 5 "
                 "ужатый, 6 настраиваемый полный (по стезям и чертам). ",
                 "vid",
                 "overall view of the portrait: 1 quantive linear, 2 signious linear, 3 combined linear, 4 "
                 "express only, 5 compressed, 6 whole optional (by planes and sides). "},
                {"стр",
                 "стези облика: ряд их цифр, например '645123'; порядок цифр не важен, стези всегда идут в порядке "
                 "6, 1, 2, 3, 4, 5. ",
                 "ppl",
                 "portrait planes: a row of their digits, for example '645123'; the order of the digits does not "
                 "matter, the planes always come in the order 6, 1, 2, 3, 4, 5. "},
                {"чрт",
                 "черты стезей: 'чрт' открывает их установку; там '> ины-1 тр-1с врмн-1' задаёт черты заново, "
                 "'+ ...' добавляет черты, '- ...' убирает их, '> дать-все' даёт все черты выбранных стезей; в "
                 "строке упряги 'стр' с цифрами стезей, например 'стр45', выбирает стези. ",
                 "psd",
                 "sides of the planes: 'psd' opens their setter; there '> inns-1 tr-1s tnm-1' sets the sides "
                 "anew, '+ ...' adds sides, '- ...' removes them, '> put-all' gives every side of the chosen "
                 "planes; at a command prompt 'psd' followed by plane digits, for example 'psd45', chooses the "
                 "planes. "},
                {"иви",
                 "источники речевых имён: какие из четырёх словарей облика берутся (цифры 1-4) и их файлы. ",
                 "ssn",
                 "sources of speech names: which of the four portrait dictionaries are used (digits 1-4) and "
                 "their files. "},
                {"спв",
                 "способ взятия имён: 1 по точному числу (слово с номером 'пч'), 2 случайно по цепи, 3 случайно "
                 "без связи. ",
                 "wxm",
                 "way of taking names: 1 by precise noumer (the word numbered by 'wn'), 2 chained random, 3 full "
                 "random. "},
                {"пч", "точное число: номер слова, с которого берутся имена при первом способе. ", "wn",
                 "precise noumer: the number of the word from which names are taken by the first way. "},
                {"зи",
                 "знак зи: включённый, рисует цифру 0 в стезях облика знаком 'ᴪ'; линейные виды пишут 0. ",
                 "zi",
                 "zi sign: when on, the plane views draw the digit 0 as the sign 'ᴪ'; the linear views keep 0. "},
            },
    },
    {
        .title = {"доуправки", "controlets"},
        .aliases = {"55", "66"},
        .terms =
            {
                {"ч..",
                 "горячая времка в подсказке упряги '55': 'ч5' облекает времку с именем, сохранённую настройкой "
                 "'мета', взяв 5 её ремов от года вниз; цифра - число ремов от 1 до 8. упряга '33' берёт ту же "
                 "времку по 'м' с цифрой ширины. ",
                 "x..",
                 "the hot time-mark at the prompt of command '55': 'x5' draws the time-mark with a name kept by the "
                 "option 'meta', taking 5 of its units from the year down; the digit is the number of units from 1 "
                 "to 8. command '33' takes the same time-mark by 'm' with a width digit. "},
                {"о",
                 "обзор свалки времок в подсказке упряги '55': показывает двадцать последних разных времок из "
                 "свалки и облекает выбранную; свалка пишется, пока включён лог ('лог'). ",
                 "d",
                 "dumpcheck at the prompt of command '55': lists the last twenty distinct time-marks of the "
                 "time-marks dump and draws the one picked; the dump is written while the logger is on ('log'). "},
                {"пк",
                 "повтор крайней в подсказке упряги '55': облекает ещё раз последнюю принятую времку; 'пк+3' или "
                 "'пк-3' сначала сдвигает точное число ('пч') на 3. ",
                 "rl",
                 "repeat last at the prompt of command '55': draws the last accepted time-mark again; 'rl+3' or "
                 "'rl-3' first shifts the precise noumer ('wn') by 3. "},
            },
    },
    {
        .title = {"упряга управления картотекой времени", "command to control time cartotheque"},
        .aliases = {"77"},
        .summary = {"картотека - текстовый файл с именованными списками времок; упряга '77' показывает, "
                    "пополняет и облекает их. ",
                    "a cartotheque is a text file of named lists of time-marks; command '77' shows, fills and "
                    "portraits them. "},
        .terms =
            {
                {"77",
                 "картотека времени (памятки 'дл', 'cg'): работает с файлом картотеки из настроек ('ктк'); с "
                 "'+' ('77+') облики пишутся и в файлы. в файле до 90 списков, в списке до 300 записей. ",
                 "77",
                 "time cartotheque (mnemonics 'cg', 'дл'): works with the cartotheque file of the options "
                 "('ctq'); with '+' ('77+') the portraits are also written to files. a file holds up to 90 "
                 "lists of up to 300 records each. "},
            },
    },
    {
        .title = {"хождение по спискам картотеки", "navigating through cartotheque"},
        .aliases = {"77"},
        .terms =
            {
                {"п", "помощь: правила запросов картотеки с примерами. ", "h",
                 "guide: the rules of cartotheque queries with examples. "},
                {"зс", "заглавия списков: номера и имена всех списков файла. ", "lh",
                 "lists headers: the numbers and names of every list of the file. "},
                {"свс", "все списки со всеми записями. ", "alc", "all lists with all their records. "},
                {"сс ..", "выбранные списки: 'сс 1 3' показывает списки 1 и 3. ", "cc ..",
                 "chosen lists: 'cc 1 3' shows lists 1 and 3. "},
            },
    },
    {
        .title = {"изменение списков картотеки", "modifying cartotheque lists"},
        .aliases = {"77"},
        .terms =
            {
                {"ктк", "выбор файла картотеки в папке картотек. ", "ctq",
                 "chooses the cartotheque file in the cartotheques folder. "},
                {"нс: ..", "новый список: 'нс: Семья' добавляет в конец файла пустой список с этим именем. ",
                 "nl: ..", "new list: 'nl: Family' appends an empty list with that name to the file. "},
                {"дб ..",
                 "пополнение: 'дб 3' открывает заполнение списка 3 (просто 'дб' - списка 1); каждая строка - "
                 "запись: ремы времки через пробел от меньшего к большему и имя. ",
                 "ad ..",
                 "filling: 'ad 3' opens the filling of list 3 ('ad' alone, of list 1); every line is a record: "
                 "the units of the time-mark separated by blanks from the smallest to the largest, then the "
                 "name. "},
                {"п", "внутри заполнения - правила записи. ", "h", "inside the filling - the rules of records. "},
                {"вс ..", "внутри заполнения - другой список: 'вс 2' переходит к списку 2. ", "tl ..",
                 "inside the filling - another list: 'tl 2' goes on with list 2. "},
                {"и/ии", "'и' возвращает из заполнения к картотеке, 'ии' - сразу в главное меню. ", "b/bb",
                 "'b' leaves the filling for the cartotheque, 'bb' goes straight to the main menu. "},
                {"отм .. : ..", "удаление записей: 'отм 1: 1 5' удаляет записи 1 и 5 списка 1. ",
                 "del .. : ..", "deletes records: 'del 1: 1 5' deletes records 1 and 5 of list 1. "},
            },
        .paragraphs =
            {
                {"каждое изменение сразу пишется в файл, а при входе в заполнение делается запасная копия файла "
                 "с '-(bkup)' в имени; испорченный файл можно заменить ею. ",
                 "every change is written to the file at once, and entering the filling makes a reserve copy of "
                 "the file with '-(bkup)' in its name; a damaged file can be replaced by it. "},
            },
    },
    {
        .title = {"облекание по записям из картотеки", "time portraying by cartotheque entries"},
        .aliases = {"77"},
        .terms =
            {
                {"св", "сверить установки облика перед облеканием. ", "so",
                 "show the portrait settings before drawing. "},
                {"++", "облекает все записи всех списков файла. ", "++",
                 "draws every record of every list of the file. "},
                {"..", "номера списков: '1 3' облекает все записи списков 1 и 3. ", "..",
                 "list numbers: '1 3' draws every record of lists 1 and 3. "},
                {"..-..", "ряд списков: '1-3' облекает списки с 1 по 3. ", "..-..",
                 "a range of lists: '1-3' draws lists 1 to 3. "},
                {"..:..", "записи списка: '1: 2 5 1' облекает записи 2, 5 и 1 списка 1. ", "..:..",
                 "records of a list: '1: 2 5 1' draws records 2, 5 and 1 of list 1. "},
                {"..: ..-..",
                 "ряд записей: '1: 1-12' облекает записи с 1 по 12 списка 1; запросы соединяются запятой: "
                 "'1: 4, 1: 10 16'. ",
                 "..: ..-..",
                 "a range of records: '1: 1-12' draws records 1 to 12 of list 1; queries are joined by commas: "
                 "'1: 4, 1: 10 16'. "},
            },
    },
};

}  // namespace

// Chapter 3 record, built like usebook__chapter_2. section_count follows kChapter3 through
// std::size. outline_count is set by hand to the three outlines below and has to be kept equal to
// them when an outline is added or removed. The name, the outlines and every term put Russian
// first and English second.
const usebook_chapter usebook__chapter_3 = {
    .name = {"3. управы облеканием времени", "3. handling time portraiting"},
    .date = "25.10.2025",
    .section_count = static_cast<uint16_t>(std::size(kChapter3)),
    .outline_count = 3,
    .outlines =
        {
            {"облик времени - раскладка одной времки с именем: её цифры, пары и трины цифр, крона времки и "
             "тритрикс времяимени, каждая с потворами и речевыми именами из словарей. ",
             "a time portrait lays out one time-mark with a name: its digits, its digit pairs and trines, the "
             "krone of the time-mark and the tritrix of the time-name, each with its signs and with speech "
             "names from the dictionaries. "},
            {"упряга '55' облекает одну набранную времку за другой, '66' - каждое время ряда, '77' - записи "
             "картотеки. ",
             "command '55' draws one typed time-mark after another, '66' every name of a range, '77' the "
             "records of a cartotheque. "},
            {"вид, стези, черты и словари облика ставятся в настройках ('11') или прямо в подсказке упряги. ",
             "the view, planes, sides and dictionaries of a portrait are set in the options ('11') or right at "
             "the prompt of the command. "},
        },
    .sections = kChapter3,
};
