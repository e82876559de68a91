// Key index of a loaded dictionary: for every key pair (s, o), the words of its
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
// The index is built in one pass when first asked for, takes in appended text on
// the next look-up and is built again when the text was replaced: the loaders
// forget it (dict_key_index_forget), a text that got shorter or whose last bytes
// changed is indexed anew.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "base/buffers.h"

// Signs that keep a quoted text from being a word: the blank first, the backslash eleventh.
inline constexpr std::string_view kWordRejectSigns = " !?(=)>*/<\\:;|.,-+";

// One word of a key record: its bytes in the loaded text.
struct key_word {
  uint32_t pos;  // first byte after the key's quote
  uint32_t len;  // bytes up to the closing quote
};

// The words of key (s, o), s and o 0..9, in the text of dict up to its first zero
// byte, for the key letters k1 and k2 of the dictionary's alphabet; empty for any
// other s or o. The span stays valid until the next look-up on the same buffer.
std::span<const key_word> dict_key_words(const out_buf& dict, std::string_view k1, std::string_view k2, int s,
                                         int o);
// A number that changes whenever the words of dict's keys may have changed (its
// index was built or took in appended text) and is never given twice; callers
// that keep something made from the words know by it when to make it again.
uint64_t dict_key_index_generation(const out_buf& dict, std::string_view k1, std::string_view k2);
// Drops the key index of a buffer whose text was replaced.
void dict_key_index_forget(const out_buf& dict);
