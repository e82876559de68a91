#include "words/word_table.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "base/platform.h"
#include "base/stops.h"

namespace {

// Against a plain map, on words that share beginnings, differ in one byte, hold zero
// bytes or are empty, across several growths of the table.
TEST(WordTable, FindsWhatWasAddedAndNothingElse) {
  std::mt19937 rng(7);
  word_table<int> table;
  std::map<std::string, int> plain;
  auto random_word = [&] {
    std::string w(rng() % 20, 'a');
    for (char& c : w) c = static_cast<char>(rng() % 4 == 0 ? rng() % 256 : 'a' + rng() % 3);
    return w;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string w = random_word();
    int* found = table.find(w);
    auto it = plain.find(w);
    ASSERT_EQ(found != nullptr, it != plain.end()) << i;
    if (found) {
      EXPECT_EQ(*found, it->second);
      ++*found;
      ++it->second;
    } else {
      EXPECT_EQ(table.add(w, i), i);
      plain.emplace(w, i);
    }
  }
  for (const auto& [w, v] : plain) {
    ASSERT_NE(table.find(w), nullptr);
    EXPECT_EQ(*table.find(w), v);
  }
  EXPECT_EQ(table.find(std::string("\0a", 2)) != nullptr, plain.count(std::string("\0a", 2)) == 1);
}

// A table of many words takes a stop noted before it grows within its growth, and is
// left as it was: every word in it found, the word not added.
TEST(WordTableDeathTest, AStopIsTakenWhileALargeTableGrowsAndLeavesItAsItWas) {
  EXPECT_EXIT(
      {
        auto word = [](int i) { return "w" + std::to_string(i); };
        word_table<int> table;
        // Up to a growth that places 2^14 words anew.
        constexpr int kWords = 1 << 14;
        for (int i = 0; i < kWords; ++i) table.add(word(i), i);
        platform_catch_stops();
        std::raise(SIGTERM);
        int code = 1;
        try {
          table.add(word(kWords), kWords);
        } catch (const stop_asked& s) {
          code = s.signal == SIGTERM ? 7 : 2;
        }
        for (int i = 0; i < kWords && code == 7; ++i)
          if (!table.find(word(i)) || *table.find(word(i)) != i) code = 3;
        if (table.find(word(kWords))) code = 4;
        // Taken once: the table then grows.
        table.add(word(kWords), kWords);
        if (!table.find(word(kWords)) || !table.find(word(0))) code = 5;
        std::exit(code);
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
