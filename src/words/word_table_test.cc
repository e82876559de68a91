#include "words/word_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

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

}  // namespace
