/*
 * Tests the notice family and the fixed screens by capturing stdout around each call. setup resets
 * screen sizing to the defaults and sets language and screen mode on the shared test_c0. The tests
 * check layout numbers per mode, which language is chosen, and how outside arguments are shown.
 * They also cover the ENTER pause on fed input, the farewell variants, and that molk_fatal exits
 * with its code.
 */
#include "base/messages.h"

#include <gtest/gtest.h>

#include "base/colors.h"
#include "base/config.h"
#include "base/prompts.h"
#include "base/shown_text.h"
#include "base/config_test_util.h"

namespace {

// Sizing is reset first so each mode's profile values, such as notify_width and notice_indent, are
// the defaults.
void setup(int lang, int mode) {
  init_molk_screen_sizing_to_default(&test_c0);
  test_c0.menu_lang_flag = lang;
  test_c0.screen_mode = mode;
}

// Returns only what f writes to stdout.
template <class F>
std::string out_of(F f) {
  testing::internal::CaptureStdout();
  f();
  return testing::internal::GetCapturedStdout();
}

// Width 47 ends the first line after "iiii " (one blank plus nine five-character words). The next
// line starts at margin 1 plus other_indent 2, that is, three blanks.
TEST(Notices, NarrowNotifyHasMarginOneWidth47AndIndentTwo) {
  setup(1, 1);
  std::string out = out_of([&] { fine_notify(&test_c0, "ru", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk"); });
  EXPECT_EQ(out, C_RESET "\n"
                         " aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii \n"
                         "   jjjj kkkk" C_RESET "\n\n");
}

// Mode 2 gives a notify margin of 6 blanks. English is chosen only when present and the language
// is 1; language 0 keeps Russian even with English given.
TEST(Notices, RussianWhenEnglishIsAbsentOrLanguageIsZero) {
  setup(1, 2);
  EXPECT_EQ(out_of([] { fine_notify(&test_c0, "да %s", nullptr, "x"); }), C_RESET "\n      да x" C_RESET "\n\n");
  setup(0, 2);
  EXPECT_EQ(out_of([] { fine_notify(&test_c0, "да %s", "yes %s", "x"); }), C_RESET "\n      да x" C_RESET "\n\n");
  setup(1, 2);
  EXPECT_EQ(out_of([] { fine_notify(&test_c0, "да", "%s and %d", "x", 5); }), C_RESET "\n      x and 5" C_RESET "\n\n");
  test_c0.menu_lang_flag = 7;  // no such language: only the framing
  EXPECT_EQ(out_of([] { fine_notify(&test_c0, "да", "yes"); }), C_RESET "\n" C_RESET "\n\n");
}

// The language comes from the configuration passed in, not from the global test_c0.
TEST(Notices, SpeakTheLanguageOfTheConfigurationGiven) {
  setup(0, 2);  // the global one stays Russian
  molk_config english = test_c0;
  english.menu_lang_flag = 1;
  EXPECT_EQ(out_of([&] { fine_notify(&english, "да", "yes"); }), C_RESET "\n      yes" C_RESET "\n\n");
  EXPECT_EQ(out_of([] { fine_notify(&test_c0, "да", "yes"); }), C_RESET "\n      да" C_RESET "\n\n");
}

// Every text argument that is not the program's own reaches the screen shown:
// no control sign, escape or malformed sign of a path, name or typed word gets through.
TEST(Notices, OutsideArgumentsAreShownOwnTextsPrintAsTheyAre) {
  setup(1, 2);
  const std::string hostile = "a\033]0;PWNED\007b\xC2\x9B" "c\x9B" "d\xD0";  // OSC title, CSI, stray byte, cut sign
  // Each control sign, escape or malformed sign of the argument becomes exactly one kControlShown,
  // whatever its byte length.
  const char m = kControlShown;
  const std::string shown = std::string("a") + m + "]0;PWNED" + m + "b" + m + "c" + m + "d" + m;
  struct Case {
    std::string printed;
    std::string expected;
  } cases[] = {
      {out_of([&] { fine_notify(&test_c0, "ru", "'%s'", hostile); }), C_RESET "\n      '" + shown + "'" C_RESET "\n\n"},
      {out_of([&] { fine_notify(&test_c0, "ru", "'%s'", std::string_view(hostile)); }),
       C_RESET "\n      '" + shown + "'" C_RESET "\n\n"},
      {out_of([&] { fine_notify(&test_c0, "ru", "'%c'", '\033'); }), C_RESET "\n      '" + std::string(1, m) + "'" C_RESET "\n\n"},
      {out_of([&] { fine_notify(&test_c0, "ru", "'%s'", own_text(C_RED "x" C_RESET)); }),
       C_RESET "\n      '" C_RED "x" C_RESET "'" C_RESET "\n\n"},
      {out_of([&] { fine_notify(&test_c0, "ru", "'%s'", outside_lines("a\nb\tc")); }),
       C_RESET "\n      'a\n        b" + std::string(1, m) + "c'" C_RESET "\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.printed, c.expected);
  // The formatter is the same door.
  EXPECT_EQ(molk_strf("[%s|%-4s|%.3s]", hostile, std::string("\a"), std::string("\x01xyz")),
            "[" + shown + "|" + std::string(1, m) + "   |" + std::string(1, m) + "xy]");
}

// In mode 3, servcz prints 25 + 3 blanks before its text. initlz prints 25 blanks and only a
// closing reset and line end. notify_no_nl prints 43 blanks and no framing at all.
TEST(Notices, ServiceAndStartupLayouts) {
  setup(1, 3);
  EXPECT_EQ(out_of([] { fine_servcz(&test_c0, "ru", "> done \n"); }),
            std::string(25, ' ') + "   > done \n" C_RESET "\n");
  EXPECT_EQ(out_of([] { fine_initlz(&test_c0, "ru", "loading"); }), std::string(25, ' ') + "loading" C_RESET "\n");
  EXPECT_EQ(out_of([] { fine_notify_no_nl(&test_c0, "ru", "banner"); }), std::string(43, ' ') + "banner");
}

// Mode 1 notice_indent is one blank, written before the text and after each of its line ends.
TEST(FixedMessages, WrongInputAndReturn) {
  setup(1, 1);
  EXPECT_EQ(out_of([] { fine_wrong_input_msg(&test_c0); }),
            " " C_RED "      - - - wrong input. try again. - - - " C_RESET "\n \n \n");
  setup(0, 2);
  std::string out = out_of([] { fine_return_back_msg(&test_c0); });
  EXPECT_NE(out.find("> возвращаемся <"), std::string::npos);
  EXPECT_NE(out.find(C_CYAN "     ' , '   \n"), std::string::npos);
}

// The pause takes exactly the line "typed ahead", so the next read gets "next"; fed empty input,
// it returns at once. input_use_console restores real input for later tests.
TEST(FixedMessages, PressEnterWaitsForOneLine) {
  setup(1, 1);
  input_feed("typed ahead\nnext\n");
  std::string out = out_of([] { fine_press_ENTER(&test_c0); });
  EXPECT_NE(out.find("  [  press ENTER to continue  ]  "), std::string::npos);
  std::string line;
  simple_input_handler(128, line, &test_c0);
  EXPECT_EQ(line, "next");
  input_feed("");
  out_of([] { fine_press_ENTER(&test_c0); });  // returns at end of input
  EXPECT_TRUE(input_at_end());
  input_use_console();
}

// With molk_workmods "16" there is no '4', so the friendly line is printed. With "4", a red
// warning is printed at the mode 2 dark indent of 36 blanks. molk_workmods is cleared at the end
// for later tests.
TEST(FixedMessages, FarewellLines) {
  setup(1, 2);
  std::snprintf(test_c0.molk_workmods, sizeof test_c0.molk_workmods, "%s", "16");
  std::snprintf(test_c0.user_config_name, sizeof test_c0.user_config_name, "%s", "molk-user-setup");
  std::string out = out_of([] { fine_exitance_pt1(&test_c0); });
  EXPECT_NE(out.find(C_RESET " Have a nice day, & a good night, bye ! \n"), std::string::npos);
  out = out_of([] { fine_exitance_pt2(&test_c0, true); });
  EXPECT_NE(out.find(" parameters saved to '" C_BLUE "molk-user-setup"), std::string::npos);
  // Settings left unwritten (a link) are not said to be saved; the ornament stays.
  const std::string unsaved = out_of([] { fine_exitance_pt2(&test_c0, false); });
  EXPECT_EQ(unsaved.find("parameters saved"), std::string::npos);
  EXPECT_NE(unsaved.find(" `"), std::string::npos);
  std::snprintf(test_c0.molk_workmods, sizeof test_c0.molk_workmods, "%s", "4");
  out = out_of([] { fine_exitance_pt1(&test_c0); });
  EXPECT_EQ(out.find("Have a nice day"), std::string::npos);
  EXPECT_NE(out.find(std::string(36, ' ') + C_RED), std::string::npos);
  test_c0.molk_workmods[0] = '\0';
}

// EXPECT_EXIT runs the call in a child process, so std::exit does not end the test run.
TEST(FixedMessagesDeathTest, FatalPrintsAndExits) {
  EXPECT_EXIT(molk_fatal("bye", 3), testing::ExitedWithCode(3), "");
}

}  // namespace
