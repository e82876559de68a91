#include "base/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// One hostile sign or byte in every place a text can hold it: right after a
// sign of one, two, three or four bytes (each ending a run of its kind, so that
// it meets the eight-byte and the two-byte strides at every offset), at the very
// start and at the very end. Each text holds that one and nothing else to mark,
// so a miss in one place cannot hide behind a mark elsewhere: the quick test
// must find it and showing must mark exactly it.
TEST(ShownText, MarksTheOneControlSignOfATextInEveryPlace) {
  // Signs of every length, the lowest and highest of each among them (U+00A0
  // right past the C1 signs).
  static const char* const kSigns[] = {"a",  "~",            "\xC2\xA0",         "ж",  "\xDF\xBF",
                                       "\xE0\xA0\x80", "ᴪ", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "𐌰",
                                       "\xF4\x8F\xBF\xBF"};
  // What showing marks, one mark each: every C0 byte and DEL, every C1 sign, and
  // every byte that is no part of a well-formed sign where it stands (the texts
  // put no continuation byte after a lead byte, so a lead byte stands alone).
  std::vector<std::string> hostiles;
  for (int b = 0; b < 0x20; ++b) hostiles.emplace_back(1, static_cast<char>(b));
  hostiles.emplace_back("\x7F");
  for (int b = 0x80; b <= 0x9F; ++b) hostiles.push_back(std::string("\xC2") + static_cast<char>(b));
  for (int b = 0x80; b <= 0xFF; ++b) hostiles.emplace_back(1, static_cast<char>(b));
  auto run = [](const char* sign, int n) {
    std::string t;
    for (int k = 0; k < n; ++k) t += sign;
    return t;
  };
  // Before the hostile one: nothing, or a run of one to nine of a sign; after it:
  // nothing, or nine of a sign of each length.
  std::vector<std::string> befores = {""}, afters = {""};
  for (const char* sign : kSigns)
    for (int n = 1; n <= 9; ++n) befores.push_back(run(sign, n));
  for (const char* sign : {"a", "ж", "ᴪ", "𐌰"}) afters.push_back(run(sign, 9));
  for (const std::string& before : befores)
    for (const std::string& after : afters) {
      const std::string clean = before + after;
      ASSERT_FALSE(holds_control_sign(clean)) << clean;
      ASSERT_EQ(shown_text(clean, '#'), clean);
      for (const std::string& hostile : hostiles) {
        const std::string text = before + hostile + after;
        const std::string shown = before + "#" + after;
        const bool line_break = hostile == "\n";
        ASSERT_TRUE(holds_control_sign(text)) << ::testing::PrintToString(text);
        ASSERT_EQ(holds_control_sign(text, true), !line_break) << ::testing::PrintToString(text);
        ASSERT_EQ(shown_text(text, '#'), shown);
        ASSERT_EQ(shown_lines(text, '#'), line_break ? text : shown);
        std::string in_place = text;
        show_in_place(in_place, '#');
        ASSERT_EQ(in_place, shown);
      }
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
