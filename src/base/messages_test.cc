#include "base/messages.h"

#include <gtest/gtest.h>

#include "base/colors.h"
#include "base/config.h"
#include "base/prompts.h"

namespace {

void setup(int lang, int mode) {
  init_molk_screen_sizing_to_default(&molk_c0);
  molk_c0.menu_lang_flag = lang;
  molk_c0.screen_mode = mode;
}

template <class F>
std::string out_of(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

TEST(Notices, NarrowNotifyHasMarginOneWidth47AndIndentTwo) {
  setup(1, 1);
  std::string words = "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk";
  std::string out = out_of([&] { fine_notify("ru", words.c_str()); });
  EXPECT_EQ(out, C_RESET "\n"
                         " aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii \n"
                         "   jjjj kkkk" C_RESET "\n\n");
}

TEST(Notices, RussianWhenEnglishIsAbsentOrLanguageIsZero) {
  setup(1, 2);
  EXPECT_EQ(out_of([] { fine_notify("да %s", nullptr, "x"); }), C_RESET "\n      да x" C_RESET "\n\n");
  setup(0, 2);
  EXPECT_EQ(out_of([] { fine_notify("да %s", "yes %s", "x"); }), C_RESET "\n      да x" C_RESET "\n\n");
  setup(1, 2);
  EXPECT_EQ(out_of([] { fine_notify2("да", "%s and %d", "x", 5); }), C_RESET "\n      x and 5" C_RESET "\n\n");
  molk_c0.menu_lang_flag = 7;  // no such language: only the framing
  EXPECT_EQ(out_of([] { fine_notify("да", "yes"); }), C_RESET "\n" C_RESET "\n\n");
}

TEST(Notices, ServiceAndStartupLayouts) {
  setup(1, 3);
  EXPECT_EQ(out_of([] { fine_servcz("ru", "> done \n"); }),
            std::string(25, ' ') + "   > done \n" C_RESET "\n");
  EXPECT_EQ(out_of([] { fine_initlz("ru", "loading"); }), std::string(25, ' ') + "loading" C_RESET "\n");
  EXPECT_EQ(out_of([] { fine_notify_no_nl("ru", "banner"); }), std::string(43, ' ') + "banner");
}

TEST(FixedMessages, WrongInputAndReturn) {
  setup(1, 1);
  EXPECT_EQ(out_of([] { fine_wrong_input_msg(&molk_c0); }),
            " " C_RED "      - - - wrong input. try again. - - - " C_RESET "\n \n \n");
  setup(0, 2);
  std::string out = out_of([] { fine_return_back_msg(&molk_c0); });
  EXPECT_NE(out.find("> возвращаемся <"), std::string::npos);
  EXPECT_NE(out.find(C_CYAN "     ' , '   \n"), std::string::npos);
}

TEST(FixedMessages, PressEnterWaitsForOneLine) {
  setup(1, 1);
  input_feed("typed ahead\nnext\n");
  std::string out = out_of([] { fine_press_ENTER(&molk_c0); });
  EXPECT_NE(out.find("  [  press ENTER to continue  ]  "), std::string::npos);
  std::string line;
  simple_input_handler(128, line, &molk_c0);
  EXPECT_EQ(line, "next");
  input_feed("");
  out_of([] { fine_press_ENTER(&molk_c0); });  // returns at end of input
  EXPECT_TRUE(input_at_end());
  input_use_console();
}

TEST(FixedMessages, FarewellLines) {
  setup(1, 2);
  std::snprintf(molk_c0.molk_workmods, sizeof molk_c0.molk_workmods, "%s", "16");
  std::snprintf(molk_c0.user_config_name, sizeof molk_c0.user_config_name, "%s", "molk-user-setup");
  std::string out = out_of([] { fine_exitance_pt1(&molk_c0); });
  EXPECT_NE(out.find(C_RESET " Have a nice day, & a good night, bye ! \n"), std::string::npos);
  out = out_of([] { fine_exitance_pt2(&molk_c0); });
  EXPECT_NE(out.find(" parameters saved to '" C_BLUE "molk-user-setup"), std::string::npos);
  std::snprintf(molk_c0.molk_workmods, sizeof molk_c0.molk_workmods, "%s", "4");
  out = out_of([] { fine_exitance_pt1(&molk_c0); });
  EXPECT_EQ(out.find("Have a nice day"), std::string::npos);
  EXPECT_NE(out.find(std::string(36, ' ') + C_RED), std::string::npos);
  molk_c0.molk_workmods[0] = '\0';
}

TEST(FixedMessagesDeathTest, FatalPrintsAndExits) {
  EXPECT_EXIT(molk_fatal("bye", 3), testing::ExitedWithCode(3), "");
}

}  // namespace
