#include "explain/explain.h"

#include <gtest/gtest.h>

#include "base/colors.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "numerology/calendar.h"
#include "numerology/word_encyph.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/prompts.h"
#include "base/config_test_util.h"
#include "base/text_args_test_util.h"

namespace {

// Runs a command on the typed input; none of the inputs changes the language.
std::string run(void (*cmd)(molk_config*, language_follower), const std::string& input) {
  input_feed(input);
  testing::internal::CaptureStdout();
  cmd(&test_c0, [](molk_config*) {});
  std::string out = testing::internal::GetCapturedStdout();
  input_use_console();
  return out;
}

size_t count(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
  return n;
}

TEST(Numeric21, RowBytes) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  formatted row;
  append_numeric_row(row, 7, &test_c0);
  EXPECT_EQ(row.str(),
            "                      " C_GREEN "           7 " C_MAGENTA " --  " C_BLUE "i." C_BOLD_GREEN "7" C_BLUE "|s." C_BOLD_GREEN "7"
            C_BLUE "  /" C_RED "-." C_BLUE "7   " C_MAGENTA "|| " C_BLUE "_." C_MAGENTA "7" C_BLUE "|_." C_CYAN "  "
            "/" C_RED "-." C_BLUE "7 \n");
}

TEST(Numeric21, Forms) {
  config_sandbox sb;
  std::string out = run(do_algo__numeric, "495-4995\nb\n");
  EXPECT_EQ(count(out, "|| "), 4501u);
  out = run(do_algo__numeric, "9223372036854775802+\nb\n");
  EXPECT_EQ(count(out, "|| "), 6u);
  EXPECT_NE(out.find("9223372036854775807 "), std::string::npos);
  out = run(do_algo__numeric, "20.\n0-5\n5-3\n0\nb\n");
  EXPECT_EQ(count(out, "|| "), 20u);
  out = run(do_algo__numeric, "12+-3\n");
  EXPECT_NE(out.find("что-то не то введено"), std::string::npos);
}

}  // namespace

namespace {

TEST(Alphabetic22, Forms) {
  config_sandbox sb;
  test_c0.alphabet_for_dict_1 = 1;
  std::string out = run(do_algo__alphabetic, "а-я\nb\n");
  EXPECT_EQ(count(out, "seq. "), 33u);
  EXPECT_NE(out.find("  я " C_MAGENTA " --  "), std::string::npos);
  out = run(do_algo__alphabetic, "в-а\nb\n");
  EXPECT_EQ(count(out, "seq. "), 0u);
  EXPECT_NE(out.find("конечное буквосочетание меньше начального"), std::string::npos);
  EXPECT_NE(out.find("действие отменено"), std::string::npos);
  // Capitals weigh as small letters; the changed signs become small.
  out = run(do_algo__alphabetic, "Яя-ааб\nb\n");
  EXPECT_EQ(count(out, "seq. "), 3u);
  EXPECT_NE(out.find(std::string("  Яя ") + kEsc), std::string::npos);
  EXPECT_NE(out.find(std::string("  ааа ") + kEsc), std::string::npos);
  out = run(do_algo__alphabetic, "бв.\nb\n");
  EXPECT_EQ(count(out, "seq. "), 33u + 33u + 3u);
  out = run(do_algo__alphabetic, "ааааааааааааааааааа.\nb\n");
  EXPECT_NE(out.find("конечное слово слишком большое для ряда от буквы"), std::string::npos);
  // A ray of 13 letters ends at its first 2 letters and 11 last letters.
  out = run(do_algo__alphabetic, "абяяяяяяяяяяю+\nb\n");
  EXPECT_EQ(count(out, "seq. "), 2u);
  EXPECT_NE(out.find(std::string("  абяяяяяяяяяяя ") + kEsc), std::string::npos);
  out = run(do_algo__alphabetic, "абвz\nb\n");
  EXPECT_NE(out.find("ты что, пьяный?"), std::string::npos);
  out = run(do_algo__alphabetic, "абв\nb\n");
  EXPECT_EQ(count(out, "seq. "), 1u);
}

TEST(Alphabetic22, EnglishKeysAndWrongForm) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  std::string out = run(do_algo__alphabetic, "а\nаб-бв+\n");
  EXPECT_NE(out.find("|| " C_BLUE "_." C_MAGENTA "1"), std::string::npos);
  EXPECT_NE(out.find(" --  " C_BLUE "i."), std::string::npos);
  EXPECT_NE(out.find("something is typed incorrectly"), std::string::npos);
}

}  // namespace

namespace {

void calendar_setup(int order) {
  test_c0.clndr_name_order_fmt_flag = order;
  test_c0.calendaric_name_type_flag = 7;
  test_c0.calendar_flag = 2;
  test_c0.active_calendar = calendar_by_flag(2);
}

// The row number fills eight columns and pushes the row right past them; the name
// is shown up to its 64th byte, and only its digits shown up to there are worked.
TEST(Calendaric23, RowNumbersPastEightDigitsAndNamesPast64BytesKeepTheLayout) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  test_c0.screen_mode = 1;
  const std::string I(active_profile(&test_c0).algo_indent.view());
  for (const uint64_t row : {9'999'999ull, 10'000'000ull, 100'000'000ull})
    for (const size_t name_bytes : {63u, 64u, 65u}) {
      const std::string name(name_bytes, '7');
      formatted out;
      append_calendaric_row(out, row, test_composed("day"), test_composed(name), &test_c0);
      char head[256];
      const std::string shown = name.substr(0, 64);
      std::snprintf(head, sizeof head,
                    "%s" C_RED "%8llu" C_BLUE "th" C_MAGENTA " %s" C_BLUE ". " C_BLUE "'%s'" C_BOLD_CYAN
                    " ||" C_GREEN " %s  " C_MAGENTA "--  ",
                    I.c_str(), static_cast<unsigned long long>(row), "day", shown.c_str(), shown.c_str());
      EXPECT_EQ(out.str().substr(0, std::strlen(head)), head) << row << " " << name_bytes;
    }
}

TEST(Calendaric23, TwoYearsOfDays) {
  config_sandbox sb;
  calendar_setup(2);
  std::string out = run(do_algo__calendaric, "22.07.2022--22.07.2024\nb\n");
  EXPECT_EQ(count(out, "th" C_MAGENTA " day"), 732u);
  EXPECT_NE(out.find(" 29.02.2024  "), std::string::npos);
  EXPECT_EQ(out.find(" 29.02.2023  "), std::string::npos);
  // A blank line before each 1st of a month.
  const size_t mar1 = out.find("'01032023'");
  ASSERT_NE(mar1, std::string::npos);
  EXPECT_EQ(out.substr(out.rfind('\n', mar1) - 1, 2), "\n\n");
}

}  // namespace

namespace {

TEST(Calendaric23, FormsAndRefusals) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  calendar_setup(2);
  std::string out = run(do_algo__calendaric, "5.2020--3.2020\n12.05.2020--2020\n22.07.2024\n22.07.2024--22.07.2024\nb\n");
  EXPECT_NE(out.find("the last calendaric name is not higner than the first"), std::string::npos);
  EXPECT_NE(out.find("names sizes do not match"), std::string::npos);
  EXPECT_NE(out.find("query canceled"), std::string::npos);
  EXPECT_EQ(count(out, "th" C_MAGENTA " day"), 2u);
  calendar_setup(3);
  out = run(do_algo__calendaric, "3.\nb\n");
  EXPECT_EQ(count(out, "th" C_MAGENTA " year"), 3u);
  out = run(do_algo__calendaric, "999990+\nb\n");
  EXPECT_EQ(count(out, "th" C_MAGENTA " year"), 10u);
  out = run(do_algo__calendaric, "2020.01.01-10:10:10.998--2020.01.01-10:10:11.002\nb\n");
  EXPECT_EQ(count(out, "th" C_MAGENTA " millisecunda"), 5u) << out.substr(out.find("~~~~"), 3000);
  out = run(do_algo__calendaric, "12+--3\n");
  EXPECT_NE(out.find("something is typed incorrectly"), std::string::npos);
}

}  // namespace

namespace {

TEST(CloseLook33, SimpleAndDetailed) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  test_c0.close_look_view_flag = 0;
  std::string out = run(do_algo__close_look, "12345\nd\n9999\n\nb\n");
  // Simple view, indent 19 and P = 20: the apex of the stantial rows and the bold blue false sign.
  EXPECT_NE(out.find(C_BLUE + std::string(39 + 4, ' ') + C_BOLD_MAGENTA "3 " C_RESET "\n"), std::string::npos);
  EXPECT_NE(out.find(C_MAGENTA + std::string(39 + 4, ' ') + C_BOLD_BLUE "6 \n"), std::string::npos);
  // Detailed view of 9999: 36 strokes in lines of 8, and the endless false row.
  EXPECT_NE(out.find("11111111\n"), std::string::npos);
  EXPECT_NE(out.find("...\n"), std::string::npos);
  EXPECT_EQ(test_c0.close_look_view_flag, 1);
}

// The strokes of a row 0 in the detailed view, at a digit sum one under, at, and
// one over twice the row's length: at 2L they fill one line of their own and the
// pad comes after them; under it one centred line; over it a second line, centred.
TEST(CloseLook33, StrokesAroundTwiceTheRowLengthKeepTheirColumns) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  test_c0.close_look_view_flag = 1;
  const std::string I(active_profile(&test_c0).algo_indent.view());
  const std::string label = C_RED " ————: " C_CYAN "instance\n";
  struct Case {
    const char* digits;
    int sum_past_2l;  // the digit sum less 2L
    std::string instantial, false_row;  // after the lead of their first line
  };
  // Row lengths 2 (Q = 11) and 4 (Q = 10); "\f" stands for a line end and the lead.
  const Case cases[] = {
      {"21", -1, " 111 ", " 111"},
      {"22", 0, "1111  ", "1111  "},
      {"23", 1, "1111\f 1 ", "1111\f 1 "},
      {"2221", -1, " 1111111 ", " 1111111"},
      {"2222", 0, "11111111    ", "11111111    "},
      {"2223", 1, "11111111\f   1   ", "11111111\f   1   "},
  };
  for (const Case& c : cases) {
    const int L = static_cast<int>(std::strlen(c.digits));
    const std::string lead = I + std::string(static_cast<size_t>((25 - L) / 2), ' ');
    auto lines = [&](const std::string& strokes) {
      std::string out = "\n" + lead;
      for (char ch : strokes) out += ch == '\f' ? "\n" + lead : std::string(1, ch);
      return out + label;
    };
    const std::string out = run(do_algo__close_look, std::string(c.digits) + "\nb\n");
    const size_t instantial = out.find("«instantial» symbolisation \n");
    const size_t false_at = out.find("false symbolisation of signs");
    ASSERT_NE(instantial, std::string::npos) << c.digits;
    ASSERT_NE(false_at, std::string::npos) << c.digits;
    const std::string in_section = out.substr(instantial, false_at - instantial), false_section = out.substr(false_at);
    // The instantial row's colour is followed by a lead of its own, the false row's is not.
    EXPECT_NE(in_section.find(C_BOLD_CYAN + lead + lines(c.instantial)), std::string::npos)
        << c.digits << " (digit sum 2L" << std::showpos << c.sum_past_2l << "), instantial:\n" << in_section;
    EXPECT_NE(false_section.find(C_BOLD_CYAN + lines(c.false_row)), std::string::npos)
        << c.digits << " (digit sum 2L" << std::showpos << c.sum_past_2l << "), false:\n" << false_section;
  }
}

// A row of 94 digits is worked whole, a longer one cut to 94; past 25 digits the
// lead is the indent and one blank.
TEST(CloseLook33, RowsUpTo94DigitsAreWorkedWholeALongerOneIsCut) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  test_c0.close_look_view_flag = 0;
  const std::string I(active_profile(&test_c0).algo_indent.view());
  for (const size_t typed : {93u, 94u, 95u}) {
    const std::string out = run(do_algo__close_look, std::string(typed, '1') + "\nb\n");
    std::string row;
    for (size_t i = 0; i < std::min<size_t>(typed, 94); ++i) row += "1 ";
    EXPECT_NE(out.find(C_BOLD_CYAN + I + " " + row + C_RESET "\n"), std::string::npos) << typed;
  }
}

TEST(CloseLook33, HotTimeletNotSet) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  test_c0.molk_userdate[0] = '\0';
  std::string out = run(do_algo__close_look, "m5\nb\n");
  EXPECT_NE(out.find("hot timemark is not set"), std::string::npos);
}

}  // namespace
