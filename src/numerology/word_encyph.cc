#include "numerology/word_encyph.h"

#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "numerology/alphabet.h"
#include "numerology/signs.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/shown_text.h"

static_assert(sizeof(word_encyph) == 5516, "word_encyph keeps its 5,516-byte layout");

namespace {

// True when the text of signs holds sign. A byte of no well-formed sign is no
// letter, though the same byte stands inside letters of the text.
bool holds(const char* text, size_t size, std::string_view sign) {
  const std::string_view hay(text, strnlen(text, size));
  const bool stray_byte = sign.size() == 1 && static_cast<unsigned char>(sign[0]) >= 0x80;
  return !sign.empty() && !stray_byte && hay.find(sign) != std::string_view::npos;
}

template <size_t N>
std::string_view slot(const char (&s)[N]) {
  return std::string_view(s, strnlen(s, N));
}

uint16_t weight_of(const alphabet_record& a, std::string_view sign) {
  const int n = a.letter_count < kMaxLetters ? a.letter_count : kMaxLetters - 1;
  for (int j = 1; j <= n; ++j)
    if (slot(a.letters[j]) == sign || slot(a.capitals[j]) == sign) return static_cast<uint16_t>(j);
  const int m = a.extra_count < kMaxExtraSigns ? a.extra_count : kMaxExtraSigns - 1;
  for (int j = 1; j <= m; ++j)
    if (slot(a.extra_small[j]) == sign || slot(a.extra_capital[j]) == sign) return a.extra_weight[j];
  return 0;
}

char sifer_of(const alphabet_record& a, std::string_view sign) {
  char digit = 0;
  for (int k = 1; k <= 9; ++k)
    if (holds(a.sifer_small[k], sizeof a.sifer_small[k], sign) ||
        holds(a.sifer_capital[k], sizeof a.sifer_capital[k], sign))
      digit = static_cast<char>('0' + k);
  return digit;
}

// The weight and sifer digit of the signs met so far in each embedded alphabet (its
// records never change), so that a sign is looked up among the letters once, not
// once per word. A sign of up to seven bytes is its own key.
struct sign_facts {
  uint64_t key = 0;  // 0: empty
  uint16_t weight = 0;
  char sifer = 0;
};

constexpr size_t kFactSlots = 1024;  // per alphabet, open-addressed

uint64_t sign_key(std::string_view sign) {
  uint64_t k = (static_cast<uint64_t>(sign.size()) << 56) | (uint64_t{1} << 63);  // never 0
  for (size_t i = 0; i < sign.size() && i < 7; ++i) k |= static_cast<uint64_t>(static_cast<unsigned char>(sign[i])) << (8 * i);
  return k;
}

sign_facts facts_of(const alphabet_record& a, int number, std::string_view sign) {
  static std::array<std::unique_ptr<sign_facts[]>, kAlphabetCount + 1> tables;
  auto& table = tables[static_cast<size_t>(number)];
  if (!table) table = std::make_unique<sign_facts[]>(kFactSlots);
  const uint64_t key = sign_key(sign);
  const size_t home = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 40);
  for (size_t step = 0; step < 8; ++step) {
    sign_facts& f = table[(home + step) % kFactSlots];
    if (f.key == key) return f;
    if (f.key == 0) return f = sign_facts{key, weight_of(a, sign), sifer_of(a, sign)};
  }
  return sign_facts{key, weight_of(a, sign), sifer_of(a, sign)};  // a crowded stretch: not kept
}

// Takes the word's signs into their slots; cuts the word after the 63rd.
void take_signs(const molk_config* cfg, word_encyph* w) {
  w->word[kWordTextSize - 1] = 0;
  const std::string_view word(w->word, strnlen(w->word, kWordTextSize));
  size_t p = 0;
  int c = 0;
  while (p < word.size() && c < kMaxWordSigns) {
    // A byte of no well-formed sign is a sign alone, as the screen shows it: it
    // never takes the bytes after it.
    size_t len = 0;
    control_sign(word.substr(p), &len);
    const std::string_view sign = word.substr(p, len);
    std::memcpy(w->signs[c], sign.data(), sign.size());
    w->signs[c][sign.size()] = 0;
    p += len;
    ++c;
  }
  if (p < word.size()) {
    fine_notify(cfg, C_RED "> слишком длинное имя '%s' было усечено", C_RED "> too lengthy word '%s' was trimmed",
               word);
    std::memset(w->word + p, 0, kWordTextSize - p);
  }
  w->sign_count = static_cast<uint16_t>(c);
}

}  // namespace

int fill_one_word_encyph(molk_config* cfg, word_encyph* w) {
  if (!fill_word_signs(cfg, w)) return 0;
  fill_word_rows(w);
  return 1;
}

int fill_word_signs(molk_config* cfg, word_encyph* w) {
  take_signs(cfg, w);

  const alphabet_record* a = nullptr;
  if (w->alphabet_number != 0) {
    a = alphabet_of(cfg, w->alphabet_number);
  } else {
    const std::string_view first = slot(w->signs[0]);
    for (int n : {cfg->alphabet_for_dict_1, cfg->alphabet_for_dict_2}) {
      const alphabet_record* cand = alphabet_of(cfg, n);
      if (!cand) continue;
      // An empty word takes the alphabet of dictionary 1.
      if (first.empty() || holds(cand->all_small, sizeof cand->all_small, first) ||
          holds(cand->all_capital, sizeof cand->all_capital, first)) {
        a = cand;
        w->alphabet_number = static_cast<uint16_t>(n);
        break;
      }
    }
  }
  if (!a) {
    fine_notify(cfg, C_RED "> слово '%s' не из алфавитов словарей", C_RED "> word '%s' is of no dictionary alphabet",
               slot(w->word));
    return 0;
  }

  const bool embedded = a == alphabet_by_number(w->alphabet_number);
  for (int i = 0; i < w->sign_count; ++i) {
    const std::string_view sign = slot(w->signs[i]);
    if (embedded && sign.size() < 8) {
      const sign_facts f = facts_of(*a, w->alphabet_number, sign);
      w->weights[i] = f.weight;
      w->sifers[i] = f.sifer;
    } else {
      w->weights[i] = weight_of(*a, sign);
      w->sifers[i] = sifer_of(*a, sign);
    }
  }
  w->sifers[kWordRows - 1] = 0;
  const std::string_view sifers = slot(w->sifers);

  w->obj_sign = sign_char(obj_sign_of_str(sifers));
  w->subj_sign = sign_char(subj_sign_of_str(sifers));
  w->false_sign = sign_char(false_symbolisation_sign_of_str(sifers));
  return 1;
}

void fill_word_rows(word_encyph* w) {
  const std::string_view sifers = slot(w->sifers);
  std::memset(w->tritrix, 0, sizeof w->tritrix);
  std::memcpy(w->tritrix[0], sifers.data(), sifers.size());
  create_tritrix(&w->tritrix[0][0], kWordRows);

  w->total = 0;
  for (int r = 0; r < kWordRows && w->tritrix[r][0]; ++r) {
    w->row_sums[r] = sum_sfrs_of_str(slot(w->tritrix[r]));
    w->total = static_cast<uint16_t>(w->total + w->row_sums[r]);
  }
  w->total_sign = sign_char(simple_sinduct_integer(w->total));
  for (int r = 0; r + 1 < kWordRows && w->row_sums[r + 1] != 0; ++r)
    w->row_signs[r] = sign_char(simple_sinduct_integer(w->row_sums[r]));
}
