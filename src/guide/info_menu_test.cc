/*
 * Drives the section 7 menu with typed lines from input_feed, captures what it prints, and checks
 * titles, language and the number of wrong-input messages. TearDown switches input back to the
 * console so later tests are not fed leftovers.
 */
#include <gtest/gtest.h>

#include <string>

#include "guide/info_menu.h"
#include "guide/info_sections.h"
#include "guide/info_texts.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/prompts.h"
#include "base/config_test_util.h"

namespace {

struct info_menu_fixture : ::testing::Test {
  // The menu speaks the language of the configuration it is given; the tests give it
  // their own and leave the global one alone.
  molk_config cfg = test_c0;
  void SetUp() override {
    init_molk_screen_sizing_to_default(&cfg);
    cfg.menu_lang_flag = 1;
    cfg.screen_mode = 2;
  }
  void TearDown() override { input_use_console(); }

  std::string run(const std::string& typed) {
    input_feed(typed);
    ::testing::internal::CaptureStdout();
    display_info_7_submenu(&cfg);
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
  }
};

size_t count(const std::string& hay, std::string_view needle) {
  size_t n = 0;
  for (size_t p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + needle.size())) ++n;
  return n;
}

constexpr std::string_view kWrong = "wrong input. try again.";

TEST_F(info_menu_fixture, MenuListsTheFourTitles) {
  // 'b' is the English back key, so this run draws the menu once and leaves.
  std::string out = run("b\n");
  for (const char* title : {"first steps", "answering questions", "development history", "glossary of terms"})
    EXPECT_NE(out.find(title), std::string::npos) << title;
  EXPECT_NE(out.find("' back    :"), std::string::npos);  // the back hint speaks the interface language
  EXPECT_EQ(out.find("назад"), std::string::npos);
  EXPECT_EQ(out.find(kWrong), std::string::npos);
}

TEST_F(info_menu_fixture, NumberShowsItsTextFramedWithTheDate) {
  std::string out = run("2\nb\n");
  EXPECT_NE(out.find("what is MOLK?"), std::string::npos);
  EXPECT_NE(out.find("last edited"), std::string::npos);
  // The English dates of this entry show as dashes between red points.
  EXPECT_NE(out.find("--" C_RED "." C_GREEN "--" C_RED "." C_GREEN "--"), std::string::npos) << "English dates show as --";
  EXPECT_EQ(out.find("что такое ТОРП?"), std::string::npos);
  EXPECT_EQ(out.find(kWrong), std::string::npos);
}

TEST_F(info_menu_fixture, RussianInterfaceShowsRussianTextAndDate) {
  cfg.menu_lang_flag = 0;
  std::string out = run("2\nи\n");
  EXPECT_NE(out.find("что такое ТОРП?"), std::string::npos);
  EXPECT_NE(out.find("обновлено"), std::string::npos);
  EXPECT_NE(out.find("16"), std::string::npos);
}

TEST_F(info_menu_fixture, WholeKeysAndStrayInputAreWrong) {
  // Each typed run and the number of wrong-input messages it must give. The full key '72', a '+'
  // that cuts the line to nothing, a missing entry '5' and an empty line each give one. The
  // upper-case back keys 'B' and 'И' still go back.
  struct Case {
    std::string typed;
    size_t wrong;
  } cases[] = {
      {"72\nb\n", 1},
      {"+2\nb\n", 1},
      {"5\nB\n", 1},
      {"\nИ\n", 1},
      {"0\n", 1},  // wrong input, then the menu ends
  };
  for (const Case& c : cases) {
    std::string out = run(c.typed);
    EXPECT_EQ(count(out, kWrong), c.wrong) << c.typed;
    EXPECT_EQ(out.find("what is MOLK?"), std::string::npos) << c.typed;
  }
}

TEST_F(info_menu_fixture, EndOfInputLeavesTheMenu) {
  // After '3' the input ends, so the menu is drawn once more and then left without a back key.
  std::string out = run("3\n");
  EXPECT_NE(out.find("0.99.1"), std::string::npos);
  EXPECT_EQ(count(out, "development history"), 3u);  // the menu, the framed title, the menu again
}

}  // namespace
