// End-to-end tests that type the examples the guidebook, the texts of '7', the
// README and the option screens give, each row on a fresh start with the
// initial dictionaries written, and check that each works as written. The spans
// are taken from the texts themselves, so an example added to a text and typed
// by no row fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "help_examples.h"
#include "help_texts.h"

namespace {

// First run in Russian writing the Russian word set 1 and the English set 3.
const std::string kRussianFirstRunWithSets = "1\ntk 1 3\n+\nb\n";

// Notices of input that was refused, in both languages.
const char* const kRefusals[] = {
    "nonsense",         "no such",         "drunk",       "canceled",     "wrong input",     "out of time",
    "has no sense",     "no nothing",      "missed some", "gone bad",     "holds no record", "no list",
    "dirty input",      "incorrect query", "  > нет\n",   "нет такой",    "тут нет такого",  "пьяный",
    "это бред",         "отменено",        "вне ремов",   "бессмысленно", "ничего нет",      "пропущен",
    "установки у меня", "такой ввод",      "это ерунда",  "нет записи",   "нет списка",      "каша!",
    "грязь, смешались", "неверный запрос",
};

// The codes of the main menu: a text that only names one of them is typed by
// the rows of chapter 0, which start each command by it.
const char* const kMainCodes[] = {"44", "45", "55", "66", "77", "33", "21", "22", "23", "11", "7", "0"};

std::string readme() {
  std::ifstream f(MOLK_SOURCE_DIR "/README.md", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<mention> every_mention() {
  std::vector<mention> all = guidebook_mentions();
  for (std::vector<mention> more : {info_text_mentions(), readme_mentions(readme())})
    all.insert(all.end(), more.begin(), more.end());
  return all;
}

bool says(const example& e, const std::string& text) {
  return std::find(e.says.begin(), e.says.end(), text) != e.says.end();
}

std::vector<const example*> every_example() {
  std::vector<const example*> all;
  for (std::span<const example> rows : {guidebook_examples(), other_examples()})
    for (const example& e : rows) all.push_back(&e);
  return all;
}

bool typed_by_a_row(const mention& m, const std::vector<const example*>& rows) {
  for (const example* e : rows)
    if (e->place == m.place && e->english == m.english && says(*e, m.text)) return true;
  if (std::find(std::begin(kMainCodes), std::end(kMainCodes), m.text) != std::end(kMainCodes))
    for (const example* e : rows)
      if (std::string_view(e->place) == "ch0" && e->english == m.english && says(*e, m.text)) return true;
  for (const not_typed& n : spans_not_typed())
    if (n.place == m.place && n.english == m.english && n.text == m.text) return true;
  return false;
}

bool is_mention(const std::vector<mention>& all, std::string_view place, bool english, std::string_view text) {
  for (const mention& m : all)
    if (m.place == place && m.english == english && m.text == text) return true;
  return false;
}

// A row whose spans stand on the screen it opens (an option screen, a command's
// description) and are checked there.
bool checked_on_screen(const example& e) {
  const std::string_view place(e.place);
  return place.starts_with("opt:") || place.starts_with("cmd:");
}

std::string where(const mention& m) { return m.place + (m.english ? " en: '" : " ru: '") + m.text + "'"; }

TEST(HelpExamples, EverySpanOfTheTextsIsTypedOrSaidNotToBe) {
  ASSERT_FALSE(guidebook_mentions().empty());
  ASSERT_FALSE(info_text_mentions().empty());
  ASSERT_FALSE(readme_mentions(readme()).empty());
  const std::vector<mention> all = every_mention();
  const std::vector<const example*> rows = every_example();
  for (const mention& m : all) EXPECT_TRUE(typed_by_a_row(m, rows)) << "no row types " << where(m);
}

TEST(HelpExamples, EveryRowTypesWhatItsTextSays) {
  const std::vector<mention> all = every_mention();
  for (const example* e : every_example()) {
    if (checked_on_screen(*e)) continue;
    for (const std::string& s : e->says)
      EXPECT_TRUE(is_mention(all, e->place, e->english, s))
          << e->place << (e->english ? " en" : " ru") << ": the text does not say '" << s << "'";
  }
  for (const not_typed& n : spans_not_typed())
    EXPECT_TRUE(is_mention(all, n.place, n.english, n.text)) << n.place << ": the text does not say '" << n.text << "'";
}

// Runs the program cutting its output after bytes: it ends at its next write.
std::string run_cut(const program_folder& pf, const std::string& input, size_t bytes) {
  std::ofstream(pf.dir + "/.stdin", std::ios::binary) << input;
  const std::string cmd = "cd '" + pf.dir + "' && MOLK_FAKE_NOW='2026-12-12 10:20:30' MOLK_FAKE_CLOCK=7 timeout 60 '" +
                          pf.exe + "' < .stdin 2>&1 | head -c " + std::to_string(bytes) + " > .stdout";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return pf.read(".stdout");
}

void type_example(const example& e) {
  std::string typed_line = e.typed;
  std::replace(typed_line.begin(), typed_line.end(), '\n', '|');
  SCOPED_TRACE(std::string(e.place) + (e.english ? " en: " : " ru: ") + typed_line);
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string first = e.first ? e.first : (e.english ? kEnglishFirstRunWithSets : kRussianFirstRunWithSets);
  const std::string input = first + e.typed + "0\n";
  std::string out;
  if (e.cut_after > 0) {
    out = run_cut(pf, input, e.cut_after);
  } else {
    const run_result r = pf.run(input);
    ASSERT_EQ(r.exit_code, 0);
    out = r.out;
  }
  size_t from = 0;
  if (!e.first) {
    from = out.find("* * * ");
    ASSERT_NE(from, std::string::npos) << out;
  }
  const std::string shown = out.substr(from);
  const std::string flat_shown = flat(shown);
  for (const std::string& s : e.shows) EXPECT_TRUE(has(flat_shown, flat(s))) << "does not show: " << s;
  for (const std::string& s : e.hides) EXPECT_FALSE(has(flat_shown, flat(s))) << "shows: " << s;
  if (checked_on_screen(e)) {
    for (const std::string& s : e.says) EXPECT_TRUE(has(flat_shown, flat("'" + s + "'"))) << "screen lacks: " << s;
  }
  for (const char* refusal : kRefusals) {
    if (std::find(e.refused.begin(), e.refused.end(), refusal) != e.refused.end()) continue;
    EXPECT_FALSE(has(shown, refusal)) << "refused: " << refusal;
  }
  for (const std::string& refusal : e.refused) EXPECT_TRUE(has(shown, refusal)) << "not refused: " << refusal;
  if (e.backs >= 0) {
    EXPECT_EQ(count_of(shown, e.english ? "> turning back <" : "> возвращаемся <"), static_cast<size_t>(e.backs));
  }
}

// Types every row whose place begins with one of the prefixes.
void type_examples(std::initializer_list<std::string_view> prefixes) {
  size_t typed = 0;
  for (const example* e : every_example()) {
    const std::string_view place(e->place);
    bool ours = false;
    for (std::string_view p : prefixes)
      ours = ours || place == p || place.starts_with(std::string(p) + ".") || place.starts_with(std::string(p) + ":");
    if (!ours) continue;
    type_example(*e);
    ++typed;
  }
  EXPECT_GT(typed, 0u);
}

// The README's examples as a new user types them, in the README's order, all in
// one program folder: the first run's steps, then each command's example at a
// later start, then the guidebook's and '7''s at another. What one step leaves set
// (the units order of '55', the dictionaries '45' searches, the alphabet of '22')
// is what the next meets, and each works as written.
TEST(HelpExamples, TheReadmesExamplesWorkTypedInItsOrderInOneFolder) {
  struct step {
    const char* what;
    std::vector<std::string> says;  // the README's spans it types, in the README's order
    std::string typed;
    std::vector<std::string> shows;
    std::vector<std::string> refused;
  };
  const step steps[] = {
      {"the first run",
       {"> > > :", "2", "tk 1 3", "+", "b", "* * *  Choose :", "55", "40.13-22.07.2024 Anna", "ord2",
        "22.07.2024|13:40 Anna", "ord1", "b", "44", "rose garden", "b", "45", "+2", "'rose'", "4-5", "h", "11", "b", "0"},
       "2\ntk 1 3\n+\nb\n55\n40.13-22.07.2024 Anna\nord2\n22.07.2024|13:40 Anna\nord1\nb\n44\nrose garden\nb\n45\n+2\n"
       "'rose'\n4-5\nb\nh\n\n11\nb\n0\n",
       {"choose language to operate MOLK", "english-nouns", "* * * Choose :", "name > Anna",
        "chosen calendaric name units order: day.month.year|hour.min.sec..",
        "chosen calendaric name units order: ..sec.min.hour–day.month.year", "(i.3|s.8)--'rose' is added",
        "• english-nouns .-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-. (i.3|s.8)--'rose'", "(i.4|s.5)--'", "Ѱ. MOLK in deed",
        "parameters saved to 'molk-user-config'"},
       {}},
      {"the commands of the main menu at a later start",
       {"* * *  Choose :", "44", "rose garden", "45", "4-5", "+2", "'rose'", "55", "40.13-22.07.2024 Anna", "66",
        "22.07.2024--24.07.2024", "77", "lh", "1: 2 5 1", "33", "305", "21", "495-4995", "22", "аб-ав", "al12", "ab-ad",
        "al11", "23", "22.07.2022--22.07.2024", "11", "7", "h", "0"},
       "\n44\nrose garden\nb\n45\n4-5\n+2\n'rose'\nb\n55\n40.13-22.07.2024 Anna\nb\n66\n22.07.2024--24.07.2024\nb\n77\n"
       "lh\n1: 2 5 1\nb\n33\n305\nb\n21\n495-4995\nb\n22\nаб-ав\nal12\nab-ad\nal11\nb\n23\n22.07.2022--22.07.2024\nb\n"
       "11\nb\n7\nb\nh\n\n0\n",
       {"(i.3|s.8)--'rose'", "(я.4|в.5)--'", "name > Anna", "range is portrayed, names: 3 ]",
        "list No.1 :: \"памятные даты / memorable dates\"", "list-1 «памятные даты / memorable dates» :: record-2",
        ":: record-5", ":: record-1", "305 ————: stance", "4995 --", "|| аб --", "|| ab --", "|| ad --",
        "chosen alphabet: russian modern alphabet", "22.07.2024", "Ѱ. MOLK in deed"},
       {}},
      {"the guidebook and '7' at another start",
       {"?", "h", "x", "р", "ч", "44", "11", "g", "?2123", "h 21 23", "hq", "1", "4", "2+", "72", "b"},
       "\n?\n\nh\n\nx\n\nр\n\nч\n\n?44\n\n?11\n\n?g\n\n?2123\n\nh 21 23\n\nhq\n\n7\n1\n4\n2+\n72\nb\n0\n",
       {"Ѱ. MOLK in deed", "> command for reading symbols of speech names", "> rhems", "> handling usebook",
        "> calendaric names", "first steps", "glossary", "molk-texts/molk-text-72.pdf'"},
       {"wrong input"}},
  };
  // What the steps type is what the README says, in its order.
  std::vector<std::string> spans;
  for (const mention& m : readme_mentions(readme())) spans.push_back(m.text);
  size_t at = 0;
  for (const step& s : steps)
    for (const std::string& span : s.says) {
      const auto found = std::find(spans.begin() + static_cast<long>(at), spans.end(), span);
      EXPECT_NE(found, spans.end()) << s.what << ": the README does not say '" << span << "' after what it said before";
      if (found != spans.end()) at = static_cast<size_t>(found - spans.begin()) + 1;
    }
  program_folder pf(MOLK_PLAIN_EXE);
  for (const step& s : steps) {
    SCOPED_TRACE(s.what);
    const run_result r = pf.run(s.typed);
    ASSERT_EQ(r.exit_code, 0);
    const std::string flat_out = flat(r.out);
    for (const std::string& shown : s.shows) EXPECT_TRUE(has(flat_out, flat(shown))) << "does not show: " << shown;
    for (const char* refusal : kRefusals) {
      if (std::find(s.refused.begin(), s.refused.end(), refusal) != s.refused.end()) continue;
      EXPECT_FALSE(has(r.out, refusal)) << "refused: " << refusal;
    }
    for (const std::string& refusal : s.refused) EXPECT_TRUE(has(r.out, refusal)) << "not refused: " << refusal;
    // A portrait that cannot be drawn in the order in force says so.
    EXPECT_FALSE(has(r.out, "too large width"));
  }
}

TEST(HelpExamples, GuidebookChapters0And1) { type_examples({"ch0", "ch1"}); }
TEST(HelpExamples, GuidebookChapter2) { type_examples({"ch2"}); }
TEST(HelpExamples, GuidebookChapter3) { type_examples({"ch3"}); }
TEST(HelpExamples, GuidebookChapter4) { type_examples({"ch4"}); }
TEST(HelpExamples, GuidebookChapter5) { type_examples({"ch5"}); }
TEST(HelpExamples, GuidebookChapter6) { type_examples({"ch6"}); }
TEST(HelpExamples, InformationTexts) { type_examples({"7"}); }
TEST(HelpExamples, Readme) { type_examples({"README"}); }
TEST(HelpExamples, OptionScreens) { type_examples({"opt"}); }
TEST(HelpExamples, CommandDescriptions) { type_examples({"cmd"}); }

}  // namespace
