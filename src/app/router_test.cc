#include "app/router.h"

#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "base/config.h"
#include "base/prompts.h"
#include "options/config_test_util.h"

namespace {

TEST(Router, EveryFormOfEveryCodeFindsItsCommand) {
  struct Case {
    menu_command cmd;
    std::vector<const char*> forms;
  };
  const Case cases[] = {
      {menu_command::quote, {"vr", "мк", "ст", "cn"}},
      {menu_command::words_44, {"44", "hn", "рт", "яи", "zb"}},
      {menu_command::search_45, {"45"}},
      {menu_command::close_look_33, {"33", "sl", "ыд", "ро", "hj"}},
      {menu_command::numeric_21, {"21", "nv", "тм", "кл", "rk"}},
      {menu_command::alphabetic_22, {"22", "av", "фм", "бв", ",d"}},
      {menu_command::calendaric_23, {"23", "tm", "еь", "вр", "dh"}},
      {menu_command::portrait_55, {"55", "dp", "вз", "лч", "kx"}},
      {menu_command::range_66, {"66", "дд", "ll"}},
      {menu_command::lists_77, {"77", "дл", "cg"}},
      {menu_command::options_11, {"11", "op", "щз", "оп", "jg"}},
      {menu_command::info_7, {"7"}},
      {menu_command::quit, {"0", "q", "Q", "й", "Й"}},
      {menu_command::help, {"?", "h", "help", "р", "ч", "x12", "?44"}},
      {menu_command::none, {"", "44 ", " 44", "4", "Hn", "HN", "QQ", "00", "b"}},
  };
  for (const Case& c : cases)
    for (const char* form : c.forms) EXPECT_EQ(find_menu_command(form), c.cmd) << "'" << form << "'";
}

TEST(Router, MenuTableHoldsTheEightRowsInOrder) {
  const char* digits[] = {"44", "55", "33", "21", "22", "23", "11", " 0"};
  for (int i = 0; i < kMenuRows; ++i) EXPECT_STREQ(molk_menu[static_cast<size_t>(i)].digit, digits[i]);
  EXPECT_EQ(molk_menu[0].file_flag, 1);
  EXPECT_EQ(molk_menu[1].file_flag, 1);
  EXPECT_EQ(molk_menu[2].file_flag, 0);
  // Each Latin code of the table reaches the command of its digit code.
  for (const menu_entry& e : molk_menu) {
    std::string_view latin(e.latin), digit(e.digit);
    if (latin.starts_with(' ')) latin.remove_prefix(1), digit.remove_prefix(1);
    EXPECT_EQ(find_menu_command(latin), find_menu_command(digit)) << e.latin;
    EXPECT_NE(find_menu_command(digit), menu_command::none) << e.digit;
  }
}

TEST(Router, RowsOfTheSearchRangesAndCartothequeShowCodesThatReachThem) {
  const menu_command commands[] = {menu_command::search_45, menu_command::range_66, menu_command::lists_77};
  for (int i = 0; i < kMenuMoreRows; ++i) {
    const menu_entry& e = molk_menu_more[static_cast<size_t>(i)];
    EXPECT_EQ(find_menu_command(e.digit), commands[i]) << e.digit;
    EXPECT_EQ(e.file_flag, 1) << e.digit;  // each writes its result to a file with '+'
    // A row without a mnemonic shows dots, which reach nothing.
    for (std::string_view code : {std::string_view(e.latin), std::string_view(e.cyrillic)})
      EXPECT_EQ(find_menu_command(code), code == ".." ? menu_command::none : commands[i]) << code;
  }
}

// What a routed main-menu line comes to: the main loop ends on quit and draws the
// menu again after anything but wrong input; the line keeps what was typed, less its '+'.
TEST(Router, EachLineSaysWhatItCameTo) {
  struct Case {
    const char* line;
    const char* answers;
    route_outcome outcome;
    const char* left;
    const char* printed;  // "" where nothing may be printed
  } cases[] = {
      {"0", "", route_outcome::quit, "0", ""},
      {"+0", "", route_outcome::quit, "0", ""},
      {"Й", "", route_outcome::quit, "Й", ""},
      {"zzz", "", route_outcome::wrong_input, "zzz", "wrong input. try again."},
      {"", "", route_outcome::wrong_input, "", "wrong input. try again."},
      {"44 ", "", route_outcome::wrong_input, "44 ", "wrong input. try again."},
      // "0" in '11' goes back to the main menu, which goes on.
      {"11", "0\n", route_outcome::silent, "11", "turning back"},
      {"11", "xyz\nb\n", route_outcome::silent, "11", "wrong input. try again."},
      {"44+", "b\n", route_outcome::going_back, "44", "turning back"},
      {"7", "b\n", route_outcome::going_back, "7", "turning back"},
      {"h", "\n", route_outcome::pause, "h", "press ENTER to continue"},
  };
  for (const Case& c : cases) {
    english_sandbox sb;
    set_field(molk_c0.menu_input, c.line);
    input_feed(c.answers);
    testing::internal::CaptureStdout();
    const route_outcome got = menu_command_router(molk_c0.menu_input, &molk_c0);
    const std::string out = plain(testing::internal::GetCapturedStdout());
    EXPECT_EQ(got, c.outcome) << "'" << c.line << "'";
    EXPECT_STREQ(molk_c0.menu_input, c.left) << "'" << c.line << "'";
    if (*c.printed == '\0') {
      EXPECT_EQ(out, "") << "'" << c.line << "'";
    } else {
      EXPECT_NE(out.find(c.printed), std::string::npos) << "'" << c.line << "'\n" << out;
    }
  }
}

}  // namespace
