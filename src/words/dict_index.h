// Index of the key records in a dictionary text, so that "is this record in the
// text?" costs one hash look-up instead of a scan of up to 48 MB. Its answers are
// exactly those of a substring search of the text. A loaded dictionary
// (loaded_dict.h) owns one and keeps it current.
#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The record index of one text (how it is laid out: dict_index.cc).
struct dict_record_index {
  bool built = false;
  size_t indexed_len = 0;                      // bytes of text covered
  size_t pending = std::string_view::npos;     // first ")--'" still waiting for its closing quote
  std::vector<uint64_t> slots;                 // 2^bits of them
  unsigned bits = 0;
  size_t used = 0;
};

// Takes in the text beyond what ix covers, or all of it when ix is not built; the
// first ix.indexed_len bytes of text are the ones taken in before.
void dict_record_index_take_in(dict_record_index& ix, std::string_view text);
// True when the record occurs anywhere in text, which ix covers whole.
bool dict_record_index_contains(const dict_record_index& ix, std::string_view text, std::string_view record);

// One key record "(K1.s|K2.o)--'W'" of a dictionary text, by byte offsets:
// K1 is text[start+1, bar-2), s text[bar-1], K2 text[bar+1, open-2), o text[open-1],
// W text[open+4, end-1).
struct dict_record_span {
  size_t start;  // its "("
  size_t bar;    // the "|" between the two key halves
  size_t open;   // its ")--'"
  size_t end;    // one past its closing quote
};

inline constexpr std::string_view kDictRecordOpen = ")--'";
inline constexpr size_t kDictMaxKeyBytes = 16;  // a key letter is one sign; longer keys are no record

// Start of the record whose ")--'" is at p (its "|" into *bar), or npos when the bytes
// before it are no key part: "(", a key, ".", one byte, "|", a key, ".", one byte.
inline size_t dict_record_start(std::string_view t, size_t p, size_t* bar) {
  auto key_byte = [](char c) { return c != '(' && c != '|' && c != '.' && c != ')' && c != '\''; };
  if (p < 7 || t[p - 2] != '.') return std::string_view::npos;
  size_t i = p - 3;  // last byte of K2
  size_t n = 0;
  while (n <= kDictMaxKeyBytes && i > 0 && key_byte(t[i])) --i, ++n;
  if (n == 0 || n > kDictMaxKeyBytes || t[i] != '|' || i < 4 || t[i - 2] != '.') return std::string_view::npos;
  *bar = i;
  i -= 3;  // last byte of K1
  n = 0;
  while (n <= kDictMaxKeyBytes && i > 0 && key_byte(t[i])) --i, ++n;
  if (n == 0 || n > kDictMaxKeyBytes || t[i] != '(') return std::string_view::npos;
  return i;
}

// One pass over text from `from`: calls found(span) for every key record, in file
// order. Every ")--'" is looked at; a record runs to the first quote after it. Returns
// the place of a ")--'" that has no closing quote yet (the text ends inside a record
// still being appended), or npos. The record index and the key index of the portraits
// are both built by it.
template <class Found>
size_t for_each_dict_record(std::string_view t, size_t from, Found&& found) {
  const char* const base = t.data();
  const size_t n = t.size();
  size_t p = from;
  while (p + kDictRecordOpen.size() <= n) {
    const void* hit = std::memchr(base + p, ')', n - kDictRecordOpen.size() + 1 - p);
    if (!hit) break;
    p = static_cast<size_t>(static_cast<const char*>(hit) - base);
    if (base[p + 1] != '-' || base[p + 2] != '-' || base[p + 3] != '\'') {
      ++p;
      continue;
    }
    const size_t w = p + kDictRecordOpen.size();
    const void* quote = w < n ? std::memchr(base + w, '\'', n - w) : nullptr;
    if (!quote) return p;
    const size_t q = static_cast<size_t>(static_cast<const char*>(quote) - base);
    size_t bar = 0;
    const size_t start = dict_record_start(t, p, &bar);
    if (start != std::string_view::npos) found(dict_record_span{start, bar, p, q + 1});
    p = w;
  }
  return std::string_view::npos;
}
