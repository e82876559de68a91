#include "words/stream_filters.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell/config.h"
#include "shell/config_test_util.h"

namespace {

std::vector<std::string> words_of(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

std::string clean(std::string stream, int a1n, int a2n, int short_words = 0) {
  const alphabet_record* a1 = alphabet_by_number(a1n);
  const alphabet_record* a2 = alphabet_by_number(a2n);
  stream += " ";
  filter_out__active_dicts_keys(stream, a1, a2);
  filter_out__all_nonletter_signs(stream, a1, a2);
  concatenate__words_with_non_letter_signs(stream, '+');
  if (short_words) filter_out__all_words_of_only_x_letters(static_cast<uint16_t>(short_words), stream);
  filter_out__all_words_with_mixed_alphabets_x_manage_caps(&molk_c0, stream, a1, a2);
  return stream;
}

TEST(StreamFilters, CleansTheDocumentedStream) {
  config_sandbox sb;
  molk_c0.w_stream__capital_letters_mng = 1;
  std::string out = clean("Привет, world! 123 don't (я.1|в.1)--'цветы'", 1, 2);
  EXPECT_EQ(words_of(out), (std::vector<std::string>{"привет", "world", "dont", "цветы"}));
}

TEST(StreamFilters, MixedWordIsBlankedWithANotice) {
  config_sandbox sb;
  testing::internal::CaptureStdout();
  std::string out = clean("мир-world да", 1, 2);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("мирworld"), std::string::npos);
  EXPECT_EQ(words_of(out), std::vector<std::string>{"да"});
}

TEST(StreamFilters, ShortWordsAndCapitalsOff) {
  config_sandbox sb;
  molk_c0.w_stream__capital_letters_mng = 0;
  EXPECT_EQ(words_of(clean("я a яя Мир", 1, 2, 1)), (std::vector<std::string>{"яя", "Мир"}));
  EXPECT_EQ(words_of(clean("я яя ab abc", 1, 2, 2)), (std::vector<std::string>{"я", "abc"}));
}

TEST(StreamFilters, HebrewFinalFormBecomesItsLetter) {
  config_sandbox sb;
  std::string out = clean("מלך", 4, 2);
  std::string expect = "מלכ";
  EXPECT_EQ(out.substr(0, expect.size()), expect);
  EXPECT_EQ(out.size(), std::string("מלך ").size());
}

TEST(StreamFilters, FittingIsExact) {
  const alphabet_record* ru = alphabet_by_number(1);
  const alphabet_record* en = alphabet_by_number(2);
  EXPECT_EQ(word_fits_azb("", ru), 1);
  EXPECT_EQ(word_fits_azb("Ёлка", ru), 1);
  EXPECT_EQ(word_fits_azb("aа", ru), 0);  // Latin a, Cyrillic а
  EXPECT_EQ(word_fits_azb("aа", en), 0);
}

}  // namespace
