// Key index of a dictionary text: for every key pair (s, o), the words of its
// key records in file order. The record index (dict_index.h) answers "is this
// record present"; this one answers "which words have this key", so that a time
// portrait takes its words without scanning up to 48 MB per look-up.
//
// Its answers are those of the plain byte-by-byte search: find the key text
// "(K1.s|K2.o)--'", take the text up to the next quote as the word, go on one
// byte after the start of the key. A key with no quote after it gives no word;
// a word holding a reject sign is not taken; two adjacent quotes give the empty
// word, which is taken.
//
// A loaded dictionary (loaded_dict.h) owns one, builds it for the key letters of
// the first look-up and keeps it current.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_buffer.h"

// Signs that keep a quoted text from being a word: the blank first, the backslash eleventh.
inline constexpr std::string_view kWordRejectSigns = " !?(=)>*/<\\:;|.,-+";

// One word of a key record: its bytes in the loaded text.
struct key_word {
  uint32_t pos;  // first byte after the key's quote
  uint32_t len;  // bytes up to the closing quote
};

// The key index of one text for the key letters k1 and k2.
struct dict_key_index {
  bool built = false;
  std::string k1, k2;
  size_t indexed_len = 0;                   // bytes of text covered
  size_t pending = std::string_view::npos;  // ")--'" of a record still waiting for its closing quote
  // The words of every key in one block, key after key (s * 10 + o), each key's in
  // text order: those of key k are words[starts[k], starts[k + 1]).
  std::vector<key_word, unfilled_allocator<key_word>> words;
  std::array<uint32_t, 101> starts{};
};

// Takes in the text beyond what ix covers, or all of it when ix is not built; the
// first ix.indexed_len bytes of text are the ones taken in before. A text shorter
// than what ix covers is not the one it was made of: ix is made anew of it.
void dict_key_index_take_in(dict_key_index& ix, std::string_view text);
// The words of key (s, o), s and o 0..9; empty for any other s or o.
std::span<const key_word> dict_key_index_words(const dict_key_index& ix, int s, int o);
