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
  molk_config saved_;
};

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
      {1, "2020+", 1, "2020", "999999", 1001},
      {1, "01.01.2000--26.09.2002", 3, "01.01.2000", "26.09.2002", 1000},
      {1, "01.01.2000--27.09.2002", 3, "01.01.2000", "27.09.2002", 1001},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(read(c.order, c.input), range_reading::read) << c.input << said;
    EXPECT_EQ(width, c.width) << c.input;
    EXPECT_STREQ(first.calendaric_name_text, c.first) << c.input;
    EXPECT_STREQ(last.calendaric_name_text, c.last) << c.input;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(count_clndr_names(first, last, width, 1001, &test_c0), c.names) << c.input;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.input;
  }
}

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

TEST_F(CalRange, ALastNameBeforeTheFirstIsRefused) {
  ASSERT_EQ(read(2, "5.2020--3.2020"), range_reading::read);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(calendaric_range_in_order(&test_c0, first, last), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("the last calendaric name is not higner than the first"), std::string::npos);
  EXPECT_NE(out.find("query canceled"), std::string::npos);
  ASSERT_EQ(read(2, "3.2020--5.2020"), range_reading::read);
  EXPECT_EQ(calendaric_range_in_order(&test_c0, first, last), 1);
}

}  // namespace
