// The examples of the help texts as a user types them: each row names the
// place of the text, the spans of it that the row types, what is typed on a
// fresh start and what the screen then shows.
#pragma once
#include <span>
#include <string>
#include <vector>

struct example {
  // Where the text stands: "ch3.5" (guidebook chapter 3, section 5), "ch3" (its
  // outlines), "7.2" (text 2 of '7'), "README", or "opt:KEY" for the screen of
  // the option KEY or "cmd:CODE" for the description of the command CODE, whose
  // spans the row checks on the screen itself.
  const char* place;
  bool english;
  std::vector<std::string> says;  // the spans of the text this row types, as written
  std::string typed;              // after the first run; the quit follows
  std::vector<std::string> shows;
  // The refusals the row types on purpose, since the text says they are refused.
  std::vector<std::string> refused;
  // How often the screen says it turns back to the main menu; -1 leaves it unchecked.
  int backs = -1;
  // The first run in place of the usual one (the language screen and the
  // initial dictionaries), for the examples typed there.
  const char* first = nullptr;
  // What the screen must not show.
  std::vector<std::string> hides;
  // For an example whose output has no end (a ray to the limit): the run is cut
  // after this many bytes, and what it showed until then is checked.
  size_t cut_after = 0;
};

// A span that a text quotes but does not give to be typed: a file, a sign, a
// placeholder, or a command only named there.
struct not_typed {
  const char* place;
  bool english;
  const char* text;
  const char* why;
};

std::span<const example> guidebook_examples();
std::span<const example> other_examples();  // '7', the README and the option screens
std::span<const not_typed> spans_not_typed();
