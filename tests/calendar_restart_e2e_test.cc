// End-to-end: the calendar chosen in the options is the calendar of the next start.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

TEST(CalendarRestart, TheCopticCalendarSavedStaysActiveAfterARestart) {
  struct Case {
    const char* options;  // typed in the options menu of the first run
    bool accepted;        // a date of the 13th month is drawn after the restart
  };
  const Case cases[] = {{"cdr\n4\n", true}, {"", false}};
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "11\n" + c.options + "0\n0\n").exit_code, 0);
    run_result r = pf.run("\n55\n05.13.2000 x\nb\n0\n", "2026-12-13 08:00:00");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.find("portrait is created") != std::string::npos, c.accepted) << c.options;
  }
}

}  // namespace
