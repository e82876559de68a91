// Guidebook chapter 2: speech names, commands '44' and '45'.
#include <iterator>

#include "base/alphabet_count.h"
#include "guide/guidebook.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Table of the seven sections of chapter 2. It sits in the anonymous namespace, so only
// usebook__chapter_2 below can reach it. Each section is built with designated initializers: a
// title pair, the command it belongs to in aliases ('44' for the first three, '45' for the last
// four), and optionally a summary, terms and paragraphs. Every pair is Russian first, then
// English. A term holds four strings in this order: Russian key, Russian text, English key,
// English text. MOLK_ALPHABET_COUNT is joined to the literals around it by string-literal
// concatenation, so it has to expand to a string literal, not a bare number.
const usebook_section kChapter2[] = {
    {
        .title = {"упряга на чтение потворов речевых имён", "command for reading symbols of speech names"},
        .aliases = {"44"},
        .summary = {"упряга '44' читает поток слов, чистит его и разбирает каждое слово в ключи и потворы; новые "
                    "слова дописываются в пишущие словари. ",
                    "command '44' reads a stream of words, cleans it and works every word into its keys and "
                    "signs; new words are appended to the writable dictionaries. "},
        .terms =
            {
                {"44",
                 "ять речевые имена (памятки 'яи', 'hn'): набери слова через пробел, и каждое слово будет "
                 "разобрано в алфавите каждого пишущего словаря, которому оно подходит (подходящее обоим - в "
                 "обоих); показ идёт в выбранном виде ('ви'). с '+' ('44+') поток пишется ещё и в нумерованный "
                 "файл в папку потоков имён (txt или pdf по настройке 'ф'). источник слов - консоль или файл "
                 "слов ('ипи' в настройках, 'файл' здесь). ",
                 "44",
                 "heed speech names (mnemonics 'hn', 'яи'): type words separated by blanks, and every word is "
                 "worked in the alphabet of each writable dictionary that it fits (a word that fits both is "
                 "worked in both); the workings are shown in the chosen view ('vi'). with '+' ('44+') the stream "
                 "is also written to a numbered file in the name streams folder (txt or pdf by the option "
                 "'fmt'). the words come from the console or from a words file ('nis' in the options, 'file' "
                 "here). "},
            },
    },
    {
        .title = {"основные управы", "general controls"},
        .aliases = {"44"},
        .terms =
            {
                {"пиш",
                 "включает и выключает словаря: когда он включён, каждое новое слово записывается ключевой "
                 "записью в пишущий словарь своего алфавита; переключение тихое, без сообщения. ",
                 "dic",
                 "switches the dictionarist on and off: while it is on, every new word is appended as a key "
                 "record to the writable dictionary of its alphabet; the switch is silent. "},
                {"ал1/ал2",
                 "выбор алфавита первого или второго пишущего словаря из " MOLK_ALPHABET_COUNT " алфавитов; короче - 'ал' с номером "
                 "словаря и номером алфавита: 'ал12' ставит первому словарю алфавит 2. ",
                 "al1/al2",
                 "chooses the alphabet of the first or the second writable dictionary out of " MOLK_ALPHABET_COUNT " alphabets; "
                 "shorter, 'al' with the dictionary digit and the alphabet number: 'al12' gives dictionary 1 "
                 "alphabet 2. "},
                {"сл1/сл2",
                 "выбор файла первого или второго пишущего словаря в папке словарей: по номеру из показанного "
                 "дерева или путём после '>'; у нового файла спрашивается алфавит его печати. ",
                 "dt1/dt2",
                 "chooses the file of the first or the second writable dictionary in the dictionaries folder: "
                 "by its number in the tree shown or by a path after '>'; a new file asks for the alphabet of "
                 "its stamp. "},
                {"ви",
                 "выбор вида показа слов: 1 два ключа, 2 два ключа и ряд цифр, 3 крона и два ключа, 4 крона, "
                 "два ключа и ложное; 'ви3' ставит вид сразу. ",
                 "vi",
                 "chooses the words view: 1 two keys, 2 two keys and the digit code, 3 krone and two keys, 4 "
                 "krone, two keys and falsitude; 'vi3' sets the view at once. "},
                {"бу1/бу2",
                 "включает и выключает отсев однобуквенных или двухбуквенных слов из потока. ",
                 "lt1/lt2", "switches the filter that drops one-letter or two-letter words from the stream. "},
                {"о",
                 "переработка свалки имён: читает по порядку все слова из файла 'торп-свалка-имён' в папке логов, "
                 "то есть всю историю ручных запросов, а затем возвращается к консоли. ",
                 "d",
                 "names dump recycling: reads in order every word of the file 'molk-names-dump' in the logs "
                 "folder, that is the whole history of typed queries, then returns to the console. "},
                {"файл",
                 "выбор источника слов: '>1' консоль, '>2' файл слов по умолчанию, '>3' прежний файл, '>' с путём "
                 "или номер из дерева папок; прочитанный файл разбирается одним потоком, потом снова консоль. ",
                 "file",
                 "chooses the words source: '>1' the console, '>2' the default words file, '>3' the previous "
                 "file, '>' with a path, or a number from the folder tree; the file is read as one stream, then "
                 "the console again. "},
            },
    },
    {
        .title = {"доуправки", "controlets"},
        .aliases = {"44"},
        .terms =
            {
                {"а1/а2", "показывает таблицу букв алфавита первого или второго словаря с их цифрами. ", "a1/a2",
                 "shows the letter table of the alphabet of the first or the second dictionary with the digits "
                 "of its letters. "},
                {"и1/и2",
                 "пробная строка русских ('и1') или английских ('и2') числительных; разбирается без записи в "
                 "словарь и без лога. ",
                 "n1/n2",
                 "a test line of Russian ('n1') or English ('n2') number words; worked without writing to a "
                 "dictionary and without the log. "},
                {"свал",
                 "берёт последние слова из свалки имён, не больше 46 (заголовок говорит, сколько взято), и разбирает "
                 "их без записи в словарь и без лога. ",
                 "dump",
                 "takes the last words of the names dump, at most 46 (the heading says how many), and works them "
                 "without writing to a dictionary and without the log. "},
                {"кон1/кон2",
                 "берёт последние слова первого или второго пишущего словаря, не больше 46 (45, когда файл кончается "
                 "не словом, а чертой, как словари первого запуска), и показывает их разбор. ",
                 "end1/end2",
                 "takes the last words of the first or the second writable dictionary, at most 46 (45 when the "
                 "file ends with a rule rather than a word, as the dictionaries of the first run do), and shows "
                 "their workings. "},
                {"м..",
                 "цифры вместо букв: в '44' ряд цифр набирается сам, без 'м' (например '305'; строка с буквой, "
                 "как 'м305', - не ряд цифр и отвергается); он переводится в буквы алфавита первого словаря, "
                 "цифра d даёт букву номер d, а 0 - девятую ('305' даёт 'взд'); получившееся слово разбирается "
                 "без записи в словарь и без лога. ",
                 "m..",
                 "digits instead of letters: in '44' a row of digits is typed alone, without the 'm' (for example "
                 "'305'; a line holding a letter, as 'm305', is no row of digits and is refused); it is turned into "
                 "letters of the first dictionary's alphabet, digit d giving letter number d and 0 the ninth; the "
                 "word made so is worked without writing to a dictionary and without the log. "},
            },
    },
    {
        .title = {"упряга на поиск по словарям", "command for search in dictionaries"},
        .aliases = {"45"},
        .summary = {"упряга '45' ищет слова сразу в четырёх словарях: по цифрам их ключей, по буквам или по "
                    "тому и другому. ",
                    "command '45' finds words in up to four dictionaries at once: by the digits of their keys, "
                    "by letters, or by both. "},
        .terms =
            {
                {"45",
                 "поиск по словарям: запрос '4-5' находит слова с я-ключом 4 и в-ключом 5; буквы пишутся между "
                 "кавычками, и ещё одна кавычка привязывает их к началу или концу слова: ''ро' - слова, что "
                 "начинаются с 'ро', 'ро'' - что кончаются на 'ро', 'ро' - где 'ро' стоит где угодно "
                 "(вместо кавычки можно '_'); запросы разделяются запятой, точкой или '/'. "
                 "каждое найденное слово показывается разбором в выбранном виде; с '+' ('45+') итог пишется в "
                 "файл в папку наисков имён. 'да' показывает помощь, 'и' - назад. ",
                 "45",
                 "search in dictionaries: the query '4-5' finds the words with i-key 4 and s-key 5; letters are "
                 "written between quotes, and one more quote ties them to the start or the end of the word: "
                 "''re' finds the words that begin with 're', 're'' those that end in 're', 're' those that hold "
                 "'re' anywhere ('_' may stand for a quote); letters are sought in the dictionaries searched, so English "
                 "words need the second dictionary ('+2'); queries are separated by a comma, a point or '/'. every word found is shown as its working in the chosen view; with "
                 "'+' ('45+') the result is also written to a file in the name founds folder. 'sg' shows the "
                 "helper, 'b' goes back. "},
            },
    },
    {
        .title = {"основные управы", "general controls"},
        .aliases = {"45"},
        .terms =
            {
                {"сл1/сл2",
                 "выбор файла первого или второго пишущего словаря (места поиска 1 и 2). ", "dt1/dt2",
                 "chooses the file of the first or the second writable dictionary (search slots 1 and 2). "},
                {"чт1/чт2",
                 "выбор файла первого или второго читаемого словаря (места поиска 3 и 4); читаемые словари "
                 "никогда не пишутся. ",
                 "bk1/bk2",
                 "chooses the file of the first or the second read-only dictionary (search slots 3 and 4); "
                 "read-only dictionaries are never written. "},
                {"зис",
                 "открывает запись исходных словарей: выбери из семи встроенных наборов слов (русский, "
                 "английский, греческий, еврейский) и имена файлов, и наборы запишутся в папку словарей, "
                 "дописыванием или начисто; первые выбранные становятся рабочими словарями. ",
                 "wdd",
                 "opens the initial dictionaries writer: choose some of the seven embedded word sets (Russian, "
                 "English, Greek, Hebrew) and their file names, and they are written into the dictionaries "
                 "folder, appended or clean; the first ones chosen become the active dictionaries. "},
                {"сч",
                 "включает и выключает подсчёт: каждый поиск кончается числом найденных слов. ", "cnt",
                 "switches counting on and off: every search ends with the number of words found. "},
                {"+..",
                 "добавляет места поиска: '+34' включает в поиск оба читаемых словаря; '++' включает все четыре, "
                 "'2.' оставляет только второй. читаемые словари - твои собственные файлы, которых в новой папке "
                 "нет: сперва положи их в папку словарей под именами, что экран показывает у 'чт1' и 'чт2'; до тех "
                 "пор запрос с ними сообщает о сбое подгрузки словаря и ничего не находит, а '-34' снова убирает "
                 "их. ",
                 "+..",
                 "adds search slots: '+34' adds both read-only dictionaries to the search; '++' adds all four, "
                 "'2.' keeps the second one only. the read-only dictionaries are files of your own, which a fresh "
                 "folder lacks: put them into the dictionaries folder first, under the names the screen shows "
                 "beside 'bk1' and 'bk2'; until then a query that takes them in reports a dict upload error and "
                 "finds nothing, and '-34' takes them out again. "},
                {"-..",
                 "убирает места поиска: '-1' исключает первый словарь; если не осталось ни одного, ищется первый. ",
                 "-..",
                 "removes search slots: '-1' takes the first dictionary out of the search; when none is left, "
                 "the first one is searched. "},
                {"ви", "выбор вида показа найденных слов, тот же, что в упряге '44'. ", "vi",
                 "chooses the view of the words found, the same as in command '44'. "},
                {"ос", "показывает все формы запросов с примерами. ", "fm",
                 "shows every form of query with examples. "},
            },
    },
    {
        .title = {"доуправки", "controlets"},
        .aliases = {"45"},
        .terms =
            {
                {"0",
                 "стержневые имена: слова, у которых оба ключа равны, от '1-1' до '9-9'; '(0)(ро)' - то же "
                 "с буквами. ",
                 "0",
                 "core names: the words whose two keys are equal, from '1-1' to '9-9'; '(0)(re)' does the same "
                 "with letters. "},
                {"()",
                 "скобочный запрос '(я-ключи)(в-ключи)(буквы)': '(12)(3)(ад)' находит слова с я-ключом 1 или 2, "
                 "в-ключом 3 и буквами 'ад'; пустые скобки '()' одни выводят выбранные словари целиком. ",
                 "()",
                 "bracket query '(i-keys)(s-keys)(letters)': '(12)(3)(ab)' finds the words with i-key 1 or 2, "
                 "s-key 3 and the letters 'ab'; empty brackets '()' alone print the chosen dictionaries whole. "},
                {"(-)",
                 "пустая скобка или скобка с '-' означает любые ключи: '(-)(7)' - любой я-ключ и в-ключ 7. ",
                 "(-)",
                 "an empty bracket or one holding '-' means any key: '(-)(7)' is any i-key and s-key 7. "},
                {"*", "все пары ключей подряд, от '1-1' до '9-9': выдаёт словари по ключам. ", "*",
                 "every key pair in turn, from '1-1' to '9-9': shows the dictionaries by keys. "},
            },
    },
    {
        .title = {"дополнительно о словарях", "more on dictionaries"},
        .aliases = {"45"},
        .summary = {"словарь - это текстовый файл в папке словарей с печатью одного алфавита и ключевыми "
                    "записями вида (я.1|в.1)--'цветы'. ",
                    "a dictionary is a text file in the dictionaries folder holding the stamp of one alphabet "
                    "and key records such as (i.1|s.1)--'flowers'. "},
        .paragraphs =
            {
                {"в скобках стоят две ключевые буквы алфавита с потворами слова: я-ключ - субъективный потвор "
                 "(вершина пирамиды суммы цифр), в-ключ - объективный (вершина пирамиды цифр слова). файл без "
                 "печати словарём не читается; при первом запуске ТОРП пишет исходные словари из встроенных "
                 "наборов слов. ",
                 "the brackets hold the two key letters of the alphabet with the word's signs: the i-key is the "
                 "subjective sign (the apex of the pyramid of the digit sum), the s-key the objective sign (the "
                 "apex of the pyramid of the word's digits). a file without a stamp is not read as a "
                 "dictionary; on its first run MOLK writes the initial dictionaries from the embedded word "
                 "sets. "},
                {"пишущих словаря два: в них упряга '44' дописывает новые слова; читаемых тоже два: их только "
                 "читают поиск и облекание времени. файлы можно править руками, сохраняя вид записей. ",
                 "there are two writable dictionaries, to which command '44' appends new words, and two "
                 "read-only ones, which the search and the time portraits only read. the files may be edited "
                 "by hand as long as the records keep their form. "},
            },
    },
};

}  // namespace

// Chapter record that ties the name pair, the outlines and the sections together. section_count is
// taken from the table with std::size, so adding or removing a section of kChapter2 updates it
// without further edits; the seven sections fit easily in uint16_t. outline_count is written by
// hand and equals the four outlines listed, so any change to the outlines needs the same change to
// this count. The outlines are Russian–English pairs like the terms. sections refers to kChapter2,
// a namespace-scope constant with static storage that lasts as long as the program.
const usebook_chapter usebook__chapter_2 = {
    .name = {"2. управы на речевые имена", "2. handling speech names"},
    .date = "20.10.2025",
    .section_count = static_cast<uint16_t>(std::size(kChapter2)),
    .outline_count = 4,
    .outlines =
        {
            {"речевое имя - слово языка. каждая его буква получает цифру от 1 до 9 по своему алфавиту; из "
             "ряда цифр строится пирамида, её вершина - объективный потвор слова, вершина пирамиды суммы цифр - "
             "субъективный, а сумма, сводимая до одной цифры, - ложный. ",
             "a speech name is a word of a language. every letter gets a digit from 1 to 9 by its alphabet; "
             "the digits build a pyramid whose apex is the word's objective sign, the apex of the pyramid of "
             "the digit sum is the subjective sign, and the sum reduced to one digit is the false sign. "},
            {"упряга '44' разбирает потоки слов с консоли или из файла и пополняет пишущие словари. ",
             "command '44' works streams of words from the console or a file and extends the writable "
             "dictionaries. "},
            {"упряга '45' ищет слова в двух пишущих и двух читаемых словарях по ключам и буквам. ",
             "command '45' finds words in the two writable and the two read-only dictionaries by keys and "
             "letters. "},
            {"выбор алфавитов, словарей и вида показа доступен и изнутри упряг, и из настроек ('11'). ",
             "alphabets, dictionaries and the view may be chosen inside the commands as well as in the options "
             "('11'). "},
        },
    .sections = kChapter2,
};
