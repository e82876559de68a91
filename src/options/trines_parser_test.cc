/*
 * Checks the trines parser against a table of texts and against two limits: a text with more
 * distinct trines than the list holds, and text beyond the first 1024 characters.
 */
#include "options/trines_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Collects the stored trines as strings and, when the list was not filled, also checks that the
// entry after them is empty.
std::vector<std::string> parse(std::string_view text, int32_t* count, int capacity = kMaxTrines) {
  char list[kMaxTrines][4];
  *count = load_trines_structure(text, list, capacity);
  std::vector<std::string> out;
  for (int i = 0; i < *count; ++i) out.emplace_back(list[i]);
  if (*count < capacity) {
    EXPECT_EQ(list[*count][0], '\0');
  }
  return out;
}
}  // namespace

TEST(TrinesParser, TableOfTexts) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {std::string(kSimpleTrinesText),
       {"147", "258", "369", "357", "123", "456", "789", "159", "234", "345", "678", "579", "135", "246", "468",
        "567", "012", "024", "036", "048"}},
      {"321, 1-4-7, 7 4 1", {"123", "147"}},
      {"112 987 33", {"123", "789"}},
      // A repeated digit anywhere makes the trine "123", whichever two digits are alike.
      {"121 909 454", {"123"}},
      {"122 899 456", {"123", "456"}},
      {"147 258 147 369", {"147", "258", "369"}},
      {"123 456", {"123", "456"}},
      {"1-2-3, 4-5-6", {"123", "456"}},
      {"'>961", {"169"}},
      {"999 000", {"123"}},
      {"12", {}},
      {"letters only", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    int32_t count = -1;
    EXPECT_EQ(parse(c.text, &count), c.expected) << c.text;
    EXPECT_EQ(count, static_cast<int32_t>(c.expected.size())) << c.text;
  }
}

TEST(TrinesParser, MoreTrinesThanRoomKeepsTheFirstDistinct) {
  // Every distinct trine of ten digits: 120 of them, then a few repeated.
  std::string text;
  // Ten digits give exactly 120 ascending trines, generated here in the order 012, 013, … 789; the
  // closing "147 258" repeat earlier ones and are skipped.
  for (char a = '0'; a <= '9'; ++a)
    for (char b = a + 1; b <= '9'; ++b)
      for (char c = b + 1; c <= '9'; ++c) text += std::string{a, b, c, ' '};
  text += "147 258";
  char list[kMaxTrines][4];
  EXPECT_EQ(load_trines_structure(text, list, kMaxTrines), 120);
  EXPECT_STREQ(list[0], "012");
  EXPECT_STREQ(list[119], "789");

  int32_t count = 0;
  // With capacity 5 the trines kept are 012, 013, 014, 015 and 016.
  auto few = parse(text, &count, 5);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(few.back(), "016");
}

TEST(TrinesParser, ReadsOnlyTheFirst1024Characters) {
  // Only 1022 blanks and "12" fall within the limit, so no group of three digits completes and
  // nothing is stored.
  std::string text(1022, ' ');
  text += "123456";
  int32_t count = 0;
  parse(text, &count);
  EXPECT_EQ(count, 0);
}
