#include "base/buffers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "base/colors.h"
#include "base/output.h"
#include "base/shown_text.h"

namespace {

// A store takes only texts printed as they are: the program's own, formatted and
// shown ones, and what another store holds. A text read, typed or assembled as a
// plain string is refused, and so is a buffer filled at run time.
template <class T>
concept store_takes = requires(out_buf& b, T t) { b.append(t); };
static_assert(store_takes<own_text> && store_takes<composed> && store_takes<const formatted&>);
static_assert(store_takes<const shown&> && store_takes<const out_buf&> && store_takes<const char (&)[4]>);
static_assert(!store_takes<std::string> && !store_takes<const std::string&> && !store_takes<std::string_view>);
static_assert(!store_takes<const char*> && !store_takes<char*> && !store_takes<char (&)[16]>);
static_assert(!store_takes<char>);
// The store's text is read, never written from outside.
static_assert(!std::is_assignable_v<decltype(std::declval<out_buf&>().str()), std::string>);

// A composer builds its text from the same texts alone.
template <class T>
concept builder_takes = requires(formatted& f, T t) { f += t; };
static_assert(builder_takes<const shown&> && builder_takes<const out_buf&> && builder_takes<own_text>);
static_assert(!builder_takes<std::string> && !builder_takes<std::string_view> && !builder_takes<const char*>);
static_assert(!builder_takes<char> && !builder_takes<char (&)[16]>);

// Only showing makes a shown text; read as a plain string it is outside text again.
static_assert(!std::is_convertible_v<std::string_view, shown> && !std::is_convertible_v<std::string, shown>);
static_assert(std::is_constructible_v<shown, std::string_view>);
static_assert(std::is_convertible_v<const shown&, composed> && std::is_convertible_v<const shown&, std::string_view>);

TEST(Buffers, ShownTextIsOutsideTextAsTheScreenShowsIt) {
  const std::string mark(1, kControlShown);
  shown s("a" + std::string(1, kEsc) + "[31mb\x07");
  EXPECT_EQ(s.view(), "a" + mark + "[31mb" + mark);
  s.assign("plain");
  EXPECT_EQ(s, "plain");
  out_buf b(64);
  EXPECT_TRUE(b.append(shown("x\ty")));
  EXPECT_EQ(b.str(), "x" + mark + "y");
}

TEST(Buffers, AStoreKeepsWholeAppendsAndGivesItsTextAway) {
  out_buf b(10);
  EXPECT_TRUE(b.append("abc"));
  EXPECT_TRUE(b.append_again(1, 3));  // "bc" once more
  EXPECT_EQ(b.str(), "abcbc");
  EXPECT_FALSE(b.append_again(3, 2));
  EXPECT_FALSE(b.append_again(0, 6));  // past what it holds
  EXPECT_EQ(b.str(), "abcbc");
  EXPECT_FALSE(b.overflow);
  out_buf other(10);
  EXPECT_TRUE(other.append("12345"));
  EXPECT_TRUE(b.append(other));       // exactly full
  EXPECT_FALSE(b.append(other));      // one store more does not fit
  EXPECT_TRUE(b.overflow);
  EXPECT_EQ(b.release(), "abcbc12345");
  EXPECT_EQ(b.len(), 0u);

  out_buf small(4);
  EXPECT_TRUE(small.assign("abcd"));
  EXPECT_FALSE(small.assign("abcde"));
  EXPECT_TRUE(small.overflow);
  EXPECT_EQ(small.str(), "abcd");

  b.clear();
  // What a store took since a length it had, added to a composer's text.
  formatted f = molk_strf("<%d>", 1);
  b.append("ab");
  const size_t since = b.len();
  b.append("cd");
  f.append_since(b, since);
  f.append_since(b, 99);  // past the end: nothing
  EXPECT_EQ(f, "<1>cd");
}

TEST(Buffers, AComposerCutsItsTextAtWholeSignsAndEscapes) {
  const std::string red = std::string(1, kEsc) + "[0;31m", reset = std::string(1, kEsc) + "[0m";
  struct Case {
    std::string text;
    size_t n;
    std::string kept;
  } cases[] = {
      {"abcdef", 3, "abc"},
      {"abc", 3, "abc"},
      {"abc", 9, "abc"},
      {"жжж", 3, "ж"},   // byte 3 is inside the second sign
      {"жжж", 4, "жж"},
      {"жжж", 1, ""},
      {"ab" + red + "cd", 2, "ab"},
      {"ab" + red + "cd", 3, "ab"},  // inside the escape: it goes whole
      {"ab" + red + "cd", 8, "ab"},
      {"ab" + red + "cd", 9, "ab" + red},
      {"ab" + reset + "cd", 5, "ab"},
      {"ab" + reset + "cd", 6, "ab" + reset},
      {red, 0, ""},
  };
  for (const Case& c : cases) {
    formatted f;
    f += trusted_composed(c.text, "a test's own text");
    f.truncate(c.n);
    EXPECT_EQ(f, c.kept) << c.text << " " << c.n;
  }
}

TEST(Buffers, AComposerAddsARecordsByteAsTheScreenShowsIt) {
  const std::string mark(1, kControlShown);
  formatted f;
  for (char c : std::string("09-a\x1b\x7f\n\xd0")) f.append_sign(c);
  EXPECT_EQ(f, "09-a" + mark + mark + mark + mark);
  f.append_blanks(3);
  EXPECT_EQ(f.view().substr(8), "   ");
}

}  // namespace
