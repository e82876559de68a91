/*
 * Checks the size of each embedded set, and that every parsed quote has text in both languages and
 * a reference with a testament prefix and a colon. Also checks that the set parser skips malformed
 * lines, and that the selection parser accepts or rejects sample texts.
 */
#include "app/quotes.h"

#include <gtest/gtest.h>

namespace {

TEST(Quotes, SetsHoldTheirCounts) {
  // A dark count of 74 makes the index 73 used by display_first_time_quote the last dark quote.
  EXPECT_EQ(quoteset_1__dark().count(), 74);
  EXPECT_EQ(quoteset_2__light().count(), 32);
  EXPECT_EQ(quoteset_3__neutral().count(), 54);
}

TEST(Quotes, EveryQuoteHasBothLanguagesAndReferences) {
  for (const quote_set* set : {&quoteset_1__dark(), &quoteset_2__light(), &quoteset_3__neutral()}) {
    for (const quote_entry& q : set->quotes) {
      EXPECT_FALSE(q.ru_text.empty());
      EXPECT_FALSE(q.en_text.empty());
      EXPECT_TRUE(q.ru_source.starts_with("Ветхий Завет, ") || q.ru_source.starts_with("Новый Завет, ")) << q.ru_source;
      EXPECT_TRUE(q.en_source.starts_with("Old Testament, ") || q.en_source.starts_with("New Testament, "))
          << q.en_source;
      EXPECT_NE(q.ru_source.find(':'), std::string::npos);
      EXPECT_NE(q.en_source.find(':'), std::string::npos);
    }
  }
}

TEST(Quotes, ParsesEntriesAndSkipsMalformedOnes) {
  // The comment line, the blank lines and "X|bad" are skipped, so only the V and N entries remain.
  auto q = parse_quote_set(
      "# comment\n\nV|Бытие 1:1|Genesis 1:1\nВ начале\nIn the beginning\n\nX|bad\nN|от Иоанна 1:1|John 1:1\nСлово\nWord\n");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].ru_source, "Ветхий Завет, Бытие 1:1");
  EXPECT_EQ(q[0].en_source, "Old Testament, Genesis 1:1");
  EXPECT_EQ(q[1].en_source, "New Testament, John 1:1");
  EXPECT_EQ(q[1].ru_text, "Слово");
}

TEST(Quotes, SelectionNamesASetAndQuoteNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int set;
    std::vector<int> numbers;
  };
  // In the fourth case, 123456 is too long and 0 and 07 begin with zero, so only 12345 stays. "x 3
  // 5" fails because its first digit comes after the first space, "35" has no space, and "4 1"
  // names no set.
  const Case cases[] = {
      {"3 5 12 40", true, 3, {5, 12, 40}},
      {"3 5 60", true, 3, {5, 60}},
      {"1 7x 9", true, 1, {9}},
      {"2 123456 12345 0 07", true, 2, {12345}},
      {"x 3 5", false, 0, {}},
      {"35", false, 0, {}},
      {"4 1", false, 0, {}},
      {"", false, 0, {}},
  };
  for (const Case& c : cases) {
    int set = 0;
    std::vector<int> numbers;
    EXPECT_EQ(parse_quote_selection(c.text, &set, &numbers), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(set, c.set) << c.text;
      EXPECT_EQ(numbers, c.numbers) << c.text;
    }
  }
}

}  // namespace
