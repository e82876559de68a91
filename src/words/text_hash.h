// A fast hash of a short text (a word, a dictionary record), eight bytes at a
// time, with both halves well mixed: the indexes take places from its top bits,
// the word tables from its bottom bits and tags from its top half.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

inline uint64_t text_hash(std::string_view w) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ w.size();
  size_t i = 0;
  for (; i + 8 <= w.size(); i += 8) {
    uint64_t v;
    std::memcpy(&v, w.data() + i, 8);
    h = (h ^ v) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  uint64_t v = 0;
  std::memcpy(&v, w.data() + i, w.size() - i);
  h ^= v;
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ull;
  h ^= h >> 32;
  return h;
}
