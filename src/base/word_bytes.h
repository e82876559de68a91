// Eight bytes of a text read as one 64-bit word, for the scans that look at
// eight bytes at a time: a byte's value spread to every lane with kEveryByte.
#pragma once
#include <cstdint>

// 0x01 in every byte: kEveryByte * v holds v in each of the eight.
inline constexpr uint64_t kEveryByte = 0x0101010101010101ull;
// The high bit of every byte.
inline constexpr uint64_t kHighBits = kEveryByte * 0x80;
