#include "words/loaded_dict.h"

#include <chrono>
#include <cstring>

#include "base/shared_files.h"
#include "base/text_find.h"
#include "words/dict_stamp.h"

namespace {
uint64_t next_generation() {
  static uint64_t last = 0;
  return ++last;
}

// The system clock in nanoseconds, the clock a file's times are taken from.
long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

loaded_dict::loaded_dict(size_t capacity) : capacity_(capacity), generation_(next_generation()) {}

void loaded_dict::renew() {
  generation_ = next_generation();
  zero_at_ = kZeroUnknown;
  stamp_alphabet_ = -1;
  records_ = dict_record_index{};
  scans_ = 0;
  keys_ = dict_key_index{};
}

void loaded_dict::taken_in(size_t old_len) {
  generation_ = next_generation();
  stamp_alphabet_ = -1;
  // The indexes already made take in the new text; a zero byte in it ends what they see.
  if (zero_at_ == std::string::npos) {
    const void* z = std::memchr(text_.data() + old_len, '\0', text_.size() - old_len);
    if (z) zero_at_ = static_cast<size_t>(static_cast<const char*>(z) - text_.data());
  }
  if (zero_at_ == kZeroUnknown) return;
  if (records_.built) dict_record_index_take_in(records_, searchable());
  if (keys_.built) dict_key_index_take_in(keys_, searchable());
}

void loaded_dict::read_from(const platform_file_identity& file, long long file_length, dict_reading how,
                            long long seen_ns) {
  file_ = file;
  file_length_ = file_length;
  reading_ = how;
  file_seen_ns_ = seen_ns;
  loaded_generation_ = generation_;
}

void loaded_dict::take_marks(const dict_text_marks& marks) {
  if (!marks.made) return;
  zero_at_ = marks.zero_at;
  if (marks.all_anchors) stamp_alphabet_ = stamp_alphabet_at_anchors(text(), marks.anchors);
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
  // Taken before the reader takes the file's identity: a read judged racy by it is racy.
  const long long seen = now_ns();
  const long long length = read(text_, file, marks);
  if (length < 0 || text_.size() > capacity_) {
    text_.release();
    return false;
  }
  // Memory kept from a much larger text is given back.
  if (text_.capacity() / 2 > text_.size() + (size_t{1} << 20)) text_.shrink_to_fit();
  read_from(file, length, how, seen);
  take_marks(marks);
  return true;
}

dict_reload loaded_dict::reload(dict_reading how, const platform_file_identity& now, const dict_reader& read) {
  platform_file_identity file;
  dict_text_marks marks;
  long long seen = 0;
  if (stands_for(now, how)) {
    // Read again over the text held, which the file's identity says it gives back
    // byte for byte: what was made from it is kept when the read saw that same file.
    const long long length = read_text(text_, read, file, marks, seen);
    if (length < 0) {
      forget_text();
      return dict_reload::failed;
    }
    // The same identity as at the last read, which was not racy: the same bytes.
    if (file == file_) return dict_reload::kept;
    renew();
    read_from(file, length, how, seen);
    take_marks(marks);
    return dict_reload::anew;
  }
  // Nothing of another reading, or no text, to keep: read over the old memory.
  if (how == dict_reading::none || reading_ != how || text_.empty())
    return load(how, read) ? dict_reload::anew : dict_reload::failed;
  // The file is read into memory of its own, and the text held kept while it
  // begins the text read: the file unchanged, or only added to (by this instance or
  // another one) since.
  byte_buffer fresh;
  const long long length = read_text(fresh, read, file, marks, seen);
  if (length < 0) {
    forget_text();
    return dict_reload::failed;
  }
  const size_t old_len = text_.size();
  if (fresh.size() >= old_len && std::memcmp(fresh.data(), text_.data(), old_len) == 0) {
    if (fresh.size() > old_len) {
      text_.swap(fresh);
      taken_in(old_len);
    }
    read_from(file, length, how, seen);
    return dict_reload::extended;
  }
  text_.swap(fresh);
  fresh.release();  // the old text's memory
  renew();
  read_from(file, length, how, seen);
  take_marks(marks);
  return dict_reload::anew;
}

long long loaded_dict::read_text(byte_buffer& into, const dict_reader& read, platform_file_identity& file,
                                 dict_text_marks& marks, long long& seen) const {
  // Taken before the reader takes the file's identity: a read judged racy by it is racy.
  seen = now_ns();
  const long long length = read(into, file, marks);
  return into.size() > capacity_ ? -1 : length;
}

void loaded_dict::forget_text() {
  file_ = platform_file_identity{};
  file_length_ = 0;
  reading_ = dict_reading::none;
  text_.release();
  renew();
}

bool loaded_dict::stands_for(const platform_file_identity& now, dict_reading how) const {
  return how != dict_reading::none && reading_ == how && generation_ == loaded_generation_ && file_.size >= 0 &&
         file_ == now && !platform_racy_read(file_, file_seen_ns_);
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
  taken_in(old_len);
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
  // The first look-ups at a text scan it: a typed line of a few words is looked up
  // without indexing tens of megabytes; a text looked up more often is indexed once.
  if (!records_.built && scans_ < kScansBeforeIndex) {
    ++scans_;
    return find_key_text(t, record) != std::string_view::npos;
  }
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
