#include "words/dict_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "words/dict_key_index.h"
#include "words/loaded_dict.h"

namespace {

TEST(DictIndex, ClosingQuoteKeepsTheMatchExact) {
  loaded_dict d;
  d.append("stamp\n(я.1|в.1)--'цветы'\n");
  EXPECT_TRUE(d.contains_record("(я.1|в.1)--'цветы'"));
  EXPECT_FALSE(d.contains_record("(я.1|в.1)--'цвет'"));
  EXPECT_FALSE(d.contains_record("(я.2|в.1)--'цветы'"));
}

TEST(DictIndex, AppendsAreFoundAndTextReplacementIsNoticed) {
  loaded_dict d;
  d.append("x\n");
  EXPECT_FALSE(d.contains_record("(i.3|s.4)--'rose'"));
  ASSERT_TRUE(d.append("(i.3|s.4)--'rose'\n"));
  EXPECT_TRUE(d.contains_record("(i.3|s.4)--'rose'"));
  d.replace("");
  d.append("(i.1|s.1)--'a'\n");
  EXPECT_FALSE(d.contains_record("(i.3|s.4)--'rose'"));
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'a'"));
}

TEST(DictIndex, RecordSplitAcrossAppendsIsFound) {
  loaded_dict d;
  d.append("(i.3|s.4)--'ro");
  EXPECT_FALSE(d.contains_record("(i.3|s.4)--'rose'"));
  d.append("se' note\n");
  EXPECT_TRUE(d.contains_record("(i.3|s.4)--'rose'"));
}

TEST(DictIndex, AnswersEqualAPlainSubstringSearch) {
  std::mt19937 rng(12345);
  const char* keys[] = {"я", "в", "i", "s", "~"};
  const char* words[] = {"a", "ab", "abc", "цвет", "цветы", "", "b c"};
  auto record = [&](bool noisy) {
    std::string r = "(";
    r += keys[rng() % 5];
    r.append(".").append(std::to_string(rng() % 10)).append("|");
    r += keys[rng() % 5];
    r.append(".").append(std::to_string(rng() % 10)).append(")--'");
    r += words[rng() % 7];
    r += "'";
    if (noisy && rng() % 3 == 0) r += "-«<(x)--'y' note>»-";
    return r;
  };
  loaded_dict d;
  std::string text;
  for (int i = 0; i < 400; ++i) {
    std::string line = record(true) + (rng() % 5 == 0 ? "" : "\n");
    // Now and then a look-up between appends, so that later appends extend a built index.
    if (i % 50 == 0) d.contains_record(line);
    d.append(line);
    text += line;
  }
  for (int i = 0; i < 2000; ++i) {
    std::string q = record(false);
    EXPECT_EQ(d.contains_record(q), text.find(q) != std::string::npos) << q;
  }
}

TEST(DictIndex, GrowsWithRecordsAppendedOneByOne) {
  // s and o are any one byte, even a parenthesis
  const char* keys[] = {"(i.1|s.", "(i.)|s.", "(ж.1|s.", "(i.(|s."};
  auto record = [&](int i, int shift) {
    return std::string(keys[(i + shift) % 4]) + (i % 5 == 0 ? ")" : "2") + ")--'w" + std::to_string(i) + "'";
  };
  loaded_dict d;
  d.append("stamp\n");
  d.contains_record(record(0, 0));  // the index is built: every append below extends it
  for (int i = 0; i < 6000; ++i) ASSERT_TRUE(d.append(record(i, 0) + "\n"));
  for (int i = 0; i < 6000; i += 7) {
    EXPECT_TRUE(d.contains_record(record(i, 0))) << record(i, 0);
    EXPECT_FALSE(d.contains_record(record(i, 1))) << record(i, 1);
  }
}

TEST(DictIndex, RepeatedRecordsInALoadedTextAndInAppends) {
  std::string loaded;
  for (int i = 0; i < 20000; ++i) loaded += i % 2 ? "(i.1|s.1)--'a'\n" : "(i.1|s.1)--'ab'\n";
  loaded_dict d;
  d.replace(loaded);
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'a'"));
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(d.append("(i.2|s.1)--'a'\n"));
  EXPECT_TRUE(d.contains_record("(i.1|s.1)--'ab'"));
  EXPECT_TRUE(d.contains_record("(i.2|s.1)--'a'"));
  EXPECT_FALSE(d.contains_record("(i.2|s.1)--'ab'"));
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'b'"));
}

// An index looked up in a text shorter than the one it was made of (the memory of a
// dictionary read again as cut) reads nothing past that text; given that text, it is
// made anew of it: every answer is the text's. So for the key index.
TEST(DictIndex, AnIndexGivenAShorterTextReadsNothingPastItAndIsMadeAnewOfIt) {
  std::string longer;
  for (int i = 0; i < 300; ++i) longer += "(i.1|s.1)--'w" + std::to_string(i) + "'\n";
  const std::string shorter = "(i.1|s.1)--'w7'\n(i.1|s.1)--'w29";  // cut in the middle of a record
  dict_record_index ix;
  dict_record_index_take_in(ix, longer);
  ASSERT_TRUE(dict_record_index_contains(ix, longer, "(i.1|s.1)--'w299'"));
  // Its entries past the shorter text are not looked at there.
  EXPECT_FALSE(dict_record_index_contains(ix, std::string_view(longer).substr(0, 30), "(i.1|s.1)--'w299'"));
  EXPECT_TRUE(dict_record_index_contains(ix, std::string_view(longer).substr(0, 30), "(i.1|s.1)--'w0'"));
  // An entry ending past the text, or whose bytes there are others, is not the record.
  EXPECT_FALSE(dict_record_index_contains(ix, std::string_view(longer).substr(0, 10), "(i.1|s.1)--'w0'"));
  std::string other = longer;
  other[13] = 'x';
  EXPECT_FALSE(dict_record_index_contains(ix, other, "(i.1|s.1)--'w0'"));
  dict_record_index_take_in(ix, shorter);
  EXPECT_EQ(ix.indexed_len, shorter.size());
  dict_record_index_take_in(ix, shorter);  // nothing more to take in
  EXPECT_EQ(ix.indexed_len, shorter.size());
  EXPECT_TRUE(dict_record_index_contains(ix, shorter, "(i.1|s.1)--'w7'"));
  EXPECT_FALSE(dict_record_index_contains(ix, shorter, "(i.1|s.1)--'w0'"));
  EXPECT_FALSE(dict_record_index_contains(ix, shorter, "(i.1|s.1)--'w299'"));
  dict_key_index kx;
  kx.k1 = "i";
  kx.k2 = "s";
  dict_key_index_take_in(kx, longer);
  ASSERT_EQ(dict_key_index_words(kx, 1, 1).size(), 300u);
  dict_key_index_take_in(kx, shorter);
  EXPECT_EQ(kx.k1, "i");
  ASSERT_EQ(dict_key_index_words(kx, 1, 1).size(), 1u);
  const key_word w = dict_key_index_words(kx, 1, 1)[0];
  EXPECT_EQ(shorter.substr(w.pos, w.len), "w7");
}

// A text indexed a part at a time: each look-up answers for the whole text, the part
// indexed from the index and the rest by a search, a record across the end of the
// part included.
TEST(DictIndex, ATextIndexedAPartAtATimeIsLookedUpWhole) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "(i.1|s.1)--'w" + std::to_string(i) + "'\n";
  const std::string across = "(i.1|s.1)--'w100'";
  const size_t at = text.find(across);
  for (size_t part : {size_t{0}, size_t{1}, size_t{3}, at, at + 1, at + 11, at + 12, at + 13, at + across.size() - 1, at + across.size(), text.size()}) {
    dict_record_index ix;
    if (part > 0) dict_record_index_take_in(ix, std::string_view(text).substr(0, part));
    for (int i = 0; i < 200; i += 11) {
      const std::string record = "(i.1|s.1)--'w" + std::to_string(i) + "'";
      EXPECT_TRUE(dict_record_index_contains(ix, text, record)) << part << " " << record;
    }
    EXPECT_TRUE(dict_record_index_contains(ix, text, across)) << part;
    EXPECT_FALSE(dict_record_index_contains(ix, text, "(i.1|s.1)--'w1000'")) << part;
  }
}

// A dictionary looked up often while it was empty (its index made over no text) finds
// the records appended to it afterwards, and only those.
TEST(DictIndex, ADictionaryIndexedWhileEmptyFindsWhatIsAppendedAfter) {
  loaded_dict d;
  // Far more look-ups than a text is scanned for before it is indexed.
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(d.contains_record("(i.1|s.1)--'w1'"));
  std::string text;
  for (int i = 0; i < 50; ++i) text += "(i.1|s.1)--'w" + std::to_string(i) + "'\n";
  ASSERT_TRUE(d.append(text));
  for (int i = 0; i < 50; i += 7) EXPECT_TRUE(d.contains_record("(i.1|s.1)--'w" + std::to_string(i) + "'")) << i;
  EXPECT_FALSE(d.contains_record("(i.1|s.1)--'w50'"));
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
      {"(i.1|s.2)--'" + std::string(40, 'w') + "'\n(i.1|s.2)--'v'", {"i|s|" + std::string(40, 'w'), "i|s|v"}, false},
      {"(i.1|s.2)--'" + std::string(40, 'w'), {}, true},  // a long word still to be closed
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
