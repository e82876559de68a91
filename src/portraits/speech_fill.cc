#include "portraits/speech_fill.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#include "base/bilingual.h"
#include "numerology/alphabet.h"
#include "numerology/signs.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/messages.h"
#include "base/molk_time.h"
#include "words/loaded_dict.h"
#include "words/portrait_dicts.h"

namespace {

constexpr std::string_view kZiMark = "(---/---)";
constexpr int kZiCandidates = 10;

// Unit names of the eight layer-0 krona cells, smallest unit first.
constexpr const char* kPartNamesRu[kTimeMarkParts] = {"кварта", "терция", "секунда", "минута",
                                                           "час",    "день",   "месяц",   "год"};
constexpr const char* kPartNamesEn[kTimeMarkParts] = {"quarta", "tertia", "secunda", "prima",
                                                           "hour",   "day",    "month",   "year"};

// Lists of words that depend only on the words of a key (and for the candidates
// of method 1, on the precise noumer) are made once and copied into every
// portrait after, while the dictionaries in use, their words and the noumer stay
// as they were. Their sources name all they are made from: a list holds the
// extraction's words of its key (the texts of the slots in use, each state of a
// text a generation of its own in the whole process, read by the key letters of
// the slot's alphabet), taken from place 0 or from the noumer on, up to the
// list's cap. Nothing else of the configuration or of the portrait reaches them
// (the language, the planes, the name type, the trines set, the seed), and a
// portrait's change to a list copies its words first, never the memo's.
struct candidate_memo {
  speech_sources from;  // of the lists
  std::array<std::unique_ptr<word_list>, 100> lists;  // by s * 10 + o
};

candidate_memo& memo() {
  static candidate_memo m;
  return m;
}

// The words of each key, unshuffled, as key_list takes them (any method).
candidate_memo& key_memo() {
  static candidate_memo m;
  return m;
}

// The state of one pass: the extractions, the last one, and the two extraction options.
struct speech_pass {
  const molk_config* cfg;
  speech_scratch& scratch;
  speech_sources sources;
  int method;
  int64_t noumer;  // never negative
  speech_scratch::key_extraction* key = nullptr;  // the last extraction
  candidate_memo* lists = nullptr;  // method 1 only
  int leading[kInnCount] = {};      // leading candidates of each inn, once they are filled (method 3 only)

  const word_pool& pool() const { return key->pool; }
};

void reseed() { molk_srand(seed_ymd_hms()); }

int sign_of(char c) { return c >= '0' && c <= '9' ? c - '0' : kNoSign; }

// Extraction of key (s, o): returns the index of its last word in the pool (0 when none).
int extract(speech_pass& sp, int s, int o) {
  sp.key = &sp.scratch.of(s, o, sp.cfg);
  return sp.key->last;
}

// The place of the precise noumer among n + 1 words: min(noumer, n).
int precise_place(const speech_pass& sp, int n) { return static_cast<int>(std::min<int64_t>(sp.noumer, n)); }

// Candidates of key (s, o), whose n is its extraction, into list: method 1 from
// the precise noumer on, any other at random.
void fill_candidates(speech_pass& sp, int s, int o, int n, word_list& list) {
  const int key = s >= 0 && o >= 0 ? s * 10 + o : -1;
  std::unique_ptr<word_list>* made = sp.lists && key >= 0 ? &sp.lists->lists[static_cast<size_t>(key)] : nullptr;
  if (made && *made) {
    list = **made;
    return;
  }
  list.clear();
  for (int i = 0; i < n && i < static_cast<int>(kWordListCap); ++i) {
    const int place = sp.method == 1 ? static_cast<int>(std::min<int64_t>(sp.noumer + i, n)) : rnd_from_n0_till(n);
    list.add(sp.pool().at(place));
  }
  if (made) *made = std::make_unique<word_list>(list);
}

// A memo of lists for this pass, emptied when what they were made from changed.
candidate_memo* memo_for(candidate_memo& m, const speech_sources& now) {
  if (!(m.from == now)) {
    for (auto& l : m.lists) l.reset();
    m.from = now;
  }
  return &m;
}

// Method 1: the words at the precise noumer and the ones after it, wrapping to
// the start, of the last extraction; made once for each extraction.
const std::array<word_slot, 4>& in_row(const speech_pass& sp) {
  speech_scratch::key_extraction& e = *sp.key;
  if (!e.in_row_made) {
    const int n = e.last, k = precise_place(sp, n);
    for (size_t i = 0; i < e.in_row.size(); ++i) set_word(e.in_row[i], e.pool.at(cycle(k + static_cast<int>(i), n)));
    e.in_row_made = true;
  }
  return e.in_row;
}

template <size_t N>
void take_in_row(const speech_pass& sp, std::array<word_slot, N>& out) {
  static_assert(N <= 4, "four words in a row are kept");
  const std::array<word_slot, 4>& words = in_row(sp);
  for (size_t i = 0; i < N; ++i) out[i] = words[i];
}

// Method 3: each word drawn at random from the n + 1 words.
template <size_t N>
void take_at_random(const speech_pass& sp, int n, std::array<word_slot, N>& out) {
  for (word_slot& w : out) set_word(w, sp.pool().at(rnd_from_n0_till(n)));
}

// A chosen word of inn d (empty for a sign that names no inn).
std::string_view inn_word(const const_qualt* inns, int d, int k) {
  return d >= 0 && d < kInnCount ? std::string_view(inns[d].chosen_words[static_cast<size_t>(k)]) : std::string_view();
}

// Non-empty candidates of an inn from the first until the first empty one.
int leading_candidates(const const_qualt& inn) {
  int c = 0;
  for (const word_slot& w : inn.candidate_words) {
    if (w.empty()) break;
    ++c;
  }
  return c;
}

void speech_fill__inn__single(speech_pass& sp, const_qualt& inn) {
  const int d = sign_of(inn.p_sign);
  const int n = extract(sp, d, d);
  reseed();
  fill_candidates(sp, d, d, n, inn.candidate_words);
  const int m = std::min(n, static_cast<int>(kWordListCap));
  switch (sp.method) {
    case 1:
      take_in_row(sp, inn.chosen_words);
      break;
    case 2:
      for (word_slot& w : inn.chosen_words) set_word(w, inn.candidate_words.at(static_cast<size_t>(rnd_from_n0_till(m - 1))));
      break;
    case 3:
      take_at_random(sp, n, inn.chosen_words);
      break;
    default:
      break;
  }
}

void speech_fill__inn__zi(const_qualt* inns) {
  const_qualt& zi = inns[0];
  zi.candidate_words.clear();
  for (int i = 0; i < kZiCandidates; ++i) zi.candidate_words.add(kZiMark);
  for (word_slot& w : zi.chosen_words) set_word(w, kZiMark);
}

// A twine word, drawn at random, from an inn that has c leading candidates (methods 2 and 3).
void twine_word(const speech_pass& sp, const const_qualt& inn, int c, word_slot& out) {
  switch (sp.method) {
    case 2:
      out = inn.chosen_words[static_cast<size_t>(rnd_from_n0_till(3))];
      break;
    case 3:
      set_word(out, inn.candidate_words.at(static_cast<size_t>(rnd_from_n0_till(c))));
      break;
    default:
      break;
  }
}

void speech_fill__twine__single(const speech_pass& sp, compen_qualt& tw, const const_qualt* inns) {
  const int r = sign_of(static_cast<char>(tw.root_sign & 0xFF));
  const int a = sign_of(tw.pair_text[0]);
  const int b = sign_of(tw.pair_text[2]);
  if (r == kNoSign || a == kNoSign || b == kNoSign) return;
  if (sp.method == 1) {  // the inns' own words, whole
    tw.root_words = inns[r].chosen_words;
    tw.first_words = inns[a].chosen_words;
    tw.second_words = inns[b].chosen_words;
    return;
  }
  for (int k = 0; k < 3; ++k) {
    twine_word(sp, inns[r], sp.leading[r], tw.root_words[static_cast<size_t>(k)]);
    twine_word(sp, inns[a], sp.leading[a], tw.first_words[static_cast<size_t>(k)]);
    twine_word(sp, inns[b], sp.leading[b], tw.second_words[static_cast<size_t>(k)]);
  }
}

void speech_fill__trine__single(speech_pass& sp, triqualt& t) {
  for (size_t k = 0; k < 3; ++k) {
    const int s = sign_of(t.subjective_key), o = sign_of(t.objective_keys[k]);
    const int n = extract(sp, s, o);
    word_list& list = t.word_lists[k];
    fill_candidates(sp, s, o, n, list);
    const int m = std::min(n, static_cast<int>(kWordListCap));
    word_triple& chosen = t.chosen[k].words;
    switch (sp.method) {
      case 1:
        take_in_row(sp, chosen);
        break;
      case 2:
        for (word_slot& w : chosen) set_word(w, list.at(static_cast<size_t>(rnd_from_n0_till(m - 1))));
        break;
      case 3:
        take_at_random(sp, n, chosen);
        break;
      default:
        break;
    }
  }
}

void speech_fill__vrem(speech_pass& sp, vrem_record& vrem, const const_qualt* inns) {
  for (int i = 0; i < kTimeMarkParts; ++i) vrem.part_names[i] = pick_view(sp.cfg, kPartNamesRu[i], kPartNamesEn[i]);
  for (int layer = 0; layer < kKronaLayers; ++layer) {
    for (int c = 0; c < kKronaLayers - layer; ++c) {
      const int s = sign_of(vrem.krona[layer][c]);
      if (s == kNoSign) continue;  // a cell of a part not given gets no words
      const int n = extract(sp, s, s);
      word_triple& words = vrem.krona_words[layer][c];
      switch (sp.method) {
        case 1:
          take_in_row(sp, words);
          break;
        case 2:
          words = inns[s].chosen_words;
          break;
        case 3:
          reseed();
          take_at_random(sp, n, words);
          break;
        default:
          break;
      }
    }
  }
}

// The word of a sign of the tritrix taken whole.
void krone_sign_word(speech_pass& sp, int sign, const const_qualt* inns, word_slot& out) {
  const int n = extract(sp, sign, sign);
  switch (sp.method) {
    case 1:
      out = in_row(sp)[0];
      break;
    case 2:
      set_word(out, inn_word(inns, sign, rnd_from_n0_till(3)));
      break;
    case 3:
      set_word(out, sp.pool().at(rnd_from_n0_till(n)));
      break;
    default:
      break;
  }
}

// Shuffle of the q words of a list: each place swapped with a random other one.
void shuffle_words(word_list& list) {
  const int q = static_cast<int>(list.size());
  for (int i = 0; i < q; ++i) {
    int j = rnd_from_n0_till(q);
    while (j == i && j != 0) j = rnd_from_n0_till(q);
    if (i != j) list.swap_words(static_cast<size_t>(i), static_cast<size_t>(j));
  }
}

// The words of key (s, o) into list, shuffled, and one random word of the key.
void key_list(speech_pass& sp, int s, int o, word_list& list, word_slot& random_word) {
  const int n = extract(sp, s, o);
  const bool key = s >= 0 && s <= 9 && o >= 0 && o <= 9;
  speech_sources any_noumer = sp.sources;  // the words of a key do not depend on it
  any_noumer.noumer = 0;
  std::unique_ptr<word_list>* made = key ? &memo_for(key_memo(), any_noumer)->lists[static_cast<size_t>(s * 10 + o)] : nullptr;
  if (made && *made) {
    list = **made;
  } else {
    list.clear();
    for (int i = 0; i < n && i < static_cast<int>(kWordListCap); ++i) list.add(sp.pool().at(i));
    if (made) *made = std::make_unique<word_list>(list);
  }
  reseed();
  shuffle_words(list);
  set_word(random_word, sp.pool().at(rnd_from_n0_till(n)));
}

void speech_fill__vremen(speech_pass& sp, vremen_record& v, const const_qualt* inns) {
  for (size_t k = 0; k < static_cast<size_t>(kTritrixRows) && v.row_signs[k] != 0 && k < v.row_words.size(); ++k) {
    const int s = sign_of(v.row_signs[k]);
    const int n = extract(sp, s, s);
    word_quad& words = v.row_words[k];
    switch (sp.method) {
      case 1:
        take_in_row(sp, words);
        break;
      case 2:
        for (word_slot& w : words) set_word(w, inn_word(inns, s, rnd_from_n0_till(3)));
        break;
      case 3:
        reseed();
        take_at_random(sp, n, words);
        break;
      default:
        break;
    }
  }
  krone_sign_word(sp, v.krone_objective_sign, inns, v.objective_krone_word);
  krone_sign_word(sp, v.krone_subjective_sign, inns, v.subjective_krone_word);
  key_list(sp, v.krone_subjective_sign, v.krone_objective_sign, v.potvor_kroni_vremeni__w_c, v.random_krone_word);
  key_list(sp, v.subjective_sign, v.objective_sign, v.potvor_vremeni__w_c, v.random_name_word);
}

bool planes_hold(const molk_config* cfg, char plane) {
  const std::string_view planes(cfg->portrait_planes, strnlen(cfg->portrait_planes, sizeof cfg->portrait_planes));
  return planes.find(plane) != std::string_view::npos;
}

bool dict_in_use(const molk_config* cfg, int i) { return cfg->portrait_dict_alphabets[i] != 0; }

}  // namespace

std::string_view word_pool::at(int i) const {
  if (i < 0 || i >= count_) return {};
  size_t k = static_cast<size_t>(i);
  for (const run& r : runs_) {
    if (k < r.words.size()) return r.text.substr(r.words[k].pos, r.words[k].len);
    k -= r.words.size();
  }
  return {};
}

void word_pool::clear() {
  runs_.clear();
  count_ = 0;
}

int word_pool::add_run(std::string_view text, std::span<const key_word> words, int room) {
  const size_t n = std::min(words.size(), static_cast<size_t>(std::max(room, 0)));
  if (n == 0) return 0;
  runs_.push_back({text, words.first(n)});
  count_ += static_cast<int>(n);
  return static_cast<int>(n);
}

int cycle(int v, int m) {
  if (m == 0) return 0;
  return v > m ? v - m - 1 : v;
}

int rnd_from_n0_till(int m) { return m < 2 ? 0 : molk_rand() % m; }

int words_in_raw_dict_by_keys(word_pool* pool, int start, const loaded_dict& dict, int alphabet, int s, int o) {
  const alphabet_record* a = alphabet_by_number(alphabet);
  if (!a || start < 0 || start >= kWordPoolCap) return 0;
  const std::span<const key_word> words = dict.key_words(a->subj_key, a->obj_key, s, o);
  return pool->add_run(dict.text(), words, kWordPoolCap - start);
}

int extract_words_from_all_dicts(word_pool* pool, int s, int o, const molk_config* cfg) {
  pool->clear();
  int count = 0;
  for (int i = 1; i <= kPortraitDictCount; ++i)
    if (dict_in_use(cfg, i)) count += words_in_raw_dict_by_keys(pool, count, dict_slot(i), cfg->portrait_dict_alphabets[i], s, o);
  return count > 0 ? count - 1 : 0;
}

speech_sources speech_sources::of(const molk_config* cfg) {
  speech_sources now;
  for (int i = 1; i <= kPortraitDictCount; ++i) {
    now.alphabets[i] = cfg->portrait_dict_alphabets[i];
    if (alphabet_by_number(now.alphabets[i])) now.generations[i] = dict_slot(i).generation();
  }
  now.noumer = std::max<int64_t>(cfg->portrait_dict_extract_noumer, 0);
  return now;
}

void speech_scratch::follow(const speech_sources& now) {
  if (now == sources_) return;
  sources_ = now;
  // The room of the pools and words is kept.
  for (key_extraction& e : keys_) e.made = e.in_row_made = false;
  none_.made = none_.in_row_made = false;
}

speech_scratch::key_extraction& speech_scratch::of(int s, int o, const molk_config* cfg) {
  const bool key = s >= 0 && s <= 9 && o >= 0 && o <= 9;
  key_extraction& e = key ? keys_[static_cast<size_t>(s * 10 + o)] : none_;
  if (!e.made) {
    e.last = extract_words_from_all_dicts(&e.pool, s, o, cfg);
    e.made = true;
    e.in_row_made = false;
  }
  return e;
}

int fill_speech_portrait(time_portrait* tp, molk_config* cfg) {
  speech_scratch scratch;
  return fill_speech_portrait(tp, cfg, scratch);
}

int fill_speech_portrait(time_portrait* tp, molk_config* cfg, speech_scratch& scratch) {
  bool any_text = false;
  for (int i = 1; i <= kPortraitDictCount; ++i)
    if (dict_in_use(cfg, i) && !dict_slot(i).text().empty() && dict_slot(i).text()[0] != '\0') any_text = true;
  if (!any_text) {
    fine_servcz(cfg, C_BLUE "> словари по выбранным именам не найдены\n",
                C_BLUE "> dicts by chosen names were not found\n");
    return 1;
  }
  const speech_sources sources = speech_sources::of(cfg);
  scratch.follow(sources);
  speech_pass sp{cfg, scratch, sources, cfg->portrait_dict_meth_flag, sources.noumer};
  if (sp.method == 1) sp.lists = memo_for(memo(), sources);
  for (int d = 1; d < kInnCount; ++d) speech_fill__inn__single(sp, tp->inns[d]);
  speech_fill__inn__zi(tp->inns);
  if (sp.method == 3)
    for (int d = 0; d < kInnCount; ++d) sp.leading[d] = leading_candidates(tp->inns[d]);
  for (int d = 1; d < kInnCount; ++d)
    for (compen_qualt& tw : tp->inns[d].inn_twines) speech_fill__twine__single(sp, tw, tp->inns);
  if (planes_hold(cfg, '4')) speech_fill__vrem(sp, tp->vrem, tp->inns);
  if (planes_hold(cfg, '5') || planes_hold(cfg, '6')) speech_fill__vremen(sp, tp->vremen, tp->inns);
  if (planes_hold(cfg, '2'))
    for (compen_qualt& tw : tp->twines) speech_fill__twine__single(sp, tw, tp->inns);
  // The cipher fill made exactly the trines of the set in force.
  if (planes_hold(cfg, '3'))
    for (triqualt& t : tp->trines) speech_fill__trine__single(sp, t);
  return 1;
}
