/*
 * Checks the bilingual guidebook data and its printer by capturing what they write to stdout. A
 * fixture copies the test configuration and sets the Russian interface and screen mode 2. Its
 * query() runs guide__find_in_usebook on one typed line and returns the printed text. Chapter
 * names and section titles are read straight from molk_usebook, so expectations follow the data. A
 * small hand-made book drives guide__print_one_section and guide__print_full_chapter directly, and
 * a last group searches the prose of every text for required and forbidden phrases.
 */
#include "guide/guidebook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide/info_texts.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "base/config_test_util.h"

// Fields left out of a designated initializer keep their empty defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

struct guide_fixture : ::testing::Test {
  // The guide prints in the language and screen mode of the configuration it is given;
  // the tests give it their own and leave the global one alone.
  molk_config cfg = test_c0;
  // SetUp runs before each test, so every test starts from default sizing, menu_lang_flag 0
  // (language index 0, the Russian texts) and mode 2, whose frames are 79 dashes wide as the rule
  // counts below expect.
  void SetUp() override {
    init_molk_screen_sizing_to_default(&cfg);
    cfg.menu_lang_flag = 0;
    cfg.screen_mode = 2;
  }

  std::string query(std::string_view line) {
    ::testing::internal::CaptureStdout();
    guide__find_in_usebook(line, &cfg);
    // The output is flushed before the capture is read so buffered stdio text is not lost.
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
  }
};

size_t count(const std::string& hay, std::string_view needle) {
  size_t n = 0;
  // Each search restarts after the end of the previous match, so overlapping occurrences are
  // counted once.
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + needle.size())) ++n;
  return n;
}

std::string name_of(int chapter, int lang) {
  // pick chooses the text of the given language index; chapter must be below
  // molk_usebook.chapter_count.
  return std::string(pick(lang, molk_usebook.chapters[chapter]->name));
}

std::string title_of(int chapter, int section, int lang) {
  return std::string(pick(lang, molk_usebook.chapters[chapter]->sections[section].title));
}

TEST_F(guide_fixture, EveryChapterHasItsSectionsAndOutlines) {
  // The tables give, for chapters 0 to 6, the section count and the outline count; chapter 1 has
  // no sections.
  ASSERT_EQ(molk_usebook.chapter_count, 7);
  const int sections[] = {1, 0, 7, 7, 5, 9, 10};
  const int outlines[] = {3, 2, 4, 3, 10, 3, 2};
  for (int c = 0; c < 7; ++c) {
    const usebook_chapter& ch = *molk_usebook.chapters[c];
    EXPECT_EQ(ch.section_count, sections[c]) << c;
    EXPECT_EQ(ch.outline_count, outlines[c]) << c;
    // Outlines are counted up to the first one whose Russian text is null or empty, capped at
    // kUsebookOutlines, and that count must equal outline_count; each used outline also needs
    // English text.
    int used = 0;
    while (used < kUsebookOutlines && ch.outlines[used].ru && *ch.outlines[used].ru) ++used;
    EXPECT_EQ(used, outlines[c]) << "outlines of chapter " << c;
    for (int o = 0; o < used; ++o) EXPECT_TRUE(ch.outlines[o].en && *ch.outlines[o].en) << c << "/" << o;
    for (int s = 0; s < ch.section_count; ++s) {
      const usebook_section& sec = ch.sections[s];
      for (const usebook_term& t : sec.terms) {
        // The terms array has a fixed size; the first term with an empty Russian name ends the
        // list, and every term before it needs all four texts.
        if (!t.ru_term || !*t.ru_term) break;
        EXPECT_TRUE(t.ru_text && *t.ru_text) << c << "/" << s << " " << t.ru_term;
        EXPECT_TRUE(t.en_term && *t.en_term) << c << "/" << s << " " << t.ru_term;
        EXPECT_TRUE(t.en_text && *t.en_text) << c << "/" << s << " " << t.en_term;
      }
    }
  }
}

TEST_F(guide_fixture, BareHelpKeyPrintsTheWholeBook) {
  // Each of these keys alone, the Cyrillic letters and 'x' included, asks for the whole book.
  for (std::string_view key : {"?", "h", "р", "ч", "x"}) {
    std::string out = query(key);
    EXPECT_EQ(out.substr(0, 2), "\n\n") << key;
    for (int c = 0; c < 7; ++c) EXPECT_NE(out.find(name_of(c, 0)), std::string::npos) << key << " " << c;
    EXPECT_NE(out.find("29.10.2025"), std::string::npos);
    // In mode 2 a frame opens with a point, 79 dashes, a point and a space and closes with
    // backticks around the dashes, so seven of each means one frame per chapter.
    EXPECT_EQ(count(out, "." + std::string(79, '-') + ". "), 7u) << key;
    EXPECT_EQ(count(out, "`" + std::string(79, '-') + "` "), 7u) << key;
  }
}

TEST_F(guide_fixture, QueryPrintsOnlyTheMatchedSectionsWithoutNames) {
  // '?11' selects every section of chapter 5, which has nine; they come in one frame with '> '
  // before each title, and the chapter's name is not printed.
  std::string out = query("?11");
  EXPECT_EQ(count(out, "." + std::string(79, '-') + ". "), 1u);
  for (int s = 0; s < 9; ++s) EXPECT_NE(out.find("> " + title_of(5, s, 0)), std::string::npos) << s;
  EXPECT_EQ(out.find(name_of(5, 0)), std::string::npos);
  EXPECT_EQ(out.find(title_of(0, 0, 0)), std::string::npos);
  EXPECT_EQ(out.find(title_of(2, 0, 0)), std::string::npos);
}

TEST_F(guide_fixture, SameAliasesGiveTheSameSections) {
  // The help key and spaces between two-digit codes do not change the selection: '?2123' and 'h 21
  // 23' both ask for codes 21 and 23.
  EXPECT_EQ(query("?2123"), query("h 21 23"));
  // '?', 'g' and a spaced '?' after the key all select the first section of chapter 0.
  EXPECT_EQ(query("??"), query("?g"));
  EXPECT_EQ(query("??"), query("? ?"));
  std::string out = query("??");
  EXPECT_NE(out.find("> " + title_of(0, 0, 0)), std::string::npos);
  EXPECT_EQ(count(out, "." + std::string(79, '-') + ". "), 1u);
}

TEST_F(guide_fixture, SectionsOfSeveralChapters) {
  // Each query lists the chapter and section indexes it must show; one code may pull sections from
  // two chapters, as '55' does from chapters 3 and 6.
  struct Case {
    std::string query;
    std::vector<std::pair<int, int>> sections;  // chapter, section
  } cases[] = {
      {"h 55", {{3, 0}, {3, 1}, {3, 2}, {6, 4}}},
      {"?23", {{4, 3}, {4, 4}, {6, 4}, {6, 8}}},
      {"?77", {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {6, 5}}},
  };
  for (const Case& c : cases) {
    std::string out = query(c.query);
    size_t shown = 0;
    for (int ch = 0; ch < 7; ++ch) {
      const usebook_chapter& chap = *molk_usebook.chapters[ch];
      for (int s = 0; s < chap.section_count; ++s) {
        bool want = false;
        for (auto [wc, ws] : c.sections) want = want || (wc == ch && ws == s);
        // A title may repeat across chapters ("general controls"), so count the prefixed line.
        if (want) ++shown;
      }
    }
    EXPECT_EQ(shown, c.sections.size());
    for (auto [ch, s] : c.sections)
      EXPECT_NE(out.find("> " + title_of(ch, s, 0)), std::string::npos) << c.query << " " << ch << "/" << s;
    // Every shown title carries a bold red '> ' prefix, so this count equalling the list's size
    // rules out any extra section.
    EXPECT_EQ(count(out, C_BOLD_RED "> "), c.sections.size()) << c.query;
  }
}

TEST_F(guide_fixture, QueryMatchingNothingPrintsTwoNewlines) {
  // An unknown code, or a bare key followed only by spaces, prints the two leading newlines and
  // nothing else, unlike a bare 'x' that prints the whole book.
  EXPECT_EQ(query("hq"), "\n\n");
  EXPECT_EQ(query("x   "), "\n\n");
}

TEST_F(guide_fixture, EnglishInterfaceUsesEnglishTexts) {
  // With menu_lang_flag 1 titles come from language index 1, and the Russian title must not
  // appear.
  cfg.menu_lang_flag = 1;
  std::string out = query("h44");
  EXPECT_NE(out.find("> " + title_of(2, 0, 1)), std::string::npos);
  EXPECT_EQ(out.find(title_of(2, 0, 0)), std::string::npos);
  out = query("??");
  EXPECT_NE(out.find("shows reference about handling"), std::string::npos);
}

TEST_F(guide_fixture, LayoutFollowsTheScreenMode) {
  // For each mode: the frame's opening and closing lines and a decoration line. Mode 1 uses 47
  // dashes after one space, mode 2 uses 79 dashes with a trailing space, and mode 3 moves the same
  // frame right by a 25-space margin.
  struct Case {
    int mode;
    std::string open, close, decor;
  } cases[] = {
      {1, " " C_RESET "." + std::string(47, '-') + ".\n", " `" + std::string(47, '-') + "`\n",
       std::string(21, ' ') + "' , ' ," + std::string(21, ' ')},
      {2, " " C_RESET "." + std::string(79, '-') + ". \n", " `" + std::string(79, '-') + "` \n",
       std::string(27, ' ') + "' , ' ,   ' , ' ,   ' , ' ," + std::string(27, ' ')},
      {3, std::string(25, ' ') + C_RESET "." + std::string(79, '-') + ". \n",
       std::string(25, ' ') + "`" + std::string(79, '-') + "` \n",
       std::string(27, ' ') + "' , ' ,   ' , ' ,   ' , ' ," + std::string(27, ' ')},
  };
  for (const Case& c : cases) {
    cfg.screen_mode = c.mode;
    std::string out = query("?g");
    EXPECT_NE(out.find(c.open), std::string::npos) << c.mode;
    // One more space of indent before the opening point (2 spaces, or 26 in mode 3) must not
    // occur, so the frame sits exactly at its margin.
    EXPECT_EQ(out.find(std::string(c.mode == 3 ? 26 : 2, ' ') + "."), std::string::npos) << c.mode;
    EXPECT_NE(out.find(c.close), std::string::npos) << c.mode;
    EXPECT_NE(out.find(c.decor), std::string::npos) << c.mode;
    // Every printed line keeps within the margin plus the widest layout.
    size_t start = 0;
    // The limit per line is W + 8 + margin signs as counted by signs_in_multibyte_s: 51 + 8 + 1 =
    // 60 in mode 1, 85 + 8 + 1 = 94 in mode 2, and 85 + 8 + 25 = 118 in mode 3.
    const int W = c.mode == 1 ? 51 : 85;
    const int margin = c.mode == 3 ? 25 : 1;
    while (start < out.size()) {
      size_t end = out.find('\n', start);
      if (end == std::string::npos) end = out.size();
      std::string line = out.substr(start, end - start);
      EXPECT_LE(signs_in_multibyte_s(line), W + 8 + margin) << c.mode << ": " << line;
      start = end + 1;
    }
  }
}

TEST_F(guide_fixture, TermTextsHangUnderTheirFirstSign) {
  cfg.screen_mode = 1;
  cfg.menu_lang_flag = 1;
  std::string out = query("??");
  // 'h..' is printed at indent 4; its text continues at 4 + 3 + 4 = 11 columns.
  size_t at = out.find("h.." C_RED " -- ");
  ASSERT_NE(at, std::string::npos);
  size_t nl = out.find('\n', at);
  ASSERT_NE(nl, std::string::npos);
  // The wrapped line must start with exactly 11 spaces, and its 12th sign must not be a space.
  EXPECT_EQ(out.substr(nl + 1, 11), std::string(11, ' '));
  EXPECT_NE(out[nl + 12], ' ');
}

}  // namespace

namespace {

// One section whose middle term has an empty English name and text; the section's other fields
// keep their defaults.
const usebook_section kOddSections[] = {
    {
        .title = {"раздел", "section"},
        .terms =
            {
                {"а", "первый", "a", "first"},
                {"б", "второй", "", ""},
                {"в", "третий", "c", "third"},
            },
    },
};
const usebook_chapter kOddChapter = {.name = {"глава", "chapter"},
                                     .date = "01.02.2025",
                                     .section_count = 1,
                                     .outline_count = 0,
                                     .sections = kOddSections};
// A book of one chapter, so chapter index 5 is out of range.
const usebook kOddBook = {1, {&kOddChapter}};

TEST_F(guide_fixture, EmptyTermOfTheInterfaceLanguageEndsTheEntries) {
  cfg.menu_lang_flag = 1;
  ::testing::internal::CaptureStdout();
  // In English the empty English term of 'б' ends the entries, so 'first' prints and 'third' does
  // not; in Russian all three terms have names, so 'третий' prints.
  guide__print_one_section(&kOddBook, 0, 0, &cfg);
  std::string en = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(en.find("first"), std::string::npos);
  EXPECT_EQ(en.find("third"), std::string::npos);

  cfg.menu_lang_flag = 0;
  ::testing::internal::CaptureStdout();
  guide__print_one_section(&kOddBook, 0, 0, &cfg);
  std::string ru = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(ru.find("третий"), std::string::npos);
}

TEST_F(guide_fixture, FullChapterShowsNameAndDate) {
  cfg.screen_mode = 1;
  ::testing::internal::CaptureStdout();
  guide__print_full_chapter(&kOddBook, 0, &cfg);
  guide__print_full_chapter(&kOddBook, 5, &cfg);  // no such chapter: nothing
  std::string out = ::testing::internal::GetCapturedStdout();
  // The chapter header is the date in blue, a colon between spaces, then the name; only one
  // 47-dash frame opens, from the one valid chapter.
  EXPECT_NE(out.find(C_BLUE "01.02.2025" C_RESET "  :  " C_RESET "глава" C_RESET "\n"), std::string::npos);
  EXPECT_EQ(count(out, "." + std::string(47, '-') + "."), 1u);
}

}  // namespace

namespace {

// Every text of the guidebook and of the questions-and-answers in one language.
std::string all_texts(int lang) {
  // Summaries and term texts of every section are joined in chapter order, followed by the
  // questions-and-answers text of that language.
  std::string all;
  for (int c = 0; c < molk_usebook.chapter_count; ++c) {
    const usebook_chapter* ch = molk_usebook.chapters[c];
    for (int s = 0; s < ch->section_count; ++s) {
      const usebook_section& sec = ch->sections[s];
      all += lang == 1 ? sec.summary.en : sec.summary.ru;
      for (const usebook_term& t : sec.terms) all += lang == 1 ? t.en_text : t.ru_text;
    }
  }
  return all + info_text__voprosy_i_otvety[lang].c_str();
}

TEST(GuidebookProse, SaysWhatTheCommandsDo) {
  struct Case {
    int lang;
    const char* said;
    const char* not_said;
  } cases[] = {
      // '44' works a word in every writable dictionary's alphabet that it fits.
      {1, "worked in the alphabet of each writable dictionary that it fits (a word that fits both is worked in both)",
       "when it does not fit"},
      {0, "разобрано в алфавите каждого пишущего словаря, которому оно подходит (подходящее обоим - в обоих)",
       "а если не подходит - второго"},
      {0, "'(-)(7)' - любой я-ключ и в-ключ 7", "любое я-ключ"},
      {0, "пока включён пишчик ('пиш')", "пока включён словарь ('пиш')"},
  };
  for (const Case& c : cases) {
    // Each case needs one phrase present and a nearby wording absent in the texts of its language
    // index.
    const std::string all = all_texts(c.lang);
    EXPECT_NE(std::string::npos, all.find(c.said)) << c.said;
    EXPECT_EQ(std::string::npos, all.find(c.not_said)) << c.not_said;
  }
}

}  // namespace
