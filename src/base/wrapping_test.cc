#include "base/wrapping.h"

#include <gtest/gtest.h>

#include "base/text_args_test_util.h"

namespace {

std::string wrapped(const wrap_rule& r, std::string_view text, unsigned start = 0, bool lead_first = true) {
  std::string out;
  wrap_sink sink(out, false, 0);
  wrap_text(sink, r, start, lead_first, text, {}, true);
  return out;
}

wrap_rule rule(unsigned width, unsigned keep) {
  wrap_rule r;
  r.width = width;
  r.keep = keep;
  return r;
}

// Each of a printer's own rules, on the text it changes.
TEST(Wrapping, EachRuleOfALayout) {
  const wrap_rule plain = rule(10, 3);
  const wrap_rule kept = rule(10, 6);
  wrap_rule led = rule(10, 3);
  led.first = {"1>", 2};
  led.other = {"+", 1};
  wrap_rule paragraphs = led;
  paragraphs.paragraph_first = true;
  wrap_rule no_empty_lead = led;
  no_empty_lead.lead_before_empty_line = false;
  wrap_rule double_ends = no_empty_lead;
  double_ends.lead_before_double_line_end = true;
  wrap_rule eager = rule(4, 1);
  eager.first = eager.other = {"  ", 0};
  eager.eager_lines = true;
  wrap_rule lazy = eager;
  lazy.eager_lines = false;
  struct Case {
    const char* what;
    wrap_rule r;
    std::string_view text;
    std::string expected;
  } cases[] = {
      {"a break falls past the kept columns", plain, "abcd efghijk", "abcd \nefghijk"},
      {"not within them", kept, "abcd efghijk", "abcd efghi\njk"},
      {"a word longer than the line is cut", rule(4, 1), "abcdefghij", "abcd\nefgh\nij"},
      {"line starts count in the width", led, "ab cd ef gh", "1>ab cd \n+ef gh"},
      {"a line after an empty one starts as any other", led, "ab\n\ncd", "1>ab\n+\n+cd"},
      {"or as the first", paragraphs, "ab\n\ncd", "1>ab\n+\n1>cd"},
      {"an empty line gets no start", no_empty_lead, "ab\n\ncd", "1>ab\n\n+cd"},
      {"a start before two line ends", double_ends, "ab\n\ncd", "1>ab+\n\n+cd"},
      {"a full line ends even at the text's end", eager, "abcd", "  abcd\n  "},
      {"where otherwise nothing follows it", lazy, "abcd", "  abcd"},
      {"an empty text gets its first start", eager, "", "  "},
      {"where otherwise it gets none", lazy, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapped(c.r, c.text), c.expected) << c.what;
}

TEST(Wrapping, ACountedSignIsAUtf8SequenceAndAnEscapeTakesNoColumn) {
  const std::string red = std::string(1, '\033') + "[0;31m";
  EXPECT_EQ(wrapped(rule(4, 1), "жжжжж"), "жжжж\nж");
  EXPECT_EQ(wrapped(rule(4, 1), "ab" + red + "cdef"), "ab" + red + "cd\nef");
}

// An argument continues the line; the line then moves on by its signs (16 bits),
// or, in the fine printer, by its signs modulo the width.
TEST(Wrapping, AnArgumentMovesTheColumnByTheRule) {
  wrap_rule fine = rule(10, 3);
  fine.fine_columns = true;
  const std::string arg = "abcdefghijkl";  // 12 signs: wraps once inside
  const pr_arg args[] = {pr_arg(test_composed(arg))};
  auto format = [&](const wrap_rule& r) {
    std::string out;
    wrap_sink sink(out, false, 0);
    wrap_text(sink, r, 0, true, test_format("%s xyzw vutsr"), args, false);
    return out;
  };
  // By its signs: the column is past the line's end, so no break follows it.
  EXPECT_EQ(format(rule(10, 3)), "abcdefghij\nkl xyzw vutsr");
  // By 12 % 10: the column is 2 after it, and the line breaks again.
  EXPECT_EQ(format(fine), "abcdefghij\nkl xyzw \nvutsr");
}

}  // namespace
