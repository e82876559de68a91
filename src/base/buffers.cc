#include "base/buffers.h"

#include "base/platform.h"

out_buf global_buf(kGlobalBufSize);
out_buf prec_frame(kPrecFrameSize);
out_buf fine_frame(kFineFrameSize);

bool out_buf::append(std::string_view s) {
  if (overflow || s.size() > rem()) {
    overflow = true;
    return false;
  }
  text.append(s);
  return true;
}

void out_buf::clear() {
  text.clear();
  overflow = false;
}

void out_buf::truncate(size_t n) {
  if (n < text.size()) text.resize(n);
}

void out_buf::reserve(size_t n) {
  if (n > capacity) n = capacity;
  if (n <= text.capacity()) return;
  text.reserve(n);
  if (n >= kHugePagesFrom) platform_advise_huge_pages(text.data(), text.capacity());
}

size_t glb_rem() { return global_buf.rem(); }
