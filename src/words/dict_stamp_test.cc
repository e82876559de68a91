#include "words/dict_stamp.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "words/dict_text_marks.h"

namespace {

// The first alphabet whose stamp key (either language) occurs in text, by plain search.
int plain_stamp_alphabet(std::string_view text) {
  for (int n = 1; n <= kAlphabetCount; ++n)
    if (const alphabet_record* a = alphabet_by_number(n))
      for (int lang = 0; lang < 2; ++lang)
        if (text.find(stamp_key(dictionarist__dict_header(lang, a, n))) != std::string_view::npos) return n;
  return 0;
}

TEST(DictStamp, OnePassRecognitionEqualsThePlainSearch) {
  std::mt19937 rng(199);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto stamp = [&](int n) { return dictionarist__dict_header(pick(2), alphabet_by_number(n), n); };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int piece = pick(6); piece >= 0; --piece) {
      const int n = 1 + pick(kAlphabetCount);
      std::string s = stamp(n);
      switch (pick(6)) {
        case 0:  // a letter of the grid changed: no longer that stamp
          s[s.size() / 2 + static_cast<size_t>(pick(40))] ^= 1;
          break;
        case 1:  // cut short
          s.resize(s.size() - 1 - static_cast<size_t>(pick(200)));
          break;
        case 2:  // only its key, with other title lines
          s = "| == / x | y |\n" + std::string(stamp_key(s));
          break;
        case 3:  // name lines without a stamp around them
          s = ": --- : --- \n: --- " + std::string(alphabet_by_number(n)->name_en) + "\n";
          break;
        default:
          break;
      }
      text += s;
      for (int k = pick(5); k > 0; --k) text += "(i.1|s.1)--'w'\n: --- x\n";
    }
    ASSERT_EQ(stamp_alphabet_of_text(text), plain_stamp_alphabet(text)) << "round " << round;
    // And by the anchors the loader's pass over the text finds.
    byte_buffer marked(text);
    const dict_text_marks m = mark_dict_text(marked);
    ASSERT_TRUE(m.all_anchors) << "round " << round;
    ASSERT_EQ(stamp_alphabet_at_anchors(text, m.anchors), plain_stamp_alphabet(text)) << "round " << round;
  }
}

TEST(DictStamp, TheFirstAlphabetWinsWhereverItsStampStands) {
  const std::string late = dictionarist__dict_header(1, alphabet_by_number(40), 40) + std::string(10000, '\n') +
                           dictionarist__dict_header(0, alphabet_by_number(7), 7);
  EXPECT_EQ(stamp_alphabet_of_text(late), 7);
  EXPECT_EQ(stamp_alphabet_of_text("no stamp: --- here\n"), 0);
  EXPECT_EQ(stamp_alphabet_of_text(""), 0);
}

// The head is looked at first, yet a stamp anywhere in the text, in either language,
// counts as before; a stamp cut by the end of the head is found whole further on.
TEST(DictStamp, AStampIsFoundInTheHeadOrAnywhereAfterIt) {
  const alphabet_record* en = alphabet_by_number(2);
  const std::string ru_stamp = dictionarist__dict_header(0, en, 2), en_stamp = dictionarist__dict_header(1, en, 2);
  const std::string body = "(i.1|s.1)--'stone'\n";
  auto body_of = [&](size_t bytes) {
    std::string b;
    while (b.size() < bytes) b += body;
    return b;
  };
  struct Case {
    std::string text;
    int alphabet;
    bool found;
  } cases[] = {
      {en_stamp + body_of(200'000), 2, true},
      {ru_stamp + body_of(200'000), 2, true},
      {body_of(100'000) + en_stamp + body_of(100'000), 2, true},
      {body_of(100'000) + ru_stamp, 2, true},
      {std::string(kStampHeadBytes - 1000, '-') + en_stamp + body_of(1'000), 2, true},
      {std::string(kStampHeadBytes - 1000, '-') + ru_stamp, 2, true},
      {en_stamp + body_of(200'000), 1, false},
      {body_of(200'000), 2, false},
      {en_stamp.substr(0, en_stamp.size() - 2), 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text_has_stamp_of(c.text, c.alphabet), c.found) << c.text.size() << " " << c.alphabet;
}

}  // namespace
