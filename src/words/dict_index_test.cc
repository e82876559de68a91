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

TEST(DictIndex, GrowsWithRecordsAppendedOneByOne) {
  // s and o are any one byte, even a parenthesis
  const char* keys[] = {"(i.1|s.", "(i.)|s.", "(ж.1|s.", "(i.(|s."};
  auto record = [&](int i, int shift) {
    return std::string(keys[(i + shift) % 4]) + (i % 5 == 0 ? ")" : "2") + ")--'w" + std::to_string(i) + "'";
  };
  out_buf d(1 << 22);
  d.append("stamp\n");
  for (int i = 0; i < 6000; ++i) ASSERT_TRUE(dict_append_text(d, record(i, 0) + "\n"));
  for (int i = 0; i < 6000; i += 7) {
    EXPECT_TRUE(dict_contains_record(d, record(i, 0))) << record(i, 0);
    EXPECT_FALSE(dict_contains_record(d, record(i, 1))) << record(i, 1);
  }
}

TEST(DictIndex, RepeatedRecordsInALoadedTextAndInAppends) {
  out_buf d(1 << 22);
  for (int i = 0; i < 20000; ++i) d.append(i % 2 ? "(i.1|s.1)--'a'\n" : "(i.1|s.1)--'ab'\n");
  EXPECT_TRUE(dict_contains_record(d, "(i.1|s.1)--'a'"));
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(dict_append_text(d, "(i.2|s.1)--'a'\n"));
  EXPECT_TRUE(dict_contains_record(d, "(i.1|s.1)--'ab'"));
  EXPECT_TRUE(dict_contains_record(d, "(i.2|s.1)--'a'"));
  EXPECT_FALSE(dict_contains_record(d, "(i.2|s.1)--'ab'"));
  EXPECT_FALSE(dict_contains_record(d, "(i.1|s.1)--'b'"));
}

TEST(DictRecordScan, FindsEveryRecordInFileOrder) {
  struct Case {
    std::string text;
    std::vector<std::string> records;  // each as K1|K2|W
    bool pending;
  } cases[] = {
      {"stamp\n(я.1|в.2)--'цветы'\n(i.3|s.4)--'rose' note\n", {"я|в|цветы", "i|s|rose"}, false},
      {"(ab.1|s.4)--'x'(i.3|s.4)--''", {"ab|s|x", "i|s|"}, false},
      {"(i.3|s.4)--'ro", {}, true},                               // closing quote still to come
      {"x)--'y' (i.3 s.4)--'z' (i.3|s.44)--'q'", {}, false},      // no key part before ")--'"
      {"(i.3|s.4)--'a)--'b'", {"i|s|a)--"}, false},               // a record runs to the first quote
      {"((i.1|s.2)--'w'", {"i|s|w"}, false},
      {"(" + std::string(17, 'k') + ".1|s.2)--'w'", {}, false},  // a key of 17 bytes is no key
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    size_t pending = for_each_dict_record(c.text, 0, [&](const dict_record_span& r) {
      std::string_view t = c.text;
      EXPECT_EQ(t[r.start], '(');
      got.push_back(std::string(t.substr(r.start + 1, r.bar - 2 - r.start - 1)) + "|" +
                    std::string(t.substr(r.bar + 1, r.open - 2 - r.bar - 1)) + "|" +
                    std::string(t.substr(r.open + 4, r.end - 1 - r.open - 4)));
    });
    EXPECT_EQ(got, c.records) << c.text;
    EXPECT_EQ(pending != std::string_view::npos, c.pending) << c.text;
  }
}

}  // namespace
