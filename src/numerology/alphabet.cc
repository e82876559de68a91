#include "numerology/alphabet.h"

#include <iterator>
#include <type_traits>

#include "base/config.h"
#include "numerology/alphabets/alphabets.h"

// The configuration's table and the embedded one hold one slot per alphabet
// number, and the generator wrote both the count and the table.
static_assert(std::size(kAlphabetsByNumber) == kAlphabetCount + 1);
static_assert(std::extent_v<decltype(molk_config::alphabet_table)> == std::size(kAlphabetsByNumber));

const alphabet_record* alphabet_by_number(int n) {
  if (n < 1 || n > kAlphabetCount) return nullptr;
  return kAlphabetsByNumber[n];
}

const alphabet_record* alphabet_of(const molk_config* cfg, int n) {
  if (n < 1 || n > kAlphabetCount) return nullptr;
  if (cfg && cfg->alphabet_table[n]) return cfg->alphabet_table[n];
  return alphabet_by_number(n);
}

std::string_view default_dict_name(int n, int lang) {
  const alphabet_record* a = alphabet_by_number(n);
  if (!a) return {};
  return lang == 1 ? a->dict_name_en : a->dict_name_ru;
}

void fill_alphabet_table(molk_config* cfg) {
  cfg->alphabet_table[0] = nullptr;
  for (int n = 1; n <= kAlphabetCount; ++n) cfg->alphabet_table[n] = alphabet_by_number(n);
}
