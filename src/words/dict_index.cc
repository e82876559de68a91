#include "words/dict_index.h"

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
// 4 GB). A record's place is the top bits of its hash, so the table can grow from
// the entries alone, and entries put in order of their hash fill it front to back.
constexpr uint64_t kHashHalf = 0xFFFFFFFF00000000ull;

size_t start_of(uint64_t entry) { return static_cast<size_t>(entry & 0xFFFFFFFFull) - 1; }

// Bytes of the record that starts at `start` (its own ")--'" is the first after it).
size_t record_len_at(std::string_view t, size_t start) {
  return t.find('\'', t.find(kDictRecordOpen, start) + kDictRecordOpen.size()) + 1 - start;
}

void put(std::vector<uint64_t>& slots, unsigned bits, uint64_t entry) {
  const size_t mask = slots.size() - 1;
  size_t i = static_cast<size_t>(entry >> (64 - bits));
  while (slots[i] != 0) i = (i + 1) & mask;
  slots[i] = entry;
}

// Keeps the table at most 3/4 full with `more` entries added.
void make_room(dict_record_index& ix, size_t more) {
  unsigned bits = ix.bits ? ix.bits : 10;
  while ((ix.used + more) * 4 > (size_t{1} << bits) * 3) ++bits;
  if (bits == ix.bits) return;
  std::vector<uint64_t> grown(size_t{1} << bits, 0);
  for (uint64_t e : ix.slots)
    if (e != 0) put(grown, bits, e);
  ix.slots.swap(grown);
  ix.bits = bits;
}

void scan(dict_record_index& ix, std::string_view t, size_t from) {
  std::vector<uint64_t> found;
  found.reserve((t.size() - from) / 16 + 1);
  ix.pending = for_each_dict_record(t, from, [&](const dict_record_span& r) {
    found.push_back((text_hash(t.substr(r.start, r.end - r.start)) & kHashHalf) | (r.start + 1));
  });
  make_room(ix, found.size());
  ix.indexed_len = t.size();
  // A record equal to one already in the table adds nothing to the answers: one
  // entry per record text keeps a dictionary full of repeats as quick as any.
  const size_t mask = ix.slots.size() - 1;
  auto add = [&](uint64_t e) {
    size_t i = static_cast<size_t>(e >> (64 - ix.bits));
    size_t len = 0;
    for (; ix.slots[i] != 0; i = (i + 1) & mask) {
      if ((ix.slots[i] ^ e) & kHashHalf) continue;
      if (len == 0) len = record_len_at(t, start_of(e));
      if (t.compare(start_of(ix.slots[i]), len, t.substr(start_of(e), len)) == 0) return;
    }
    ix.slots[i] = e;
    ++ix.used;
  };
  if (found.size() < 4096) {
    for (uint64_t e : found) add(e);
    return;
  }
  // Many records (a dictionary just loaded): group the entries by the top bits of
  // their hash first, so that each group fills its own short stretch of the table.
  constexpr unsigned kGroupBits = 12;
  std::vector<uint32_t> group_start((size_t{1} << kGroupBits) + 1, 0);
  for (uint64_t e : found) ++group_start[(e >> (64 - kGroupBits)) + 1];
  for (size_t g = 0; g + 1 < group_start.size(); ++g) group_start[g + 1] += group_start[g];
  std::vector<uint64_t> grouped(found.size());
  for (uint64_t e : found) grouped[group_start[e >> (64 - kGroupBits)]++] = e;
  for (uint64_t e : grouped) add(e);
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

void dict_record_index_take_in(dict_record_index& ix, std::string_view text) {
  size_t from = 0;
  if (ix.built) {
    if (text.size() <= ix.indexed_len) return;
    // Take in the new part, a ")--'" cut at the old end and a record left open there.
    from = ix.indexed_len >= kDictRecordOpen.size() ? ix.indexed_len - (kDictRecordOpen.size() - 1) : 0;
    if (ix.pending != std::string::npos && ix.pending < from) from = ix.pending;
  }
  scan(ix, text, from);
  ix.built = true;
}

bool dict_record_index_contains(const dict_record_index& ix, std::string_view t, std::string_view record) {
  if (!indexable(record)) return t.find(record) != std::string_view::npos;
  if (ix.slots.empty()) return false;
  const uint64_t h = text_hash(record);
  const size_t mask = ix.slots.size() - 1;
  for (size_t i = static_cast<size_t>(h >> (64 - ix.bits)); ix.slots[i] != 0; i = (i + 1) & mask) {
    const uint64_t e = ix.slots[i];
    if ((e ^ h) & kHashHalf) continue;
    if (t.compare(start_of(e), record.size(), record) == 0) return true;
  }
  return false;
}
