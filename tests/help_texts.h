// What the help texts tell a user to type: every quoted span of the guidebook
// and of the information texts of '7', every term key of the guidebook, and the
// spans of the README's sections a user follows. The help-examples test types
// each of them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// One thing a text tells the user to type, as the text writes it.
struct mention {
  std::string place;  // "ch3.5" (chapter 3, section 5), "ch3" (its outlines), "7.2", "README"
  bool english = false;
  std::string text;  // without its quotes
};

// The spans between single quotes that a text quotes: a quote opens after a
// blank, a bracket or a line start and closes before a blank, a punctuation
// mark or the end, so apostrophes inside words and doubled quotes ("''re'")
// stay inside the span.
std::vector<std::string> quoted_spans(std::string_view text);

// Every span and term key of the guidebook, in both languages.
std::vector<mention> guidebook_mentions();
// Every span of the four texts of '7', in both languages.
std::vector<mention> info_text_mentions();
// The spans between backquotes of the README's sections "First run" and
// "Commands of the main menu", and between double quotes of its section on
// the guidebook and '7'.
std::vector<mention> readme_mentions(const std::string& readme);
