// Guidebook chapters 0 (the program at work and the help query) and 1 (the
// information section).
#include <iterator>

#include "guide/guidebook.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Chapter 0's only section. Its aliases feed the help search: any alias found anywhere in the
// trimmed query marks the section, so even the one-letter aliases "g" and "h" mark it whenever the
// query contains those letters. Ten of the sixteen alias slots are filled and the rest stay null,
// which ends the scan. Each term is written in declared field order: Russian term, Russian text,
// English term, English text. The first paragraph lists the same help keys as kHelpKeys, so
// changing one without the other makes the printed help disagree with the matcher.
const usebook_section kChapter0[] = {
    {
        .title = {"управление справочником", "handling usebook"},
        .keywords = {"справочник, справка, помощь, руководство, путеводитель, подсказка, инфо",
                     "usebook, guidebook, guide, help, manual, reference, hint, info"},
        .aliases = {"?", "помощь", "п", "справка", "инфо", "ч", "guide", "g", "help", "h"},
        .terms =
            {
                {"ч",
                 "показывает весь справочник по порядку его глав; во всех управах справки ('ч', 'ч?', 'ч..') "
                 "вместо управляющей буквы можно ставить знак '?'. ",
                 "h",
                 "shows full guidebook in order of its chapters; in all guidebook controls ('h', 'h?', 'h..'), "
                 "instead of control-letter, it is allowed to use the sign '?'. "},
                {"ч?", "показывает справку о работе со справочником, то есть эту главу. ", "h?",
                 "shows reference about handling guidebook, i.e. shows this chapter. "},
                {"ч..",
                 "ищет в справочнике по ключевым меткам, данным вместо '..' через пробел; сейчас доступен "
                 "только поиск по именам главных упряг; например, 'ч44' - выдаёт все главы, что касаются "
                 "упряги '44'; 'ч 21 23' - выдаёт все главы, что касаются упряг '21' и '23'; '?11' - всё об "
                 "упряге '11'; '? ?' - всё об управляющей упряге 'ч'. ",
                 "h..",
                 "in guidebook, seeks by key marks, given instead of '..' through space-sign; at this moment, "
                 "only search by names of main commands is available; for example, 'h44' - gives back all "
                 "chapters that are relevant to command '44'; 'h 21 23' - gives back all chapters that are "
                 "relevant to commands '21' and '23'; '?11' - all about command '11'; '? ?' - all about guiding "
                 "command 'h'. "},
            },
        .paragraphs =
            {
                {"справочный запрос набирается в главном меню: строка начинается с одной из букв 'ч', 'р', "
                 "'h', 'x' или со знака '?', а дальше идут метки поиска. раздел выдаётся, когда хоть одна его "
                 "метка стоит где-нибудь в запросе, поэтому '?2123' и 'ч 21 23' находят одно и то же. запрос, "
                 "в котором нет ни одной метки, не выдаёт ничего; после выдачи ТОРП ждёт нажатия ENTER. ",
                 "a help query is typed at the main menu: the line begins with one of the letters 'h', 'x', "
                 "'ч', 'р' or with the sign '?', and the key marks follow. a section is shown when any of its "
                 "marks stands anywhere in the query, so '?2123' and 'h 21 23' find the same sections. a query "
                 "that holds no mark shows nothing; after the answer MOLK waits for ENTER. "},
                {"в поиске выдаются только найденные разделы вместе с очерком своей главы, без имени и даты "
                 "главы; полный справочник выдаёт все семь глав с их именами и датами. коды упряг главного меню "
                 "проверяются раньше справки, поэтому 'hn' и 'hj' запускают упряги, а не поиск. ",
                 "a search shows only the sections found, each chapter with its outline but without its name "
                 "and date; the full guidebook shows all seven chapters with their names and dates. command "
                 "codes of the main menu are tried before the help query, so 'hn' and 'hj' start commands and "
                 "not a search. "},
            },
    },
};

// A single default section gives chapters without sections a non-null array. With section_count
// set to 0, neither the search nor the full printer ever reads it.
const usebook_section kNoSections[] = {{}};

}  // namespace

// section_count is taken from std::size(kChapter0), so adding a section updates the count without
// a manual edit. Designated initializers must follow the declaration order of usebook_chapter, so
// moving a field here stops the file from compiling. The date must stay under 16 characters so
// that the string and its terminator fit the char array. The three outlines are printed one after
// another until the first empty slot of the twelve; the second outline lists the menu codes and
// their mnemonics, which must be kept in step with the main menu.
const usebook_chapter usebook__chapter_0 = {
    .name = {"Ѱ. ТОРП у дел", "Ѱ. MOLK in deed"},
    .date = "29.10.2025",
    .section_count = static_cast<uint16_t>(std::size(kChapter0)),
    .outline_count = 3,
    .outlines =
        {
            {"ТОРП работает с именами в числовом смысле: переводит времена (метки времени с именем), "
             "времена годовода и слова языка в ряды цифр по твёрдым правилам, сводит ряды пирамидами к "
             "однозначным потворам и выкладывает итоги рамками текста: облики времени, разбор слов, ряды "
             "чисел, буквосочетаний и времён годовода. ",
             "MOLK works with names in a numerological sense: it turns time-marks with a name, calendaric "
             "names and the words of a language into rows of digits by fixed rules, reduces the rows through "
             "digit pyramids to one-digit signs, and lays the results out as framed text: time portraits, "
             "workings of words, rows of numbers, letter sequences and calendaric names. "},
            {"упряги главного меню: '44' ять речевые имена, '45' поиск по словарям, '55' облечь времь, '66' "
             "облики ряда времён, '77' картотека времени, '33' два облекания, '21' количественные числа, '22' "
             "буквосочетания, '23' времи годовода, '11' настройки, '7' общий обзор, '0' или 'й' выход. код можно "
             "набрать цифрами, латинской или русской памяткой и каждой памяткой в другой раскладке; у '45' и '7' "
             "есть только цифры, у '66' - одни памятки 'll' и 'дд' (в другой раскладке каждая - другая), у '77' - "
             "'cg' и 'дл', в другой раскладке 'сп' и 'lk'; 'и' или 'b' возвращает "
             "назад из каждой упряги и каждого экрана настройки. ",
             "commands of the main menu: '44' heed speech names, '45' search in dictionaries, '55' draw "
             "time-portrait, '66' portraits of a range of time-names, '77' time cartotheque, '33' two "
             "symbolisations, '21' quantitative noumers, '22' alphabetic sequences, '23' calendaric "
             "time-marks, '11' options, '7' common info, '0' or 'q' quit. a code may be typed as digits, as the "
             "Latin or the Cyrillic mnemonic, or as either mnemonic on the other keyboard layout; '45' and '7' "
             "have digits only, '66' the mnemonics 'll' and 'дд' alone (each is the other on the other layout), "
             "'77' 'cg' and 'дл', on the other layout 'сп' and 'lk'; 'b' or 'и' goes back "
             "from every command and every option screen. "},
            {"знак '+' при коде упряги ('44+', '45+', '55+', '66+', '77+') велит записать итог и в файл: рабочие "
             "папки лежат рядом с программой (логи, картотеки, облики времени, потоки имён, наиски имён, "
             "словари, настройки, письмена) и зовутся на наречии оболочки. ",
             "a '+' typed with a command code ('44+', '45+', '55+', '66+', '77+') asks for the result to be written "
             "to a file as well: the working folders lie beside the program (logs, cartotheques, time "
             "portraits, name streams, name founds, dictionaries, setups, texts) and are named in the "
             "interface language. "},
        },
    .sections = kChapter0,
};

// With section_count 0, the search never marks anything here, so this chapter appears only when
// the whole book is printed, showing its separators, name, date and outlines. The second outline
// names chapters by number and lists the commands each one covers, so it has to be updated
// whenever molk_usebook reorders, adds or removes chapters. The first outline describes the
// numbered texts of command '7' and the '+' suffix that writes one of them to a file.
const usebook_chapter usebook__chapter_1 = {
    .name = {"1. сведения о сведениях", "1. on for informarion"},
    .date = "19.10.2025",
    .section_count = 0,
    .outline_count = 2,
    .outlines =
        {
            {"упряга '7' главного меню открывает раздел 'общий обзор' со встроенными письменами: ответы на "
             "обзорные вопросы, учёт изданий и ещё два письма. письмо выбирается своим номером от 1 до 4; номер "
             "со знаком '+' (например '2+') вместо показа записывает письмо в файл PDF в папку письмён; 'и' или "
             "'b' возвращает в главное меню. ",
             "command '7' of the main menu opens the section 'common info' with the built-in texts: answers "
             "to common questions, the development history and two more texts. a text is chosen by its number "
             "from 1 to 4; the number with a '+' (for example '2+') writes the text as a PDF file into the "
             "texts folder instead of showing it; 'b' or 'и' goes back to the main menu. "},
            {"главы справочника: 0 - работа со справочником; 2 - речевые имена, упряги '44' и '45'; 3 - "
             "облекание времени, упряги '55', '66' и '77'; 4 - порядки инеи, упряги '33', '21', '22' и '23'; "
             "5 - настройки, упряга '11'; 6 - короткое управление изнутри упряг. ",
             "chapters of the guidebook: 0 - handling the guidebook; 2 - speech names, commands '44' and "
             "'45'; 3 - time portraiting, commands '55', '66' and '77'; 4 - ennoia orders, commands '33', "
             "'21', '22' and '23'; 5 - options, command '11'; 6 - short controls inside the commands. "},
        },
    .sections = kNoSections,
};
