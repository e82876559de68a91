/*
 * Checks walk_calendaric_names against a text trace of what it hands its caller, and checks
 * count_clndr_names against the number of names each walk reports. Each case builds chronomarks
 * from text parts and a config with the Gregorian calendar. It then runs the walk through
 * trace_walk's calls and compares the trace, the mismatch flag and the name count.
 */
#include "numerology/calendaric_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/config.h"
#include "numerology/calendar.h"

namespace {

// Parts left out stay empty strings; snprintf cuts a part longer than its field and always ends it
// with a NUL.
chronomark mark(const char* year, const char* month = "", const char* day = "", const char* hour = "") {
  chronomark cm{};
  std::snprintf(cm.year_text, sizeof cm.year_text, "%s", year);
  std::snprintf(cm.month_text, sizeof cm.month_text, "%s", month);
  std::snprintf(cm.day_text, sizeof cm.day_text, "%s", day);
  std::snprintf(cm.hour_text, sizeof cm.hour_text, "%s", hour);
  return cm;
}

// Sets the name type and the Gregorian calendar; the rest of the config is value-initialised.
std::unique_ptr<molk_config> config(int name_type) {
  auto cfg = std::make_unique<molk_config>();
  cfg->calendaric_name_type_flag = name_type;
  cfg->active_calendar = &gregorian_calendar;
  return cfg;
}

// The walk as a trace: "|" for a unit that begins again, "y.m.d/level#place" for a name.
struct trace_walk {
  std::string trace;
  uint64_t stop_at = 0;  // the place whose name stops the walk; 0: none
  calendaric_walk_calls calls() {
    calendaric_walk_calls c;
    c.unit_restart = [this] { trace += "| "; };
    // Prints the year, then each further part up to width, joined by dots. A width-3 name
    // 2000/1/31 met at level 3 as the first name reads "2000.1.31/3#1". Returning false when place
    // equals stop_at ends the walk; places start at 1, so the default 0 never stops it.
    c.name = [this](const calendaric_name_ints& pos, uint16_t width, int level, uint64_t place) {
      std::string name = std::to_string(pos.part[CP_YEAR]);
      for (int p = 1; p < width; ++p) name.append(".").append(std::to_string(pos.part[p]));
      trace += name + "/" + std::to_string(level) + "#" + std::to_string(place) + " ";
      return place != stop_at;
    };
    return c;
  }
};

TEST(CalendaricWalk, NamesInOrderWithTheUnitsThatBeginAgain) {
  struct Case {
    const char* what;
    chronomark first, last;
    uint16_t width;
    const char* trace;
  } cases[] = {
      {"days over a month end", mark("2000", "1", "31"), mark("2000", "2", "2"), 3,
       "| 2000.1.31/3#1 | 2000.2.1/3#2 2000.2.2/3#3 "},
      {"months over a year end", mark("1999", "11"), mark("2000", "2"), 2,
       "1999.11/2#1 1999.12/2#2 | 2000.1/2#3 2000.2/2#4 "},
      {"years", mark("7"), mark("9"), 1, "7/1#1 8/1#2 9/1#3 "},
      {"a leap day", mark("2000", "2", "28"), mark("2000", "3", "1"), 3,
       "2000.2.28/3#1 2000.2.29/3#2 | 2000.3.1/3#3 "},
      {"a whole month between two others", mark("2001", "1", "30"), mark("2001", "3", "1"), 3,
       "| 2001.1.30/3#1 2001.1.31/3#2 | "
       "2001.2.1/3#3 2001.2.2/3#4 2001.2.3/3#5 2001.2.4/3#6 2001.2.5/3#7 2001.2.6/3#8 2001.2.7/3#9 "
       "2001.2.8/3#10 2001.2.9/3#11 2001.2.10/3#12 2001.2.11/3#13 2001.2.12/3#14 2001.2.13/3#15 2001.2.14/3#16 "
       "2001.2.15/3#17 2001.2.16/3#18 2001.2.17/3#19 2001.2.18/3#20 2001.2.19/3#21 2001.2.20/3#22 2001.2.21/3#23 "
       "2001.2.22/3#24 2001.2.23/3#25 2001.2.24/3#26 2001.2.25/3#27 2001.2.26/3#28 2001.2.27/3#29 2001.2.28/3#30 "
       "| 2001.3.1/3#31 "},
  };
  // A fresh config and trace per case keep the cases apart. The count's limit of 1000 is far above
  // any case's names, so the count must equal the names the walk reported.
  for (Case& c : cases) {
    auto cfg = config(kNameTypeModerno);
    trace_walk t;
    const calendaric_walk_result r = walk_calendaric_names(c.first, c.last, c.width, cfg.get(), t.calls());
    EXPECT_EQ(t.trace, c.trace) << c.what;
    EXPECT_FALSE(r.type_mismatch) << c.what;
    EXPECT_EQ(count_clndr_names(c.first, c.last, c.width, 1000, cfg.get()), r.names) << c.what;
  }
}

TEST(CalendaricWalk, TheCallerStopsTheWalk) {
  auto cfg = config(kNameTypeModerno);
  trace_walk t;
  t.stop_at = 2;
  // Years 7 to 20 are 14 names; the call returns false at place 2, so only two names are walked
  // and counted.
  const calendaric_walk_result r = walk_calendaric_names(mark("7"), mark("20"), 1, cfg.get(), t.calls());
  EXPECT_EQ(r.names, 2u);
  EXPECT_EQ(t.trace, "7/1#1 8/1#2 ");
  // The count stops at its limit: 5 of the 14 names, and none for a limit of 0.
  EXPECT_EQ(count_clndr_names(mark("7"), mark("20"), 1, 5, cfg.get()), 5u);
  EXPECT_EQ(count_clndr_names(mark("7"), mark("20"), 1, 0, cfg.get()), 0u);
}

TEST(CalendaricWalk, WidthsOutsideTheNameTypeWalkNothing) {
  auto cfg = config(0);  // a name type with no seventh part
  trace_walk t;
  chronomark first = mark("2000", "1", "1", "1"), last = mark("2000", "1", "1", "2");
  // Width 7 under name type 0 sets type_mismatch with no name handed over, so no '#' appears in
  // the trace.
  calendaric_walk_result r = walk_calendaric_names(first, last, 7, cfg.get(), t.calls());
  EXPECT_TRUE(r.type_mismatch);
  EXPECT_EQ(r.names, 0u);
  EXPECT_EQ(t.trace.find('#'), std::string::npos) << t.trace;
  // Widths outside 1..8 walk nothing, yet they are no type mismatch.
  for (uint16_t width : {0, 9}) {
    r = walk_calendaric_names(first, last, width, cfg.get(), t.calls());
    EXPECT_FALSE(r.type_mismatch);
    EXPECT_EQ(r.names, 0u);
  }
}

}  // namespace
