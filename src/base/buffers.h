// Process-wide composition buffers: the output buffer and the staging frames.
// Each is a bounded byte store: a write that does not fit is refused whole and
// sets the overflow mark, which the owning command reports ("> processing memory
// overflowed") before dropping the composition.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr size_t kGlobalBufSize = 96'000'000;  // output buffer
inline constexpr size_t kPrecFrameSize = 51'200;      // one table tile
inline constexpr size_t kFineFrameSize = 204'800;     // two blocks side by side
// One loaded dictionary; its loaders read a file of at most 2 bytes less, and a
// record that would bring the text to it is not added.
inline constexpr size_t kDictBufSize = 48'000'000;

// A byte store that never grows past its capacity.
struct out_buf {
  std::string text;
  size_t capacity = 0;
  bool overflow = false;

  explicit out_buf(size_t cap) : capacity(cap) {}
  size_t len() const { return text.size(); }
  size_t rem() const { return capacity - text.size(); }
  // Appends all of s, or nothing and marks overflow.
  bool append(std::string_view s);
  // Empties the store and clears the overflow mark.
  void clear();
  // Cuts the text back to n bytes (n <= len).
  void truncate(size_t n);
  // Makes room for n bytes at once (never past the capacity), in huge pages when
  // large, so that a large composition does not grow by copies.
  void reserve(size_t n);
};

extern out_buf global_buf;
extern out_buf prec_frame;
extern out_buf fine_frame;

// Bytes used in the output buffer.
inline size_t gl_buf_len() { return global_buf.len(); }
// Room left in the output buffer; 0 when it is exactly full.
size_t glb_rem();
