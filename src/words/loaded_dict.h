// A loaded dictionary: the text of a dictionary file in memory with everything
// made from it — its record index, its key index, the identity of the file it
// came from — and a generation number. Load, reload, append and replace are the
// only ways to change it; each change gives a new generation, and the indexes
// follow: a load or a replace drops them (they are built again on the next
// look-up), an append is taken into them, and a reload keeps them where the file
// still holds the text they were made from.
//
// Look-ups see the text up to its first zero byte.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/buffers.h"
#include "base/byte_buffer.h"
#include "base/platform.h"
#include "words/dict_index.h"
#include "words/dict_key_index.h"
#include "words/dict_text_marks.h"

inline constexpr int kDictSlots = 5;  // slot 0 start-up check and initial-dictionaries writer, 1..4 commands

// How a loaded text was made from its file: the file's bytes as read (CRs before
// line ends dropped), or the dictionary loader's text (ends tidied, cut to whole
// lines at the size limit). A kept text is used again only for the same making.
enum class dict_reading : uint8_t { none, as_read, tidied };
// Called by a reader with the bytes read so far after each piece it reads into the
// text, while their memory holds nothing else past them yet.
using dict_piece_seen = std::function<void(std::string_view read)>;
// Reads a file into text and its identity (as it was opened) into file; the bytes
// of the file the text stands for, or -1 when nothing could be read. The text given
// holds the bytes of the last text, which is no text any more: room to read over
// without filling it first (a reader that adds to the text empties it first). A
// reader that made the one pass over what it read (dict_text_marks.h) gives what it
// found in marks, the text changed after only by a line end added at its end; the
// dictionary then looks for nothing again. A reader that reads the file into the
// text a piece at a time calls seen (when given) after each piece, and says in marks
// how much of the text is the bytes as read.
using dict_reader = std::function<long long(byte_buffer& text, platform_file_identity& file, dict_text_marks& marks,
                                            const dict_piece_seen& seen)>;
// The identity of the file a reader reads, as it stands at the path now.
using dict_file_now = std::function<platform_file_identity()>;

// What a reload did with the text held.
enum class dict_reload : uint8_t {
  kept,      // read again over the text held, the file standing as it was read: what was made from it kept
  extended,  // read again: the text held, or it and more after it; what was made from it kept
  anew,      // read again into another text; what is made from it is made anew
  failed,    // nothing read: the dictionary is empty, from no file
};

class loaded_dict {
 public:
  explicit loaded_dict(size_t capacity = kDictBufSize);
  loaded_dict(const loaded_dict&) = delete;
  loaded_dict& operator=(const loaded_dict&) = delete;

  // The loaded text.
  std::string_view text() const { return text_.view(); }
  // Bytes of the loaded text.
  size_t len() const { return text_.size(); }
  // Bytes of memory the text holds.
  size_t memory() const { return text_.capacity(); }
  // Most bytes the text may hold.
  size_t capacity() const { return capacity_; }
  // Changes on every load, append and replace; no two states of any dictionary share one.
  uint64_t generation() const { return generation_; }
  // The file the text was loaded from, as it stood then (size -1: the text came from no file).
  const platform_file_identity& file() const { return file_; }
  // Bytes of that file the text stands for: those read at load and those appended
  // to the file since (by this instance or another one) and taken in.
  long long file_length() const { return file_length_; }

  // The text read from a file, in place of the old one: file is its identity when
  // read and file_length the bytes read. A text over the capacity is refused
  // (false) and leaves the dictionary empty.
  bool load(std::string_view text, const platform_file_identity& file, long long file_length);
  // The text that read makes, in place of the old one and in the memory the old one
  // held: the old text is gone before the new one is read over its bytes, so the two
  // are never held together and the memory is not filled again. Nothing read, or a text over the capacity, leaves the dictionary empty
  // and its memory given back (false).
  bool load(dict_reading how, const dict_reader& read);
  // The text that read makes of the file, as load gives it, read every time over the
  // memory of the text held (never a second copy of it), keeping what was made from
  // the text where the text read holds the text held: the file of identity now(),
  // taken before and after the read, stands for the text held (stands_for) and stood
  // still while it was read, with all its bytes read; or the text read begins with
  // the text held, byte for byte, compared piece by piece as it is read (the file
  // only added to, by this instance or another one). A dictionary read line after
  // line is indexed once, and then only for what was added to its file.
  dict_reload reload(dict_reading how, const dict_file_now& now, const dict_reader& read);
  // True when the text is what the file identified by now, unchanged since the text
  // was loaded from it the way how names, gives: nothing was appended or put in its
  // place since, and its identity was not taken within the tick of the file's last
  // change (a change in that tick may leave the identity as it was: shared_files.h).
  bool stands_for(const platform_file_identity& now, dict_reading how) const;
  // Appends text whole, or nothing when it does not fit (false).
  bool append(std::string_view more);
  // The same for text that its file holds too: file_length becomes the file's
  // length (with more empty, only the length is taken).
  bool append(std::string_view more, long long file_length);
  // A text from no file in place of the old one (empty: no dictionary). A text over
  // the capacity is refused (false) and leaves the dictionary empty.
  bool replace(std::string_view text);

  // The first alphabet (1..54) whose stamp the text holds, 0 for none; looked for
  // once per state of the text.
  int stamp_alphabet() const;
  // True when the record occurs anywhere in the text. The first few look-ups after a
  // load scan the text; each later one indexes a slice more of it and searches only
  // what is not indexed yet, so that a text is indexed over a few look-ups and no
  // look-up costs much more than a scan.
  bool contains_record(std::string_view record) const;
  // True when look-ups see the whole text: it holds no zero byte.
  bool searchable_to_end() const { return searchable().size() == text_.size(); }
  // The words of key (s, o), s and o 0..9, for the key letters k1 and k2 of the
  // dictionary's alphabet; empty for any other s or o. Valid until the next change
  // or a look-up with other key letters.
  std::span<const key_word> key_words(std::string_view k1, std::string_view k2, int s, int o) const;

 private:
  // The text up to its first zero byte.
  std::string_view searchable() const;
  // A new generation; the indexes dropped.
  void renew();
  // No text, from no file; its memory given back.
  void forget_text();
  // What read gives into the text: the file's length, -1 when nothing was read or the
  // text is over the capacity; seen_ns is when the read began (system clock).
  long long read_text(const dict_reader& read, platform_file_identity& file, dict_text_marks& marks,
                      long long& seen_ns, const dict_piece_seen& seen = {});
  // A new generation for text added after the first old_len bytes; the key index
  // takes it in, the record index at its next look-ups.
  void taken_in(size_t old_len);
  // The text came from the file of identity file, whose length is file_length, read
  // the way how names; its identity taken no earlier than seen_ns.
  void read_from(const platform_file_identity& file, long long file_length, dict_reading how, long long seen_ns);
  // What the reader's one pass found in the text just read, taken as known.
  void take_marks(const dict_text_marks& marks);

  static constexpr size_t kZeroUnknown = std::string::npos - 1;

  byte_buffer text_;
  size_t capacity_;
  uint64_t generation_;
  platform_file_identity file_;
  long long file_length_ = 0;
  dict_reading reading_ = dict_reading::none;
  uint64_t loaded_generation_ = 0;  // the generation that was the file's text when read
  long long file_seen_ns_ = 0;      // when the file's identity was taken (system clock)
  // Made from the text on the first look-up after a load or replace.
  mutable size_t zero_at_ = kZeroUnknown;  // first zero byte, npos for none
  mutable int stamp_alphabet_ = -1;        // -1: not looked for yet
  mutable dict_record_index records_;
  // Look-ups of a record made by scanning the text; the index is built after these,
  // a slice of the text (a kIndexSlices-th of it, kLeastIndexSlice at least) a look-up.
  static constexpr int kScansBeforeIndex = 8;
  static constexpr size_t kIndexSlices = 32;
  static constexpr size_t kLeastIndexSlice = size_t{256} << 10;
  mutable int scans_ = 0;
  mutable dict_key_index keys_;
};

// Dictionary slot n (0..4): 0 the start-up check and the initial-dictionaries
// writer, 1 and 2 the dictionaries of '44', 1 to 4 the search and the portraits.
loaded_dict& dict_slot(int n);
