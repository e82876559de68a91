#include "base/text_find.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Every answer is std::string_view::find's: record keys among lines of words, keys
// at the very start and end, keys cut by the end, overlapping and without digits.
TEST(FindKeyText, AnswersAsFindDoes) {
  std::mt19937 rng(4545);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const std::string keys[] = {"(i.4|s.5)--", "(i.1|s.1)--", "(ab.12|cd.3)--", "--", "aa", "4|", "(i.9|s.9)--'x'"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int lines = pick(400);
    for (int l = 0; l < lines; ++l) {
      text += "(i." + std::to_string(pick(10)) + "|s." + std::to_string(pick(10)) + ")--'";
      for (int w = pick(12); w > 0; --w) text += static_cast<char>(pick(4) == 0 ? '0' + pick(10) : 'a' + pick(3));
      text += "'\n";
    }
    if (pick(3) == 0) text += keys[0].substr(0, static_cast<size_t>(pick(11)));  // a key cut by the end
    for (const std::string& key : keys) {
      for (size_t from : {size_t{0}, static_cast<size_t>(pick(static_cast<int>(text.size()) + 2))}) {
        size_t want = std::string_view(text).find(key, from), got = find_key_text(text, key, from);
        ASSERT_EQ(got, want) << "round " << round << " key " << key << " from " << from;
        // And every next one after it.
        while (want != std::string_view::npos) {
          want = std::string_view(text).find(key, want + 1);
          got = find_key_text(text, key, got + 1);
          ASSERT_EQ(got, want) << "round " << round << " key " << key;
        }
      }
    }
  }
  EXPECT_EQ(find_key_text("", "(i.4|s.5)--"), std::string_view::npos);
  EXPECT_EQ(find_key_text(std::string(40, 'x') + "(i.4|s.5)--", "(i.4|s.5)--", 41), std::string_view::npos);
}

}  // namespace
