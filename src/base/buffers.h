// Process-wide composition buffers: the output buffer and the staging frames.
// Each is a bounded byte store: a write that does not fit is refused whole and
// sets the overflow mark, which the owning command reports ("> processing memory
// overflowed") before dropping the composition.
#pragma once
#include <cstddef>
#include <string>
#include <span>
#include <string_view>
#include <utility>

#include "base/text_args.h"

inline constexpr size_t kGlobalBufSize = 96'000'000;  // output buffer
inline constexpr size_t kPrecFrameSize = 51'200;      // one table tile
inline constexpr size_t kFineFrameSize = 204'800;     // two blocks side by side
// One loaded dictionary; its loaders read a file of at most 2 bytes less, and a
// record that would bring the text to it is not added.
inline constexpr size_t kDictBufSize = 48'000'000;

// A byte store that never grows past its capacity. It takes only texts printed
// as they are (composed: the program's own, formatted, shown outside text), so a
// composer cannot put a raw outside text in it, and what it holds may go to the
// screen as it is.
class out_buf {
 public:
  size_t capacity = 0;
  bool overflow = false;

  explicit out_buf(size_t cap) : capacity(cap) {}
  size_t len() const { return text_.size(); }
  size_t rem() const { return capacity - text_.size(); }
  // What it holds. Read as a plain string it is outside text again.
  const std::string& str() const { return text_; }
  std::string_view view() const { return text_; }
  // The text, given away: the store is empty after.
  std::string release() {
    std::string out = std::move(text_);
    text_.clear();
    return out;
  }
  // Appends all of s, or nothing and marks overflow.
  bool append(composed s);
  // The same with what another store holds.
  bool append(const out_buf& other) { return append_bytes(other.text_); }
  // The same with what it took itself from offset from to offset to, both
  // lengths it had between appends.
  bool append_again(size_t from, size_t to) {
    return from <= to && to <= text_.size() && append_bytes(std::string_view(text_).substr(from, to - from));
  }
  // Holds s instead of what it held, or keeps that and marks overflow when s does not fit.
  bool assign(composed s);
  // Empties the store and clears the overflow mark.
  void clear();
  // Cuts the text back to n bytes (n <= len).
  void truncate(size_t n);
  // Makes room for n bytes at once (never past the capacity), in huge pages when
  // large, so that a large composition does not grow by copies.
  void reserve(size_t n);

 private:
  // The formatter writes its text in place, then keeps it whole or not at all.
  friend bool append_strf_v(out_buf& dest, own_text format, std::span<const pr_arg> args);
  bool append_bytes(std::string_view s);
  std::string text_;
};

inline formatted& formatted::append_since(const out_buf& store, size_t mark) {
  if (mark < store.len()) text_.append(store.view().substr(mark));
  return *this;
}

extern out_buf global_buf;
extern out_buf prec_frame;
extern out_buf fine_frame;

// Bytes used in the output buffer.
inline size_t gl_buf_len() { return global_buf.len(); }
// Room left in the output buffer; 0 when it is exactly full.
size_t glb_rem();
