#include "words/dict_key_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "words/dict_text_test_util.h"
#include "words/loaded_dict.h"

namespace {

std::vector<std::string> indexed_words(const loaded_dict& d, std::string_view k1, std::string_view k2, int s, int o) {
  std::vector<std::string> out;
  for (const key_word& w : d.key_words(k1, k2, s, o)) out.emplace_back(std::string_view(d.text()).substr(w.pos, w.len));
  return out;
}

void expect_all_keys_equal(const loaded_dict& d, std::string_view k1, std::string_view k2, const std::string& what) {
  for (int s = 0; s <= 9; ++s)
    for (int o = 0; o <= 9; ++o)
      ASSERT_EQ(indexed_words(d, k1, k2, s, o), plain_words(d.text(), k1, k2, s, o)) << what << " key " << s << "." << o;
}

struct buffer_guard {
  loaded_dict d{1 << 24};
};

TEST(DictKeyIndex, WordsOfEveryKeyEqualThePlainScanOnRandomTexts) {
  std::mt19937 rng(20240611);
  struct Keys {
    const char* k1;
    const char* k2;
  } keys[] = {{"i", "s"}, {"я", "в"}, {"מ", "ד"}};
  for (const Keys& k : keys) {
    for (int round = 0; round < 12; ++round) {
      buffer_guard g;
      g.d.append(random_dict_text(rng, k.k1, k.k2, 60 + round * 40));
      expect_all_keys_equal(g.d, k.k1, k.k2, "text " + std::to_string(round));
      // Appends in pieces that cut keys and words anywhere are taken in on the next look-up.
      const std::string more = random_dict_text(rng, k.k1, k.k2, 80);
      for (size_t at = 0; at < more.size();) {
        const size_t n = 1 + rng() % 23;
        g.d.append(std::string_view(more).substr(at, n));
        at += n;
        if (rng() % 3 == 0) {
          const int s = static_cast<int>(rng() % 10), o = static_cast<int>(rng() % 10);
          ASSERT_EQ(indexed_words(g.d, k.k1, k.k2, s, o), plain_words(g.d.text(), k.k1, k.k2, s, o)) << "appending";
        }
      }
      expect_all_keys_equal(g.d, k.k1, k.k2, "appended " + std::to_string(round));
    }
  }
}

// The words of key (s, o) among the records the record scan finds: key letters
// equal, signs digits, no reject sign in the word.
std::vector<std::string> record_scan_words(std::string_view raw, std::string_view k1, std::string_view k2, int s,
                                           int o) {
  const std::string_view t = raw.substr(0, raw.find('\0'));
  std::vector<std::string> out;
  for_each_dict_record(t, 0, [&](const dict_record_span& r) {
    const std::string_view word = t.substr(r.open + 4, r.end - 1 - (r.open + 4));
    if (t.substr(r.start + 1, r.bar - 2 - (r.start + 1)) == k1 && t.substr(r.bar + 1, r.open - 2 - (r.bar + 1)) == k2 &&
        t[r.bar - 1] == '0' + s && t[r.open - 1] == '0' + o &&
        word.find_first_of(kWordRejectSigns) == std::string_view::npos)
      out.emplace_back(word);
  });
  return out;
}

// The key index reads a record's key letters at their fixed places before ")--'";
// it finds the records the record scan finds, whatever the key letters, those no
// record can hold (a bound sign in them, none, too many) included.
TEST(DictKeyIndex, TheIndexFindsTheRecordsOfTheRecordScan) {
  std::mt19937 rng(6162);
  const std::string long_key(kDictMaxKeyBytes + 1, 'k'), longest(kDictMaxKeyBytes, 'k');
  struct Keys {
    std::string k1, k2, written1, written2;  // looked up, and written into the text
  } keys[] = {{"i", "s", "i", "s"},         {"ab", "cde", "ab", "cde"}, {"i.", "s", "i.", "s"},
              {"(", "s", "(", "s"},         {"i", "", "i", ""},         {long_key, "s", long_key, "s"},
              {longest, "s", longest, "s"}, {"i", "s", "xi", "s"},      {"i", "s", "i", "s|"}};
  for (const Keys& k : keys)
    for (int round = 0; round < 6; ++round) {
      buffer_guard g;
      g.d.append(random_dict_text(rng, k.written1, k.written2, 200) + random_dict_text(rng, k.k1, k.k2, 200));
      for (int s = 0; s <= 9; ++s)
        for (int o = 0; o <= 9; ++o)
          ASSERT_EQ(indexed_words(g.d, k.k1, k.k2, s, o), record_scan_words(g.d.text(), k.k1, k.k2, s, o))
              << k.k1 << " " << k.k2 << " round " << round << " key " << s << "." << o;
    }
}

TEST(DictKeyIndex, TheWordsOfOneKeyInEdgeTexts) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    std::vector<std::string> words;  // of key (1, 1)
  } cases[] = {
      {"(i.1|s.1)--'rose'\n", {"rose"}},
      {"note (i.1|s.1)--'mid' more (i.1|s.1)--'line'", {"mid", "line"}},
      {"(i.1|s.1)--''\n", {""}},  // the empty word is a word
      {"(i.1|s.1)--'two words'\n(i.1|s.1)--'a-b'\n(i.1|s.1)--'ok'", {"ok"}},  // reject signs
      {"(i.1|s.1)--'open", {}},  // no closing quote
      {"(i.1|s.1)--'(i.1|s.1)--'x'", {"x"}},  // a key inside a rejected word is found: the search goes on one byte after a key
      {"(i.1|s.1)--'a\nb'", {"a\nb"}},  // a line break is no reject sign
      {"(i.1|s.1)--'a'\0(i.1|s.1)--'hidden'"s, {"a"}},  // the text ends at its first zero byte
      {"(i.1|s.12)--'no' (i.11|s.1)--'no' (x.1|s.1)--'no' [(i.1|s.1)--'yes'", {"yes"}},
  };
  for (const Case& c : cases) {
    buffer_guard g;
    g.d.append(c.text);
    EXPECT_EQ(indexed_words(g.d, "i", "s", 1, 1), c.words) << c.text;
  }
}

TEST(DictKeyIndex, ReplacedTextIsIndexedAnew) {
  buffer_guard g;
  g.d.append("(i.2|s.3)--'first'\n(i.2|s.3)--'second'\n");
  EXPECT_EQ(indexed_words(g.d, "i", "s", 2, 3), (std::vector<std::string>{"first", "second"}));
  // Shorter text, text of the same length, a text put in place, other key letters.
  g.d.replace("");
  g.d.append("(i.2|s.3)--'other'\n");
  EXPECT_EQ(indexed_words(g.d, "i", "s", 2, 3), std::vector<std::string>{"other"});
  g.d.replace("");
  g.d.append("(i.2|s.3)--'third'\n");
  EXPECT_EQ(indexed_words(g.d, "i", "s", 2, 3), std::vector<std::string>{"third"});
  g.d.replace("(i.2|s.3)--'fifth'\n");
  EXPECT_EQ(indexed_words(g.d, "i", "s", 2, 3), std::vector<std::string>{"fifth"});
  g.d.replace("");
  g.d.append("(я.2|в.3)--'цветы'\n(i.2|s.3)--'rose'\n");
  EXPECT_EQ(indexed_words(g.d, "я", "в", 2, 3), std::vector<std::string>{"цветы"});
  EXPECT_EQ(indexed_words(g.d, "i", "s", 2, 3), std::vector<std::string>{"rose"});
  // A word appended to the loaded text (as command '44' records it) is a word at once.
  ASSERT_TRUE(g.d.append("(i.2|s.3)--'tulip'\n"));
  EXPECT_EQ(indexed_words(g.d, "i", "s", 2, 3), (std::vector<std::string>{"rose", "tulip"}));
}

TEST(DictKeyIndex, SignsOutsideTheDigitsAreNoKey) {
  buffer_guard g;
  g.d.append("(i.1|s.1)--'a'\n");
  EXPECT_TRUE(g.d.key_words("i", "s", -48, 1).empty());
  EXPECT_TRUE(g.d.key_words("i", "s", 1, 10).empty());
  EXPECT_EQ(g.d.key_words("i", "s", 1, 1).size(), 1u);
}

}  // namespace
