#include "explain/explain.h"

#include <gtest/gtest.h>

#include "base/colors.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// The number fills an eight-column field after four blanks; a longer one pushes
// the row right.
TEST(Numeric21, RowBytes) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  struct Case {
    long long n;
    const char* field;   // the blanks and the number
    const char* signs;   // subjective, objective, false; the krone's three ('-' for none)
    const char* c_kfals;
  } cases[] = {
      {7, "           7", "777 7-7", C_BLUE},
      {9'999'999, "     9999999", "999 599", C_RED},
      {10'000'000, "    10000000", "111 818", C_BLUE},
      {100'000'000, "    100000000", "111 929", C_BLUE},
  };
  for (const Case& c : cases) {
    const std::string s = c.signs;
    auto sign = [&s](size_t i) { return s[i] == '-' ? std::string() : s.substr(i, 1); };
    formatted row;
    append_numeric_row(row, c.n, &test_c0);
    EXPECT_EQ(row.str(), "                      " C_GREEN + std::string(c.field) + " " C_MAGENTA " --  " C_BLUE "i." +
                             C_BOLD_GREEN + sign(0) + C_BLUE "|s." C_BOLD_GREEN + sign(1) + C_BLUE "  /" C_RED "-." +
                             C_BLUE + sign(2) + "   " C_MAGENTA "|| " C_BLUE "_." C_MAGENTA + sign(4) +
                             C_BLUE "|_." C_CYAN + sign(5) + "  /" C_RED "-." + c.c_kfals + sign(6) + " \n")
        << c.n;
  }
}

// What a typed line lists: the line is kept up to its 63rd byte (a '.' past it is
// lost and the row from one becomes one number), a number is read from its first
// 19 digits, and a blank line follows every ninth row counted from the first of
// the range.
TEST(Numeric21, TypedLineAndNumberBoundsListTheirRows) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  const std::string three = "0000000000000000003";  // 19 digits
  struct Case {
    std::string line;
    std::vector<long long> rows;  // 0: the blank line after a ninth row
  } cases[] = {
      {three + std::string(42, 'x') + ".", {1, 2, 3}},  // 62 bytes
      {three + std::string(43, 'x') + ".", {1, 2, 3}},  // 63 bytes
      {three + std::string(44, 'x') + ".", {3}},        // 64 bytes: the '.' is cut
      {"123456789012345678", {123456789012345678}},
      {"1234567890123456789", {1234567890123456789}},
      {"12345678901234567899", {1234567890123456789}},  // the 20th digit is not read
      {"5-12", {5, 6, 7, 8, 9, 10, 11, 12}},
      {"5-13", {5, 6, 7, 8, 9, 10, 11, 12, 13, 0}},
      {"5-14", {5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14}},
  };
  const std::string rule = std::string(22, ' ') + " - - - - - - - - - - - - - - - - - - - -\n";
  for (const Case& c : cases) {
    ASSERT_LE(c.line.size(), 64u);
    formatted rows;
    for (long long n : c.rows) {
      if (n == 0)
        rows += "\n";
      else
        append_numeric_row(rows, n, &test_c0);
    }
    const std::string out = run(do_algo__numeric, c.line + "\nb\n");
    EXPECT_NE(out.find("\n\n" + rule + "\n" + rows.str() + "\n" + rule + "\n"), std::string::npos)
        << c.line.size() << " bytes: " << c.line << "\n" << out.substr(out.find(rule));
    EXPECT_EQ(out.find("conversion error"), std::string::npos) << c.line;
  }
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

// In the wide modes a row stands up to 18 columns further left than the other
// screens (an indent of 18 or less is dropped whole); the row number fills ten
// columns and pushes the row right past them.
TEST(Alphabetic22, RowBytesAroundTheIndentCutAndTheTenColumnNumber) {
  config_sandbox sb;
  word_encyph w;
  std::memset(&w, 0, sizeof w);
  w.alphabet_number = 1;
  std::strcpy(w.word, "а");
  ASSERT_EQ(fill_one_word_encyph(&test_c0, &w), 1);
  struct Case {
    int mode;
    int algo_indent;  // -1: the mode's own
    long long row;
    size_t indent;  // blanks the row starts with
    const char* field;
  } cases[] = {
      {1, -1, 1, 0, "         1"},
      {2, -1, 1, 1, "         1"},   // 19 less 18
      {3, -1, 1, 23, "         1"},  // 41 less 18
      {2, 18, 1, 0, "         1"},
      {2, 17, 1, 0, "         1"},
      {2, -1, 999'999'999, 1, " 999999999"},
      {2, -1, 1'000'000'000, 1, "1000000000"},
      {2, -1, 10'000'000'000, 1, "10000000000"},
  };
  for (const Case& c : cases) {
    config_sandbox one;
    test_c0.menu_lang_flag = 1;
    test_c0.screen_mode = c.mode;
    if (c.algo_indent >= 0)
      test_c0.screen_profiles[c.mode].algo_indent = own_text::blanks(static_cast<size_t>(c.algo_indent));
    formatted row;
    append_alphabetic_row(row, w, c.row, &test_c0);
    EXPECT_EQ(row.str(), std::string(c.indent, ' ') + C_RED " " + c.field +
                             C_BLUE "th " C_MAGENTA "seq. " C_BLUE "'1'" C_BOLD_CYAN "  ||" C_GREEN "  а " C_MAGENTA
                             " --  " C_BLUE "i." C_BOLD_GREEN "1" C_BLUE "|s." C_BOLD_GREEN "1" C_BLUE "  /" C_RED
                             "-." C_BLUE "1   " C_MAGENTA "|| " C_BLUE "_." C_MAGENTA "1" C_BLUE "|_." C_CYAN
                             "  /" C_RED "-." C_BLUE "1 \n")
        << "mode " << c.mode << ", indent " << c.algo_indent << ", row " << c.row;
  }
}

// After a word of last letters comes the first letter one sign longer, up to 63
// signs; past a word of 63 last letters there is no next word.
TEST(Alphabetic22, NextWordGrowsUpTo63Signs) {
  config_sandbox sb;
  test_c0.alphabet_for_dict_1 = 2;
  struct Case {
    size_t signs;
    int next;
    std::string word_after, printed;
  } cases[] = {
      {61, 1, std::string(62, 'a'), "\n"},
      {62, 1, std::string(63, 'a'), "\n"},
      {63, 0, std::string(63, 'z'), "\n\n  > next word is too long\n"},
  };
  for (const Case& c : cases) {
    word_encyph w;
    std::memset(&w, 0, sizeof w);
    w.alphabet_number = 2;
    std::memcpy(w.word, std::string(c.signs, 'z').data(), c.signs);
    ASSERT_EQ(fill_one_word_encyph(&test_c0, &w), 1);
    formatted out;
    EXPECT_EQ(iterate_on_word_sequence(&w, out, &test_c0), c.next) << c.signs;
    EXPECT_EQ(std::string(w.word), c.word_after) << c.signs;
    EXPECT_EQ(out.str(), c.printed) << c.signs;
  }
}

// What a typed line lists: a range whose last word is the first, one step after
// it or one sign longer is walked, one step before it or one sign shorter is
// refused; the line is kept up to its 94th byte (a '-' past it is lost and the
// line is one name); a ray ends where no word follows 63 last letters.
TEST(Alphabetic22, TypedLineAndOrderBoundsListTheirWords) {
  config_sandbox sb;
  test_c0.menu_lang_flag = 1;
  const char* const kLess = "last letter sequence is less than the first";
  const char* const kTooLong = "next word is too long";
  struct Case {
    int alphabet;
    std::string line;
    std::vector<std::string> words;  // the words of the rows, in order
    const char* notice;              // or neither of the two
  } cases[] = {
      {1, "а-а", {"а"}, nullptr},
      {1, "а-б", {"а", "б"}, nullptr},
      {1, "б-а", {}, kLess},
      {1, "я-аа", {"я", "аа"}, nullptr},
      {1, "аа-я", {}, kLess},
      {2, std::string(92, 'a') + "-", {}, kLess},
      {2, std::string(93, 'a') + "-", {}, kLess},  // 94 bytes
      {2, std::string(94, 'a') + "-", {std::string(63, 'a')}, nullptr},
      {2, std::string(62, 'z') + "+", {std::string(62, 'z')}, nullptr},
      {2, std::string(63, 'z') + "+", {std::string(63, 'z')}, kTooLong},
  };
  for (const Case& c : cases) {
    test_c0.alphabet_for_dict_1 = c.alphabet;
    const std::string out = run(do_algo__alphabetic, c.line + "\nb\n");
    EXPECT_EQ(count(out, "seq. "), c.words.size()) << c.line;
    size_t at = 0;
    for (const std::string& word : c.words) {
      at = out.find(C_BOLD_CYAN "  ||" C_GREEN "  " + word + " " C_MAGENTA " --  ", at);
      EXPECT_NE(at, std::string::npos) << c.line << ": " << word;
    }
    for (const char* notice : {kLess, kTooLong})
      EXPECT_EQ(out.find(notice) != std::string::npos, notice == c.notice) << c.line << ": " << notice;
  }
  // The notice follows the row of the last letters and their break.
  test_c0.alphabet_for_dict_1 = 2;
  const std::string out = run(do_algo__alphabetic, std::string(63, 'z') + "+\nb\n");
  EXPECT_NE(out.find(" \n\n\n  > next word is too long\n" C_RESET "\n"), std::string::npos);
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
