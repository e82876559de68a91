// One pass over a dictionary text as it is read: the CRs before line ends dropped,
// and in the same pass what a loaded dictionary asks of its text at once, the first
// zero byte (look-ups end there) and the places of the stamp anchor (its alphabet
// is told by them). A text of 40 MB is gone through once, a piece at a time while
// the read has just brought it into the cache.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "base/byte_buffer.h"

// What the pass found.
struct dict_text_marks {
  bool made = false;                        // false: no pass was made, nothing is known
  size_t zero_at = std::string_view::npos;  // the first zero byte, npos for none
  // Every place of the stamp anchor in order, while there are few of them; with more
  // (no dictionary the program writes holds more than ten) none is kept.
  std::vector<size_t> anchors;
  bool all_anchors = true;
  // The first bytes of the text, this many, are the file's bytes as they were read
  // (nothing dropped or tidied before them); told by a reader that reads a piece at
  // a time, whatever pass it made.
  size_t as_read_to = 0;
};

// Most anchor places kept.
inline constexpr size_t kMostStampAnchors = 64;

// The pass over a text that grows as it is read.
class dict_text_marker {
 public:
  // Looks at the bytes read so far from where it stopped, all but the last few that
  // an anchor there still needs the next piece for.
  void see(std::string_view text);
  // The text read whole, and cut where its reader cut it: looks at the rest, drops
  // every CR right before an LF and gives the marks of the text that is left.
  dict_text_marks finish(byte_buffer& text);

 private:
  // The marks before `end` kept, the others let go.
  void keep_before(size_t end);
  // Looks at t[from, to) for the marks, and for a CR while crs.
  void look(std::string_view t, size_t from, size_t to, bool crs);

  size_t seen_ = 0;
  size_t first_cr_ = std::string_view::npos;
  size_t first_untaken_ = std::string_view::npos;  // the first anchor past the most kept
  dict_text_marks marks_;
};

// The same pass over a text read already.
dict_text_marks mark_dict_text(byte_buffer& text);
