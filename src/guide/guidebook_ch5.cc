// Guidebook chapter 5: the options menu, command '11'.
#include <iterator>

#include "base/alphabet_count.h"
#include "guide/guidebook.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Holds the nine sections of the options chapter, each aliased only to command '11'. None sets a
// summary. The dictionaries and operations sections add .paragraphs after .terms, which is the
// member order that designated initializers require. A key such as "бу1/бу2" or "сл1/сл2"
// describes two settings in one term, with the Latin keys paired the same way. The alphabet entry
// places MOLK_ALPHABET_COUNT between string literals, and adjacent literals are joined at compile
// time. The macro must therefore expand to a string literal, not a number, or the initializer
// fails to compile.
const usebook_section kChapter5[] = {
    {
        .title = {"торп", "molk"},
        .aliases = {"11"},
        .terms =
            {
                {"торп",
                 "наречие оболочки: 1 русское, 2 английское; рабочие папки и файлы переименовываются на новое "
                 "наречие. ",
                 "mlk",
                 "interface language: 1 Russian, 2 English; the working folders and files are renamed into the "
                 "new language. "},
                {"ши",
                 "ширина экрана: 1 узкая панэль (50 знаков), 2 классическая страница (85), 3 широкий экран "
                 "(121). ",
                 "sw",
                 "screen width: 1 narrow panel (50 signs), 2 classic page (85), 3 extended screen (121). "},
                {"мод",
                 "поведение ТОРПа, ряд цифр: 1 рабочий, 4 тёмный, 5 светлый, 6 обычный; тёмный и светлый "
                 "меняют украшения экранов, 4, 5 и 6 выбирают набор изречений. настройка хранит набранное как "
                 "есть, до 9 байт, и ключ исходного значения тоже (исходного значения экран не предлагает): в "
                 "счёт идут только цифры 1, 4, 5 и 6 в нём, в любом порядке, а набранное без них даёт поведение "
                 "без единого из них. ",
                 "mod",
                 "MOLK character, a row of digits: 1 operative, 4 dark, 5 light, 6 common; dark and light change "
                 "the decorations of the screens, 4, 5 and 6 choose the set of quotations. the setter keeps what is "
                 "typed as it is, up to 9 bytes, the default keyword too (the screen offers no default): only the "
                 "digits 1, 4, 5 and 6 in it count, in any order, and a text without them gives a character of "
                 "none of them. "},
                {"лог",
                 "вести историю действий: когда включено, пишутся дневной лог, свалка имён упряги '44' и свалка "
                 "времок упряги '55' в папке логов; лог запусков пишется всегда. ",
                 "log",
                 "keep actions history: while on, a daily log, the names dump of command '44' and the "
                 "time-marks dump of command '55' are written in the logs folder; the sessions log is always "
                 "written. "},
            },
    },
    {
        .title = {"облики времени", "time portraits"},
        .aliases = {"11"},
        .terms =
            {
                {"мета",
                 "горячее времяимя: времка с именем и порядком её ремов, которую упряга '33' берёт по 'м' с "
                 "шириной. ",
                 "meta",
                 "hot time-name: a time-mark with a name and the order of its units, which command '33' takes by "
                 "'m' with a width. "},
                {"вид",
                 "общий вид облика: 1 числовой линейный, 2 знаковый линейный, 3 составной линейный, 4 сжатый, 5 "
                 "ужатый, 6 настраиваемый полный. ",
                 "vid",
                 "overall view: 1 quantive linear, 2 signious linear, 3 combined linear, 4 express only, 5 "
                 "compressed, 6 whole optional. "},
                {"стр",
                 "стези облика, цифрами: 1 ины, 2 пары, 3 трины, 4 времка, 5 времяимя, 6 быстрый квадрат, 0 "
                 "краткие начала; порядок цифр не важен. ",
                 "ppl",
                 "portrait planes, as digits: 1 inns, 2 twines, 3 trines, 4 time-mark, 5 time-name, 6 square "
                 "express, 0 short initials; the order of the digits does not matter. "},
                {"чрт",
                 "черты стезей: '> ...' задаёт ключи черт через пробел заново, '+ ...' добавляет, '- ...' "
                 "убирает; '> дать-все' - все черты. ",
                 "psd",
                 "plane sides: '> ...' sets the side keys, separated by blanks, anew, '+ ...' adds, '- ...' "
                 "removes; '> put-all' gives every side. "},
                {"иви", "словари облика: цифры 1-4 используемых словарей и файл каждого. ", "ssn",
                 "portrait dictionaries: the digits 1-4 of those in use and the file of each. "},
                {"спв", "способ взятия имён: 1 по точному числу, 2 случайно по цепи, 3 случайно без связи. ",
                 "wxm", "words extraction method: 1 by precise noumer, 2 chained random, 3 full random. "},
                {"пч", "точное число: номер слова для первого способа. ", "wn",
                 "word number: the ordinal of the word for the first method. "},
                {"трн",
                 "набор трин третьей стези: 1 простые трины (20), 2 все трины (120), 3 свой состав; состав "
                 "задаётся после '>', например '> 147 258 369'. ",
                 "trn",
                 "trines set of the third plane: 1 simple trines (20), 2 all trines (120), 3 a manual set; the "
                 "set is typed after '>', for example '> 147 258 369'. "},
                {"чдн", "число имён, что показывают дощечки имён и некоторые черты трин. ", "nsd",
                 "number of names shown by the name tablets and some trines sides. "},
                {"идк",
                 "файл имён узлов кроны времки в папке настроек. ", "fnk",
                 "file naming the nodes of the time-mark krone, in the setups folder. "},
                {"зи", "знак зи 'ᴪ' вместо цифры 0 в стезях облика: вкл/выкл. ", "zi",
                 "the zi sign 'ᴪ' instead of the digit 0 in the plane views: on/off. "},
            },
    },
    {
        .title = {"ремы", "rhems"},
        .aliases = {"11"},
        .terms =
            {
                {"орд",
                 "порядок ремов времени годовода: 1 ..сек.мин.час–день.месяц.год, 2 день.месяц.год|час:мин:сек.., "
                 "3 год.месяц.день–час:мин:сек... ",
                 "ord",
                 "calendaric name input order: 1 ..sec.min.hour–day.month.year, 2 day.month.year|hour.min.sec.., 3 "
                 "year.month.day–hour.min.sec... "},
                {"срг", "состав времени годовода: 7 модерна, 8 антик. ", "cns",
                 "calendaric name structure type: 7 moderno, 8 antiqua. "},
                {"гдв", "календарь: 1 юлианский, 2 григорианский, 3 милутинский, 4 коптский. ", "cdr",
                 "calendar: 1 Julian, 2 Gregorian, 3 Milutinian, 4 Coptic. "},
            },
    },
    {
        .title = {"речевые имена", "speech names"},
        .aliases = {"11"},
        .terms =
            {
                {"ви", "вид чтения имён в упрягах '44' и '45': 1-4. ", "vi",
                 "names reading view of commands '44' and '45': 1-4. "},
                {"ипи", "источник имён для '44': консоль или файл слов. ", "nis",
                 "names input source of '44': the console or a words file. "},
                {"пиш", "самозапись новых слов в словари: вкл/выкл. ", "dic",
                 "auto-writing of new words to dictionaries: on/off. "},
                {"бу1/бу2", "отсев одно- и двухбуквенных имён: вкл/выкл. ", "lt1/lt2",
                 "exclude one-letter and two-letter names: on/off. "},
                {"сзг",
                 "имена с заглавными: 1 переводить в строчные перед записью в словарь, 2 брать как есть. ",
                 "cpl",
                 "names with capital letters: 1 convert to lower case before writing to a dictionary, 2 keep "
                 "them as they are. "},
            },
    },
    {
        .title = {"алфавиты", "alphabets"},
        .aliases = {"11"},
        .terms =
            {
                {"ал1/ал2",
                 "алфавит языка первого или второго словаря из " MOLK_ALPHABET_COUNT "; в установке 'дея' показывает все алфавиты с "
                 "примечаниями, а 'дея греч' - те, в имени которых есть буквы 'греч'. ",
                 "al1/al2",
                 "alphabet of the first or the second dictionary language out of " MOLK_ALPHABET_COUNT "; in its setter 'des' shows "
                 "every alphabet with its notes, and 'des greek' those whose name holds the letters 'greek'. "},
            },
    },
    {
        .title = {"словари", "dictionaries"},
        .aliases = {"11"},
        .terms =
            {
                {"сл1/сл2", "первый и второй пишущий словарь. ", "dt1/dt2",
                 "the first and the second dictionary to write. "},
                {"чт1/чт2", "первый и второй словарь только для чтения. ", "bk1/bk2",
                 "the first and the second dictionary for reading. "},
            },
        .paragraphs =
            {
                {"словарь выбирается номером из дерева папки словарей или путём после '>'; файл без печати "
                 "словаря не принимается, а для нового пишущего файла спрашивается алфавит печати, и алфавит "
                 "словаря берётся из его печати. ",
                 "a dictionary is chosen by its number in the tree of the dictionaries folder or by a path after "
                 "'>'; a file without a dictionary stamp is refused, a new writable file asks for the alphabet "
                 "of its stamp, and the dictionary's alphabet is taken from its stamp. "},
            },
    },
    {
        .title = {"рабочие файлы", "working files"},
        .aliases = {"11"},
        .terms =
            {
                {"ток", "имя файлов потока слов ('44+'), к нему прибавляется номер. ", "wst",
                 "file name for words streams ('44+'), to which a number is added. "},
                {"най", "имя файлов найденных слов ('45+'). ", "wfi", "file name for words found ('45+'). "},
                {"коб", "общий файл обликов, когда они пишутся вместе. ", "pts",
                 "portraits shared file, when portraits are written together. "},
                {"ктк", "файл картотеки упряги '77'. ", "ctq", "cartotheque file of command '77'. "},
            },
    },
    {
        .title = {"печать", "printing"},
        .aliases = {"11"},
        .terms =
            {
                {"зап",
                 "способ записи обликов: 1 вместе (в один общий txt-файл), 3 отдельно (каждый облик в свой "
                 "файл). ",
                 "ppm",
                 "portrait printing method: 1 together (one shared txt file), 3 separately (one file per "
                 "portrait). "},
                {"ф", "формат записи: 1 txt, 2 pdf; pdf пишется только отдельными файлами. ", "fmt",
                 "writing format: 1 txt, 2 pdf; pdf is written only as separate files. "},
                {"цвет", "цвета pdf: 1 в цветах, 2 чёрным по белому, 3 белым по чёрному. ", "clr",
                 "pdf colours: 1 in full colours, 2 black on white, 3 white on black. "},
                {"об", "обложки книг обликов в pdf: вкл/выкл. ", "cv",
                 "covers of portrait books in pdf: on/off. "},
                {"сод", "содержание книг обликов в pdf: вкл/выкл. ", "cn",
                 "contents of portrait books in pdf: on/off. "},
            },
    },
    {
        .title = {"действия", "operations"},
        .aliases = {"11"},
        .terms =
            {
                {"зис", "записать исходные словари из встроенных наборов слов. ", "wdd",
                 "write the initial dictionaries from the embedded word sets. "},
                {"зау", "заново загрузить основную установку из файла 'торп-устой'. ", "rbs",
                 "reupload the base setup from the file 'molk-base-config'. "},
                {"зан", "заново загрузить свою установку из файла 'торп-настрой'. ", "rcs",
                 "reupload the custom setup from the file 'molk-user-config'. "},
            },
        .paragraphs =
            {
                {"обе установки лежат в папке настроек; своя установка сохраняется при выходе из ТОРПа, так что "
                 "изменённые настройки переживают перезапуск. ",
                 "both setups lie in the setups folder; the custom setup is saved when MOLK quits, so changed "
                 "options outlive a restart. "},
            },
    },
};

}  // namespace

// Exported record for the options chapter. section_count follows the array through std::size,
// giving 9 here, and is narrowed to 16 bits by the cast. outline_count is kept by hand and equals
// the three outline entries listed, so adding or removing an outline means changing it as well.
// Like the sections, every outline is a Russian/English pair, and .sections points the chapter at
// the file-local kChapter5 array.
const usebook_chapter usebook__chapter_5 = {
    .name = {"5. установка настроек", "5. setting options"},
    .date = "21.10.2025",
    .section_count = static_cast<uint16_t>(std::size(kChapter5)),
    .outline_count = 3,
    .outlines =
        {
            {"упряга '11' (памятки 'оп', 'op') показывает все настройки с их кодами и значениями; набери код "
             "настройки, чтобы изменить её. ",
             "command '11' (mnemonics 'op', 'оп') shows every option with its code and value; type the code of "
             "an option to change it. "},
            {"каждый код можно набрать латинской или русской памяткой и каждой в другой раскладке; 'мета', 'ф', "
             "'цвет', 'об' и 'сод' берутся только как написаны; 'и' или '0' возвращает в главное меню, 'исх' "
             "возвращает значение по умолчанию там, где экран настройки его предлагает. ",
             "every code may be typed as the Latin or the Cyrillic mnemonic, or either one on the other "
             "keyboard layout; 'meta', 'fmt', 'clr', 'cv' and 'cn' are taken only as written; 'b' or '0' "
             "returns to the main menu, 'def' restores a default value where the option's screen offers it. "},
            {"настройки хранятся в файлах установки и сохраняются при выходе. ",
             "the options are kept in the setup files and saved at exit. "},
        },
    .sections = kChapter5,
};
