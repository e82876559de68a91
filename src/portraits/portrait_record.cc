/*
 * Holds the time-portrait record and its word lists. set_word cuts dictionary words into slots.
 * word_list shares its stored words between copies and copies them only when one list changes;
 * until then a shuffle is kept as an order of indexes. new_time_portrait and restart_time_portrait
 * both end in start_time_portrait, which copies the chronomark and points its last-part text at
 * the copy. A restart first runs the reset functions, which clear each part and zero the row
 * tables only as far as the last fill used them.
 */
#include "portraits/portrait_record.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/config.h"
#include "base/output.h"
#include "base/shown_text.h"

void set_word(word_slot& slot, std::string_view word) { slot.assign(cut_at_sign(word, kWordSlotBytes)); }

// A list sharing {x, y, z} with order_ {2, 1, 0} gets a new vector {z, y, x} of its own, and the
// other lists still see the shared one.
std::vector<word_slot>& word_list::own() {
  if (!words_) {
    words_ = std::make_shared<std::vector<word_slot>>();
  } else if (!order_.empty()) {
    auto ordered = std::make_shared<std::vector<word_slot>>();
    ordered->reserve(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) ordered->push_back(slot(i));
    words_ = std::move(ordered);
  } else if (words_.use_count() > 1) {
    words_ = std::make_shared<std::vector<word_slot>>(*words_);
  }
  // Cleared only after the ordered copy, because slot(i) reads order_. It must be cleared, since
  // the new vector is already in list order.
  order_.clear();
  return *words_;
}

bool word_list::add(std::string_view word) {
  if (full()) return false;
  // own() runs first so that a shared or shuffled list is made private and put in order. full()
  // keeps size at most kWordListCap, so order_ indexes fit in 16 bits.
  set_word(own().emplace_back(), word);
  return true;
}

void word_list::set(size_t i, std::string_view word) {
  if (i < size()) set_word(own()[i], word);
}

// Identity order: size 3 gives {0, 1, 2}, and a later swap_words(0, 2) makes it {2, 1, 0} without
// moving any stored word.
void word_list::number_places() {
  order_.resize(size());
  for (size_t k = 0; k < order_.size(); ++k) order_[k] = static_cast<uint16_t>(k);
}

void word_list::clear() {
  order_.clear();
  // Room of words no other list shares is kept for the next fill.
  if (words_ && words_.use_count() == 1) words_->clear();
  else words_.reset();
}

// Goes through at(), so a shuffled list equals a list stored in order when their words match place
// by place.
bool word_list::operator==(const word_list& o) const {
  if (size() != o.size()) return false;
  for (size_t i = 0; i < size(); ++i)
    if (at(i) != o.at(i)) return false;
  return true;
}

// Any part not named, CP_MSEC included, falls to the msec text.
const char* chronomark_part_text(const chronomark& cm, cal_part p) {
  switch (p) {
    case CP_YEAR: return cm.year_text;
    case CP_MONTH: return cm.month_text;
    case CP_DAY: return cm.day_text;
    case CP_HOUR: return cm.hour_text;
    case CP_PRIMA: return cm.prima_text;
    case CP_SECUNDA: return cm.secunda_text;
    case CP_TERTIA: return cm.tertia_text;
    case CP_QUARTA: return cm.quarta_text;
    default: return cm.msec_text;
  }
}

namespace {
// last_part_text is compared by address with cm's own fields, so it matches only when it points
// into cm itself.
void start_time_portrait(time_portrait* tp, const chronomark& cm, const molk_config* cfg) {
  tp->mark = cm;
  if (cm.last_part_text == cm.tertia_text)
    tp->last_text_part = CP_TERTIA;
  else if (cm.last_part_text == cm.msec_text || cfg->calendaric_name_type_flag == kNameTypeModerno)
    tp->last_text_part = CP_MSEC;
  else
    tp->last_text_part = CP_TERTIA;
  // The copied pointer still points into cm, so it is moved to the same field of tp->mark. This is
  // why the record is neither copied nor moved.
  tp->mark.last_part_text = chronomark_part_text(tp->mark, tp->last_text_part);
}

// The resets below give each part of a record back the value a fresh record holds,
// keeping the room of its words. Each names every field of its part in a
// structured binding, so a field added to a part does not compile until its reset
// is written here; the record's test fills, restarts and compares every field.

template <size_t N>
void reset(std::array<word_slot, N>& words) {
  for (word_slot& w : words) w.clear();
}

template <class T, size_t N>
void zero(T (&field)[N]) {
  std::memset(field, 0, sizeof field);
}

// The first rows of a row table back to zero: every row table was written no
// further than the row after the last row of the time name.
template <class T, size_t W>
void zero_rows(T (&table)[kTritrixRows][W], size_t rows) {
  // For an int32_t [96][10] table a row is 40 bytes, so rows 13 clears 520 bytes.
  std::memset(table, 0, rows * sizeof table[0]);
}
template <class T>
void zero_rows(T (&table)[kTritrixRows], size_t rows) {
  std::memset(table, 0, rows * sizeof table[0]);
}

void reset(compen_qualt& tw) {
  auto& [pair_text, distance, root_sign, root_total, charge, charge_with_root, root_words, first_words, second_words] = tw;
  zero(pair_text);
  distance = root_sign = root_total = charge = charge_with_root = 0;
  reset(root_words);
  reset(first_words);
  reset(second_words);
}

void reset(const_qualt& inn, size_t rows) {
  auto& [p_sign, complement_sign, row_counts, total, total_with_charges, inn_twines, candidate_words, chosen_words] = inn;
  p_sign = complement_sign = 0;
  zero_rows(row_counts, rows);
  total = total_with_charges = 0;
  for (compen_qualt& tw : inn_twines) reset(tw);
  candidate_words.clear();
  reset(chosen_words);
}

void reset(vrem_record& v) {
  auto& [part_texts, part_values, part_names, krona, krona_words] = v;
  zero(part_texts);
  zero(part_values);
  for (std::string& n : part_names) n.clear();
  zero(krona);
  for (auto& layer : krona_words)
    for (word_triple& cell : layer) reset(cell);
}

void reset(vremen_record& v, size_t rows) {
  auto& [row_count, tritrix, digit_counts, row_signs, subjective_sign, objective_sign, krone_subjective_sign,
         krone_objective_sign, row_words, subjective_krone_word, objective_krone_word, random_name_word,
         random_krone_word, potvor_vremeni__w_c, potvor_kroni_vremeni__w_c] = v;
  // Safe to zero first: rows was computed by the caller from the old row_count.
  row_count = 0;
  zero_rows(tritrix, rows);
  zero_rows(digit_counts, rows);
  zero_rows(row_signs, rows);
  subjective_sign = objective_sign = krone_subjective_sign = krone_objective_sign = kNoSign;
  // Each used element is reset and kept, so the next fill reuses its strings.
  row_words.clear_keeping([](word_quad& q) { reset(q); });
  for (word_slot* w : {&subjective_krone_word, &objective_krone_word, &random_name_word, &random_krone_word}) w->clear();
  potvor_vremeni__w_c.clear();
  potvor_kroni_vremeni__w_c.clear();
}

void reset(trine_choice& ch) {
  auto& [key, digits, words] = ch;
  zero(key);
  zero(digits);
  reset(words);
}

void reset(triqualt& t, size_t rows) {
  auto& [trine_text, permutations, permutations_line, subjective_key, objective_keys, row_sums, first_row_sum, force,
         word_lists, chosen] = t;
  zero(trine_text);
  for (trine_permutation& pm : permutations) pm = {};
  zero(permutations_line);
  subjective_key = 0;
  zero(objective_keys);
  zero_rows(row_sums, rows);
  first_row_sum = force = 0;
  for (word_list& l : word_lists) l.clear();
  for (trine_choice& ch : chosen) reset(ch);
}

// Every field but the mark, which start_time_portrait sets whole.
void reset(time_portrait& tp) {
  auto& [mark, ints, last_value_part, last_text_part, vrem, vremen, portrait_initials, inns, twines, trines] = tp;
  // row_count 12 gives 13 rows (0..12, the last holding the end entry). A negative count gives 1,
  // and 95 or more gives 96. It must be read before reset(vremen) zeroes row_count.
  const size_t rows = std::min<size_t>(static_cast<size_t>(std::max(vremen.row_count, 0)) + 1, kTritrixRows);
  ints = {};
  last_value_part = last_text_part = CP_MSEC;
  reset(vrem);
  reset(vremen, rows);
  portrait_initials = {};
  for (const_qualt& inn : inns) reset(inn, rows);
  for (compen_qualt& tw : twines) reset(tw);
  // rows is captured by value, so each kept trine clears its row_sums to the same depth.
  trines.clear_keeping([rows](triqualt& t) { reset(t, rows); });
}

bool same_mark(const chronomark& a, const chronomark& b) {
  // std::equal runs over whole arrays, so bytes after a text's NUL count too.
  auto same = [](const auto& x, const auto& y) { return std::equal(std::begin(x), std::end(x), std::begin(y)); };
  // last_part_text is compared as an offset from year_text, so marks at different addresses match
  // when both point at the same field.
  return same(a.year_text, b.year_text) && same(a.month_text, b.month_text) && same(a.day_text, b.day_text) &&
         same(a.hour_text, b.hour_text) && same(a.prima_text, b.prima_text) && same(a.secunda_text, b.secunda_text) &&
         same(a.tertia_text, b.tertia_text) && same(a.quarta_text, b.quarta_text) && same(a.msec_text, b.msec_text) &&
         a.last_part_text - a.year_text == b.last_part_text - b.year_text &&
         same(a.time_name_digits, b.time_name_digits) && same(a.calendaric_name_text, b.calendaric_name_text) &&
         same(a.name, b.name) && a.precision == b.precision;
}

}  // namespace

bool time_portrait::operator==(const time_portrait& o) const {
  // The bindings name every field, so a field added to time_portrait stops this from compiling
  // until it is compared.
  const auto& [mark_a, ints_a, value_part_a, text_part_a, vrem_a, vremen_a, initials_a, inns_a, twines_a, trines_a] = *this;
  const auto& [mark_b, ints_b, value_part_b, text_part_b, vrem_b, vremen_b, initials_b, inns_b, twines_b, trines_b] = o;
  auto same = [](const auto& x, const auto& y) { return std::equal(std::begin(x), std::end(x), std::begin(y)); };
  // ints are compared by their part arrays alone.
  return same_mark(mark_a, mark_b) && same(ints_a.part, ints_b.part) && value_part_a == value_part_b &&
         text_part_a == text_part_b && vrem_a == vrem_b && vremen_a == vremen_b && initials_a == initials_b &&
         same(inns_a, inns_b) && same(twines_a, twines_b) && trines_a == trines_b;
}

std::unique_ptr<time_portrait> new_time_portrait(const chronomark& cm, const molk_config* cfg) {
  auto tp = std::make_unique<time_portrait>();
  // Started on the heap record itself, so the last-part pointer refers into the record that is
  // returned.
  start_time_portrait(tp.get(), cm, cfg);
  return tp;
}

void restart_time_portrait(time_portrait& tp, const chronomark& cm, const molk_config* cfg) {
  // reset leaves mark alone; start_time_portrait then overwrites it whole and repoints its
  // last-part text.
  reset(tp);
  start_time_portrait(&tp, cm, cfg);
}

// start_time_portrait never sets last_value_part, so a fresh or restarted record reads msec until
// the fill changes it.
int64_t last_part_value(const time_portrait& tp) { return tp.ints.part[tp.last_value_part]; }

const char* last_part_text(const time_portrait& tp) { return chronomark_part_text(tp.mark, tp.last_text_part); }
