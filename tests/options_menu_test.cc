// The options menu '11' and the option shortcuts of the main menu, through the
// real executable: a change is confirmed and saved in the user configuration.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

// Every setter is checked by reading this file after the run has quit, since the tests expect the
// change to be in it only once the program has ended.
const char* kUserConfig = "molk-setups/molk-user-config";

// A first run in English, then the given lines, then quitting.
run_result english_run(program_folder& pf, const std::string& lines) { return pf.run("2\nb\n" + lines + "0\n"); }

// Each case sets a screen mode with a main-menu shortcut, then opens '11' twice, leaving once by
// "0" and once by "b". That is why the overview is drawn twice, and why the mode's width name has
// to appear in it.
TEST(OptionsMenu, OverviewInEachScreenModeAndLeavingWithoutQuitting) {
  struct Case {
    const char* mode_shortcut;
    const char* width_value;
  } cases[] = {{"sw1\n", "narrow-panel"}, {"sw2\n", "classic-page"}, {"sw3\n", "extended-screen"}};
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = english_run(pf, std::string(c.mode_shortcut) + "11\n0\n11\nb\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(count_of(r.out, "  OPTIONS  "), 2u) << c.width_value;
    EXPECT_TRUE(has(r.out, c.width_value)) << c.width_value;
    EXPECT_TRUE(has(r.out, "reupload custom setup from 'molk-user-config'")) << c.width_value;
    // "0" went back with its notice, "b" silently; the main menu went on until the last "0".
    EXPECT_EQ(count_of(r.out, "> turning back <"), 1u) << c.width_value;
  }
}

TEST(OptionsMenu, WrongInputAndGoingBackLines) {
  program_folder pf(MOLK_PLAIN_EXE);
  // Traced: "xyz" gets the wrong-input notice; "0a" prints the turning-back notice and redraws the
  // menu; "0" prints it again and leaves. The closing "0" from english_run then quits the main
  // menu.
  run_result r = english_run(pf, "11\nxyz\n0a\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "wrong input. try again."), 1u);
  EXPECT_EQ(count_of(r.out, "> turning back <"), 2u) << "0a goes back in words only, 0 leaves";
  EXPECT_EQ(count_of(r.out, "  OPTIONS  "), 2u) << "no redraw after wrong input, one after 0a";
}

// Each case types an option keyword and its answer into '11', leaves by "0", and quits. The answer
// must be confirmed on screen and its line saved. The "cdr 9" case shows that an answer out of
// range leaves calendar_flag at 2, as a fresh English run saves it.
TEST(OptionsMenu, SettersConfirmAndSaveAtExit) {
  struct Case {
    const char* lines;
    const char* confirmation;
    const char* saved;
  } cases[] = {
      {"cdr\n3\n", "chosen calendar: Milutinian Calendar", "calendar_flag: 3\n"},
      {"cdr\n9\n", "no such option", "calendar_flag: 2\n"},
      {"sw\n1\n", "now set to: narrow-panel", "screen_mode: 1\n"},
      {"zi\n", "deactivated", "zi_flag: 0\n"},
      {"al1\n3\n", "chosen alphabet: greek alphabet", "alphabet_for_dict_1: 3\n"},
      {"trn\n2\n", "chosen trines set is: all trines", "portrait_trines_set__flag: 2\n"},
      {"psd\n> tnm-1 tr-1s\nb\n", "  OPTIONS  ", "portrait_sides: tr-1  tr-1s  tnm-1  \n"},
      {"mod\n145\n", "chosen MOLK character:  operative  dark  light", "molk_workmods: 145\n"},
      {"ssn\n2:>greek-words\nb\n", "> source '2' is chosen: \n> greek-words", "filename_portrait_dict_2: greek-words\n"},
  };
  for (const Case& c : cases) {
    // Each case gets a new program folder, so no case reads settings saved by another.
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = english_run(pf, std::string("11\n") + c.lines + "0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(r.out, c.confirmation)) << c.lines;
    // Every setter's answer is expected to print this marker, whatever option it sets.
    EXPECT_TRUE(has(r.out, " * >>>")) << c.lines;
    EXPECT_TRUE(has(pf.read(kUserConfig), c.saved)) << c.lines;
  }
}

// The work modes keep any answer as typed, the default keyword too: modes without a
// digit, which the next start reads back and works with.
TEST(OptionsMenu, WorkModesTypedAsTheDefaultKeywordAreKeptAndTheNextStartWorks) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The two "0" lines leave the options menu and then quit. The second run below starts from the
  // configuration saved here.
  run_result r = pf.run(kEnglishFirstRunWithSets + "11\nmod\ndef\n0\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "no such option"));
  EXPECT_TRUE(has(pf.read(kUserConfig), "\nmolk_workmods: def\n"));
  // The next start must read "def" back, make a portrait through '55', and keep the saved line
  // unchanged.
  run_result next = pf.run("\n55\n14.07.1789 Anna\nb\n0\n");
  ASSERT_EQ(next.exit_code, 0) << next.out;
  EXPECT_TRUE(has(next.out, "portrait is created")) << next.out.substr(0, 4000);
  EXPECT_TRUE(has(pf.read(kUserConfig), "\nmolk_workmods: def\n"));
}

TEST(OptionsMenu, PromptIsPrintedOnceAfterTheOverviewASetterAndWrongInput) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = english_run(pf, "11\nzi\nxyz\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  size_t from = r.out.find("  OPTIONS  ");
  size_t to = r.out.find("> turning back <");
  ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << r.out;
  // This slice runs from the first overview heading to the turning-back notice, so it holds this
  // menu session and nothing else.
  const std::string menu = r.out.substr(from, to - from);
  // The overview, its redraw after "zi", and the wrong-input notice: one prompt each.
  EXPECT_EQ(count_of(menu, "Choose :"), 3u) << menu;
  // The prompt must never be printed twice around the separator, which would mean a doubled prompt
  // after a redraw.
  EXPECT_FALSE(has(r.out, "Choose :  * * *  Choose :"));
}

// The first case answers the language question with "2" and the second with "1". Each opens the
// work-modes screen by its own keyword and compares it verbatim, including the lines of three
// blanks.
TEST(OptionsMenu, WorkModesScreenKeepsItsOwnText) {
  struct Case {
    const char* lines;
    const char* screen;
  } cases[] = {
      {"2\nb\n11\nmod\nb\n0\n0\n",
       "   '1' - operative  — <>\n   \n   '4' - dark  — <>\n   \n   '5' - light  — <>\n   \n"
       "   '6' - common  — <>\n   \n   --- : combination of flags defines overall MOLK character \n"},
      {"1\nb\n11\nмод\nb\n0\n0\n",
       "   '1' - рабочий  — <>\n   \n   '4' - тёмный  — <>\n   \n   '5' - светлый  — <>\n   \n"
       "   '6' - обычный  — <>\n   \n   --- : сочетание установок определяет настрой ТОРПа \n"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(c.lines);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(r.out, c.screen)) << r.out;
  }
}

TEST(OptionsMenu, BackKeywordChangesNothing) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The answers "b" to 'cdr' and "И" to 'ord' must leave both flags at the values a fresh English
  // run saves.
  run_result r = english_run(pf, "11\ncdr\nb\nord\nИ\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "chosen calendar:"));
  std::string cfg = pf.read(kUserConfig);
  EXPECT_TRUE(has(cfg, "calendar_flag: 2\n"));
  EXPECT_TRUE(has(cfg, "clndr_name_order_fmt_flag: 1\n"));
}

TEST(OptionsMenu, MainMenuShortcuts) {
  program_folder pf(MOLK_PLAIN_EXE);
  // The shortcuts are typed as one line each, with their value attached. "cdr3" is not taken as a
  // shortcut, so the calendar keeps its value.
  run_result r = english_run(pf, "sw31\nmod145\ncdr3\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "chosen width: narrow-panel"));
  EXPECT_TRUE(has(r.out, "MOLK character:  operative  dark  light"));
  std::string cfg = pf.read(kUserConfig);
  EXPECT_TRUE(has(cfg, "screen_mode: 1\n"));
  EXPECT_TRUE(has(cfg, "molk_workmods: 145\n"));
  EXPECT_FALSE(has(r.out, "chosen calendar:")) << "the main menu takes no calendar shortcut";
  EXPECT_TRUE(has(cfg, "calendar_flag: 2\n"));
}

}  // namespace
