#include "words/dict_key_index.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "words/dict_index.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kOpenBytes = kDictRecordOpen.size();

// What a byte of a word is to the key index: most are plain, a quote ends the word,
// a reject sign keeps the word from being taken.
enum word_byte : uint8_t { plain, quote, reject };

struct word_byte_table {
  word_byte kind[256] = {};
  constexpr word_byte_table() {
    for (char c : kWordRejectSigns) kind[static_cast<unsigned char>(c)] = reject;
    kind[static_cast<unsigned char>('\'')] = quote;
  }
};
constexpr word_byte_table kWordBytes;

// The reject signs as runs of byte values, for a look at sixteen bytes at a time.
struct byte_run {
  unsigned char first, count;
};
constexpr byte_run kRejectRuns[] = {{' ', 2}, {'(', 8}, {':', 6}, {'\\', 1}, {'|', 1}};
constexpr bool runs_are_the_reject_signs() {
  for (int c = 0; c < 256; ++c) {
    bool in_run = false;
    for (const byte_run& r : kRejectRuns) in_run = in_run || (c >= r.first && c < r.first + r.count);
    if (in_run != (kWordBytes.kind[c] == reject)) return false;
  }
  return true;
}
static_assert(runs_are_the_reject_signs());

#if defined(__SSE2__)
// The places among the sixteen bytes x that hold a reject sign, one run of byte
// values at a time: x - first below count, as unsigned bytes.
template <size_t... Run>
__m128i reject_signs_in(__m128i x, std::index_sequence<Run...>) {
  auto in_run = [x](const byte_run& r) {
    const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8(static_cast<char>(r.first)));
    return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(static_cast<char>(r.count - 1))), d);
  };
  return (in_run(kRejectRuns[Run]) | ...);
}
#endif

// The end of the word that starts at w: the first quote at or after w, npos for none;
// takeable tells whether no reject sign stands before it.
size_t word_end(std::string_view t, size_t w, bool& takeable) {
  const char* const base = t.data();
  const size_t n = t.size();
#if defined(__SSE2__)
  // Most words end within sixteen bytes: one look finds the quote and the signs before it.
  if (n - w >= 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + w));
    const unsigned quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\''))));
    if (quotes != 0) {
      const __m128i rejects = reject_signs_in(x, std::make_index_sequence<std::size(kRejectRuns)>());
      const unsigned before_quote = (quotes & (0u - quotes)) - 1;
      takeable = (static_cast<unsigned>(_mm_movemask_epi8(rejects)) & before_quote) == 0;
      return w + static_cast<size_t>(std::countr_zero(quotes));
    }
  }
#endif
  takeable = true;
  for (size_t q = w; q < n; ++q) {
    const word_byte b = kWordBytes.kind[static_cast<unsigned char>(base[q])];
    if (b == quote) return q;
    if (b == reject) {
      takeable = false;
      return t.find('\'', q);
    }
  }
  return kNone;
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// True when the bytes at p are key: a key letter is a sign or two, so a plain loop
// beats a call.
bool is_key(const char* p, std::string_view key) {
  for (size_t i = 0; i < key.size(); ++i)
    if (p[i] != key[i]) return false;
  return true;
}

// True when key letters can stand in a record: one to kDictMaxKeyBytes bytes, none of
// them one that ends a key part. Other key letters are in no record.
bool possible_key(std::string_view k) {
  return !k.empty() && k.size() <= kDictMaxKeyBytes && std::all_of(k.begin(), k.end(), dict_key_byte);
}

// Calls take(key, word) for every record of t from `from` whose key letters are
// k1 and k2, whose signs are digits and whose word is takeable, in text order;
// returns what for_each_dict_record returns. The records are those it finds: with
// possible key letters, "(K1.s|K2.o)" before a ")--'" at p stands at the fixed
// places p - |K1| - |K2| - 6 on, and a key part bounded by "(", "|" and "." is the
// whole run of key bytes that dict_record_start reads back over.
template <class Take>
size_t for_each_key_word(std::string_view t, size_t from, std::string_view k1, std::string_view k2, Take&& take) {
  const bool keyed = possible_key(k1) && possible_key(k2);
  const size_t before = k1.size() + k2.size() + 6;  // bytes of "(K1.s|K2.o" before the ")"
  const char* const base = t.data();
  return for_each_dict_open(t, from, [&](size_t p) {
    const size_t w = p + kDictRecordOpen.size();
    bool takeable = true;
    const size_t q = word_end(t, w, takeable);
    if (q == kNone) return false;
    if (!keyed || !takeable || p < before) return true;
    const char* r = base + p - before;  // the "(" where the record starts
    const char* bar = r + k1.size() + 3;
    const char s = bar[-1], o = base[p - 1];
    if (r[0] != '(' || bar[-2] != '.' || bar[0] != '|' || base[p - 2] != '.' || !digit(s) || !digit(o) ||
        !is_key(r + 1, k1) || !is_key(bar + 1, k2))
      return true;
    take(static_cast<size_t>((s - '0') * 10 + (o - '0')),
         key_word{static_cast<uint32_t>(w), static_cast<uint32_t>(q - w)});
    return true;
  });
}

constexpr size_t kShortestRecord = 13;  // "(a.1|b.1)--''": enough room for the words of most texts

template <class T>
using made_once = std::vector<T, unfilled_allocator<T>>;

// One pass over t from `from` over the places of ")--'" the record index looks at: a
// record whose key letters are ours and whose signs are digits gives its word to
// (s, o). The words found go after those of their key already held.
void scan(dict_key_index& ix, std::string_view t, size_t from) {
  made_once<key_word> found;
  made_once<uint8_t> keys;
  const size_t room = (t.size() - from) / kShortestRecord + 1;
  found.reserve(room);
  keys.reserve(room);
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
  // Every element is written below before it is read.
  made_once<key_word> merged(starts[100]);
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
  // A text shorter than what ix covers is not the one it was made of: made anew of it,
  // so that no word it gives lies past the text.
  if (ix.built && text.size() < ix.indexed_len) {
    dict_key_index fresh;
    fresh.k1 = std::move(ix.k1);
    fresh.k2 = std::move(ix.k2);
    ix = std::move(fresh);
  }
  size_t from = 0;
  if (ix.built) {
    if (text.size() == ix.indexed_len) return;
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
