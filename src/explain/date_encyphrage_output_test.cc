/*
 * Tests for printing a date encyphrage and appending it to its text file. The `output` helper runs
 * `decyph_one_date__output_encyphrage` with the shared `test_c0` configuration and returns
 * everything printed to stdout, notices included. Each test opens a `config_sandbox` and sets the
 * `test_c0` fields it needs. The sandbox's `exists`, `read` and `write` then check or prepare
 * files under the time portraits folder. The cases cover indexed names for repeated reports, the
 * shared files of writing style 1, a failed write, an overflowed buffer, console-only output and
 * file names built from unsafe inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "explain/date_encyphrage.h"
#include "explain/date_encyphrage_test_util.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// Outputs the record with the view and planes of the configuration, as command
// '55' would; returns the console text.
std::string output(const date_encyphrage* r, std::optional<portrait_command> running = portrait_command::cmd55) {
  // Capture starts before the call, so the report written by `console_write` and every notice
  // after it land in the returned text.
  testing::internal::CaptureStdout();
  decyph_one_date__output_encyphrage(r, &test_c0, running);
  return testing::internal::GetCapturedStdout();
}

// The folder name is relative: some checks put it after `sb.dir`, others hand it to the sandbox
// helpers as it is.
std::string folder() { return test_c0.time_portraits_folder; }

TEST(DateEncyphrageOutput, ReportsOfOneNameAndDateGetIndexedFiles) {
  config_sandbox sb;
  test_c0.view_flag = 1;
  test_c0.write_to_file_flag = 1;
  auto r = sample_record(1);
  // The stem is day-month-year-short name of the sample record of 1 February 1990, so the name
  // "Анна Мария" appears with a dash in place of the blank.
  const std::string base = folder() + "/1-2-1990-Анна-Мария";
  const std::string names[] = {base + ".txt", base + "-(1).txt", base + "-(2).txt"};
  for (int i = 0; i < 3; ++i) {
    const std::string console = output(r.get());
    // The report goes to the console before the file is written, so the date comes before the
    // success notice.
    EXPECT_LT(console.find("1.2.1990"), console.find("файл успешно записан"));  // printed first
    EXPECT_NE(console.find("файл успешно записан"), std::string::npos);
    // The first write takes the plain name. Every later write finds it taken and prints the notice
    // before choosing the next index.
    EXPECT_EQ(console.find("уже существует") != std::string::npos, i > 0);
    ASSERT_TRUE(sb.exists(names[i])) << names[i];
  }
  const std::string text = sb.read(names[2]);
  // View 1 stripped of colours: the time head in seconds:minutes:hours order, the date, then the
  // totals of digits 1 to 9 with "::: " after 1 to 8. The total of 0 comes last, after the extra "
  // ::: ", hence "18.  :::   6.".
  EXPECT_EQ(text, "[5:7:9]-[1.2.1990]        12. :::   6. :::  16. :::  10. :::  13. :::   9. :::   7. :::   8. :::  18.  "
                  ":::   6. \n\n");
  // The output path empties the shared buffer, so later reports do not carry this one's text.
  EXPECT_EQ(global_buf.len(), 0u);
  // "e" in the planes changes nothing: the file is a text file all the same.
  set_field(test_c0.portrait_planes, "e6");
  test_c0.view_flag = 3;
  output(r.get());
  const std::string third_view = sb.read(base + "-(3).txt");
  // Colours are filtered out of the file copy, so no escape byte (033) remains in it.
  EXPECT_EQ(third_view.find('\033'), std::string::npos);
  // View 3 ends with the closing rule added by the output path: "\n", then 70 pairs of "- " and a
  // final "-\n". That is 143 bytes, the same text as "\n-" followed by 70 " -" and "\n".
  EXPECT_EQ(third_view.substr(third_view.size() - 143), std::string("\n-") + [] {
    std::string s;
    for (int i = 0; i < 70; ++i) s += " -";
    return s;
  }() + "\n");
}

// With writing style 1, the file depends on the running command, not on the record.
TEST(DateEncyphrageOutput, WritingStyleOneFollowsTheRunningCommand) {
  config_sandbox sb;
  test_c0.view_flag = 1;
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 1;
  set_field(test_c0.list_output_name, "the-list");
  auto r = sample_record(1);
  const portrait_command cases[] = {portrait_command::cmd55, portrait_command::cmd55, portrait_command::cmd77};
  for (portrait_command c : cases)
    EXPECT_NE(output(r.get(), c).find("успешно записан"), std::string::npos) << static_cast<int>(c);
  // Both '55' writes append to the file named by `filename_decyph_1by1`, and the one '77' write
  // goes to "the-list". The first file therefore holds exactly twice as many bytes.
  EXPECT_EQ(sb.read(folder() + "/" + test_c0.filename_decyph_1by1).size(), 2 * sb.read(folder() + "/the-list").size());
  // No drawing command, and '66' while the range name is unset, have no file: nothing is written, and the user is told.
  for (std::optional<portrait_command> c : {std::optional<portrait_command>(), std::optional(portrait_command::cmd66)}) {
    const std::string console = output(r.get(), c);
    EXPECT_NE(console.find("> энцифраж не записан"), std::string::npos) << c.has_value();
    EXPECT_EQ(console.find("успешно записан"), std::string::npos) << c.has_value();
  }
  // Only the two shared files exist: the failed cases created nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sb.dir / folder()), {}), 2);
}

TEST(DateEncyphrageOutput, FailedWriteIsReportedNotCalledSuccess) {
  config_sandbox sb;
  test_c0.view_flag = 1;
  test_c0.write_to_file_flag = 1;
  // A plain file takes the folder's name, so the folder cannot be made and the append fails.
  sb.write(folder(), "a file where the folder should be");
  auto r = sample_record(1);
  const std::string console = output(r.get());
  // The failure notice carries the tag "time encyphrage output" that the output path passes to
  // `file_append_notify`.
  EXPECT_NE(console.find("time encyphrage output"), std::string::npos);
  EXPECT_EQ(console.find("успешно записан"), std::string::npos);
}

TEST(DateEncyphrageOutput, FullBufferDropsTheReport) {
  config_sandbox sb;
  test_c0.view_flag = 1;
  test_c0.write_to_file_flag = 1;
  auto r = sample_record(1);
  // Setting the flag by hand makes the output path take its overflow branch without building a
  // large report.
  global_buf.overflow = true;
  const std::string console = output(r.get());
  EXPECT_NE(console.find("> вычислительная память переполнена"), std::string::npos);
  // On overflow, nothing of the report reaches the console. The buffer is emptied, its flag is
  // reset and no folder is made.
  EXPECT_EQ(console.find("1.2.1990"), std::string::npos);
  EXPECT_EQ(global_buf.len(), 0u);
  EXPECT_FALSE(global_buf.overflow);
  EXPECT_FALSE(sb.exists(folder()));
}

TEST(DateEncyphrageOutput, WithoutPlusOnlyTheConsole) {
  config_sandbox sb;
  // The write flag is not set here, so view 6 with section "0" prints the initial data and footer
  // only, and nothing is saved.
  test_c0.view_flag = 6;
  set_field(test_c0.portrait_planes, "0");
  auto r = sample_record(6, "0");
  const std::string console = output(r.get());
  EXPECT_NE(console.find("ПЕРСОНАЛЬНЫЙ ХРОНО-ЦИФРОВОЙ ПОРТРЕТ"), std::string::npos);
  EXPECT_FALSE(sb.exists(folder()));
  std::string path = "untouched";
  // The path starts non-empty to show that `prep_path` clears it even when it returns at once.
  decyph_one_date__encyphrage__prep_path(path, r.get(), &test_c0, portrait_command::cmd55);
  EXPECT_EQ(path, "");
}

TEST(DateEncyphrageOutput, FileNameTakesNoPathSignsFromTheInputs) {
  config_sandbox sb;
  test_c0.write_to_file_flag = 1;
  // Filling the record reports the inputs that are not digits. This capture keeps those notices
  // out of the test output.
  testing::internal::CaptureStdout();  // the signs that are no digits are reported while filling
  auto r = encyph_record("../../etc x", "", "", "", "1/", "..", "19\n90", 1);
  testing::internal::GetCapturedStdout();
  std::string path;
  decyph_one_date__encyphrage__prep_path(path, r.get(), &test_c0, portrait_command::cmd55);
  // The result: "1/" leaves "1", ".." leaves an empty piece (hence "--"), "19\n90" leaves "1990"
  // and "../../etc x" leaves "etc-x". No separator from any input reaches the path.
  EXPECT_EQ(path, sb.dir.string() + "/" + folder() + "/1--1990-etc-x.txt");
}

}  // namespace
