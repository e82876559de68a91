/*
 * Pins the sign functions to hand-worked digit strings and row blocks. It then checks three
 * thousand random digit strings for signs in 0..9, and for a row-block pyramid whose last row
 * equals the objective sign. block_with and row let a test fill row 0 of a zeroed block and read
 * any row back as text.
 */
#include "numerology/signs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A zero-filled row block of w rows of w bytes with row 0 set.
std::vector<char> block_with(std::string_view row0, uint16_t w) {
  // Zero fill ends every row and leaves the rows below row 0 empty, as the row functions require.
  std::vector<char> b(static_cast<size_t>(w) * w, 0);
  if (!row0.empty()) std::memcpy(b.data(), row0.data(), row0.size());
  return b;
}

// Reads row k up to its NUL terminator; an empty row gives "".
std::string row(const std::vector<char>& b, uint16_t w, int k) { return std::string(b.data() + k * w); }

TEST(PairReduct, SumsBelowTenStayAboveNineFold) {
  EXPECT_EQ(pair_reduct(1, 2), 3);
  // 9 + 9 = 18 folds to 1 + 8 = 9; 5 + 5 = 10 folds to 1.
  EXPECT_EQ(pair_reduct(9, 9), 9);
  EXPECT_EQ(pair_reduct(5, 5), 1);
  EXPECT_EQ(pair_reduct(0, 0), 0);
}

TEST(Signs, WorkedStrings) {
  struct Case {
    const char* digits;
    int obj, subj, fals;
  } cases[] = {
      {"0", 0, 0, 0}, {"9", 9, 9, 9}, {"99", 9, 9, 9}, {"123", 8, 6, 6}, {"", kNoSign, 0, 0},
  };
  // "123" reduces to 3 5, then to 8, for the objective sign; its sum 6 gives the other two. The
  // empty string has no objective sign but gives 0 for the sum-based ones.
  for (const Case& c : cases) {
    EXPECT_EQ(obj_sign_of_str(c.digits), c.obj) << c.digits;
    EXPECT_EQ(subj_sign_of_str(c.digits), c.subj) << c.digits;
    EXPECT_EQ(false_symbolisation_sign_of_str(c.digits), c.fals) << c.digits;
  }
}

TEST(Signs, ADigitSumOfTenReducesToOne) {
  // Every string sums to 10, which reduces to 1 for both signs read from the sum.
  for (const char* digits : {"1234", "55", "19", "4600", "1111111111"}) {
    EXPECT_EQ(sum_sfrs_of_str(digits), 10) << digits;
    // A sum of 10 becomes the text "10", and pair_reduct(1, 0) gives 1.
    EXPECT_EQ(subj_sign_of_str(digits), 1) << digits;
    EXPECT_EQ(false_symbolisation_sign_of_str(digits), 1) << digits;
  }
  // The pyramid's own pairs that sum to 10.
  EXPECT_EQ(obj_sign_of_str("1234"), 2);  // 3 5 7, 8 3 (12), 2 (11)
  EXPECT_EQ(obj_sign_of_str("55"), 1);
  EXPECT_EQ(obj_sign_of_str("19"), 1);
  EXPECT_EQ(pair_reduct(1, 9), 1);
  EXPECT_EQ(pair_reduct(4, 6), 1);
  EXPECT_EQ(obj_sign_of_int(10), 1);
  EXPECT_EQ(simple_sinduct_integer(10), 1);
}

TEST(Signs, PyramidRowsOf123) {
  auto b = block_with("123", 16);
  EXPECT_EQ(create_tritrix(b.data(), 16), 1);
  EXPECT_EQ(row(b, 16, 0), "123");
  EXPECT_EQ(row(b, 16, 1), "35");
  EXPECT_EQ(row(b, 16, 2), "8");
  EXPECT_EQ(row(b, 16, 3), "");
}

TEST(Signs, KroneOf123) {
  // Rows 123, 35 and 8 sum to 6 + 8 + 8 = 22, and the pyramid of "22" gives 4.
  EXPECT_EQ(sum_of_krone("123"), 22);
  EXPECT_EQ(subj_sign_of_krone("123"), 4);
  // Row 123 sums to 6 and row 35 to 8; the one-digit apex row is left out.
  EXPECT_EQ(obj_sign_of_krone("123"), 5);  // "68" -> 5
}

TEST(Signs, KroneOfOneDigitHasNoObjectiveSign) {
  EXPECT_EQ(sum_of_krone("7"), 7);
  // Only a one-digit row exists, so no row gives a sign, and the objective sign of the empty list
  // is kNoSign.
  EXPECT_EQ(obj_sign_of_krone("7"), kNoSign);
  EXPECT_EQ(sign_char(kNoSign), '\0');
}

TEST(Signs, NoSignIsWrittenAsNothingAndKeepsTheRestOfTheRow) {
  std::string r = "s." + std::string(sign_text(obj_sign_of_krone("7"))) + "|i." +
                  std::string(sign_text(subj_sign_of_krone("7")));
  // kNoSign's text is empty, so "|i." follows "s." directly, while the subjective sign 7 is kept.
  EXPECT_EQ(r, "s.|i.7");
  EXPECT_EQ(sign_text(0), "0");
  EXPECT_EQ(sign_text(9), "9");
}

TEST(Signs, OnlyTheFirst95DigitsReduce) {
  const std::string d95(95, '1');
  // Digits past the 95th change neither the objective sign nor the krone sum.
  EXPECT_EQ(obj_sign_of_str(d95 + "9999"), obj_sign_of_str(d95));
  EXPECT_EQ(sum_of_krone(d95 + "99"), sum_of_krone(d95));
}

TEST(Signs, KroneSumOf95NinesDoesNotWrap) {
  // Every row stays all nines since pair_reduct(9, 9) = 9: 9 x 4,560 = 41,040, below 65,535.
  EXPECT_EQ(sum_of_krone(std::string(95, '9')), 9 * (95 * 96 / 2));
}

TEST(Signs, SimpleSinduct) {
  EXPECT_EQ(simple_sinduct_integer(7), 7);
  EXPECT_EQ(simple_sinduct_integer(1234), 2);
  // Unlike obj_sign_of_str, an empty string gives 0 here, not kNoSign.
  EXPECT_EQ(simple_sinduct_digital_string(""), 0);
  EXPECT_EQ(simple_sinduct_digital_string("123"), 8);
  EXPECT_EQ(obj_sign_of_int(1234), 2);
  EXPECT_EQ(sum_sfrs_of_str("99999"), 45);
}

TEST(RowBlocks, TritrixOfOneDigitOrEmptyWritesNothing) {
  for (const char* r0 : {"5", ""}) {
    auto b = block_with(r0, 8);
    create_tritrix(b.data(), 8);
    // Bytes from index 8 on are rows 1 to 7; a row of fewer than two digits starts no pyramid.
    for (size_t i = 8; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << r0;
  }
}

TEST(RowBlocks, TritrixFillsAFullWidthRow) {
  const std::string r0(15, '9');
  auto b = block_with(r0, 16);
  create_tritrix(b.data(), 16);
  // Fifteen nines leave a NUL in the sixteenth byte; the fifteen rows end in "9" at row 14, and
  // row 15 stays empty.
  EXPECT_EQ(row(b, 16, 14), "9");
  EXPECT_EQ(row(b, 16, 15), "");
}

TEST(RowBlocks, Archain) {
  auto b = block_with("99999", 16);
  create_archain(b.data(), 16);
  // Row 1 is the digit sum 45 as text, row 2 is 4 + 5 = 9, and the one-digit row ends the chain.
  EXPECT_EQ(row(b, 16, 1), "45");
  EXPECT_EQ(row(b, 16, 2), "9");
  EXPECT_EQ(row(b, 16, 3), "");
}

TEST(RowBlocks, Sumsint) {
  auto b = block_with("99999", 16);
  create_sumsint(b.data(), 16);
  EXPECT_EQ(row(b, 16, 1), "45");
  EXPECT_EQ(row(b, 16, 2), "9");
  EXPECT_EQ(row(b, 16, 3), "");
}

TEST(RowBlocks, TrueKroneGivesZeroForTen) {
  auto b = block_with("1955", 16);
  create_true_krone(b.data(), 16);
  // 1 + 9 and 5 + 5 make exactly 10 and give '0'; 9 + 5 = 14 folds to 5.
  EXPECT_EQ(row(b, 16, 1), "050");
}

TEST(RowBlocks, FourHundredOneRowReductions) {
  std::vector<char> b(kRowTableLen * kRowTableLen, 0);
  std::memcpy(b.data(), "123", 3);
  non_simple_sinduct_digital_string(b.data());
  EXPECT_STREQ(b.data() + 2 * kRowTableLen, "8");
  std::fill(b.begin(), b.end(), 0);
  std::memcpy(b.data(), "99999", 5);
  non_simple_reduct_digital_string(b.data());
  EXPECT_STREQ(b.data() + kRowTableLen, "45");
  EXPECT_STREQ(b.data() + 2 * kRowTableLen, "9");
  std::fill(b.begin(), b.end(), 0);
  std::memcpy(b.data(), "99999", 5);
  non_simple_sumsint_digital_string(b.data());
  EXPECT_STREQ(b.data() + 2 * kRowTableLen, "9");
}

TEST(SignsProperty, RandomDigitStringsGiveDigitSigns) {
  std::mt19937 gen(20261212);
  // Lengths up to 63 leave the 64-wide block room for each row's NUL.
  std::uniform_int_distribution<int> len_d(1, 63), dig_d(0, 9);
  for (int n = 0; n < 3000; ++n) {
    std::string s(len_d(gen), '0');
    for (char& c : s) c = static_cast<char>('0' + dig_d(gen));
    const int o = obj_sign_of_str(s), sub = subj_sign_of_str(s), f = false_symbolisation_sign_of_str(s);
    for (int sign : {o, sub, f, subj_sign_of_krone(s)}) ASSERT_TRUE(sign >= 0 && sign <= 9) << s;
    // A one-digit string has kNoSign as its krone objective sign, so that sign is range-checked
    // only from two digits on.
    if (s.size() >= 2) {
      ASSERT_TRUE(obj_sign_of_krone(s) >= 0 && obj_sign_of_krone(s) <= 9) << s;
    }
    const std::string sum = std::to_string(sum_sfrs_of_str(s));
    ASSERT_EQ(sub, obj_sign_of_str(sum)) << s;
    // the pyramid rows of a row block agree with the apex
    auto b = block_with(s, 64);
    create_tritrix(b.data(), 64);
    // A string of n digits has its apex in row n - 1, which must hold the objective sign.
    ASSERT_EQ(row(b, 64, static_cast<int>(s.size()) - 1), std::string(1, static_cast<char>('0' + o))) << s;
  }
}

}  // namespace
