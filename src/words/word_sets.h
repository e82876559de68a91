// The embedded word sets of the initial dictionaries, by language.
#pragma once
#include <cstdint>

#include "base/text_args.h"
#include <string_view>

inline constexpr int kDdsetLangSlots = 56;  // language ids 0..55; 1..4 filled
inline constexpr int kDdsetsPerLang = 9;
inline constexpr int kDdsetTotal = 7;       // sets numbered 1..7 in menu order
inline constexpr int kDdsetGroupMax = 195;  // records per key pair a writer takes

// Kinds of set.
inline constexpr uint64_t kDdsetWordsOnly = 1;   // 81 key-pair groups, mergeable
inline constexpr uint64_t kDdsetFullEntries = 2; // written whole

// One embedded word set.
struct ddset_record {
  uint16_t lang_id;  // language and alphabet number
  own_text name_ru;
  own_text name_en;
  char file_name_ru[256];
  char file_name_en[256];
  uint64_t kind;
  const char* text_symbol;  // embedded file of the set text
  int32_t entry_count;
  own_text last_update;  // "dd.mm.yyyy"
  own_text description_ru;
  own_text description_en;
};

// One language with its sets in menu order.
struct def_dict_lang_record {
  own_text name_ru;
  own_text name_en;
  uint16_t set_count;
  ddset_record sets[kDdsetsPerLang];
};

extern const def_dict_lang_record molk_def_dict_by_lang[kDdsetLangSlots];
// Language ids that have sets, in menu order, ended by 0.
extern const int16_t existent_dicts[kDdsetLangSlots];

// The text of a set (its embedded file).
std::string_view ddset_text(const ddset_record* set);
// Set number n (1..7) in menu order, or null.
const ddset_record* ddset_by_number(int n);
