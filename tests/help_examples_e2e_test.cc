// End-to-end tests that type the examples the guidebook and the information
// texts give, each on a fresh start with the initial dictionaries written, and
// check that each works as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// First run in Russian writing the Russian word set 1 and the English set 3.
const std::string kRussianFirstRunWithSets = "1\ntk 1 3\n+\nb\n";

// Notices of input that was refused, in both languages.
const char* const kRefusals[] = {
    "nonsense",         "no such",         "drunk",          "canceled",          "wrong input",
    "out of time",      "has no sense",    "no nothing",     "missed some",       "gone bad",
    "  > нет\n",        "нет такой",       "тут нет такого", "пьяный",            "это бред",
    "отменено",         "вне ремов",       "бессмысленно",   "ничего нет",        "пропущен",
    "установки у меня", "такой ввод",
};

struct example {
  const char* where;  // the text that gives the example
  bool english;       // the interface language of the fresh start
  std::string typed;  // after the first run; the quit follows
  std::vector<std::string> shows;
  const char* notice = "";  // a notice the example shows on its way, not a refusal of it
};

const example kExamples[] = {
    // '55': a time-mark with a name in the default units order and in order 2.
    {"'55', first steps, answers", true, "55\n40.13-22.07.2024 Anna\nb\n",
     {"name > Anna", "[xx:40:13] --- 22.07.2024"}},
    {"'55', first steps, answers", false, "55\n40.13-22.07.2024 Анна\nb\n",
     {"имя > Анна", "[xx:40:13] --- 22.07.2024"}},
    {"'55' in order 2", true, "55\nord2\n22.07.2024|13:40 Anna\nb\n", {"name > Anna", "22.07.2024"}},
    {"'55' in order 2", false, "55\nорд2\n22.07.2024|13:40 Анна\nb\n", {"имя > Анна", "22.07.2024"}},
    // The order names show an en dash between the day and the hour.
    {"'ord' format line", true, "55\n40.13–22.07.2024 Anna\nb\n", {"name > Anna", "[xx:40:13] --- 22.07.2024"}},
    {"'ord' format line", false, "55\nорд3\n2024.07.22–13.40 Анна\nb\n", {"имя > Анна", "22.07.2024"}},
    {"'55' controls", true, "55\n40.13-22.07.2024 Anna\nso\nrl\nrl+3\nrl-3\nb\n", {"name > Anna"}},
    {"'55' controls", false, "55\n40.13-22.07.2024 Анна\nсв\nпк\nпк+3\nпк-3\nи\n", {"имя > Анна"}},
    {"'55+'", true, "55+\n40.13-22.07.2024 Anna\nb\n", {"22-07-2024-Anna.txt"}},
    // Planes and sides.
    {"'ppl'", true, "55\nppl\n645123\nb\n", {"chosen compute options"}},
    {"'стр'", false, "55\nстр\n645123\nb\n", {"выбраны стороны облеченья"}},
    {"'psd' at a command prompt", true, "55\npsd45\nb\n", {"chosen compute options"}},
    {"'стр' at a command prompt", false, "55\nстр45\nb\n", {"выбраны стороны облеченья"}},
    {"'psd' setter", true, "55\npsd\n> inns-1 tr-1s tnm-1\n+ tw-1\n- tw-1\n> put-all\nb\nb\n",
     {"added sides 'tw-1'", "remaining side"}},
    {"'чрт' setter", false, "55\nчрт\n> ины-1 тр-1с врмн-1\n+ пары-1\n- пары-1\n> дать-все\nи\nи\n",
     {"добавлены черты 'пары-1'", "оставленные черты"}},
    {"'psd' in the options", true, "11\npsd\n> inns-1 tr-1s tnm-1\nb\nb\n", {"inns-1"}},
    // '66' in every form; more than 1,000 names ask first.
    {"'66' range", true, "66\n22.07.2024--24.07.2024\nb\n", {"range is portrayed, names: 3 ]"}},
    {"'66' range", false, "дд\n22.07.2024--24.07.2024\nи\n", {"ряд облечён, имён: 3 ]"}},
    {"'66' single name", true, "ll\n22.07.2024\nb\n", {"range is portrayed, names: 1 ]"}},
    // The first allowed name behind "B." is told out of bounds, and the walk still starts at the first day.
    {"'66' from the start", true, "66\n02.01.0000.\nb\n", {"range is portrayed, names: 2 ]"}, "out of time"},
    {"'66' ray", true, "66\nvid\n1\n31.12.999998+\nb\n", {"range is portrayed, names: 366 ]"}},
    {"'66' question", true, "66\nvid\n1\nppl\ne645123\n22.07.2024--22.07.2027\nYes\nb\n",
     {"more than 1000 names", "range is portrayed, names: 1096 ]"}},
    {"'66' question", false, "66\nvid\n1\nстр\ne645123\n22.07.2024--22.07.2027\nДА\nи\n",
     {"больше 1000 имён", "ряд облечён, имён: 1096 ]"}},
    {"'66+'", true, "66+\n22.07.2024\nb\n", {"22-07-2024-.txt"}},
    // '22' in the Latin alphabet, and in the default Russian one.
    {"'22'", true, "22\nal12\nab-ad\npit\ndo.\nb\n", {"chosen alphabet: ", "pit"}},
    {"'22'", false, "22\nаб-ав\nяма\nвод.\nи\n", {"яма"}},
    {"'22' 'al15'", true, "22\nal15\nb\n", {"chosen alphabet: "}},
    // '23' and its throwlets.
    {"'23'", true, "23\n22.07.2022--22.07.2024\n40:06/22.07.0000\nb\n", {"22.07.2024"}},
    {"'23' throwlets", true, "23\nord2\ncns8\ncdr3\ncns7\ncdr2\nb\n", {"chosen calendar: "}},
    // '21'.
    {"'21'", true, "21\n495-4995\n345699\n9223372036854775802+\n235037.\nb\n", {"4995", "345699", "235037"}},
    // '33'.
    {"'33'", true, "33\n305\nm5\nm\nb\n", {"305"}},
    // '44'.
    {"'44'", true, "44\nrose garden\nvi3\nn2\n305\nb\n", {"rose", "garden"}},
    {"'44'", false, "44\nроза сад\nви3\nn1\n305\nи\n", {"роза", "сад"}},
    // '45': keys, letters (English words are in the second dictionary), slots and brackets.
    {"'45' keys", true, "45\n4-5\nb\n", {"(я.4|в.5)--'"}},
    {"'45' letters", true, "45\n+2\n''re'\nre''\n're'\n_re'\nb\n", {"--'re", "re'\n"}},
    {"'45' letters", false, "45\n''ро'\nро''\n'ро'\n(0)(ро)\nи\n", {"--'род'", "--'добро'"}},
    {"'45' slots and brackets", true, "45\n+34\n++\n2.\n-1\n0\n(0)(re)\n(12)(3)(ab)\n(-)(7)\n()\n*\nb\n",
     {"|s.7)"}},
    {"'45' helpers", true, "45\nsg\nfm\nb\n", {"Dictionary search-commands", "Format for search queries"}},
    // '77' on the sample cartotheque.
    {"'77' lists", true, "77\nlh\nalc\ncc 1 11\nb\n", {"list No.1", "list No.11"}},
    {"'77' portraits", true, "77\nvid\n1\n1 5 9\n1-9\n3: 2 5 1\n3: 1-12\n3: 4, 31: 10 16\n++\nb\n",
     {"[ 06.06.1799 ]"}},
    {"'77' changes", true, "77\nnl: Family\nad 3\n40 13 22 07 2024 Anna\ntl 5\nb\ndel 3: 1 5\nb\n", {"Family"}},
    // Help queries, the information section and the throwlets.
    {"help queries", true, "?\n\n?44\n\n?11\n\nh44\n\nh 21 23\n\n?2123\n\n", {"heed speech names"}},
    {"'7'", true, "7\n1\n2+\nb\n", {"first steps"}},
    {"throwlets", true, "sw1\nsw2\nsw3\nmod145\nmlk1\nmlk2\n", {"Choose :"}},
};

TEST(HelpExamples, EveryExampleWorksAsWrittenFromAFreshStart) {
  for (const example& e : kExamples) {
    program_folder pf(MOLK_PLAIN_EXE);
    const run_result r =
        pf.run((e.english ? kEnglishFirstRunWithSets : kRussianFirstRunWithSets) + e.typed + "0\n");
    ASSERT_EQ(r.exit_code, 0) << e.where;
    const size_t menu = r.out.find("* * * ");
    ASSERT_NE(menu, std::string::npos) << e.where << r.out;
    const std::string shown = r.out.substr(menu);
    for (const std::string& s : e.shows) EXPECT_TRUE(has(shown, s)) << e.where << " (" << e.typed << "): " << s;
    for (const char* refusal : kRefusals) {
      if (std::string(refusal) == e.notice) continue;
      EXPECT_FALSE(has(shown, refusal)) << e.where << " (" << e.typed << "): " << refusal;
    }
  }
}

}  // namespace
