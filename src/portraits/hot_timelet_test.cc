#include "portraits/hot_timelet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "numerology/calendar.h"
#include "numerology/calendaric_name.h"
#include "base/config.h"
#include "options/config_test_util.h"

namespace {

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
    molk_c0.clndr_name_order_fmt_flag = c.order;
    molk_c0.calendaric_name_type_flag = c.type;
    std::string out;
    timename_from_clndr_name(c.width, &out, cm, &molk_c0);
    EXPECT_EQ(out, c.text) << c.order << " " << c.width;
  }
  std::string out;
  timename_from_clndr_name(9, &out, cm, &molk_c0);
  EXPECT_EQ(out, "");
}

TEST(HotTimelet, StoredOrderAndName) {
  config_sandbox sb;
  molk_c0.active_calendar = calendar_by_flag(2);
  molk_c0.calendaric_name_type_flag = 7;
  std::strcpy(molk_c0.molk_userdate, "22.07.2024|10:06:40");
  std::strcpy(molk_c0.molk_username, "Ivan");
  molk_c0.molk_udate_order_flag = 2;
  molk_c0.clndr_name_order_fmt_flag = 1;
  std::string out;
  testing::internal::CaptureStdout();
  ASSERT_EQ(create_hot_timelet(6, &out, &molk_c0), 1) << testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "40:06:10/22.07.2024 Ivan");
  EXPECT_EQ(molk_c0.clndr_name_order_fmt_flag, 1);
}

}  // namespace
