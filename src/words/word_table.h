// The words of a stream with what each one gave: a real stream says its words
// again and again, and a word is worked once. An open-addressed table of small
// slots over one block of word texts: a look-up touches few places, and the
// table takes little fresh memory (on these machines a fresh page costs more
// than the look-ups made in it).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "words/text_hash.h"

template <class V>
class word_table {
 public:
  // What the word gave, or nullptr when it was not added; valid until the next add.
  V* find(std::string_view word) {
    if (slots_.empty()) return nullptr;
    const uint64_t h = text_hash(word);
    for (size_t i = h & mask(); slots_[i] != 0; i = (i + 1) & mask()) {
      if ((slots_[i] >> 32) != (h >> 32)) continue;
      const size_t n = (slots_[i] & 0xFFFFFFFFu) - 1;
      if (word_at(n) == word) return &values_[n];
    }
    return nullptr;
  }
  // Adds a word that is not in the table with what it gave.
  V& add(std::string_view word, V value) {
    if ((values_.size() + 1) * 2 > slots_.size()) grow();
    words_.push_back({static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(word.size())});
    texts_.append(word);
    values_.push_back(std::move(value));
    place(text_hash(word), values_.size());
    return values_.back();
  }

 private:
  struct text_at {
    uint32_t at, len;
  };

  size_t mask() const { return slots_.size() - 1; }
  std::string_view word_at(size_t n) const { return std::string_view(texts_).substr(words_[n].at, words_[n].len); }
  // A slot holds the hash's high half and 1 + the word's number; 0 is free.
  void place(uint64_t h, size_t number) {
    size_t i = h & mask();
    while (slots_[i] != 0) i = (i + 1) & mask();
    slots_[i] = (h & 0xFFFFFFFF00000000ull) | number;
  }
  void grow() {
    slots_.assign(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    for (size_t n = 0; n < values_.size(); ++n) place(text_hash(word_at(n)), n + 1);
  }

  std::vector<uint64_t> slots_;
  std::vector<text_at> words_;
  std::string texts_;
  std::vector<V> values_;
};
