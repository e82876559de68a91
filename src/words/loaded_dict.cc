#include "words/loaded_dict.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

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

// A text read over the memory of the text held, compared with it as it comes: the
// old bytes a piece may be read over are kept aside, in a ring, before the read can
// reach them, and each piece read is compared with them. So the text read is known
// to begin with the text held without a second copy of either.
class held_text_check {
 public:
  // The check of a read into text (the text held), or none when off.
  held_text_check(const byte_buffer& text, bool on)
      : on_(on), memory_(text.data()), capacity_(text.capacity()), old_len_(text.size()),
        last_(text.empty() ? '\0' : text.back()) {
    if (!on_) return;
    ring_.resize(kRing);
    keep_to(text.data(), std::min(old_len_, kRing));
  }
  // What the reader calls after each piece (nothing when off).
  dict_piece_seen seen() {
    if (!on_) return {};
    return [this](std::string_view read) { see(read); };
  }
  // True when the text read, now in text, begins with the text held: its first
  // bytes up to as_read_to are those read as they came, and the last byte of the
  // text held, where it lies past them, is the one the reader put there.
  bool text_read_begins_with_held(const byte_buffer& text, size_t as_read_to) const {
    const size_t same = std::min(matched_, as_read_to);
    if (!on_ || text.capacity() != capacity_ || text.size() < old_len_) return false;
    return same >= old_len_ || (same + 1 == old_len_ && text[old_len_ - 1] == last_);
  }

 private:
  static constexpr size_t kRing = size_t{1} << 20;  // a piece is read at most this far ahead

  // Keeps aside the old bytes up to `to` that are not kept yet (memory: the text's).
  void keep_to(const char* memory, size_t to) {
    for (; kept_to_ < to;) {
      const size_t at = kept_to_ & (kRing - 1);
      const size_t n = std::min(to - kept_to_, kRing - at);
      std::memcpy(ring_.data() + at, memory + kept_to_, n);
      kept_to_ += n;
    }
  }
  void see(std::string_view read) {
    if (failed_) return;
    // Read into other memory, or further than the bytes kept aside: the old bytes are gone.
    const size_t upto = std::min(read.size(), old_len_);
    if (read.data() != memory_ || upto > kept_to_ || read.size() < seen_) {
      failed_ = true;
      return;
    }
    for (size_t at = seen_; at < upto;) {
      const size_t r = at & (kRing - 1);
      const size_t n = std::min(upto - at, kRing - r);
      if (std::memcmp(read.data() + at, ring_.data() + r, n) != 0) {
        failed_ = true;
        return;
      }
      at += n;
      matched_ = at;
    }
    seen_ = read.size();
    keep_to(memory_, std::min(old_len_, seen_ + kRing));
  }

  bool on_;
  const char* memory_;
  size_t capacity_;
  size_t old_len_;
  char last_;
  std::vector<char> ring_;
  size_t kept_to_ = 0;  // the old bytes before this are kept (the last kRing of them)
  size_t seen_ = 0;     // bytes read so far
  size_t matched_ = 0;  // the first bytes read, this many, are the old ones
  bool failed_ = false;
};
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
  // The indexes already made go on over the new text; a zero byte in it ends what they see.
  if (zero_at_ == std::string::npos) {
    const void* z = std::memchr(text_.data() + old_len, '\0', text_.size() - old_len);
    if (z) zero_at_ = static_cast<size_t>(static_cast<const char*>(z) - text_.data());
  }
  if (zero_at_ == kZeroUnknown) return;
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
  long long seen = 0;
  const long long length = read_text(read, file, marks, seen);
  if (length < 0) {
    text_.release();
    return false;
  }
  // Memory kept from a much larger text is given back.
  if (text_.capacity() / 2 > text_.size() + (size_t{1} << 20)) text_.shrink_to_fit();
  read_from(file, length, how, seen);
  take_marks(marks);
  return true;
}

dict_reload loaded_dict::reload(dict_reading how, const dict_file_now& now, const dict_reader& read) {
  const platform_file_identity before = now();
  // Nothing of another reading, or no text, to keep: read over the old memory.
  if (how == dict_reading::none || reading_ != how || text_.empty())
    return load(how, read) ? dict_reload::anew : dict_reload::failed;
  // A file its identity vouches for is read again over the text held; any other is
  // compared with it as it is read, where the text's memory holds the file without
  // being taken again.
  const bool vouched = stands_for(before, how);
  const size_t old_len = text_.size();
  // The file read whole over the text held, with room for the reader's byte past its
  // end: a file grown past the memory held is given more, the text kept, and room
  // after it for what is added next.
  const size_t room = before.size < 0 ? 0 : static_cast<size_t>(before.size) + 2;
  if (!vouched && room > text_.capacity()) text_.reserve(room + room / 8);
  held_text_check check(text_, !vouched);
  platform_file_identity file;
  dict_text_marks marks;
  long long seen = 0;
  const long long length = read_text(read, file, marks, seen, check.seen());
  const platform_file_identity after = now();
  if (length < 0) {
    forget_text();
    return dict_reload::failed;
  }
  // The file that was read at the last read, not moved while it was read again, and
  // all of it read: the same bytes.
  if (vouched && file == file_ && after == file_ && length == file_.size) return dict_reload::kept;
  if (check.text_read_begins_with_held(text_, marks.as_read_to)) {
    if (text_.size() > old_len) taken_in(old_len);
    read_from(file, length, how, seen);
    return dict_reload::extended;
  }
  renew();
  read_from(file, length, how, seen);
  take_marks(marks);
  // Memory kept from a much larger text is given back.
  if (text_.capacity() / 2 > text_.size() + (size_t{1} << 20)) text_.shrink_to_fit();
  return dict_reload::anew;
}

long long loaded_dict::read_text(const dict_reader& read, platform_file_identity& file, dict_text_marks& marks,
                                 long long& seen_ns, const dict_piece_seen& seen) {
  // Taken before the reader takes the file's identity: a read judged racy by it is racy.
  seen_ns = now_ns();
  const long long length = read(text_, file, marks, seen);
  return text_.size() > capacity_ ? -1 : length;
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
  // without indexing tens of megabytes.
  if (!records_.built && scans_ < kScansBeforeIndex) {
    ++scans_;
    return find_key_text(t, record) != std::string_view::npos;
  }
  // A text looked up more often is indexed a slice a look-up.
  const size_t covered = records_.built ? std::min(records_.indexed_len, t.size()) : 0;
  if (!records_.built || covered < t.size()) {
    const size_t slice = std::max(t.size() / kIndexSlices, kLeastIndexSlice);
    dict_record_index_take_in(records_, t.substr(0, covered + std::min(slice, t.size() - covered)), t.size());
  }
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
