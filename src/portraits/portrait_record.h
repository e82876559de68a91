// The time-portrait record: everything the portrait views show of one time
// mark, computed once before anything is composed. The cipher fill writes its
// numbers and signs, the speech fill its dictionary words; the planes, the
// output and the PDF only read it.
//
// Shape: fixed arrays where the size is fixed by the arithmetic (texts, the
// tritrix, the krona, row counts), bounded lists of std::string for words, and
// vectors sized by the fill for the parts whose number varies (trines, the word
// rows of the tritrix). References inside the record are indexes.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numerology/calendaric_name.h"
#include "numerology/signs.h"
#include "base/text_args.h"

struct molk_config;

// Limits of the record.
inline constexpr size_t kWordSlotBytes = 511;   // longest word a slot keeps; a longer one is cut at a sign boundary
inline constexpr size_t kWordListCap = 300;     // words in one list; the rest of a key's words are not kept
static_assert(kWordListCap <= 65535, "a list's order is held in 16 bits");
inline constexpr int kWordPoolCap = 4499;       // words one extraction gathers from all dictionaries
inline constexpr int kTritrixRows = 96;         // rows (and row width) of the tritrix and of every per-row table
inline constexpr int kTimeNameMaxDigits = 63;   // digits of a time name (its text field is 64 bytes)
inline constexpr int kTimeMarkParts = 8;        // parts of a time mark: quarta, last part, secunda ... year
inline constexpr int kKronaLayers = 8;          // layer L holds 8 - L cells; layer 7 is the apex
inline constexpr int kInnCount = 10;            // one inn per digit
inline constexpr int kInnTwineCount = 5;        // twines of each inn 1..9 (inn 0 has none)
inline constexpr int kTwineCount = 45;          // every digit pair a < b
inline constexpr int kTrineCap = 120;           // every digit triple a < b < c
inline constexpr int kSimpleTrineCount = 20;    // trines of the simple set
inline constexpr int kPortraitNameSize = 1024;  // the name text of the initials
inline constexpr int kInitialsLineSize = 384;
inline constexpr int kInitialsLabelsSize = 196;

// The krona cell of a time-mark part that was not given, and of every cell built on one.
inline constexpr char kNoSignCell = '-';

// One dictionary word, at most kWordSlotBytes bytes, shown as outside text (so a
// view prints it as it is); empty when none was put there.
using word_slot = shown;
using word_triple = std::array<word_slot, 3>;
using word_quad = std::array<word_slot, 4>;

// Stores word into slot, cut to kWordSlotBytes bytes without splitting a sign,
// shown as outside text (its control bytes never act on the screen nor land in a file).
void set_word(word_slot& slot, std::string_view word);

// A list of dictionary words filled from the front, never longer than kWordListCap.
class word_list {
 public:
  size_t size() const { return words_ ? words_->size() : 0; }
  bool empty() const { return size() == 0; }
  bool full() const { return size() >= kWordListCap; }
  // Appends word (cut to a slot); false, with nothing stored, once the list is full.
  bool add(std::string_view word);
  // Word i, or an empty word past the end, as a view printed as it is.
  composed at(size_t i) const { return i < size() ? composed(slot(i)) : composed(""); }
  // Rewrites word i; nothing past the end.
  void set(size_t i, std::string_view word);
  // Exchanges words i and j (a shuffle step); nothing when either is past the end.
  void swap_words(size_t i, size_t j) {
    if (i >= size() || j >= size()) return;
    if (order_.empty()) number_places();
    std::swap(order_[i], order_[j]);
  }
  // Empties the list; the room of words no other list shares is kept for the next fill.
  void clear();
  // The same words in the same order.
  bool operator==(const word_list& o) const;

  // The words in the list's order.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = word_slot;
    using difference_type = std::ptrdiff_t;
    using pointer = const word_slot*;
    using reference = const word_slot&;
    const_iterator() = default;
    const_iterator(const word_list* list, size_t i) : list_(list), i_(i) {}
    const word_slot& operator*() const { return list_->slot(i_); }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++i_;
      return before;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }

   private:
    const word_list* list_ = nullptr;
    size_t i_ = 0;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

 private:
  // Word i of a list that holds it.
  const word_slot& slot(size_t i) const { return (*words_)[order_.empty() ? i : order_[i]]; }
  // The words to change, in the list's order: made when there are none, copied first
  // while another list shares them or a shuffle reordered them.
  std::vector<word_slot>& own();
  // The order of the words as they are stored, before a first shuffle step.
  void number_places();

  // Copies of a list share its words until one of them changes: every portrait
  // takes candidate lists of up to 300 words from lists made once.
  std::shared_ptr<std::vector<word_slot>> words_;
  // Place i holds words_[order_[i]] once a shuffle moved words; empty: in stored
  // order. A shuffle of shared words moves their places, never copies the words.
  std::vector<uint16_t> order_;
};

// A list of parts of the record that the fill sizes, whose elements outlive a
// restart: they are kept, emptied, for the next fill, so that the days of a range
// allocate nothing. Only the first size() elements belong to the list; the ones
// kept past them are always as fresh.
template <class T>
class reused_list {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + size_; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }
  T& operator[](size_t i) { return items_[i]; }
  const T& operator[](size_t i) const { return items_[i]; }
  T& front() { return items_.front(); }
  const T& front() const { return items_.front(); }
  T& back() { return items_[size_ - 1]; }
  const T& back() const { return items_[size_ - 1]; }

  // n fresh elements, the kept ones first.
  void resize_fresh(size_t n) {
    for (size_t i = 0; i < size_; ++i) items_[i] = T{};
    if (items_.size() < n) items_.resize(n);
    size_ = n;
  }
  // No elements: each one in the list is made fresh by reset and kept.
  template <class Reset>
  void clear_keeping(Reset reset) {
    for (size_t i = 0; i < size_; ++i) reset(items_[i]);
    size_ = 0;
  }
  bool operator==(const reused_list& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

 private:
  std::vector<T> items_;
  size_t size_ = 0;
};

// The time mark: its eight parts, smallest first, and the krona of their signs.
struct vrem_record {
  // Part texts and values in the order quarta, last part (msec under name type 7,
  // tertia otherwise), secunda, prima, hour, day, month, year. A value of -1
  // marks a part that was not given (beyond the precision, or an empty text).
  // Values are kept whole: a year of 2^31 or more is a year, never "not given".
  char part_texts[kTimeMarkParts][16]{};
  int64_t part_values[kTimeMarkParts]{};
  // Unit names of the eight layer-0 cells in the interface language (speech fill).
  std::array<std::string, kTimeMarkParts> part_names;
  // Layer L, cells 0..7-L: '0'..'9', or kNoSignCell. Each layer is a NUL-terminated text.
  char krona[kKronaLayers][kKronaLayers + 1]{};
  // Three words per krona cell, indexed like krona (speech fill, planes with '4').
  word_triple krona_words[kKronaLayers][kKronaLayers];

  bool operator==(const vrem_record&) const = default;
};

// The time name: its digit string, tritrix, digit counts, signs and words.
struct vremen_record {
  int32_t row_count = 0;                       // digits of the time name = tritrix rows
  char tritrix[kTritrixRows][kTritrixRows]{};  // row 0 is the time name, the last row its apex
  // Row k, digit d: how often d occurs in row k. Row row_count has -1 in column 0.
  int32_t digit_counts[kTritrixRows][10]{};
  // One sign per row of two or more digits, as '0'..'9'; NUL after the last.
  char row_signs[kTritrixRows]{};
  // Signs of the time name taken whole, 0..9 or kNoSign (signs.h); never a key or a
  // printed digit when kNoSign: objective sign of a one-digit name's krone, all four of an empty name.
  int subjective_sign = kNoSign;        // subj_sign_of_str of the time name
  int objective_sign = kNoSign;         // obj_sign_of_str: the tritrix apex
  int krone_subjective_sign = kNoSign;  // subj_sign_of_krone
  int krone_objective_sign = kNoSign;   // obj_sign_of_krone; kNoSign for one digit
  // Speech fill: four words per signed row; the cipher fill sizes it to strlen(row_signs).
  reused_list<word_quad> row_words;
  word_slot subjective_krone_word;
  word_slot objective_krone_word;
  word_slot random_name_word;
  word_slot random_krone_word;
  word_list potvor_vremeni__w_c;        // words of the time-name key, shuffled
  word_list potvor_kroni_vremeni__w_c;  // words of the krone key, shuffled

  bool operator==(const vremen_record&) const = default;
};

// The name, the age and the time mark on one line.
struct initials_record {
  shown name;  // the typed name as it is shown
  static_assert(kFreeTextSize < kPortraitNameSize, "a typed name always fits the initials");
  float current_age = 0;  // years from the date to today, with a fraction
  char initials_line[kInitialsLineSize]{};
  char initials_labels[kInitialsLabelsSize]{};

  bool operator==(const initials_record&) const = default;
};

// A twine: the digit pair a < b.
struct compen_qualt {
  char pair_text[8]{};  // "a-b"
  int16_t distance = 0;  // |a - b| - 1
  int16_t root_sign = 0;  // '0' + r in the low byte, r the pair reduction of a + b
  int16_t root_total = 0;
  int16_t charge = 0;
  int16_t charge_with_root = 0;
  word_triple root_words;    // words of inn r (speech fill)
  word_triple first_words;   // words of inn a
  word_triple second_words;  // words of inn b

  bool operator==(const compen_qualt&) const = default;
};

// An inn: one digit d.
struct const_qualt {
  char p_sign = 0;           // '0' + d
  char complement_sign = 0;  // '0' + (9 - d); d itself for 0 and 9
  int32_t row_counts[kTritrixRows]{};  // occurrences of d row by row, -1 after the last row
  int32_t total = 0;                   // occurrences in the whole tritrix
  int32_t total_with_charges = 0;      // total plus the charges of the five inn twines
  compen_qualt inn_twines[kInnTwineCount];  // in the fixed inn order; all zero for inn 0
  word_list candidate_words;  // words of the key (d, d) (speech fill)
  word_triple chosen_words;   // the three words of the inn (speech fill)

  bool operator==(const const_qualt&) const = default;
};

// One permutation of a trine's digits with its sign (the apex of its three digits).
struct trine_permutation {
  char text[4]{};
  char sign[2]{};

  bool operator==(const trine_permutation&) const = default;
};

// The words chosen for one key of a trine.
struct trine_choice {
  char key[3]{};     // subjective_key, then objective key k (cipher fill)
  char digits[6]{};  // permutation k as "a-b-c" (cipher fill)
  word_triple words;  // speech fill

  bool operator==(const trine_choice&) const = default;
};

// A trine: three digits a, b, c in the order of the trines set.
struct triqualt {
  char trine_text[4]{};
  trine_permutation permutations[6];  // abc, acb, bac, bca, cab, cba
  char permutations_line[64]{};       // "[abc]--acb--bac--bca--cab--cba"
  char subjective_key = 0;            // a+b+c summed down to one digit, as '0'..'9'
  char objective_keys[4]{};           // signs of abc, acb, bac; NUL-terminated
  int32_t row_sums[kTritrixRows]{};   // counts of a, b and c per row; the entry after the last row is 0
  int32_t first_row_sum = 0;          // counts of a, b and c in the time name
  int32_t force = 0;                  // totals of inns a, b and c added
  std::array<word_list, 3> word_lists;   // words of key k (speech fill)
  std::array<trine_choice, 3> chosen;

  bool operator==(const triqualt&) const = default;
};

// The record of one portrait. It is neither copied nor moved: the chronomark
// copy points into itself. restart_time_portrait names every field of it (and of
// its parts), so a field added here does not compile until its reset is written.
struct time_portrait {
  time_portrait() = default;
  time_portrait(const time_portrait&) = delete;
  time_portrait& operator=(const time_portrait&) = delete;
  // Every field alike; the marks' last-part references by the part they point at.
  bool operator==(const time_portrait& o) const;

  // The parsed time mark; the fill writes time_name_digits and rewrites
  // calendaric_name_text from the integers.
  chronomark mark{};
  calendaric_name_ints ints{};    // year, month, day, hour, prima, secunda, tertia, quarta, msec
  cal_part last_value_part = CP_MSEC;  // the part in ints that the last part value is (msec or tertia)
  cal_part last_text_part = CP_MSEC;   // the part text of mark that the last part text is
  vrem_record vrem;
  vremen_record vremen;
  initials_record portrait_initials;
  const_qualt inns[kInnCount];
  compen_qualt twines[kTwineCount];  // (0,1), (0,2) ... (0,9), (1,2) ... (8,9)
  reused_list<triqualt> trines;      // the trines of the set in force, at most kTrineCap
};

// A fresh record for one time mark: the chronomark copied in and its last-part
// reference pointed at the copy (the one the source pointed at; the name type of
// cfg when it pointed nowhere).
std::unique_ptr<time_portrait> new_time_portrait(const chronomark& cm, const molk_config* cfg);
// A filled record made ready for another time mark: it equals a fresh record of
// cm. Its words and lists keep their room, and its row tables are cleared only as
// far as the last fill wrote them.
void restart_time_portrait(time_portrait& tp, const chronomark& cm, const molk_config* cfg);

// The last part value (msec or tertia) and the last part text of the record.
int64_t last_part_value(const time_portrait& tp);
const char* last_part_text(const time_portrait& tp);

// The text field of part p of a chronomark.
const char* chronomark_part_text(const chronomark& cm, cal_part p);
