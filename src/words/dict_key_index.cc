#include "words/dict_key_index.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "words/dict_index.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kOpenBytes = kDictRecordOpen.size();
constexpr size_t kTailBytes = 64;  // last bytes of the indexed text that must stay as they were

struct key_index {
  std::string k1, k2;      // the key letters it was built for
  size_t raw_len = 0;      // bytes of the buffer looked at for a zero byte
  size_t text_len = 0;     // bytes before the first zero byte
  size_t indexed_len = 0;  // bytes of text covered
  uint64_t tail_hash = 0;  // of the last kTailBytes covered
  size_t pending = kNone;  // ")--'" of a record still waiting for its closing quote
  uint64_t generation = 0;  // of the last scan
  std::array<std::vector<key_word>, 100> words;  // by s * 10 + o
};

uint64_t next_generation() {
  static uint64_t last = 0;
  return ++last;
}

std::map<const out_buf*, std::unique_ptr<key_index>>& indexes() {
  static std::map<const out_buf*, std::unique_ptr<key_index>> all;
  return all;
}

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

uint64_t tail_hash_of(std::string_view t, size_t end) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (size_t i = end > kTailBytes ? end - kTailBytes : 0; i < end; ++i)
    h = (h ^ static_cast<unsigned char>(t[i])) * 1099511628211ull;
  return h;
}

// One pass over t from `from` with the record scan of the record index: a record
// whose key letters are ours and whose signs are digits gives its word to (s, o).
void scan(key_index& ix, std::string_view t, size_t from) {
  const std::string_view k1 = ix.k1, k2 = ix.k2;
  const size_t pending = for_each_dict_record(t, from, [&](const dict_record_span& r) {
    const char s = t[r.bar - 1], o = t[r.open - 1];
    if (!digit(s) || !digit(o) || t.substr(r.start + 1, r.bar - 2 - (r.start + 1)) != k1 ||
        t.substr(r.bar + 1, r.open - 2 - (r.bar + 1)) != k2)
      return;
    const size_t w = r.open + kDictRecordOpen.size(), len = r.end - 1 - w;
    if (takeable(t.data() + w, len))
      ix.words[static_cast<size_t>((s - '0') * 10 + (o - '0'))].push_back(
          {static_cast<uint32_t>(w), static_cast<uint32_t>(len)});
  });
  // A record left open at the end is taken in again when text is appended.
  ix.pending = pending;
  ix.indexed_len = t.size();
  ix.tail_hash = tail_hash_of(t, t.size());
  ix.generation = next_generation();
}

// The searchable text ends at the first zero byte; only bytes not yet looked at are searched for one.
std::string_view searchable(const out_buf& dict, key_index& ix) {
  std::string_view raw = dict.text;
  if (raw.size() > ix.raw_len) {
    if (ix.text_len == ix.raw_len) {
      const void* z = std::memchr(raw.data() + ix.raw_len, '\0', raw.size() - ix.raw_len);
      ix.text_len = z ? static_cast<size_t>(static_cast<const char*>(z) - raw.data()) : raw.size();
    }
    ix.raw_len = raw.size();
  }
  return raw.substr(0, ix.text_len);
}

key_index& index_of(const out_buf& dict, std::string_view k1, std::string_view k2) {
  auto& slot = indexes()[&dict];
  if (!slot) slot = std::make_unique<key_index>();
  key_index& ix = *slot;
  bool fresh = ix.k1 != k1 || ix.k2 != k2 || dict.text.size() < ix.raw_len;
  std::string_view t;
  if (!fresh) {
    t = searchable(dict, ix);
    fresh = t.size() < ix.indexed_len || tail_hash_of(t, ix.indexed_len) != ix.tail_hash;
  }
  if (fresh) {
    ix = key_index{};
    ix.k1 = k1;
    ix.k2 = k2;
    t = searchable(dict, ix);
    scan(ix, t, 0);
  } else if (t.size() > ix.indexed_len) {
    // Text was appended: take in the new part, a ")--'" cut at the old end and a key left open there.
    size_t from = ix.indexed_len >= kOpenBytes - 1 ? ix.indexed_len - (kOpenBytes - 1) : 0;
    if (ix.pending != kNone && ix.pending < from) from = ix.pending;
    scan(ix, t, from);
  }
  return ix;
}

}  // namespace

std::span<const key_word> dict_key_words(const out_buf& dict, std::string_view k1, std::string_view k2, int s,
                                         int o) {
  if (s < 0 || s > 9 || o < 0 || o > 9) return {};
  const key_index& ix = index_of(dict, k1, k2);
  return ix.words[static_cast<size_t>(s * 10 + o)];
}

uint64_t dict_key_index_generation(const out_buf& dict, std::string_view k1, std::string_view k2) {
  return index_of(dict, k1, k2).generation;
}

void dict_key_index_forget(const out_buf& dict) { indexes().erase(&dict); }
