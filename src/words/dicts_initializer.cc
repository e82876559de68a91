/*
 * Holds the state changes behind the writer's keys and the helpers its writing uses. Set numbers
 * run from 1 across the languages listed in existent_dicts, in list order, with each language
 * giving at most kDdsetsPerLang sets. ddset_place, ddset_count and the menu all walk that same
 * order, so a typed number, the number shown beside a set and its target slot agree. Targets live
 * in one flat vector, reached through ddi_target. The extractor takes whole record lines of one
 * key pair out of a set text, and switch_all_active_dicts_to_chosen copies the written file names
 * into the configuration.
 */
#include "words/dicts_initializer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "numerology/alphabet.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/strnum.h"
#include "words/dict_files.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Byte length of the UTF-8 sign that starts with b (1 for a stray byte).
size_t sign_bytes(unsigned char b) {
  // Lead bytes F0..F7 start 4-byte signs, E0..EF 3-byte and C0..DF 2-byte ones; F8..FF, ASCII and
  // continuation bytes count as 1, so a scan always moves forward.
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

// The longest prefix of s of at most max bytes that ends on a whole sign.
std::string_view cut_to_signs(std::string_view s, size_t max) {
  // Backs n over continuation bytes (10xxxxxx) so the cut falls before a lead byte. For "abж" (a b
  // D0 B6) with max 3, s[3] is B6, so n drops to 2 and "ab" is returned.
  if (s.size() <= max) return s;
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// Counts sets 1-based over the listed languages, capping each at kDdsetsPerLang. An n below 1 or
// past the last set gives false and leaves *lang and *index untouched.
bool ddset_place(const def_dict_lang_record* table, int n, int* lang, int* index) {
  int k = 0;
  for (int i = 0; i < kDdsetLangSlots && existent_dicts[i] != 0; ++i) {
    const def_dict_lang_record& l = table[existent_dicts[i]];
    for (int j = 0; j < l.set_count && j < kDdsetsPerLang; ++j)
      if (++k == n) {
        *lang = existent_dicts[i];
        *index = j;
        return true;
      }
  }
  return false;
}

int ddset_count(const def_dict_lang_record* table) {
  int k = 0;
  for (int i = 0; i < kDdsetLangSlots && existent_dicts[i] != 0; ++i)
    k += std::min<int>(table[existent_dicts[i]].set_count, kDdsetsPerLang);
  return k;
}

const char* ddset_default_name(const ddset_record* set, int lang_ui) {
  return lang_ui == 1 ? set->file_name_en : set->file_name_ru;
}

// Flat index lang * kDdsetsPerLang + index; lang must be below kDdsetLangSlots, and targets must
// already be sized by dicts_initializer_state_init.
std::string& ddi_target(dicts_initializer_state* st, int lang, int index) {
  return st->targets[static_cast<size_t>(lang) * kDdsetsPerLang + static_cast<size_t>(index)];
}

// Assigning a fresh state resets every field, cfg included, so callers set cfg afterwards.
void dicts_initializer_state_init(dicts_initializer_state* st, int lang_ui) {
  *st = dicts_initializer_state{};
  st->choice_text = molk_strf(C_RED "-/-");
  st->targets.assign(static_cast<size_t>(kDdsetLangSlots) * kDdsetsPerLang, std::string());
  ddi_targets_separate(st, lang_ui);
}

int ddi_chosen_count(const dicts_initializer_state* st) {
  int n = 0;
  while (n < kDdiChosenMax && st->chosen[n] != 0) ++n;
  return n;
}

ddi_result ddi_choose_sets(dicts_initializer_state* st, std::string_view rest, std::string* bad_number) {
  // Any earlier choice is cleared first, so a failed or empty command leaves nothing chosen and
  // the text "-/-".
  std::memset(st->chosen, 0, sizeof st->chosen);
  st->choice_text = molk_strf(C_RED "-/-");
  const int sets = ddset_count(st->table);
  int count = 0;
  size_t p = 0;
  while (p < rest.size()) {
    // Non-digit signs are skipped whole, so letters of any script act as separators between
    // numbers.
    if (!is_digit(rest[p])) {
      p += sign_bytes(static_cast<unsigned char>(rest[p]));
      continue;
    }
    size_t start = p;
    while (p < rest.size() && is_digit(rest[p]) && p - start < 7) ++p;
    std::string digits(rest.substr(start, p - start));
    if (p < rest.size()) p += sign_bytes(static_cast<unsigned char>(rest[p]));  // the sign after the run
    long number = std::strtol(digits.c_str(), nullptr, 10);
    // The repeat check comes before the range check, so " 2 2" reports a repetition; either
    // failure clears the whole choice.
    for (int i = 0; i < count; ++i)
      if (st->chosen[i] == number) {
        std::memset(st->chosen, 0, sizeof st->chosen);
        return kDdiRepetition;
      }
    if (number < 1 || number > sets) {
      std::memset(st->chosen, 0, sizeof st->chosen);
      if (bad_number) *bad_number = digits;
      return kDdiNoSuchSet;
    }
    // Numbers past kDdiChosenMax - 1 are still checked but dropped, so a 0 always follows the last
    // kept one.
    if (count < kDdiChosenMax - 1) st->chosen[count++] = static_cast<uint16_t>(number);
  }
  if (count > 0) {
    formatted text = molk_strf(" ");
    // Numbers are joined by two blanks inside one leading and one trailing blank: 3 and 1 give " 3
    // 1 ".
    for (int i = 0; i < count; ++i) text += molk_strf(i + 1 < count ? own_text("%d  ") : own_text("%d "), st->chosen[i]);
    st->choice_text = text;
  }
  return kDdiDone;
}

void ddi_set_amount(dicts_initializer_state* st, std::string_view input) {
  // The whole typed line, key included, goes to capped_digits_value; the tests show "qtt 196" and
  // longer numbers giving 195.
  st->amount = static_cast<uint32_t>(capped_digits_value(input, kDdsetGroupMax));
}

ddi_result ddi_rename_target(dicts_initializer_state* st, std::string_view rest, int lang_ui, std::string* refused) {
  size_t p = 0;
  while (p < rest.size() && rest[p] == ' ') ++p;
  size_t start = p;
  while (p < rest.size() && is_digit(rest[p]) && p - start < 7) ++p;
  if (p == start) return kDdiDone;  // no number names no set
  long number = std::strtol(std::string(rest.substr(start, p - start)).c_str(), nullptr, 10);
  std::string_view name;
  // The byte right after the digits is taken as the separator and skipped unchecked. The rest is
  // trimmed of blanks at both ends, so " 3" yields an empty name.
  if (p < rest.size()) name = trim_blanks(rest.substr(p + 1));
  int lang = 0, index = 0;
  // An unknown set number changes nothing and reports nothing.
  if (!ddset_place(st->table, static_cast<int>(number), &lang, &index)) return kDdiDone;
  if (name.empty()) {
    ddi_target(st, lang, index) = ddset_default_name(&st->table[lang].sets[index], lang_ui);
    return kDdiDone;
  }
  // The target is a file in the dictionaries folder that the settings name once it is written.
  if (!kept_file_name_fits(name, name_form::plain, kDdiTargetSize)) {
    if (refused) refused->assign(name);
    return kDdiNoFit;
  }
  ddi_target(st, lang, index) = std::string(name);
  return kDdiDone;
}

void ddi_targets_shared(dicts_initializer_state* st, const molk_config* cfg, int lang_ui) {
  for (int i = 0; i < kDdsetLangSlots && existent_dicts[i] != 0; ++i) {
    const int lang = existent_dicts[i];
    // A language with no alphabet record keeps its current targets.
    const alphabet_record* a = alphabet_of(cfg, lang);
    if (!a) continue;
    for (int j = 0; j < st->table[lang].set_count && j < kDdsetsPerLang; ++j)
      ddi_target(st, lang, j) = lang_ui == 1 ? a->dict_name_en : a->dict_name_ru;
  }
}

void ddi_targets_separate(dicts_initializer_state* st, int lang_ui) {
  for (int i = 0; i < kDdsetLangSlots && existent_dicts[i] != 0; ++i) {
    const int lang = existent_dicts[i];
    for (int j = 0; j < st->table[lang].set_count && j < kDdsetsPerLang; ++j)
      ddi_target(st, lang, j) = ddset_default_name(&st->table[lang].sets[j], lang_ui);
  }
}

int switch_all_active_dicts_to_chosen(molk_config* cfg, const dicts_initializer_state* st,
                                      const std::vector<std::pair<int, std::string>>& written) {
  // Only the first four written sets are used. The k-th goes to writable slot 1, then 2, then
  // read-only slot 1, then 2, and also to portrait slot k+1. With no written sets nothing changes,
  // not even portrait_dicts.
  const size_t n = std::min<size_t>(written.size(), 4);
  if (n == 0) return 1;
  char* const names[4] = {cfg->filename_dict_1, cfg->filename_dict_2, cfg->filename_readonly_dict_1,
                          cfg->filename_readonly_dict_2};
  const size_t sizes[4] = {sizeof cfg->filename_dict_1, sizeof cfg->filename_dict_2,
                           sizeof cfg->filename_readonly_dict_1, sizeof cfg->filename_readonly_dict_2};
  int32_t* const alphabets[4] = {&cfg->alphabet_for_dict_1, &cfg->alphabet_for_dict_2,
                                 &cfg->alphabet_for_readonly_dict_1, &cfg->alphabet_for_readonly_dict_2};
  char* const portraits[4] = {cfg->filename_portrait_dict_1, cfg->filename_portrait_dict_2,
                              cfg->filename_portrait_dict_3, cfg->filename_portrait_dict_4};
  const size_t portrait_size = sizeof cfg->filename_portrait_dict_1;
  std::string digits;
  for (size_t k = 0; k < n; ++k) {
    int lang = 0, index = 0;
    // A set number that places nowhere leaves its slots untouched and its digit out of
    // portrait_dicts.
    if (!ddset_place(st->table, written[k].first, &lang, &index)) continue;
    copy_to_field(names[k], sizes[k], written[k].second);
    copy_to_field(portraits[k], portrait_size, written[k].second);
    *alphabets[k] = lang;
    // portrait_dicts lists the filled slots as digits: two placed sets give "12".
    digits += static_cast<char>('1' + k);
  }
  set_field(cfg->portrait_dicts, digits);
  return 1;
}

int w_extractor__from_dictbuf_x_w_by_keys(const molk_config* cfg, uint32_t max, std::string_view text,
                                          int alphabet_number, char d1, char d2, std::vector<std::string>& out,
                                          std::string_view mode) {
  const alphabet_record* a = alphabet_of(cfg, alphabet_number);
  if (!a) return 0;
  char prefix[64];
  // With keys я and в and digits 1 and 2, the prefix is "(я.1|в.2)--'". An alphabet number with no
  // record returns 0 before any search.
  std::snprintf(prefix, sizeof prefix, "(%s.%c|%s.%c)--'", a->subj_key, d1, a->obj_key, d2);
  const bool only_word = mode == "only-word";
  int count = 0;
  size_t pos = 0;
  while (static_cast<uint32_t>(count) < max) {
    size_t hit = text.find(prefix, pos);
    if (hit == std::string_view::npos) break;
    size_t begin, end;
    // The whole line holding the hit is taken, and the search resumes at the line's end, so a line
    // holding the prefix twice is taken once.
    line_bounds_at(text, hit, &begin, &end);
    std::string_view line = text.substr(begin, end - begin);
    if (only_word) {
      size_t q = line.find('\'');
      line = q == std::string_view::npos ? std::string_view() : line.substr(q + 1);
      // Drops the line's last sign, which is the closing quote when the record ends on it: "мир'"
      // becomes "мир".
      if (!line.empty()) {
        size_t last = line.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
        line = line.substr(0, last);
      }
    }
    std::string_view slot = cut_to_signs(line, kDdiSlotSize - 1);
    // out is reused: existing strings are overwritten and it grows only when short, so entries
    // past the returned count keep older contents.
    if (static_cast<size_t>(count) < out.size())
      out[static_cast<size_t>(count)].assign(slot);
    else
      out.emplace_back(slot);
    ++count;
    pos = end;
  }
  return count;
}

// n is clamped to the vector size. Each position i is swapped with j drawn as molk_rand() % (n -
// 1), redrawn while it equals a nonzero i; equal strings are not swapped. Swaps only exchange
// entries, so the same words remain.
int w_extractor__mixate_words(std::vector<std::string>& words, int n) {
  if (n > static_cast<int>(words.size())) n = static_cast<int>(words.size());
  for (int i = 0; i < n; ++i) {
    int j = 0;
    if (n > 1) {
      do j = molk_rand() % (n - 1);
      while (j != 0 && j == i);
    }
    if (words[static_cast<size_t>(i)] != words[static_cast<size_t>(j)])
      std::swap(words[static_cast<size_t>(i)], words[static_cast<size_t>(j)]);
  }
  return n;
}
