/*
 * Tests the cipher pass and the portrait record on fixed names whose expected numbers are worked
 * out case by case. Each fixture test fixes the portrait day first and unfixes it at the end, and
 * each case writes the settings it needs (name type, order, language, trine set) into test_c0 just
 * before its fill. The checks run from the time name and tritrix through inns, twines and trines
 * to the time mark krona, initials and age. Word slots and word lists are then tested apart from
 * any fill, for their caps, their copies and the blanking of control bytes.
 */
#include "portraits/cipher_fill.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "numerology/signs.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/config_test_util.h"

namespace {

// Every test runs on the default configuration and on 12.12.2026.
class CipherFill : public ::testing::Test {
 protected:
  // Every expected age below is counted to the fixed day, so it must be in place before any fill;
  // TearDown pairs it with molk_time_unfix.
  void SetUp() override { fix_portrait_day(); }
  void TearDown() override { molk_time_unfix(); }

  // Parses typed under name type `type` and fills a fresh record.
  std::unique_ptr<time_portrait> fill(std::string_view typed, int type = kNameTypeModerno) {
    // The name type is written into the shared test_c0 on every call, so a case that passes no
    // type gets kNameTypeModerno, not the type an earlier case left there.
    test_c0.calendaric_name_type_flag = type;
    return filled_portrait(typed);
  }

  // A member, so it is built before and destroyed after each test of the fixture.
  config_sandbox sb;
};

// Joins only the first row_count rows with " / ", the form the expected rows are written in.
std::string tritrix_rows(const vremen_record& v) {
  std::string out;
  for (int k = 0; k < v.row_count; ++k) out += (k ? " / " : "") + std::string(v.tritrix[k]);
  return out;
}

// Joins every krona layer, layer 0 first, with single blanks, so each expected line shows all
// eight groups.
std::string krona_layers(const vrem_record& v) {
  std::string out;
  for (int l = 0; l < kKronaLayers; ++l) out.append(l ? " " : "").append(v.krona[l]);
  return out;
}

// The expected rows shrink by one digit down to one, so n digits give n rows and n(n+1)/2 digits:
// 05031990 gives 36, and 3+5+0+3+2+4+5+4+1+9 is 36. The totals with charges agree with an inn's
// total plus the charges of its five inn twines: for inn 1 of the first case, 5 + 3 (0-1) + 5
// (1-9) + 2 (4-6) + 3 (3-7) + 0 (2-8) = 18.
TEST_F(CipherFill, TimeNamesTritrixSignsAndInns) {
  struct Case {
    const char* typed;
    int type;
    const char* digits;
    const char* rows;
    const char* row_signs;
    int subjective, objective, krone_subjective, krone_objective;
    int totals[10];
    int totals_with_charges[10];
  } cases[] = {
      {"05.03.1990 anna", 7, "05031990", "05031990 / 5534199 / 187519 / 96361 / 6997 / 697 / 67 / 4", "9947444",
       9, 4, 8, 9,
       {3, 5, 0, 3, 2, 4, 5, 4, 1, 9},
       {3, 18, 10, 14, 15, 14, 18, 18, 12, 18}},
      {"30:12/05.03.1990 anna", 7, "301205031990",
       "301205031990 / 31325534199 / 4457187519 / 893896361 / 83286997 / 2515697 / 766267 / 43884 / 7273 / 991 / 91 / 1",
       "69687879111", 6, 1, 8, 2,
       {4, 11, 6, 10, 5, 7, 7, 8, 7, 13},
       {4, 45, 35, 42, 38, 36, 37, 38, 39, 42}},
      // All eight parts under name type 8: the last part is the tertia.
      {"12.11.40:06:10/22.07.2024", 8, "121140061022072024",
       "121140061022072024 / 33254067124279226 / 6579464836697248 / 237411329367963 / 51252452394769 / "
       "6377697534246 / 915467387661 / 16914126437 / 7615538171 / 476182988 / 24791287 / 6271316 / 898447 / "
       "88382 / 7221 / 943 / 47 / 2",
       "82431698884842372", 8, 2, 6, 2,
       {6, 21, 26, 16, 21, 9, 22, 23, 13, 14},
       {6, 91, 89, 79, 88, 74, 85, 89, 84, 81}},
      // One digit: no row sign, and the krone has no objective sign at all.
      {"5", 7, "5", "5", "", 5, 5, 5, kNoSign, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto tp = fill(c.typed, c.type);
    const vremen_record& v = tp->vremen;
    EXPECT_STREQ(tp->mark.time_name_digits, c.digits);
    // Each tritrix row is one digit shorter than the one above it and the last has one digit, so
    // the row count equals the digit count.
    EXPECT_EQ(v.row_count, static_cast<int>(std::strlen(c.digits)));
    EXPECT_EQ(tritrix_rows(v), c.rows);
    EXPECT_STREQ(v.row_signs, c.row_signs);
    // One word per row sign, so a name with no row sign, like the one-digit case, must leave
    // row_words empty.
    EXPECT_EQ(v.row_words.size(), std::strlen(c.row_signs));
    EXPECT_EQ(v.subjective_sign, c.subjective);
    EXPECT_EQ(v.objective_sign, c.objective);
    EXPECT_EQ(v.krone_subjective_sign, c.krone_subjective);
    EXPECT_EQ(v.krone_objective_sign, c.krone_objective);
    // A -1 in the row after the last marks the end of the digit counts; the inn row counts below
    // carry the same end mark.
    EXPECT_EQ(v.digit_counts[v.row_count][0], -1);
    int all = 0;
    for (int d = 0; d < 10; ++d) {
      const const_qualt& inn = tp->inns[d];
      EXPECT_EQ(inn.p_sign, '0' + d);
      // Inns 0 and 9 are their own complement; every other inn d pairs with 9 - d, so 3 pairs with
      // 6.
      EXPECT_EQ(inn.complement_sign, '0' + (d == 0 || d == 9 ? d : 9 - d));
      EXPECT_EQ(inn.total, c.totals[d]) << "inn " << d;
      EXPECT_EQ(inn.total_with_charges, c.totals_with_charges[d]) << "inn " << d;
      int column = 0;
      // An inn's row counts are column d of the digit counts, and their sum must be the inn's
      // total.
      for (int k = 0; k < v.row_count; ++k) {
        EXPECT_EQ(inn.row_counts[k], v.digit_counts[k][d]);
        column += v.digit_counts[k][d];
      }
      EXPECT_EQ(inn.row_counts[v.row_count], -1);
      EXPECT_EQ(column, inn.total);
      all += inn.total;
    }
    // The inns share every tritrix digit among them, so their totals add up to n(n+1)/2: 36 for 8
    // rows, 78 for 12, 171 for 18 and 1 for one.
    EXPECT_EQ(all, v.row_count * (v.row_count + 1) / 2);
  }
}

// kNoSign must print as empty text, so a view that prints every sign shows nothing for the missing
// one.
TEST_F(CipherFill, OneDigitNameCarriesNoSignAsNoSign) {
  auto tp = fill("7");
  const vremen_record& v = tp->vremen;
  EXPECT_EQ(v.krone_objective_sign, kNoSign);
  EXPECT_EQ(sign_text(v.krone_objective_sign), "");
  EXPECT_EQ(v.row_signs[0], 0);
  EXPECT_TRUE(v.row_words.empty());
  // Every inn's row counts end with -1 right after row 0, the only row; digit 7 is counted once
  // there and digit 3 not at all.
  for (const const_qualt& inn : tp->inns) EXPECT_EQ(inn.row_counts[1], -1);
  EXPECT_EQ(tp->inns[7].row_counts[0], 1);
  EXPECT_EQ(tp->inns[3].row_counts[0], 0);

  // A mark with no digits at all (never typed, but a caller may build one) has no sign anywhere.
  chronomark none{};
  // A value-initialised chronomark has no digits; the fill must still run, leave no rows, give
  // kNoSign for all four signs, and still fill the default trine set, with zero force and zero row
  // sums.
  auto empty = new_time_portrait(none, &test_c0);
  fill_time_portrait(empty.get(), &test_c0);
  const vremen_record& e = empty->vremen;
  EXPECT_EQ(e.row_count, 0);
  for (int s : {e.subjective_sign, e.objective_sign, e.krone_subjective_sign, e.krone_objective_sign})
    EXPECT_EQ(s, kNoSign);
  EXPECT_EQ(empty->trines[0].force, 0);
  EXPECT_EQ(empty->trines[0].first_row_sum, 0);
}

// Each inn d from 1 to 9 holds five pairs whose two digits add up to d or d + 9 (for inn 1: 0+1,
// 1+9, 4+6, 3+7, 2+8) in the order of kOrder; inn 0 has no twines, so its five slots keep empty
// pair texts.
TEST_F(CipherFill, InnTwinesInTheirFixedOrder) {
  static const char* const kOrder[10][5] = {
      {"", "", "", "", ""},
      {"0-1", "1-9", "4-6", "3-7", "2-8"}, {"0-2", "2-9", "5-6", "4-7", "3-8"},
      {"0-3", "3-9", "1-2", "5-7", "4-8"}, {"0-4", "4-9", "6-7", "1-3", "5-8"},
      {"0-5", "5-9", "2-3", "6-8", "1-4"}, {"0-6", "6-9", "7-8", "2-4", "1-5"},
      {"0-7", "7-9", "3-4", "2-5", "1-6"}, {"0-8", "8-9", "3-5", "2-6", "1-7"},
      {"0-9", "1-8", "4-5", "3-6", "2-7"},
  };
  auto tp = fill("05.03.1990 anna");
  for (int d = 0; d < 10; ++d)
    for (int k = 0; k < kInnTwineCount; ++k) {
      const compen_qualt& tw = tp->inns[d].inn_twines[k];
      EXPECT_STREQ(tw.pair_text, kOrder[d][k]) << "inn " << d << " twine " << k;
      // Only inns 1 to 9 have a root sign; the slots of inn 0 are checked for a zero charge
      // instead.
      if (d > 0) {
        EXPECT_EQ(tw.root_sign, '0' + d);
      } else {
        EXPECT_EQ(tw.charge, 0);
      }
    }
}

// The 45 twines hold the pairs a < b in order, those of 0 first: 0-1 is index 0, 0-9 index 8, 1-2
// index 9 and 8-9 index 44. The expected values agree with a distance of b - a - 1, a root that is
// the digit sum of a + b taken down to one digit (1-9 gives 10, so 1; 8-9 gives 17, so 8), and
// charge_with_root as charge plus root_total, 3 + 5 = 8 for 0-1.
TEST_F(CipherFill, TwinesAndTheirCharges) {
  // Totals of 05.03.1990: 0:3 1:5 2:0 3:3 4:2 5:4 6:5 7:4 8:1 9:9.
  struct Case {
    int index;
    const char* pair;
    int distance, root, root_total, charge, charge_with_root;
  } cases[] = {
      {0, "0-1", 0, 1, 5, 3, 8},
      {7, "0-8", 7, 8, 1, 3, 4},   // a pair with 0 takes inn 0's total even when inn b has fewer
      {16, "1-9", 7, 1, 5, 5, 10}, // a pair with 9 roots in a, the smaller total charges
      {9, "1-2", 0, 3, 3, 0, 3},
      {44, "8-9", 0, 8, 1, 1, 2},
  };
  auto tp = fill("05.03.1990 anna");
  for (const Case& c : cases) {
    const compen_qualt& tw = tp->twines[c.index];
    EXPECT_STREQ(tw.pair_text, c.pair);
    EXPECT_EQ(tw.distance, c.distance) << c.pair;
    EXPECT_EQ(tw.root_sign, '0' + c.root) << c.pair;
    EXPECT_EQ(tw.root_total, c.root_total) << c.pair;
    EXPECT_EQ(tw.charge, c.charge) << c.pair;
    EXPECT_EQ(tw.charge_with_root, c.charge_with_root) << c.pair;
  }
}

// The force of a trine agrees with the sum of its three inn totals: 147 gives 5 + 2 + 4 = 11. Each
// row sum counts the trine's digits in one tritrix row (row 2, 187519, holds 1, 7 and 1, so 3),
// and the eight row sums add up to the force again; the slot past the last row stays 0.
TEST_F(CipherFill, TrineOfTheSimpleSet) {
  auto tp = fill("05.03.1990 anna");
  ASSERT_EQ(tp->trines.size(), static_cast<size_t>(kSimpleTrineCount));
  const triqualt& t = tp->trines[0];
  EXPECT_STREQ(t.trine_text, "147");
  EXPECT_EQ(t.force, 11);
  // The typed order comes first, in brackets, then the other five permutations in increasing
  // order; chosen takes the first three of them.
  EXPECT_STREQ(t.permutations_line, "[147]--174--417--471--714--741");
  const char* signs = "714147";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.permutations[i].sign[0], signs[i]) << i;
  EXPECT_EQ(t.subjective_key, '3');
  EXPECT_STREQ(t.objective_keys, "714");
  EXPECT_EQ(t.first_row_sum, 1);
  const int row_sums[] = {1, 2, 3, 1, 1, 1, 1, 1, 0};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(t.row_sums[k], row_sums[k]) << k;
  const char* keys[] = {"37", "31", "34"};
  const char* digits[] = {"1-4-7", "1-7-4", "4-1-7"};
  for (int k = 0; k < 3; ++k) {
    EXPECT_STREQ(t.chosen[k].key, keys[k]);
    EXPECT_STREQ(t.chosen[k].digits, digits[k]);
  }
  // Pins the places of two later trines of the simple set, so any change in the order of that set
  // shows here.
  EXPECT_STREQ(tp->trines[16].trine_text, "012");
  EXPECT_STREQ(tp->trines[19].trine_text, "048");
}

// Set flag 2 gives all 120 trines of three different digits in increasing order, flag 3 the manual
// set read up to trines_manual_count, and flag 0 none at all.
TEST_F(CipherFill, TrinesSets) {
  struct Case {
    int flag;
    int manual_count;
    const char* manual[4];
    std::string expected;  // the trine texts, blank-separated
  } cases[] = {
      {2, 0, {}, ""},  // checked below: all 120 in increasing order
      {3, 0, {"147"}, ""},                             // a manual set of 0 trines fills none
      {3, 2, {"789", "012"}, "789 012"},
      {3, 4, {"123", "456"}, "123 456"},               // a count beyond the stored trines stops at the first empty slot
      {3, -5, {"123"}, ""},
      {3, 500, {"369"}, "369"},                         // a count past the room reads no further than the trines stored
      {0, 3, {"123"}, ""},                              // no set: no trines
  };
  for (const Case& c : cases) {
    test_c0.portrait_trines_set__flag = c.flag;
    // The manual set is cleared for every case, so texts copied in by an earlier case cannot show
    // up as stored trines in a later one.
    std::memset(test_c0.trines_manual_set, 0, sizeof test_c0.trines_manual_set);
    for (int i = 0; i < 4 && c.manual[i]; ++i) std::strcpy(test_c0.trines_manual_set[i], c.manual[i]);
    test_c0.trines_manual_count = c.manual_count;
    auto tp = fill("05.03.1990");
    if (c.flag == 2) {
      ASSERT_EQ(tp->trines.size(), 120u);
      EXPECT_STREQ(tp->trines[0].trine_text, "012");
      EXPECT_STREQ(tp->trines[1].trine_text, "013");
      EXPECT_STREQ(tp->trines[119].trine_text, "789");
      // Under 05.03.1990, 789 has force 4 + 1 + 9 = 14, from the totals of inns 7, 8 and 9.
      EXPECT_EQ(tp->trines[119].force, 14);
      continue;
    }
    std::string texts;
    // An empty expected string means that the fill made no trines at all.
    for (const triqualt& t : tp->trines) texts.append(texts.empty() ? "" : " ").append(t.trine_text);
    EXPECT_EQ(texts, c.expected) << c.flag << " " << c.manual_count;
  }
}

// Each part not typed has the value -1, quarta first. The krona has layers of 8 down to 1 signs,
// one place per part in layer 0 and one per pair of neighbours below it, with '-' wherever a part
// not typed takes part: 05.03.1990 fills the last three places of layer 0, and every layer after
// one with a single sign is all '-'.
TEST_F(CipherFill, TimeMarkKrona) {
  struct Case {
    const char* typed;
    int type;
    const char* values;  // part values, quarta first
    const char* layers;
  } cases[] = {
      {"05.03.1990 anna", 7, "-1 -1 -1 -1 -1 5 3 1990", "-----531 -----84 -----3 ----- ---- --- -- -"},
      {"30:12/05.03.1990", 7, "-1 -1 -1 30 12 5 3 1990", "---33531 ---6884 ---573 ---31 ---4 --- -- -"},
      {"1990", 7, "-1 -1 -1 -1 -1 -1 -1 1990", "-------1 ------- ------ ----- ---- --- -- -"},
      {"12.11.40:06:10/22.07.2024", 8, "12 11 40 6 10 22 7 2024", "32461473 5617521 278373 96211 6832 525 77 5"},
      // Eight parts typed under name type 7: the quarta has no text, so no sign.
      {"1.999.40:06:10/22.07.2024", 7, "-1 999 40 6 10 22 7 2024", "-9461473 -417521 -58373 -4211 -632 -95 -5 -"},
      // Years beyond 32 bits are years all the same.
      {"2147483648", 7, "-1 -1 -1 -1 -1 -1 -1 2147483648", "-------4 ------- ------ ----- ---- --- -- -"},
      {"999999999999999", 7, "-1 -1 -1 -1 -1 -1 -1 999999999999999", "-------9 ------- ------ ----- ---- --- -- -"},
  };
  for (const Case& c : cases) {
    auto tp = fill(c.typed, c.type);
    std::string values;
    for (int i = 0; i < kTimeMarkParts; ++i)
      values.append(i ? " " : "").append(std::to_string(tp->vrem.part_values[i]));
    EXPECT_EQ(values, c.values) << c.typed;
    EXPECT_EQ(krona_layers(tp->vrem), c.layers) << c.typed;
  }
}

// Parts not typed show as xx in the initials line, while a typed part keeps its own text, 0999
// included; the labels follow menu_lang_flag, 0 giving the Cyrillic letters. The first case
// expects 36 years plus 9 months and 7 days, counted as 30-day months over a 365-day year;
// 20.12.2026 lies eight days after the fixed day and gives -8/365.
TEST_F(CipherFill, InitialsAndAge) {
  struct Case {
    const char* typed;
    int type, lang;
    const char* line;
    const char* labels;
    float age;
  } cases[] = {
      {"05.03.1990 anna", 7, 0, " xx'xx' [xx:xx:xx] --- 05.03.1990 ", "к  т    с  м  ч       д  м  г    ",
       36.0f + (9 * 30 + 7) / 365.0f},
      {"30:12/05.03.1990 anna", 7, 1, " xx'xx' [xx:30:12] --- 05.03.1990 ", "q  t    s  m  h       d  m  y    ",
       36.0f + (9 * 30 + 7) / 365.0f},
      {"1990", 7, 1, " xx'xx' [xx:xx:xx] --- xx.xx.1990 ", "q  t    s  m  h       d  m  y    ",
       36.0f + (12 * 30 + 12) / 365.0f},
      {"12.11.40:06:10/22.07.2024", 8, 1, " 12'11' [40:06:10] --- 22.07.2024 ", "q  t    s  m  h       d  m  y    ",
       2.0f + (5 * 30 + 10) / 365.0f},
      {"0999.40:06:10/20.12.2026 ivan", 7, 0, " xx'0999' [40:06:10] --- 20.12.2026 ",
       "к  т    с  м  ч       д  м  г    ", -8 / 365.0f},
  };
  for (const Case& c : cases) {
    // The language flag is written into the shared test_c0 for each case, before the fill reads
    // it.
    test_c0.menu_lang_flag = c.lang;
    auto tp = fill(c.typed, c.type);
    const initials_record& in = tp->portrait_initials;
    EXPECT_STREQ(in.initials_line, c.line) << c.typed;
    EXPECT_STREQ(in.initials_labels, c.labels) << c.typed;
    EXPECT_EQ(in.name, std::string_view(tp->mark.name));
    EXPECT_FLOAT_EQ(in.current_age, c.age) << c.typed;
  }
}

// Each control byte, the escape byte included, becomes one blank, so the shown name keeps the
// typed byte length; multibyte letters and percent signs pass through unchanged.
TEST_F(CipherFill, ControlBytesOfTheNameShowAsBlanks) {
  // Every view, file, file name and PDF shows this name: no escape, bell or
  // backspace of a typed name may reach the screen or a file.
  struct Case {
    std::string typed_name;
    const char* shown;
  } cases[] = {
      {std::string("a") + kEsc + "[0;31mb", "a [0;31mb"},
      {"an\tna\x01\x07\b\x7f!", "an na    !"},
      {"a%s%n ж ᴪ", "a%s%n ж ᴪ"},  // printable signs stay as typed
  };
  for (const Case& c : cases) {
    auto tp = fill("05.03.1990 " + c.typed_name);
    EXPECT_EQ(tp->portrait_initials.name, std::string_view(c.shown));
  }
}

// The name text is rewritten in the active order and drops the typed leading zero (0999 shows as
// 999), while the last part keeps its typed text and its value. Under type 8 the last part is the
// tertia, 11, and the order 3 case expects the value 0 and an empty text.
TEST_F(CipherFill, CalendaricNameAndLastPart) {
  struct Case {
    int order, type;
    const char* typed;
    const char* name_text;
    long long last_value;
    const char* last_text;
  } cases[] = {
      {1, 7, "0999.40:06:10/22.07.2024", "999.40:06:10/22.07.2024", 999, "0999"},
      {1, 8, "12.11.40:06:10/22.07.2024", "12.11.40:06:10/22.07.2024", 11, "11"},
      {2, 7, "22.07.2024|10:06:40.0999", "22.07.2024|10:06:40.999", 999, "0999"},
      {3, 7, "2024.07.22-10", "2024.07.22-10", 0, ""},
  };
  for (const Case& c : cases) {
    test_c0.clndr_name_order_fmt_flag = c.order;
    auto tp = fill(c.typed, c.type);
    EXPECT_STREQ(tp->mark.calendaric_name_text, c.name_text);
    // The stored time name must equal the digits recomputed from the stored name text, so both
    // come from the same rewritten text.
    EXPECT_EQ(tp->mark.time_name_digits, time_name_digits_of(c.name_text));
    EXPECT_EQ(last_part_value(*tp), c.last_value) << c.typed;
    EXPECT_STREQ(last_part_text(*tp), c.last_text) << c.typed;
    // The copy's own reference points into the copy.
    EXPECT_EQ(tp->mark.last_part_text, last_part_text(*tp));
  }
}

// The digits inside colour escapes must not reach the time name, and an empty text gives an empty
// time name.
TEST_F(CipherFill, TimeNameSkipsTheDigitsOfColourEscapes) {
  EXPECT_EQ(time_name_digits_of(C_RED "05." C_GREEN "03" C_RESET ".1990"), "05031990");
  EXPECT_EQ(time_name_digits_of("12:30/01.02.2003"), "123001022003");
  EXPECT_EQ(time_name_digits_of(""), "");
}

// 12 months by 28 days give 336 names. The two time parts are 1 + (m*d) % 59 and 1 + d % 23,
// within 1..59 and 1..23, so with %02d every name has 12 digits and 78 in its tritrix.
TEST_F(CipherFill, InvariantsOverAYearOfDays) {
  // Every day of 2023 with a time of day: each inn's total is its column sum,
  // the totals add up to the digits of the tritrix, inns 1..9 have five twines.
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 28; ++d) {
      char typed[32];
      std::snprintf(typed, sizeof typed, "%02d:%02d/%02d.%02d.2023", 1 + (m * d) % 59, 1 + d % 23, d, m);
      auto tp = fill(typed);
      const int n = tp->vremen.row_count;
      ASSERT_EQ(n, 12) << typed;
      int all = 0;
      for (int i = 0; i < 10; ++i) {
        all += tp->inns[i].total;
        for (int k = 0; k < kInnTwineCount; ++k)
          EXPECT_EQ(tp->inns[i].inn_twines[k].pair_text[0] != 0, i != 0) << typed;
      }
      EXPECT_EQ(all, n * (n + 1) / 2) << typed;
      // For the first trine of every name, the row sum past the last row stays 0.
      EXPECT_EQ(tp->trines[0].row_sums[n], 0) << typed;
    }
}

// A word list holds kWordListCap words, 300 as w299 at the last index shows; one more add fails
// and leaves the list full, reading past the end gives an empty word, and a swap with an index
// past the end changes nothing.
TEST(PortraitRecord, WordListsKeepTheirCaps) {
  word_list list;
  for (size_t i = 0; i < kWordListCap; ++i) EXPECT_TRUE(list.add(std::string("w").append(std::to_string(i))));
  EXPECT_FALSE(list.add("one too many"));
  EXPECT_EQ(list.size(), kWordListCap);
  EXPECT_EQ(list.at(kWordListCap - 1), "w299");
  EXPECT_EQ(list.at(kWordListCap), "");
  list.swap_words(0, 1);
  EXPECT_EQ(list.at(0), "w1");
  list.swap_words(0, kWordListCap);  // past the end: nothing
  EXPECT_EQ(list.at(0), "w1");

  struct Case {
    std::string word;
    size_t kept;
  } cases[] = {
      {std::string(511, 'a'), 511},
      {std::string(600, 'a'), 511},
      {std::string(509, 'a') + "жж", 511},
      {std::string(510, 'a') + "ж", 510},   // "ж" would straddle byte 511: cut before it
      {std::string(509, 'a') + "€", 509},
      {"", 0},
  };
  // A word slot keeps at most 511 bytes and cuts only between whole UTF-8 characters: 509 a's and
  // two 2-byte letters keep one letter (511), 510 a's drop a letter that would end on byte 512,
  // and 509 a's drop a 3-byte sign and keep 509. An empty word replaces "old" entirely.
  for (const Case& c : cases) {
    word_slot slot("old");
    set_word(slot, c.word);
    EXPECT_EQ(slot.size(), c.kept);
    EXPECT_EQ(slot, c.word.substr(0, c.kept));
  }
}

// Each change is applied once to the original and once to a copy, and the other list must still
// read a, b, c. When the original is the one changed, it is restored from before at the end of the
// pass, so the next pass and the next case start from a, b, c again.
TEST(PortraitRecord, ACopyOfAWordListChangesApartFromItsOriginal) {
  word_list original;
  for (const char* w : {"a", "b", "c"}) original.add(w);
  struct Case {
    const char* change;
    void (*apply)(word_list& list);
    std::vector<std::string> after;
  } cases[] = {
      {"add", [](word_list& l) { l.add("d"); }, {"a", "b", "c", "d"}},
      {"set", [](word_list& l) { l.set(1, "x"); }, {"a", "x", "c"}},
      {"swap", [](word_list& l) { l.swap_words(0, 2); }, {"c", "b", "a"}},
      {"clear", [](word_list& l) { l.clear(); }, {}},
      // A shuffle moves places; what follows sees the words in their new places.
      {"swap, then set",
       [](word_list& l) {
         l.swap_words(0, 2);
         l.set(0, "x");
       },
       {"x", "b", "a"}},
      {"swap, then add",
       [](word_list& l) {
         l.swap_words(0, 1);
         l.add("d");
       },
       {"b", "a", "c", "d"}},
      {"swap, then swap again",
       [](word_list& l) {
         l.swap_words(0, 2);
         l.swap_words(1, 2);
       },
       {"c", "a", "b"}},
      {"swap, then clear and add",
       [](word_list& l) {
         l.swap_words(0, 2);
         l.clear();
         l.add("d");
       },
       {"d"}},
  };
  for (const Case& c : cases) {
    for (int changed_copy = 0; changed_copy < 2; ++changed_copy) {
      word_list copy = original;
      word_list& changed = changed_copy ? copy : original;
      const word_list& kept = changed_copy ? original : copy;
      const word_list before = original;
      c.apply(changed);
      EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.end()), c.after) << c.change;
      EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.end()), (std::vector<std::string>{"a", "b", "c"}))
          << c.change;
      // A copy of the changed list reads as it does, and changes apart from it.
      word_list next = changed;
      // A copy of the changed list is swapped to show that the change stays with changed, and that
      // iteration and at() both see the words in their new places.
      next.swap_words(0, 1);
      EXPECT_EQ(std::vector<std::string>(changed.begin(), changed.end()), c.after) << c.change;
      for (size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(changed.at(i), c.after[i]) << c.change << " " << i;
      if (!changed_copy) original = before;
    }
  }
}

// set_word, add and set must each blank control bytes one blank per byte, so the same word is
// passed through all three.
TEST(PortraitRecord, ControlBytesOfAWordShowAsBlanks) {
  // A dictionary is a file anyone can edit: its words reach every view and file.
  struct Case {
    std::string word;
    const char* shown;
  } cases[] = {
      {std::string("x") + kEsc + "[0;31my", "x [0;31my"},
      {"a\nb\tc\x07\b\x7f", "a b c   "},
      {"ᴪ%sж", "ᴪ%sж"},
  };
  for (const Case& c : cases) {
    word_slot slot;
    set_word(slot, c.word);
    EXPECT_EQ(slot, c.shown);
    word_list list;
    list.add(c.word);
    list.add("w");
    // Overwriting an existing word must blank control bytes just as adding one does.
    list.set(1, c.word);
    EXPECT_EQ(list.at(0), c.shown);
    EXPECT_EQ(list.at(1), c.shown);
  }
}

TEST(PortraitRecord, SizedToWhatItHolds) {
  // The fixed part stays within kilobytes, not megabytes; words and trines grow on demand.
  EXPECT_LT(sizeof(time_portrait), 256u * 1024u);
}

}  // namespace
