// Information text "71": first steps with the program.
#include "guide/info_texts.h"
#include "base/colors.h"

// S opens a step heading in green, and T resets the colour for the step's text.
#define S C_GREEN
#define T C_RESET

// The Russian first steps have five numbered steps, each an S heading with number and title, then
// T and the paragraph. The time-mark examples for '55' are the same two as in text "72". In step 4
// the query '4-5' asks for i-key 4 and s-key 5, and a leading quote asks for a word beginning.
constexpr char text___pervye_shagi___RUS[] =
    S "1. наречие и ширина\n" T
    "при первом запуске ТОРП спрашивает наречие оболочки. позже его меняет проброс 'торп1' или 'торп2', "
    "а ширину экрана - 'ши1' (узкая панэль), 'ши2' (классическая страница) или 'ши3' (широкий экран); "
    "оба работают в главном меню и в подсказках упряг с '21' по '77' (но не в '11' и '7').\n\n"
    S "2. первый облик\n" T
    "набери '55'. в подсказке набери времку и имя: в исходном порядке ремов 1 это '40.13-22.07.2024 Анна', "
    "а после 'орд2' (порядок ремов 2) - '22.07.2024|13:40 Анна'. ТОРП "
    "составит облик и спросит следующую времку; 'св' показывает установки облика, 'пк' повторяет "
    "крайнюю времку, 'и' возвращает в меню. чтобы сохранить облик в файл, начни упрягу с '55+'.\n\n"
    S "3. первые слова\n" T
    "набери '44' и несколько слов через пробел. каждое слово разбирается в алфавите каждого пишущего "
    "словаря, которому оно подходит; "
    "новые слова дописываются в словарь. 'ви' выбирает, как подробно показывать разбор.\n\n"
    S "4. поиск\n" T
    "набери '45' и запрос: '4-5' найдёт слова с я-ключом 4 и в-ключом 5, ''ро' - слова, что начинаются с "
    "'ро'. 'да' показывает помощь поиска, 'ос' - все формы запросов.\n\n"
    S "5. справка\n" T
    "'?' показывает весь справочник, '?44' - всё об упряге '44', '?11' - все настройки. общий обзор ('7') "
    "хранит этот текст, ответы на вопросы, учёт изданий и словарь понятий; номер со знаком '+' пишет "
    "письмо в pdf в папку письмён.\n";

// The English first steps have the same five steps in the same order. Step 4 also says that
// English words are in the second dictionary and that '+2' adds it to the search, a remark the
// Russian step does not carry.
constexpr char text___pervye_shagi___ENG[] =
    S "1. language and width\n" T
    "on its first run MOLK asks for the interface language. later the throwlet 'mlk1' or 'mlk2' changes "
    "it, and 'sw1' (narrow panel), 'sw2' (classic page) or 'sw3' (extended screen) the screen width; both "
    "work at the main menu and at the prompts of commands '21' to '77' (not in '11' and '7').\n\n"
    S "2. the first portrait\n" T
    "type '55'. at the prompt type a time-mark and a name: in the default units order 1 that is "
    "'40.13-22.07.2024 Anna', and after 'ord2' (units order 2) '22.07.2024|13:40 Anna'. MOLK composes the portrait and asks for the next time-mark; 'so' shows the "
    "portrait settings, 'rl' repeats the last time-mark, 'b' returns to the menu. to keep the portrait in "
    "a file, start the command as '55+'.\n\n"
    S "3. the first words\n" T
    "type '44' and a few words separated by blanks. every word is worked in the alphabet of each "
    "writable dictionary that it fits; new words are appended to the dictionary. 'vi' chooses how much of the working is "
    "shown.\n\n"
    S "4. search\n" T
    "type '45' and a query: '4-5' finds the words with i-key 4 and s-key 5, ''re' the words that begin "
    "with 're' (English words are in the second dictionary: '+2' adds it to the search). 'sg' shows the helper of the search, 'fm' every form of query.\n\n"
    S "5. help\n" T
    "'?' shows the whole guidebook, '?44' all about command '44', '?11' every option. the common info "
    "('7') keeps this text, the answers to questions, the development history and the glossary; a number "
    "with a '+' writes the text as a pdf into the texts folder.\n";

// Russian comes first and English second, the order entry "71" of the section table reads.
const own_text info_text__pervye_shagi[2] = {text___pervye_shagi___RUS, text___pervye_shagi___ENG};

#undef S
#undef T
