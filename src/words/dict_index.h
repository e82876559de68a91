// Index of the key records in a dictionary text, so that "is this record in the
// text?" costs one hash look-up instead of a scan of up to 48 MB. Its answers are
// exactly those of a substring search of the text. A loaded dictionary
// (loaded_dict.h) owns one and keeps it current.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/text_find.h"

// The record index of one text (how it is laid out: dict_index.cc). It may cover
// only the first part of its text: the rest is searched.
struct dict_record_index {
  bool built = false;
  size_t indexed_len = 0;                      // bytes of text covered
  size_t pending = std::string_view::npos;     // first ")--'" still waiting for its closing quote
  std::vector<uint64_t> slots;                 // 2^bits of them
  unsigned bits = 0;
  size_t used = 0;
};

// Takes in the text beyond what ix covers, or all of it when ix is not built; the
// first ix.indexed_len bytes of text are the ones taken in before. A text shorter
// than what ix covers is not the one it was made of: ix is made anew of it. To
// index a text a part at a time, give its first bytes, a longer part each time, and
// the length of the whole in whole: the table is given room at once for the records
// the whole holds at the rate of the part taken in, not grown step by step.
void dict_record_index_take_in(dict_record_index& ix, std::string_view text, size_t whole = 0);
// True when the record occurs anywhere in text: looked up in ix for the part of
// text ix covers, searched for in the rest. No look-up reads past the text.
bool dict_record_index_contains(const dict_record_index& ix, std::string_view text, std::string_view record);
// The bytes of text past which ix has looked at nothing yet: every record whose
// ")--'" stands before them is in ix.
size_t dict_record_index_done_to(const dict_record_index& ix);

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

// True for a byte a key letter may hold: any but those that bound the parts of a record.
constexpr bool dict_key_byte(char c) { return c != '(' && c != '|' && c != '.' && c != ')' && c != '\''; }

// Start of the record whose ")--'" is at p (its "|" into *bar), or npos when the bytes
// before it are no key part: "(", a key, ".", one byte, "|", a key, ".", one byte.
inline size_t dict_record_start(std::string_view t, size_t p, size_t* bar) {
  auto key_byte = dict_key_byte;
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

// One pass over text from `from`: calls at_open(p) for every ")--'" at p, in file
// order, which returns false to end the pass there. Returns that place, or npos when
// the pass went to the end. The text is looked at a block at a time for the ")" of a
// ")--'"; a ")--'" never overlaps another, so each is met once.
template <class AtOpen>
size_t for_each_dict_open(std::string_view t, size_t from, AtOpen&& at_open) {
  const char* const base = t.data();
  const size_t n = t.size();
  if (n < kDictRecordOpen.size()) return std::string_view::npos;
  const size_t last = n - kDictRecordOpen.size();  // the last place a ")--'" starts at
  auto open_at = [&](size_t p) {
    return base[p + 1] != '-' || base[p + 2] != '-' || base[p + 3] != '\'' || at_open(p);
  };
  size_t block = from;
  for (; block + kScanBlock <= last + 1; block += kScanBlock)
    for (uint64_t at = places_in_block<')'>(base + block); at != 0; at &= at - 1)
      if (const size_t p = block + static_cast<size_t>(std::countr_zero(at)); !open_at(p)) return p;
  for (size_t p = block; p <= last; ++p)
    if (base[p] == ')' && !open_at(p)) return p;
  return std::string_view::npos;
}

// One pass over text from `from`: calls found(span) for every key record, in file
// order. Every ")--'" is looked at; a record runs to the first quote after it. Returns
// the place of a ")--'" that has no closing quote yet (the text ends inside a record
// still being appended), or npos. The record index is built by it; the key index
// goes over the same places of ")--'" and finds the same records.
template <class Found>
size_t for_each_dict_record(std::string_view t, size_t from, Found&& found) {
  return for_each_dict_open(t, from, [&](size_t p) {
    // The word is short: looked at a byte at a time before a search is called.
    size_t q = p + kDictRecordOpen.size();
    for (const size_t near = std::min(q + 24, t.size()); q < near && t[q] != '\''; ++q) {
    }
    if (q == t.size() || t[q] != '\'') q = t.find('\'', q);
    if (q == std::string_view::npos) return false;
    size_t bar = 0;
    const size_t start = dict_record_start(t, p, &bar);
    if (start != std::string_view::npos) found(dict_record_span{start, bar, p, q + 1});
    return true;
  });
}
