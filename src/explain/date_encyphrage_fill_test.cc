/*
 * Checks each filling step on the sample date and on smaller records, comparing exact rows,
 * counts, texts and stage lists. encyph_record builds a record from a name, six unit texts, a view
 * and a selection. sample_record gives the sample date 5, 7, 9, 1, 2, 1990. Every test runs inside
 * a config_sandbox with the shared test_c0 configuration. Console notices are captured from
 * standard output and found by their opening words. Bounds are checked by driving fields to their
 * limits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "explain/date_encyphrage.h"
#include "explain/date_encyphrage_test_util.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// Two-digit units pass unchanged. Empty units add nothing, so a date alone gives an eight-digit
// sequence.
TEST(DateEncyphrage, TimeSequencePadsOneDigitUnitsButNotTheYear) {
  config_sandbox sb;
  struct Case {
    const char *s, *mi, *h, *d, *mo, *y;
    const char* seq;
  } cases[] = {
      {"5", "7", "9", "1", "2", "1990", "05070901021990"},
      {"30", "12", "23", "21", "03", "1990", "30122321031990"},
      {"", "", "", "1", "2", "1990", "01021990"},  // no time of day
      {"", "", "", "", "", "5", "5"},              // a one-digit year stays as it is
  };
  for (const Case& c : cases) {
    auto r = encyph_record("Анна", c.s, c.mi, c.h, c.d, c.mo, c.y, 1);
    EXPECT_STREQ(r->time_seq, c.seq);
    EXPECT_STREQ(r->pyramid[0], c.seq);
  }
  // The sample date used by the later tests; its unit values come from the unit texts.
  auto r = sample_record(1);
  EXPECT_EQ(r->second_val, 5);
  EXPECT_EQ(r->minute_val, 7);
  EXPECT_EQ(r->hour_val, 9);
  EXPECT_EQ(r->day_val, 1);
  EXPECT_EQ(r->month_val, 2);
  EXPECT_EQ(r->year_val, 1990);
}

TEST(DateEncyphrage, PyramidCountsSumsAndDigitTextsOfTheSampleDate) {
  config_sandbox sb;
  auto r = sample_record(1);
  // The fourteen digits of "05070901021990" give fourteen rows down to the apex.
  ASSERT_EQ(r->row_count, 14);
  EXPECT_STREQ(r->pyramid[1], "5577991123199");
  EXPECT_STREQ(r->pyramid[12], "99");
  EXPECT_STREQ(r->pyramid[13], "9");
  EXPECT_EQ(r->general_quality, 9);
  // The totals add up to 105, the 14 + 13 + ... + 1 cells of the pyramid.
  const int32_t totals[10] = {6, 12, 6, 16, 10, 13, 9, 7, 8, 18};
  for (int d = 0; d < 10; ++d) EXPECT_EQ(r->totals[d], totals[d]) << d;
  EXPECT_EQ(r->counts[0][0], 6u);
  // The end marks sit at row 14, just behind the last row.
  EXPECT_EQ(r->counts[14][0], kEncCountsEnd);
  EXPECT_EQ(r->row_sums[0][0], 43);
  EXPECT_EQ(r->row_sums[0][1], 7);
  EXPECT_EQ(r->row_sums[13][0], 9);
  EXPECT_EQ(r->row_sums[14][0], 0);  // ends the list
  // The total 506 gives 11 by its digit sum and then 2.
  EXPECT_EQ(r->row_sums_total, 506);
  EXPECT_EQ(r->row_sums_total_sign, 2);
  EXPECT_EQ(std::string(r->digit_texts[1]), std::string(12, '1'));
  EXPECT_EQ(std::string(r->neg_digit_texts[1]), "- " + std::string(12, '8'));
  // 0 and 9 are their own complements, so their negative texts repeat the digit itself.
  EXPECT_EQ(std::string(r->neg_digit_texts[0]), "- 000000");
  EXPECT_EQ(std::string(r->neg_digit_texts[9]), "- " + std::string(18, '9'));
  // Views 1 to 3 fill no more than that.
  EXPECT_STREQ(r->onelined_cipher, "");
  EXPECT_STREQ(r->pairs_table, "");
}

TEST(DateEncyphrage, SectionStepsOfTheSampleDate) {
  config_sandbox sb;
  fixed_today today;
  auto r = sample_record(6, "A");
  // The expected age holds only for the current day that fixed_today sets.
  EXPECT_NEAR(r->current_age, 36.0 + 311.0 / 365.0, 1e-4);
  // Digits 1 to 9 come first and 0 last, each text as long as its digit's total.
  EXPECT_STREQ(r->onelined_cipher,
               "111111111111-222222-3333333333333333-4444444444-5555555555555-666666666-7777777-88888888-"
               "999999999999999999-000000");
  EXPECT_EQ(std::string(r->abilities[1]), [] {
    std::string s;
    for (int i = 0; i < 12; ++i) s += "+ ";
    return s;
  }());
  // There is one mark per row: the 1s of a row that holds 1, and a dot for each row without one.
  EXPECT_STREQ(r->cells[1], "11111111111.....1...");
  EXPECT_STREQ(r->neg_cells[1], "¬ 88888888888.....8...");
  EXPECT_STREQ(r->cells[0], "000000.............");
  // 9 is its own complement, so only the prefix tells this negative cell from the cell.
  EXPECT_STREQ(r->neg_cells[9], "¬ 9999999999.9.9.999.999");
  const int32_t stages_147[] = {3, 8, 13, 17, 20, 21, 22, 24, 25, 26, 28, 29, 29, 29, -1};
  const int32_t stages_159[] = {6, 15, 22, 27, 29, 31, 31, 32, 32, 35, 38, 40, 42, 43, -1};
  for (int k = 0; k < 15; ++k) {
    EXPECT_EQ(r->line_stages[0][k], stages_147[k]) << k;
    EXPECT_EQ(r->line_stages[7][k], stages_159[k]) << k;
  }
  // The sort is ascending by sum, so the first text is the weakest pair and the last the
  // strongest.
  EXPECT_STREQ(r->pair_texts[0], "[ 0-2 : 12 ]    ");  // the weakest pair first
  EXPECT_STREQ(r->pair_texts[44], "[ 3-9 : 34 ]    ");
  // Each column rises from bottom to top, and every cell is cut to 14 bytes; the strongest pair
  // stands top right.
  EXPECT_EQ(std::string(r->pairs_table),
            "[ 0-4 : 16 ]  [ 2-5 : 19 ]  [ 5-6 : 22 ]  [ 7-9 : 25 ]  [ 3-9 : 34 ]  \n"
            "[ 7-8 : 15 ]  [ 0-5 : 19 ]  [ 0-3 : 22 ]  [ 3-6 : 25 ]  [ 5-9 : 31 ]  \n"
            "[ 2-6 : 15 ]  [ 4-8 : 18 ]  [ 1-4 : 22 ]  [ 1-5 : 25 ]  [ 1-9 : 30 ]  \n"
            "[ 0-6 : 15 ]  [ 0-1 : 18 ]  [ 1-6 : 21 ]  [ 2-9 : 24 ]  [ 3-5 : 29 ]  \n"
            "[ 2-8 : 14 ]  [ 1-2 : 18 ]  [ 5-8 : 21 ]  [ 3-8 : 24 ]  [ 1-3 : 28 ]  \n"
            "[ 0-8 : 14 ]  [ 4-7 : 17 ]  [ 1-8 : 20 ]  [ 0-9 : 24 ]  [ 4-9 : 28 ]  \n"
            "[ 2-7 : 13 ]  [ 6-8 : 17 ]  [ 5-7 : 20 ]  [ 3-7 : 23 ]  [ 6-9 : 27 ]  \n"
            "[ 0-7 : 13 ]  [ 2-4 : 16 ]  [ 1-7 : 19 ]  [ 4-5 : 23 ]  [ 8-9 : 26 ]  \n"
            "[ 0-2 : 12 ]  [ 6-7 : 16 ]  [ 4-6 : 19 ]  [ 2-3 : 22 ]  [ 3-4 : 26 ]  \n");
  EXPECT_EQ(r->day_sign, 1);
  EXPECT_EQ(r->month_sign, 2);
  EXPECT_EQ(r->year_sign, 1);  // 1990 -> 199 -> 19 -> 1
  // The signs are combined as digit texts: 1 and 2 give "12", 2 and 1 give "21", and the two 3s
  // give "33".
  EXPECT_EQ(r->day_month_sign, 3);
  EXPECT_EQ(r->month_year_sign, 3);
  EXPECT_EQ(r->social_sign, 6);
  EXPECT_EQ(r->outer_path_sign, 7);  // the row-sum signs "75594894261599" without the last
}

TEST(DateEncyphrage, EachSelectionCharacterFillsItsOwnStep) {
  config_sandbox sb;
  auto r = sample_record(6, "4");
  // Only the pairs step ran; every other field keeps the value the prepared record was given.
  EXPECT_NE(r->pairs_table[0], '\0');
  EXPECT_STREQ(r->onelined_cipher, "");
  EXPECT_STREQ(r->abilities[1], "");
  EXPECT_STREQ(r->cells[1], "");
  EXPECT_EQ(r->line_stages[0][0], 0);
  EXPECT_EQ(r->social_sign, 0);
  EXPECT_TRUE(r->name_workings.empty());
  // The sequenced view alone still gets its cells; views 4 and 5 fill like view 6.
  EXPECT_STREQ(sample_record(6, "S")->cells[1], "11111111111.....1...");
  EXPECT_EQ(sample_record(4, "5")->social_sign, 6);
  EXPECT_EQ(sample_record(5, "7")->outer_path_sign, 7);
}

TEST(DateEncyphrage, SmallPyramidStagesAndThoughtRows) {
  config_sandbox sb;
  // A three-digit year alone makes a pyramid of three rows, small enough to trace by hand.
  auto r = encyph_record("Ли Ан", "", "", "", "", "", "123", 6, "A");
  ASSERT_EQ(r->row_count, 3);  // "123", "35", "8"
  const int32_t line_123[] = {3, 4, 4, -1};
  const int32_t line_357[] = {1, 3, 3, -1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r->line_stages[3][k], line_123[k]);
    EXPECT_EQ(r->line_stages[6][k], line_357[k]);
  }
  EXPECT_STREQ(r->cells[3], "33.");
  EXPECT_STREQ(r->neg_cells[3], "¬ 66.");
  EXPECT_EQ(r->outer_path_sign, 5);  // "688" -> "68" -> 14 -> 5
}

TEST(DateEncyphrage, AbilitiesUpToTheLimitThenTheErrorText) {
  struct Case {
    int32_t count;
    std::string text;
  } cases[] = {
      {0, ""},
      {3, "+ + + "},
      {50, [] {
         std::string s;
         for (int i = 0; i < 50; ++i) s += "+ ";
         return s;
       }()},
      {51, " error: digits amount exceeds limit of 50! "},
      {4950, " error: digits amount exceeds limit of 50! "},
  };
  for (const Case& c : cases) {
    char dst[kEncAbilitySize];
    // The field is filled with 'x' first, so the check also shows that each text ends with a
    // terminator.
    std::memset(dst, 'x', sizeof dst);
    fill_one_abil(c.count, dst);
    EXPECT_EQ(std::string(dst), c.text) << c.count;
  }
}

// Every text of the record ends inside its field.
template <size_t N>
bool terminated(const char (&f)[N]) {
  return strnlen(f, N) < N;
}

TEST(DateEncyphrage, LongUnitTextsAreCutOrRefusedNeverOverrun) {
  config_sandbox sb;
  // Six texts of 16 digits: 96 digits fit the sequence; totals pass every text field.
  const std::string sixteen = "9999999999999999";
  // A 300-byte name pushes the short name to its field limit.
  auto r = encyph_record(std::string(300, 'z') + " w", sixteen, sixteen, sixteen, sixteen, sixteen, sixteen, 6, "A");
  // 96 nines make 96 rows; the total of 96 * 97 / 2 = 4656 goes past every stroke, cell and
  // ability limit.
  ASSERT_EQ(r->row_count, 96);
  EXPECT_EQ(r->totals[9], 96 * 97 / 2);
  EXPECT_EQ(strlen(r->digit_texts[9]), kEncTextSize - 1);
  EXPECT_EQ(strlen(r->neg_digit_texts[9]), kEncTextSize - 1);
  EXPECT_EQ(strlen(r->cells[9]), kEncTextSize - 1);
  EXPECT_EQ(std::string(r->abilities[9]), " error: digits amount exceeds limit of 50! ");
  EXPECT_EQ(r->line_stages[2][95], 96 * 97 / 2);  // 3 - 6 - 9
  EXPECT_EQ(r->line_stages[2][96], -1);
  EXPECT_LE(strlen(r->short_name), kEncShortNameSize - 1);
  for (int d = 0; d < 10; ++d)
    EXPECT_TRUE(terminated(r->abilities[d]) && terminated(r->cells[d]) && terminated(r->neg_cells[d]));
  EXPECT_TRUE(terminated(r->onelined_cipher) && terminated(r->pairs_table));
  // Texts longer than a unit field are cut to it; 17 digits each no longer fit the sequence.
  const std::string long_text(40, '7');
  auto cut = encyph_record("Анна", long_text, long_text, long_text, long_text, long_text, long_text, 0);
  // Forty 7s per unit are cut to 19 bytes when the record is prepared.
  EXPECT_EQ(strlen(cut->second), kEncUnitSize - 1);
  testing::internal::CaptureStdout();
  const std::string seventeen(17, '1');
  struct Case {
    std::string s, y;
  } refused[] = {{seventeen, seventeen}, {"", ""}};
  for (const Case& c : refused) {
    auto q = encyph_record("Анна", c.s, c.s, c.s, c.s, c.s, c.y, 0);
    EXPECT_EQ(fill_date_encyphrage(q.get(), 6, "A", &test_c0), 0);
    // A refused sequence leaves no rows and an empty time sequence.
    EXPECT_EQ(q->row_count, 0);
    EXPECT_STREQ(q->time_seq, "");
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("> хроно-метка энцифража"), std::string::npos);
}

TEST(DateEncyphrage, NonDigitIsReportedAndNotCounted) {
  config_sandbox sb;
  testing::internal::CaptureStdout();
  auto r = encyph_record("Анна", "", "", "", "", "", "19x0", 1);
  const std::string out = testing::internal::GetCapturedStdout();
  // The 'x' stands at index 2 of row 0, which the notice names.
  EXPECT_NE(out.find("error: raw_out_p[0][2] -'x'- is not a digit\n"), std::string::npos);
  int32_t all = 0;
  for (int d = 0; d < 10; ++d) all += r->totals[d];
  EXPECT_EQ(all, 10 - 1);  // four rows of 4, 3, 2 and 1 signs, less the 'x'
}

TEST(DateEncyphrage, ShortNameAndTheNoNameMarks) {
  config_sandbox sb;
  struct Case {
    int lang;
    std::string name, short_name, name_after;
  } cases[] = {
      {1, "A", "(non-named)", "(non-named)"},
      {0, "Я", "(без-имени)", "(без-имени)"},  // one sign of two bytes is still one character
      {0, "", "(без-имени)", "(без-имени)"},
      {0, "Анна", "Анна", "Анна"},
      {1, "a b c d e f g h", "a b c d e f ", "a b c d e f g h"},  // up to and including the sixth blank
  };
  for (const Case& c : cases) {
    // The language flag picks which no-name mark is written.
    test_c0.menu_lang_flag = c.lang;
    auto r = encyph_record(c.name, "", "", "", "1", "2", "1990", 1);
    EXPECT_EQ(std::string(r->short_name), c.short_name) << c.name;
    EXPECT_EQ(std::string(r->name), c.name_after) << c.name;
    // fill_name_encyphrage refuses both marks and works every real name.
    EXPECT_EQ(fill_name_encyphrage(r.get(), &test_c0), c.short_name.starts_with("(") ? 0 : 1) << c.name;
  }
  // A long name is cut at 127 bytes, never inside a sign.
  std::string cyrillic;
  for (int i = 0; i < 100; ++i) cyrillic += "ж";
  auto r = encyph_record(cyrillic, "", "", "", "1", "2", "1990", 1);
  // Each ж takes two bytes, and 127 bytes would split the 64th, so the short name keeps 63 signs
  // in 126 bytes.
  EXPECT_EQ(strlen(r->short_name), 126u);
}

TEST(DateEncyphrage, NameWorkingsAreKeptForTheReport) {
  config_sandbox sb;
  test_c0.words_output_view_flag = 1;
  testing::internal::CaptureStdout();
  auto r = sample_record(6, "N", "Анна Ли, Rose 7");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(global_buf.len(), 0u);  // the buffer is left as it was
  std::string workings = r->name_workings;
  // Colour escapes are removed before the words are searched for.
  filter_colors_out(workings);
  EXPECT_NE(workings.find("'анна'"), std::string::npos);  // capitals lowered
  EXPECT_NE(workings.find("'rose'"), std::string::npos);
  EXPECT_EQ(workings.find("'ли'"), std::string::npos);  // words of two letters are dropped
  EXPECT_LT(workings.find("'анна'"), workings.find("'rose'"));
  // The cleaned name text starts with a letter, not a blank, and has lost the two-letter word.
  EXPECT_EQ(std::string(r->name_text).find_first_not_of(' '), 0u);
  EXPECT_EQ(std::string(r->name_text).find("Ли"), std::string::npos);
}

TEST(DateEncyphrage, UnknownViewFillsNothing) {
  config_sandbox sb;
  testing::internal::CaptureStdout();
  // Views 0 and 7 lie just outside the range 1 to 6.
  for (int view : {0, 7}) {
    auto r = encyph_record("Анна", "5", "7", "9", "1", "2", "1990", 0);
    EXPECT_EQ(fill_date_encyphrage(r.get(), view, "A", &test_c0), 0);
    EXPECT_STREQ(r->time_seq, "");
    // The short name is still empty because the view is checked before the name is shortened.
    EXPECT_STREQ(r->short_name, "");
  }
  EXPECT_NE(testing::internal::GetCapturedStdout().find("> неверная установка;"),
            std::string::npos);
}

}  // namespace
