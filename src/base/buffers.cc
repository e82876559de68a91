/*
 * Defines the three process-wide bounded stores and their all-or-nothing writes. An append or
 * assign that would pass the capacity changes nothing and sets overflow. Once set, overflow
 * refuses every later append until clear.
 */
#include "base/buffers.h"

#include "base/platform.h"

out_buf global_buf(kGlobalBufSize);
out_buf prec_frame(kPrecFrameSize);
out_buf fine_frame(kFineFrameSize);

bool out_buf::append(composed c) { return append_bytes(c.view()); }

bool out_buf::append_bytes(std::string_view s) {
  if (overflow || s.size() > rem()) {
    overflow = true;
    return false;
  }
  text_.append(s);
  return true;
}

bool out_buf::assign(composed c) {
  const std::string_view s = c.view();
  // Checks against the whole capacity rather than the room left, since s replaces the text.
  if (s.size() > capacity) {
    overflow = true;
    return false;
  }
  text_.assign(s);
  return true;
}

void out_buf::clear() {
  text_.clear();
  overflow = false;
}

void out_buf::truncate(size_t n) {
  if (n < text_.size()) text_.resize(n);
}

void out_buf::reserve(size_t n) {
  if (n > capacity) n = capacity;
  if (n <= text_.capacity()) return;
  text_.reserve(n);
  // Huge pages are advised only for reservations of at least kHugePagesFrom bytes.
  if (n >= kHugePagesFrom) platform_advise_huge_pages(text_.data(), text_.capacity());
}

size_t glb_rem() { return global_buf.rem(); }
