#include "base/text_find.h"

#include <bit>
#include <cstring>

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The two bytes of the key a place is tried by: its first and last digit, or,
// without digits, its first and last byte. Keys of the records differ in their
// digits while their brackets and hyphens stand on every line.
void anchors_of(std::string_view key, size_t& a, size_t& b) {
  a = 0;
  b = key.size() - 1;
  size_t first = key.size(), last = key.size();
  for (size_t i = 0; i < key.size(); ++i)
    if (is_digit(key[i])) {
      if (first == key.size()) first = i;
      last = i;
    }
  if (first == key.size()) return;
  a = first;
  if (last != first) b = last;
}
}  // namespace

size_t find_key_text(std::string_view text, std::string_view key, size_t from) {
#if defined(__SSE2__)
  const size_t m = key.size();
  if (m < 2 || from > text.size() || text.size() - from < m + 16) return text.find(key, from);
  size_t a = 0, b = 0;
  anchors_of(key, a, b);
  const char* t = text.data();
  const __m128i va = _mm_set1_epi8(key[a]), vb = _mm_set1_epi8(key[b]);
  const size_t last = text.size() - m;  // the last place the key can start at
  // The places i..i+15 where both bytes stand.
  auto both = [&](size_t i) {
    const __m128i xa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + a));
    const __m128i xb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + b));
    return _mm_and_si128(_mm_cmpeq_epi8(xa, va), _mm_cmpeq_epi8(xb, vb));
  };
  size_t i = from;
  while (i + 15 <= last) {
    // Sixty-four places looked at before a branch, where there are that many.
    if (i + 63 <= last) {
      const __m128i any = _mm_or_si128(_mm_or_si128(both(i), both(i + 16)), _mm_or_si128(both(i + 32), both(i + 48)));
      if (_mm_movemask_epi8(any) == 0) {
        i += 64;
        continue;
      }
    }
    for (auto places = static_cast<unsigned>(_mm_movemask_epi8(both(i))); places != 0; places &= places - 1) {
      const size_t at = i + static_cast<size_t>(std::countr_zero(places));
      if (std::memcmp(t + at, key.data(), m) == 0) return at;
    }
    i += 16;
  }
  return text.find(key, i);
#else
  return text.find(key, from);
#endif
}
