// The speech fill: dictionary words for the signs of a time portrait that the
// cipher fill has filled. It runs as the last step of fill_time_portrait.
//
// Every look-up goes through the key index of the loaded portrait dictionaries
// (words/loaded_dict.h), whose answers are those of the byte-by-byte search;
// the fill's cost does not grow with the size of the dictionaries.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "portraits/portrait_record.h"
#include "words/dict_key_index.h"
#include "words/loaded_dict.h"
#include "words/portrait_dicts.h"

struct molk_config;
struct time_portrait;

// The words of one extraction, at most kWordPoolCap, read by their place in the
// pool. The words stay in the dictionary texts: an extraction only notes where
// they are, and every extraction starts the pool again from place 0.
class word_pool {
 public:
  // Number of words put into the pool.
  int count() const { return count_; }
  // Word i, or "" for a place no word was put in (so place 0 of an empty pool reads empty).
  std::string_view at(int i) const;
  // Empties the pool (place 0 reads empty).
  void clear();
  // Appends up to room words of one dictionary text; returns how many.
  int add_run(std::string_view text, std::span<const key_word> words, int room);

 private:
  struct run {
    std::string_view text;
    std::span<const key_word> words;
  };
  std::vector<run> runs_;
  int count_ = 0;
};

// The dictionaries in use (the alphabet and generation of each portrait
// dictionary slot) and the precise noumer: what an extraction and the words taken
// from it at the noumer depend on.
struct speech_sources {
  uint16_t alphabets[kPortraitDictCount + 1] = {};
  uint64_t generations[kPortraitDictCount + 1] = {};
  int64_t noumer = -1;

  // The sources in force now (the noumer as the fill takes it: never negative).
  static speech_sources of(const molk_config* cfg);
  bool operator==(const speech_sources&) const = default;
};

// What the speech fill keeps from one portrait to the next of a room (the days
// of a range): each key's extraction, made once and made again as soon as the
// sources changed. What a portrait gets from it is what a fresh extraction gives.
class speech_scratch {
 public:
  // One key's extraction and, once asked for, the first four words from the
  // precise noumer on, shown (as set_word stores them).
  struct key_extraction {
    word_pool pool;
    int last = 0;  // what extract_words_from_all_dicts returned
    bool made = false;
    bool in_row_made = false;
    std::array<word_slot, 4> in_row;
  };
  // Forgets every extraction made from other sources than now.
  void follow(const speech_sources& now);
  // The extraction of key (s, o); a sign of kNoSign (or any other that is no
  // digit) makes no key, and its extraction is empty.
  key_extraction& of(int s, int o, const molk_config* cfg);

 private:
  speech_sources sources_;
  std::array<key_extraction, 100> keys_;  // by s * 10 + o
  key_extraction none_;
};

// Writes the words of the portrait from the loaded portrait dictionaries; 1.
// Fields it writes (all of them word slots or word lists of the record):
//   inns[d].candidate_words and chosen_words (inn 0: the "(---/---)" marks);
//   root_words, first_words, second_words of every inn twine, and of the 45
//     twines when the planes hold '2';
//   vrem.part_names and vrem.krona_words when the planes hold '4';
//   vremen.row_words (already sized, one per row sign), subjective_krone_word,
//     objective_krone_word, random_name_word, random_krone_word and the two
//     shuffled lists potvor_vremeni__w_c / potvor_kroni_vremeni__w_c when the
//     planes hold '5' or '6';
//   trines[t].word_lists and trines[t].chosen[k].words when the planes hold '3'.
// Keys come from the signs the cipher fill left; a sign of kNoSign is no key.
// With no portrait dictionary in use it prints its notice and writes nothing.
int fill_speech_portrait(time_portrait* tp, molk_config* cfg);
// The same, with the extractions kept in scratch.
int fill_speech_portrait(time_portrait* tp, molk_config* cfg, speech_scratch& scratch);

// Extraction from one dictionary of the given alphabet: the words of key (s, o)
// appended to the pool from place start (its count), while the pool holds fewer
// than kWordPoolCap; returns how many were put there.
int words_in_raw_dict_by_keys(word_pool* pool, int start, const loaded_dict& dict, int alphabet, int s, int o);
// Extraction for key (s, o) over the portrait dictionaries in use (slots 1..4
// whose alphabet is not 0), in order; returns the index of the last word put into
// the pool, or 0 when there is none.
int extract_words_from_all_dicts(word_pool* pool, int s, int o, const molk_config* cfg);

// 0 when m is 0; v - m - 1 when v > m; otherwise v.
int cycle(int v, int m);
// 0 when m < 2, otherwise the next random value modulo m.
int rnd_from_n0_till(int m);
