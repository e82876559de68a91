#include "app/router.h"

#include <gtest/gtest.h>

#include <iterator>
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

TEST(Router, MenuRowsComeFromTheCommandTableInOrder) {
  struct Case {
    menu_command cmd;
    const char* digits;
    menu_group group;
    bool writes_file;
  };
  const Case rows[] = {
      {menu_command::words_44, "44", menu_group::speech_names, true},
      {menu_command::search_45, "45", menu_group::speech_names, true},
      {menu_command::portrait_55, "55", menu_group::time_marks, true},
      {menu_command::range_66, "66", menu_group::time_marks, true},
      {menu_command::lists_77, "77", menu_group::time_marks, true},
      {menu_command::close_look_33, "33", menu_group::ennoia_orders, false},
      {menu_command::numeric_21, "21", menu_group::ennoia_orders, false},
      {menu_command::alphabetic_22, "22", menu_group::ennoia_orders, false},
      {menu_command::calendaric_23, "23", menu_group::ennoia_orders, false},
      {menu_command::options_11, "11", menu_group::closing, false},
      {menu_command::quit, "0", menu_group::closing, false},
  };
  std::vector<const main_command*> shown;
  for (const main_command& c : main_commands())
    if (c.group != menu_group::hidden) shown.push_back(&c);
  ASSERT_EQ(shown.size(), std::size(rows));
  for (size_t i = 0; i < shown.size(); ++i) {
    const main_command& c = *shown[i];
    EXPECT_EQ(c.cmd, rows[i].cmd) << i;
    EXPECT_EQ(c.digits, rows[i].digits) << i;
    EXPECT_EQ(c.group, rows[i].group) << c.digits;
    EXPECT_EQ(c.writes_file, rows[i].writes_file) << c.digits;
    EXPECT_TRUE(*c.title.ru && *c.title.en) << c.digits;
  }
  // Every code of every row reaches the row's command, and only that one.
  for (const main_command& c : main_commands()) {
    EXPECT_EQ(main_command_of(c.cmd), &c);
    for (std::string_view code : {c.digits, c.latin, c.cyrillic, c.also[0], c.also[1]})
      if (!code.empty()) {
        EXPECT_EQ(find_main_command(code), &c) << code;
      }
  }
  EXPECT_EQ(main_command_of(menu_command::help), nullptr);
  EXPECT_EQ(find_main_command(""), nullptr);
}

}  // namespace
