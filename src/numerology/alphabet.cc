#include "numerology/alphabet.h"

#include "base/config.h"
#include "numerology/alphabets/alphabets.h"

namespace {

// Slot 0 is empty.
const alphabet_record* const alphabet_table_by_number[kAlphabetCount + 1] = {
    nullptr,
    &russian_modern_alphabet,
    &english_modern_alphabet,
    &greek_alphabet,
    &hebrew_alphabet,
    &sweden_modern_alphabet,
    &norwegian_alphabet,
    &dutch_alphabet,
    &polish_alphabet,
    &spanish_alphabet,
    &portuguese_alphabet,
    &italian_alphabet,
    &slavo_academic_klukvitsa_alphabet,
    &belorussian_alphabet,
    &serbian_alphabet,
    &rusinolemkov_alphabet,
    &rusinopannon_alphabet,
    &rusinopryashev_alphabet,
    &ukrainian_alphabet,
    &armenian_modern_alphabet,
    &georgian_modern_alphabet,
    &georgian_old_alphabet,
    &coptic_alphabet,
    &ancient_syriac_alphabet,
    &ancient_arameic_alphabet,
    &ancient_etruscan_alphabet,
    &ancient_canaanite_alphabet,
    &ancient_ugaritic_alphabet,
    &samaritan_alphabet,
    &korean_modern_southern_alphabet,
    &korean_modern_northern_alphabet,
    &kazakhian_widened_alphabet,
    &kazakhian_shortened_alphabet,
    &kazakhian_simplified_alphabet,
    &mongolian_modern_widened_alphabet,
    &mongolian_modern_shortened_alphabet,
    &kyrgizian_widened_alphabet,
    &kyrgizian_shortened_alphabet,
    &turkish_alphabet,
    &azerbaijanian_alphabet,
    &coturkian_first_alphabet,
    &coturkian_second_alphabet,
    &nigerian_alphabet,
    &persian_modern_alphabet,
    &tajikian_modern_alphabet,
    &indian_modern_gujaratic_alphabet,
    &ethiopic_modern_amarinyan_alphabet,
    &ethiopic_modern_tigrinyan_alphabet,
    &ethiopic_modern_tigrek_alphabet,
    &ethiopic_old_alphabet,
    &korean_old_alphabet,
    &gothic_old_alphabet,
    &latin_old_early_alphabet,
    &latin_old_late_alphabet,
    &russian_old_restored_alphabet,
};

}  // namespace

const alphabet_record* alphabet_by_number(int n) {
  if (n < 1 || n > kAlphabetCount) return nullptr;
  return alphabet_table_by_number[n];
}

const alphabet_record* alphabet_of(const molk_config* cfg, int n) {
  if (n < 1 || n > kAlphabetCount) return nullptr;
  if (cfg && cfg->alphabet_table[n]) return cfg->alphabet_table[n];
  return alphabet_by_number(n);
}

namespace {
// Names of the four first alphabets' dictionaries, for when no record is at hand.
const char* const kDictNames[5][2] = {
    {"", ""},
    {"торп-русск-совр-словарь", "molk-russian-modern-dict"},
    {"торп-латинск-совр-словарь", "molk-latin-mod-dict"},
    {"торп-греческ-словарь", "molk-greek-dict"},
    {"торп-еврейск-словарь", "molk-hebrew-dict"},
};
}  // namespace

std::string_view default_dict_name(int n, int lang) {
  lang = lang == 1 ? 1 : 0;
  if (const alphabet_record* a = alphabet_by_number(n)) {
    std::string_view name = lang ? a->dict_name_en : a->dict_name_ru;
    if (!name.empty()) return name;
  }
  if (n >= 1 && n <= 4) return kDictNames[n][lang];
  return {};
}

void fill_alphabet_table(molk_config* cfg) {
  cfg->alphabet_table[0] = nullptr;
  for (int n = 1; n <= kAlphabetCount; ++n) cfg->alphabet_table[n] = alphabet_by_number(n);
}
