#include "words/dict_index.h"

#include <cstring>
#include <string>

#include "words/text_hash.h"

namespace {
// Every key record "(K1.s|K2.o)--'W'" of the text, by the hash of its whole text.
// A record whose keys hold none of "(|.)'" and whose word holds no quote occurs in
// the text exactly when one of its entries points at an equal text: reading back
// from ")--'" over the fixed places of s and o recovers the one "(" it can start at.
//
// The entries live in one open-addressed table of 64-bit slots: the high half of the
// record's hash above its start + 1 (0 marks a free slot; a dictionary stays below
// 4 GB). A record's place is the top bits of its hash, so the table grows from the
// entries alone. It holds one entry per record text and is sized by them, not by
// the records of the text: a dictionary full of repeats keeps a small table.
constexpr uint64_t kHashHalf = 0xFFFFFFFF00000000ull;
constexpr unsigned kFirstBits = 10;

size_t start_of(uint64_t entry) { return static_cast<size_t>(entry & 0xFFFFFFFFull) - 1; }
size_t home_of(uint64_t hash, unsigned bits) { return static_cast<size_t>(hash >> (64 - bits)); }

// True when the len bytes of text at `at` are those of record.
bool stands_at(std::string_view t, size_t at, std::string_view record) {
  return at <= t.size() && record.size() <= t.size() - at && std::memcmp(t.data() + at, record.data(), record.size()) == 0;
}

// The table at 2^bits slots, its entries put again at their places.
void regrow(dict_record_index& ix, unsigned bits) {
  std::vector<uint64_t> grown(size_t{1} << bits, 0);
  const size_t mask = grown.size() - 1;
  for (uint64_t e : ix.slots) {
    if (e == 0) continue;
    size_t i = home_of(e, bits);
    while (grown[i] != 0) i = (i + 1) & mask;
    grown[i] = e;
  }
  ix.slots.swap(grown);
  ix.bits = bits;
}

// A record found, with its entry.
struct found_record {
  size_t start, end;
  uint64_t entry;
};

// Puts in a record found, unless an equal record is in already; the table is kept at
// most 3/4 full.
void add(dict_record_index& ix, std::string_view t, const found_record& f) {
  const std::string_view record = t.substr(f.start, f.end - f.start);
  const uint64_t e = f.entry;
  const size_t mask = ix.slots.size() - 1;
  size_t i = home_of(e, ix.bits);
  for (; ix.slots[i] != 0; i = (i + 1) & mask)
    if (((ix.slots[i] ^ e) & kHashHalf) == 0 && stands_at(t, start_of(ix.slots[i]), record)) return;
  ix.slots[i] = e;
  if (++ix.used * 4 > ix.slots.size() * 3) regrow(ix, ix.bits + 1);
}

void scan(dict_record_index& ix, std::string_view t, size_t from) {
  if (ix.slots.empty()) regrow(ix, kFirstBits);
  // A record goes in a few records after it is found, its slot asked for meanwhile:
  // in the large table of a dictionary of many records a slot is far from the cache.
  constexpr size_t kAhead = 8;
  found_record waiting[kAhead];
  size_t found = 0;
  ix.pending = for_each_dict_record(t, from, [&](const dict_record_span& r) {
    found_record& f = waiting[found++ % kAhead];
    if (found > kAhead) add(ix, t, f);
    f = {r.start, r.end, (text_hash(t.substr(r.start, r.end - r.start)) & kHashHalf) | (r.start + 1)};
    __builtin_prefetch(&ix.slots[home_of(f.entry, ix.bits)]);
  });
  for (size_t k = found > kAhead ? found - kAhead : 0; k < found; ++k) add(ix, t, waiting[k % kAhead]);
  ix.indexed_len = t.size();
}

// True when the record has the indexed shape.
bool indexable(std::string_view r) {
  size_t open = r.find(kDictRecordOpen);
  if (open == std::string_view::npos || r.size() < open + kDictRecordOpen.size() + 1 || r.back() != '\'') return false;
  if (r.substr(open + kDictRecordOpen.size(), r.size() - open - kDictRecordOpen.size() - 1).find('\'') !=
      std::string_view::npos)
    return false;
  size_t bar = 0;
  return dict_record_start(r, open, &bar) == 0;
}
}  // namespace

void dict_record_index_take_in(dict_record_index& ix, std::string_view text, size_t whole) {
  if (ix.built && text.size() < ix.indexed_len) ix = dict_record_index{};
  size_t from = 0;
  if (ix.built) {
    if (text.size() == ix.indexed_len) return;
    // Room for the records of the whole text, at the rate of those taken in so far.
    if (whole > ix.indexed_len && ix.indexed_len > 0) {
      const double expected = static_cast<double>(ix.used) * static_cast<double>(whole) / static_cast<double>(ix.indexed_len);
      unsigned bits = ix.bits;
      while (expected * 4 > static_cast<double>(size_t{1} << bits) * 3) ++bits;
      if (bits > ix.bits) regrow(ix, bits);
    }
    // Take in the new part, a ")--'" cut at the old end and a record left open there.
    from = ix.indexed_len >= kDictRecordOpen.size() ? ix.indexed_len - (kDictRecordOpen.size() - 1) : 0;
    if (ix.pending != std::string::npos && ix.pending < from) from = ix.pending;
  }
  scan(ix, text, from);
  ix.built = true;
}

size_t dict_record_index_done_to(const dict_record_index& ix) {
  if (!ix.built) return 0;
  if (ix.pending != std::string_view::npos) return ix.pending;
  return ix.indexed_len >= kDictRecordOpen.size() - 1 ? ix.indexed_len - (kDictRecordOpen.size() - 1) : 0;
}

bool dict_record_index_contains(const dict_record_index& ix, std::string_view t, std::string_view record) {
  if (!indexable(record)) return t.find(record) != std::string_view::npos;
  if (!ix.slots.empty()) {
    const uint64_t h = text_hash(record);
    const size_t mask = ix.slots.size() - 1;
    for (size_t i = home_of(h, ix.bits); ix.slots[i] != 0; i = (i + 1) & mask)
      if (((ix.slots[i] ^ h) & kHashHalf) == 0 && stands_at(t, start_of(ix.slots[i]), record)) return true;
  }
  // A record the index has not looked at yet has its ")--'" past what it covers.
  const size_t done = dict_record_index_done_to(ix);
  const size_t from = done > record.size() ? done - record.size() : 0;
  return from < t.size() && find_key_text(t, record, from) != std::string_view::npos;
}
