#include "words/dict_stamp.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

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
  }
}

TEST(DictStamp, TheFirstAlphabetWinsWhereverItsStampStands) {
  const std::string late = dictionarist__dict_header(1, alphabet_by_number(40), 40) + std::string(10000, '\n') +
                           dictionarist__dict_header(0, alphabet_by_number(7), 7);
  EXPECT_EQ(stamp_alphabet_of_text(late), 7);
  EXPECT_EQ(stamp_alphabet_of_text("no stamp: --- here\n"), 0);
  EXPECT_EQ(stamp_alphabet_of_text(""), 0);
}

}  // namespace
