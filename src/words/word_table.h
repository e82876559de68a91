// The words of a stream with what each one gave: a real stream says its words
// again and again, and a word is worked once. An open-addressed table of small
// slots over one block of word texts: a look-up touches few places, and the
// table takes little fresh memory (on these machines a fresh page costs more
// than the look-ups made in it).
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/stops.h"
#include "words/text_hash.h"

template <class V>
class word_table {
 public:
  // What the word gave, or nullptr when it was not added; valid until the next add.
  V* find(std::string_view word) {
    if (slot_count_ == 0) return nullptr;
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
    if ((values_.size() + 1) * 2 > slot_count_) grow();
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

  // The words placed anew between two stop points while the table grows: a table of
  // millions of words takes a second or more to grow on a busy machine, and each word
  // placed in a large one may make a fresh page (a few microseconds each).
  static constexpr size_t kGrowStep = size_t{1} << 12;
  // Slots come from calloc: a large block comes zeroed as the system maps it, each of
  // its pages made only as a word reaches it (between stop points), never filled first.
  struct calloc_free {
    void operator()(uint64_t* p) const { std::free(p); }
  };
  using slot_block = std::unique_ptr<uint64_t[], calloc_free>;

  size_t mask() const { return slot_count_ - 1; }
  std::string_view word_at(size_t n) const { return std::string_view(texts_).substr(words_[n].at, words_[n].len); }
  void place(uint64_t h, size_t number) { place_in(slots_.get(), mask(), h, number); }
  // A slot holds the hash's high half and 1 + the word's number; 0 is free.
  static void place_in(uint64_t* slots, size_t mask, uint64_t h, size_t number) {
    size_t i = h & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = (h & 0xFFFFFFFF00000000ull) | number;
  }
  // The words go into slots twice as many, with a stop point between steps: a stop
  // taken there leaves the table as it was, and the word not added.
  void grow() {
    const size_t count = slot_count_ == 0 ? 1024 : slot_count_ * 2;
    slot_block grown(static_cast<uint64_t*>(std::calloc(count, sizeof(uint64_t))));
    if (!grown) throw std::bad_alloc();
    for (size_t n = 0; n < values_.size(); ++n) {
      if (n % kGrowStep == kGrowStep - 1) stop_point();
      place_in(grown.get(), count - 1, text_hash(word_at(n)), n + 1);
    }
    slots_ = std::move(grown);
    slot_count_ = count;
  }

  slot_block slots_;
  size_t slot_count_ = 0;
  std::vector<text_at> words_;
  std::string texts_;
  std::vector<V> values_;
};
