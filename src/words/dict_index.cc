#include "words/dict_index.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace {
constexpr std::string_view kOpen = ")--'";

// Every ")--'" of the text with the word that follows it up to the next quote.
// A record "(K1.s|K2.o)--'W'" whose word holds no quote occurs in the text exactly
// when such an entry has word W and is preceded by "(K1.s|K2.o".
struct record_index {
  size_t indexed_len = 0;       // bytes of text covered
  size_t pending = std::string::npos;  // first ")--'" still waiting for its closing quote
  std::unordered_multimap<std::string, size_t> words;  // word -> position of ")--'"
};

std::map<const out_buf*, std::unique_ptr<record_index>>& indexes() {
  static std::map<const out_buf*, std::unique_ptr<record_index>> all;
  return all;
}

std::string_view searchable(const out_buf& dict) {
  std::string_view t = dict.text;
  size_t z = t.find('\0');
  return z == std::string_view::npos ? t : t.substr(0, z);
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
    ix.words.emplace(std::string(t.substr(w, q - w)), p);
    p = t.find(kOpen, w);
  }
  ix.indexed_len = t.size();
}

record_index& index_of(const out_buf& dict) {
  auto& slot = indexes()[&dict];
  std::string_view t = searchable(dict);
  if (!slot || t.size() < slot->indexed_len) {
    slot = std::make_unique<record_index>();
    scan(*slot, t, 0);
  } else if (t.size() > slot->indexed_len) {
    // Text was appended: take in the new part (and a record left open at the old end).
    size_t from = slot->indexed_len >= kOpen.size() ? slot->indexed_len - (kOpen.size() - 1) : 0;
    if (slot->pending != std::string::npos && slot->pending < from) from = slot->pending;
    scan(*slot, t, from);
  }
  return *slot;
}
}  // namespace

bool dict_contains_record(const out_buf& dict, std::string_view record) {
  std::string_view t = searchable(dict);
  size_t open = record.find(kOpen);
  bool indexable = open != std::string_view::npos && record.size() > open + kOpen.size() &&
                   record.back() == '\'' &&
                   record.substr(open + kOpen.size(), record.size() - open - kOpen.size() - 1).find('\'') ==
                       std::string_view::npos;
  if (!indexable) return t.find(record) != std::string_view::npos;
  record_index& ix = index_of(dict);
  std::string word(record.substr(open + kOpen.size(), record.size() - open - kOpen.size() - 1));
  std::string_view prefix = record.substr(0, open);
  auto range = ix.words.equal_range(word);
  for (auto it = range.first; it != range.second; ++it) {
    size_t p = it->second;
    if (p >= prefix.size() && t.compare(p - prefix.size(), prefix.size(), prefix) == 0) return true;
  }
  return false;
}

bool dict_append_text(out_buf& dict, std::string_view line) {
  if (!dict.append(line)) return false;
  index_of(dict);
  return true;
}

void dict_index_forget(const out_buf& dict) { indexes().erase(&dict); }
