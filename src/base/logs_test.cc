/*
 * Tests the logs against a pinned clock and a sandboxed configuration folder. Each test makes a
 * log_sandbox, drives the write_log_* functions through the shared test_c0 configuration, then
 * reads whole files back from the logs folder. It compares them byte for byte with the rules,
 * headings and the fixed time line. The daily-log name carries the pinned date, so every expected
 * file name and entry is known in advance.
 */
#include "base/logs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/config_test_util.h"
#include "base/molk_time.h"

namespace {
// Pins local time for the whole test and makes the logs folder the tests read from; append_entry
// does not create that folder, as the missing-folder test shows.
struct log_sandbox : config_folder_sandbox {
  log_sandbox() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 3;
    // Clock count 0; molk_time_fix also marks the environment as checked, so MOLK_FAKE_NOW cannot
    // override the pinned time here.
    molk_time_fix(t, 0);
    std::filesystem::create_directory(dir / "торп-логи");
  }
  // Unfixing returns later tests to the real clock, but the environment stays marked as checked,
  // so a fake time from the environment is not read again.
  ~log_sandbox() { molk_time_unfix(); }
  std::string log(const std::string& name) const { return read("торп-логи/" + name); }
};

const char* kRule = "------------------------------------------------- \n";
const char* kDots = "- - - - - - - - - - - - - - - - - - - - - - - - - \n";
// What log_time_line makes of the pinned tm: tm_mon 0 prints as 01 through its +1, and the year
// through +1900.
const char* kTime = " 07/01/2026 - [ 09:05:03 ]\n";
}  // namespace

// The sessions log is written even with log_flag 0. Switching the language between calls changes
// the entry text but not the file, whose name comes from the configuration. The finish entry has
// no leading rule.
TEST(Logs, SessionsLogStartAndFinishEntries) {
  log_sandbox sb;
  test_c0.log_flag = 0;
  write_log_launch_or_finish(1, &test_c0);
  test_c0.menu_lang_flag = 1;
  write_log_launch_or_finish(2, &test_c0);
  EXPECT_EQ(sb.log("торп-лог-запусков"),
            std::string(kRule) + "начало работы ---" + kTime + "session finished ---" + kTime);
}

// The year is printed with %01d and month and day with %02d, and only the prefix follows
// menu_lang_flag.
TEST(Logs, DailyLogNameFollowsDateAndLanguage) {
  log_sandbox sb;
  refresh_today_log_date(&test_c0);
  EXPECT_STREQ(test_c0.log_name, "торп-лог-2026-01-07");
  test_c0.menu_lang_flag = 1;
  refresh_today_log_date(&test_c0);
  EXPECT_STREQ(test_c0.log_name, "molk-log-2026-01-07");
}

// A daily entry ends with kRule and then one more line end, so each entry is followed by an empty
// line. The names dump takes just the words and a line end.
TEST(Logs, Command44EntriesAndTheWordsFromFileFlag) {
  log_sandbox sb;
  write_log_cmd_44(&test_c0, "мир дом");
  EXPECT_EQ(sb.log("торп-лог-2026-01-07"), std::string(kRule) + "'команда 44' ---" + kTime + kDots + "мир дом\n" +
                                               kRule + "\n");
  EXPECT_EQ(sb.log("торп-свалка-имён"), "мир дом\n");

  // Words read from a file are kept out of both files, and the flag is cleared by the call itself.
  test_c0.words_from_file_flag = 1;
  write_log_cmd_44(&test_c0, "из файла");
  EXPECT_EQ(test_c0.words_from_file_flag, 0);
  EXPECT_EQ(sb.log("торп-свалка-имён"), "мир дом\n");

  // With logging off nothing is appended, and the flag is still cleared, since the reset sits
  // outside the log_flag test.
  test_c0.log_flag = 0;
  write_log_cmd_44(&test_c0, "выкл");
  EXPECT_EQ(sb.log("торп-свалка-имён"), "мир дом\n");
}

// Both commands append to the same daily log in call order. Command 66 puts a blank before a label
// that itself begins with a blank, hence the two spaces before each label.
TEST(Logs, Command55And66Entries) {
  log_sandbox sb;
  test_c0.menu_lang_flag = 1;
  write_log_cmd_55(&test_c0, "3.5.12-1.2.1990", "Anna");
  write_log_cmd_66(&test_c0, "1.1.2000", "5.1.2000");
  EXPECT_EQ(sb.log("molk-log-2026-01-07"),
            std::string(kRule) + "'command 55' ---" + kTime + kDots + "3.5.12-1.2.1990 Anna\n" + kRule + "\n" +
                kRule + "'command 66' ---" + kTime + kDots + "1.1.2000  [RANGE START DATE]\n" +
                "5.1.2000  [RANGE END DATE]\n" + kRule + "\n");
  EXPECT_EQ(sb.log("торп-свалка-времок"), "- 3.5.12-1.2.1990 : Anna\n");
}

// dump_mark replaces the mark only in the dump line, while the daily log keeps mark_text.
TEST(Logs, TheDumpTakesItsOwnFormOfTheMark) {
  log_sandbox sb;
  test_c0.menu_lang_flag = 1;
  write_log_cmd_55(&test_c0, "11.40:06:10/22.07.2024", "z", "0.11.40:06:10/22.07.2024");
  EXPECT_EQ(sb.log("molk-log-2026-01-07"),
            std::string(kRule) + "'command 55' ---" + kTime + kDots + "11.40:06:10/22.07.2024 z\n" + kRule + "\n");
  EXPECT_EQ(sb.log("торп-свалка-времок"), "- 0.11.40:06:10/22.07.2024 : z\n");
}

// Words, names and marks from outside go into every log and dump as the screen shows
// them: control signs, C1 signs and broken UTF-8 as blanks, the rest kept as it is.
TEST(Logs, OutsideTextIsWrittenAsTheScreenShowsIt) {
  log_sandbox sb;
  test_c0.menu_lang_flag = 1;
  const std::string raw = "a\x1B" "[2Jb\ac\xC2\x85" "d\x9B" "e\tf\rgé";
  const std::string shown = "a [2Jb c d e f gé";
  write_log_cmd_44(&test_c0, raw);
  write_log_cmd_55(&test_c0, raw, raw, raw);
  write_log_cmd_66(&test_c0, raw, raw);
  EXPECT_EQ(sb.log("molk-log-2026-01-07"),
            std::string(kRule) + "'command 44' ---" + kTime + kDots + shown + "\n" + kRule + "\n" +
                kRule + "'command 55' ---" + kTime + kDots + shown + " " + shown + "\n" + kRule + "\n" +
                kRule + "'command 66' ---" + kTime + kDots + shown + "  [RANGE START DATE]\n" + shown +
                "  [RANGE END DATE]\n" + kRule + "\n");
  EXPECT_EQ(sb.log("торп-свалка-имён"), shown + "\n");
  EXPECT_EQ(sb.log("торп-свалка-времок"), "- " + shown + " : " + shown + "\n");
}

// Only the sessions log ignores log_flag, so it is the one file that exists afterwards.
TEST(Logs, LoggerOffLeavesOnlyTheSessionsLog) {
  log_sandbox sb;
  test_c0.log_flag = 0;
  write_log_cmd_44(&test_c0, "a");
  write_log_cmd_55(&test_c0, "1.1.2000", "x");
  write_log_cmd_66(&test_c0, "1.1.2000", "2.1.2000");
  write_log_launch_or_finish(1, &test_c0);
  EXPECT_FALSE(sb.exists("торп-логи/торп-лог-2026-01-07"));
  EXPECT_FALSE(sb.exists("торп-логи/торп-свалка-имён"));
  EXPECT_FALSE(sb.exists("торп-логи/торп-свалка-времок"));
  EXPECT_TRUE(sb.exists("торп-логи/торп-лог-запусков"));
}

// Removing the folder makes the first append fail. write_log_cmd_44 returns after the daily log
// fails, so only that role's notice is looked for.
TEST(Logs, MissingLogsFolderGivesTheRoleNotice) {
  log_sandbox sb;
  std::filesystem::remove(sb.dir / "торп-логи");
  test_c0.words_from_file_flag = 0;
  testing::internal::CaptureStdout();
  write_log_cmd_44(&test_c0, "a");
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("command 44, daily log: сбой открытия или создания файла"), std::string::npos);
}
