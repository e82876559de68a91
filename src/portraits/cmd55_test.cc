/*
 * Tests command '55' through its public calls on fed input and captured stdout: the text of the
 * date prompt, one date at a time through decyph_one_date_command, and which lines
 * draw_portrait__run_portrait_key takes for each command. Each test starts from the sandboxed
 * config with the portrait day fixed, English menus, no log and view 1. TearDown returns input to
 * the console and unfixes the time, so no case sees the input or clock of another.
 */
#include "portraits/cmd55.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/prompts.h"
#include "base/config_test_util.h"

namespace {

class Cmd55 : public ::testing::Test {
 protected:
  void SetUp() override {
    fix_portrait_day();
    test_c0.menu_lang_flag = 1;
    test_c0.log_flag = 0;
    test_c0.view_flag = 1;
  }
  // Restoring the console and the clock here runs even when an expectation fails midway, so later
  // tests are not fed the leftover input of this one.
  void TearDown() override {
    input_use_console();
    molk_time_unfix();
  }
  // One date of the command on the given input; returns what it printed.
  std::string one_date(const std::string& input, int* flag, int* result) {
    input_feed(input);
    testing::internal::CaptureStdout();
    *flag = 0;
    *result = decyph_one_date_command(&test_c0, flag, [](molk_config*) {});
    return testing::internal::GetCapturedStdout();
  }
  std::string indent() const { return std::string(active_profile(&test_c0).command_indent.view()); }

  config_sandbox sb;
};

TEST_F(Cmd55, PromptOfTheClassicPageInEnglish) {
  // Work mode "16" selects the ornament with the '#' top expected below; the same ornament opens
  // the '66' prompt in its own test.
  set_field(test_c0.molk_workmods, "16");
  input_feed("");
  testing::internal::CaptureStdout();
  draw_portrait__display_prompt("", &test_c0);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string i = indent();  // 22 blanks
  // With the 22-blank indent, i7 is its last 15 blanks, the margin of the lines that begin with a
  // red mark.
  const std::string i7 = i.substr(7);
  const std::string expected =
      fill_in("%s                                           " C_RED ". " C_BOLD_GREEN "#" C_RED " .\n" C_BLUE
              "%s  , _____ . _____ . _____ . _____ . _____   " C_GREEN "\\" C_BOLD_GREEN "|" C_GREEN "/  \n" C_BOLD_YELLOW
              "%s* " C_RED ", -   - - -   - - -   - - -   - - -    " C_MAGENTA "'" C_BLUE "_  " C_CYAN "'\n",
              {i, i, i}) +
      fill_in(C_BLUE "%s ' '" C_GREEN "so" C_CYAN "' show options                       ' \n" C_BLUE
                  "%s :                                         : \n" C_RESET C_RED "%s%s " C_BLUE ": '" C_YELLOW "rl" C_CYAN
                  "' repeat last         '" C_YELLOW "d" C_CYAN "' dumpcheck  :\n",
              {i, i, i7, "\"      "}) +
      fill_in(C_BLUE "%s%s " C_RESET "- - -  - - -  - - -  - - -  - - -  - - - * \n" C_BLUE "%s%s %s——— %s \n" C_GREEN
                  "%s ---------------------------------------- - \n" C_RESET,
              {i7, "|      ", i7, "'------", "format —", test_c0.clndr_name_order_fmt_name, i}) +
      i + " your input: " C_GREEN;
  EXPECT_EQ(printed, expected);
}

TEST_F(Cmd55, PromptOfTheNarrowPanelInRussianWithTheLightOrnament) {
  test_c0.menu_lang_flag = 0;
  test_c0.screen_mode = 1;
  set_field(test_c0.molk_workmods, "15");
  testing::internal::CaptureStdout();
  draw_portrait__display_prompt("", &test_c0);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string i = indent();  // one blank: I7 is empty
  const std::string expected =
      fill_in(C_RED "%s                                          " C_BOLD_CYAN ",- . -,\n" C_RED
                 "%s                                          " C_BOLD_CYAN "'. " C_MAGENTA "~" C_BOLD_GREEN " .'\n" C_BLUE
                 "%s  , _____ . _____ . _____ . _____ . _____ " C_BOLD_GREEN "  '.' \n" C_BOLD_YELLOW "%s* " C_RED
                 ", -   - - -   - - -   - - -   - - -   " C_MAGENTA " '" C_BLUE "_\n",
              {i, i, i, i}) +
      fill_in(C_BLUE "%s ' '" C_GREEN "св" C_CYAN "' сверить установки                  ' \n" C_BLUE
                  "%s :                                         : \n" C_RESET C_RED "%s%s " C_BLUE ": '" C_YELLOW "пк" C_CYAN
                  "' повтор крайней      '" C_YELLOW "о" C_CYAN "' обзор      :\n",
              {i, i, "", " "}) +
      fill_in(C_BLUE "%s%s " C_RESET "- - -  - - -  - - -  - - -  - - -  - - - * \n" C_BLUE "%s%s %s——— %s \n" C_GREEN
                  "%s ---------------------------------------- - \n" C_RESET,
              {"", " ", "", " ", "порядок ", test_c0.clndr_name_order_fmt_name, i}) +
      i + " твой ввод : " C_GREEN;
  EXPECT_EQ(printed, expected);
}

TEST_F(Cmd55, RepeatBeforeAnyDateAsksToActFirst) {
  int flag = 0, result = 0;
  // Both languages' spellings of the repeat key and both the shift forms "rl+N" and "gr-N" are
  // refused alike while no date has been accepted, and the noumer is left at 3.
  for (const char* key : {"rl", "пк", "rl+12", "gr-3"}) {
    test_c0.portrait_dict_extract_noumer = 3;
    // The trailing "b" goes back, which is why every pass ends with flag 1 and result 1 although
    // no portrait is drawn.
    const std::string printed = one_date(std::string(key) + "\nb\n", &flag, &result);
    EXPECT_TRUE(has(printed, C_RED + indent() + " > before repeating you have to act.. \n")) << key;
    EXPECT_FALSE(has(printed, "[ ")) << key;  // no portrait
    EXPECT_EQ(test_c0.portrait_dict_extract_noumer, 3) << key;
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(result, 1);
  }
}

TEST_F(Cmd55, RepeatWithAnotherNoumerRedrawsTheLastDate) {
  struct Case {
    int before;
    const char* typed;
    int after;
  } cases[] = {
      {3, "rl+12", 15}, {15, "rl-99", 0}, {3, "rl+", 3}, {3, "rl+1-2", 3}, {3, "кд+1234567", 12348}, {2147483000, "gr+99999", 2147483647},
  };
  int flag = 0, result = 0;
  for (const Case& c : cases) {
    // A remembered date gives the repeat something to redraw; each pass resets it and the noumer,
    // so the cases do not depend on each other.
    set_field(test_c0.express_date_input, "05.03.1990 anna");
    test_c0.portrait_dict_extract_noumer = c.before;
    // No "b" follows: one accepted repeat already ends the call, with flag still 0.
    const std::string printed = one_date(std::string(c.typed) + "\n", &flag, &result);
    EXPECT_EQ(test_c0.portrait_dict_extract_noumer, c.after) << c.typed;
    EXPECT_TRUE(has(printed, "\n" C_GREEN + indent() + " > ok, new precise noumer to take words is: " C_BOLD_GREEN +
                                 std::to_string(c.after) + "\n\n" C_RESET))
        << c.typed;
    EXPECT_TRUE(has(printed, "05.03.1990")) << c.typed;
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(result, 1);
  }
}

TEST_F(Cmd55, ZeroAnswersAndAsksAgain) {
  int flag = 0, result = 0;
  const std::string printed = one_date("0\nb\n", &flag, &result);
  // A lone "0" gets its own reply and the prompt is shown again; only the following "b" ends the
  // call.
  EXPECT_TRUE(has(printed, C_RED + indent() + " > whuat a deept quaerey .. \n"));
  EXPECT_EQ(flag, 1);
}

TEST_F(Cmd55, EndOfInputGoesBack) {
  int flag = 0, result = 0;
  // Empty input is read as the end of input, which sets the flag as going back does and consumes
  // nothing more.
  one_date("", &flag, &result);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(input_at_end());
}

TEST_F(Cmd55, DateWithoutANameIsDrawnForTheUnnamed) {
  test_c0.view_flag = 3;  // the combined view shows the name
  int flag = 0, result = 0;
  // Surrounding blanks are cut before parsing; a date with no name is drawn under the unnamed
  // label.
  const std::string printed = one_date("  05.03.1990  \n", &flag, &result);
  EXPECT_TRUE(has(printed, "(non-named)"));
  EXPECT_STREQ(test_c0.express_date_input, "05.03.1990");  // the line kept for "rl", trimmed
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(result, 1);
}

TEST_F(Cmd55, RefusedLineAsksAgainAndLongLinesAreCut) {
  int flag = 0, result = 0;
  // The 2000-byte line exceeds the 1,023 bytes the prompt reads, so it is dropped whole rather
  // than parsed from a cut prefix; neither it nor "not a date" is remembered.
  const std::string printed = one_date("not a date\n" + std::string(2000, '7') + "\nb\n", &flag, &result);
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(test_c0.express_date_input, "");  // nothing was accepted
}

TEST_F(Cmd55, PlanesHoldingEDrawNothingAndReportNoPortrait) {
  // A planes field holding 'e' yields result 0: the date is accepted, yet neither the portrait
  // heading nor the "not decyphered" notice is printed.
  set_field(test_c0.portrait_planes, "e645123");
  int flag = 0, result = 0;
  const std::string printed = one_date("05.03.1990 anna\n", &flag, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(has(printed, "[ 05.03.1990 ]"));
  EXPECT_FALSE(has(printed, "not decyphered"));
}

TEST_F(Cmd55, PortraitKeysOfEachPromptAndNoOthers) {
  // The zi sign and the name order are keys of '55' and '66' only.
  struct Case {
    const char* line;
    portrait_command command;
    bool taken;
  } cases[] = {
      {"zi", portrait_command::cmd55, true},  {"pb", portrait_command::cmd66, true},
      {"zi", portrait_command::cmd77, false}, {"зи", portrait_command::cmd77, false},
      {"ord", portrait_command::cmd77, false}, {"so", portrait_command::cmd77, false},
      {"zi ", portrait_command::cmd55, false},
  };
  for (const Case& c : cases) {
    const int zi = test_c0.zi_flag;
    testing::internal::CaptureStdout();
    const bool taken = draw_portrait__run_portrait_key(c.line, &test_c0, c.command);
    // The captured text is discarded; it is read only to end the capture before the next case.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(taken, c.taken) << c.line;
    // zi_flag changing exactly when the line is taken shows that no refused line touched it.
    EXPECT_EQ(test_c0.zi_flag != zi, c.taken) << c.line;  // only the zi keys are taken here
  }
}

}  // namespace
