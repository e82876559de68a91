/*
 * Tests options_command_router and the setters it reaches. Each case queues the setter's answers,
 * copies the typed line into test_c0.menu_input, captures stdout, and checks the route returned,
 * the printed text and the fields of test_c0. Most tests run in english_sandbox so the English
 * messages can be searched; MenuLanguage and the file-call test use config_sandbox instead. The
 * route helper keeps the last result in routed and returns the output passed through plain;
 * OutputOptions uses its own copy without plain.
 */
#include "app/options_router.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "numerology/calendar.h"
#include "options/option_names.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/output.h"
#include "base/prompts.h"
#include "app/router.h"
#include "base/platform.h"
#include "base/config_test_util.h"

namespace {

// What the router returned for the last line routed.
options_route routed = options_route::option_set;

// Routes one typed line with the given answers waiting on the input; returns the output.
std::string route(const std::string& line, const std::string& answers = "") {
  // Answers are queued before routing so the setter reads them. With none queued, a setter that
  // asks for input reads nothing.
  input_feed(answers);
  // The line goes into menu_input as the main menu would leave it, so tests can check afterwards
  // that routing did not write into it.
  std::snprintf(test_c0.menu_input, sizeof test_c0.menu_input, "%s", line.c_str());
  testing::internal::CaptureStdout();
  routed = options_command_router(test_c0.menu_input, &test_c0);
  return plain(testing::internal::GetCapturedStdout());
}

bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

// Each code has several forms: Latin and Cyrillic spellings, and the same keystrokes on the other
// keyboard layout, so "wst" and "цые" both give 30. Matching is exact: "MLK", "al3" and the empty
// line give 0.
TEST(OptionsRouter, EveryTypedFormOfACode) {
  struct Case {
    const char* form;
    int code;
  } cases[] = {
      {"mlk", 1},   {"ьдл", 1},  {"торп", 1}, {"njhg", 1}, {"sw", 2},    {"ши", 2},   {"al1", 18}, {"фд1", 18},
      {"dt2", 27},  {"bk2", 29}, {"wst", 30}, {"цыь", 30}, {"цые", 30},  {"ток", 30}, {"rj,", 32}, {"ctq", 33},
      {"meta", 38}, {"мета", 38}, {"ф", 39},  {"cn", 42},  {"сод", 42},  {"MLK", 0},  {"al3", 0},  {"", 0},
      {"ьуеф", 0},  {"впр", 20}, {"vi", 20},
  };
  for (const Case& c : cases) EXPECT_EQ(option_code_number(c.form), c.code) << c.form;
}

// Each key becomes the letter on the same key of the other layout, and digits stay as they are, so
// "сл1" gives "ck1".
TEST(OptionsRouter, KeystrokesOnTheOtherLayout) {
  EXPECT_EQ(latin_keys_on_russian_layout("wst"), "цые");
  EXPECT_EQ(russian_keys_on_latin_layout("коб"), "rj,");
  EXPECT_EQ(russian_keys_on_latin_layout("сл1"), "ck1");
}

TEST(OptionsRouter, WrongInputGoingBackAndBanner) {
  english_sandbox sb;
  std::string out = route("xyz");
  EXPECT_EQ(routed, options_route::wrong_input);
  EXPECT_TRUE(has(out, "wrong input. try again."));
  EXPECT_TRUE(has(out, "back to menu"));
  out = route("0x");
  EXPECT_EQ(routed, options_route::back_notice);
  EXPECT_TRUE(has(out, "turning back"));
  out = route("bee");
  EXPECT_EQ(routed, options_route::back_notice);
  out = route("MLK");
  EXPECT_EQ(routed, options_route::wrong_input);
  out = route("mlk", "b\n");
  EXPECT_EQ(routed, options_route::option_set);
  EXPECT_TRUE(has(out, "language of MOLK interface"));
  EXPECT_TRUE(has(out, " * >>>")) << "the banner follows also a setter left by going back";
}

// Every case gets "b" as its answer. Only "0" or "b" alone ends the menu; "B" is wrong input, and
// "ctq" left by going back still routes as option_set.
TEST(OptionsRouter, EachLineGetsItsOutcomeAndIsLeftAsTyped) {
  english_sandbox sb;
  struct Case {
    const char* line;
    options_route route;
    const char* printed;
  } cases[] = {
      {"0", options_route::leave, "turning back"},        {"b", options_route::leave, "turning back"},
      {"0x", options_route::back_notice, "turning back"}, {"bee", options_route::back_notice, "turning back"},
      {"xyz", options_route::wrong_input, "wrong input"}, {"", options_route::wrong_input, "wrong input"},
      {"B", options_route::wrong_input, "wrong input"},   {"ctq", options_route::option_set, " * >>>"},
  };
  for (const Case& c : cases) {
    const std::string out = route(c.line, "b\n");
    EXPECT_EQ(routed, c.route) << "'" << c.line << "'";
    EXPECT_TRUE(has(out, c.printed)) << "'" << c.line << "'";
    EXPECT_STREQ(test_c0.menu_input, c.line) << "nothing is written into the line";
  }
}

TEST(OptionsRouter, OutputOptionRowsEndWithTheBanner) {
  english_sandbox sb;
  for (const char* code : {"wst", "най", "pts", "ctq", "ppm", "fmt", "цвет", "cv", "сод"}) {
    std::string out = route(code, "b\n");
    EXPECT_TRUE(has(out, " * >>>")) << code;
    // Going back from the cartotheque choice cancels it; '11' goes on as after any setter.
    EXPECT_EQ(routed, options_route::option_set) << code;
    EXPECT_STREQ(test_c0.menu_input, code);
  }
}

// "торп" answered with "2" must set the English flag, rename the setups folder on disk and point
// setups_folder at it. A refused "7" keeps English and still prints the switch message.
TEST(OptionsRouter, MenuLanguage) {
  config_sandbox sb;
  opt__translate_opt_names_to_locale(&test_c0);
  std::string out = route("торп", "2\n");
  EXPECT_EQ(test_c0.menu_lang_flag, 1);
  EXPECT_TRUE(has(out, "interface language is now switched to: english"));
  // The setter renames the working folders itself, and the settings are found there.
  EXPECT_TRUE(sb.exists("molk-setups"));
  EXPECT_FALSE(sb.exists("торп-настройки"));
  EXPECT_STREQ(test_c0.setups_folder, "molk-setups");
  out = route("mlk", "7\n");
  EXPECT_EQ(test_c0.menu_lang_flag, 1);
  EXPECT_TRUE(has(out, "no such option"));
  EXPECT_TRUE(has(out, "switched to: english"));
  input_use_console();
}

TEST(OptionsRouter, CalendarSetters) {
  english_sandbox sb;
  std::string out = route("cdr", "3\n");
  EXPECT_EQ(test_c0.calendar_flag, 3);
  EXPECT_EQ(test_c0.active_calendar, &milutinian_calendar);
  EXPECT_TRUE(has(out, "chosen calendar: Milutinian Calendar"));
  EXPECT_TRUE(has(out, "'3' - Milutinian Calendar"));
  // The default keyword is refused as any other value, and falls back as it does.
  for (const char* wrong : {"5", "0", "1 ", "def"}) {
    route("cdr", "3\n");
    out = route("гдв", std::string(wrong) + "\n");
    EXPECT_EQ(test_c0.calendar_flag, 2) << wrong;
    EXPECT_EQ(test_c0.active_calendar, &gregorian_calendar) << wrong;
    EXPECT_TRUE(has(out, "no such option")) << wrong;
    EXPECT_TRUE(has(out, "chosen calendar: Gregorian Calendar")) << wrong;
  }
  route("ord", "3\n");
  EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, 3);
  for (const char* wrong : {"4", "def"}) {
    out = route("ord", std::string(wrong) + "\n");
    EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, 3) << wrong;
    EXPECT_TRUE(has(out, "no such option")) << wrong;
    EXPECT_TRUE(has(out, "chosen calendaric name units order: year.month.day")) << wrong;
  }
  // A refused type answer gives 7 whatever was set before: "9" and "исх" both turn 8 into 7, and
  // "B" leaves 7.
  route("cns", "8\n");
  EXPECT_EQ(test_c0.calendaric_name_type_flag, 8);
  route("cns", "9\n");
  EXPECT_EQ(test_c0.calendaric_name_type_flag, 7);
  route("cns", "8\n");
  out = route("cns", "исх\n");
  EXPECT_EQ(test_c0.calendaric_name_type_flag, 7);
  EXPECT_TRUE(has(out, "no such option"));
  route("cns", "B\n");
  EXPECT_EQ(test_c0.calendaric_name_type_flag, 7);
}

TEST(OptionsRouter, ScreenWorkModesAndSwitches) {
  english_sandbox sb;
  std::string out = route("sw", "3\n");
  EXPECT_EQ(test_c0.screen_mode, 3);
  EXPECT_TRUE(has(out, "now set to: extended-screen"));
  // A refused width keeps the mode and prints only the wrong-input notice, with no confirmation.
  for (const char* wrong : {"4", "def"}) {
    out = route("sw", std::string(wrong) + "\n");
    EXPECT_EQ(test_c0.screen_mode, 3) << wrong;
    EXPECT_TRUE(has(out, "wrong input")) << wrong;
    EXPECT_FALSE(has(out, "now set to")) << wrong;
  }
  // Work modes take the answer as typed. "145" gets a mode name, while "DEF" and "x" are stored
  // with an empty name. A 14-character answer is cut to the field's size less one.
  route("mod", "145\n");
  EXPECT_STREQ(test_c0.molk_workmods, "145");
  EXPECT_TRUE(has(test_c0.molk_workmods_name, "operative"));
  // The screen offers no default: the default keyword is modes as typed, with no digit.
  out = route("mod", "DEF\n");
  EXPECT_STREQ(test_c0.molk_workmods, "DEF");
  EXPECT_STREQ(test_c0.molk_workmods_name, "");
  EXPECT_FALSE(has(out, "no such option"));
  EXPECT_TRUE(has(out, "chosen MOLK character: ")) << out;
  route("mod", "x\n");
  EXPECT_STREQ(test_c0.molk_workmods, "x");
  EXPECT_STREQ(test_c0.molk_workmods_name, "");
  route("mod", "12345678901234\n");
  EXPECT_EQ(std::strlen(test_c0.molk_workmods), sizeof test_c0.molk_workmods - 1);
  // Each routing of zi flips the flag, so the Cyrillic form returns it to the start; log leaves
  // log_flag at 0.
  int32_t zi = test_c0.zi_flag;
  out = route("zi");
  EXPECT_NE(test_c0.zi_flag, zi);
  EXPECT_TRUE(has(out, "tenth sign of inneia"));
  route("зи");
  EXPECT_EQ(test_c0.zi_flag, zi);
  route("log");
  EXPECT_EQ(test_c0.log_flag, 0);
}

TEST(OptionsRouter, HotTimeName) {
  english_sandbox sb;
  // A valid time name leaves the user name at "(non-named)". Refused answers print the notice and
  // change nothing.
  std::string out = route("meta", "30.12.21.03.1990\n");
  EXPECT_STREQ(test_c0.molk_username, "(non-named)");
  EXPECT_TRUE(has(out, "hotshot time-name now is: "));
  for (const char* wrong : {"abc", "def"}) {
    out = route("meta", std::string(wrong) + "\n");
    EXPECT_TRUE(has(out, "this does not suit")) << wrong;
    EXPECT_STREQ(test_c0.molk_username, "(non-named)") << wrong;
  }
}

TEST(OptionsRouter, PortraitViewPlanesAndTrines) {
  english_sandbox sb;
  // "v5" selects view 5. Refused answers keep view 5 and print no confirmation.
  route("vid", "v5\n");
  EXPECT_EQ(test_c0.view_flag, 5);
  EXPECT_STREQ(test_c0.view_name, "compressed view");
  for (const char* wrong : {"7", "0", "def", "вуа"}) {
    std::string out = route("vid", std::string(wrong) + "\n");
    EXPECT_EQ(test_c0.view_flag, 5) << wrong;
    EXPECT_TRUE(has(out, "no such option")) << wrong;
    EXPECT_FALSE(has(out, "overall view of portraits now is")) << wrong;
  }
  std::string out = route("ppl", "e\n");
  EXPECT_TRUE(has(out, "no nothing in 'e'"));
  // Planes typed as "31" are stored in that order. "def" gives all six planes and prints no
  // confirmation.
  route("ppl", "31\n");
  EXPECT_STREQ(test_c0.portrait_planes, " /:3 /:1 ");
  out = route("ppl", "def\n");
  EXPECT_STREQ(test_c0.portrait_planes, " /:6 /:4 /:5 /:1 /:2 /:3 ");
  EXPECT_FALSE(has(out, "chosen compute options")) << "the default planes are taken without a word";
  // In a manual list, each trine is taken as its three digits in rising order and duplicates are
  // dropped. So "321", "1-4-7" and "7 4 1" give "123" and "147", a count of 2.
  route("trn", ">321, 1-4-7, 7 4 1\n");
  EXPECT_EQ(test_c0.portrait_trines_set__flag, 3);
  EXPECT_EQ(test_c0.trines_manual_count, 2);
  EXPECT_STREQ(test_c0.trines_manual_set[0], "123");
  EXPECT_STREQ(test_c0.trines_manual_set[1], "147");
  // Choices 1 and 3 switch sets, and 3 keeps the stored manual list. "def" is refused, falls back
  // to simple trines, and also keeps the list.
  route("trn", "1\n");
  EXPECT_EQ(test_c0.portrait_trines_set__flag, 1);
  route("trn", "3\n");
  EXPECT_EQ(test_c0.portrait_trines_set__flag, 3);
  EXPECT_EQ(test_c0.trines_manual_count, 2) << "3 keeps the stored list";
  out = route("trn", "def\n");
  EXPECT_EQ(test_c0.portrait_trines_set__flag, 1);
  EXPECT_TRUE(has(out, "no such option"));
  EXPECT_TRUE(has(out, "chosen trines set is: simple trines"));
  route("trn", "3\n");
  EXPECT_EQ(test_c0.portrait_trines_set__flag, 3);
  EXPECT_EQ(test_c0.trines_manual_count, 2) << "the default keyword keeps the manual list too";
  std::string all;
  // All 120 rising three-digit trines, at 4 characters each, make 480 characters, under the 1000
  // taken. The stored count must stay at most 119, with an empty slot after the last entry.
  for (int a = 0; a < 10; ++a)
    for (int b = a + 1; b < 10; ++b)
      for (int c = b + 1; c < 10; ++c) all += std::to_string(a) + std::to_string(b) + std::to_string(c) + " ";
  route("trn", std::string(">").append(all, 0, 1000) + "\n");
  EXPECT_LE(test_c0.trines_manual_count, 119);
  EXPECT_EQ(test_c0.trines_manual_set[test_c0.trines_manual_count][0], '\0');
}

TEST(OptionsRouter, PortraitSides) {
  english_sandbox sb;
  set_field(test_c0.portrait_sides, "inns-1  tw-note  tr-1s  ");
  // Answers loop until "b": '+' adds sides, '-' removes one, '>' sets a list, and "details" prints
  // descriptions. Sides not taken give "no such there.", and an answer with no sign gives "no such
  // control."; "def" sets the full default list and ends the setter.
  std::string out = route("psd", "+tr-2 tw-1\nb\n");
  EXPECT_TRUE(has(out, "added sides 'tr-2   tw-1'"));
  EXPECT_TRUE(has(test_c0.portrait_sides, "tr-2  "));
  EXPECT_TRUE(has(test_c0.portrait_sides, "tw-1  "));
  out = route("psd", "+тр-2\n+inns-1\n-nothing\nfoo\nb\n");
  size_t first = out.find("no such there.");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(out.find("no such there.", first + 1), std::string::npos);
  EXPECT_TRUE(has(out, "no such control."));
  route("psd", "-tr-1s\nb\n");
  EXPECT_FALSE(has(test_c0.portrait_sides, "tr-1s"));
  route("psd", "> tnm-1 tr-1s bogus\nb\n");
  EXPECT_STREQ(test_c0.portrait_sides, "tr-1  tr-1s  tnm-1  ");
  out = route("psd", "def\n");
  EXPECT_TRUE(has(out, "chosen portrait plane sides:"));
  EXPECT_STREQ(test_c0.portrait_sides, "inns-1  tw-note  tr-1  tr-1s  tmrk-1  tnm-1  tnm-note  ");
  out = route("psd", "details\nb\n");
  EXPECT_TRUE(has(out, "description of each portrait plane side"));
}

TEST(OptionsRouter, PortraitDictionariesAndNaming) {
  english_sandbox sb;
  // '+' sets the whole list of dictionaries: "+14" gives "14", "+1 2 3 4" gives "1234", and "+5"
  // is not taken. "2:>name" sets the file name of dictionary 2.
  route("ssn", "+14\nb\n");
  EXPECT_STREQ(test_c0.portrait_dicts, "14");
  route("ssn", "+1 2 3 4\nb\n");
  EXPECT_STREQ(test_c0.portrait_dicts, "1234");
  route("ssn", "+5\n2:>greek-words\nb\n");
  EXPECT_STREQ(test_c0.portrait_dicts, "1234");
  EXPECT_STREQ(test_c0.filename_portrait_dict_2, "greek-words");
  std::string out = route("ssn", "x\n2:9\nb\n");
  EXPECT_TRUE(has(out, "no such there."));
  EXPECT_STREQ(test_c0.filename_portrait_dict_2, "greek-words");
  route("ssn", "+14\nb\n");
  // "def" is not an answer here: it gets "no such there.", and both fields stay as they were.
  out = route("ssn", "def\nb\n");
  EXPECT_TRUE(has(out, "no such there."));
  EXPECT_STREQ(test_c0.portrait_dicts, "14");
  EXPECT_STREQ(test_c0.filename_portrait_dict_2, "greek-words");
  route("wxm", "2\n");
  EXPECT_EQ(test_c0.portrait_dict_meth_flag, 2);
  // Any answer that is not a method keeps chained random, "def" included.
  for (const char* other : {"7", "def"}) {
    out = route("wxm", std::string(other) + "\n");
    EXPECT_EQ(test_c0.portrait_dict_meth_flag, 2) << other;
    EXPECT_TRUE(has(out, "method of words extraction for portraits now is: chained random")) << other;
  }
  route("wn", "abc\n");
  EXPECT_EQ(test_c0.portrait_dict_extract_noumer, 0);
  route("wn", "12\n");
  EXPECT_EQ(test_c0.portrait_dict_extract_noumer, 12);
  // 99999 is capped to 4000.
  route("nsd", "99999\n");
  EXPECT_EQ(test_c0.portrait__names_num_for_sides, 4000);
  // No digits give no number: the default keyword gives the names of a fresh configuration.
  route("nsd", "def\n");
  EXPECT_EQ(test_c0.portrait__names_num_for_sides, 5);
  route("fnk", "my-names\n");
  EXPECT_STREQ(test_c0.filename_kronal_names, "my-names");
  // "исх" gives back "molk-kronal-names".
  route("fnk", "исх\n");
  EXPECT_STREQ(test_c0.filename_kronal_names, "molk-kronal-names");
}

TEST(OptionsRouter, AlphabetOfADictionary) {
  english_sandbox sb;
  std::string out = route("al1", "7\n");
  EXPECT_EQ(test_c0.alphabet_for_dict_1, 7);
  EXPECT_TRUE(has(out, "for dict 'first'"));
  EXPECT_TRUE(has(out, "chosen alphabet: dutch alphabet"));
  EXPECT_TRUE(has(out, "'54' - russian old restored alphabet <>"));
  // Refused answers are a leading zero, one past kAlphabetCount, zero and "def"; each keeps
  // alphabet 7.
  for (const std::string& wrong : {std::string("07"), std::to_string(kAlphabetCount + 1), std::string("0"),
                                 std::string("def")}) {
    out = route("ал1", wrong + "\n");
    EXPECT_EQ(test_c0.alphabet_for_dict_1, 7) << wrong;
    EXPECT_TRUE(has(out, "no such option")) << wrong;
  }
  // "des greek" lists only the matching alphabets with their letter counts, and "3" then picks
  // one. "B" leaves without choosing and prints no choice.
  out = route("al2", "des greek\n3\n");
  EXPECT_EQ(test_c0.alphabet_for_dict_2, 3);
  EXPECT_TRUE(has(out, "'3' - greek alphabet\n"));
  EXPECT_TRUE(has(out, "letters amount: 24"));
  EXPECT_FALSE(has(out, "'1' - russian modern alphabet\n"));
  out = route("al2", "B\n");
  EXPECT_EQ(test_c0.alphabet_for_dict_2, 3);
  EXPECT_FALSE(has(out, "chosen alphabet: "));
}

TEST(OutputOptions, RoutedCodes) {
  english_sandbox sb;
  // This local route skips plain, so tests search the raw output.
  auto route = [](const std::string& line, const std::string& answers) {
    input_feed(answers);
    std::snprintf(test_c0.menu_input, sizeof test_c0.menu_input, "%s", line.c_str());
    testing::internal::CaptureStdout();
    routed = options_command_router(test_c0.menu_input, &test_c0);
    return testing::internal::GetCapturedStdout();
  };
  route("ток", "t1\n");
  EXPECT_STREQ(test_c0.filename_words_stream, "t1");
  route("yfq", "t2\n");
  EXPECT_STREQ(test_c0.filename_words_found, "t2");
  route("pts", "t3\n");
  EXPECT_STREQ(test_c0.filename_decyph_1by1, "t3");
  // "ktk" is no form of any code, so it routes as wrong input and no answer is read.
  route("ktk", "");  // no such form: wrong input
  EXPECT_EQ(routed, options_route::wrong_input);
  route("ктк", ">t4\n");
  EXPECT_STREQ(test_c0.filename_list, "t4");
  route("ctq", "b\n");
  EXPECT_EQ(routed, options_route::option_set) << "a cancelled choice is routed as any other";
  EXPECT_STREQ(test_c0.filename_list, "t4");
  route("зап", "1\n");
  EXPECT_EQ(test_c0.writing_style, 1);
  route("fmt", "2\n");
  EXPECT_STREQ(test_c0.write_fmt, "pdf");
  route("цвет", "3\n");
  EXPECT_EQ(test_c0.pdf__color_scheme_flag, 3);

  // cv and об each flip the cover flag, so after both it is back at its start.
  int cover = test_c0.pdf__cover_flag;
  std::string out = route("cv", "");
  EXPECT_TRUE(has(out, "each portrait book is covered at the start and the end"));
  EXPECT_NE(test_c0.pdf__cover_flag, cover);
  route("об", "");
  EXPECT_EQ(test_c0.pdf__cover_flag, cover) << "two switches return to the start";

  // With contents set to 1, routing "сод" clears it and prints the deactivated notice.
  test_c0.pdf__contents_flag = 1;
  out = route("сод", "");
  EXPECT_EQ(test_c0.pdf__contents_flag, 0);
  EXPECT_TRUE(has(out, "deactivated"));
  EXPECT_TRUE(has(out, "contents formed on the basis"));
}

// File-system calls of one visit to '11' typed as its lines (the last one leaves).
uint64_t file_calls_of_options_menu(const std::string& lines) {
  input_feed(lines);
  set_field(test_c0.menu_input, "11");
  const uint64_t before = platform_file_calls();
  testing::internal::CaptureStdout();
  menu_command_router(test_c0.menu_input, &test_c0);
  testing::internal::GetCapturedStdout();
  input_use_console();
  return platform_file_calls() - before;
}

// A switch only translates the option names: it never looks at the folders of
// either language on disk.
TEST(OptionsRouter, FourZiTogglesCostNoMoreFileCallsThanNone) {
  config_sandbox sb;
  opt__translate_opt_names_to_locale(&test_c0);
  const uint64_t none = file_calls_of_options_menu("0\n");
  const int32_t zi = test_c0.zi_flag;
  // Four zi switches, one of them in Cyrillic, return the flag to its start, and the visit costs
  // the same file calls as leaving at once.
  const uint64_t four = file_calls_of_options_menu("zi\nzi\nзи\nzi\n0\n");
  EXPECT_EQ(test_c0.zi_flag, zi);
  EXPECT_EQ(four, none);
}

}  // namespace
