#include "portraits/portrait_record.h"

#include <utility>

#include "base/config.h"
#include "base/output.h"
#include "base/shown_text.h"

void set_word(word_slot& slot, std::string_view word) {
  slot.assign(cut_at_sign(word, kWordSlotBytes));
  show_in_place(slot);
}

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

void word_list::swap_words(size_t i, size_t j) {
  if (i >= size() || j >= size()) return;
  if (order_.empty()) {
    order_.resize(size());
    for (size_t k = 0; k < order_.size(); ++k) order_[k] = static_cast<uint16_t>(k);
  }
  std::swap(order_[i], order_[j]);
}

void word_list::clear() {
  order_.clear();
  // Room of words no other list shares is kept for the next fill.
  if (words_ && words_.use_count() == 1) words_->clear();
  else words_.reset();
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
}  // namespace

std::unique_ptr<time_portrait> new_time_portrait(const chronomark& cm, const molk_config* cfg) {
  auto tp = std::make_unique<time_portrait>();
  start_time_portrait(tp.get(), cm, cfg);
  return tp;
}

int64_t last_part_value(const time_portrait& tp) { return tp.ints.part[tp.last_value_part]; }

const char* last_part_text(const time_portrait& tp) { return chronomark_part_text(tp.mark, tp.last_text_part); }
