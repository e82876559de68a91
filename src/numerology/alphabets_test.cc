/*
 * Checks the embedded alphabet records against expected names and sizes and against the rules the
 * word working relies on: each letter and extra sign is one UTF-8 sign, capitals pair one to one,
 * each sign sits in exactly the sifer set (weight − 1) % 9 + 1, and the joined sign strings match
 * all_small and all_capital. Helpers rebuild the dictionary stamp and the weight-and-digit lookup,
 * so records can be compared with what those would produce. The last test feeds every sign through
 * fill_one_word_encyph on test_c0, whose alphabet table the fixture fills and later restores.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

// One row of kExpected: the English name and the letter and extra-sign counts an alphabet must
// have.
struct expected_alphabet {
  const char* name_en;
  int letters;
  int extras;
};

// Names and sizes of the 54 alphabets, by number.
const expected_alphabet kExpected[kAlphabetCount + 1] = {
    {"", 0, 0},
    {"russian modern alphabet", 33, 0},
    {"latin modern alphabet", 26, 0},
    {"greek alphabet", 24, 134},
    {"hebrew alphabet", 22, 48},
    {"sweden modern alphabet", 28, 0},
    {"norwegian alphabet", 29, 0},
    {"dutch alphabet", 27, 0},
    {"polish alphabet", 32, 0},
    {"spanish alphabet", 27, 0},
    {"portugal alphabet", 23, 0},
    {"italian alphabet", 21, 0},
    {"slavo-academic klukvitsa", 46, 2},
    {"belorussian alphabet", 32, 0},
    {"serbian alphabet", 30, 0},
    {"rusino-lemkov alphabet", 34, 0},
    {"rusino-pannon alphabet", 32, 0},
    {"rusino-pryashev alphabet", 36, 0},
    {"ukrainian alphabet", 33, 0},
    {"armenian modern alphabet", 39, 0},
    {"georgian modern alphabet", 33, 33},
    {"georgian old alphabet", 38, 0},
    {"coptic alphabet", 31, 17},
    {"ancient syriac alphabet", 22, 9},
    {"ancient arameic alphabet", 22, 0},
    {"ancient etruscan alphabet", 26, 1},
    {"ancient canaanite alphabet", 22, 0},
    {"ancient ugaritic alphabet", 30, 0},
    {"samaritan alphabet", 22, 0},
    {"korean modern southern alphabet", 40, 0},
    {"korean modern northern alphabet", 40, 0},
    {"kazakhian widened alphabet", 42, 0},
    {"kazakhian shortened alphabet", 33, 0},
    {"kazakhian simplified alphabet", 31, 0},
    {"mongolian modern widened alphabet", 35, 0},
    {"mongolian modern shortened alphabet", 31, 0},
    {"kyrgizian widened alphabet", 36, 0},
    {"kyrgizian shortened alphabet", 26, 0},
    {"turkish alphabet", 29, 0},
    {"azerbaijanian alphabet", 32, 1},
    {"coturkian first alphabet", 33, 4},
    {"coturkian second alphabet", 34, 0},
    {"nigerian alphabet", 33, 0},
    {"persian modern alphabet", 32, 3},
    {"tajikian modern alphabet", 35, 0},
    {"indian modern gujaratic pseudo-alphabet", 47, 13},
    {"ethiopic modern amarinyan alphabet", 34, 253},
    {"ethiopic modern tigrinyan alphabet", 33, 223},
    {"ethiopic modern tigrek alphabet", 29, 194},
    {"ethiopic old alphabet", 26, 196},
    {"korean old alphabet", 35, 0},
    {"gothic old alphabet", 25, 0},
    {"latin old early alphabet", 21, 0},
    {"latin old late alphabet", 23, 0},
    {"russian old restored alphabet", 30, 0},
};

// Numbers 1..kAlphabetCount whose record exists; the first test checks that none is missing, and
// the other tests loop over this list.
std::vector<int> embedded_numbers() {
  std::vector<int> out;
  for (int n = 1; n <= kAlphabetCount; ++n)
    if (alphabet_by_number(n)) out.push_back(n);
  return out;
}

// True when the fixed-size field holds a terminating zero within its N bytes, that is, strnlen
// stops short of the end.
template <size_t N>
bool fits(const char (&field)[N]) {
  return strnlen(field, N) < N;
}

// Byte length of the one UTF-8 sign that makes up text, or 0 if it is not one sign.
size_t one_sign_len(std::string_view s) {
  if (s.empty()) return 0;
  unsigned char b = static_cast<unsigned char>(s[0]);
  // The lead byte sets the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
  // four; anything else, a stray continuation byte included, gives 0. For example "я" starts with
  // 0xD1, whose top three bits are 110, so 2.
  size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  // The sign must fill the text exactly, so two signs or a cut-off one give 0.
  if (len == 0 || len != s.size()) return 0;
  // Every following byte must be a continuation byte, 10xxxxxx.
  for (size_t i = 1; i < len; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
  return len;
}

// Sifer sets holding the sign, as the word working tests them (substring search).
std::vector<int> sets_holding(const alphabet_record& a, std::string_view sign) {
  std::vector<int> out;
  // Sets 0 and 10 are skipped, as they carry no signs. The match is a byte-substring search, so
  // the tests' demand of exactly one hit also rules out a sign turning up inside another set's
  // text.
  for (int k = 1; k <= 9; ++k)
    if (std::string_view(a.sifer_small[k]).find(sign) != std::string_view::npos ||
        std::string_view(a.sifer_capital[k]).find(sign) != std::string_view::npos)
      out.push_back(k);
  return out;
}

// Sifer digit of a weight, cycling 1..9: weight 1 gives 1, 9 gives 9, 10 gives 1, 18 gives 9, 28
// gives 1, which is why "аисъ" (letters 1, 10, 19, 28) share set 1.
int rule_digit(int weight) { return (weight - 1) % 9 + 1; }

// The dictionary stamp as the dictionary files lay it out.
std::string stamp(const alphabet_record& a, int number, int lang) {
  const bool en = lang == 1;
  std::string s;
  s += ".===============================================.\n";
  s += ".-----------------------------------------------.\n";
  char title[160];
  // %-7.7s pads or cuts the middle field to exactly seven columns, so the title row keeps the
  // frame's width.
  std::snprintf(title, sizeof title, "| == / %s | %-7.7s / ====== %s |\n", en ? "MOLK" : " ТОРП",
                "0.99.1", en ? "DICTIONARY STAMP" : "ПЕЧАТЬ СЛОВАРЯ =");
  s += title;
  const std::string rule = "|-----------------------------------------------|\n";
  s += rule;
  s += ": --- " + std::string(en ? a.name_en : a.name_ru) + "\n";
  s += rule;
  s += ": --- " + std::string(en ? "letters amount" : "число букв") + ": " +
       std::to_string(a.letter_count) + "\n";
  s += rule;
  s += "|   1    2    3    4    5    6    7    8    9 \n";
  s += "|   .    .    .    .    .    .    .    .    . \n|   ";
  // Alphabets 29, 30 and 50 get three spaces after each letter instead of four.
  const bool korean = number == 29 || number == 30 || number == 50;
  for (int k = 1; k <= a.letter_count; ++k) {
    s += a.letters[k];
    s += korean ? "   " : "    ";
    // A new row, with a blank "|" line between, follows every ninth letter unless it was the last;
    // 33 letters give rows of 9, 9, 9 and 6, as the exact-stamp test shows.
    if (k % 9 == 0 && k < a.letter_count) s += "\n|\n|   ";
  }
  s += "\n" + rule + rule;
  s += ": --- " + std::string(en ? "extra signs" : "ещё начерты") + ": ";
  // Extra signs are listed only when there are some and the first slot is not empty; otherwise the
  // placeholder "(--/--)" is written.
  if (a.extra_count > 0 && a.extra_small[1][0]) {
    for (int k = 1; k <= a.extra_count; ++k) {
      s += a.extra_small[k];
      s += "  ";
      // Breaks come after signs 8, 17, 26 and so on (where k + 1 is a multiple of 9), and only if
      // sign k + 1 exists.
      if ((k + 1) % 9 == 0 && k + 1 <= a.extra_count) s += "\n:                ' ";
    }
    s += "\n";
  } else {
    s += "(--/--)\n";
  }
  s += ": --- " + std::string(en ? "key naming" : "имена ключа") + ": " + a.subj_key_name +
       " --> " + a.obj_key_name + "\n";
  s += ": --- " + std::string(en ? "key format" : "поряд ключа") + ": [" + a.subj_key + "._/" +
       a.obj_key + "._]\n";
  s += rule;
  s += "'-----------------------------------------------'\n";
  s += "'==============================================='\n";
  return s;
}

// Besides names and sizes, family must equal the number, or from alphabet 5 on may be 111 instead;
// lookups outside 1..kAlphabetCount must give null.
TEST(Alphabets, RecordsCarryTheirNamesAndLetterCounts) {
  for (int n : embedded_numbers()) {
    SCOPED_TRACE(n);
    const alphabet_record& a = *alphabet_by_number(n);
    EXPECT_STREQ(a.name_en, kExpected[n].name_en);
    EXPECT_EQ(a.letter_count, kExpected[n].letters);
    EXPECT_EQ(a.extra_count, kExpected[n].extras);
    EXPECT_TRUE(a.family == n || (n > 4 && a.family == 111));
  }
  EXPECT_EQ(embedded_numbers().size(), static_cast<size_t>(kAlphabetCount));
  EXPECT_EQ(alphabet_by_number(0), nullptr);
  EXPECT_EQ(alphabet_by_number(kAlphabetCount + 1), nullptr);
  EXPECT_EQ(alphabet_by_number(-1), nullptr);
}

TEST(Alphabets, AlphabetOfANumberComesFromTheConfigurationGiven) {
  // The table as start-up fills it.
  auto cfg = std::make_unique<molk_config>();
  fill_alphabet_table(cfg.get());
  // A null cfg falls back to the embedded record; a number outside the range gives null whether or
  // not a configuration is given.
  struct Case {
    const molk_config* cfg;
    int n;
    const alphabet_record* expected;
  } cases[] = {
      {cfg.get(), 2, alphabet_by_number(2)},
      {nullptr, 1, alphabet_by_number(1)},                    // no configuration: the embedded one
      {cfg.get(), kAlphabetCount, alphabet_by_number(kAlphabetCount)},
      {cfg.get(), 0, nullptr},                                // out of 1..54: none
      {cfg.get(), kAlphabetCount + 1, nullptr},
      {cfg.get(), -1, nullptr},
      {nullptr, 0, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(alphabet_of(c.cfg, c.n), c.expected) << c.n;
}

TEST(Alphabets, EverySignIsOneShortSignAndCapitalsPairOneToOne) {
  for (int n : embedded_numbers()) {
    SCOPED_TRACE(n);
    const alphabet_record& a = *alphabet_by_number(n);
    // Slot 0 of both letter arrays holds "0", so letters are indexed from 1, the same as their
    // weights.
    EXPECT_STREQ(a.letters[0], "0");
    EXPECT_STREQ(a.capitals[0], "0");
    std::set<std::string> small, capital;
    for (int i = 1; i <= a.letter_count; ++i) {
      EXPECT_NE(one_sign_len(a.letters[i]), 0u) << i;
      EXPECT_NE(one_sign_len(a.capitals[i]), 0u) << i;
      small.insert(a.letters[i]);
      capital.insert(a.capitals[i]);
    }
    EXPECT_EQ(small.size(), a.letter_count) << "a small letter is repeated";
    EXPECT_EQ(capital.size(), a.letter_count) << "a capital is repeated";
    // A capital equal to a different small letter would be matched at whichever index a lookup
    // such as work_sign reaches first; only i == j may match, which covers letters with no case.
    for (int i = 1; i <= a.letter_count; ++i)
      for (int j = 1; j <= a.letter_count; ++j)
        if (i != j) {
          EXPECT_STRNE(a.capitals[i], a.letters[j]) << i << " " << j;
        }
    // The slot after the last letter must be empty, marking where the letters end.
    EXPECT_EQ(a.letters[a.letter_count + 1][0], '\0');
    EXPECT_EQ(a.extra_small[0][0], '\0');
    for (int j = 1; j <= a.extra_count; ++j) {
      EXPECT_NE(one_sign_len(a.extra_small[j]), 0u) << j;
      EXPECT_NE(one_sign_len(a.extra_capital[j]), 0u) << j;
      // An extra sign's weight must be a real letter position, 1..letter_count, so it maps to a
      // digit the same way that letter does.
      EXPECT_GE(a.extra_weight[j], 1) << j;
      EXPECT_LE(a.extra_weight[j], a.letter_count) << j;
      EXPECT_EQ(small.count(a.extra_small[j]), 0u) << "extra sign " << j << " is a letter";
    }
    // Guarded so index extra_count + 1 stays inside the kMaxExtraSigns slots.
    if (a.extra_count < kMaxExtraSigns - 1) {
      EXPECT_EQ(a.extra_small[a.extra_count + 1][0], '\0');
    }
  }
}

TEST(Alphabets, EverySignStandsInExactlyOneSiferSet) {
  for (int n : embedded_numbers()) {
    SCOPED_TRACE(n);
    const alphabet_record& a = *alphabet_by_number(n);
    // Set 0 holds "0" and set 10 is empty in every alphabet; only sets 1..9 carry signs.
    EXPECT_STREQ(a.sifer_small[0], "0");
    EXPECT_STREQ(a.sifer_capital[0], "0");
    EXPECT_STREQ(a.sifer_small[10], "");
    EXPECT_STREQ(a.sifer_capital[10], "");
    for (int i = 1; i <= a.letter_count; ++i) {
      const std::vector<int> want{rule_digit(i)};
      EXPECT_EQ(sets_holding(a, a.letters[i]), want) << a.letters[i];
      EXPECT_EQ(sets_holding(a, a.capitals[i]), want) << a.capitals[i];
    }
    for (int j = 1; j <= a.extra_count; ++j) {
      const std::vector<int> want{rule_digit(a.extra_weight[j])};
      EXPECT_EQ(sets_holding(a, a.extra_small[j]), want) << a.extra_small[j];
      EXPECT_EQ(sets_holding(a, a.extra_capital[j]), want) << a.extra_capital[j];
    }
    // all_small and all_capital must be exactly the letters, then the extra signs, joined in slot
    // order with nothing between them.
    std::string all_small, all_capital;
    for (int i = 1; i <= a.letter_count; ++i) {
      all_small += a.letters[i];
      all_capital += a.capitals[i];
    }
    for (int j = 1; j <= a.extra_count; ++j) {
      all_small += a.extra_small[j];
      all_capital += a.extra_capital[j];
    }
    EXPECT_EQ(all_small, a.all_small);
    EXPECT_EQ(all_capital, a.all_capital);
  }
}

TEST(Alphabets, DigitSetsOfTheRussianAndLatinAlphabets) {
  const alphabet_record& ru = *alphabet_by_number(1);
  const char* ru_sets[] = {"0", "аисъ", "бйты", "вкуь", "глфэ", "дмхю", "енця", "ёоч", "жпш", "зрщ", ""};
  const char* lat_sets[] = {"0", "ajs", "bkt", "clu", "dmv", "enw", "fox", "gpy", "hqz", "ir", ""};
  const alphabet_record& lat = *alphabet_by_number(2);
  // k runs over all 11 sets, so the "0" and empty end slots are checked too.
  for (int k = 0; k < kSiferSets; ++k) {
    EXPECT_STREQ(ru.sifer_small[k], ru_sets[k]);
    EXPECT_STREQ(lat.sifer_small[k], lat_sets[k]);
  }
  EXPECT_STREQ(ru.sifer_capital[1], "АИСЪ");
  EXPECT_STREQ(lat.sifer_capital[9], "IR");
}

TEST(Alphabets, KeyLettersOfTheDefaultDictionaries) {
  struct row {
    int n;
    const char *subj, *obj, *subj_name, *obj_name, *dict_ru, *dict_en;
  } rows[] = {
      {1, "я", "в", "явь", "вещь", "торп-русск-совр-словарь", "molk-russian-modern-dict"},
      {2, "i", "s", "instance", "stance", "торп-латинск-совр-словарь", "molk-latin-mod-dict"},
      {3, "ε", "π", "εἶδος", "πράγμα", "торп-греческ-словарь", "molk-greek-dict"},
      // dalet, dagesh, qamats, bet, qamats, resh: the dagesh comes before the qamats.
      {4, "מ", "ד", "מַרְאֶה", "\u05d3\u05bc\u05b8\u05d1\u05b8\u05e8", "торп-еврейск-словарь", "molk-hebrew-dict"},
  };
  // Each row pins the key letters, their names and both default dictionary names of one alphabet.
  for (const row& r : rows) {
    const alphabet_record& a = *alphabet_by_number(r.n);
    EXPECT_STREQ(a.subj_key, r.subj);
    EXPECT_STREQ(a.obj_key, r.obj);
    EXPECT_STREQ(a.subj_key_name, r.subj_name);
    EXPECT_STREQ(a.obj_key_name, r.obj_name);
    EXPECT_STREQ(a.dict_name_ru, r.dict_ru);
    EXPECT_STREQ(a.dict_name_en, r.dict_en);
  }
  EXPECT_STREQ(alphabet_by_number(1)->name_ru, "русский современный алфавит");
  EXPECT_STREQ(alphabet_by_number(1)->note, "утверждён в 1942-ом году от РХ ");
}

TEST(Alphabets, CommonTurkicAlphabetsKeepThe1993LetterOrder) {
  // Joins slots 1..count with single spaces, so a whole letter order is compared at once.
  auto joined = [](const char (*slots)[8], int count) {
    std::string out;
    for (int k = 1; k <= count; ++k) out += std::string(k > 1 ? " " : "") + slots[k];
    return out;
  };
  struct row {
    int n;
    const char *letters, *capitals;
  } rows[] = {
      {41, "a ä b c ç d e f g ğ h ı i j k l m n ñ o ö p q r s ş t u ü v w x y z",
       "A Ä B C Ç D E F G Ğ H I İ J K L M N Ñ O Ö P Q R S Ş T U Ü V W X Y Z"},
      {40, "a ä b c ç d e f g ğ h ı i j k l m n ñ o ö p q r s ş t u ü v x y z",
       "A Ä B C Ç D E F G Ğ H I İ J K L M N Ñ O Ö P Q R S Ş T U Ü V X Y Z"},
  };
  // Alphabet 41 keeps w, which alphabet 40 lacks; otherwise the two lists are the same.
  for (const row& r : rows) {
    const alphabet_record& a = *alphabet_by_number(r.n);
    EXPECT_EQ(joined(a.letters, a.letter_count), r.letters) << r.n;
    EXPECT_EQ(joined(a.capitals, a.letter_count), r.capitals) << r.n;
  }
  // The extra signs of alphabet 40 weigh as the letters of that order: ə as ä, ŋ as ñ, ž as j, ý as y.
  const alphabet_record& first = *alphabet_by_number(40);
  // Slot 0 is unused; 2, 19, 14 and 32 are the positions of ä, ñ, j and y in alphabet 40's order.
  const int weights[] = {0, 2, 19, 14, 32};
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(first.extra_weight[j], weights[j]) << first.extra_small[j];
}

TEST(Alphabets, KeyLettersAndNamesGivenForTheOtherAlphabets) {
  for (int n : {19, 43, 45, 51}) {
    // A missing record is skipped rather than failed, so these checks apply only to alphabets that
    // exist.
    if (!alphabet_by_number(n)) continue;
    EXPECT_STREQ(alphabet_by_number(n)->subj_key, "~") << n;
    EXPECT_STREQ(alphabet_by_number(n)->obj_key, "~") << n;
  }
  for (int n : {19, 23, 24, 25, 26, 28, 43, 45, 51}) {
    if (!alphabet_by_number(n)) continue;
    EXPECT_STREQ(alphabet_by_number(n)->subj_key_name, "(--/--)") << n;
    EXPECT_STREQ(alphabet_by_number(n)->obj_key_name, "(--/--)") << n;
  }
  // Alphabet 27 differs from the rest: plain s and o as keys, and names written without
  // parentheses.
  if (const alphabet_record* a = alphabet_by_number(27)) {
    EXPECT_STREQ(a->subj_key, "s");
    EXPECT_STREQ(a->obj_key, "o");
    EXPECT_STREQ(a->subj_key_name, "--/--");
    EXPECT_STREQ(a->obj_key_name, "--/--");
  }
}

TEST(Alphabets, EveryTextFieldFitsAndNothingIsLeftEmpty) {
  for (int n : embedded_numbers()) {
    SCOPED_TRACE(n);
    const alphabet_record& a = *alphabet_by_number(n);
    // fits() on every fixed field proves each is zero-terminated within its size, so reading it as
    // a C string stays in bounds.
    EXPECT_TRUE(fits(a.name_ru) && fits(a.name_en) && fits(a.dict_name_ru) && fits(a.dict_name_en));
    EXPECT_TRUE(fits(a.all_small) && fits(a.all_capital));
    EXPECT_TRUE(fits(a.subj_key) && fits(a.obj_key) && fits(a.subj_key_name) && fits(a.obj_key_name));
    EXPECT_TRUE(fits(a.note) && fits(a.note_en));
    for (int k = 0; k < kSiferSets; ++k) EXPECT_TRUE(fits(a.sifer_small[k]) && fits(a.sifer_capital[k]));
    for (int i = 0; i < kMaxLetters; ++i) EXPECT_TRUE(fits(a.letters[i]) && fits(a.capitals[i]));
    for (int j = 0; j < kMaxExtraSigns; ++j) EXPECT_TRUE(fits(a.extra_small[j]) && fits(a.extra_capital[j]));
    // name_en is left out of the non-empty list; its text is already compared in the first test.
    for (const char* t : {a.name_ru, a.dict_name_ru, a.dict_name_en, a.subj_key, a.obj_key,
                          a.subj_key_name, a.obj_key_name, a.note, a.note_en})
      EXPECT_NE(t[0], '\0');
    // ASSERT ends the test here, so strlen never receives a null pointer.
    ASSERT_NE(a.description_ru, nullptr);
    ASSERT_NE(a.description_en, nullptr);
    EXPECT_GT(std::strlen(a.description_ru), 40u);
    EXPECT_GT(std::strlen(a.description_en), 40u);
    // substr(0, 9) because each Cyrillic letter of "торп" takes two UTF-8 bytes: 4 × 2 plus 1 for
    // the hyphen.
    EXPECT_EQ(std::string_view(a.dict_name_ru).substr(0, 9), "торп-");
    EXPECT_TRUE(std::string_view(a.dict_name_ru).ends_with("-словарь"));
    EXPECT_EQ(std::string_view(a.dict_name_en).substr(0, 5), "molk-");
    EXPECT_TRUE(std::string_view(a.dict_name_en).ends_with("-dict"));
  }
}

TEST(Alphabets, EnglishStampOfAlphabetOneIsExact) {
  const std::string want =
      ".===============================================.\n"
      ".-----------------------------------------------.\n"
      "| == / MOLK | 0.99.1  / ====== DICTIONARY STAMP |\n"
      "|-----------------------------------------------|\n"
      ": --- russian modern alphabet\n"
      "|-----------------------------------------------|\n"
      ": --- letters amount: 33\n"
      "|-----------------------------------------------|\n"
      "|   1    2    3    4    5    6    7    8    9 \n"
      "|   .    .    .    .    .    .    .    .    . \n"
      "|   а    б    в    г    д    е    ё    ж    з    \n"
      "|\n"
      "|   и    й    к    л    м    н    о    п    р    \n"
      "|\n"
      "|   с    т    у    ф    х    ц    ч    ш    щ    \n"
      "|\n"
      "|   ъ    ы    ь    э    ю    я    \n"
      "|-----------------------------------------------|\n"
      "|-----------------------------------------------|\n"
      ": --- extra signs: (--/--)\n"
      ": --- key naming: явь --> вещь\n"
      ": --- key format: [я._/в._]\n"
      "|-----------------------------------------------|\n"
      "'-----------------------------------------------'\n"
      "'==============================================='\n";
  // The arguments are the record, its number (used only for the three-space spacing) and lang 1
  // for English.
  EXPECT_EQ(stamp(*alphabet_by_number(1), 1, 1), want);
}

TEST(Alphabets, EveryStampFitsItsBufferAndNoStampKeyHidesAnother) {
  // Every stamp, in either language, must stay below this many bytes.
  constexpr size_t kStampBuffer = 3072;
  std::vector<std::string> keys;
  size_t longest = 0;
  for (int n : embedded_numbers()) {
    for (int lang : {0, 1}) {
      const std::string s = stamp(*alphabet_by_number(n), n, lang);
      EXPECT_LT(s.size(), kStampBuffer) << n << " " << lang;
      longest = std::max(longest, s.size());
      // Drops the first 199 bytes and keeps the rest as that stamp's tail; tails are pushed in
      // language pairs, so i / 2 names the alphabet.
      keys.push_back(s.substr(199));
    }
  }
  // No alphabet's tail may occur inside another alphabet's tail; the two languages of one alphabet
  // (same i / 2) are not compared.
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = 0; j < keys.size(); ++j)
      if (i / 2 != j / 2) {
        EXPECT_EQ(keys[i].find(keys[j]), std::string::npos) << i << " " << j;
      }
  EXPECT_LT(longest, kStampBuffer);
}

// Weight and sifer digit of one sign, found the way the word working finds them.
struct worked_sign {
  int weight = 0;
  int digit = 0;
};

// Weight comes from the first letter slot matching in either case, else from the first matching
// extra sign's weight; the digit is the last of sets 1..9 whose text contains the sign, or 0 if
// none does.
worked_sign work_sign(const alphabet_record& a, std::string_view sign) {
  worked_sign w;
  // The !w.weight condition stops each loop at the first match and skips the extra signs once a
  // letter has matched.
  for (int i = 1; i <= a.letter_count && !w.weight; ++i)
    if (sign == a.letters[i] || sign == a.capitals[i]) w.weight = i;
  for (int j = 1; j <= a.extra_count && !w.weight; ++j)
    if (sign == a.extra_small[j] || sign == a.extra_capital[j]) w.weight = a.extra_weight[j];
  for (int k = 1; k <= 9; ++k)
    if (std::string_view(a.sifer_small[k]).find(sign) != std::string_view::npos ||
        std::string_view(a.sifer_capital[k]).find(sign) != std::string_view::npos)
      w.digit = k;
  return w;
}

TEST(Alphabets, EverySignOfAWordInItsAlphabetWorksToADigit) {
  for (int n : embedded_numbers()) {
    SCOPED_TRACE(n);
    const alphabet_record& a = *alphabet_by_number(n);
    for (int i = 1; i <= a.letter_count; ++i) {
      for (const char* s : {a.letters[i], a.capitals[i]}) {
        worked_sign w = work_sign(a, s);
        EXPECT_EQ(w.weight, i) << s;
        EXPECT_EQ(w.digit, rule_digit(i)) << s;
      }
    }
    for (int j = 1; j <= a.extra_count; ++j) {
      for (const char* s : {a.extra_small[j], a.extra_capital[j]}) {
        worked_sign w = work_sign(a, s);
        EXPECT_GE(w.digit, 1) << s;
        EXPECT_LE(w.digit, 9) << s;
        // Extra signs have no position of their own, so their digit is checked against the weight
        // found rather than against j.
        EXPECT_EQ(w.digit, rule_digit(w.weight)) << s;
      }
    }
  }
}

TEST(Alphabets, ExtraSignsWeighAsTheirBaseLetter) {
  struct row {
    int n;
    const char* sign;
    int weight;
    int digit;
  } rows[] = {
      {3, "σ", 18, 9}, {3, "ά", 1, 1},  {3, "έ", 5, 5},  {3, "ή", 7, 7},  {3, "ί", 9, 9},
      {3, "ό", 15, 6}, {3, "ύ", 20, 2}, {3, "ώ", 24, 6}, {3, "Ά", 1, 1},  {3, "ῥ", 17, 8},
      {3, "Σ", 18, 9}, {4, "ך", 11, 2}, {4, "ם", 13, 4}, {4, "ן", 14, 5}, {4, "ף", 17, 8},
      {4, "ץ", 18, 9}, {4, "\uFB31", 2, 2},  {4, "ﬡ", 1, 1},
  };
  // Worked rows: Greek σ weighs 18, and (18 − 1) % 9 + 1 = 9; Hebrew final ך weighs 11, giving 2.
  for (const row& r : rows) {
    worked_sign w = work_sign(*alphabet_by_number(r.n), r.sign);
    EXPECT_EQ(w.weight, r.weight) << r.sign;
    EXPECT_EQ(w.digit, r.digit) << r.sign;
  }
}

// Every sign of an alphabet, small and capital, letters and extra signs.
std::vector<std::string> all_signs(const alphabet_record& a) {
  std::vector<std::string> out;
  for (int i = 1; i <= a.letter_count; ++i) {
    out.emplace_back(a.letters[i]);
    out.emplace_back(a.capitals[i]);
  }
  for (int j = 1; j <= a.extra_count; ++j) {
    out.emplace_back(a.extra_small[j]);
    out.emplace_back(a.extra_capital[j]);
  }
  return out;
}

// Saves test_c0's alphabet table, fills it with the embedded records for the test and puts the
// saved pointers back afterwards, so the shared test configuration leaves each test as it came.
class AlphabetWords : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n <= kAlphabetCount; ++n) saved_[n] = test_c0.alphabet_table[n];
    fill_alphabet_table(&test_c0);
  }
  void TearDown() override {
    for (int n = 0; n <= kAlphabetCount; ++n) test_c0.alphabet_table[n] = saved_[n];
  }
  // One pointer per slot 0..kAlphabetCount, matching the table's extent.
  const alphabet_record* saved_[kAlphabetCount + 1] = {};
};

TEST_F(AlphabetWords, WordsInTheirOwnAlphabetWorkToDigitsOneToNine) {
  // Heap-allocated, and zeroed with memset before each word so no field of the previous word
  // carries over.
  auto w = std::make_unique<word_encyph>();
  for (int n = 1; n <= kAlphabetCount; ++n) {
    SCOPED_TRACE(n);
    const alphabet_record& a = *alphabet_by_number(n);
    const std::vector<std::string> signs = all_signs(a);
    // Words of up to 63 signs that together hold every sign of the alphabet.
    for (size_t start = 0; start < signs.size(); start += kMaxWordSigns) {
      std::string word;
      const size_t end = std::min(signs.size(), start + kMaxWordSigns);
      for (size_t i = start; i < end; ++i) word += signs[i];
      std::memset(w.get(), 0, sizeof(word_encyph));
      // snprintf keeps the copy zero-terminated within w->word.
      std::snprintf(w->word, sizeof w->word, "%s", word.c_str());
      w->alphabet_number = static_cast<uint16_t>(n);
      // Result 1 is required for every chunk; ASSERT stops the test at the first word that fails,
      // before its arrays are read.
      ASSERT_EQ(fill_one_word_encyph(&test_c0, w.get()), 1);
      ASSERT_EQ(w->sign_count, end - start);
      for (size_t i = 0; i < end - start; ++i) {
        EXPECT_GE(w->sifers[i], '1') << signs[start + i];
        EXPECT_LE(w->sifers[i], '9') << signs[start + i];
        EXPECT_GE(w->weights[i], 1) << signs[start + i];
        // Each sign's sifer character must be the digit its weight maps to, the same rule the
        // record tests check.
        EXPECT_EQ(w->sifers[i] - '0', rule_digit(w->weights[i])) << signs[start + i];
      }
      // subj_sign is only bounded to the digit characters '0'..'9'; its exact value is not
      // checked.
      EXPECT_GE(w->subj_sign, '0');
      EXPECT_LE(w->subj_sign, '9');
    }
  }
}

}  // namespace
