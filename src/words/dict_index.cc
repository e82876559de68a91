#include "words/dict_index.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace {
constexpr std::string_view kOpen = ")--'";
constexpr size_t kMaxKeyBytes = 16;  // a key letter is one sign; longer keys are searched plainly

// Every key record "(K1.s|K2.o)--'W'" of the text, by the hash of its whole text.
// A record whose keys hold none of "(|.)'" and whose word holds no quote occurs in
// the text exactly when one of its entries points at an equal text: reading back
// from ")--'" over the fixed places of s and o recovers the one "(" it can start at.
struct record_index {
  size_t raw_len = 0;           // bytes of the buffer looked at for a zero byte
  size_t text_len = 0;          // bytes before the first zero byte (the searchable text)
  size_t indexed_len = 0;       // bytes of text covered
  size_t pending = std::string::npos;  // first ")--'" still waiting for its closing quote
  std::unordered_multimap<uint64_t, size_t> records;  // hash of the record -> its start
};

std::map<const out_buf*, std::unique_ptr<record_index>>& indexes() {
  static std::map<const out_buf*, std::unique_ptr<record_index>> all;
  return all;
}

uint64_t text_hash(std::string_view w) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : w) h = (h ^ c) * 1099511628211ull;
  return h;
}

bool key_byte(char c) { return c != '(' && c != '|' && c != '.' && c != ')' && c != '\''; }

// Start of the record whose ")--'" is at p, or npos when the bytes before it are no key part.
size_t record_start(std::string_view t, size_t p) {
  if (p < 7 || t[p - 2] != '.') return std::string_view::npos;
  size_t i = p - 3;  // last byte of K2
  size_t n = 0;
  while (n <= kMaxKeyBytes && i > 0 && key_byte(t[i])) --i, ++n;
  if (n == 0 || n > kMaxKeyBytes || t[i] != '|' || i < 4 || t[i - 2] != '.') return std::string_view::npos;
  i -= 3;  // last byte of K1
  n = 0;
  while (n <= kMaxKeyBytes && i > 0 && key_byte(t[i])) --i, ++n;
  if (n == 0 || n > kMaxKeyBytes || t[i] != '(') return std::string_view::npos;
  return i;
}

// True when the record has the indexed shape.
bool indexable(std::string_view r) {
  size_t open = r.find(kOpen);
  if (open == std::string_view::npos || r.size() < open + kOpen.size() + 1 || r.back() != '\'') return false;
  if (r.substr(open + kOpen.size(), r.size() - open - kOpen.size() - 1).find('\'') != std::string_view::npos) return false;
  return record_start(r, open) == 0;
}

void scan(record_index& ix, std::string_view t, size_t from) {
  size_t p = t.find(kOpen, from);
  ix.pending = std::string::npos;
  while (p != std::string_view::npos) {
    size_t w = p + kOpen.size();
    size_t q = t.find('\'', w);
    if (q == std::string_view::npos) {
      ix.pending = p;
      break;
    }
    size_t start = record_start(t, p);
    if (start != std::string_view::npos) ix.records.emplace(text_hash(t.substr(start, q + 1 - start)), start);
    p = t.find(kOpen, w);
  }
  ix.indexed_len = t.size();
}

// The searchable text ends at the first zero byte; only bytes not yet looked at are searched for one.
std::string_view searchable(const out_buf& dict, record_index& ix) {
  std::string_view raw = dict.text;
  if (raw.size() < ix.raw_len) ix = record_index{};
  if (raw.size() > ix.raw_len) {
    if (ix.text_len == ix.raw_len) {
      size_t z = raw.find('\0', ix.raw_len);
      ix.text_len = z == std::string_view::npos ? raw.size() : z;
    }
    ix.raw_len = raw.size();
  }
  return raw.substr(0, ix.text_len);
}

record_index& index_of(const out_buf& dict, std::string_view* text) {
  auto& slot = indexes()[&dict];
  if (!slot) slot = std::make_unique<record_index>();
  std::string_view t = searchable(dict, *slot);
  if (t.size() < slot->indexed_len) {
    slot = std::make_unique<record_index>();
    t = searchable(dict, *slot);
    scan(*slot, t, 0);
  } else if (t.size() > slot->indexed_len) {
    // Text was appended: take in the new part (and a record left open at the old end).
    size_t from = slot->indexed_len >= kOpen.size() ? slot->indexed_len - (kOpen.size() - 1) : 0;
    if (slot->pending != std::string::npos && slot->pending < from) from = slot->pending;
    scan(*slot, t, from);
  }
  *text = t;
  return *slot;
}
}  // namespace

bool dict_contains_record(const out_buf& dict, std::string_view record) {
  std::string_view t;
  record_index& ix = index_of(dict, &t);
  if (!indexable(record)) return t.find(record) != std::string_view::npos;
  auto range = ix.records.equal_range(text_hash(record));
  for (auto it = range.first; it != range.second; ++it)
    if (t.compare(it->second, record.size(), record) == 0) return true;
  return false;
}

bool dict_append_text(out_buf& dict, std::string_view line) {
  if (!dict.append(line)) return false;
  std::string_view t;
  index_of(dict, &t);
  return true;
}

void dict_index_forget(const out_buf& dict) { indexes().erase(&dict); }
