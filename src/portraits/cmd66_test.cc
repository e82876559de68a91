/*
 * Tests command '66' on fed input and captured stdout: the range prompt, the names each form of
 * input draws, refused ranges, the question before a long walk, blank-line placement, dictionary
 * loading and the range file name guard. The fixture fixes the portrait day at time 10:20:30, sets
 * English menus, no log and view 1, under which each portrait prints one "[ name ]" line that
 * portraits_in collects; TearDown returns input to the console and unfixes the time.
 */
#include "portraits/cmd66.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/prompts.h"
#include "base/config_test_util.h"

namespace {

class Cmd66 : public ::testing::Test {
 protected:
  void SetUp() override {
    fix_portrait_day(10, 20, 30);
    test_c0.menu_lang_flag = 1;
    test_c0.log_flag = 0;
    test_c0.view_flag = 1;  // one line per portrait: "[ name ]" and the counts
  }
  void TearDown() override {
    input_use_console();
    molk_time_unfix();
  }
  // The command on the given input; returns what it printed.
  std::string run(const std::string& input) {
    input_feed(input);
    testing::internal::CaptureStdout();
    draw_portrait_sequence_command(&test_c0, [](molk_config*) {});
    return testing::internal::GetCapturedStdout();
  }
  std::string indent() const { return std::string(active_profile(&test_c0).command_indent.view()); }

  config_sandbox sb;
};

// The names of the portraits drawn, in the order drawn.
std::vector<std::string> portraits_in(std::string printed) {
  // Colors are stripped first so each heading reads as "\n [ name ]"; the name is the text between
  // the 4-character opening and the next " ]", e.g. "\n [ 01.01.2000 ]" gives "01.01.2000".
  filter_colors_out(printed);
  std::vector<std::string> names;
  for (size_t p = printed.find("\n [ "); p != std::string::npos; p = printed.find("\n [ ", p + 1)) {
    const size_t end = printed.find(" ]", p);
    names.push_back(printed.substr(p + 4, end - p - 4));
  }
  return names;
}

TEST_F(Cmd66, PromptOfTheClassicPageInEnglish) {
  set_field(test_c0.molk_workmods, "16");
  testing::internal::CaptureStdout();
  draw_portrait_sequence__display_prompt(&test_c0);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string i = indent();
  const std::string i7 = i.substr(7);
  const std::string expected =
      fill_in("%s                                           " C_RED ". " C_BOLD_GREEN "#" C_RED " .\n" C_BLUE
              "%s  , _____ . _____ . _____ . _____ . _____   " C_GREEN "\\" C_BOLD_GREEN "|" C_GREEN "/  \n" C_BOLD_YELLOW
              "%s* " C_RED ", -   - - -   - - -   - - -   - - -    " C_MAGENTA "'" C_BLUE "_  " C_CYAN "'\n",
              {i, i, i}) +
      fill_in(C_BLUE "%s ' '" C_GREEN "so" C_CYAN "' show options                       ' \n" C_BLUE
                  "%s :                                         : \n" C_RESET C_RED "%s%s " C_BLUE ": '" C_YELLOW "A--B" C_CYAN
                  "' range  '" C_YELLOW "A+" C_CYAN "' ray  '" C_YELLOW "B." C_CYAN "' from start :\n",
              {i, i, i7, "\"      "}) +
      fill_in(C_BLUE "%s%s " C_RESET "- - -  - - -  - - -  - - -  - - -  - - - * \n" C_BLUE "%s%s %s——— %s \n" C_GREEN
                  "%s ---------------------------------------- - \n" C_RESET,
              {i7, "|      ", i7, "'------", "format —", test_c0.clndr_name_order_fmt_name, i}) +
      i + " your input: " C_GREEN;
  EXPECT_EQ(printed, expected);
}

TEST_F(Cmd66, EveryFormOfTheWalkDrawsItsNamesInOrder) {
  struct Case {
    int order;
    const char* typed;
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {1, "01.01.2000--03.01.2000", {"01.01.2000", "02.01.2000", "03.01.2000"}},
      {1, "30.12.1999--01.01.2000", {"30.12.1999", "31.12.1999", "01.01.2000"}},
      {2, "28.02.2024--01.03.2024", {"28.02.2024", "29.02.2024", "01.03.2024"}},
      {1, "999998+", {"999998", "999999"}},
      {3, "3.", {"1", "2", "3"}},
      {1, "05.03.1990", {"05.03.1990"}},
      {1, "05.03.1990--05.03.1990", {"05.03.1990"}},
  };
  for (const Case& c : cases) {
    test_c0.clndr_name_order_fmt_flag = c.order;
    // Each case sets its own name order, and the banner count must equal the names drawn.
    const std::string printed = run(std::string(c.typed) + "\nb\n");
    EXPECT_EQ(portraits_in(printed), c.drawn) << c.typed;
    EXPECT_TRUE(has(printed, "> [ " C_GREEN "range is portrayed, names: " C_BOLD_GREEN + std::to_string(c.drawn.size()) +
                                 " ] < ")) << c.typed;
  }
}

TEST_F(Cmd66, RefusedRangesDrawNothingAndAskAgain) {
  test_c0.clndr_name_order_fmt_flag = 2;
  // The four lines are a reversed range, ends of different sizes, a typing slip and a good date;
  // with the final "b" that makes five prompts.
  const std::string printed = run("5.2020--3.2020\n12.05.2020--2020\n12+--3\n01.01.2000\nb\n");
  EXPECT_TRUE(has(printed, "the last calendaric name is not higner than the first"));
  EXPECT_TRUE(has(printed, "names sizes do not match"));
  EXPECT_TRUE(has(printed, "something is typed incorrectly"));
  // A slip of typing does not leave the command: the next range is still drawn.
  EXPECT_EQ(portraits_in(printed), std::vector<std::string>{"01.01.2000"});
  EXPECT_EQ(count_of(printed, " your input: "), 5u);
}

TEST_F(Cmd66, MoreThanAThousandNamesAskFirst) {
  // Planes holding 'e' skip each portrait, so a walk of over 1000 names stays quick while it still
  // counts them.
  set_field(test_c0.portrait_planes, "e645123");  // the walk goes on, each portrait is skipped: fast
  const std::string question = C_YELLOW + indent() + " > this range holds more than 1000 names: portray them all? (" C_BOLD_YELLOW
                               "y" C_YELLOW "/n) : " C_GREEN;
  struct Case {
    const char* typed;
    bool asked;
    const char* banner;  // empty: nothing drawn
  };
  const Case cases[] = {
      {"01.01.2000--25.09.2002\nb\n", false, "names: " C_BOLD_GREEN "999 ]"},
      {"01.01.2000--26.09.2002\nb\n", false, "names: " C_BOLD_GREEN "1000 ]"},
      {"01.01.2000--27.09.2002\ny\nb\n", true, "names: " C_BOLD_GREEN "1001 ]"},
      {"1000--2000\nyes\nb\n", true, "names: " C_BOLD_GREEN "1001 ]"},
      {"2020+\nn\nb\n", true, ""},
      {"2020+\nwhat\nb\n", true, ""},
      {"2020+\n", true, ""},  // the end of input answers no and ends the command
      {"1000--2000\ny                no\nb\n", true, ""},  // cut, the answer would be "y"
  };
  for (const Case& c : cases) {
    const std::string printed = run(c.typed);
    EXPECT_EQ(has(printed, question), c.asked) << c.typed;
    if (*c.banner) {
      EXPECT_TRUE(has(printed, c.banner)) << c.typed;
    } else {
      EXPECT_FALSE(has(printed, "range is portrayed")) << c.typed;
      EXPECT_TRUE(has(printed, "query canceled")) << c.typed;
    }
  }
  test_c0.menu_lang_flag = 0;
  // In Russian the question takes "д" and the banner counts names in Russian.
  EXPECT_TRUE(has(run("1000--2000\nд\nb\n"), "имён: " C_BOLD_GREEN "1001 ]"));
}

TEST(Cmd66Answer, YesCountsInAnyCaseAndNothingElseDoes) {
  for (const char* yes : {"y", "Y", "yes", "Yes", "YES", "yEs", "д", "Д", "да", "Да", "ДА", "дА"})
    EXPECT_TRUE(range_answer_is_yes(yes)) << yes;
  // "Дa" ends in a Latin letter and "Ё" folds to a letter outside the answers, so both are no;
  // blanks around a yes also fail.
  for (const char* no : {"", "n", "no", "N", "н", "нет", "ys", "yess", " yes", "y ", "дд", "Дa", "ya", "Ё"})
    EXPECT_FALSE(range_answer_is_yes(no)) << no;
}

TEST_F(Cmd66, ALongWalkIsDrawnOnAYesInAnyCase) {
  set_field(test_c0.portrait_planes, "e645123");  // the walk goes on, each portrait is skipped: fast
  EXPECT_TRUE(has(run("1000--2000\nYes\nb\n"), "names: " C_BOLD_GREEN "1001 ]"));
  test_c0.menu_lang_flag = 0;
  EXPECT_TRUE(has(run("1000--2000\nДА\nb\n"), "имён: " C_BOLD_GREEN "1001 ]"));
}

// The walk crosses one month boundary, so exactly one unit-restart blank line is expected.
TEST_F(Cmd66, BlankLinesOfTheWalkStayBeforeTheirPortrait) {
  std::string printed = run("31.01.2000--02.02.2000\nb\n");
  filter_colors_out(printed);
  const size_t jan31 = printed.find("[ 31.01.2000 ]"), feb1 = printed.find("[ 01.02.2000 ]"),
               feb2 = printed.find("[ 02.02.2000 ]");
  ASSERT_LT(jan31, feb1);
  ASSERT_LT(feb1, feb2);
  const auto lines = [&](size_t from, size_t to) { return std::count(printed.begin() + from, printed.begin() + to, '\n'); };
  // The blank line of a new month goes out before the month's first portrait.
  EXPECT_EQ(lines(jan31, feb1), lines(feb1, feb2) + 1);
}

TEST_F(Cmd66, DictionariesAreLoadedOncePerRange) {
  // With the dictionary missing, each load prints a notice; two ranges giving four portraits print
  // two notices, one per range and not one per portrait.
  set_field(test_c0.portrait_dicts, "1");  // missing in the sandbox: one notice per load
  const std::string printed = run("01.01.2000--03.01.2000\n05.03.1990\nb\n");
  EXPECT_EQ(portraits_in(printed).size(), 4u);
  EXPECT_EQ(count_of(printed, "dict was not loaded"), 2u);
}

TEST_F(Cmd66, OneFileNameOfNowInStyleOneComesBackAfterTheDrawing) {
  struct Case {
    int lang, write, style;
    const char* during;  // range_output_name while the range is drawn
  };
  const Case cases[] = {
      {1, 1, 1, "RANGE__12-12-2026--10-20-30"},
      {0, 1, 1, "ДИАПАЗОН__12-12-2026--10-20-30"},
      {1, 0, 1, "kept"},
      {1, 1, 3, "kept"},
  };
  for (const Case& c : cases) {
    test_c0.menu_lang_flag = c.lang;
    test_c0.write_to_file_flag = c.write;
    test_c0.writing_style = c.style;
    set_field(test_c0.range_output_name, "kept");
    {
      range_output_name_guard guard(&test_c0);
      EXPECT_STREQ(test_c0.range_output_name, c.during);
      // The style changes inside the scope, yet the name still comes back on leaving it.
      test_c0.writing_style = 3;  // a PDF portrait changes the style for good meanwhile
    }
    EXPECT_STREQ(test_c0.range_output_name, "kept");
  }
  // Writing is turned back off so later tests do not write files.
  test_c0.write_to_file_flag = 0;
}

TEST_F(Cmd66, EndOfInputAtThePromptGoesBack) {
  const std::string printed = run("");
  // Empty input ends the command after its first prompt.
  EXPECT_EQ(count_of(printed, " your input: "), 1u);
  EXPECT_TRUE(input_at_end());
}

}  // namespace
