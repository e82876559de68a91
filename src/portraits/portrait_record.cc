#include "portraits/portrait_record.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/config.h"
#include "base/output.h"
#include "base/shown_text.h"

void set_word(word_slot& slot, std::string_view word) { slot.assign(cut_at_sign(word, kWordSlotBytes)); }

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
  order_.clear();
  return *words_;
}

bool word_list::add(std::string_view word) {
  if (full()) return false;
  set_word(own().emplace_back(), word);
  return true;
}

void word_list::set(size_t i, std::string_view word) {
  if (i < size()) set_word(own()[i], word);
}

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

bool word_list::operator==(const word_list& o) const {
  if (size() != o.size()) return false;
  for (size_t i = 0; i < size(); ++i)
    if (at(i) != o.at(i)) return false;
  return true;
}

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
void start_time_portrait(time_portrait* tp, const chronomark& cm, const molk_config* cfg) {
  tp->mark = cm;
  if (cm.last_part_text == cm.tertia_text)
    tp->last_text_part = CP_TERTIA;
  else if (cm.last_part_text == cm.msec_text || cfg->calendaric_name_type_flag == kNameTypeModerno)
    tp->last_text_part = CP_MSEC;
  else
    tp->last_text_part = CP_TERTIA;
  tp->mark.last_part_text = chronomark_part_text(tp->mark, tp->last_text_part);
}

template <size_t N>
void clear_words(std::array<word_slot, N>& words) {
  for (word_slot& w : words) w.clear();
}

// The first rows of a row table back to zero.
template <class T, size_t W>
void clear_rows(T (&table)[kTritrixRows][W], size_t rows) {
  std::memset(table, 0, rows * sizeof table[0]);
}
template <class T>
void clear_rows(T (&table)[kTritrixRows], size_t rows) {
  std::memset(table, 0, rows * sizeof table[0]);
}

void clear_twine(compen_qualt& tw) {
  std::memset(tw.pair_text, 0, sizeof tw.pair_text);
  tw.distance = tw.root_sign = tw.root_total = tw.charge = tw.charge_with_root = 0;
  clear_words(tw.root_words);
  clear_words(tw.first_words);
  clear_words(tw.second_words);
}

void clear_inn(const_qualt& inn, size_t rows) {
  inn.p_sign = inn.complement_sign = 0;
  clear_rows(inn.row_counts, rows);
  inn.total = inn.total_with_charges = 0;
  for (compen_qualt& tw : inn.inn_twines) clear_twine(tw);
  inn.candidate_words.clear();
  clear_words(inn.chosen_words);
}

void clear_trine(triqualt& t, size_t rows) {
  std::memset(t.trine_text, 0, sizeof t.trine_text);
  for (trine_permutation& pm : t.permutations) pm = {};
  std::memset(t.permutations_line, 0, sizeof t.permutations_line);
  t.subjective_key = 0;
  std::memset(t.objective_keys, 0, sizeof t.objective_keys);
  clear_rows(t.row_sums, rows);
  t.first_row_sum = t.force = 0;
  for (word_list& l : t.word_lists) l.clear();
  for (trine_choice& ch : t.chosen) {
    std::memset(ch.key, 0, sizeof ch.key);
    std::memset(ch.digits, 0, sizeof ch.digits);
    clear_words(ch.words);
  }
}

void clear_vrem(vrem_record& v) {
  std::memset(v.part_texts, 0, sizeof v.part_texts);
  std::memset(v.part_values, 0, sizeof v.part_values);
  for (std::string& n : v.part_names) n.clear();
  std::memset(v.krona, 0, sizeof v.krona);
  for (auto& layer : v.krona_words)
    for (word_triple& cell : layer) clear_words(cell);
}

void clear_vremen(vremen_record& v, size_t rows) {
  v.row_count = 0;
  clear_rows(v.tritrix, rows);
  clear_rows(v.digit_counts, rows);
  clear_rows(v.row_signs, rows);
  v.subjective_sign = v.objective_sign = v.krone_subjective_sign = v.krone_objective_sign = kNoSign;
  for (word_quad& q : v.row_words) clear_words(q);
  v.subjective_krone_word.clear();
  v.objective_krone_word.clear();
  v.random_name_word.clear();
  v.random_krone_word.clear();
  v.potvor_vremeni__w_c.clear();
  v.potvor_kroni_vremeni__w_c.clear();
}

}  // namespace

std::unique_ptr<time_portrait> new_time_portrait(const chronomark& cm, const molk_config* cfg) {
  auto tp = std::make_unique<time_portrait>();
  start_time_portrait(tp.get(), cm, cfg);
  return tp;
}

void restart_time_portrait(time_portrait& tp, const chronomark& cm, const molk_config* cfg) {
  // Every row table was written no further than the row after the last row of the time name.
  const size_t rows = std::min<size_t>(static_cast<size_t>(std::max(tp.vremen.row_count, 0)) + 1, kTritrixRows);
  tp.ints = {};
  tp.last_value_part = tp.last_text_part = CP_MSEC;
  clear_vrem(tp.vrem);
  clear_vremen(tp.vremen, rows);
  tp.portrait_initials = {};
  for (const_qualt& inn : tp.inns) clear_inn(inn, rows);
  for (compen_qualt& tw : tp.twines) clear_twine(tw);
  for (triqualt& t : tp.trines) clear_trine(t, rows);
  start_time_portrait(&tp, cm, cfg);
}

int64_t last_part_value(const time_portrait& tp) { return tp.ints.part[tp.last_value_part]; }

const char* last_part_text(const time_portrait& tp) { return chronomark_part_text(tp.mark, tp.last_text_part); }
