/*
 * Tests decyphrate_one_chronomark and the drawing of one date of a range. The fixture fixes the
 * portrait day and sets English menus, and draw() parses a typed name and draws it with the
 * default command while capturing stdout. The cases cover the planes that views 4 and 5 swap in
 * and the user's planes coming back afterwards, also after a dropped portrait. They also cover
 * planes holding 'e' drawing nothing, and a range date of width 3 printing exactly what the typed
 * date prints.
 */
#include "portraits/portrait_draw.h"

#include <gtest/gtest.h>

#include <string>

#include "numerology/calendaric_name.h"
#include "portraits/portrait_test_util.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/config_test_util.h"

namespace {

class PortraitDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    fix_portrait_day();
    test_c0.menu_lang_flag = 1;
  }
  // Undoes the fixing done in SetUp, so it does not carry over into other tests.
  void TearDown() override { molk_time_unfix(); }
  // Draws typed and returns what was printed.
  std::string draw(const char* typed, portrait_result* r) {
    chronomark cm{};
    EXPECT_GT(parse_calendaric_name(typed, &cm, &test_c0), 0);
    testing::internal::CaptureStdout();
    *r = decyphrate_one_chronomark(&test_c0, cm);
    return testing::internal::GetCapturedStdout();
  }
  config_sandbox sb;
};

const char* const kTrines5 = "< trines :: view-5 :: is not implemented yet >";

TEST_F(PortraitDraw, ViewsFourAndFiveDrawTheirOwnPlanesAndGiveTheUsersBack) {
  struct Case {
    int view;
    bool trines_drawn;
  } cases[] = {{6, true}, {4, false}, {5, false}};
  set_field(test_c0.portrait_sides, "tr-5");
  for (const Case& c : cases) {
    test_c0.view_flag = c.view;
    set_field(test_c0.portrait_planes, "3");
    portrait_result r;
    const std::string printed = draw("05.03.1990 anna", &r);
    EXPECT_EQ(r, portrait_result::output);
    EXPECT_EQ(printed.find(kTrines5) != std::string::npos, c.trines_drawn) << c.view;
    EXPECT_STREQ(test_c0.portrait_planes, "3") << c.view;
  }
}

TEST_F(PortraitDraw, PlanesAreGivenBackAfterADroppedPortraitToo) {
  test_c0.view_flag = 4;
  set_field(test_c0.portrait_planes, "645123");
  const size_t capacity = global_buf.capacity;
  // With no capacity the fill cannot get room, so the portrait is expected to end as dropped. The
  // capacity is put back right after the draw so later draws have room again.
  global_buf.capacity = 0;
  portrait_result r;
  const std::string printed = draw("05.03.1990 anna", &r);
  global_buf.capacity = capacity;
  EXPECT_EQ(r, portrait_result::dropped);
  EXPECT_STREQ(test_c0.portrait_planes, "645123");
}

TEST_F(PortraitDraw, PlanesHoldingEAreSkipped) {
  test_c0.view_flag = 1;
  for (const char* planes : {"e", "12E3"}) {
    set_field(test_c0.portrait_planes, planes);
    portrait_result r;
    EXPECT_EQ(draw("05.03.1990 anna", &r), "");
    EXPECT_EQ(r, portrait_result::skipped);
  }
}

TEST_F(PortraitDraw, OneDateOfARangeKeepsTheFirstPartsOnly) {
  test_c0.view_flag = 1;
  portrait_result r;
  const std::string typed = draw("05.03.1990", &r);
  calendaric_name_ints values{};
  values.part[CP_YEAR] = 1990;
  values.part[CP_MONTH] = 3;
  values.part[CP_DAY] = 5;
  // Width 3 keeps only year, month and day, so the hour 7 and the millisecond 12 never reach the
  // chronomark. The ranged output must then match the typed "05.03.1990".
  values.part[CP_HOUR] = 7;  // beyond the width: not part of the time name
  values.part[CP_MSEC] = 12;
  uint64_t counter = 4;
  portrait_room room;
  testing::internal::CaptureStdout();
  EXPECT_EQ(draw_portrait_sequence__draw_one(3, counter, values, &test_c0, room), portrait_result::output);
  const std::string ranged = testing::internal::GetCapturedStdout();
  EXPECT_EQ(ranged, typed);
  EXPECT_EQ(counter, 4u);
}

}  // namespace
