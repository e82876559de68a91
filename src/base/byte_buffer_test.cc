#include "base/byte_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/platform.h"

namespace {

// Growing keeps the bytes held; room taken where the old bytes do not matter keeps
// none and copies nothing; a much larger room than the text is given back.
TEST(ByteBuffer, GrowingKeepsTheBytesAndRoomForNewBytesKeepsNone) {
  byte_buffer b("abc");
  std::string want = "abc";
  for (int i = 0; i < 3000; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    if (i % 2) b.push_back(c);
    else b.append(std::string(static_cast<size_t>(i % 7), c));
    want += i % 2 ? std::string(1, c) : std::string(static_cast<size_t>(i % 7), c);
  }
  EXPECT_EQ(b.view(), want);
  b.reserve(kHugePagesFrom + 1);
  EXPECT_EQ(b.view(), want);
  const char* memory = b.data();
  b.reserve_discarding(b.capacity());
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.data(), memory);
  b.reserve_discarding(b.capacity() + 1);
  EXPECT_NE(b.data(), nullptr);
  b.append("xyz");
  b.shrink_to_fit();
  EXPECT_EQ(b.view(), "xyz");
  EXPECT_LT(b.capacity(), size_t{1000});
  byte_buffer moved(std::move(b));
  EXPECT_EQ(moved.view(), "xyz");
  EXPECT_TRUE(b.empty());
  moved.release();
  EXPECT_EQ(moved.capacity(), 0u);
}

// Large memory starts and ends on a huge page bound, so that every page of it can be
// a huge page: memory whose first page the allocator touched before the pages were
// advised gets small pages for its first 2 MB, a fault for each 4 KB.
TEST(ByteBuffer, LargeMemoryLiesInWholeHugePages) {
  for (size_t n : {kHugePagesFrom, kHugePagesFrom + 1, size_t{40'000'001}}) {
    byte_buffer b;
    b.reserve(n);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.data()) % kHugePageSize, 0u) << n;
    EXPECT_EQ(b.capacity() % kHugePageSize, 0u) << n;
    EXPECT_GE(b.capacity(), n);
    size_t bytes = n;
    char* p = take_unfilled(bytes);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % kHugePageSize, 0u) << n;
    give_unfilled(p, bytes);
  }
}

}  // namespace
