// Information text "72": questions and answers about the program.
#include "guide/info_texts.h"
#include "base/colors.h"

// Q starts a question in yellow with an em dash, which is a multibyte character in UTF-8.
#define Q C_YELLOW "— "
// A resets the colour, so each answer is plain text.
#define A C_RESET

// The Russian questions and answers hold 11 pairs, each a Q question, an A answer and a blank
// line, with the last ending in one newline. Paragraphs carry no breaks of their own and are laid
// out to the width the print calls give. The two time-mark examples show the same moment, 13:40 on
// 22.07.2024, in units order 1 ("40.13-" first) and in order 2 ("|13:40" after the date). The key
// record (я.1|в.1)--'цветы' shows the form of a dictionary line.
constexpr char text___voprosy_i_otvety___RUS[] =
    Q "что такое ТОРП?\n" A
    "консольная программа, которая работает с именами в числовом смысле. времку (дату со временем), "
    "времяимя, построенное из неё, и слова языка она переводит в ряды цифр по твёрдым правилам, сводит "
    "эти ряды пирамидами к однозначным потворам и выкладывает итог рамками текста.\n\n"
    Q "с чего начать?\n" A
    "набери '55' и времку с именем, например '40.13-22.07.2024 Анна' (или '22.07.2024|13:40 Анна', когда "
    "'орд2' выбрал порядок ремов 2), - получишь облик этого времени. набери '44' и несколько слов - получишь их разбор. '?' показывает весь справочник, "
    "'?55' - только то, что касается упряги '55'.\n\n"
    Q "как набирать упряги?\n" A
    "у каждой упряги главного меню есть цифровой код, латинская и русская памятка; каждую памятку можно "
    "набрать и в другой раскладке клавиатуры: '44', 'hn', 'яи', 'рт' и 'zb' - одна и та же упряга. только у "
    "'45' и '7' нет памяток, у '66' их две, 'll' и 'дд', и в другой раскладке каждая - другая, а '77' "
    "набирается как 'cg', 'сп', 'дл' и 'lk'. 'и' или 'b' возвращает "
    "назад из каждой упряги и каждого экрана настройки; работу завершает только главное меню, по '0' или "
    "'й': в упряге это её собственный ввод ('й' в '44' - слово для разбора, на '0' в '55' она отвечает "
    "шуткой), поэтому сперва вернись назад.\n\n"
    Q "что значит '+' после кода?\n" A
    "итог упряги пишется ещё и в файл: '44+' - поток слов в папку потоков имён, '45+' - найденные слова в "
    "папку наисков имён, '55+', '66+' и '77+' - облики в папку обликов времени. формат (txt или pdf) и способ "
    "записи (вместе или отдельно) выбираются в настройках.\n\n"
    Q "где лежат мои файлы?\n" A
    "все рабочие папки лежат рядом с программой: логи, картотеки, облики времени, потоки имён, наиски "
    "имён, словари, настройки и письмена. имена папок и файлов следуют наречию оболочки; при смене наречия "
    "они переименовываются.\n\n"
    Q "что такое потворы слова?\n" A
    "каждая буква получает цифру от 1 до 9 по своему алфавиту. вершина пирамиды этих цифр - объективный "
    "потвор (в-ключ), вершина пирамиды суммы цифр - субъективный (я-ключ), сумма, сложенная до одной цифры, "
    "- ложный потвор. ключевая запись словаря выглядит так: (я.1|в.1)--'цветы'.\n\n"
    Q "откуда берутся словари?\n" A
    "при первом запуске ТОРП пишет исходные словари из встроенных наборов слов (русский и английский, "
    "греческий и еврейский). упряга '44' дописывает в пишущие словари каждое новое слово, пока включён "
    "пишчик ('пиш'). словари - обычные текстовые файлы, их можно читать и править.\n\n"
    Q "почему облик не показывает речевых имён?\n" A
    "имена берутся из словарей облика ('иви' в настройках). если файл словаря не найден или не имеет печати, "
    "ТОРП сообщает об этом перед облеканием, и облик рисуется без имён этого словаря.\n\n"
    Q "как менять настройки, не уходя из упряги?\n" A
    "пробросами: 'ши2' меняет ширину экрана, 'торп2' - наречие, 'гдв3' в подсказке времки - календарь. "
    "все пробросы описаны в главе 6 справочника ('?' и поиск по коду упряги).\n\n"
    Q "сохранятся ли настройки?\n" A
    "да: при выходе своя установка пишется в папку настроек и читается при следующем запуске. основную "
    "установку и свою можно перечитать из файлов (коды 'зау' и 'зан' в настройках).\n\n"
    Q "что будет, если ввод закончится?\n" A
    "упряга или экран настройки тогда возвращается назад, как по 'и', а главное меню завершает работу, "
    "как по '0', и сохраняет настройки; отдельного сообщения о конце ввода нет.\n";

// The English text holds the same 11 pairs in the same order. Digit codes such as '44' or '55+'
// are the same in both languages, but the letter codes ('b', 'q', 'sw2', 'cdr3', 'dic', 'ssn',
// 'rbs', 'rcs') are the English ones. Worked signs for letter digits 3 5 9: the pyramid apex gives
// s-key 4; the digit sum 17 gives the row 1 7, whose apex gives i-key 8; and 17 added up to one
// digit gives the false sign 8.
constexpr char text___voprosy_i_otvety___ENG[] =
    Q "what is MOLK?\n" A
    "a console program that works with names in a numerological sense. it turns a time-mark (a date with "
    "its time of day), the time-name built from it and the words of a language into rows of digits by fixed "
    "rules, reduces those rows through digit pyramids to one-digit signs and lays the results out as framed "
    "text.\n\n"
    Q "where to begin?\n" A
    "type '55' and a time-mark with a name, for example '40.13-22.07.2024 Anna' (or '22.07.2024|13:40 Anna' "
    "once 'ord2' has chosen units order 2), and you get the portrait of that time. type '44' and a few words, and you get their workings. '?' shows the "
    "whole guidebook, '?55' only what concerns command '55'.\n\n"
    Q "how are commands typed?\n" A
    "every command of the main menu has a digit code, a Latin and a Cyrillic mnemonic, and each mnemonic may "
    "be typed on the other keyboard layout as well: '44', 'hn', 'яи', 'рт' and 'zb' are one and the same "
    "command. only '45' and '7' have no mnemonic, '66' has two, 'll' and 'дд', each the other on the other "
    "layout, and '77' is typed as 'cg', 'сп', 'дл' and 'lk'. 'b' or 'и' goes back from every command and every option screen; only the main menu quits, on "
    "'0' or 'q': inside a command they are its own input ('q' typed in '44' is a word to work, '0' typed in "
    "'55' gets a joke), so go back first.\n\n"
    Q "what does a '+' after a code mean?\n" A
    "the result of the command is written to a file as well: '44+' the words stream into the name streams "
    "folder, '45+' the words found into the name founds folder, '55+', '66+' and '77+' the portraits into the time "
    "portraits folder. the format (txt or pdf) and the writing style (together or separately) are chosen in "
    "the options.\n\n"
    Q "where are my files?\n" A
    "all working folders lie beside the program: logs, cartotheques, time portraits, name streams, name "
    "founds, dictionaries, setups and texts. folders and files are named in the interface language and are "
    "renamed when the language changes.\n\n"
    Q "what are the signs of a word?\n" A
    "every letter gets a digit from 1 to 9 by its alphabet. the apex of the pyramid of those digits is the "
    "objective sign (s-key), the apex of the pyramid of the digit sum the subjective sign (i-key), and the "
    "sum added up to one digit the false sign. a key record of a dictionary looks like this: "
    "(i.1|s.1)--'flowers'.\n\n"
    Q "where do the dictionaries come from?\n" A
    "on its first run MOLK writes the initial dictionaries from the embedded word sets (Russian and English, "
    "Greek and Hebrew). command '44' appends every new word to the writable dictionaries while the "
    "dictionarist ('dic') is on. dictionaries are plain text files that may be read and edited.\n\n"
    Q "why does a portrait show no speech names?\n" A
    "names are taken from the portrait dictionaries ('ssn' in the options). when a dictionary file is "
    "missing or has no stamp, MOLK says so before drawing, and the portrait is drawn without the names of "
    "that dictionary.\n\n"
    Q "how to change an option without leaving a command?\n" A
    "with throwlets: 'sw2' changes the screen width, 'mlk1' the language, 'cdr3' at the time-mark prompt the "
    "calendar. all throwlets are described in chapter 6 of the guidebook ('?' and a search by the command "
    "code).\n\n"
    Q "are the options kept?\n" A
    "yes: at exit the custom setup is written into the setups folder and read at the next start. the base "
    "and the custom setup can be read again from their files (codes 'rbs' and 'rcs' in the options).\n\n"
    Q "what happens when the input ends?\n" A
    "a command or an option screen then goes back as on 'b', and the main menu ends the program as on '0', "
    "saving the options; no notice names the end of the input.\n";

// Russian comes first and English second, as entry "72" reads them. The sections test checks these
// arrays by address.
const own_text info_text__voprosy_i_otvety[2] = {text___voprosy_i_otvety___RUS, text___voprosy_i_otvety___ENG};

#undef Q
#undef A
