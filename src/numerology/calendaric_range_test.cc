/*
 * Checks read_calendaric_range on its four typed forms, calendaric_range_in_order, and the first
 * and last allowed names. The CalRange fixture saves test_c0, then fixes screen sizing and mode,
 * the moderno type, the Gregorian calendar and English. read() sets the name order, captures the
 * notices into said, and fills the fixture's first, last and width. Names are counted through
 * count_clndr_names with a cap of 1001, so a ray running to year 999999 stops early.
 */
#include "numerology/calendaric_range.h"

#include <gtest/gtest.h>

#include <string>

#include "numerology/calendar.h"
#include "numerology/calendaric_walk.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

class CalRange : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = test_c0;
    // Notices wrap by the screen profile: fix it, whatever an earlier test left.
    init_molk_screen_sizing_to_default(&test_c0);
    test_c0.screen_mode = 2;
    test_c0.calendaric_name_type_flag = kNameTypeModerno;
    test_c0.active_calendar = &gregorian_calendar;
    test_c0.menu_lang_flag = 1;
  }
  void TearDown() override { test_c0 = saved_; }

  // Only the order changes per call. The other settings come from SetUp or from the test body.
  range_reading read(int order, const std::string& input) {
    test_c0.clndr_name_order_fmt_flag = order;
    ::testing::internal::CaptureStdout();
    const range_reading r = read_calendaric_range(input, &first, &last, &width, &test_c0);
    said = ::testing::internal::GetCapturedStdout();
    return r;
  }

  chronomark first{}, last{};
  uint16_t width = 0;
  std::string said;

 private:
  // Private, so tests reach the saved config only through TearDown.
  molk_config saved_;
};

// For 22.07.2022--22.07.2024 the gap is 365 days plus 366, because 29.02.2024 lies inside it. That
// makes 731 days apart and 732 names with both ends. From 01.01.2000, day 01.01.2002 is 731 days
// on, and 26.09.2002 is 268 days later, giving 999 days apart and 1000 names. 27.09.2002 gives
// 1001, which equals the cap.
TEST_F(CalRange, EveryFormGivesItsEndsAndTheWalkItsNames) {
  struct Case {
    int order;
    const char* input;
    int width;
    const char* first;
    const char* last;
    uint64_t names;  // counted up to 1,001
  };
  const Case cases[] = {
      {1, "01.01.2000--03.01.2000", 3, "01.01.2000", "03.01.2000", 3},
      {2, "22.07.2022--22.07.2024", 3, "22.07.2022", "22.07.2024", 732},
      {1, "31.01.2000--02.02.2000", 3, "31.01.2000", "02.02.2000", 3},
      {1, "05.03.1990", 3, "05.03.1990", "05.03.1990", 1},
      {1, "05.03.1990--05.03.1990", 3, "05.03.1990", "05.03.1990", 1},
      {3, "3.", 1, "1", "3", 3},
      {1, "999998+", 1, "999998", "999999", 2},
      {1, "999999+", 1, "999999", "999999", 1},
      {1, "2020+", 1, "2020", "999999", 1001},
      {1, "01.01.2000--26.09.2002", 3, "01.01.2000", "26.09.2002", 1000},
      {1, "01.01.2000--27.09.2002", 3, "01.01.2000", "27.09.2002", 1001},
  };
  for (const Case& c : cases) {
    // ASSERT, because the checks after it read first and last, which are meaningless once a line
    // is refused.
    ASSERT_EQ(read(c.order, c.input), range_reading::read) << c.input << said;
    EXPECT_EQ(width, c.width) << c.input;
    EXPECT_STREQ(first.calendaric_name_text, c.first) << c.input;
    EXPECT_STREQ(last.calendaric_name_text, c.last) << c.input;
    ::testing::internal::CaptureStdout();
    // The count stops once it reaches the limit, so "2020+" reports 1001 rather than every year up
    // to 999999.
    EXPECT_EQ(count_clndr_names(first, last, width, 1001, &test_c0), c.names) << c.input;
    // A walk over valid ends prints nothing.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.input;
  }
}

// Differing widths, an impossible date on either side, and a ray or sequence over nonsense are all
// canceled. A line holding both "--" and "+" is reported as mixed before any name is parsed.
TEST_F(CalRange, RefusedLinesSayWhy) {
  struct Case {
    int order;
    const char* input;
    range_reading reading;
    const char* notice;
  };
  const Case cases[] = {
      {2, "12.05.2020--2020", range_reading::canceled, "names sizes do not match"},
      {1, "99.99.2000--03.01.2000", range_reading::canceled, "query canceled"},
      {1, "01.01.2000--99.99.2000", range_reading::canceled, "query canceled"},
      {1, "x+", range_reading::canceled, "query canceled"},
      {1, "x.", range_reading::canceled, "query canceled"},
      {1, "12+--3", range_reading::mixed, "something is typed incorrectly"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.order, c.input), c.reading) << c.input;
    EXPECT_NE(said.find(c.notice), std::string::npos) << c.input << said;
  }
}

// A range is read without checking its order; the order check is a separate call. It refuses
// "5.2020--3.2020" with its notice plus "query canceled", and accepts the reverse.
TEST_F(CalRange, ALastNameBeforeTheFirstIsRefused) {
  ASSERT_EQ(read(2, "5.2020--3.2020"), range_reading::read);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(calendaric_range_in_order(&test_c0, first, last), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("the last calendaric name is not higner than the first"), std::string::npos);
  EXPECT_NE(out.find("query canceled"), std::string::npos);
  ASSERT_EQ(read(2, "3.2020--5.2020"), range_reading::read);
  EXPECT_EQ(calendaric_range_in_order(&test_c0, first, last), 1);
  // A ray from past the last year a ray reaches ends before it starts.
  ASSERT_EQ(read(1, "1000000+"), range_reading::read);
  EXPECT_STREQ(last.calendaric_name_text, "999999");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(calendaric_range_in_order(&test_c0, first, last), 0);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("the last calendaric name is not higner than the first"),
            std::string::npos);
}

// The allowed names are those of the classic tables wherever those fit the
// calendar and the name type: the same parts, the same name. The first name of
// eight parts, a quarta under a zero tertia, is refused by the zero rule: the
// first one of eight parts has tertia 1.
TEST_F(CalRange, AllowedNamesAreTheClassicOnesInTheGregorianCalendar) {
  // Indexed by order, then width; index 0 of each is unused.
  static const char* const kFirst[4][9] = {
      {},
      {"", "1", "1.0", "1.0.0", "1.0.0.0", "1.0.0.0.0", "1.0.0.0.0.0", "1.0.0.0.0.0.0", "1.0.0.0.0.0.0.0"},
      {"", "1", "1.0", "1.0.0", "0.0.0.1", "0.0.0.0.1", "0.0.0.0.0.1", "0.0.0.0.0.0.1", "0.0.0.0.0.0.0.1"},
      {"", "1", "0.1", "0.0.1", "0.0.0.1", "0.0.0.0.1", "0.0.0.0.0.1", "0.0.0.0.0.0.1", "0.0.0.0.0.0.0.1"},
  };
  static const char* const kLast[4][9] = {
      {},
      {"", "999999", "12.999999", "31.12.999999", "24.31.12.999999", "60.24.31.12.999999", "60.60.24.31.12.999999",
       "1000.60.60.24.31.12.999999", "60.60.60.60.24.31.12.999999"},
      {"", "999999", "12.999999", "31.12.999999", "31.12.999999|24", "31.12.999999|24.60", "31.12.999999|24.60.60",
       "31.12.999999|24.60.60.1000", "31.12.999999|24.60.60.60.60"},
      {"", "999999", "999999.12", "999999.12.31", "999999.12.31.24", "999999.12.31.24.60", "999999.12.31.24.60.60",
       "999999.12.31.24.60.60.1000", "999999.12.31.24.60.60.60.60"},
  };
  for (int order = 1; order <= 3; ++order) {
    test_c0.clndr_name_order_fmt_flag = order;
    for (int width = 1; width <= 8; ++width) {
      // The seventh classic part is a millisecond, the eighth a quarta.
      test_c0.calendaric_name_type_flag = width == 8 ? kNameTypeAntiqua : kNameTypeModerno;
      for (bool last_name : {false, true}) {
        // Each classic text and the generated one are parsed under the same settings. They must
        // agree in result, in text and in every part.
        std::string classic = (last_name ? kLast : kFirst)[order][width];
        if (width == 8 && !last_name) classic = order == 1 ? "1.1.0.0.0.0.0.0" : "0.0.0.0.0.0.1.1";
        const std::string ours =
            last_name ? last_allowed_calendaric_name(width, &test_c0) : first_allowed_calendaric_name(width, &test_c0);
        chronomark a{}, b{};
        ::testing::internal::CaptureStdout();
        const int wa = parse_calendaric_name(classic, &a, &test_c0);
        const int wb = parse_calendaric_name(ours, &b, &test_c0);
        ::testing::internal::GetCapturedStdout();
        const std::string what = std::to_string(order) + " " + classic + " " + ours;
        EXPECT_EQ(wa, wb) << what;
        EXPECT_STREQ(a.calendaric_name_text, b.calendaric_name_text) << what;
        for (int p = 0; p < CP_COUNT; ++p)
          EXPECT_EQ(chronomark_to_ints(a).part[p], chronomark_to_ints(b).part[p]) << what << " part " << p;
      }
    }
  }
}

// Every last allowed name, and every first one but day 1 of month 0, is a name the
// parser takes, silently, in every calendar, name type and order.
TEST_F(CalRange, AllowedNamesAreNamesOfTheCalendarAndTheNameType) {
  // Covers every calendar, name type, order and width. The parser must accept each generated name
  // at its width and print nothing.
  for (const calendar_record* cal : {&julian_calendar, &gregorian_calendar, &milutinian_calendar, &coptic_calendar}) {
    test_c0.active_calendar = cal;
    for (int type : {kNameTypeModerno, kNameTypeAntiqua}) {
      test_c0.calendaric_name_type_flag = type;
      for (int order = 1; order <= 3; ++order) {
        test_c0.clndr_name_order_fmt_flag = order;
        for (int width = 1; width <= 8; ++width) {
          for (bool last_name : {false, true}) {
            // The first name of width 3 is day 1 of month 0, which the parser refuses.
            if (width == 3 && !last_name) continue;
            const std::string name = last_name ? last_allowed_calendaric_name(width, &test_c0)
                                               : first_allowed_calendaric_name(width, &test_c0);
            chronomark cm{};
            ::testing::internal::CaptureStdout();
            const int parsed = parse_calendaric_name(name, &cm, &test_c0);
            const std::string said = ::testing::internal::GetCapturedStdout();
            const std::string what = std::string(cal->name_en.view()) + " " + std::to_string(type) + " " +
                                     std::to_string(order) + " " + name;
            EXPECT_EQ(parsed, width) << what;
            EXPECT_EQ(said, "") << what;
          }
        }
      }
    }
  }
  // Widths outside 1..8 give an empty text.
  EXPECT_EQ(last_allowed_calendaric_name(0, &test_c0), "");
  EXPECT_EQ(first_allowed_calendaric_name(9, &test_c0), "");
}

}  // namespace
