/*
 * Tests the time-name texts and the hot timelet: texts for each order, type and width; the hot
 * date parsed in its stored order; dump lines rewritten into the order in force; and the round
 * trip from a typed mark through its dump back to the same mark. Each test opens a config_sandbox
 * and sets fields of test_c0. Stdout is captured around the parses and shown only in failure
 * messages.
 */
#include "portraits/hot_timelet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "numerology/calendar.h"
#include "numerology/calendaric_name.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// Every unit gets a distinct value, so each position in an expected text shows which unit landed
// there; memset leaves every other field empty.
chronomark full_mark() {
  chronomark cm;
  std::memset(&cm, 0, sizeof cm);
  std::strcpy(cm.year_text, "2024");
  std::strcpy(cm.month_text, "07");
  std::strcpy(cm.day_text, "22");
  std::strcpy(cm.hour_text, "10");
  std::strcpy(cm.prima_text, "06");
  std::strcpy(cm.secunda_text, "40");
  std::strcpy(cm.tertia_text, "11");
  std::strcpy(cm.quarta_text, "12");
  std::strcpy(cm.msec_text, "0999");
  return cm;
}

TEST(HotTimelet, TimeNameTexts) {
  config_sandbox sb;
  const chronomark cm = full_mark();
  // Type 7 writes the millisecond text "0999" at width 7, so it behaves as moderno. Type 8 passes
  // the width-7 check and writes the tertia there.
  struct {
    int order, type, width;
    const char* text;
  } cases[] = {
      {1, 8, 8, "12.11.40:06:10/22.07.2024"}, {2, 8, 8, "22.07.2024|10:06:40.11.12"},
      {3, 8, 8, "2024.07.22-10:06:40.11.12"}, {1, 7, 7, "0999.40:06:10/22.07.2024"},
      {2, 8, 7, "22.07.2024|10:06:40.11"},    {1, 7, 6, "40:06:10/22.07.2024"},
      {1, 7, 4, "10/22.07.2024"},             {3, 7, 3, "2024.07.22"},
      {2, 7, 2, "07.2024"},                   {3, 7, 1, "2024"},
  };
  for (const auto& c : cases) {
    test_c0.clndr_name_order_fmt_flag = c.order;
    test_c0.calendaric_name_type_flag = c.type;
    std::string out;
    timename_from_clndr_name(c.width, &out, cm, &test_c0);
    EXPECT_EQ(out, c.text) << c.order << " " << c.width;
  }
  std::string out;
  // Width 9 has no form, and out stays empty under the last case's order 3 and type 7.
  timename_from_clndr_name(9, &out, cm, &test_c0);
  EXPECT_EQ(out, "");
}

TEST(HotTimelet, StoredOrderAndName) {
  config_sandbox sb;
  test_c0.active_calendar = calendar_by_flag(2);
  test_c0.calendaric_name_type_flag = 7;
  std::strcpy(test_c0.molk_userdate, "22.07.2024|10:06:40");
  std::strcpy(test_c0.molk_username, "Ivan");
  test_c0.molk_udate_order_flag = 2;
  test_c0.clndr_name_order_fmt_flag = 1;
  std::string out;
  testing::internal::CaptureStdout();
  // The message with the captured output is streamed only on failure; on success the next line
  // ends the capture.
  ASSERT_EQ(create_hot_timelet(6, &out, &test_c0), 1) << testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "40:06:10/22.07.2024 Ivan");
  EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, 1);
}

TEST(HotTimelet, DumpedMarkIsRewrittenIntoTheOrderInForce) {
  config_sandbox sb;
  test_c0.active_calendar = calendar_by_flag(2);
  struct {
    int order, type;
    const char* dumped;    // as the dates recall leaves a dump line: smallest unit first
    const char* expected;  // the same mark in the order in force
  } cases[] = {
      {1, 7, "11 10/05.03.12 x", "11 10/05.03.12 x"},
      {2, 7, "11 10/05.03.12 x", "05.03.12|10:11 x"},
      {3, 7, "11 10/05.03.12 x", "12.03.05-10:11 x"},
      {2, 7, "345.12 11 10/05.03.2012 a b", "05.03.2012|10:11:12.345 a b"},
      {3, 8, "12.11.40 06 10/22.07.2024", "2024.07.22-10:06:40.11.12"},
      {3, 8, "11.40 06 10/22.07.2024 y", "2024.07.22-10:06:40.11 y"},
      // Eight parts read under the millisecond type: the quarta is dropped in every order.
      {2, 7, "12.11.40 06 10/22.07.2024 z", "22.07.2024|10:06:40.11.0 z"},
      {2, 7, "03.2012", "03.2012"},
      {3, 7, "03.2012", "2012.03"},
      {3, 7, "1990 anna", "1990 anna"},
  };
  for (const auto& c : cases) {
    test_c0.calendaric_name_type_flag = c.type;
    test_c0.clndr_name_order_fmt_flag = 1;
    // Each dump line is first parsed smallest unit first as the reference mark, then rewritten and
    // parsed in the case's order. Both parses must agree in width, name text, name and precision.
    chronomark dumped{};
    testing::internal::CaptureStdout();
    const int width = parse_calendaric_name(c.dumped, &dumped, &test_c0);
    test_c0.clndr_name_order_fmt_flag = c.order;
    std::string line = c.dumped;
    const bool ok = dumped_mark_in_order_in_force(&line, &test_c0);
    chronomark recalled{};
    const int recalled_width = parse_calendaric_name(line, &recalled, &test_c0);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << c.dumped << printed;
    EXPECT_EQ(line, c.expected) << c.order;
    EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, c.order);
    // The line parses in the order in force into the very mark of the dump.
    EXPECT_EQ(recalled_width, width) << c.dumped << printed;
    EXPECT_STREQ(recalled.calendaric_name_text, dumped.calendaric_name_text) << c.dumped;
    EXPECT_STREQ(recalled.name, dumped.name) << c.dumped;
    EXPECT_EQ(recalled.precision, dumped.precision) << c.dumped;
  }
}

// The typed mark goes through dumped_mark_text, is parsed in order 1, rewritten and parsed in the
// case order. Each step must keep the width: under order 2 and type 7, "22.07.2024|10:06:40.11.12"
// dumps as "0.11.40:06:10/22.07.2024" and is recalled at its typed width.
TEST(HotTimelet, DumpedMarkKeepsItsWidth) {
  config_sandbox sb;
  test_c0.active_calendar = calendar_by_flag(2);
  struct {
    int order, type;
    const char* typed;
    const char* dumped;
  } cases[] = {
      {1, 7, "12.11.40:06:10/22.07.2024", "0.11.40:06:10/22.07.2024"},
      {2, 7, "22.07.2024|10:06:40.11.12", "0.11.40:06:10/22.07.2024"},
      {3, 7, "2024.07.22-10:06:40.11.12", "0.11.40:06:10/22.07.2024"},
      {1, 7, "11.40:06:10/22.07.2024", "11.40:06:10/22.07.2024"},
      {3, 7, "2024.07.22-10:06:40.999", "999.40:06:10/22.07.2024"},
      {1, 8, "12.11.40:06:10/22.07.2024", "12.11.40:06:10/22.07.2024"},
      {2, 8, "22.07.2024|10:06:40.11.12", "12.11.40:06:10/22.07.2024"},
      {3, 8, "2024.07.22", "22.07.2024"},
  };
  for (const auto& c : cases) {
    test_c0.calendaric_name_type_flag = c.type;
    test_c0.clndr_name_order_fmt_flag = c.order;
    chronomark typed{};
    testing::internal::CaptureStdout();
    const int width = parse_calendaric_name(c.typed, &typed, &test_c0);
    const std::string dumped = dumped_mark_text(typed, &test_c0);
    // Read back as the recall reads it: smallest unit first, then in the order in force.
    std::string line = dumped;
    test_c0.clndr_name_order_fmt_flag = 1;
    chronomark read{};
    const int read_width = parse_calendaric_name(line, &read, &test_c0);
    test_c0.clndr_name_order_fmt_flag = c.order;
    const bool ok = dumped_mark_in_order_in_force(&line, &test_c0);
    chronomark recalled{};
    const int recalled_width = parse_calendaric_name(line, &recalled, &test_c0);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(width && ok) << c.typed << printed;
    EXPECT_EQ(dumped, c.dumped) << c.typed;
    EXPECT_EQ(read_width, width) << c.typed;
    EXPECT_EQ(recalled_width, width) << c.typed;
    // The recalled name text is compared with the typed mark's, not the dump's, so the whole round
    // trip must give back what was typed.
    EXPECT_STREQ(recalled.calendaric_name_text, typed.calendaric_name_text) << c.typed;
  }
}

// "anna" holds no date, so the parse fails: the function returns false, the parser prints its
// notice, and order 2 is still in force afterwards.
TEST(HotTimelet, DumpedLineThatIsNoMarkIsRefused) {
  config_sandbox sb;
  test_c0.clndr_name_order_fmt_flag = 2;
  std::string line = "anna";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(dumped_mark_in_order_in_force(&line, &test_c0));
  EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());  // the parser's notice
  EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, 2);
}

}  // namespace
