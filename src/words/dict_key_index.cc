#include "words/dict_key_index.h"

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

// One pass over t from `from` with the record scan of the record index: a record
// whose key letters are ours and whose signs are digits gives its word to (s, o).
void scan(dict_key_index& ix, std::string_view t, size_t from) {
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
  return ix.words[static_cast<size_t>(s * 10 + o)];
}
