// Finding bytes in a large text a block at a time. find_key_text: the first place
// at or after `from` where a key text stands, the same answer as
// std::string_view::find, by one look at sixteen places at a time for the key's two
// most telling bytes (its digits, where it has any) before the whole key is compared.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

size_t find_key_text(std::string_view text, std::string_view key, size_t from = 0);

// The bytes a block scan looks at at a time.
inline constexpr size_t kScanBlock = 64;

// The places among the kScanBlock bytes from p that hold any of the bytes Cs: bit i
// for p[i]. A pass over a large text looks at a block in a few steps and at its bytes
// one by one only where the block holds what it looks for.
template <char... Cs>
inline uint64_t places_in_block(const char* p) {
#if defined(__SSE2__)
  // The places among the k-th sixteen bytes, at their bits of the block.
  auto sixteen = [p](unsigned k) -> uint64_t {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i hit = (_mm_cmpeq_epi8(x, _mm_set1_epi8(Cs)) | ...);
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(hit))) << (16 * k);
  };
  static_assert(kScanBlock == 64);
  return sixteen(0) | sixteen(1) | sixteen(2) | sixteen(3);
#else
  uint64_t places = 0;
  for (size_t i = 0; i < kScanBlock; ++i)
    if (((p[i] == Cs) || ...)) places |= uint64_t{1} << i;
  return places;
#endif
}
