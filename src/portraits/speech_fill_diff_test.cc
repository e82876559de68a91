// The extraction of the speech fill against a plain byte-by-byte search for the
// key text, over random dictionary texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numerology/alphabet.h"
#include "portraits/portrait_record.h"
#include "portraits/speech_fill.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "words/dict_text_test_util.h"
#include "words/loaded_dict.h"
#include "base/config_test_util.h"

namespace {

// The plain extraction from one dictionary: words into pool from start on,
// while fewer than 4,499 are counted and start + count stays below 4,499.
int plain_words_in_raw(std::vector<std::string>& pool, int start, std::string_view text, int alphabet, int s, int o) {
  const alphabet_record* a = alphabet_by_number(alphabet);
  int count = 0;
  plain_key_scan(text, plain_key_text(a->subj_key, a->obj_key, s, o), [&](std::string_view w) {
    if (count >= kWordPoolCap || start + count >= kWordPoolCap) return false;
    pool[static_cast<size_t>(start + count)] = std::string(w);
    ++count;
    return count < kWordPoolCap && start + count < kWordPoolCap;
  });
  return count;
}

// The plain extraction over the dictionaries in use; the pool's count into *count.
int plain_extract(std::vector<std::string>& pool, int s, int o, const molk_config& cfg, int* count) {
  pool[0].clear();
  *count = 0;
  for (int i = 1; i <= 4; ++i)
    if (cfg.portrait_dict_alphabets[i] != 0)
      *count += plain_words_in_raw(pool, *count, dict_slot(i).text(), cfg.portrait_dict_alphabets[i], s, o);
  return *count > 0 ? *count - 1 : 0;
}

struct slots_guard {
  config_sandbox sb;
  ~slots_guard() {
    for (int i = 1; i <= 4; ++i) dict_slot(i).replace(std::string());
  }
};

void expect_same_extraction(int s, int o, const std::string& what) {
  static std::vector<std::string> plain(kWordPoolCap + 1);
  word_pool pool;
  int count = 0;
  const int n = extract_words_from_all_dicts(&pool, s, o, &test_c0);
  ASSERT_EQ(n, plain_extract(plain, s, o, test_c0, &count)) << what << " key " << s << "." << o;
  ASSERT_EQ(pool.count(), count) << what;
  for (int i = 0; i < count; ++i) ASSERT_EQ(pool.at(i), plain[static_cast<size_t>(i)]) << what << " place " << i;
  if (count == 0) {
    EXPECT_EQ(pool.at(0), "");
  }
}

TEST(SpeechFillExtraction, EqualsThePlainSearchOverRandomDictionaries) {
  slots_guard g;
  std::mt19937 rng(55);
  // Two dictionaries of one alphabet, one of another, one of a third; one slot out of use now and then.
  const int alphabets[5] = {0, 2, 1, 4, 2};
  for (int round = 0; round < 10; ++round) {
    for (int i = 1; i <= 4; ++i) {
      const alphabet_record* a = alphabet_by_number(alphabets[i]);
      dict_slot(i).replace(random_dict_text(rng, a->subj_key, a->obj_key, 200 + 50 * round));
      test_c0.portrait_dict_alphabets[i] = static_cast<uint16_t>(round % 4 == i - 1 ? 0 : alphabets[i]);
    }
    for (int s = 0; s <= 9; ++s)
      for (int o = 0; o <= 9; ++o) expect_same_extraction(s, o, "round " + std::to_string(round));
    expect_same_extraction(kNoSign, kNoSign, "no sign");
  }
}

TEST(SpeechFillExtraction, ThePoolStopsAt4499WordsOverAllDictionaries) {
  slots_guard g;
  std::mt19937 rng(4499);
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "(i.3|s.3)--'w" + std::to_string(i) + "'\n" + (i % 7 ? "" : "(i.3|s.3)--'no such'\n");
  for (int i = 1; i <= 4; ++i) {
    dict_slot(i).append(i == 3 ? random_dict_text(rng, "i", "s", 300) : many);
    test_c0.portrait_dict_alphabets[i] = 2;
  }
  expect_same_extraction(3, 3, "cap");
  word_pool pool;
  EXPECT_EQ(extract_words_from_all_dicts(&pool, 3, 3, &test_c0), kWordPoolCap - 1);
  EXPECT_EQ(pool.at(kWordPoolCap - 1), "w1498");
  // From a start near the cap only the room left is taken.
  pool.clear();
  EXPECT_EQ(words_in_raw_dict_by_keys(&pool, kWordPoolCap - 3, dict_slot(1), 2, 3, 3), 3);
  EXPECT_EQ(words_in_raw_dict_by_keys(&pool, kWordPoolCap, dict_slot(1), 2, 3, 3), 0);
}

}  // namespace
