// Information text "74": the words the program uses and what they mean.
#include "guide/info_texts.h"
#include "base/colors.h"

// W opens a term in yellow. T resets the colour and puts " - " between the term and its meaning.
#define W C_YELLOW
#define T C_RESET " - "

// The Russian glossary has 17 terms, each a W term followed by a T meaning. Entries are separated
// by a blank line, and the last ends with a single newline. The reduction rule, worked for 7 and
// 8: the sum is 15, and 15 div 10 + 15 mod 10 = 1 + 5 = 6.
constexpr char text___slovar_ponjatiy___RUS[] =
    W "юк" T "один цифровой знак ряда.\n\n"
    W "свод" T "две цифры a и b сводятся в (a+b) div 10 + (a+b) mod 10.\n\n"
    W "пирамида (тритрикс)" T "строки цифр, каждая на цифру короче и сложенная сводами соседних цифр "
    "строки выше; последняя строка из одной цифры - вершина.\n\n"
    W "объективный потвор (в-ключ)" T "вершина пирамиды ряда.\n\n"
    W "субъективный потвор (я-ключ)" T "вершина пирамиды цифр суммы цифр ряда.\n\n"
    W "ложный потвор" T "сумма цифр, сложенная до одной цифры.\n\n"
    W "крона" T "пирамида, взятая целиком, со своей суммой и своими потворами.\n\n"
    W "времка" T "время годовода с именем: год, месяц, день, час, прима, секунда и тысячные (модерна) или "
    "терции и кварты (антик).\n\n"
    W "ремы" T "звенья времени годовода; порядок ремов выбирает настройка 'орд'.\n\n"
    W "времяимя" T "ряд цифр времки, из которого строится тритрикс облика.\n\n"
    W "ины, пары, трины" T "десять цифр, сорок пять их пар и трины цифр, каждая со своими "
    "потворами и речевыми именами по времяимени.\n\n"
    W "облик времени" T "раскладка одной времки по стезям и чертам.\n\n"
    W "речевое имя" T "слово языка, разобранное в ключи и потворы.\n\n"
    W "печать словаря" T "строка, которая делает текстовый файл словарём одного алфавита.\n\n"
    W "картотека" T "файл именованных списков времок для упряги '77'.\n\n"
    W "проброс" T "короткий ключ настройки, набранный внутри упряги.\n\n"
    W "доуправка" T "малая управа упряги: показ, проба, повтор.\n";

// The English glossary follows the Russian one entry for entry in the same order, so a new term
// goes into both at the same place. Worked pyramid for the row 3 5 9: 3+5 = 8 and 5+9 = 14, which
// reduces to 5; then 8+5 = 13 reduces to 4, the apex.
constexpr char text___slovar_ponjatiy___ENG[] =
    W "yuk" T "one digit sign of a row.\n\n"
    W "reduction" T "two digits a and b reduce to (a+b) div 10 + (a+b) mod 10.\n\n"
    W "pyramid (tritrix)" T "rows of digits, each one digit shorter and made of the reductions of "
    "neighbouring digits of the row above; the last row of one digit is the apex.\n\n"
    W "objective sign (s-key)" T "the apex of the pyramid of a row.\n\n"
    W "subjective sign (i-key)" T "the apex of the pyramid of the digits of the row's digit sum.\n\n"
    W "false sign" T "the digit sum added up to one digit.\n\n"
    W "krone" T "the pyramid taken whole, with its own sum and its own signs.\n\n"
    W "time-mark" T "a calendaric name with a name: year, month, day, hour, prima, secunda and millisecond "
    "(moderno) or tertia and quarta (antiqua).\n\n"
    W "rhems" T "the units of a calendaric name; the option 'ord' chooses their order.\n\n"
    W "time-name" T "the row of digits of a time-mark, on which the tritrix of a portrait is built.\n\n"
    W "inns, twines, trines" T "the ten digits, their forty-five pairs and the trines of digits, each "
    "with its signs and speech names as the time-name gives them.\n\n"
    W "time portrait" T "the layout of one time-mark in planes and sides.\n\n"
    W "speech name" T "a word of a language, worked into keys and signs.\n\n"
    W "dictionary stamp" T "the line that makes a text file a dictionary of one alphabet.\n\n"
    W "cartotheque" T "a file of named lists of time-marks for command '77'.\n\n"
    W "throwlet" T "a short option key typed inside a command.\n\n"
    W "controlet" T "a small control of a command: a display, a test, a repeat.\n";

// Index 0 holds Russian and index 1 English, the order info_entry's text pair uses. Entry "74" of
// the section table points here.
const own_text info_text__slovar_ponjatiy[2] = {text___slovar_ponjatiy___RUS, text___slovar_ponjatiy___ENG};

#undef W
#undef T
