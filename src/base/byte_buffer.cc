#include "base/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "base/platform.h"

namespace {
// Large memory starts on a huge page bound and ends on one: the allocator keeps its
// bookkeeping before the block, outside its pages, so the pages are advised before
// anything touches them and every one of them can be a huge page.
bool huge(size_t capacity) { return capacity >= kHugePagesFrom; }
// The memory taken for n bytes.
size_t room_of(size_t n) { return huge(n) ? (n + kHugePageSize - 1) & ~(kHugePageSize - 1) : n; }
}  // namespace

char* take_unfilled(size_t& n) {
  n = room_of(n);
  if (!huge(n)) return new char[n];
  char* p = static_cast<char*>(::operator new[](n, std::align_val_t{kHugePageSize}));
  platform_advise_huge_pages(p, n);
  return p;
}

void give_unfilled(char* p, size_t n) {
  if (huge(n))
    ::operator delete[](p, std::align_val_t{kHugePageSize});
  else
    delete[] p;
}

void byte_buffer::regrow(size_t n, size_t keep) {
  char* p = take_unfilled(n);
  std::unique_ptr<char[], byte_buffer_giver> bytes(p, byte_buffer_giver{n});
  if (keep > 0) std::memcpy(p, bytes_.get(), keep);
  bytes_ = std::move(bytes);
  capacity_ = n;
}

void byte_buffer::reserve(size_t n) {
  if (n > capacity_) regrow(n, size_);
}

void byte_buffer::reserve_discarding(size_t n) {
  size_ = 0;
  if (n <= capacity_) return;
  release();
  regrow(n, 0);
}

void byte_buffer::push_back(char c) {
  if (size_ == capacity_) regrow(std::max(size_ + 1, 2 * capacity_), size_);
  bytes_[size_++] = c;
}

void byte_buffer::append(std::string_view s) {
  if (s.empty()) return;
  if (s.size() > capacity_ - size_) regrow(std::max(size_ + s.size(), 2 * capacity_), size_);
  std::memcpy(bytes_.get() + size_, s.data(), s.size());
  size_ += s.size();
}

void byte_buffer::shrink_to_fit() {
  if (size_ == 0) {
    release();
    return;
  }
  if (room_of(size_) < capacity_) regrow(size_, size_);
}

void byte_buffer::swap(byte_buffer& other) noexcept {
  bytes_.swap(other.bytes_);
  std::swap(size_, other.size_);
  std::swap(capacity_, other.capacity_);
}
