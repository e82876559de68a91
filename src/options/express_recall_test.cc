/*
 * Tests the express recall of dates from the time-marks dump and of word tails from the names dump
 * and from a dictionary. Each test runs in a config_sandbox whose files are written case by case.
 * Typed answers go through input_feed, and the console is restored at the end. Screen output is
 * captured to check the listed entries and the refusal mark.
 */
#include "options/express_recall.h"

#include <gtest/gtest.h>

#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/prompts.h"
#include "base/config_test_util.h"

namespace {

// The dump lives in logs_folder under timelets_dump_name, relative to the sandbox folder.
std::string dump_path() { return std::string(test_c0.logs_folder) + "/" + test_c0.timelets_dump_name; }

// Four lines with one repeated give three entries, newest first. Answer 1 picks the third date and
// answer 3 the first. Answer 7 lies within the 20 offered, so it is clamped to the oldest entry.
// Answers 21 and 0 lie outside 1..20, so the call returns 0 and prints "(O_o..".
TEST(ExpressRecall, DatesListedNewestFirstOnceEach) {
  config_sandbox sb;
  sb.write(dump_path(), "- 2001.1.1 : first\n- 2002.2.2 : second\n- 2002.2.2 : second\n- 2003.3.3 : third\n");
  struct Case {
    std::string answer;
    int result;
    std::string picked;
  } cases[] = {{"1", 1, "2003.3.3 third"}, {"3", 1, "2001.1.1 first"}, {"7", 1, "2001.1.1 first"}, {"21", 0, ""},
               {"0", 0, ""}};
  for (const Case& c : cases) {
    // The field is cleared before each case, so a refused pick shows up as an empty field.
    test_c0.express_date_input[0] = '\0';
    testing::internal::CaptureStdout();
    input_feed(c.answer + "\n");
    EXPECT_EQ(opt__express_check_dates_dump_tail(&test_c0), c.result) << c.answer;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(test_c0.express_date_input), c.picked) << c.answer;
    if (!c.result) {
      EXPECT_NE(out.find("(O_o.."), std::string::npos);
    }
  }
  input_use_console();
}

// Of a dump of 21 dates the newest 20 are offered: the 19th and the 20th are picked,
// 21 is no entry; with fewer dates a number up to 20 picks the oldest.
TEST(ExpressRecall, TwentyDatesAreOfferedAndPickedTheTwentyFirstIsNot) {
  // With 21 dates the backward walk stops after 20 distinct entries, so n1 is never listed. Answer
  // 19 picks n3 and answer 20 picks n2. With only two dates, 19 and 20 are both clamped to the
  // oldest, "a".
  config_sandbox sb;
  std::string dump;
  for (int d = 1; d <= 21; ++d) dump += "- 2001.1." + std::to_string(d) + " : n" + std::to_string(d) + "\n";
  struct Case {
    std::string dump, answer;
    int result;
    std::string picked;
  } cases[] = {
      {dump, "19", 1, "2001.1.3 n3"},
      {dump, "20", 1, "2001.1.2 n2"},
      {dump, "21", 0, ""},
      {"- 2001.1.1 : a\n- 2001.1.2 : b\n", "19", 1, "2001.1.1 a"},
      {"- 2001.1.1 : a\n- 2001.1.2 : b\n", "20", 1, "2001.1.1 a"},
  };
  for (const Case& c : cases) {
    sb.write(dump_path(), c.dump);
    test_c0.express_date_input[0] = '\0';
    testing::internal::CaptureStdout();
    input_feed(c.answer + "\n");
    EXPECT_EQ(opt__express_check_dates_dump_tail(&test_c0), c.result) << c.answer;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(test_c0.express_date_input), c.picked) << c.answer;
    EXPECT_EQ(out.find("2001.1.1 n1"), std::string::npos) << c.answer;
  }
  input_use_console();
}

// Only the first " : " is removed; every later hyphen, colon and line end becomes a blank. For
// example "- 05.03.1990 : :\n" becomes "- 05.03.1990 :\n", then "  05.03.1990   ". The last blank
// is dropped and the leading ones are trimmed, which leaves "05.03.1990" followed by two blanks.
TEST(ExpressRecall, TheFirstSeparatorAfterTheMarkEndsItAndColonsInTheNameBecomeBlanks) {
  config_sandbox sb;
  struct Case {
    std::string line;    // as the dump keeps it
    std::string picked;  // the date line the recall leaves
  } cases[] = {
      {"- 10/05.03.2012 : Dr: Who\n", "10/05.03.2012 Dr  Who"},
      {"- 11:10/05.03.2012 : x:y\n", "11 10/05.03.2012 x y"},
      {"- 11:10/05.03.2012 : a : b\n", "11 10/05.03.2012 a   b"},
      {"- 40:06:10/22.07.2024 : Анна-Мария: 2-я\n", "40 06 10/22.07.2024 Анна Мария  2 я"},
      {"- 12.11.40:06:10/22.07.2024 : x\n", "12.11.40 06 10/22.07.2024 x"},
      {"- 05.03.1990 : :\n", "05.03.1990  "},
  };
  for (const Case& c : cases) {
    // An older line goes first, so the case line is the newest and is picked by answer 1.
    sb.write(dump_path(), "- 2001.1.1 : older\n" + c.line);
    test_c0.express_date_input[0] = '\0';
    testing::internal::CaptureStdout();
    input_feed("1\n");
    EXPECT_EQ(opt__express_check_dates_dump_tail(&test_c0), 1) << c.line;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(test_c0.express_date_input), c.picked) << c.line;
    // The first entry is listed with the colours used for even indexes, followed by exactly the
    // text that was picked.
    EXPECT_NE(out.find(" 1. " C_GREEN "-" C_GREEN " " + c.picked + "\n"), std::string::npos) << out;
  }
  input_use_console();
}

// The answer is longer than kRecallAnswerWidth, so the reader drops it whole. The call returns 0
// before any number is read, even though the leading digit alone would pick date 1.
TEST(ExpressRecall, AnAnswerLongerThanItsWidthPicksNothing) {
  config_sandbox sb;
  sb.write(dump_path(), "- 2001.1.1 : first\n- 2002.2.2 : second\n");
  test_c0.express_date_input[0] = '\0';
  testing::internal::CaptureStdout();
  input_feed("1    2\n");  // cut, it would pick date 1
  EXPECT_EQ(opt__express_check_dates_dump_tail(&test_c0), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::string(test_c0.express_date_input), "");
  EXPECT_TRUE(out.find("5 bytes is dropped whole") != std::string::npos ||
              out.find("5 байт отброшена целиком") != std::string::npos)
      << out;
  input_use_console();
}

// Leading blanks of the dump are skipped and its line end is kept. From 50 words the last 46 are
// taken, w5 to w50, because the count starts at the second-last byte and finds the 46th blank just
// after w4. From a dictionary, 46 records are counted by their closing quote before a line end, so
// the tail starts at the closing quote of r4.
TEST(ExpressRecall, WordsTailOfDumpAndDictionary) {
  config_sandbox sb;
  std::string words;
  for (int i = 1; i <= 50; ++i) words.append("w").append(std::to_string(i)).append(" ");
  sb.write(std::string(test_c0.logs_folder) + "/" + test_c0.names_dump_name, "  a b\n");
  EXPECT_EQ(opt__express_check_words_FILE_tail(test_c0.logs_folder, test_c0.names_dump_name, &test_c0), 1);
  EXPECT_EQ(std::string(test_c0.express_words_input), "a b\n");
  sb.write(std::string(test_c0.logs_folder) + "/" + test_c0.names_dump_name, words + "\n");
  EXPECT_EQ(opt__express_check_words_FILE_tail(test_c0.logs_folder, test_c0.names_dump_name, &test_c0), 1);
  EXPECT_EQ(std::string(test_c0.express_words_input).substr(0, 4), "w5 w");
  std::string dict = "stamp\n";
  for (int i = 1; i <= 50; ++i) dict += "(i.1|s.1)--'r" + std::to_string(i) + "'\n";
  sb.write(std::string(test_c0.dicts_folder) + "/d", dict);
  EXPECT_EQ(opt__express_check_words_FILE_tail(test_c0.dicts_folder, "d", &test_c0), 1);
  EXPECT_EQ(std::string(test_c0.express_words_input).substr(0, 15), "'\n(i.1|s.1)--'r");
  // A last record without its line end, as a hand edit leaves it, is a record all the same.
  sb.write(std::string(test_c0.dicts_folder) + "/d", dict + "(i.1|s.1)--'r51'\n");
  EXPECT_EQ(opt__express_check_words_FILE_tail(test_c0.dicts_folder, "d", &test_c0), 1);
  const std::string tail(test_c0.express_words_input);
  EXPECT_NE(tail.find("--'r51'"), std::string::npos);
  sb.write(std::string(test_c0.dicts_folder) + "/d", dict + "(i.1|s.1)--'r51'");
  EXPECT_EQ(opt__express_check_words_FILE_tail(test_c0.dicts_folder, "d", &test_c0), 1);
  EXPECT_EQ(std::string(test_c0.express_words_input), tail);
}

}  // namespace
