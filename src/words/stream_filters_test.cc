/*
 * Tests of the stream filters. The helper `clean` runs the filters in the same order as the
 * cleaning of command '44', and the tests check the words left, the notices printed to stdout,
 * stray bytes, cut signs and words past the length limit. Two differential tests build random
 * words and streams from pools of alphabet slots and awkward bytes. They compare the sign
 * look-ups, the non-letter filter and the key-prefix filter with plain reference versions. Most
 * tests open a sandbox before setting options on test_c0.
 */
#include "words/stream_filters.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "base/config.h"
#include "base/shown_text.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// Splits on whitespace with stream extraction, so leading, trailing or repeated blanks give no
// empty words and the comparison ignores where the blanks fell.
std::vector<std::string> words_of(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// Mirrors the cleaning order: a closing blank, keys, non-letters, removal of the '+' marks,
// optional short-word filter, then the per-word filter. A short_words of 0 skips that filter. For
// example "don't" becomes "don+t" and then "dont".
std::string clean(std::string stream, int a1n, int a2n, int short_words = 0) {
  const alphabet_record* a1 = alphabet_by_number(a1n);
  const alphabet_record* a2 = alphabet_by_number(a2n);
  stream += " ";
  filter_out__active_dicts_keys(stream, a1, a2);
  filter_out__all_nonletter_signs(stream, a1, a2);
  concatenate__words_with_non_letter_signs(stream, '+');
  if (short_words) filter_out__all_words_of_only_x_letters(static_cast<uint16_t>(short_words), stream);
  filter_out__all_words_with_mixed_alphabets_x_manage_caps(&test_c0, stream, a1, a2);
  return stream;
}

// With capital management on, "Привет" is lowered. The digits, apostrophe, dashes and quotes are
// marked and removed, so only letter words remain.
TEST(StreamFilters, CleansAStreamOfMixedWordsDigitsAndKeys) {
  config_sandbox sb;
  test_c0.w_stream__capital_letters_mng = 1;
  std::string out = clean("Привет, world! 123 don't (я.1|в.1)--'цветы'", 1, 2);
  EXPECT_EQ(words_of(out), (std::vector<std::string>{"привет", "world", "dont", "цветы"}));
}

// The hyphen is marked with '+' and removed, which joins "мирworld"; the joined word fits neither
// alphabet alone, so it is blanked and its notice echoes it.
TEST(StreamFilters, MixedWordIsBlankedWithANotice) {
  config_sandbox sb;
  testing::internal::CaptureStdout();
  std::string out = clean("мир-world да", 1, 2);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("мирworld"), std::string::npos);
  EXPECT_EQ(words_of(out), std::vector<std::string>{"да"});
}

// Length counts signs, not bytes: "я" is two bytes but one sign, and "яя" is four bytes but two
// signs, so each goes with its own limit. With capitals off, "Мир" keeps its capital.
TEST(StreamFilters, ShortWordsAndCapitalsOff) {
  config_sandbox sb;
  test_c0.w_stream__capital_letters_mng = 0;
  EXPECT_EQ(words_of(clean("я a яя Мир", 1, 2, 1)), (std::vector<std::string>{"яя", "Мир"}));
  EXPECT_EQ(words_of(clean("я яя ab abc", 1, 2, 2)), (std::vector<std::string>{"я", "abc"}));
}

// A short-word option of 0 means no short-word filter, so even the one-letter "a" stays.
TEST(StreamFilters, OneLetterWordsAloneAreDropped) {
  config_sandbox sb;
  EXPECT_EQ(words_of(clean("a an ant", 1, 2, 1)), (std::vector<std::string>{"an", "ant"}));
  EXPECT_EQ(words_of(clean("a an ant", 1, 2, 0)), (std::vector<std::string>{"a", "an", "ant"}));
}

// The final form is replaced by its letter without changing the byte length, so the output is as
// long as the input plus the appended blank.
TEST(StreamFilters, HebrewFinalFormBecomesItsLetter) {
  config_sandbox sb;
  std::string out = clean("מלך", 4, 2);
  std::string expect = "מלכ";
  EXPECT_EQ(out.substr(0, expect.size()), expect);
  EXPECT_EQ(out.size(), std::string("מלך ").size());
}

// True when the text is well-formed UTF-8 holding no control sign but blanks.
bool no_control_but_blanks(std::string_view text) {
  // control_sign reports each sign's byte length in n, which steps the walk; a blank is the only
  // control sign allowed.
  for (size_t p = 0, n = 0; p < text.size(); p += n)
    if (control_sign(text.substr(p), &n) && text[p] != ' ') return false;
  return true;
}

std::string repeated(std::string_view sign, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += sign;
  return s;
}

// Stray continuation bytes, lone lead bytes and signs cut short all count as control signs. They
// are marked and removed, so their neighbours join ("pre\x80post" gives "prepost"). A line end is
// a separator and splits the words instead. The valid Cyrillic, Greek and Hebrew cases check that
// bytes inside well-formed signs are not taken for stray ones.
TEST(StreamFilters, StrayBytesAndCutSignsAreDroppedAsControlSigns) {
  struct Case {
    const char* what;
    std::string input;
    int a1;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"stray 0x80 inside", "pre\x80post", 1, {"prepost"}},
      {"stray 0x9B (CSI) inside", "pre\x9BJpost", 1, {"preJpost"}},
      {"stray 0xBF inside Cyrillic", "жи\xBFзнь", 1, {"жизнь"}},
      {"stray 0x9B at the start", "\x9Bмир", 1, {"мир"}},
      {"stray 0x80 at the start", "\x80word", 1, {"word"}},
      {"stray 0xBF at the end", "мир\xBF", 1, {"мир"}},
      {"stray 0x9B at the end", "word\x9B да", 1, {"word", "да"}},
      {"a word of stray bytes only", "\x80\x9B\xBF да", 1, {"да"}},
      {"stray bytes between words", "ab \x9B\x9B cd", 1, {"ab", "cd"}},
      {"lone lead byte inside", "pre\xD0post", 1, {"prepost"}},
      {"lone lead byte before a blank", "мир\xD0 да", 1, {"мир", "да"}},
      {"lone lead byte at the end", "мир\xD0", 1, {"мир"}},
      {"three-byte sign cut after two bytes", "pre\xE2\x80post", 1, {"prepost"}},
      {"lone lead byte before a letter", "\xD0жить", 1, {"жить"}},
      {"C1 sign, as before", "pre\xC2\x9Bpost", 1, {"prepost"}},
      {"escape, as before", "pre\x1Bpost", 1, {"prepost"}},
      {"line end, as before", "pre\npost", 1, {"pre", "post"}},
      {"valid Cyrillic with 0x9B inside its signs", "Лето жизнь", 1, {"Лето", "жизнь"}},
      {"valid Greek", "φωνη λογο", 3, {"φωνη", "λογο"}},
      {"valid Hebrew", "שלמה ברא", 4, {"שלמה", "ברא"}},
  };
  // A fresh sandbox for each case keeps option changes from leaking between cases. Capitals stay
  // off so "Лето" keeps its capital, and the empty screen shows that no case prints a notice.
  for (const Case& c : cases) {
    config_sandbox sb;
    test_c0.w_stream__capital_letters_mng = 0;
    testing::internal::CaptureStdout();
    const std::string out = clean(c.input, c.a1, 2);
    const std::string screen = testing::internal::GetCapturedStdout();
    EXPECT_EQ(words_of(out), c.words) << c.what;
    EXPECT_TRUE(no_control_but_blanks(out)) << c.what;
    EXPECT_EQ(screen, "") << c.what;
  }
}

// The notice shows "приvet" without the stray byte both after the full cleaning and when the
// mixed-alphabet filter runs first on the raw bytes, so the echo itself drops control signs.
TEST(StreamFilters, AMixedWordIsEchoedWithoutItsStrayBytes) {
  english_sandbox sb;
  std::string out;
  const std::string screen = captured([&] { out = clean("при\x9Bvet да", 1, 2); });
  EXPECT_EQ(words_of(out), std::vector<std::string>{"да"});
  EXPECT_EQ(screen, "  > mixed letters of selected alphabets in 'приvet';\n    sequence excluded.\n");
  // The filter on its own, before any other has run, echoes no stray byte either.
  const alphabet_record* ru = alphabet_by_number(1);
  const alphabet_record* en = alphabet_by_number(2);
  std::string stream = "при\x9Bvet ";
  const std::string alone = captured([&] {
    filter_out__all_words_with_mixed_alphabets_x_manage_caps(&test_c0, stream, ru, en);
  });
  EXPECT_EQ(alone, screen);
}

// The echo is cut at the last whole sign within kFilterWordLimit (504) bytes. For example "a" plus
// 251 "ж" is 503 bytes, and one more would make 505. 252 "ж" is exactly 504. "a" plus 167
// three-byte signs is 502 bytes and "ab" plus 167 is 503, while a 168th would cross the limit.
TEST(StreamFilters, ATooLongWordIsEchoedCutAtAWholeSign) {
  struct Case {
    const char* what;
    std::string stream;
    std::string echo;
  };
  const std::string_view euro = "\xE2\x82\xAC";
  const Case cases[] = {
      {"limit inside a two-byte sign", std::string("a").append(repeated("ж", 400)) + " ",
       std::string("a").append(repeated("ж", 251))},
      {"limit between two-byte signs", repeated("ж", 400) + " ", repeated("ж", 252)},
      {"limit after two bytes of three", std::string("a").append(repeated(euro, 300)) + " ",
       std::string("a").append(repeated(euro, 167))},
      {"limit after one byte of three", std::string("ab").append(repeated(euro, 300)) + " ",
       std::string("ab").append(repeated(euro, 167))},
  };
  const alphabet_record* ru = alphabet_by_number(1);
  const alphabet_record* en = alphabet_by_number(2);
  for (const Case& c : cases) {
    english_sandbox sb;
    std::string stream = c.stream;
    testing::internal::CaptureStdout();
    filter_out__all_words_with_mixed_alphabets_x_manage_caps(&test_c0, stream, ru, en);
    const std::string screen = testing::internal::GetCapturedStdout();
    // The filter stops at the long word without blanking anything, so the stream comes back byte
    // for byte.
    EXPECT_EQ(stream, c.stream) << c.what;  // the rest of the stream stays as it is
    std::string shown = plain(screen);
    // The printer breaks the long word across lines; the echo itself holds no blank.
    std::erase_if(shown, [](char ch) { return ch == ' ' || ch == '\n'; });
    // The expected notice is written without blanks because all blanks and line ends were removed
    // from the screen text.
    EXPECT_NE(shown.find("lettersequence'" + c.echo + "'istoolong;canceled."), std::string::npos) << c.what;
    EXPECT_TRUE(no_control_but_blanks(shown)) << c.what;
  }
}

TEST(StreamFilters, ManyMixedWordsShowEveryNoticeInOrderBeforeATooLongWord) {
  // More notices than one console block holds, each word its own, then a word past
  // the limit: every notice in the order of its word, then the notice of the cut.
  english_sandbox sb;
  std::string stream, expected;
  // The loop stops once the expected notices pass three console blocks. The digit (i % 7), the
  // count of "x" (i % 5) and the count of "ж" (i / 5 % 9) vary, so neighbouring words differ.
  for (int i = 0; expected.size() < 3 * kConsoleBlock; ++i) {
    const std::string word = "мир" + std::to_string(i % 7) + "w" + repeated("x", i % 5) + repeated("ж", i / 5 % 9);
    stream += word + " да ";
    std::string shown = word;
    std::erase(shown, static_cast<char>('0' + i % 7));  // digits are no letters: the filters before drop them
    expected += "  > mixed letters of selected alphabets in '" + shown + "';\n    sequence excluded.\n";
  }
  // This last word is 800 bytes, far past the 504-byte limit, so it gets the cut notice.
  stream += repeated("ж", 400) + " ";
  const std::string screen = captured([&] { clean(stream, 1, 2); });
  ASSERT_GT(screen.size(), expected.size());
  EXPECT_EQ(screen.substr(0, expected.size()), expected);
  // The cut notice is searched for only after all the mixed-word notices, so it must come after
  // them.
  EXPECT_NE(screen.find("canceled.", expected.size()), std::string::npos);
}

// An empty word fits. A capital such as "Ё" counts as a sign of the alphabet. A Latin and a
// Cyrillic "a" side by side fit neither alphabet.
TEST(StreamFilters, FittingIsExact) {
  const alphabet_record* ru = alphabet_by_number(1);
  const alphabet_record* en = alphabet_by_number(2);
  EXPECT_EQ(word_fits_azb("", ru), 1);
  EXPECT_EQ(word_fits_azb("Ёлка", ru), 1);
  EXPECT_EQ(word_fits_azb("aа", ru), 0);  // Latin a, Cyrillic а
  EXPECT_EQ(word_fits_azb("aа", en), 0);
}

// Plain look-ups straight over an alphabet's slots, for comparison.
struct plain_alphabet {
  const alphabet_record* a;
  // Slots are indexed from 1, so the count is clamped to kMaxLetters - 1 to stay inside the
  // arrays; extras() clamps the same way.
  int letters() const { return a->letter_count < kMaxLetters ? a->letter_count : kMaxLetters - 1; }
  int extras() const { return a->extra_count < kMaxExtraSigns ? a->extra_count : kMaxExtraSigns - 1; }
  // Counts the extra slots up to the first empty small form, which limits the substring search
  // below to the extras in use.
  int used_extras() const {
    int m = 0;
    while (m + 1 < kMaxExtraSigns && m < a->extra_count && a->extra_small[m + 1][0] != '\0') ++m;
    return m;
  }
  // An empty sign never counts, even when it equals an empty slot.
  bool is_sign(std::string_view sign) const {
    for (int k = 1; k <= letters(); ++k)
      if (sign == a->letters[k] || sign == a->capitals[k]) return !sign.empty();
    for (int k = 1; k <= extras(); ++k)
      if (sign == a->extra_small[k] || sign == a->extra_capital[k]) return !sign.empty();
    return false;
  }
  // In the reference, a sign counts as part of an alphabet when it occurs anywhere inside a used
  // slot, small or capital.
  bool inside_a_sign(std::string_view sign) const {
    for (int k = 1; k <= letters(); ++k)
      if (std::string_view(a->letters[k]).find(sign) != std::string_view::npos ||
          std::string_view(a->capitals[k]).find(sign) != std::string_view::npos)
        return true;
    for (int k = 1; k <= used_extras(); ++k)
      if (std::string_view(a->extra_small[k]).find(sign) != std::string_view::npos ||
          std::string_view(a->extra_capital[k]).find(sign) != std::string_view::npos)
        return true;
    return false;
  }
};

// Gives the sign length from the lead byte, clipped at the text's end; a continuation or invalid
// lead byte counts as one byte. For example, "\xE2\x80" at the end gives 2, not 3.
size_t sign_bytes_at(std::string_view t, size_t p) {
  const unsigned char b = static_cast<unsigned char>(t[p]);
  size_t n = b >= 0xF0 && b <= 0xF7 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC0 && b <= 0xDF ? 2 : 1;
  return p + n > t.size() ? t.size() - p : n;
}

TEST(StreamFiltersDiff, SignLookUpsAgreeWithPlainSearchesOfTheSlots) {
  // A fixed seed makes every failing word come back on rerun.
  std::mt19937 rng(31337);
  const int numbers[] = {1, 2, 3, 4, 5, 17, 30, 47, 54};
  for (int n : numbers) {
    const alphabet_record* a = alphabet_by_number(n);
    const alphabet_record* other = alphabet_by_number(n == 1 ? 2 : 1);
    const plain_alphabet pa{a}, po{other};
    std::vector<std::string> pool;
    for (int k = 1; k <= pa.letters(); ++k) pool.insert(pool.end(), {a->letters[k], a->capitals[k]});
    for (int k = 1; k <= pa.extras(); ++k) pool.insert(pool.end(), {a->extra_small[k], a->extra_capital[k]});
    // Foreign signs mixed with lone lead, continuation and escape bytes test how cut or stray
    // bytes are judged.
    pool.insert(pool.end(), {"ж", "Q", "7", ".", "(", "\xE2\x88\x86", "\xD0", "\x80", "\x9B", "\xBF", "\x1B"});
    // Lead bytes about the edges of the two-byte signs: overlong C0 and C1, then C2 and DF, then E0.
    pool.insert(pool.end(), {"\xC0", "\xC1", "\xC2", "\xDF", "\xE0"});
    // All the words again as one stream: a sign met before is judged as it was then.
    std::string stream, stream_expected;
    for (int round = 0; round < 300; ++round) {
      std::string word;
      // Each word joins 0 to 7 pool items, so the empty word and multibyte signs cut at joins both
      // occur.
      for (int i = static_cast<int>(rng() % 8); i > 0; --i) word += pool[rng() % pool.size()];
      bool fits = true;
      for (size_t p = 0; p < word.size(); p += sign_bytes_at(word, p))
        fits = fits && pa.is_sign(std::string_view(word).substr(p, sign_bytes_at(word, p)));
      ASSERT_EQ(word_fits_azb(word, a), fits ? 1 : 0) << n << " '" << word << "'";
      // Empty slots are skipped because an empty string is found in any word, which would make
      // every search succeed.
      auto plain_in = [&](const char (*slots)[8], int count) {
        for (int k = 1; k <= count && k < kMaxExtraSigns; ++k)
          if (slots[k][0] != '\0' && word.find(slots[k]) != std::string::npos) return 1;
        return 0;
      };
      ASSERT_EQ(azbset_is_in_word(word, a->letters, static_cast<uint16_t>(pa.letters())), plain_in(a->letters, pa.letters()));
      ASSERT_EQ(w_has_capitals(word, a), plain_in(a->capitals, pa.letters()) || plain_in(a->extra_capital, a->extra_count));
      ASSERT_EQ(w_has_ligatures(word, a), plain_in(a->extra_small, a->extra_count) || plain_in(a->extra_capital, a->extra_count));
      std::string expected = word, got = word;
      for (size_t p = 0; p < expected.size();) {
        // A control sign (a byte of no well-formed sign is one alone) is never a letter.
        size_t len = 0;
        const bool control = control_sign(std::string_view(expected).substr(p), &len);
        const std::string sign = expected.substr(p, len);
        // A sign is foreign when it is a control sign or occurs in neither alphabet. Blanks always
        // stay.
        if (sign != " " && (control || (!pa.inside_a_sign(sign) && !po.inside_a_sign(sign)))) {
          // A foreign sign starting with a separator becomes one blank at that byte; any other
          // foreign sign has every byte set to '+'.
          if (std::string_view("\n|.,:;()[]{}/\\*<>").find(expected[p]) != std::string_view::npos)
            expected[p] = ' ';
          else
            for (size_t i = 0; i < len; ++i) expected[p + i] = '+';
        }
        p += len;
      }
      filter_out__all_nonletter_signs(got, a, other);
      ASSERT_EQ(got, expected) << n << " '" << word << "'";
      stream += word + ' ';
      stream_expected += expected + ' ';
    }
    // The whole stream of the round's words, joined by blanks, must match the concatenated
    // per-word results.
    filter_out__all_nonletter_signs(stream, a, other);
    ASSERT_EQ(stream, stream_expected) << n;
  }
}

// The pasted key prefixes are blanked as a walk over every byte blanks them: the
// first pattern that starts at a "(" or "|" not blanked before, up to a zero byte.
TEST(StreamFiltersDiff, KeyPrefixesAreBlankedAsAByteByByteWalkBlanksThem) {
  std::mt19937 rng(4404);
  // The pair {1, 1} gives the same alphabet twice, so its patterns repeat.
  const int pairs[][2] = {{1, 2}, {2, 1}, {3, 4}, {1, 1}};
  for (const auto& pair : pairs) {
    const alphabet_record* a1 = alphabet_by_number(pair[0]);
    const alphabet_record* a2 = alphabet_by_number(pair[1]);
    const std::vector<std::string> patterns = {std::string("(") + a1->subj_key + ".", std::string("|") + a1->obj_key + ".",
                                               std::string("(") + a2->subj_key + ".", std::string("|") + a2->obj_key + ".",
                                               "(s.", "|o."};
    std::vector<std::string> pool = {"(", "|", ".", "s", "o", "ab", " ", "ж", std::string(1, '\0'), "((", "||"};
    // Each pattern also appears without its final '.', and such a cut prefix must stay untouched.
    for (const std::string& pat : patterns) pool.insert(pool.end(), {pat, pat.substr(0, pat.size() - 1)});
    for (int round = 0; round < 400; ++round) {
      std::string stream;
      for (int i = static_cast<int>(rng() % 24); i > 0; --i) stream += pool[rng() % pool.size()];
      std::string expected = stream;
      // The reference walk stops at the first zero byte. After a replacement, the blanked bytes
      // are neither "(" nor "|", so they are not scanned again.
      for (size_t p = 0; p < expected.size() && expected[p] != '\0'; ++p) {
        if (expected[p] != '(' && expected[p] != '|') continue;
        for (const std::string& pat : patterns)
          if (signs_in_multibyte_s(pat) == 3 && expected.compare(p, pat.size(), pat) == 0) {
            expected.replace(p, pat.size(), pat.size(), ' ');
            break;
          }
      }
      std::string got = stream;
      filter_out__active_dicts_keys(got, a1, a2);
      ASSERT_EQ(got, expected) << pair[0] << "/" << pair[1] << " round " << round;
    }
  }
}

}  // namespace
