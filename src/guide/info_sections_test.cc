/*
 * Checks the information table against its expected content. Every section except 7 must be empty.
 * Section 7 must hold four entries with their keys, colour, dates, titles and text pairs, and the
 * date labels must keep their order.
 */
#include "guide/info_sections.h"

#include <gtest/gtest.h>

#include <string>

#include "guide/info_texts.h"
#include "base/colors.h"

namespace {

TEST(InfoTable, OnlySectionSevenHoldsTheFourDocuments) {
  for (int s = 1; s <= kInfoSections; ++s) {
    if (s == 7) continue;
    EXPECT_EQ(mk_nf[s - 1].count, 0) << s;
    // An empty section's title must read as an empty string.
    EXPECT_STREQ(mk_nf[s - 1].title[0], "") << s;
  }
  const info_section& sec = mk_nf[6];
  EXPECT_STREQ(sec.title[0], "Общий обзор      ");
  EXPECT_STREQ(sec.title[1], "Common info      ");
  ASSERT_EQ(sec.count, 4);
  // A null title in a case leaves that title unchecked. Only its non-emptiness is tested below.
  struct Case {
    const char* key;
    const char* day;
    const char* month;
    const char* year;
    const char* ru_title;
    const char* en_title;
  } cases[] = {
      {"71", "06", "12", "2025", nullptr, nullptr},
      {"72", "16", "10", "2025", "обзорные вопросы", "answering questions"},
      {"73", "//", "//", "////", "учёт изданий", "development history"},
      {"74", "05", "12", "2025", nullptr, nullptr},
  };
  // Cases are numbered from 1 like the entries, so entry i sits at index i - 1.
  for (int i = 1; i <= 4; ++i) {
    const info_entry& e = sec.entries[i - 1];
    const Case& c = cases[i - 1];
    EXPECT_STREQ(e.key, c.key);
    EXPECT_STREQ(e.colour, C_BLUE);
    EXPECT_STREQ(e.dates[0][0], c.day);
    EXPECT_STREQ(e.dates[0][1], c.month);
    EXPECT_STREQ(e.dates[0][2], c.year);
    for (int part = 0; part < 3; ++part) EXPECT_STREQ(e.dates[1][part], "--");
    if (c.ru_title) {
      EXPECT_STREQ(e.title[0], c.ru_title);
    }
    if (c.en_title) {
      EXPECT_STREQ(e.title[1], c.en_title);
    }
    EXPECT_GT(std::string(e.title[0]).size(), 0u);
    EXPECT_GT(std::string(e.title[1]).size(), 0u);
    ASSERT_NE(e.text, nullptr);
    // Requiring over 200 bytes in each language keeps a cut-short or empty text from passing.
    EXPECT_GT(std::string(e.text[0]).size(), 200u) << c.key;
    EXPECT_GT(std::string(e.text[1]).size(), 200u) << c.key;
  }
  // These compare addresses, so entries 72 and 73 must point at the very arrays defined in their
  // text files.
  EXPECT_EQ(sec.entries[1].text[0], text___voprosy_i_otvety___RUS);
  EXPECT_EQ(sec.entries[1].text[1], text___voprosy_i_otvety___ENG);
  EXPECT_EQ(sec.entries[2].text[0], text___istorija_versiy___RUS);
  EXPECT_EQ(sec.entries[2].text[1], text___istorija_versiy___ENG);
}

TEST(InfoTable, DateLabels) {
  EXPECT_STREQ(date_note[0], "добавлено");
  EXPECT_STREQ(date_note[1], "first added");
  EXPECT_STREQ(date_note[2], "обновлено");
  EXPECT_STREQ(date_note[3], "last edited");
}

}  // namespace
