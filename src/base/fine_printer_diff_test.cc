// The fine printer against a plain reference that follows its rules one sign at a
// time, on random coloured UTF-8 text and layouts: every byte must agree, to a
// buffer and to the console (where the margin is written).
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/colors.h"
#include "base/fine_printer.h"
#include "base/text_args_test_util.h"
#include "base/wrap_test_util.h"

namespace {

using namespace wrap_ref;

// ---- the reference: one sign per step, no shortcuts ----

struct fine_ref {
  // Every byte the reference writes, margins included when console is set.
  std::string out;
  bool console = false;

  // A line's start: the margin (console only), the indent and the prefix, which
  // count in the line's columns. A continued line gets none, once.
  void indent_step(pr_args& a, std::string_view t, size_t p, unsigned& col) {
    if (a.continuation != 0) {
      // Clearing the field here means the next line in the same call gets its lead again.
      a.continuation = 0;
      return;
    }
    if (console && a.margin > 0) out += std::string(static_cast<size_t>(a.margin), ' ');
    // A line is first when it opens the text, or, with paragraph_flag, when both bytes before it
    // are newlines. So in 'a\n\nb', b gets the first indent and prefix.
    const bool first = p == 0 || (a.paragraph_flag && p >= 2 && t[p - 1] == '\n' && t[p - 2] == '\n');
    const int16_t indent = first ? a.first_indent : a.other_indent;
    const std::string_view prefix = first ? a.first_prefix : a.other_prefix;
    if (indent > 0) out += std::string(static_cast<size_t>(indent), ' ');
    out += prefix;
    // The column moves by the prefix's signs, not its bytes, and a negative indent adds nothing.
    col += static_cast<unsigned>(indent > 0 ? indent : 0) + ref_count(prefix);
  }

  // literal turns directives off, for argument text; continued skips the lead at position 0.
  void print(pr_args a, std::string_view t, std::span<const pr_arg> args, bool literal, bool continued) {
    const unsigned width = a.width > 0 ? static_cast<unsigned>(a.width) : 1;
    unsigned col = static_cast<unsigned>(a.continuation > 0 ? a.continuation : 0);
    size_t next = 0;
    for (size_t p = 0; !ref_at_end(t, p);) {
      if (p == 0) {
        if (continued)
          a.continuation = 0;
        else
          indent_step(a, t, p, col);
      }
      const unsigned char b = static_cast<unsigned char>(t[p]);
      const char d = ref_directive(t, p, literal, next, args.size());
      bool newline = false;
      // Escapes are copied whole and take no column, so colour codes never push a line toward the
      // width.
      if (const size_t e = ref_escape_len(t, p)) {
        out += t.substr(p, e);
        p += e;
      } else if (d == 'd' || d == 'f') {
        const std::string n = ref_number(d, args[next++]);
        out += n;
        // A number takes one column per byte of its text: -500 takes 4.
        col += static_cast<unsigned>(n.size());
        p += 2;
      } else if (d == 'c') {
        // A %c takes one column, whatever shown_sign writes for it.
        out += shown_sign(args[next++]);
        ++col;
        p += 2;
      } else if (d == 's') {
        // An argument continues the line; the line moves on by its signs, modulo the width.
        const pr_arg& v = args[next++];
        const std::string_view s = v.kind() == pr_arg::STR ? v.text() : std::string_view();
        // The argument is printed by a recursive call on a copy whose continuation is the current
        // column, so its first line gets no lead. The outer column then moves by the sign count
        // mod width: 30 signs at width 21 add 9.
        pr_args copy = a;
        copy.continuation = static_cast<int16_t>(col);
        print(copy, s, {}, true, true);
        col += ref_count(s) % width;
        p += 2;
      } else if (d == '%') {
        // Only the sign after the '%' is copied, and it adds no column.
        out += t.substr(p + 1, ref_sign_len(t, p + 1));
        p += 1 + ref_sign_len(t, p + 1);
      } else {
        // A space breaks the line only between two shown signs, past column 3, within the width
        // and when ref_reaches_end holds. The space stays before the line end, written as ' \n'.
        const bool broken = b == ' ' && ref_between_shown_signs(t, p) && 3 < col && col <= width &&
                            ref_reaches_end(t, p, col, width);
        if (broken) {
          out += " \n";
          col = 0;
          ++p;
          indent_step(a, t, p, col);
          continue;
        }
        // A newline resets the column. Of the other bytes, only those for which ref_opens holds
        // take a column.
        if (b == '\n') {
          col = 0;
          newline = true;
        } else if (ref_opens(b)) {
          ++col;
        }
        out += t.substr(p, ref_sign_len(t, p));
        p += ref_sign_len(t, p);
      }
      // What follows the escapes after the step decides.
      size_t q = p;
      while (!ref_at_end(t, q) && ref_escape_len(t, q)) q += ref_escape_len(t, q);
      // At the very end no lead is written, so text ending in a newline leaves no trailing indent.
      if (ref_at_end(t, q)) continue;
      // With blank_line_flag, a lead goes before the first of two newlines, so the empty line
      // between paragraphs carries the margin, indent and prefix.
      if (a.blank_line_flag && t[q] == '\n' && !ref_at_end(t, q + 1) && t[q + 1] == '\n') indent_step(a, t, p, col);
      // After a newline the next line gets its lead, unless another newline follows at once.
      if (newline && t[q] != '\n') indent_step(a, t, p, col);
      // A line that fills the width exactly gets a hard break and a fresh lead, with no space
      // written.
      if (col == width) {
        out += "\n";
        col = 0;
        indent_step(a, t, p, col);
      }
    }
  }
};

std::string reference(const pr_args& a, std::string_view format, std::span<const pr_arg> args, bool console) {
  fine_ref r;
  r.console = console;
  // Any nonzero continuation makes the call a continued one, negative ones included.
  r.print(a, format, args, false, a.continuation != 0);
  return r.out;
}

std::string printed(pr_args& a, const std::string& format, std::span<const pr_arg> args) {
  // The 4 MiB buffer holds any round's output, and the returned count must equal the bytes the
  // buffer holds.
  out_buf b(1 << 22);
  const size_t n = molk_fine_printer_v(&b, &a, test_format(format), args);
  EXPECT_EQ(n, b.len());
  return b.str();
}

// A random layout: widths from one sign to a wide line, indents and prefixes (of
// several bytes, coloured, wider than a short line), a line continued or not.
pr_args random_layout(text_maker& mk) {
  // The empty prefix is listed twice to weigh it. The others are multibyte, coloured, wider than
  // the short widths, and a four-byte sign.
  static const own_text kPrefixes[] = {"", "", "* ", "ж> ", C_RED "> " C_RESET, "::::::::::::", "𝄞"};
  static const int16_t kWidths[] = {1, 4, 5, 10, 21, 51, 51, 80, 92};
  // Three in seven rounds continue nothing. The rest use columns inside and past short widths, and
  // -1, a continued start at column 0.
  static const int16_t kContinuations[] = {0, 0, 0, 3, 17, 60, -1};
  pr_args a;
  pr_args_init(&a);
  pr_args_modif(&a, kWidths[mk.pick(9)], static_cast<int16_t>(mk.pick(5)), static_cast<int16_t>(mk.pick(5)),
                kPrefixes[mk.pick(7)], kPrefixes[mk.pick(7)]);
  // The margin is 0, 4 or 8.
  a.margin = static_cast<int16_t>(mk.pick(3) * 4);
  a.continuation = kContinuations[mk.pick(7)];
  a.paragraph_flag = static_cast<int16_t>(mk.pick(2));
  a.blank_line_flag = static_cast<int16_t>(mk.pick(3) == 0);
  // No pause, so the hundreds of rounds run fast; only the console test sets one.
  a.delay = 0.0f;
  return a;
}

std::string describe(const pr_args& a) {
  return "width " + std::to_string(a.width) + " indents " + std::to_string(a.first_indent) + "/" +
         std::to_string(a.other_indent) + " prefixes '" + std::string(a.first_prefix.view()) + "'/'" + std::string(a.other_prefix.view()) +
         "' continuation " + std::to_string(a.continuation) + " paragraph " + std::to_string(a.paragraph_flag) +
         " blank line " + std::to_string(a.blank_line_flag);
}

TEST(FinePrinterDiff, ColouredTextMatchesTheReference) {
  text_maker mk{std::mt19937(515), false};
  for (int round = 0; round < 400; ++round) {
    pr_args a = random_layout(mk);
    std::string format = mk.text(static_cast<size_t>(mk.pick(600)));
    // Everything from the first NUL on is dropped, so neither side sees a NUL byte.
    format.erase(std::find(format.begin(), format.end(), '\0'), format.end());
    ASSERT_EQ(printed(a, format, {}), reference(a, format, {}, false)) << "round " << round << " " << describe(a);
  }
}

TEST(FinePrinterDiff, LinesAboutTheWidthMatchTheReference) {
  text_maker mk{std::mt19937(5151), false};
  for (int round = 0; round < 300; ++round) {
    pr_args a = random_layout(mk);
    std::string format = lines_near_width(mk, 1200, a.width);
    format.erase(std::find(format.begin(), format.end(), '\0'), format.end());
    ASSERT_EQ(printed(a, format, {}), reference(a, format, {}, false)) << "round " << round << " " << describe(a);
  }
}

TEST(FinePrinterDiff, FormatsWithDirectivesAndArgumentsMatchTheReference) {
  text_maker mk{std::mt19937(5252), false};
  text_maker args_mk{std::mt19937(5353), true};  // '%' in an argument is text
  for (int round = 0; round < 400; ++round) {
    pr_args a = random_layout(mk);
    std::vector<std::string> texts;
    // Twelve is the most pieces a round adds, so no push reallocates under the pointers.
    texts.reserve(12);  // the text arguments point into them
    std::vector<pr_arg> args;
    std::string format;
    for (int piece = 0; piece < 12; ++piece) {
      const int r = mk.pick(9);
      if (r == 0) {
        format += "%d";
        args.push_back(pr_arg(static_cast<long long>(mk.pick(100000)) - 500));
      } else if (r == 1) {
        format += "%f";
        args.push_back(pr_arg(mk.pick(100000) / 7.0));
      } else if (r == 2) {
        format += "%c";
        args.push_back(mk.pick(4) ? pr_arg(static_cast<char>('a' + mk.pick(26))) : pr_arg('\t'));
      } else if (r == 3) {
        format += "%s";
        // Most argument texts are under 120 bytes; one in four runs up to 3000, many lines at any
        // width.
        texts.push_back(args_mk.text(static_cast<size_t>(mk.pick(4) ? mk.pick(120) : mk.pick(3000))));
        args.push_back(pr_arg(test_composed(texts.back())));
      } else if (r == 4) {
        format += mk.pick(2) ? "%%" : "%q";
      } else {
        format += mk.text(static_cast<size_t>(mk.pick(150)));
        format.erase(std::find(format.begin(), format.end(), '\0'), format.end());
      }
    }
    // A lone '%' at the very end tests a directive cut off by the end of the format.
    if (mk.pick(4) == 0) format += "%";
    if (mk.pick(5) == 0 && !args.empty()) args.pop_back();  // a directive left without its argument
    ASSERT_EQ(printed(a, format, args), reference(a, format, args, false)) << "round " << round << " " << describe(a);
  }
}

TEST(FinePrinterDiff, ConsoleGetsTheMarginAndTheBytesOfTheReference) {
  text_maker mk{std::mt19937(5454), false};
  for (int round = 0; round < 60; ++round) {
    pr_args a = random_layout(mk);
    a.margin = static_cast<int16_t>(1 + mk.pick(8));
    if (round == 0) a.delay = 3.4f;  // a real pause per piece
    // The paused round is kept to 40 bytes so its pauses add little time.
    std::string format = mk.text(static_cast<size_t>(round == 0 ? 40 : 2000));
    format.erase(std::find(format.begin(), format.end(), '\0'), format.end());
    const std::string text = mk.text(300);
    const pr_arg arg[] = {pr_arg(test_composed(text))};
    format += "%s";
    testing::internal::CaptureStdout();
    // A null destination prints to stdout, so the captured bytes include the margin that only the
    // console gets.
    molk_fine_printer_v(nullptr, &a, test_format(format), arg);
    ASSERT_EQ(testing::internal::GetCapturedStdout(), reference(a, format, arg, true))
        << "round " << round << " " << describe(a);
  }
}

}  // namespace
