#include "base/shown_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/colors.h"

namespace {

struct Case {
  std::string text;
  std::string shown;  // with '#' as the mark
};

TEST(ShownText, ControlSignsBecomeOneMarkEach) {
  const std::string esc(1, kEsc);
  const Case cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {esc + "]52;c;SGk=\a", "#]52;c;SGk=#"},
      {esc + "[2J", "#[2J"},
      {"a\bb\rc\td\ne", "a#b#c#d#e"},
      {std::string("a\0b", 3), "a#b"},
      {"a\x7F" "b", "a#b"},
      {"a\x1F" "b\x20", "a#b "},
      {"a\x9B" "31m", "a#31m"},              // C1 CSI as a raw byte
      {"a\xC2\x9B" "31m", "a#31m"},          // U+009B, C1 CSI as a sign
      {"a\xC2\x9D" "0;t\xC2\x9C", "a#0;t#"},  // U+009D OSC ... U+009C ST
      {"\xC2\x80\xC2\x9F\xC2\xA0", "##\xC2\xA0"},  // U+00A0 is no control
      {"a\xFF" "b\xFE", "a#b#"},             // bytes never used in UTF-8
      {"a\xF8\x88\x80\x80\x80", "a#####"},   // five-byte form
      {"\xC0\x9B", "##"},                    // overlong ESC-like form
      {"\xC1\xBF", "##"},
      {"\xE0\x80\x9B", "###"},               // overlong three-byte form
      {"\xED\xA0\x80", "###"},               // a surrogate
      {"\xF4\x90\x80\x80", "####"},          // past U+10FFFF
      {"\x80" "a\xBF", "#a#"},               // stray continuation bytes
      {"ab\xD0", "ab#"},                     // a sign cut by the end
      {"\xE2\x82" "x", "##x"},
      {"Ёлка ᴪ αβγ שלום", "Ёлка ᴪ αβγ שלום"},
      {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},  // four-byte sign
      {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown_text(c.text, '#'), c.shown) << c.text;
    std::string in_place = c.text;
    show_in_place(in_place, '#');
    EXPECT_EQ(in_place, c.shown) << c.text;
    EXPECT_LE(c.shown.size(), c.text.size());
  }
}

// The quick test of a text agrees with showing it: it holds a control sign
// exactly when showing it changes it, on random bytes about the two-byte signs.
TEST(ShownText, HoldsAControlSignExactlyWhenShowingChangesIt) {
  static const char* const kPieces[] = {"a", " ", "~", "\x7F", "\n", "\x1B", "\xC1", "\xC2", "\xC3", "\xD0",
                                        "\xDF", "\xE0", "\xF0", "\x80", "\x9F", "\xA0", "\xBF", "\xC0", "\xFF"};
  std::mt19937 rng(2020);
  for (int round = 0; round < 20'000; ++round) {
    std::string t;
    const bool words = round % 2 == 0;  // runs of plain ASCII, as words and lines have
    for (int k = static_cast<int>(rng() % (words ? 30 : 8)); k > 0; --k)
      t += words && rng() % 8 ? kPieces[rng() % 3] : kPieces[rng() % std::size(kPieces)];
    ASSERT_EQ(holds_control_sign(t), shown_text(t, '#') != t) << round;
    ASSERT_EQ(holds_control_sign(t, true), shown_lines(t, '#') != t) << round;
  }
}

TEST(ShownText, LinesKeepTheirBreaks) {
  EXPECT_EQ(shown_lines("a\033b\nc\rd\n", '#'), "a#b\nc#d\n");
  EXPECT_EQ(shown_text("a\nb", '#'), "a#b");
}

TEST(ShownText, TheColourBuildShowsBlanks) {
  EXPECT_EQ(kControlShown, ' ');
  EXPECT_EQ(shown_text(std::string(1, kEsc) + "[31m" + "\a"), " [31m ");
}

TEST(ShownText, ControlSignLengths) {
  size_t len = 0;
  EXPECT_FALSE(control_sign("", &len));
  EXPECT_EQ(len, 0u);
  EXPECT_TRUE(control_sign("\xC2\x85", &len));
  EXPECT_EQ(len, 2u);
  EXPECT_FALSE(control_sign("\xD0\x81", &len));
  EXPECT_EQ(len, 2u);
  EXPECT_TRUE(control_sign("\xD0", &len));
  EXPECT_EQ(len, 1u);
  EXPECT_FALSE(control_sign("\xE1\xB4\xAA", &len));
  EXPECT_EQ(len, 3u);
}

}  // namespace
