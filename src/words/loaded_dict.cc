#include "words/loaded_dict.h"

#include <cstring>

#include "words/dict_stamp.h"

namespace {
uint64_t next_generation() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

loaded_dict::loaded_dict(size_t capacity) : capacity_(capacity), generation_(next_generation()) {}

void loaded_dict::renew() {
  generation_ = next_generation();
  zero_at_ = kZeroUnknown;
  stamp_alphabet_ = -1;
  records_ = dict_record_index{};
  keys_ = dict_key_index{};
}

bool loaded_dict::load(std::string_view text, const platform_file_identity& file, long long file_length) {
  if (!replace(text)) return false;
  file_ = file;
  file_length_ = file_length;
  return true;
}

bool loaded_dict::load(dict_reading how, const dict_reader& read) {
  // The old text is let go here; its bytes stay only as room for the reader to read over.
  file_ = platform_file_identity{};
  file_length_ = 0;
  reading_ = dict_reading::none;
  renew();
  platform_file_identity file;
  dict_text_marks marks;
  const long long length = read(text_, file, marks);
  if (length < 0 || text_.size() > capacity_) {
    text_.release();
    return false;
  }
  // Memory kept from a much larger text is given back.
  if (text_.capacity() / 2 > text_.size() + (size_t{1} << 20)) text_.shrink_to_fit();
  file_ = file;
  file_length_ = length;
  reading_ = how;
  loaded_generation_ = generation_;
  if (marks.made) {
    zero_at_ = marks.zero_at;
    if (marks.all_anchors) stamp_alphabet_ = stamp_alphabet_at_anchors(text(), marks.anchors);
  }
  return true;
}

bool loaded_dict::stands_for(const platform_file_identity& now, dict_reading how) const {
  return how != dict_reading::none && reading_ == how && generation_ == loaded_generation_ && file_.size >= 0 &&
         file_ == now;
}

bool loaded_dict::replace(std::string_view text) {
  const bool fits = text.size() <= capacity_;
  // The old text's memory goes with it, even when the new text is empty.
  text_ = byte_buffer(fits ? text : std::string_view());
  file_ = platform_file_identity{};
  file_length_ = 0;
  reading_ = dict_reading::none;
  renew();
  return fits;
}

bool loaded_dict::append(std::string_view more) { return append(more, file_length_); }

bool loaded_dict::append(std::string_view more, long long file_length) {
  if (more.size() > capacity_ - text_.size()) return false;
  file_length_ = file_length;
  if (more.empty()) return true;
  const size_t old_len = text_.size();
  text_.append(more);
  generation_ = next_generation();
  stamp_alphabet_ = -1;
  // The indexes already made take in the new text; a zero byte in it ends what they see.
  if (zero_at_ == std::string::npos) {
    const void* z = std::memchr(text_.data() + old_len, '\0', more.size());
    if (z) zero_at_ = static_cast<size_t>(static_cast<const char*>(z) - text_.data());
  }
  if (zero_at_ == kZeroUnknown) return true;
  if (records_.built) dict_record_index_take_in(records_, searchable());
  if (keys_.built) dict_key_index_take_in(keys_, searchable());
  return true;
}

std::string_view loaded_dict::searchable() const {
  if (zero_at_ == kZeroUnknown) zero_at_ = text().find('\0');
  return text().substr(0, zero_at_);
}

int loaded_dict::stamp_alphabet() const {
  if (stamp_alphabet_ < 0) stamp_alphabet_ = stamp_alphabet_of_text(text());
  return stamp_alphabet_;
}

bool loaded_dict::contains_record(std::string_view record) const {
  const std::string_view t = searchable();
  dict_record_index_take_in(records_, t);
  return dict_record_index_contains(records_, t, record);
}

std::span<const key_word> loaded_dict::key_words(std::string_view k1, std::string_view k2, int s, int o) const {
  if (s < 0 || s > 9 || o < 0 || o > 9) return {};
  if (keys_.built && (keys_.k1 != k1 || keys_.k2 != k2)) keys_ = dict_key_index{};
  if (!keys_.built) {
    keys_.k1 = k1;
    keys_.k2 = k2;
  }
  dict_key_index_take_in(keys_, searchable());
  return dict_key_index_words(keys_, s, o);
}

loaded_dict& dict_slot(int n) {
  static loaded_dict slots[kDictSlots];
  return slots[n];
}
