/*
 * Tests fill_one_word_encyph against small alphabets built here and against the embedded
 * alphabets. Each fixture saves the global test_c0, installs alphabet records and the dictionary
 * alphabet numbers, and puts test_c0 back in TearDown. Its work helper zero-fills a fresh record,
 * copies the word in, sets the alphabet number and runs the working with stdout captured, leaving
 * the return value in result and the printed notices in said. The expected digits follow the rule
 * that letter number i carries ((i - 1) mod 9) + 1.
 */
#include "numerology/word_encyph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "numerology/alphabet.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

// Splits UTF-8 text into its signs.
std::vector<std::string> signs_of(std::string_view text) {
  std::vector<std::string> out;
  for (size_t p = 0; p < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[p]);
    // The sign length comes from the lead byte alone: 0xF0 and up four bytes, 0xE0 three, 0xC0
    // two, anything else one. A stray byte is therefore a sign of its own, and substr stops at the
    // end of a cut sign.
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    out.emplace_back(text.substr(p, n));
    p += n;
  }
  return out;
}

// One extra sign of a test alphabet: its small and capital forms and the letter number it weighs
// as.
struct extra {
  const char* small;
  const char* capital;
  uint16_t weight;
};

// An alphabet laid out as the embedded ones are: sifer digit of letter i is
// ((i - 1) mod 9) + 1, an extra sign stands in the set of its weight.
std::unique_ptr<alphabet_record> make_alphabet(std::string_view small, std::string_view capital,
                                               std::vector<extra> extras = {}) {
  auto a = std::make_unique<alphabet_record>();
  const auto s = signs_of(small), c = signs_of(capital);
  a->letter_count = static_cast<uint16_t>(s.size());
  a->extra_count = static_cast<uint16_t>(extras.size());
  // Slot 0 of each table holds "0" and letters start at slot 1.
  std::strcpy(a->letters[0], "0");
  std::strcpy(a->capitals[0], "0");
  std::strcpy(a->sifer_small[0], "0");
  std::strcpy(a->sifer_capital[0], "0");
  for (size_t i = 0; i < s.size(); ++i) {
    std::strcpy(a->letters[i + 1], s[i].c_str());
    std::strcpy(a->capitals[i + 1], c[i].c_str());
    // For 0-based i the letter number is i + 1, so i % 9 + 1 is its digit: the tenth letter (i =
    // 9) joins set 1.
    std::strcat(a->sifer_small[i % 9 + 1], s[i].c_str());
    std::strcat(a->sifer_capital[i % 9 + 1], c[i].c_str());
    std::strcat(a->all_small, s[i].c_str());
    std::strcat(a->all_capital, c[i].c_str());
  }
  for (size_t j = 0; j < extras.size(); ++j) {
    std::strcpy(a->extra_small[j + 1], extras[j].small);
    std::strcpy(a->extra_capital[j + 1], extras[j].capital);
    a->extra_weight[j + 1] = extras[j].weight;
    // An extra joins the set of its weight's digit, e.g. σ with weight 18 joins set 9, and the
    // all-signs strings take it after the letters.
    std::strcat(a->sifer_small[(extras[j].weight - 1) % 9 + 1], extras[j].small);
    std::strcat(a->sifer_capital[(extras[j].weight - 1) % 9 + 1], extras[j].capital);
    std::strcat(a->all_small, extras[j].small);
    std::strcat(a->all_capital, extras[j].capital);
  }
  return a;
}

class WordWorking : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = test_c0;
    // Russian and Latin become alphabets 1 and 2, the dictionary alphabets chosen by a word's
    // first sign; Greek, number 3, is worked only when asked for by number.
    russian_ = make_alphabet("абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    latin_ = make_alphabet("abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    greek_ = make_alphabet("αβγδεζηθικλμνξοπρςτυφχψω", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ",
                           {{"σ", "Σ", 18}, {"ά", "Ά", 1}, {"έ", "Έ", 5}, {"ώ", "Ώ", 24}});
    test_c0.alphabet_table[1] = russian_.get();
    test_c0.alphabet_table[2] = latin_.get();
    test_c0.alphabet_table[3] = greek_.get();
    test_c0.alphabet_for_dict_1 = 1;
    test_c0.alphabet_for_dict_2 = 2;
    test_c0.menu_lang_flag = 1;
  }
  void TearDown() override { test_c0 = saved_; }

  // Works text (in alphabet n, 0 for the dictionary alphabets); keeps the notices in `said`.
  const word_encyph& work(const std::string& text, uint16_t n = 0) {
    // The returned reference points into w_, which the next call replaces, so a test reads one
    // result before working the next word.
    w_ = std::make_unique<word_encyph>();
    std::memset(w_.get(), 0, sizeof(word_encyph));
    std::snprintf(w_->word, sizeof w_->word, "%s", text.c_str());
    w_->alphabet_number = n;
    ::testing::internal::CaptureStdout();
    result = fill_one_word_encyph(&test_c0, w_.get());
    said = ::testing::internal::GetCapturedStdout();
    return *w_;
  }

  int result = 0;
  std::string said;
  std::unique_ptr<word_encyph> w_;
  std::unique_ptr<alphabet_record> russian_, latin_, greek_;
  molk_config saved_{};
};

// The expectations trace the digits 1, 2, 3: the next row holds the neighbour sums 3 and 5, the
// apex 8; the rows sum to 6, 8 and 8, total 22 gives total_sign 4, and row_signs holds 6 and 8,
// one per row below the apex.
TEST_F(WordWorking, WorkedWordAbv) {
  const word_encyph& w = work("абв");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(w.sign_count, 3);
  EXPECT_STREQ(w.signs[1], "б");
  EXPECT_STREQ(w.sifers, "123");
  EXPECT_EQ(w.obj_sign, '8');
  EXPECT_EQ(w.subj_sign, '6');
  EXPECT_EQ(w.false_sign, '6');
  EXPECT_STREQ(w.tritrix[1], "35");
  EXPECT_EQ(w.row_sums[0], 6);
  EXPECT_EQ(w.row_sums[1], 8);
  EXPECT_EQ(w.row_sums[2], 8);
  EXPECT_EQ(w.total, 22);
  EXPECT_EQ(w.total_sign, '4');
  EXPECT_STREQ(w.row_signs, "68");
  EXPECT_EQ(w.alphabet_number, 1);
  EXPECT_EQ(w.weights[2], 3);
  EXPECT_EQ(said, "");
}

// Letter at 0-based i must weigh i + 1 with digit i % 9 + 1: ё (i = 6) weighs 7 with digit 7, к (i
// = 11) weighs 12 with digit 3.
TEST_F(WordWorking, EveryRussianLetterHasItsRuleDigit) {
  const auto letters = signs_of("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
  for (size_t i = 0; i < letters.size(); ++i) {
    const word_encyph& w = work(letters[i]);
    EXPECT_EQ(w.weights[0], i + 1) << letters[i];
    EXPECT_EQ(w.sifers[0], static_cast<char>('0' + i % 9 + 1)) << letters[i];
  }
}

// With one sign the pyramid is only its apex, so the total is the digit itself and no row sign is
// written.
TEST_F(WordWorking, OneSignWord) {
  const word_encyph& w = work("к");  // letter 12, sifer 3
  EXPECT_STREQ(w.sifers, "3");
  EXPECT_EQ(w.total, 3);
  EXPECT_EQ(w.total_sign, '3');
  EXPECT_STREQ(w.row_signs, "");
  EXPECT_STREQ(w.tritrix[1], "");
}

// Ж weighs as ж, 8; in "Word" capital W weighs 23, digit (23 - 1) % 9 + 1 = 5, and o 15, r 18, d 4
// give 6, 9 and 4.
TEST_F(WordWorking, CapitalWeighsAsItsSmallLetter) {
  const word_encyph& a = work("Ж");
  EXPECT_EQ(a.weights[0], 8);
  EXPECT_EQ(a.sifers[0], '8');
  const word_encyph& b = work("Word");
  EXPECT_EQ(b.alphabet_number, 2);
  EXPECT_EQ(b.weights[0], 23);
  EXPECT_STREQ(b.sifers, "5694");
}

// The extras weigh as set in make_alphabet, ά 1, σ 18, ώ 24, giving digits 1, 9 and 6.
TEST_F(WordWorking, GreekExtraSignsWeighAsTheirBase) {
  const word_encyph& w = work("άσώ", 3);
  EXPECT_EQ(w.weights[0], 1);
  EXPECT_EQ(w.weights[1], 18);
  EXPECT_EQ(w.weights[2], 24);
  EXPECT_STREQ(w.sifers, "196");
}

// Sixty-four two-byte signs are one too many: the text keeps 126 bytes, 63 signs are worked and
// slot 63 stays empty.
TEST_F(WordWorking, LongWordIsCutTo63SignsWithTheNotice) {
  std::string word;
  for (int i = 0; i < 64; ++i) word += "я";
  const word_encyph& w = work(word);
  EXPECT_EQ(w.sign_count, 63);
  EXPECT_EQ(std::string(w.word), word.substr(0, 63 * 2));
  EXPECT_EQ(std::strlen(w.sifers), 63u);
  EXPECT_STREQ(w.signs[63], "");
  std::string expected = C_RED "> too lengthy word '" + word + "' was trimmed";
  // Newlines and blanks are removed from both sides, so wrapping of the printed notice does not
  // matter.
  std::string squeezed;
  for (char c : said)
    if (c != '\n' && c != ' ') squeezed += c;
  std::string exp_squeezed;
  for (char c : expected)
    if (c != '\n' && c != ' ') exp_squeezed += c;
  EXPECT_NE(squeezed.find(exp_squeezed), std::string::npos) << said;
  // 63 signs exactly: no notice
  work(word.substr(0, 63 * 2));
  EXPECT_EQ(said, "");
}

// An empty word still returns 1 and takes alphabet 1; subject and false signs come out '0' while
// the object sign stays '\0'.
TEST_F(WordWorking, EmptyWord) {
  const word_encyph& w = work("");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(w.sign_count, 0);
  EXPECT_STREQ(w.sifers, "");
  EXPECT_EQ(w.subj_sign, '0');
  EXPECT_EQ(w.false_sign, '0');
  EXPECT_EQ(w.obj_sign, '\0');
  EXPECT_EQ(w.alphabet_number, 1);
}

// The first sign is in neither dictionary alphabet, so nothing is chosen: result 0, the number
// stays 0 and the notice is printed.
TEST_F(WordWorking, WordOfNoDictionaryAlphabetIsReportedNotWorked) {
  const word_encyph& w = work("ωμέγα");
  EXPECT_EQ(result, 0);
  EXPECT_EQ(w.alphabet_number, 0);
  EXPECT_NE(said.find("is of no dictionary alphabet"), std::string::npos);
}

// The hyphen counts as the third of four signs with weight 0, and the digit string stops before
// it, so в gives no digit.
TEST_F(WordWorking, SignOutsideTheAlphabetEndsTheSiferText) {
  const word_encyph& w = work("аб-в");
  EXPECT_EQ(w.sign_count, 4);
  EXPECT_EQ(w.weights[2], 0);
  EXPECT_STREQ(w.sifers, "12");
}

}  // namespace

namespace {

// The same workings with the embedded alphabets, as start-up lays them out.
class EmbeddedWordWorking : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = test_c0;
    // Every slot from 0 to kAlphabetCount takes what alphabet_by_number returns for it.
    for (int n = 0; n <= kAlphabetCount; ++n) test_c0.alphabet_table[n] = alphabet_by_number(n);
    test_c0.alphabet_for_dict_1 = 1;
    test_c0.alphabet_for_dict_2 = 2;
  }
  void TearDown() override { test_c0 = saved_; }

  const word_encyph& work(const std::string& text, uint16_t n = 0) {
    w_ = std::make_unique<word_encyph>();
    std::memset(w_.get(), 0, sizeof(word_encyph));
    std::snprintf(w_->word, sizeof w_->word, "%s", text.c_str());
    w_->alphabet_number = n;
    ::testing::internal::CaptureStdout();
    result = fill_one_word_encyph(&test_c0, w_.get());
    said = ::testing::internal::GetCapturedStdout();
    return *w_;
  }

  int result = 0;
  std::string said;
  std::unique_ptr<word_encyph> w_;
  molk_config saved_{};
};

TEST_F(EmbeddedWordWorking, RussianAbv) {
  const word_encyph& w = work("абв");
  EXPECT_STREQ(w.sifers, "123");
  EXPECT_EQ(w.total, 22);
  EXPECT_EQ(w.total_sign, '4');
  EXPECT_STREQ(w.row_signs, "68");
  EXPECT_EQ(w.obj_sign, '8');
  EXPECT_EQ(w.subj_sign, '6');
}

TEST_F(EmbeddedWordWorking, CapitalsWeighAsSmallLetters) {
  struct Case {
    const char* small;
    const char* capital;
    uint16_t alphabet;
  } cases[] = {{"ж", "Ж", 1}, {"ё", "Ё", 1}, {"w", "W", 2}, {"σ", "Σ", 3}, {"ω", "Ω", 3}};
  for (const Case& c : cases) {
    // The weight and digit are copied out because working the capital replaces the record w_
    // points to.
    const uint16_t ws = work(c.small, c.alphabet).weights[0];
    const char ss = w_->sifers[0];
    const word_encyph& cap = work(c.capital, c.alphabet);
    EXPECT_EQ(cap.weights[0], ws) << c.capital;
    EXPECT_EQ(cap.sifers[0], ss) << c.capital;
    // A nonzero small weight keeps two failed look-ups from passing as equal.
    EXPECT_NE(ws, 0) << c.small;
  }
}

// Final and accented forms are extras of alphabets 3 and 4; each weighs its listed number and
// carries that number's digit, e.g. ץ 18 gives 9.
TEST_F(EmbeddedWordWorking, GreekAndHebrewExtraSigns) {
  struct Case {
    const char* sign;
    uint16_t alphabet, weight;
  } cases[] = {{"ά", 3, 1}, {"έ", 3, 5},  {"ή", 3, 7},  {"ί", 3, 9},  {"ό", 3, 15},
               {"ύ", 3, 20}, {"ώ", 3, 24}, {"σ", 3, 18}, {"ך", 4, 11}, {"ם", 4, 13},
               {"ן", 4, 14}, {"ף", 4, 17}, {"ץ", 4, 18}, {"א", 4, 1},  {"ת", 4, 22}};
  for (const Case& c : cases) {
    const word_encyph& w = work(c.sign, c.alphabet);
    EXPECT_EQ(w.weights[0], c.weight) << c.sign;
    EXPECT_EQ(w.sifers[0], static_cast<char>('0' + (c.weight - 1) % 9 + 1)) << c.sign;
  }
}

// Word takes alphabet 2 by its Latin capital and Слово alphabet 1; λόγος takes none with number 0
// and returns 0, but asked for as 3 it is worked, all five signs.
TEST_F(EmbeddedWordWorking, FirstSignChoosesTheDictionaryAlphabet) {
  EXPECT_EQ(work("Word").alphabet_number, 2);
  EXPECT_STREQ(w_->sifers, "5694");
  EXPECT_EQ(work("Слово").alphabet_number, 1);
  EXPECT_EQ(work("λόγος").alphabet_number, 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(work("λόγος", 3).alphabet_number, 3);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(w_->sign_count, 5);
}

// A byte that is no part of a well-formed sign (a stray continuation byte, a
// lead byte without its continuation) is a sign of its own and no letter, though
// the same byte stands inside letters of the alphabet's texts: the word works as
// it does with any sign of no alphabet, '?', in that place.
TEST_F(EmbeddedWordWorking, AByteOfNoWholeSignWorksAsASignOfNoAlphabet) {
  struct Case {
    const char* word;
    const char* like;
    uint16_t alphabet;
  } cases[] = {
      {"\x9B", "?", 1},                        // the second byte of "Л"
      {"\xD0", "?", 1},                        // the first byte of "Ж", at the end
      {"\xD0" "аб", "?аб", 1},                 // ... at the start, before a sign it must not eat
      {"аб\xD0" "в", "аб?в", 1},
      {"ж\x80" "а", "ж?а", 1},                 // after a two-byte sign
      {"аб\xE2\x82" "в", "аб??в", 1},         // a three-byte sign cut short
      {"ab\xF0\x9F" "c", "ab??c", 2},
      {"word\xC3", "word?", 2},
      {"\x9B" "аб", "?аб", 0},                 // the first sign chooses no alphabet
      {"\xD0\xD0\xB2", "?в", 0},
  };
  for (const Case& c : cases) {
    auto like = std::make_unique<word_encyph>();
    // The reference result is copied into its own record because the second work call replaces w_.
    std::memcpy(like.get(), &work(c.like, c.alphabet), sizeof(word_encyph));
    const int like_result = result;
    const word_encyph& w = work(c.word, c.alphabet);
    SCOPED_TRACE(c.like);
    EXPECT_EQ(result, like_result);
    EXPECT_EQ(said.empty(), like_result == 1);
    // The same working but for the word's own bytes.
    std::memcpy(like->word, w.word, sizeof w.word);
    std::memcpy(like->signs, w.signs, sizeof w.signs);
    EXPECT_EQ(std::memcmp(like.get(), &w, sizeof w), 0);
    EXPECT_EQ(w.sign_count, like->sign_count);
    EXPECT_STREQ(w.sifers, like->sifers);
  }
}

// The embedded alphabets keep the facts of the signs they have met; a copy of the
// same record (which keeps none) must work every word to the same bytes.
TEST(WordWorkingEmbedded, KeptSignFactsGiveTheWorkingOfAFreshLookUp) {
  // The config is saved and restored because each round writes the alphabet under test into
  // test_c0.alphabet_table.
  const molk_config saved = test_c0;
  std::mt19937 rng(4242);
  for (int n = 1; n <= kAlphabetCount; ++n) {
    const alphabet_record* embedded = alphabet_by_number(n);
    ASSERT_NE(embedded, nullptr);
    auto copy = std::make_unique<alphabet_record>(*embedded);
    std::vector<std::string> pool;
    // Caps keep the letter index below kMaxLetters and the extra index below kMaxExtraSigns.
    const int letters = embedded->letter_count < kMaxLetters ? embedded->letter_count : kMaxLetters - 1;
    for (int k = 1; k <= letters; ++k) pool.insert(pool.end(), {embedded->letters[k], embedded->capitals[k]});
    for (int k = 1; k <= embedded->extra_count && k < kMaxExtraSigns; ++k)
      pool.insert(pool.end(), {embedded->extra_small[k], embedded->extra_capital[k]});
    pool.insert(pool.end(), {"ж", "q", "7", "\xE2\x88\x86"});  // signs of other alphabets too
    for (int round = 0; round < 40; ++round) {
      std::string text;
      for (int i = 1 + static_cast<int>(rng() % 12); i > 0; --i) text += pool[rng() % pool.size()];
      auto work = [&](const alphabet_record* a) {
        auto w = std::make_unique<word_encyph>();
        std::memset(w.get(), 0, sizeof(word_encyph));
        std::snprintf(w->word, sizeof w->word, "%s", text.c_str());
        // Given by number, the word is worked in alphabet n whatever its first sign.
        w->alphabet_number = static_cast<uint16_t>(n);
        test_c0.alphabet_table[n] = a;
        fill_one_word_encyph(&test_c0, w.get());
        return w;
      };
      // The fresh working is the reference; the embedded record is worked twice so its second pass
      // meets signs it has already met, and all three must match byte for byte.
      auto fresh = work(copy.get());
      auto kept = work(embedded);
      auto again = work(embedded);
      ASSERT_EQ(std::memcmp(fresh.get(), kept.get(), sizeof(word_encyph)), 0) << n << " " << text;
      ASSERT_EQ(std::memcmp(fresh.get(), again.get(), sizeof(word_encyph)), 0) << n << " " << text;
    }
  }
  test_c0 = saved;
}

}  // namespace
