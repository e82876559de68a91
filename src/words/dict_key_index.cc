#include "words/dict_key_index.h"

#include <algorithm>

#include "base/platform.h"
#include "words/dict_index.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kOpenBytes = kDictRecordOpen.size();

struct reject_table {
  bool sign[256] = {};
  constexpr reject_table() {
    for (char c : kWordRejectSigns) sign[static_cast<unsigned char>(c)] = true;
  }
};
constexpr reject_table kRejects;

bool takeable(const char* w, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (kRejects.sign[static_cast<unsigned char>(w[i])]) return false;
  return true;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// True when text[at, at + n) is key: a key letter is a sign or two, so a plain loop
// beats a call.
bool is_key(std::string_view text, size_t at, size_t n, std::string_view key) {
  if (n != key.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (text[at + i] != key[i]) return false;
  return true;
}

// Calls take(key, word) for every record of t from `from` whose key letters are
// k1 and k2, whose signs are digits and whose word is takeable, in text order;
// returns what for_each_dict_record returns.
template <class Take>
size_t for_each_key_word(std::string_view t, size_t from, std::string_view k1, std::string_view k2, Take&& take) {
  return for_each_dict_record(t, from, [&](const dict_record_span& r) {
    const char s = t[r.bar - 1], o = t[r.open - 1];
    if (!digit(s) || !digit(o) || !is_key(t, r.start + 1, r.bar - 2 - (r.start + 1), k1) ||
        !is_key(t, r.bar + 1, r.open - 2 - (r.bar + 1), k2))
      return;
    const size_t w = r.open + kDictRecordOpen.size(), len = r.end - 1 - w;
    if (takeable(t.data() + w, len))
      take(static_cast<size_t>((s - '0') * 10 + (o - '0')), key_word{static_cast<uint32_t>(w), static_cast<uint32_t>(len)});
  });
}

constexpr size_t kShortestRecord = 13;  // "(a.1|b.1)--''": enough room for the words of most texts

// Room for n items, in huge pages when large: the index of a large dictionary is
// millions of words, made once.
template <class T>
void make_room(std::vector<T>& v, size_t n) {
  v.reserve(n);
  if (n * sizeof(T) >= kHugePagesFrom) platform_advise_huge_pages(v.data(), v.capacity() * sizeof(T));
}

// One pass over t from `from` with the record scan of the record index: a record
// whose key letters are ours and whose signs are digits gives its word to (s, o).
// The words found go after those of their key already held.
void scan(dict_key_index& ix, std::string_view t, size_t from) {
  std::vector<key_word> found;
  std::vector<uint8_t> keys;
  const size_t room = (t.size() - from) / kShortestRecord + 1;
  make_room(found, room);
  make_room(keys, room);
  // A record left open at the end is taken in again when text is appended.
  ix.pending = for_each_key_word(t, from, ix.k1, ix.k2, [&](size_t key, key_word w) {
    found.push_back(w);
    keys.push_back(static_cast<uint8_t>(key));
  });
  ix.indexed_len = t.size();
  if (found.empty()) return;
  std::array<uint32_t, 101> starts{};
  std::array<uint32_t, 100> at{};
  for (uint8_t k : keys) ++at[k];
  for (size_t k = 0; k < 100; ++k) starts[k + 1] = starts[k] + (ix.starts[k + 1] - ix.starts[k]) + at[k];
  std::vector<key_word> merged;
  make_room(merged, starts[100]);
  merged.resize(starts[100]);
  for (size_t k = 0; k < 100; ++k) {
    const auto old = ix.words.begin();
    std::copy(old + ix.starts[k], old + ix.starts[k + 1], merged.begin() + starts[k]);
    at[k] = starts[k] + (ix.starts[k + 1] - ix.starts[k]);
  }
  for (size_t i = 0; i < found.size(); ++i) merged[at[keys[i]]++] = found[i];
  ix.words.swap(merged);
  ix.starts = starts;
}

}  // namespace

void dict_key_index_take_in(dict_key_index& ix, std::string_view text) {
  size_t from = 0;
  if (ix.built) {
    if (text.size() <= ix.indexed_len) return;
    // Take in the new part, a ")--'" cut at the old end and a key left open there.
    from = ix.indexed_len >= kOpenBytes - 1 ? ix.indexed_len - (kOpenBytes - 1) : 0;
    if (ix.pending != kNone && ix.pending < from) from = ix.pending;
  }
  scan(ix, text, from);
  ix.built = true;
}

std::span<const key_word> dict_key_index_words(const dict_key_index& ix, int s, int o) {
  if (s < 0 || s > 9 || o < 0 || o > 9) return {};
  const size_t k = static_cast<size_t>(s * 10 + o);
  return std::span<const key_word>(ix.words).subspan(ix.starts[k], ix.starts[k + 1] - ix.starts[k]);
}
