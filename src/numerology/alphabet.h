// The embedded alphabets: one read-only record per alphabet, numbered 1 to
// kAlphabetCount, their default dictionary names and the configuration's table
// of them.
#pragma once
#include <cstdint>
#include <string_view>

#include "base/alphabet_count.h"
#include "base/text_args.h"

struct molk_config;

inline constexpr int kMaxLetters = 64;      // letter slots; slot 0 holds "0"
inline constexpr int kMaxExtraSigns = 256;  // extra-sign slots; 1..m used
inline constexpr int kSiferSets = 11;       // sets 1..9 used; 0 holds "0", 10 empty

// One alphabet: names, letters, extra signs with weights, sifer sets and key letters.
struct alphabet_record {
  char name_ru[256];
  char name_en[256];
  char dict_name_ru[256];  // default dictionary file name, "торп-…-словарь"
  char dict_name_en[256];  // "molk-…-dict"
  uint16_t letter_count;
  uint16_t extra_count;
  uint16_t family;  // carried with each alphabet, read by nothing
  char letters[kMaxLetters][8];
  char capitals[kMaxLetters][8];
  char extra_small[kMaxExtraSigns][8];
  char extra_capital[kMaxExtraSigns][8];
  uint16_t extra_weight[kMaxExtraSigns];
  char sifer_small[kSiferSets][256];
  char sifer_capital[kSiferSets][256];
  char all_small[2048];
  char all_capital[2048];
  char subj_key[16];
  char obj_key[16];
  char note[562];  // Russian note on the history of the alphabet
  char subj_key_name[64];
  char obj_key_name[64];
  // Shown by the alphabet screens in the other language and at more length.
  char note_en[562];
  own_text description_ru;
  own_text description_en;
};

// The record of alphabet n (1..kAlphabetCount), or null.
const alphabet_record* alphabet_by_number(int n);
// The alphabet of number n for a configuration: its table's record, else the
// embedded one; null when n is not 1..kAlphabetCount. A null cfg has the embedded ones.
const alphabet_record* alphabet_of(const molk_config* cfg, int n);
// Default dictionary file name of alphabet n in language lang (0 Russian, 1 English).
std::string_view default_dict_name(int n, int lang);
// Points every slot of the configuration's alphabet table at the embedded records.
void fill_alphabet_table(molk_config* cfg);
