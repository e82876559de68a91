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
    seen.push_back(out.substr(0, out.find(" cartotheque : ")));
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_NE(seen[0], seen[2]);
}

}  // namespace
