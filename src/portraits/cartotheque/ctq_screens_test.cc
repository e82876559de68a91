/*
 * Checks the cartotheque screens by capturing what they print to stdout. It checks that each
 * screen shows its texts in the chosen language, that the three ornaments differ by work mode, and
 * that ctq_lines_block writes the same bytes as printing line by line. The shared config test_c0
 * has its language and fields set before each case.
 */
#include "portraits/cartotheque/ctq_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

class CtqScreens : public ::testing::Test {
 protected:
  // Runs one screen against test_c0 and returns all it printed.
  std::string shown(void (*screen)(molk_config*)) {
    testing::internal::CaptureStdout();
    screen(&test_c0);
    return testing::internal::GetCapturedStdout();
  }
  config_sandbox sb;
};

TEST_F(CtqScreens, EachScreenSpeaksTheInterfaceLanguage) {
  struct Case {
    int lang;
    void (*screen)(molk_config*);
    std::vector<std::string> parts;
  };
  // Some parts hold a colour code, so they check the key padding and the colour change as well as
  // the words.
  const Case cases[] = {
      {1,
       show_lists_help_msg,
       {"WORK WITH TIME CARTOTHEQUE", "'lh'", "'del 3: 1 5' " C_CYAN "- delete records 1 and 5 of list 3.",
        "'3: 1 4-7 9'", "read only in the first"}},
      {0,
       show_lists_help_msg,
       {"РАБОТА С КАРТОТЕКОЙ ВРЕМЕНИ", "'зс'", "'отм 3: 1 5' " C_CYAN "- удалить записи 1 и 5 списка 3.",
        "'3: 1 4-7 9'", "первом порядке ремов"}},
      {1,
       show_lists_filler_help_msg,
       {"FILLING LISTS", "'tl 7'", "'bb'", "'-(bkup)'", "'molk-cartotheques'", "'03/11/1987 Anna'"}},
      {0,
       show_lists_filler_help_msg,
       {"ЗАПОЛНЕНИЕ СПИСКОВ", "'вс 7'", "'ии'", "'-(bkup)'", "'торп-картотеки'", "'03/11/1987 Анна'"}},
      {1,
       show_lists_command_line,
       {" cartotheque : " C_BOLD_GREEN "molk-examplary-cartotheque \n", "' guide", " your queries"}},
      {0,
       show_lists_command_line,
       {" картотека : " C_BOLD_GREEN "molk-examplary-cartotheque \n", "' помощь", " читаю запрос"}},
  };
  // Set once for all cases: the file name shows in the prompt in both languages.
  set_field(test_c0.filename_list, "molk-examplary-cartotheque");
  for (const Case& c : cases) {
    test_c0.menu_lang_flag = c.lang;
    const std::string out = shown(c.screen);
    for (const std::string& part : c.parts) EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
  }
}

TEST_F(CtqScreens, ThePromptOrnamentFollowsTheWorkModes) {
  test_c0.menu_lang_flag = 1;
  std::vector<std::string> seen;
  for (const char* modes : {"5", "4", "12"}) {
    set_field(test_c0.molk_workmods, modes);
    const std::string out = shown(show_lists_command_line);
    // Only the part before the header's word is compared, that is the ornament and the header's
    // start; "12" holds neither '4' nor '5'.
    seen.push_back(out.substr(0, out.find(" cartotheque : ")));
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_NE(seen[0], seen[2]);
}

}  // namespace

namespace {

// One step of a display: a list line with its number and text, a program text or a rule.
struct display_step {
  enum { line, text, rule } kind;
  int number = 0;
  std::string outside;
};

// What the steps print line by line, or gathered in a block when block is set.
std::string printed(const std::vector<display_step>& steps, bool block) {
  testing::internal::CaptureStdout();
  {
    // The block lives in its own scope so that its destructor writes the last gathered lines
    // before the capture ends; without it they would be missing from the comparison.
    ctq_lines_block out(&test_c0);
    for (const display_step& s : steps) {
      switch (s.kind) {
        case display_step::line:
          if (block)
            out.line(C_BOLD_GREEN "%d" C_RED " -- " C_CYAN "%s\n", s.number, s.outside);
          else
            ctq_variable_line(&test_c0, C_BOLD_GREEN "%d" C_RED " -- " C_CYAN "%s\n", s.number, s.outside);
          break;
        case display_step::text:
          if (block)
            out.text("\n");
          else
            console_write("\n");
          break;
        case display_step::rule:
          if (block)
            out.rule(C_YELLOW "        ---- ---- ----\n");
          else
            ctq_rule(&test_c0, C_YELLOW "        ---- ---- ----\n");
          break;
      }
    }
  }
  return testing::internal::GetCapturedStdout();
}

TEST(CtqLinesBlock, GatheredLinesShowTheSameBytesInTheSameOrderAsLineByLine) {
  config_sandbox sb;
  // Both languages, since the block and the line-by-line printing must agree in either.
  for (int language : {0, 1}) {
    test_c0.menu_lang_flag = language;
    std::vector<display_step> steps;
    // Several console blocks of lines with rules among them, outside text with a
    // control sign and an escape, a line larger than a whole block, and lines after it.
    for (int n = 1; n <= 3000; ++n) {
      // Rules every 700 lines and program texts every 300 check that a flush comes before each of
      // them.
      if (n % 700 == 0) steps.push_back({display_step::rule, 0, ""});
      if (n % 300 == 0) steps.push_back({display_step::text, 0, ""});
      // Outside text with a bell sign and a colour escape, and a run of 0 to 89 x's, so line
      // lengths vary.
      steps.push_back({display_step::line, n, "05.03.1990 : Анна\x07 / Anna " C_RED " " + std::string(n % 90, 'x')});
      // This line is three console blocks long, larger than the block's two, so it takes the
      // overflow path and goes out alone.
      if (n == 2500) steps.push_back({display_step::line, n, std::string(3 * kConsoleBlock, 'w') + " end"});
    }
    const std::string line_by_line = printed(steps, false);
    // More than eight console blocks of output, so several flushes happen during the run.
    ASSERT_GT(line_by_line.size(), 8 * kConsoleBlock);
    EXPECT_EQ(printed(steps, true), line_by_line) << "language " << language;
  }
}

}  // namespace
