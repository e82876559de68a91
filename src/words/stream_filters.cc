#include "words/stream_filters.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/shown_text.h"
#include "base/stops.h"
#include "words/word_table.h"

namespace {
enum sign_kind { kLetter, kCapital, kExtra, kExtraCapital };
struct sign_place {
  sign_kind kind;
  int k;
};

// A text of up to seven bytes packed into a number that is never 0.
uint64_t packed(std::string_view v) {
  uint64_t k = (static_cast<uint64_t>(v.size()) << 56) | (uint64_t{1} << 63);
  for (size_t i = 0; i < v.size(); ++i) k |= static_cast<uint64_t>(static_cast<unsigned char>(v[i])) << (8 * i);
  return k;
}

// A small open-addressed table from packed texts to values, filled once.
template <class V>
struct packed_table {
  std::vector<std::pair<uint64_t, V>> slots;

  static size_t place(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask; }
  void fill(const std::vector<std::pair<uint64_t, V>>& entries) {
    size_t size = 16;
    while (size < entries.size() * 4) size *= 2;
    slots.assign(size, {0, V{}});
    for (const auto& e : entries) {
      size_t i = place(e.first, size - 1);
      while (slots[i].first != 0 && slots[i].first != e.first) i = (i + 1) & (size - 1);
      slots[i] = e;
    }
  }
  const V* find(uint64_t key) const {
    const size_t mask = slots.size() - 1;
    for (size_t i = place(key, mask); slots[i].first != 0; i = (i + 1) & mask)
      if (slots[i].first == key) return &slots[i].second;
    return nullptr;
  }
};

// Every sign of an alphabet with its place, letters before extra signs.
struct alphabet_signs {
  std::unordered_map<std::string, sign_place> exact;
  std::unordered_set<std::string> loose;  // every byte run inside a slot
  // The same for texts of up to seven bytes (every sign), without building strings.
  packed_table<sign_place> exact_short;
  packed_table<bool> loose_short;
  // Whether a sign of one byte, or of two bytes by their lead byte C0..DF and the
  // byte after it, is a sign of the alphabet: a word is fitted without a look-up per sign.
  std::array<bool, 0x80> fits_one{};
  std::array<bool, 32 * 256> fits_two{};
};

int used_extras(const alphabet_record* a) {
  int m = 0;
  while (m + 1 < kMaxExtraSigns && m < a->extra_count && a->extra_small[m + 1][0] != '\0') ++m;
  return m;
}

void add_loose(alphabet_signs& s, const char* slot) {
  std::string_view v(slot);
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t n = 1; i + n <= v.size(); ++n) s.loose.insert(std::string(v.substr(i, n)));
}

const alphabet_signs& signs_of(const alphabet_record* a) {
  static std::map<const alphabet_record*, std::unique_ptr<alphabet_signs>> cache;
  auto& slot = cache[a];
  if (slot) return *slot;
  slot = std::make_unique<alphabet_signs>();
  int n = a->letter_count < kMaxLetters ? a->letter_count : kMaxLetters - 1;
  for (int k = 1; k <= n; ++k) slot->exact.emplace(a->letters[k], sign_place{kLetter, k});
  for (int k = 1; k <= n; ++k) slot->exact.emplace(a->capitals[k], sign_place{kCapital, k});
  int m = a->extra_count < kMaxExtraSigns ? a->extra_count : kMaxExtraSigns - 1;
  for (int k = 1; k <= m; ++k) slot->exact.emplace(a->extra_small[k], sign_place{kExtra, k});
  for (int k = 1; k <= m; ++k) slot->exact.emplace(a->extra_capital[k], sign_place{kExtraCapital, k});
  slot->exact.erase("");
  for (int k = 1; k <= n; ++k) {
    add_loose(*slot, a->letters[k]);
    add_loose(*slot, a->capitals[k]);
  }
  int used = used_extras(a);
  for (int k = 1; k <= used; ++k) {
    add_loose(*slot, a->extra_small[k]);
    add_loose(*slot, a->extra_capital[k]);
  }
  std::vector<std::pair<uint64_t, sign_place>> exact;
  for (const auto& [text, place] : slot->exact)
    if (text.size() <= 7) exact.push_back({packed(text), place});
  slot->exact_short.fill(exact);
  std::vector<std::pair<uint64_t, bool>> loose;
  for (const std::string& text : slot->loose)
    if (text.size() <= 7) loose.push_back({packed(text), true});
  slot->loose_short.fill(loose);
  for (size_t b = 1; b < slot->fits_one.size(); ++b) {
    const char c = static_cast<char>(b);
    slot->fits_one[b] = slot->exact_short.find(packed(std::string_view(&c, 1))) != nullptr;
  }
  for (size_t i = 0; i < slot->fits_two.size(); ++i) {
    const char two[2] = {static_cast<char>(0xC0 + i / 256), static_cast<char>(i % 256)};
    slot->fits_two[i] = slot->exact_short.find(packed(std::string_view(two, 2))) != nullptr;
  }
  return *slot;
}

size_t sign_bytes(std::string_view t, size_t p) {
  size_t n = sign_len(static_cast<unsigned char>(t[p]));
  return p + n > t.size() ? t.size() - p : n;
}

const sign_place* place_of(const alphabet_signs& s, std::string_view sign) {
  if (sign.size() <= 7) return s.exact_short.find(packed(sign));
  auto it = s.exact.find(std::string(sign));
  return it == s.exact.end() ? nullptr : &it->second;
}

std::string key_pattern(char open, const char* key) { return std::string(1, open) + key + "."; }
}  // namespace

int filter_out__active_dicts_keys(std::string& stream, const alphabet_record* a1, const alphabet_record* a2) {
  std::string patterns[6] = {key_pattern('(', a1->subj_key), key_pattern('|', a1->obj_key),
                             key_pattern('(', a2->subj_key), key_pattern('|', a2->obj_key), "(s.", "|o."};
  // Only keys of one sign make patterns of three signs; every pattern opens with "(" or "|".
  bool active[6];
  for (int i = 0; i < 6; ++i) active[i] = signs_in_multibyte_s(patterns[i]) == 3;
  const size_t end = std::min(stream.find('\0'), stream.size());
  // The places of the next "(" and the next "|" are found by a search each, not byte
  // by byte; one that a pattern before it blanked is searched for again.
  auto next = [&](char c, size_t from) {
    const void* at = from < end ? std::memchr(stream.data() + from, c, end - from) : nullptr;
    return at ? static_cast<size_t>(static_cast<const char*>(at) - stream.data()) : end;
  };
  size_t paren = next('(', 0), bar = next('|', 0);
  while (true) {
    if (paren < end && stream[paren] != '(') paren = next('(', paren + 1);
    if (bar < end && stream[bar] != '|') bar = next('|', bar + 1);
    const size_t p = std::min(paren, bar);
    if (p >= end) break;
    for (int i = 0; i < 6; ++i) {
      const std::string& pat = patterns[i];
      if (active[i] && stream.compare(p, pat.size(), pat) == 0) {
        std::fill(stream.begin() + static_cast<long>(p), stream.begin() + static_cast<long>(p + pat.size()), ' ');
        break;
      }
    }
    if (p == paren)
      paren = next('(', p + 1);
    else
      bar = next('|', p + 1);
  }
  return 1;
}

int filter_out__all_nonletter_signs(std::string& stream, const alphabet_record* a1, const alphabet_record* a2) {
  const alphabet_signs& s1 = signs_of(a1);
  const alphabet_signs& s2 = signs_of(a2);
  static const std::string_view kSeparators = "\n|.,:;()[]{}/\\*<>";
  auto in_loose = [](const alphabet_signs& s, std::string_view sign) {
    return sign.size() <= 7 ? s.loose_short.find(packed(sign)) != nullptr : s.loose.count(std::string(sign)) != 0;
  };
  // Whether a sign is foreign, as the rule below decides it.
  auto foreign = [&](std::string_view sign, bool control) {
    return sign != " " && (control || (!in_loose(s1, sign) && !in_loose(s2, sign)));
  };
  // A sign of one or two bytes is well formed whatever follows it, so its verdict is
  // decided once: the ASCII signs at once, the two-byte ones when first met.
  enum : uint8_t { kUndecided, kOwn, kForeign };
  std::array<uint8_t, 0x80> ascii{};
  for (size_t b = 1; b < ascii.size(); ++b) {
    const char c = static_cast<char>(b);
    size_t n = 0;
    const bool control = control_sign(std::string_view(&c, 1), &n);
    ascii[b] = foreign(std::string_view(&c, 1), control) ? kForeign : kOwn;
  }
  std::array<uint8_t, 32 * 64> two{};  // by lead byte C0..DF and continuation byte
  const size_t size = stream.size();
  size_t p = 0;
  while (p < size && stream[p] != '\0') {
    const auto b0 = static_cast<unsigned char>(stream[p]);
    if (b0 < 0x80) {
      if (ascii[b0] == kForeign) stream[p] = kSeparators.find(stream[p]) != std::string_view::npos ? ' ' : '+';
      ++p;
      continue;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF && p + 1 < size && (static_cast<unsigned char>(stream[p + 1]) & 0xC0) == 0x80) {
      uint8_t& v = two[(b0 - 0xC0) * 64 + (static_cast<unsigned char>(stream[p + 1]) & 0x3F)];
      if (v == kUndecided) {
        const std::string_view sign(stream.data() + p, 2);
        size_t n = 0;
        const bool control = control_sign(sign, &n);
        v = foreign(sign, control) ? kForeign : kOwn;
      }
      if (v == kForeign) stream[p] = stream[p + 1] = '+';
      p += 2;
      continue;
    }
    // A control sign never counts as a letter, though a stray byte of one may stand
    // inside a letter's slot; a byte of no well-formed sign is a control sign alone.
    size_t n = 0;
    const bool control = control_sign(std::string_view(stream).substr(p), &n);
    std::string_view sign(stream.data() + p, n);
    if (foreign(sign, control)) {
      if (kSeparators.find(stream[p]) != std::string_view::npos)
        stream[p] = ' ';
      else
        for (size_t i = 0; i < n; ++i) stream[p + i] = '+';
    }
    p += n;
  }
  return 0;
}

void concatenate__words_with_non_letter_signs(std::string& stream, char sign) {
  stream.erase(std::remove(stream.begin(), stream.end(), sign), stream.end());
}

void filter_out__all_words_of_only_x_letters(uint16_t x, std::string& stream) {
  if (x == 0) return;
  size_t end = stream.find('\0');
  if (end == std::string::npos) end = stream.size();
  size_t p = 0;
  while (p < end) {
    if (stream[p] == ' ' && p + 1 < end && stream[p + 1] == ' ') {
      ++p;
      continue;
    }
    size_t q = p;
    uint16_t taken = 0;
    while (taken < x && q < end) {
      q += sign_bytes(std::string_view(stream).substr(0, end), q);
      ++taken;
    }
    std::string_view window(stream.data() + p, q - p);
    bool whole = taken == x && window.find(' ') == std::string_view::npos && (q >= end || stream[q] == ' ') &&
                 (p == 0 || stream[p - 1] == ' ');
    if (whole) std::fill(stream.begin() + static_cast<long>(p), stream.begin() + static_cast<long>(q), ' ');
    if (q >= end) break;
    size_t step = (q - p) / x;
    p += step ? step : 1;
  }
}

int word_fits_azb(std::string_view word, const alphabet_record* a) {
  if (word.size() > 511) word = word.substr(0, 511);
  const alphabet_signs& s = signs_of(a);
  for (size_t p = 0; p < word.size() && word[p] != '\0';) {
    const auto b0 = static_cast<unsigned char>(word[p]);
    if (b0 < 0x80) {
      if (!s.fits_one[b0]) return 0;
      ++p;
      continue;
    }
    if (b0 >= 0xC0 && b0 <= 0xDF && p + 1 < word.size()) {
      if (!s.fits_two[(b0 - 0xC0) * 256 + static_cast<unsigned char>(word[p + 1])]) return 0;
      p += 2;
      continue;
    }
    size_t n = sign_bytes(word, p);
    if (!place_of(s, word.substr(p, n))) return 0;
    p += n;
  }
  return 1;
}

namespace {
// The bytes and the pairs of neighbouring bytes of a word: a slot whose first byte,
// or first two bytes, never stand there can't be inside it.
struct word_marks {
  uint64_t bytes[4] = {};
  uint64_t pairs[16] = {};

  static unsigned pair_bit(unsigned char a, unsigned char b) { return (a * 31u + b) & 1023u; }
  explicit word_marks(std::string_view word) {
    for (size_t i = 0; i < word.size(); ++i) {
      const auto b = static_cast<unsigned char>(word[i]);
      bytes[b >> 6] |= uint64_t{1} << (b & 63);
      if (i + 1 < word.size()) {
        const unsigned h = pair_bit(b, static_cast<unsigned char>(word[i + 1]));
        pairs[h >> 6] |= uint64_t{1} << (h & 63);
      }
    }
  }
  bool may_hold(const char* slot) const {
    const auto b0 = static_cast<unsigned char>(slot[0]);
    if (!(bytes[b0 >> 6] >> (b0 & 63) & 1)) return false;
    const auto b1 = static_cast<unsigned char>(slot[1]);
    if (b1 == 0) return true;
    const unsigned h = pair_bit(b0, b1);
    return pairs[h >> 6] >> (h & 63) & 1;
  }
};

int azbset_in(std::string_view word, const word_marks& marks, const char (*slots)[8], uint16_t count) {
  for (uint16_t k = 1; k <= count && k < kMaxExtraSigns; ++k)
    if (slots[k][0] != '\0' && marks.may_hold(slots[k]) && word.find(slots[k]) != std::string_view::npos) return 1;
  return 0;
}
}  // namespace

int azbset_is_in_word(std::string_view word, const char (*slots)[8], uint16_t count) {
  return azbset_in(word, word_marks(word), slots, count);
}

int w_has_ligatures(std::string_view word, const alphabet_record* a) {
  return azbset_is_in_word(word, a->extra_small, a->extra_count) ||
         azbset_is_in_word(word, a->extra_capital, a->extra_count);
}

int w_has_capitals(std::string_view word, const alphabet_record* a) {
  uint16_t n = a->letter_count < kMaxLetters ? a->letter_count : kMaxLetters - 1;
  return azbset_is_in_word(word, a->capitals, n) || azbset_is_in_word(word, a->extra_capital, a->extra_count);
}

void subfilter_w__manage_capitals(std::string& word, const alphabet_record* a) {
  const alphabet_signs& s = signs_of(a);
  for (size_t p = 0; p < word.size() && word[p] != '\0';) {
    size_t n = sign_bytes(word, p);
    std::string sign = word.substr(p, n);
    // A capital lowers to the letter of its number; letters come first in the table, so
    // look the capital up among the capitals directly.
    const char* lower = nullptr;
    for (int k = 1; k <= a->letter_count && k < kMaxLetters && !lower; ++k)
      if (sign == a->capitals[k] || sign == a->letters[k]) lower = a->letters[k];
    for (int k = 1; k <= a->extra_count && k < kMaxExtraSigns && !lower; ++k)
      if (sign == a->extra_capital[k] || sign == a->extra_small[k]) lower = a->extra_small[k];
    (void)s;
    if (lower && std::string_view(lower).size() == n) word.replace(p, n, lower);
    p += n;
  }
}

void subfilter_w__manage_ligatures(std::string& word, const alphabet_record* a) {
  const alphabet_signs& s = signs_of(a);
  std::string out;
  for (size_t p = 0; p < word.size() && word[p] != '\0';) {
    size_t n = sign_bytes(word, p);
    std::string_view sign(word.data() + p, n);
    if (const sign_place* pl = place_of(s, sign)) {
      int w = (pl->kind == kExtra || pl->kind == kExtraCapital) ? a->extra_weight[pl->k] : 0;
      if (pl->kind == kLetter || pl->kind == kCapital)
        out.append(sign);
      else if (w >= 1 && w < kMaxLetters)
        out.append(pl->kind == kExtra ? a->letters[w] : a->capitals[w]);
    }
    p += n;
  }
  if (out.size() <= word.size()) {
    out.resize(word.size(), ' ');
    word = out;
  }
}

namespace {
// What the filter does to one word: leaves it, blanks it with a notice, or writes
// it anew (lowered capitals, extra signs replaced; the same byte length). The
// notice or the new word is kept in a stream's block of such texts.
struct word_verdict {
  enum : uint8_t { keep, exclude, rewrite } what = keep;
  uint32_t at = 0, len = 0;  // its text in the block
};

// A word as a notice echoes it: without its control signs, dropped as the filters
// drop them, so that a sign cut by the end of the word goes as well.
std::string echoed(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  for (size_t p = 0, n = 0; p < word.size(); p += n)
    if (!control_sign(word.substr(p), &n)) out.append(word.substr(p, n));
  return out;
}

word_verdict judge_word(molk_config* cfg, std::string word, const alphabet_record* a1, const alphabet_record* a2,
                        std::string& texts) {
  word_verdict v;
  auto keep_text = [&](std::string_view text) {
    v.at = static_cast<uint32_t>(texts.size());
    v.len = static_cast<uint32_t>(text.size());
    texts += text;
  };
  if (!word_fits_azb(word, a1) && !word_fits_azb(word, a2)) {
    v.what = word_verdict::exclude;
    keep_text(molk_strf(pick(cfg,
                             C_RED "  > смесь букв из выбранных алфавитов в '" C_RESET "%s" C_RED
                                   "';\n    ряд исключён." C_RESET "\n",
                             C_RED "  > mixed letters of selected alphabets in '" C_RESET "%s" C_RED
                                   "';\n    sequence excluded." C_RESET "\n"),
                        echoed(word)));
    return v;
  }
  // Capitals and ligatures matter only to a word kept, so a mixed one skips the search
  const alphabet_record* as[2] = {a1, a2};
  bool has_extra[2], has_cap[2], present[2];
  const word_marks marks(word);
  for (int i = 0; i < 2; ++i) {
    // as w_has_ligatures and w_has_capitals, with the word's marks taken once
    const alphabet_record* a = as[i];
    const uint16_t n = a->letter_count < kMaxLetters ? a->letter_count : kMaxLetters - 1;
    has_extra[i] = azbset_in(word, marks, a->extra_small, a->extra_count) ||
                   azbset_in(word, marks, a->extra_capital, a->extra_count);
    has_cap[i] = azbset_in(word, marks, a->capitals, n) || azbset_in(word, marks, a->extra_capital, a->extra_count);
    present[i] = has_extra[i] || has_cap[i] || azbset_in(word, marks, a->letters, n);
  }
  if ((has_cap[0] || has_cap[1]) && cfg->w_stream__capital_letters_mng == 1) {
    for (int i = 0; i < 2; ++i)
      if (present[i]) subfilter_w__manage_capitals(word, as[i]);
    v.what = word_verdict::rewrite;
  }
  if (has_extra[0] || has_extra[1]) {
    for (int i = 0; i < 2; ++i)
      if (present[i]) subfilter_w__manage_ligatures(word, as[i]);
    v.what = word_verdict::rewrite;
  }
  if (v.what == word_verdict::rewrite) keep_text(word);
  return v;
}
}  // namespace

void filter_out__all_words_with_mixed_alphabets_x_manage_caps(molk_config* cfg, std::string& stream,
                                                               const alphabet_record* a1, const alphabet_record* a2) {
  size_t end = stream.find('\0');
  if (end == std::string::npos) end = stream.size();
  // A stream says its words again and again: each is judged once.
  word_table<word_verdict> judged;
  std::string texts;
  // The notices go to the console in blocks of the printer's size, in their order.
  std::string notices;
  auto print_notices = [&] {
    console_write(trusted_composed(notices, "notices the formatter made, gathered in their order"));
    notices.clear();
  };
  size_t p = 0;
  while (p < end) {
    bool starts = (p == 0) ? (stream[0] != ' ' && end > 1) : (stream[p - 1] == ' ' && stream[p] != ' ');
    if (!starts) {
      ++p;
      continue;
    }
    stop_point();  // before each word: no word of the stream is worked yet
    const void* blank = std::memchr(stream.data() + p, ' ', end - p);
    const size_t q = blank ? static_cast<size_t>(static_cast<const char*>(blank) - stream.data()) : end;
    if (q - p >= kFilterWordLimit) {
      // The limit may fall inside a sign: the echo ends at the last whole one.
      const std::string cut = echoed(std::string_view(stream).substr(p, kFilterWordLimit));
      print_notices();
      fine_notify(cfg, C_RED "  > ряд букв '" C_RESET "%s" C_RED "' чересчур длинный; отмена.",
                  C_RED "  > letter sequence '" C_RESET "%s" C_RED "' is too long; canceled.", cut);
      return;
    }
    const std::string_view word(stream.data() + p, q - p);
    const word_verdict* known = judged.find(word);
    if (!known) known = &judged.add(word, judge_word(cfg, std::string(word), a1, a2, texts));
    const std::string_view text = std::string_view(texts).substr(known->at, known->len);
    if (known->what == word_verdict::exclude) {
      notices += text;
      if (notices.size() >= kConsoleBlock) print_notices();
      std::fill(stream.begin() + static_cast<long>(p), stream.begin() + static_cast<long>(q), ' ');
    } else if (known->what == word_verdict::rewrite) {
      stream.replace(p, q - p, text);
    }
    p = q;
  }
  print_notices();
}

void clean_words_stream(molk_config* cfg, std::string& stream, const alphabet_record* a1, const alphabet_record* a2) {
  // Between the passes: no word of the stream is worked yet.
  stream += ' ';
  filter_out__active_dicts_keys(stream, a1, a2);
  stop_point();
  filter_out__all_nonletter_signs(stream, a1, a2);
  stop_point();
  concatenate__words_with_non_letter_signs(stream, '+');
  stop_point();
  if (cfg->w_stream_filter__no_1_letters) filter_out__all_words_of_only_x_letters(1, stream);
  if (cfg->w_stream_filter__no_2_letters) filter_out__all_words_of_only_x_letters(2, stream);
  stop_point();
  filter_out__all_words_with_mixed_alphabets_x_manage_caps(cfg, stream, a1, a2);
}
