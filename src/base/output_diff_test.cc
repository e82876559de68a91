// The wrapping printer against a plain reference that follows its rules one sign
// at a time, on random coloured UTF-8 text: every byte must agree. The formatter
// against snprintf on random directives.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/colors.h"
#include "base/output.h"
#include "base/text_args_test_util.h"
#include "base/wrap_test_util.h"

namespace {

using namespace wrap_ref;

// ---- the reference: one sign per step, no shortcuts ----

struct ref_ctx {
  // out collects the wrapped bytes, indent is written at each line start, and width is the whole
  // line width including the indent.
  std::string out;
  std::string_view indent;
  int width;
};

// Walks t one sign at a time while tracking the column. Escapes take no column, numbers and %c
// signs add their columns, and %s texts are wrapped recursively with literal set so their own '%'
// stays text.
void ref_wrap(ref_ctx& cx, uint32_t start, std::string_view t, std::span<const pr_arg> args, bool literal) {
  // The line width left after the indent: width 92 with indent "   " gives 89.
  const uint16_t lw = static_cast<uint16_t>(cx.width - static_cast<int>(cx.indent.size()));
  // Only kNoFirstIndent sets the one-time skip. Its column is 0, so indent_first is then true too,
  // and the first indent call takes up the skip instead of writing. A start of 17 writes no first
  // indent and counts from column 17.
  bool skip = start == kNoFirstIndent;
  uint16_t col = skip ? 0 : static_cast<uint16_t>(start);
  const bool indent_first = col == 0;
  size_t next = 0;
  // A skippable call takes up a pending skip once instead of writing the indent; a non-skippable
  // call always writes it.
  auto indent = [&](bool skippable) {
    if (skippable && skip)
      skip = false;
    else
      cx.out += cx.indent;
  };
  size_t p = 0;
  while (!ref_at_end(t, p)) {
    // The first indent comes before the first sign, so an empty text writes no indent.
    if (p == 0 && indent_first) indent(true);
    const unsigned char b = static_cast<unsigned char>(t[p]);
    // next and the argument count go in so that a directive can be judged against the arguments
    // still left.
    const char d = ref_directive(t, p, literal, next, args.size());
    // Escapes are tested first and copied whole, leaving the column unchanged.
    if (size_t e = ref_escape_len(t, p)) {
      cx.out += t.substr(p, e);
      p += e;
    } else if (d == 'd' || d == 'f') {
      const std::string n = ref_number(d, args[next++]);
      cx.out += n;
      // The column moves by the number's byte length, since the digits, sign and point are one
      // byte each.
      col = static_cast<uint16_t>(col + n.size());
      p += 2;
    } else if (d == 'c') {
      // A sign argument is shown as the door shows it.
      cx.out += shown_sign(args[next++]);
      ++col;
      p += 2;
    } else if (d == 's') {
      const pr_arg& a = args[next++];
      std::string_view s = a.kind() == pr_arg::STR ? a.text() : std::string_view();
      // At column 0 the indent is already out, so the argument starts with kNoFirstIndent to avoid
      // writing it twice. Otherwise it continues at the current column.
      ref_wrap(cx, col == 0 ? kNoFirstIndent : col, s, {}, true);
      // The outer column moves by the argument's sign count, not by where its own lines ended.
      col = static_cast<uint16_t>(col + ref_count(s));
      p += 2;
    } else if (d == '%') {
      // Writes the one sign after the '%' and steps over both.
      cx.out += t.substr(p + 1, ref_sign_len(t, p + 1));
      p += 1 + ref_sign_len(t, p + 1);
    } else {
      // A break needs a single space between two shown signs, a column past the first third and
      // within the line, and ref_reaches_end agreeing. With lw 10, 10/3 is 3, so only columns 4
      // through 10 can break.
      const bool broken = b == ' ' && ref_between_shown_signs(t, p) && lw / 3 < col && col <= lw &&
                          ref_reaches_end(t, p, col, lw);
      if (broken) {
        // The space stays at the end of the broken line, before its line end.
        cx.out += " \n";
        col = 0;
        ++p;
        indent(true);
        continue;
      }
      const size_t n = ref_sign_len(t, p);
      // Only bytes for which ref_opens holds move the column, so each multi-byte sign counts once.
      if (b == '\n')
        col = 0;
      else if (ref_opens(b))
        ++col;
      cx.out += t.substr(p, n);
      p += n;
      // After a line end the indent is owed only if more than escapes follows, so a reset after
      // the last line end stays unindented.
      if (b == '\n' && !ref_only_escapes_left(t, p)) indent(false);
    }
    // A line that reaches lw exactly is ended, unless only escapes remain, so a full last line
    // gets no trailing line end.
    if (col == lw && !ref_only_escapes_left(t, p)) {
      cx.out += "\n";
      indent(false);
      col = 0;
    }
  }
}

std::string reference(uint32_t start, std::string_view indent, int width, std::string_view format,
                      std::span<const pr_arg> args) {
  ref_ctx cx{{}, indent, width};
  ref_wrap(cx, start, format, args, false);
  return cx.out;
}

struct Layout {
  uint32_t start;
  const char* indent;
  int width;
};

// The layouts mix indents and widths and include both kNoFirstIndent starts. A start of 95 lies
// past the line width of 89, and 40 against width 41 leaves one column.
const Layout kLayouts[] = {
    {0, "", 51},     {0, "   ", 89},           {0, "      ", 92},  {kNoFirstIndent, "   ", 92},
    {17, "  ", 89},  {kNoFirstIndent, "", 51}, {95, "   ", 92},    {40, "", 41},
};

std::string printed(uint32_t start, std::string_view indent, int width, std::string_view format,
                    std::span<const pr_arg> args) {
  // 1 << 24 bytes, 16 MiB, so no test text fills the buffer. The returned count must equal the
  // bytes held.
  out_buf b(1 << 24);
  size_t n = smooth_print_by_width_2_v(&b, start, test_composed(indent), width, 0.0f, test_format(std::string(format)), args);
  EXPECT_EQ(n, b.len());
  return b.str();
}

TEST(WrapPrinterDiff, ColouredTextAsAnArgumentMatchesTheReference) {
  // Fixed seeds make any failing round reproducible from the round, width and start in the
  // message.
  text_maker mk{std::mt19937(20240611), true};
  for (int round = 0; round < 120; ++round) {
    const std::string text = mk.text(200 + static_cast<size_t>(mk.pick(3000)));
    for (const Layout& l : kLayouts) {
      const pr_arg arg[] = {pr_arg(test_composed(text))};
      ASSERT_EQ(printed(l.start, l.indent, l.width, "%s", arg), reference(l.start, l.indent, l.width, "%s", arg))
          << "round " << round << " width " << l.width << " start " << l.start;
    }
  }
}

TEST(WrapPrinterDiff, LinesAboutTheWidthMatchTheReference) {
  text_maker mk{std::mt19937(6606), true};
  for (int round = 0; round < 60; ++round)
    for (const Layout& l : kLayouts) {
      // The line width is computed as the printer computes it, so lines_near_width can make lines
      // around each layout's edge.
      const int lw = l.width - static_cast<int>(std::string_view(l.indent).size());
      const std::string text = lines_near_width(mk, 2000, lw);
      const pr_arg arg[] = {pr_arg(test_composed(text))};
      ASSERT_EQ(printed(l.start, l.indent, l.width, "%s", arg), reference(l.start, l.indent, l.width, "%s", arg))
          << "round " << round << " width " << l.width << " start " << l.start;
      // After a start inside a line, in a format of its own.
      const pr_arg args[] = {pr_arg(test_composed(text)), pr_arg(test_composed(text))};
      // After "ab " the first argument starts at column 3, and the second starts wherever the
      // first left off.
      ASSERT_EQ(printed(l.start, l.indent, l.width, "ab %s%s", args),
                reference(l.start, l.indent, l.width, "ab %s%s", args))
          << "round " << round << " width " << l.width << " start " << l.start;
    }
}

// Records as a cartotheque list shows them: many short words, most of them past a
// third of the line, where the printer takes the words that fit in one piece; words
// ending in 'm' or an escape, blanks in pairs, signs of several bytes and bytes
// that open no sign beside the spaces.
TEST(WrapPrinterDiff, RecordsOfShortWordsMatchTheReference) {
  text_maker mk{std::mt19937(7707), true};
  // Besides words, the list holds a lone lead byte, a lone continuation byte, a four-byte sign,
  // and escape tails without their ESC. pick(18) covers all 18 entries.
  const std::string kWords[] = {"...", "m", "Am", "Ам", "ж", "a", "memory", esc("0") + "x", "x" + esc("0;31"),
                                "y" + esc("0"), "%", "\t", "\xD0", "\x9F", "𝄞", "∆∆", "1;32m", "[0m"};
  for (int round = 0; round < 300; ++round) {
    std::string record;
    const int words = 20 + mk.pick(120);
    for (int w = 0; w < words; ++w) {
      record += kWords[mk.pick(18)];
      if (mk.pick(4) == 0) record += kWords[mk.pick(18)];
      const int sep = mk.pick(30);
      // Out of 30, one case each makes a doubled blank, an escape before or after a space, a line
      // end, or an escape between two spaces; the rest give one space.
      record += sep == 0 ? "  " : sep == 1 ? esc("0") + " " : sep == 2 ? " " + esc("1;36") : sep == 3 ? "\n" : sep == 4 ? " " + esc("0") + " " : " ";
    }
    if (mk.pick(3) == 0) record += " ";
    for (const Layout& l : kLayouts) {
      const pr_arg args[] = {pr_arg(own_text("  7")), pr_arg(test_composed(record))};
      const std::string format = C_BOLD_GREEN "%s" C_RED " -- " C_CYAN "%s\n";
      ASSERT_EQ(printed(l.start, l.indent, l.width, format, args), reference(l.start, l.indent, l.width, format, args))
          << "round " << round << " width " << l.width << " start " << l.start;
    }
  }
}

// Arguments with little or nothing to show: no indent is owed to an empty one,
// and a line that only escapes follow gets no line end. And last words of every
// length: one that ends the text never breaks the line before it.
TEST(WrapPrinterDiff, ShortEmptyAndLastWordsMatchTheReference) {
  std::vector<std::string> texts = {"", " ", "\n", esc("0"), esc("0") + "\n" + esc("1;36"), "ж", "a b", " \n ",
                                    std::string(50, 'x') + esc("0"), std::string(88, 'y') + " z"};
  for (int k = 1; k < 100; ++k) {
    std::string cyrillic;
    for (int i = 0; i < k; ++i) cyrillic += "ж";
    // For k from 1 to 99 the last word, or a middle one in the second text, takes every length and
    // crosses each layout's line end.
    texts.push_back(std::string(40, 'a') + " " + cyrillic);
    texts.push_back("ab " + std::string(static_cast<size_t>(k), 'y') + " " + std::string(20, 'b'));
  }
  for (const std::string& text : texts)
    for (const Layout& l : kLayouts)
      for (const char* format : {"%s", "%s%s", "ab %s\n%s"}) {
        const pr_arg args[] = {pr_arg(test_composed(text)), pr_arg(test_composed(text))};
        ASSERT_EQ(printed(l.start, l.indent, l.width, format, args), reference(l.start, l.indent, l.width, format, args))
            << "text '" << text << "' width " << l.width << " start " << l.start << " format " << format;
      }
}

TEST(WrapPrinterDiff, FormatsWithDirectivesMatchTheReference) {
  text_maker mk{std::mt19937(777), false};
  for (int round = 0; round < 150; ++round) {
    std::vector<std::string> texts;
    std::string format;
    std::vector<pr_arg> args;
    for (int piece = 0; piece < 12; ++piece) {
      // r runs from 0 to 8. Values 0 to 4 give directives, %% or the unknown %q for 4, and the
      // other four give plain text, so text is the most common piece.
      int r = mk.pick(9);
      if (r == 0) {
        format += "%d";
        // Half the time 0, otherwise a value from -500 upward.
        args.push_back(pr_arg(mk.pick(2) ? static_cast<long long>(mk.pick(100000)) - 500 : 0));
      } else if (r == 1) {
        format += "%f";
        args.push_back(pr_arg(mk.pick(100000) / 7.0));
      } else if (r == 2) {
        format += "%c";
        args.push_back(pr_arg(static_cast<char>('a' + mk.pick(26))));
      } else if (r == 3) {
        format += "%s";
        texts.push_back(mk.text(static_cast<size_t>(mk.pick(300))));
      } else if (r == 4) {
        format += mk.pick(2) ? "%%" : "%q";
      } else {
        format += mk.text(static_cast<size_t>(mk.pick(200)));
        // The format is cut at its first zero byte, so it never holds one.
        format.erase(std::find(format.begin(), format.end(), '\0'), format.end());
      }
    }
    if (mk.pick(4) == 0) format += "%";
    // %s arguments point into texts, which no longer grows
    size_t t = 0;
    std::vector<pr_arg> all;
    // Directives are matched in the final format's order, including ones inside random text. The
    // loop steps over both bytes of each pair, so "%%" starts no further directive, and a
    // directive beyond the supply gets no argument.
    for (size_t i = 0, a = 0; i + 1 < format.size(); ++i) {
      if (format[i] != '%') continue;
      char d = format[i + 1];
      if (d == 's' && t < texts.size()) all.push_back(pr_arg(test_composed(texts[t++])));
      else if ((d == 'd' || d == 'f' || d == 'c') && a < args.size()) all.push_back(args[a++]);
      ++i;
    }
    // One round in five drops the last argument.
    if (mk.pick(5) == 0 && !all.empty()) all.pop_back();  // a directive left without its argument
    for (const Layout& l : kLayouts)
      ASSERT_EQ(printed(l.start, l.indent, l.width, format, all), reference(l.start, l.indent, l.width, format, all))
          << "round " << round << " width " << l.width << " start " << l.start;
  }
}

TEST(WrapPrinterDiff, ConsoleGetsTheBytesOfTheBuffer) {
  text_maker mk{std::mt19937(99), true};
  const std::string big = mk.text(300'000);  // several output blocks
  const std::string small = mk.text(60);
  struct Case {
    const std::string* text;
    float delay;
  } cases[] = {{&big, 0.0f}, {&small, 0.02f}, {&small, 3.4f}};  // 3.4: a real pause per sign
  for (const Case& c : cases) {
    const pr_arg arg[] = {pr_arg(test_composed(*c.text))};
    testing::internal::CaptureStdout();
    // A null buffer sends the output to the console. The big text spans several output blocks, and
    // the delays cover none, a short one and a real one.
    smooth_print_by_width_2_v(nullptr, 0, "   ", 92, c.delay, "%s", arg);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), reference(0, "   ", 92, "%s", arg));
  }
}

TEST(WrapPrinterDiff, SignCountMatchesTheReference) {
  text_maker mk{std::mt19937(5), true};
  for (int round = 0; round < 200; ++round) {
    const std::string text = mk.text(static_cast<size_t>(mk.pick(5000)));
    ASSERT_EQ(signs_in_multibyte_s(text), ref_count(text)) << round;
  }
  std::string many(70'000, 'a');  // the count wraps at 65,536
  EXPECT_EQ(signs_in_multibyte_s(many), ref_count(many));
}

// Smooth printing: the whole text as an argument is, except that it starts and
// ends its lines without looking ahead: the first indent even for an empty text,
// and a full line ends even when nothing but escapes, or nothing, follows.
std::string smooth_reference(int no_first_indent, std::string_view indent, int width, std::string_view t) {
  // The line width after the indent, as in ref_wrap.
  const uint16_t lw = static_cast<uint16_t>(width - static_cast<int>(indent.size()));
  std::string out;
  uint16_t col = 0;
  if (!no_first_indent) out += indent;
  for (size_t p = 0; !ref_at_end(t, p);) {
    const unsigned char b = static_cast<unsigned char>(t[p]);
    if (const size_t e = ref_escape_len(t, p)) {
      out += t.substr(p, e);
      p += e;
      continue;
    }
    // The same break rule as ref_wrap, with a plain indent after the break since no skip is
    // pending here.
    const bool broken = b == ' ' && ref_between_shown_signs(t, p) && lw / 3 < col && col <= lw &&
                        ref_reaches_end(t, p, col, lw);
    if (broken) {
      out += " \n";
      out += indent;
      col = 0;
      ++p;
      continue;
    }
    if (b == '\n')
      col = 0;
    else if (ref_opens(b))
      ++col;
    out += t.substr(p, ref_sign_len(t, p));
    p += ref_sign_len(t, p);
    if (b == '\n' && !ref_only_escapes_left(t, p)) out += indent;
    // Unlike ref_wrap, a full line always ends here, with no look at what follows.
    if (col == lw) {
      out += "\n";
      out += indent;
      col = 0;
    }
  }
  return out;
}

TEST(SmoothPrintDiff, PlainTextMatchesTheReference) {
  text_maker mk{std::mt19937(1111), true};
  // Edge texts: empty, a lone escape, exactly 89 signs (a full line at line width 89) with and
  // without a trailing escape, and a break right at the end.
  std::vector<std::string> texts = {"", esc("0"), std::string(89, 'x'), std::string(89, 'x') + esc("0"),
                                    std::string(40, 'a') + " " + std::string(48, 'b')};
  for (int round = 0; round < 150; ++round)
    texts.push_back(round % 2 ? mk.text(static_cast<size_t>(mk.pick(2500))) : lines_near_width(mk, 1500, 89));
  for (const std::string& text : texts)
    for (const Layout& l : kLayouts) {
      // smooth_print_by_width takes no start column, so every other start is treated as column 0
      // here.
      const int no_first_indent = l.start == kNoFirstIndent;
      testing::internal::CaptureStdout();
      smooth_print_by_width(no_first_indent, test_composed(l.indent), l.width, test_composed(text), 0.0f);
      ASSERT_EQ(testing::internal::GetCapturedStdout(), smooth_reference(no_first_indent, l.indent, l.width, text))
          << "text '" << text << "' width " << l.width;
    }
  const std::string small = mk.text(50);
  testing::internal::CaptureStdout();
  smooth_print_by_width(0, "  ", 30, test_composed(small), 3.4f);  // a real pause per sign
  EXPECT_EQ(testing::internal::GetCapturedStdout(), smooth_reference(0, "  ", 30, small));
}

// ---- the formatter against snprintf ----

// One random directive with its arguments, and what snprintf makes of it the way
// the formatter reads it: length letters dropped, integers as long long, a text
// up to its first zero byte.
struct strf_case {
  std::string format;
  std::vector<pr_arg> args;
  std::string expected;
};

// Builds one directive for the formatter together with what snprintf prints for it. The snprintf
// form drops the length letter and adds "ll" before integer conversions, so the value goes in as
// long long. Star values go in as int arguments before the value.
strf_case random_directive(std::mt19937& rng, std::vector<std::string>& texts) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  static const char kConversions[] = "diuoxXcs";
  const char conversion = kConversions[pick(8)];
  std::string flags;
  // '-' and '0' each appear twice among the eight flag bytes, so they come up most often.
  for (int k = pick(3); k > 0; --k) flags += "--00-+ #"[pick(8)];  // mostly the flags made in place
  strf_case c;
  std::string spec = "%" + flags, plain = spec;
  std::vector<int> stars;
  const int w = pick(4);
  // A width of 0 to 24, a star of -30 to 30 (printf left-justifies a negative one), or, in the w
  // == 3 case, 0 to 8 two times in three and 5000 to 13998 otherwise.
  if (w == 1) spec += std::to_string(pick(25));
  if (w == 2) {
    spec += "*";
    stars.push_back(pick(61) - 30);
  }
  if (w == 3) spec += std::to_string(pick(3) ? pick(9) : 5000 + pick(9000));  // past the widths made in place
  // Precision is none, a bare '.', .0 to .24, or a star of -5 to 25; printf treats a negative star
  // precision as if none were given.
  const int pr = pick(4);
  if (pr == 1) spec += ".";
  if (pr == 2) spec += "." + std::to_string(pick(25));
  if (pr == 3) {
    spec += ".*";
    stars.push_back(pick(31) - 5);
  }
  plain = spec;
  // Length letters go only into the tested format, and an empty one is twice as likely as any
  // other.
  static const char* const kLengths[] = {"", "", "l", "ll", "h", "z"};
  spec += kLengths[pick(6)];
  spec += conversion;
  c.format = "<" + spec + ">";
  for (int v : stars) c.args.push_back(pr_arg(v));
  // 40,000 bytes leave room for the widest field, 13,998, plus the text.
  std::vector<char> buf(40'000);
  int n = 0;
  const std::string f = "<" + plain + (conversion == 'c' || conversion == 's' ? "" : "ll") + conversion + ">";
  auto print = [&](auto value) {
    if (stars.size() == 2) n = std::snprintf(buf.data(), buf.size(), f.c_str(), stars[0], stars[1], value);
    else if (stars.size() == 1) n = std::snprintf(buf.data(), buf.size(), f.c_str(), stars[0], value);
    else n = std::snprintf(buf.data(), buf.size(), f.c_str(), value);
  };
  if (conversion == 's') {
    static const char* const kPieces[] = {"a", "ж", "𝄞", " ", "xyz", std::string_view("\0", 1).data()};
    std::string t;
    // About one piece in twenty is a zero byte. snprintf reads the text through c_str() and so
    // stops at the first one.
    for (int k = pick(12); k > 0; --k) t += pick(20) == 0 ? std::string(1, '\0') : std::string(kPieces[pick(5)]);
    texts.push_back(t);
    c.args.push_back(pr_arg(test_composed(texts.back())));
    print(texts.back().c_str());
  } else if (conversion == 'c') {
    // Any byte value, given to snprintf as an unsigned char widened to int.
    const char v = static_cast<char>(pick(256));
    c.args.push_back(pr_arg::own_sign(v));
    print(static_cast<int>(static_cast<unsigned char>(v)));
  } else {
    static const long long kValues[] = {0, 1, -1, 7, -42, 255, 65536, LLONG_MAX, LLONG_MIN, INT_MIN};
    // Two times in three an edge value; otherwise a 32-bit draw shifted to the range -2^31 to
    // 2^31-1.
    const long long v = pick(3) ? kValues[pick(10)] : static_cast<long long>(rng()) - (1ll << 31);
    c.args.push_back(pr_arg(v));
    print(v);
  }
  // A negative snprintf result, an error, gives an empty expectation.
  c.expected.assign(buf.data(), static_cast<size_t>(std::max(n, 0)));
  if (spec == "%s") c.expected = "<" + texts.back() + ">";  // a bare "%s" takes the text whole
  return c;
}

TEST(FormatterDiff, DirectivesMatchSnprintf) {
  std::mt19937 rng(4242);
  for (int round = 0; round < 20'000; ++round) {
    std::vector<std::string> texts;
    texts.reserve(4);  // the text arguments point into them
    const strf_case c = random_directive(rng, texts);
    ASSERT_EQ(molk_strf_v(test_format(c.format), c.args), c.expected) << "format " << c.format << " round " << round;
  }
}

}  // namespace
