#include "base/text_args.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/colors.h"
#include "base/fine_printer.h"
#include "base/output.h"
#include "base/shown_text.h"

namespace {

// The door's gates, held by the types: a text read, typed or assembled at run
// time is printed as it is only through trusted_composed (which says why) or as
// a "%s" argument of the formatter (which shows it).
static_assert(!std::is_convertible_v<std::string, composed>);
static_assert(!std::is_convertible_v<std::string_view, composed>);
static_assert(!std::is_convertible_v<const char*, composed>);
static_assert(!std::is_constructible_v<composed, std::string>);
static_assert(!std::is_constructible_v<composed, std::string_view>);
static_assert(!std::is_constructible_v<composed, const char*>);
static_assert(std::is_convertible_v<own_text, composed>);
static_assert(std::is_convertible_v<const formatted&, composed>);
static_assert(std::is_same_v<decltype(trusted_composed(std::string_view(), own_text())), composed>);

// Only the formatter makes a formatted text.
static_assert(!std::is_convertible_v<std::string, formatted>);
static_assert(!std::is_convertible_v<std::string_view, formatted>);
static_assert(!std::is_convertible_v<const char*, formatted>);
static_assert(!std::is_constructible_v<formatted, std::string>);
static_assert(!std::is_constructible_v<formatted, std::string_view>);
static_assert(!std::is_constructible_v<formatted, const char*>);
static_assert(!std::is_constructible_v<formatted, composed>);
static_assert(!std::is_assignable_v<formatted&, std::string>);
static_assert(!std::is_assignable_v<formatted&, std::string_view>);
// Joined with a plain string it is a plain string again, never formatted.
static_assert(std::is_same_v<decltype(std::string() + formatted()), std::string>);
static_assert(std::is_same_v<decltype(formatted() + std::string()), std::string>);
template <class T, class U>
concept joins = requires(T& t, const U& u) { t += u; };
static_assert(!joins<formatted, std::string>);
static_assert(!joins<formatted, std::string_view>);
static_assert(joins<formatted, own_text>);

// Own texts and the printer's prefixes come from the sources: a pointer made at
// run time is none.
static_assert(!std::is_convertible_v<const char*, own_text>);
static_assert(!std::is_convertible_v<std::string, own_text>);
static_assert(!std::is_convertible_v<std::string_view, own_text>);
static_assert(!std::is_convertible_v<const char*, opt_text>);
static_assert(!std::is_convertible_v<std::string, opt_text>);
static_assert(std::is_same_v<decltype(pr_args{}.first_prefix), own_text>);
static_assert(std::is_same_v<decltype(pr_args{}.other_prefix), own_text>);

// A literal is a literal: the array must be one the compiler knows. A buffer
// of static storage, writable or only const, is filled at run time (or could be)
// and constructs neither an own nor a composed text; a constexpr array does.
char g_name[16];                        // filled by snprintf in the test below
const char g_const_name[16] = "named";  // const, but no constant
constexpr char kConstexprName[] = C_RED "named";
template <auto& A>
concept own_text_of = requires { typename std::integral_constant<size_t, own_text(A).size()>; };
template <auto& A>
concept composed_of = requires { typename std::integral_constant<size_t, composed(A).view().size()>; };
template <auto& A>
concept opt_text_of = requires { typename std::integral_constant<bool, opt_text(A).given>; };
static_assert(!std::is_constructible_v<own_text, char (&)[16]>);
static_assert(!std::is_constructible_v<composed, char (&)[16]>);
static_assert(!std::is_constructible_v<opt_text, char (&)[16]>);
static_assert(!std::is_constructible_v<own_text, const char*>);
static_assert(!std::is_constructible_v<composed, const char*>);
static_assert(!own_text_of<g_name> && !composed_of<g_name> && !opt_text_of<g_name>);
static_assert(!own_text_of<g_const_name> && !composed_of<g_const_name> && !opt_text_of<g_const_name>);
static_assert(own_text_of<kConstexprName> && composed_of<kConstexprName> && opt_text_of<kConstexprName>);
// An array that does not end in a zero byte is no literal either.
constexpr char kUnended[3] = {'a', 'b', 'c'};
static_assert(!own_text_of<kUnended> && !composed_of<kUnended>);

// A bare pointer is no argument: it does not say where its text comes from.
static_assert(!std::is_constructible_v<pr_arg, const char*>);
static_assert(!std::is_constructible_v<pr_arg, char*>);

// The functions that print text as it is take an own or composed text.
static_assert(!std::is_invocable_v<decltype(&console_write), std::string>);
static_assert(!std::is_invocable_v<decltype(&console_write), std::string_view>);
static_assert(!std::is_invocable_v<decltype(&smooth_print), std::string, float>);
static_assert(!std::is_invocable_v<decltype(&smooth_print_by_width), int, std::string_view, int, composed, float>);

TEST(TextArgs, SignDirectiveShowsControlBytesWhateverTheArgumentType) {
  const std::string mark(1, kControlShown);
  struct Case {
    formatted got;
    std::string want;
  } cases[] = {
      {molk_strf("%c", 'A'), "A"},
      {molk_strf("%c", 65), "A"},
      {molk_strf("%c", 65L), "A"},
      {molk_strf("%c", 65u), "A"},
      {molk_strf("%c", static_cast<short>(65)), "A"},
      {molk_strf("%c", '\x1b'), mark},
      {molk_strf("%c", 0x1b), mark},
      {molk_strf("%c", 0x1bLL), mark},
      {molk_strf("%c", 0x1bu), mark},
      {molk_strf("%c", 0x7f), mark},
      {molk_strf("%c", 0x9b), mark},  // a lone byte of a sign
      {molk_strf("%c", 0x11b), mark},  // its low byte is the escape
      {molk_strf("%c", -1), mark},
      {molk_strf("%c", 27.0), mark},
      {molk_strf("%3c|", 7), "  " + mark + "|"},
      {molk_strf("%-3c|", 0x0a), mark + "  |"},
      {molk_strf("%c", pr_arg::own_sign('\n')), "\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got.str(), c.want) << c.want;
}

TEST(TextArgs, FormattedJoinsStayFormattedAndCompare) {
  formatted f = molk_strf("%s", "a\x1b");
  f += " b";
  f += molk_strf("%d", 3);
  EXPECT_EQ(f, std::string("a") + kControlShown + " b3");
  const formatted g = "[" + f + "]";
  EXPECT_EQ(g.str(), "[" + f.str() + "]");
  EXPECT_EQ(repeated("ab", 3), "ababab");
  EXPECT_EQ(repeated("ab", 0), "");
  EXPECT_EQ(repeated("ab", -2), "");
}

TEST(TextArgs, ABufferFilledAtRunTimeIsFormattedAsOutsideText) {
  std::snprintf(g_name, sizeof g_name, "%c[31mred", kEsc);
  EXPECT_EQ(molk_strf("%s", g_name).str(), std::string(1, kControlShown) + "[31mred");
  EXPECT_EQ(own_text(kConstexprName).view(), C_RED "named");
  EXPECT_EQ(composed(kConstexprName).view(), C_RED "named");
}

TEST(TextArgs, BlanksAndTailsOfOwnTexts) {
  EXPECT_EQ(own_text::blanks(0).view(), "");
  EXPECT_EQ(own_text::blanks(5).view(), "     ");
  EXPECT_EQ(own_text::blanks(kMostBlanks).view(), std::string(kMostBlanks, ' '));
  EXPECT_EQ(own_text::blanks(kMostBlanks + 1).view(), std::string(kMostBlanks, ' '));
  EXPECT_EQ(std::string_view(own_text::blanks(3).c_str()), "   ");  // ends in a zero byte
  constexpr own_text t = "abcdef";
  EXPECT_EQ(t.past(2).view(), "cdef");
  EXPECT_EQ(std::string_view(t.past(2).c_str()), "cdef");
  EXPECT_EQ(t.past(6).view(), "");
  EXPECT_EQ(t.past(60).view(), "");
}

}  // namespace
