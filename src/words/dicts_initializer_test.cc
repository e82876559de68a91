/*
 * Tests the writer's state functions against the set table in the state and the test configuration
 * test_c0. They pin down the default targets and the set numbering, and how a "tk" line turns into
 * chosen numbers or an error. They also cover the 195 cap on the amount, renaming and refusing
 * target names, and how written sets fill the configuration's dictionary slots. Finally they check
 * that shuffling keeps the words, and that the extractor finds record lines by the key letters of
 * the configuration it is given.
 */
#include "words/dicts_initializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "numerology/alphabet.h"
#include "base/colors.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/config_test_util.h"

namespace {

TEST(DictsInitializer, FreshStateTargetsTheDefaultNamesInTheInterfaceLanguage) {
  dicts_initializer_state st;
  dicts_initializer_state_init(&st, 1);
  EXPECT_EQ(st.amount, 195u);
  EXPECT_EQ(st.chosen[0], 0);
  EXPECT_EQ(st.choice_text.str(), C_RED "-/-");
  EXPECT_EQ(st.show_new_words, 1);
  // Language id 2 holds the English sets and 4 the Hebrew ones; lang_ui 1 picks English names and
  // 0 Russian ones.
  EXPECT_EQ(ddi_target(&st, 2, 0), "english-nouns");
  EXPECT_EQ(ddi_target(&st, 4, 1), "hebrew-concordance-old-testament");
  dicts_initializer_state_init(&st, 0);
  EXPECT_EQ(ddi_target(&st, 1, 0), "чист-русск-существ");
  EXPECT_EQ(ddset_count(st.table), 7);
  int lang = 0, index = 0;
  // Sets 1-2 belong to language 1, set 3 to language 2 and sets 4-5 to language 3, so set 5 is
  // index 1 of language 3; 8 is past the seven sets.
  ASSERT_TRUE(ddset_place(st.table, 5, &lang, &index));
  EXPECT_EQ(lang, 3);
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(ddset_place(st.table, 8, &lang, &index));
}

TEST(DictsInitializer, ChoosingSets) {
  struct choice_case {
    const char* rest;
    ddi_result result;
    const char* text;
    std::vector<int> chosen;
    const char* bad;
  };
  // Each case starts from a fresh state with set 4 preset. Failures leave "-/-" and no numbers,
  // and bad holds the digits as cut to seven.
  const choice_case cases[] = {
      {" 3 1", kDdiDone, " 3  1 ", {3, 1}, ""},
      {"1,3,5", kDdiDone, " 1  3  5 ", {1, 3, 5}, ""},
      {" 7", kDdiDone, " 7 ", {7}, ""},
      {" 2 2", kDdiRepetition, C_RED "-/-", {}, ""},
      {" 1 8", kDdiNoSuchSet, C_RED "-/-", {}, "8"},
      {" 0", kDdiNoSuchSet, C_RED "-/-", {}, "0"},
      {" 00000012", kDdiDone, " 1 ", {1}, ""},  // seven digits at most; the sign after them is skipped
      {" 123456789", kDdiNoSuchSet, C_RED "-/-", {}, "1234567"},
      {"", kDdiDone, C_RED "-/-", {}, ""},
      {" набор", kDdiDone, C_RED "-/-", {}, ""},
  };
  for (const choice_case& c : cases) {
    dicts_initializer_state st;
    dicts_initializer_state_init(&st, 1);
    st.chosen[0] = 4;  // an earlier choice is always cleared
    std::string bad;
    EXPECT_EQ(ddi_choose_sets(&st, c.rest, &bad), c.result) << c.rest;
    EXPECT_EQ(st.choice_text.str(), c.text) << c.rest;
    EXPECT_EQ(bad, c.bad) << c.rest;
    ASSERT_EQ(ddi_chosen_count(&st), static_cast<int>(c.chosen.size())) << c.rest;
    for (size_t i = 0; i < c.chosen.size(); ++i) EXPECT_EQ(st.chosen[i], c.chosen[i]) << c.rest;
  }
}

TEST(DictsInitializer, AmountNeverExceeds195) {
  dicts_initializer_state st;
  dicts_initializer_state_init(&st, 1);
  // The whole line, key included, is passed, as the command loop does.
  ddi_set_amount(&st, "qtt 12");
  EXPECT_EQ(st.amount, 12u);
  ddi_set_amount(&st, "qtt 194");
  EXPECT_EQ(st.amount, 194u);
  ddi_set_amount(&st, "qtt 195");
  EXPECT_EQ(st.amount, 195u);
  ddi_set_amount(&st, "qtt 196");
  EXPECT_EQ(st.amount, 195u);
  ddi_set_amount(&st, "qtt 99999999999999999999");
  EXPECT_EQ(st.amount, 195u);
}

TEST(DictsInitializer, RenamingTargets) {
  dicts_initializer_state st;
  dicts_initializer_state_init(&st, 1);
  // Set 3 is index 0 of language 2; trailing blanks are trimmed but inner ones are kept.
  EXPECT_EQ(ddi_rename_target(&st, " 3 my dict 2024  ", 1), kDdiDone);
  EXPECT_EQ(ddi_target(&st, 2, 0), "my dict 2024");
  EXPECT_EQ(ddi_rename_target(&st, " 3", 1), kDdiDone);
  EXPECT_EQ(ddi_target(&st, 2, 0), "english-nouns");
  EXPECT_EQ(ddi_rename_target(&st, " 9 other", 1), kDdiDone);  // no set 9: nothing changes
  // Path parts and overlong names are refused and leave the target as it was, the default restored
  // above.
  EXPECT_EQ(ddi_rename_target(&st, " 3 ../outside", 1), kDdiNoFit);
  EXPECT_EQ(ddi_rename_target(&st, " 3 ..", 1), kDdiNoFit);
  EXPECT_EQ(ddi_rename_target(&st, " 3 " + std::string(300, 'x'), 1), kDdiNoFit);
  EXPECT_EQ(ddi_target(&st, 2, 0), "english-nouns");
  EXPECT_EQ(ddi_rename_target(&st, " 1 свой", 0), kDdiDone);
  EXPECT_EQ(ddi_target(&st, 1, 0), "свой");
  // Resetting to separate targets in Russian drops the custom name.
  ddi_targets_separate(&st, 0);
  EXPECT_EQ(ddi_target(&st, 1, 0), "чист-русск-существ");
  EXPECT_EQ(ddi_target(&st, 2, 0), "англ-существ");
}

TEST(DictsInitializer, WrittenSetsBecomeTheActiveDictionaries) {
  config_sandbox sb;
  dicts_initializer_state st;
  dicts_initializer_state_init(&st, 1);
  // This preset read-only slot shows that two written sets touch only the writable slots and the
  // first two portrait slots.
  set_field(test_c0.filename_readonly_dict_1, "kept");
  test_c0.alphabet_for_readonly_dict_1 = 9;
  switch_all_active_dicts_to_chosen(&test_c0, &st, {{3, "english-nouns"}, {1, "clean-russian-nouns"}});
  EXPECT_STREQ(test_c0.filename_dict_1, "english-nouns");
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 2);
  EXPECT_STREQ(test_c0.filename_dict_2, "clean-russian-nouns");
  EXPECT_EQ(test_c0.alphabet_for_dict_2, 1);
  EXPECT_STREQ(test_c0.filename_portrait_dict_1, "english-nouns");
  EXPECT_STREQ(test_c0.filename_portrait_dict_2, "clean-russian-nouns");
  EXPECT_STREQ(test_c0.portrait_dicts, "12");
  EXPECT_STREQ(test_c0.filename_readonly_dict_1, "kept");
  EXPECT_EQ(test_c0.alphabet_for_readonly_dict_1, 9);

  // With five written sets the fifth is ignored, sets 6 and 7 fill the read-only slots, and
  // alphabet 4 comes from set 7.
  switch_all_active_dicts_to_chosen(
      &test_c0, &st, {{4, "g"}, {5, "gc"}, {6, "h"}, {7, "hc"}, {1, "r"}});
  EXPECT_STREQ(test_c0.portrait_dicts, "1234");
  EXPECT_STREQ(test_c0.filename_readonly_dict_1, "h");
  EXPECT_EQ(test_c0.alphabet_for_readonly_dict_2, 4);
  EXPECT_STREQ(test_c0.filename_portrait_dict_4, "hc");
  EXPECT_STREQ(test_c0.filename_dict_1, "g");
}

TEST(DictsInitializer, ShuffleKeepsTheWords) {
  // A fixed seed keeps the shuffle repeatable; only the multiset of words is checked.
  molk_srand(7);
  std::vector<std::string> w = {"a", "b", "c", "d", "e"};
  EXPECT_EQ(w_extractor__mixate_words(w, 5), 5);
  std::vector<std::string> sorted = w;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  std::vector<std::string> one = {"x"};
  EXPECT_EQ(w_extractor__mixate_words(one, 1), 1);
  EXPECT_EQ(one[0], "x");
}

TEST(DictsInitializer, ExtractorTakesWholeLinesOfOneKeyPair) {
  config_sandbox sb;
  const std::string text =
      "head\n(я.1|в.2)--'мир'\n(я.1|в.1)--'цветы'\n(я.1|в.2)--'дом'-«< note >»-\nx (я.1|в.2)--'сад'";
  std::vector<std::string> out;
  // The 1.1 line is skipped, the line with a note is kept whole, and a record after other text
  // brings its line's start with it.
  EXPECT_EQ(w_extractor__from_dictbuf_x_w_by_keys(&test_c0, 195, text, 1, '1', '2', out, "full-entry"), 3);
  EXPECT_EQ(out[0], "(я.1|в.2)--'мир'");
  EXPECT_EQ(out[1], "(я.1|в.2)--'дом'-«< note >»-");
  EXPECT_EQ(out[2], "x (я.1|в.2)--'сад'");
  // With max 2 the third hit is not taken, and only the first result is checked.
  EXPECT_EQ(w_extractor__from_dictbuf_x_w_by_keys(&test_c0, 2, text, 1, '1', '2', out, "only-word"), 2);
  EXPECT_EQ(out[0], "мир");
  EXPECT_EQ(w_extractor__from_dictbuf_x_w_by_keys(&test_c0, 195, text, 1, '9', '9', out, "full-entry"), 0);
}

TEST(DictsInitializer, ExtractorTakesTheKeyLettersOfTheConfigurationItIsGiven) {
  const std::string text = "(я.1|в.2)--'мир'\n(i.1|s.2)--'peace'\n";
  auto cfg = std::make_unique<molk_config>(test_c0);
  // A copy of test_c0 with the Latin record in slot 1 makes alphabet 1 search for the i and s keys
  // instead of я and в.
  cfg->alphabet_table[1] = alphabet_by_number(2);  // slot 1 holds the Latin record there, not in test_c0
  std::vector<std::string> out;
  EXPECT_EQ(w_extractor__from_dictbuf_x_w_by_keys(cfg.get(), 195, text, 1, '1', '2', out, "only-word"), 1);
  EXPECT_EQ(out[0], "peace");
  EXPECT_EQ(w_extractor__from_dictbuf_x_w_by_keys(&test_c0, 195, text, 1, '1', '2', out, "only-word"), 1);
  EXPECT_EQ(out[0], "мир");
  // Alphabet number 0 yields no records from this text.
  EXPECT_EQ(w_extractor__from_dictbuf_x_w_by_keys(cfg.get(), 195, text, 0, '1', '2', out, "only-word"), 0);
}

}  // namespace
