#include "portraits/portrait_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "portraits/portrait_constructor.h"
#include "portraits/portrait_record.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

const std::string kEscRed = std::string(1, kEsc) + "[0;31m";
const std::string kEscReset = std::string(1, kEsc) + "[0m";
const std::string kEscGreen = std::string(1, kEsc) + "[0;32m";
const std::string kEscMagenta = std::string(1, kEsc) + "[0;35m";

class PortraitOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    test_c0.menu_lang_flag = 1;
    set_field(test_c0.time_portraits_folder, "molk-time-portraits");
    std::filesystem::create_directory(sb.dir / "molk-time-portraits");
    set_mark("05", "03", "1990", "anna");
  }
  void set_mark(const char* day, const char* month, const char* year, const char* name) {
    set_field(tp->mark.day_text, day);
    set_field(tp->mark.month_text, month);
    set_field(tp->mark.year_text, year);
    set_field(tp->mark.calendaric_name_text, "05.03.1990");
    set_field(tp->mark.name, name);  // the typed name, which names the file
    tp->portrait_initials.name.assign(name);
    for (int d = 0; d < 10; ++d) {
      tp->inns[d].p_sign = static_cast<char>('0' + d);
      tp->inns[d].total = d;
    }
  }
  std::string portrait_path(const std::string& file) const { return sb.dir.string() + "/molk-time-portraits/" + file; }
  // prep_path with the notices it printed.
  std::string prep(std::string* printed, portrait_command cmd = portrait_command::cmd55) {
    testing::internal::CaptureStdout();
    std::string path = decyph_one_date__portrait__prep_path(*tp, &test_c0, cmd);
    *printed = testing::internal::GetCapturedStdout();
    return path;
  }

  config_sandbox sb;
  std::unique_ptr<time_portrait> tp = std::make_unique<time_portrait>();
};

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST_F(PortraitOutput, OneFileAPortraitNamedByDateAndName) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 3;
  struct Case {
    const char* day;
    const char* month;
    const char* name;
    const char* fmt;
    const char* file;
  } cases[] = {
      {"05", "03", "anna", "txt", "05-03-1990-anna.txt"},
      {"05", "03", "Anna Maria de la Cruz!", "txt", "05-03-1990-Anna-Maria-de.txt"},
      {"", "", "anna", "txt", "--1990-anna.txt"},  // a year alone
      {"05", "03", "a%d%s", "txt", "05-03-1990-ads.txt"},
      {"05", "03", "anna", "pdf", "05-03-1990-anna.pdf"},
  };
  std::string printed;
  for (const Case& c : cases) {
    set_mark(c.day, c.month, "1990", c.name);
    set_field(test_c0.write_fmt, c.fmt);
    EXPECT_EQ(prep(&printed), portrait_path(c.file)) << c.name;
    EXPECT_EQ(printed, "");
  }
}

TEST_F(PortraitOutput, ALongNameIsCutSoThatTheFileNameFitsTheFileSystem) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 3;
  set_field(test_c0.write_fmt, "txt");
  // A file name holds at most 255 bytes; the name's part is cut, never inside a sign.
  struct Case {
    std::string name;
    const char* year;
    std::string file;
  } cases[] = {
      {std::string(300, 'n'), "1990", "05-03-1990-" + std::string(240, 'n') + ".txt"},
      {rep("ж", 150), "19900", "05-03-19900-" + rep("ж", 119) + ".txt"},
      {std::string(240, 'n'), "1990", "05-03-1990-" + std::string(240, 'n') + ".txt"},
  };
  std::string printed;
  for (const Case& c : cases) {
    set_mark("05", "03", c.year, c.name.c_str());
    EXPECT_EQ(prep(&printed), portrait_path(c.file)) << c.name;
  }
  // The index takes its room from the name.
  sb.write("molk-time-portraits/05-03-1990-" + std::string(240, 'n') + ".txt", "x");
  EXPECT_EQ(prep(&printed), portrait_path("05-03-1990-" + std::string(236, 'n') + "-(1).txt"));
}

TEST_F(PortraitOutput, TakenNamesAreIndexedWithANoticeEach) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 3;
  set_field(test_c0.write_fmt, "txt");
  sb.write("molk-time-portraits/05-03-1990-anna.txt", "x");
  std::string printed;
  EXPECT_EQ(prep(&printed), portrait_path("05-03-1990-anna-(1).txt"));
  EXPECT_EQ(count_of(printed, "new file name will be indexed"), 1u) << printed;
  std::filesystem::create_directory(sb.dir / "molk-time-portraits/05-03-1990-anna-(1).txt");  // a folder takes a name too
  EXPECT_EQ(prep(&printed), portrait_path("05-03-1990-anna-(2).txt"));
  EXPECT_EQ(count_of(printed, "new file name will be indexed"), 2u);
}

TEST_F(PortraitOutput, SharedFileOfTheRunningCommand) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 1;
  set_field(test_c0.write_fmt, "txt");
  set_field(test_c0.filename_decyph_1by1, "all-55");
  set_field(test_c0.range_output_name, "all-66");
  set_field(test_c0.list_output_name, "all-77");
  std::string printed;
  EXPECT_EQ(prep(&printed, portrait_command::cmd55), portrait_path("all-55"));
  EXPECT_EQ(prep(&printed, portrait_command::cmd66), portrait_path("all-66"));
  EXPECT_EQ(prep(&printed, portrait_command::cmd77), portrait_path("all-77"));
  // A PDF holds one portrait: style 1 becomes 3 for good.
  set_field(test_c0.write_fmt, "pdf");
  EXPECT_EQ(prep(&printed), portrait_path("05-03-1990-anna.pdf"));
  EXPECT_EQ(test_c0.writing_style, 3);
  test_c0.write_to_file_flag = 0;
  EXPECT_EQ(prep(&printed), "");
}

TEST_F(PortraitOutput, PrintsAndAppendsTheTextWithoutEscapes) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 1;
  test_c0.view_flag = 1;
  set_field(test_c0.write_fmt, "txt");
  set_field(test_c0.filename_decyph_1by1, "all");
  testing::internal::CaptureStdout();
  EXPECT_EQ(decyph_one_date__output_portrait(*tp, &test_c0, portrait_command::cmd55), portrait_result::output);
  EXPECT_EQ(decyph_one_date__output_portrait(*tp, &test_c0, portrait_command::cmd55), portrait_result::output);
  const std::string printed = testing::internal::GetCapturedStdout();
  const std::string one = "\n\n[ 05.03.1990 ]     1.  ::  2.  ::  3.  ::  4.  ::  5.  ::  6.  ::  7.  ::  8.  ::  9.  :|:  0. \n\n";
  EXPECT_EQ(sb.read("molk-time-portraits/all"), one + one);  // style 1 collects the portraits
  EXPECT_EQ(count_of(printed, "successfully"), 2u);
  EXPECT_EQ(global_buf.len(), 0u);
}

TEST_F(PortraitOutput, PdfPortraitsOfEveryCommandAreBooksReportedByTheMakersResult) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 3;
  test_c0.view_flag = 6;
  test_c0.portrait_trines_set__flag = 1;
  set_field(test_c0.portrait_planes, "3");
  set_field(test_c0.portrait_sides, "put-all");
  set_field(test_c0.write_fmt, "pdf");
  testing::internal::CaptureStdout();
  for (portrait_command cmd : {portrait_command::cmd55, portrait_command::cmd66, portrait_command::cmd77})
    EXPECT_EQ(decyph_one_date__output_portrait(*tp, &test_c0, cmd), portrait_result::output);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(count_of(printed, "file is written successfully"), 3u) << printed;
  for (const char* f : {"05-03-1990-anna.pdf", "05-03-1990-anna-(1).pdf", "05-03-1990-anna-(2).pdf"})
    EXPECT_TRUE(sb.read("molk-time-portraits/" + std::string(f)).starts_with("%PDF-")) << f;
  // The sides were bound for the contents: a drawn side is listed with a page of the book.
  const std::string listed = (sb.dir / "listed.txt").string();
  ASSERT_EQ(0, std::system(("pdftotext -layout '" + portrait_path("05-03-1990-anna.pdf") + "' '" + listed + "'").c_str()));
  const std::string contents = sb.read("listed.txt");
  const size_t tr1 = contents.find("> tr-1 ");
  ASSERT_NE(tr1, std::string::npos) << contents;
  const size_t eol = contents.find('\n', tr1);
  EXPECT_GT(std::atoi(contents.substr(contents.rfind(' ', eol) + 1, eol).c_str()), 0) << contents.substr(tr1, eol - tr1);

  // A save that fails is told as such and leaves no file.
  set_field(test_c0.time_portraits_folder, "no-such-folder");
  testing::internal::CaptureStdout();
  EXPECT_EQ(decyph_one_date__output_portrait(*tp, &test_c0, portrait_command::cmd55), portrait_result::output);
  printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("/no-such-folder/05-03-1990-anna.pdf"), std::string::npos) << printed;
  EXPECT_NE(printed.find("file was not written"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("successfully"), std::string::npos);
  EXPECT_FALSE(sb.exists("no-such-folder/05-03-1990-anna.pdf"));
}

TEST_F(PortraitOutput, OverflowDropsThePortrait) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 3;
  test_c0.view_flag = 1;
  set_field(test_c0.write_fmt, "txt");
  const size_t capacity = global_buf.capacity;
  global_buf.capacity = 40;
  testing::internal::CaptureStdout();
  const portrait_result r = decyph_one_date__output_portrait(*tp, &test_c0, portrait_command::cmd55);
  const std::string printed = testing::internal::GetCapturedStdout();
  global_buf.capacity = capacity;
  EXPECT_EQ(r, portrait_result::dropped);
  EXPECT_NE(printed.find("> processing memory had overflown"), std::string::npos);
  EXPECT_EQ(printed.find("05.03.1990"), std::string::npos);  // nothing of it printed
  EXPECT_FALSE(sb.exists("molk-time-portraits/05-03-1990-anna.txt"));
  EXPECT_EQ(global_buf.len(), 0u);
  EXPECT_FALSE(global_buf.overflow);
}

TEST_F(PortraitOutput, FileThatCannotBeOpenedIsReportedNotWritten) {
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 1;
  test_c0.view_flag = 1;
  set_field(test_c0.write_fmt, "txt");
  set_field(test_c0.filename_decyph_1by1, "a-folder");
  std::filesystem::create_directory(sb.dir / "molk-time-portraits/a-folder");
  testing::internal::CaptureStdout();
  EXPECT_EQ(decyph_one_date__output_portrait(*tp, &test_c0, portrait_command::cmd55), portrait_result::output);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("time portrait output: error creating or opening file"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("successfully"), std::string::npos);
}

// A file shows what a terminal shows: a backspace moves back one sign, and only a
// later sign on the same line overwrites the sign there.
TEST(PortraitFileText, BackspacesLeaveWhatATerminalShows) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"abc", "abc"},
      {"ab\bc", "ac"},            // a later sign overwrites
      {"ab\bcd", "acd"},
      {"ab\b\n", "ab\n"},         // right before a line end: the sign stays
      {"'4'\b\nx", "'4'\nx"},
      {"ab\b", "ab"},             // at the end of the text likewise
      {"abc\b\bx", "axc"},         // two backspaces: the sign two back is overwritten
      {"abc\b\bxy", "axy"},
      {"ab\b\b\bc", "cb"},        // never before the line start
      {"\bx", "x"},               // at a line start: nothing to move back over
      {"a\n\bb", "a\nb"},         // never across a line end
      {"жи\bй", "жй"},           // after a multi-byte sign: the whole sign is overwritten
      {"жи\b", "жи"},
      {"ᴪж\b\bab", "ab"},
      {"a" + kEscRed + "\bb", kEscRed + "b"},  // an escape between stays, in front of the new sign
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    apply_backspaces(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
  EXPECT_EQ(portrait_file_text("\n" + kEscRed + "[ x ]  \b" + kEscReset + "y\n"), "\n[ x ] y\n");
  // Each sign keeps the colour it was written in: a sign behind an overwritten one
  // gets its colour back, and the text goes on in the colour it was in.
  const Case coloured[] = {
      {kEscRed + "abc\b\b" + kEscGreen + "x\nd",
       kEscRed + "a" + kEscGreen + "x" + kEscRed + "c" + kEscGreen + "\nd"},
      {kEscRed + "ab" + kEscGreen + "c\b\bx", kEscRed + "a" + kEscGreen + "x" + kEscGreen + "c"},
      {kEscRed + "a" + kEscGreen + "b" + kEscMagenta + "c\b\bx",
       kEscRed + "a" + kEscGreen + kEscMagenta + "x" + kEscMagenta + "c"},
      {kEscRed + "ab\b\b" + kEscGreen + "xy", kEscRed + kEscGreen + "xy"},  // nothing behind: nothing to give back
  };
  for (const Case& c : coloured) {
    std::string s = c.in;
    apply_backspaces(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
  EXPECT_EQ(portrait_file_text(kEscGreen + "4" + kEscMagenta + "'" + kEscGreen + "4" + kEscMagenta + "'\b\n"), "4'4'\n");
}

TEST(PortraitFileText, BackspacesCarryOffsetsAlongWithTheirBytes) {
  constexpr size_t kNone = kSideNotBound;
  struct Case {
    std::string in;
    std::vector<size_t> offsets;
    std::string out;
    std::vector<size_t> expected;
  } cases[] = {
      {"ab\bcd", {0, 3, 4, 5}, "acd", {0, 1, 2, 3}},  // the end stays the end
      {"ab\b", {1, 2}, "ab", {1, 2}},                // nothing overwrites: the end stays the end
      {"abc\b\bx", {1, 2, 4, 5, 6}, "axc", {1, 2, 1, 1, 3}},  // x takes the place of b
      {"жи\bz", {0, 2, 5}, "жz", {0, 2, 2}},          // a whole sign goes, offsets behind it move by its bytes
      {"a\n\bb", {2, 3}, "a\nb", {2, 2}},  // nothing to remove at a line start
      {"x" + kEscRed + "\by", {1, 9}, kEscRed + "y", {0, 7}},
      {kEscRed + "abc\b\b" + kEscGreen + "x", {9, 12, 19, 20}, kEscRed + "a" + kEscGreen + "x" + kEscRed + "c" + kEscGreen,
       {23, 8, 15, 31}},  // the colour given back to c stands before it
      {"abc", {1, kNone}, "abc", {1, kNone}},  // no backspace: nothing moves
      {"a\bb", {kNone}, "b", {kNone}},
  };
  for (Case& c : cases) {
    std::string s = c.in;
    apply_backspaces(s, c.offsets);
    EXPECT_EQ(s, c.out) << c.in;
    EXPECT_EQ(c.offsets, c.expected) << c.in;
  }
}

}  // namespace
