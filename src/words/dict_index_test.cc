#include "words/dict_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

TEST(DictIndex, ClosingQuoteKeepsTheMatchExact) {
  out_buf d(1 << 20);
  d.append("stamp\n(я.1|в.1)--'цветы'\n");
  EXPECT_TRUE(dict_contains_record(d, "(я.1|в.1)--'цветы'"));
  EXPECT_FALSE(dict_contains_record(d, "(я.1|в.1)--'цвет'"));
  EXPECT_FALSE(dict_contains_record(d, "(я.2|в.1)--'цветы'"));
}

TEST(DictIndex, AppendsAreFoundAndTextReplacementIsNoticed) {
  out_buf d(1 << 20);
  d.append("x\n");
  EXPECT_FALSE(dict_contains_record(d, "(i.3|s.4)--'rose'"));
  ASSERT_TRUE(dict_append_text(d, "(i.3|s.4)--'rose'\n"));
  EXPECT_TRUE(dict_contains_record(d, "(i.3|s.4)--'rose'"));
  d.clear();
  d.append("(i.1|s.1)--'a'\n");
  EXPECT_FALSE(dict_contains_record(d, "(i.3|s.4)--'rose'"));
  EXPECT_TRUE(dict_contains_record(d, "(i.1|s.1)--'a'"));
}

TEST(DictIndex, RecordSplitAcrossAppendsIsFound) {
  out_buf d(1 << 20);
  d.append("(i.3|s.4)--'ro");
  EXPECT_FALSE(dict_contains_record(d, "(i.3|s.4)--'rose'"));
  dict_append_text(d, "se' note\n");
  EXPECT_TRUE(dict_contains_record(d, "(i.3|s.4)--'rose'"));
}

TEST(DictIndex, AnswersEqualAPlainSubstringSearch) {
  std::mt19937 rng(12345);
  const char* keys[] = {"я", "в", "i", "s", "~"};
  const char* words[] = {"a", "ab", "abc", "цвет", "цветы", "", "b c"};
  auto record = [&](bool noisy) {
    std::string r = "(";
    r += keys[rng() % 5];
    r += "." + std::to_string(rng() % 10) + "|";
    r += keys[rng() % 5];
    r += "." + std::to_string(rng() % 10) + ")--'";
    r += words[rng() % 7];
    r += "'";
    if (noisy && rng() % 3 == 0) r += "-«<(x)--'y' note>»-";
    return r;
  };
  out_buf d(1 << 22);
  std::string text;
  for (int i = 0; i < 400; ++i) {
    std::string line = record(true) + (rng() % 5 == 0 ? "" : "\n");
    if (i % 50 == 0) {
      dict_append_text(d, line);
    } else {
      d.append(line);
    }
    text += line;
  }
  for (int i = 0; i < 2000; ++i) {
    std::string q = record(false);
    EXPECT_EQ(dict_contains_record(d, q), text.find(q) != std::string::npos) << q;
  }
}

}  // namespace
