#include "words/dict_key_index.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kOpenBytes = 4;   // ")--'"
constexpr size_t kTailBytes = 64;  // last bytes of the indexed text that must stay as they were

struct key_index {
  std::string k1, k2;      // the key letters it was built for
  size_t raw_len = 0;      // bytes of the buffer looked at for a zero byte
  size_t text_len = 0;     // bytes before the first zero byte
  size_t indexed_len = 0;  // bytes of text covered
  uint64_t tail_hash = 0;  // of the last kTailBytes covered
  size_t pending = kNone;  // ")--'" of a key of ours still waiting for its closing quote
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

// One pass over t from `from`: every ")--'" is looked at; when the bytes before it
// are "(K1.s|K2.o" of our key letters, the text up to the next quote is a word of (s, o).
void scan(key_index& ix, std::string_view t, size_t from) {
  const char* const base = t.data();
  const size_t n = t.size();
  const size_t l1 = ix.k1.size(), l2 = ix.k2.size();
  const size_t before = l1 + l2 + 6;  // bytes of the key before its ")"
  ix.pending = kNone;
  size_t p = from;
  while (p + kOpenBytes <= n) {
    const void* hit = std::memchr(base + p, ')', n - kOpenBytes + 1 - p);
    if (!hit) break;
    p = static_cast<size_t>(static_cast<const char*>(hit) - base);
    if (base[p + 1] != '-' || base[p + 2] != '-' || base[p + 3] != '\'') {
      ++p;
      continue;
    }
    int key = -1;
    if (p >= before) {
      const char* k = base + p - before;
      if (k[0] == '(' && std::memcmp(k + 1, ix.k1.data(), l1) == 0 && k[1 + l1] == '.' && digit(k[2 + l1]) &&
          k[3 + l1] == '|' && std::memcmp(k + 4 + l1, ix.k2.data(), l2) == 0 && k[4 + l1 + l2] == '.' &&
          digit(k[5 + l1 + l2]))
        key = (k[2 + l1] - '0') * 10 + (k[5 + l1 + l2] - '0');
    }
    const size_t w = p + kOpenBytes;
    const void* quote = w < n ? std::memchr(base + w, '\'', n - w) : nullptr;
    if (!quote) {
      // Nothing after this key can be a key (every key holds a quote): the text ends here.
      if (key >= 0) ix.pending = p;
      break;
    }
    const size_t q = static_cast<size_t>(static_cast<const char*>(quote) - base);
    if (key >= 0 && takeable(base + w, q - w))
      ix.words[static_cast<size_t>(key)].push_back({static_cast<uint32_t>(w), static_cast<uint32_t>(q - w)});
    // No ")--'" starts before q - 3: its quote would lie inside the word.
    p = q - (kOpenBytes - 1);
  }
  ix.indexed_len = n;
  ix.tail_hash = tail_hash_of(t, n);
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
