#include "app/router.h"

#include <gtest/gtest.h>

#include "base/config.h"
#include "base/prompts.h"
#include "options/option_keys.h"
#include "options/shortcuts.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"
#include <vector>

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
      {menu_command::lists_77, {"77", "cg", "сп", "дл", "lk"}},
      {menu_command::options_11, {"11", "op", "щз", "оп", "jg"}},
      {menu_command::info_7, {"7"}},
      {menu_command::quit, {"0", "q", "Q", "й", "Й"}},
      {menu_command::help, {"?", "h", "help", "р", "ч", "x12", "?44"}},
      {menu_command::none, {"", "44 ", " 44", "4", "Hn", "HN", "РТ", "CG", "СП", "QQ", "00", "b"}},
  };
  for (const Case& c : cases)
    for (const char* form : c.forms) EXPECT_EQ(find_menu_command(form), c.cmd) << "'" << form << "'";
}

// The forms on the other layout are computed, so a new command or mnemonic could
// give a code that another command or a shortcut taken at every prompt already
// holds; the router would then run the wrong one.
TEST(Router, NoCodeOfTheCommandTableIsAnotherCommandsOrAShortcutTakenEverywhere) {
  std::vector<std::pair<std::string, menu_command>> seen;
  for (const main_command& c : main_commands()) {
    const std::vector<std::string> codes = main_command_codes(c);
    EXPECT_FALSE(codes.empty()) << static_cast<int>(c.cmd);
    for (const std::string& code : codes) {
      for (const auto& [other, cmd] : seen) EXPECT_NE(code, other) << "codes of two commands";
      seen.emplace_back(code, c.cmd);
      for (const option_key_row& r : option_key_table()) {
        if (r.shortcut.at & kAtAnyPrompt) {
          EXPECT_FALSE(shortcut_typed(code, r.key)) << code;
        }
      }
    }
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
    set_field(test_c0.menu_input, c.line);
    input_feed(c.answers);
    testing::internal::CaptureStdout();
    const route_outcome got = menu_command_router(test_c0.menu_input, &test_c0);
    const std::string out = plain(testing::internal::GetCapturedStdout());
    EXPECT_EQ(got, c.outcome) << "'" << c.line << "'";
    EXPECT_STREQ(test_c0.menu_input, c.left) << "'" << c.line << "'";
    if (*c.printed == '\0') {
      EXPECT_EQ(out, "") << "'" << c.line << "'";
    } else {
      EXPECT_NE(out.find(c.printed), std::string::npos) << "'" << c.line << "'\n" << out;
    }
  }
}

}  // namespace
