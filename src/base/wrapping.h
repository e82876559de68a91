// Word wrapping, the one rule every printer follows: a line breaks at a space
// when the word after it would reach the line's end, and a full line ends after
// its last sign. Signs are counted (a UTF-8 sequence by its lead byte), escapes
// take no column. Each printer gives its own layout: the line's width, how far
// into a line a break may fall, what starts a line and how arguments count.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/output.h"
#include "base/text_args.h"

// What starts a line: its bytes, and the columns of the line they take.
struct wrap_lead {
  std::string_view text;
  unsigned columns = 0;
};

struct wrap_rule {
  unsigned width = 0;  // the columns of a line
  unsigned keep = 0;   // a space breaks the line only past this column
  wrap_lead first;     // the first line's start
  wrap_lead other;     // every other line's start
  // A line after an empty one starts as the first does.
  bool paragraph_first = false;
  // A line end is followed by the next line's start even when that line is empty
  // (not when only escapes follow it).
  bool lead_before_empty_line = true;
  // A line's start is also put before every two line ends in a row (the fine
  // printer's blank-line layout).
  bool lead_before_double_line_end = false;
  // Smooth printing starts and ends lines without looking ahead: the first line's
  // start even for an empty text, and a line end after a full line even when
  // nothing but escapes, or nothing, follows.
  bool eager_lines = false;
  // The fine printer's columns: 32 bits, and an argument moves the column on by
  // its signs (as a 16-bit count) modulo the width, starting from the column as a
  // 16-bit signed number (0 when negative). Otherwise the column is 16 bits and
  // an argument moves it on by its signs.
  bool fine_columns = false;
};

// Where wrapped bytes go: a text, or the console, which gets them in blocks, or
// piece by piece with a pause before each (a pause of 10,000 or more, while no
// holdback holds the console). A listing's blocks end at a line end, with a stop
// point after each (base/stops.h).
class wrap_sink {
 public:
  enum blocks { any_blocks, whole_lines };
  wrap_sink(std::string& text, bool console, int32_t pause, blocks kind = any_blocks);
  // The pause before each piece for a printer's delay setting.
  static int32_t pause_of(float delay) { return static_cast<int32_t>(3000 * delay); }
  wrap_sink(const wrap_sink&) = delete;
  wrap_sink& operator=(const wrap_sink&) = delete;

  bool slow() const { return slow_; }
  void put(std::string_view bytes) {
    if (slow_) {
      put_slowly(bytes);
      return;
    }
    text_.append(bytes);
    if (console_ && text_.size() >= kConsoleBlock) write_block();
  }
  // The console gets what is left; a text keeps it.
  void finish();
  // What a sink that is no console gathered, to be appended as it is.
  composed gathered() const;

 private:
  void put_slowly(std::string_view bytes);
  void write_block();

  std::string& text_;
  bool console_;
  bool slow_;
  int32_t pause_;
  blocks kind_;
};

// Wraps a format with its arguments ("%d", "%f", "%c", "%s"; "%" before another
// sign prints that sign), or a literal text, from column start; the first line's
// start is put when lead_first. Returns the signs walked over (for a literal
// text, what signs_in_multibyte_s counts).
size_t wrap_text(wrap_sink& out, const wrap_rule& rule, unsigned start, bool lead_first, std::string_view text,
                 std::span<const pr_arg> args, bool literal);
