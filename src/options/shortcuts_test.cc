/*
 * Tests the shortcut entry points on the shared test record test_c0, with standard output captured
 * and passed through plain before matching. Each test holds a sandbox object for its duration. Two
 * run overloads serve the per-command entries and the every-prompt entry; the latter passes
 * count_follow, so a test can see whether the language step ran and which logs folder name it
 * found. Cases check both the fields left in the record and the text printed, including refused
 * values that still consume the line.
 */
#include "options/shortcuts.h"

#include <gtest/gtest.h>

#include <string>

#include "numerology/calendar.h"
#include "options/option_names.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

// Runs a per-command entry on test_c0, stores the captured output in out when one is given, and
// returns the entry's 1 or 0.
int run(int (*set)(std::string_view, molk_config*), const std::string& line, std::string* out = nullptr) {
  testing::internal::CaptureStdout();
  int r = set(line, &test_c0);
  std::string o = plain(testing::internal::GetCapturedStdout());
  if (out) *out = o;
  return r;
}

// The language step the layers above would run: counted, with the logs folder
// name it finds (the names are translated before it runs).
int g_follows = 0;
std::string g_logs_seen;
// Counts calls and keeps cfg->logs_folder, so a test can tell whether the follower ran and whether
// the names were rebuilt before it.
void count_follow(molk_config* cfg) {
  ++g_follows;
  g_logs_seen = cfg->logs_folder;
}

int run(int (*set)(std::string_view, molk_config*, language_follower), const std::string& line,
        std::string* out = nullptr) {
  testing::internal::CaptureStdout();
  int r = set(line, &test_c0, count_follow);
  std::string o = plain(testing::internal::GetCapturedStdout());
  if (out) *out = o;
  return r;
}

TEST(Shortcuts, ScreenModeConfirmsWithTheModeNameAndBanner) {
  english_sandbox sb;
  std::string out;
  // "sw3": first_digit_of finds 3, so the mode becomes 3 and its name is confirmed with the
  // banner.
  EXPECT_EQ(run(opts__shortcuts_check__allover, "sw3", &out), 1);
  EXPECT_EQ(test_c0.screen_mode, 3);
  EXPECT_NE(out.find("chosen width: extended-screen"), std::string::npos);
  EXPECT_NE(out.find(" * >>>"), std::string::npos);
  EXPECT_EQ(run(opts__shortcuts_check__allover, "sw31"), 1);
  EXPECT_EQ(test_c0.screen_mode, 1) << "the first of 1, 2, 3 found wins";
  EXPECT_EQ(run(opts__shortcuts_check__allover, "swan"), 1) << "any word beginning with sw is taken";
  EXPECT_EQ(test_c0.screen_mode, 1);
}

TEST(Shortcuts, WorkModes) {
  english_sandbox sb;
  struct Case {
    const char* line;
    int result;
    const char* modes;
  } cases[] = {
      {"mod145", 1, "145"}, {"mod3", 1, "145"},          {"moderno", 0, "145"}, {"модерна", 0, "145"},
      {"mod6", 1, "6"},     {"ьщв1234567890123", 1, "124567890"}, {"modest", 1, "124567890"},
  };
  // Each case runs on the record the previous one left: "mod3" keeps 145 because 3 is dropped, and
  // "modest" keeps the nine digits of the line before it.
  for (const Case& c : cases) {
    EXPECT_EQ(run(opts__shortcuts_check__allover, c.line), c.result) << c.line;
    EXPECT_STREQ(test_c0.molk_workmods, c.modes) << c.line;
  }
}

TEST(Shortcuts, InterfaceLanguageInAllFourForms) {
  config_sandbox sb;
  // Four spellings of the language prefix, each with '2', must set flag 1.
  for (const char* line : {"mlk2", "njhg2", "торп2", "ьдл2"}) {
    test_c0.menu_lang_flag = 0;
    g_follows = 0;
    EXPECT_EQ(run(opts__shortcuts_check__allover, line), 1) << line;
    EXPECT_EQ(test_c0.menu_lang_flag, 1) << line;
    EXPECT_EQ(g_follows, 1) << line;
    // "molk-logs" shows the names were rebuilt in English before the follower ran.
    EXPECT_EQ(g_logs_seen, "molk-logs") << line;
  }
  std::string out;
  // Back to flag 0: the Russian logs folder name and the Russian confirmation are expected.
  run(opts__shortcuts_check__allover, "mlk1", &out);
  EXPECT_EQ(test_c0.menu_lang_flag, 0);
  EXPECT_EQ(g_logs_seen, "торп-логи");
  EXPECT_NE(out.find("выбрано наречие оболочки: русскoe"), std::string::npos);
  // The other shortcuts of every prompt leave the language step alone.
  g_follows = 0;
  // These handlers receive the follower but never call it.
  for (const char* line : {"sw2", "mod16"}) EXPECT_EQ(run(opts__shortcuts_check__allover, line), 1) << line;
  EXPECT_EQ(g_follows, 0);
}

TEST(Shortcuts, Command44Set) {
  english_sandbox sb;
  test_c0.dict_flag = 1;
  test_c0.w_stream_filter__no_1_letters = 0;
  test_c0.words_output_view_flag = 1;
  std::string out;
  // The filter handler prints nothing itself, so the output is only the three line ends check_at
  // adds at '44'.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "lt1", &out), 1);
  EXPECT_EQ(test_c0.w_stream_filter__no_1_letters, 1);
  EXPECT_EQ(out, "\n\n\n");
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "dic"), 1);
  EXPECT_EQ(test_c0.dict_flag, 0);
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "vi"), 0) << "the command treats a bare vi itself";
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "vi3"), 1);
  EXPECT_EQ(test_c0.words_output_view_flag, 3);
  // "vi7" is taken with a refusal, and the view stays 3.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "vi7", &out), 1);
  EXPECT_EQ(test_c0.words_output_view_flag, 3);
  EXPECT_NE(out.find("no such view option."), std::string::npos);
  // "al12" means dictionary 1, alphabet 2.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "al12", &out), 1);
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 2);
  EXPECT_NE(out.find("chosen alphabet: "), std::string::npos);  // the English interface names it in English
  EXPECT_EQ(out.find("выбран алфавит: "), std::string::npos);
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "ал23"), 1);
  EXPECT_EQ(test_c0.alphabet_for_dict_2, 3);
  // One above kAlphabetCount is refused, and dictionary 1 keeps alphabet 2.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "al1" + std::to_string(kAlphabetCount + 1), &out), 1);
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 2);
  EXPECT_NE(out.find("me has no such option.."), std::string::npos);
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "al1"), 0) << "the option code itself";
  EXPECT_EQ(run(opts__shortcuts_check__cmd_44, "слово"), 0);
}

TEST(Shortcuts, Command45TakesTheWordsViewOnly) {
  english_sandbox sb;
  EXPECT_EQ(run(opts__shortcuts_check__cmd_45, "мш2"), 1);
  EXPECT_EQ(test_c0.words_output_view_flag, 2);
  // The letter filter belongs to '44' alone, so at '45' the line stays with the command.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_45, "lt1"), 0);
  EXPECT_EQ(run(opts__shortcuts_check__cmd_45, "vibe"), 0) << "no digit";
}

TEST(Shortcuts, CalendarNameAndPlanes) {
  english_sandbox sb;
  std::string out;
  // "cdr3" picks slot 3 of the calendar table, and the English name is confirmed.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_55_66, "cdr3", &out), 1);
  EXPECT_EQ(test_c0.calendar_flag, 3);
  EXPECT_EQ(test_c0.active_calendar, &milutinian_calendar);
  EXPECT_NE(out.find("chosen calendar: Milutinian Calendar"), std::string::npos);
  // 9 lies outside 1 to 4: refused, calendar unchanged, line still taken.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_55_66, "cdr9", &out), 1);
  EXPECT_EQ(test_c0.calendar_flag, 3);
  EXPECT_NE(out.find("me has no such option.."), std::string::npos);
  EXPECT_EQ(run(opts__shortcuts_check__cmd_55_66, "cdr"), 0) << "the exact code is no shortcut";
  EXPECT_EQ(run(opts__shortcuts_check__cmd_22, "ord3"), 1);
  EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, 3);
  // Type 8 is stored under its Russian name and read as "antiqua" after the English rebuild.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_22, "cns8"), 1);
  EXPECT_EQ(test_c0.calendaric_name_type_flag, 8);
  EXPECT_STREQ(test_c0.calendaric_name_type_name, "antiqua");
  EXPECT_EQ(run(opts__shortcuts_check__cmd_55_66, "psd4"), 1);
  // The stored line "psd4" reads " /:4 " once the names are rebuilt.
  EXPECT_STREQ(test_c0.portrait_planes, " /:4 ");
  // 7 is no plane digit: refused at '77', planes unchanged.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_77, "psd7", &out), 1);
  EXPECT_STREQ(test_c0.portrait_planes, " /:4 ");
  EXPECT_EQ(run(opts__shortcuts_check__cmd_77, "cdr3"), 0) << "not a shortcut of command '77'";
  EXPECT_EQ(run(opts__shortcuts_check__cmd_22, "psd4"), 0);
  // The cmd_23 entry reaches the alphabet shortcut: dictionary 2, alphabet 1.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_23, "al21"), 1);
  EXPECT_EQ(test_c0.alphabet_for_dict_2, 1);
  // '21' and '33' take no shortcut, not even ones valid at other places.
  EXPECT_EQ(run(opts__shortcuts_check__cmd_21, "sw1"), 0);
  EXPECT_EQ(run(opts__shortcuts_check__cmd_33, "cdr3"), 0);
}

TEST(Shortcuts, LongLinesAreCutToTheField) {
  english_sandbox sb;
  // 503 signs against a fixed field: set_field must cut the line so the end mark still fits.
  std::string line = "psd" + std::string(500, '1');
  EXPECT_EQ(run(opts__shortcuts_check__cmd_55_66, line), 1);
  EXPECT_LT(std::string(test_c0.portrait_planes).size(), sizeof test_c0.portrait_planes);
}

}  // namespace

namespace {

// A shortcut gives the default keyword no meaning: it is a value without the
// digits the shortcut looks for, refused or keeping the value in force as any such.
TEST(Shortcuts, TheDefaultKeywordIsAValueWithoutDigits) {
  english_sandbox sb;
  // Known values are set first so the checks at the end can show that the default keyword changed
  // none of them.
  test_c0.screen_mode = 3;
  set_field(test_c0.molk_workmods, "145");
  test_c0.calendaric_name_type_flag = 8;
  test_c0.clndr_name_order_fmt_flag = 3;
  test_c0.calendar_flag = 3;
  test_c0.active_calendar = &milutinian_calendar;
  set_field(test_c0.portrait_planes, "3");
  test_c0.alphabet_for_dict_2 = 9;
  test_c0.words_output_view_flag = 3;
  // Rebuilt now so the confirmations below print the names of these flags.
  opt__translate_opt_names_to_locale(&test_c0);
  struct Case {
    int (*set)(std::string_view, molk_config*);
    const char* line;
    int taken;
    const char* says;  // "" where nothing may be said
  };
  std::string out;
  // Three spellings, with and without a space: no digit 1 to 3, so mode 3 stays and is confirmed.
  for (const char* line : {"sw def", "swdef", "ши исх"}) {
    EXPECT_EQ(run(opts__shortcuts_check__allover, line, &out), 1) << line;
    EXPECT_NE(out.find("chosen width: extended-screen"), std::string::npos) << line << out;
  }
  // No usable digit, so the modes 145 stay and are printed by name.
  for (const char* line : {"mod def", "ьщв ВУА"}) {
    EXPECT_EQ(run(opts__shortcuts_check__allover, line, &out), 1) << line;
    EXPECT_NE(out.find("MOLK character:  operative  dark  light"), std::string::npos) << line << out;
  }
  // Neither '1' nor '2': the flag stays 1 and english is confirmed.
  EXPECT_EQ(run(opts__shortcuts_check__allover, "mlkdef", &out), 1);
  EXPECT_NE(out.find("chosen interface language: english"), std::string::npos) << out;
  // The name type keeps antiqua without a 7 or 8, while order, calendar, planes and alphabet
  // refuse a line without their digits.
  const Case cases[] = {
      {opts__shortcuts_check__cmd_22, "cns def", 1, "chosen calendaric name type: antiqua"},
      {opts__shortcuts_check__cmd_77, "срг исх", 1, "chosen calendaric name type: antiqua"},
      {opts__shortcuts_check__cmd_22, "ord def", 1, "me has no such option"},
      {opts__shortcuts_check__cmd_55_66, "орд DEF", 1, "me has no such option"},
      {opts__shortcuts_check__cmd_22, "cdr def", 1, "me has no such option"},
      {opts__shortcuts_check__cmd_55_66, "гдв bc[", 1, "me has no such option"},
      {opts__shortcuts_check__cmd_55_66, "psd def", 1, "me has no such option"},
      {opts__shortcuts_check__cmd_77, "стр вуа", 1, "me has no such option"},
      {opts__shortcuts_check__cmd_44, "al2def", 1, "me has no such option"},
      {opts__shortcuts_check__cmd_23, "фд1 исх", 1, "me has no such option"},
      // The view shortcut needs a digit: the line is the command's own.
      {opts__shortcuts_check__cmd_44, "vi def", 0, ""},
      {opts__shortcuts_check__cmd_45, "ви исх", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.set, c.line, &out), c.taken) << c.line;
    if (*c.says) {
      EXPECT_NE(out.find(c.says), std::string::npos) << c.line << "\n" << out;
    }
    // No case may confirm the planes, because both planes lines hold no digit and are refused.
    EXPECT_EQ(out.find("chosen compute options"), std::string::npos) << c.line;
  }
  // Every field set above keeps its value after all the refused or keeping lines.
  EXPECT_EQ(test_c0.screen_mode, 3);
  EXPECT_STREQ(test_c0.molk_workmods, "145");
  EXPECT_EQ(test_c0.calendaric_name_type_flag, 8);
  EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, 3);
  EXPECT_EQ(test_c0.calendar_flag, 3);
  EXPECT_EQ(test_c0.active_calendar, &milutinian_calendar);
  // The stored "3" reads " /:3 " once the names are rebuilt.
  EXPECT_STREQ(test_c0.portrait_planes, " /:3 ");
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 1);
  EXPECT_EQ(test_c0.alphabet_for_dict_2, 9);
  EXPECT_EQ(test_c0.words_output_view_flag, 3);
  EXPECT_EQ(test_c0.menu_lang_flag, 1);
}

}  // namespace
