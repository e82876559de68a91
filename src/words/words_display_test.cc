/*
 * Renders worked words and the stream header through the display with the shared test
 * configuration, then compares the text once colour codes are filtered out. Each test opens a
 * config_sandbox before changing test_c0.
 */
#include "words/words_display.h"

#include <gtest/gtest.h>

#include <cstring>

#include "numerology/word_encyph.h"
#include "base/buffers.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

std::string shown(const char* word, int view) {
  test_c0.words_output_view_flag = view;
  word_encyph w{};
  std::strcpy(w.word, word);
  w.alphabet_number = 1;
  // The word is worked with alphabet 1 before it is displayed, so the expected key pairs are those
  // of the Russian alphabet.
  fill_one_word_encyph(&test_c0, &w);
  global_buf.clear();
  decyph_words__word_encyphrage_constructor(&test_c0, &w);
  std::string s = global_buf.str();
  // The buffer is cleared again so the next call starts empty.
  global_buf.clear();
  filter_colors_out(s);
  return s;
}

TEST(WordsDisplay, ViewsOfAbv) {
  config_sandbox sb;
  EXPECT_EQ(shown("абв", 1), "    (я.6|в.8)--'абв'\n");
  EXPECT_EQ(shown("абв", 2), "    (я.6|в.8)--'абв'\n    ---------   123\n\n");
  EXPECT_EQ(shown("абв", 3),
            "    'абв'\n"
            "     123 —> (6)  —> '6'\n"
            "     35  —> (8)  —> '8'\n"
            "     8   —> (8)  —x\n"
            "    |———|——————————/ (я.6|в.8)\n"
            "     `````````````\n\n\n");
}

TEST(WordsDisplay, OneSignWordAndView4Totals) {
  config_sandbox sb;
  EXPECT_EQ(shown("в", 3), "    'в'\n     3 —> (3)  —x\n    |—|——————————/ (я.3|в.3)\n     ```````````\n\n\n");
  std::string v4 = shown("абв", 4);
  // 22 is the total of the row sums 6, 8 and 8, and '68' are the row signs.
  EXPECT_NE(v4.find("(22)   '68'"), std::string::npos) << v4;
  EXPECT_NE(v4.find("      '''—>  '''—>  (-.4|-.5)"), std::string::npos) << v4;
}

TEST(WordsDisplay, HeaderOnlyWithPlusAndNarrowTitle) {
  config_sandbox sb;
  global_buf.clear();
  test_c0.write_to_file_flag = 0;
  test_c0.screen_mode = 1;
  decyph_words__word_encyph_starter(&test_c0);
  std::string s = global_buf.str();
  filter_colors_out(s);
  // Not writing to a file and screen mode 1 leave only the rule line.
  EXPECT_EQ(s, "\n  — ——————————————————————————————————————— — \n\n");
  global_buf.clear();
  test_c0.write_to_file_flag = 1;
  test_c0.screen_mode = 2;
  decyph_words__word_encyph_starter(&test_c0);
  EXPECT_NE(global_buf.str().find("П О Т В О Р Ы"), std::string::npos);
  // Writing to a file adds the banner, which names the alphabet of dictionary 1.
  EXPECT_NE(global_buf.str().find("русский современный алфавит"), std::string::npos);
  global_buf.clear();
  // The flag is put back so later tests see no banner.
  test_c0.write_to_file_flag = 0;
}

}  // namespace
