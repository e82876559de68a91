/*
 * Tests of molk_fine_printer, which prints a format into an out_buf under the width, indents,
 * prefixes and paragraph flag of a pr_args. Each test sets those fields with pr_args_modif after
 * pr_args_init and compares the exact bytes printed.
 */
#include "base/fine_printer.h"

#include <gtest/gtest.h>

#include "base/text_args_test_util.h"

namespace {

// Prints fmt through a 4096-byte buffer, far more than any case here writes.
std::string fine(pr_args& a, std::string_view fmt) {
  out_buf b(4096);
  molk_fine_printer(&b, &a, test_format(std::string(fmt)));
  return b.str();
}

TEST(FinePrinter, DefaultsWrapLikeTheWrappingPrinter) {
  pr_args a;
  pr_args_init(&a);
  pr_args_modif(&a, 10, -1, -1, nullptr, nullptr);
  // At width 10 the break falls after "abcd abcd ", and the trailing blank stays before the
  // newline.
  EXPECT_EQ(fine(a, "abcd abcd abcd"), "abcd abcd \nabcd");
}

TEST(FinePrinter, ALineEndFollowedOnlyByEscapesGetsNoIndent) {
  pr_args a;
  pr_args_init(&a);
  pr_args_modif(&a, 20, 2, 2, nullptr, nullptr);
  const std::string reset = std::string(1, '\033') + "[0m";
  // An escape after a newline must come out as if it were appended to the plain line, with no
  // indent before it.
  EXPECT_EQ(fine(a, "ab\n" + reset), fine(a, "ab\n") + reset);
}

TEST(FinePrinter, OtherIndentOnWrappedLines) {
  pr_args a;
  pr_args_init(&a);
  pr_args_modif(&a, 12, 0, 2, nullptr, nullptr);
  EXPECT_EQ(fine(a, "abcd abcd abcd abcd"), "abcd abcd \n  abcd abcd");
}

TEST(FinePrinter, ParagraphFlagAndEmptyLines) {
  pr_args a;
  pr_args_init(&a);
  pr_args_modif(&a, 40, 1, 3, "*", "");
  EXPECT_EQ(fine(a, "ab\n\ncd"), " *ab\n\n   cd");
  a.paragraph_flag = 1;
  // With paragraph_flag set, a line after an empty line starts as a first line, with " *" in place
  // of three blanks.
  EXPECT_EQ(fine(a, "ab\n\ncd"), " *ab\n\n *cd");
}

TEST(FinePrinter, ArgumentContinuesTheLine) {
  pr_args a;
  pr_args_init(&a);
  pr_args_modif(&a, 40, 2, 2, nullptr, nullptr);
  out_buf b(256);
  molk_fine_printer(&b, &a, "x %s y", "mid");
  EXPECT_EQ(b.str(), "  x mid y");
}

TEST(FinePrinter, ModifWithNegativesChangesNothing) {
  pr_args a;
  pr_args_init(&a);
  pr_args_modif(&a, 30, 4, 5, "p", "q");
  pr_args before = a;
  // Negative numbers and null prefixes leave each field as it was.
  pr_args_modif(&a, -1, -1, -1, nullptr, nullptr);
  EXPECT_EQ(a.width, before.width);
  EXPECT_EQ(a.first_indent, before.first_indent);
  EXPECT_STREQ(a.first_prefix, "p");
  EXPECT_STREQ(a.other_prefix, "q");
}

}  // namespace
