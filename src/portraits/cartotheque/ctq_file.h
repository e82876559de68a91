// The cartotheque file of command '77': a plain text of named date lists, found
// only by their header and border lines, with any other text around them. A
// load reads the file and fills the lists table (names and record texts) and
// the position map (byte offsets of every list and record in the file text).
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_buffer.h"

struct molk_config;

inline constexpr size_t kCtqFileBufSize = 12'000'000;   // the file text buffer
inline constexpr size_t kCtqFileMaxBytes = 11'999'998;  // a larger file is cut here, with a notice
// An edit reads at most this of the file's bytes, CRs and all: it tells a larger text.
inline constexpr size_t kCtqFileReadBytes = 2 * (kCtqFileMaxBytes + 1);
inline constexpr int kCtqMaxLists = 90;                 // lists past the 90th are not loaded, with a notice
inline constexpr int kCtqMaxRecords = 300;              // a 301st record ends the load, with a notice
inline constexpr size_t kCtqListNameSize = 255;         // a longer name is cut at a sign
inline constexpr size_t kCtqRecordSize = 511;           // a longer record text is cut at a sign

// The two header texts (either language, in any mix within one file).
inline constexpr std::string_view kCtqHeaderRu = "* перечень дат --- [";
inline constexpr std::string_view kCtqHeaderEn = "* dates schedule --- [";
// The separator line under a header, without its line break.
inline constexpr std::string_view kCtqSeparator = "~ ~ ~ ~ ~ ~ ~ ";
// The end border of a list: two lines.
inline constexpr std::string_view kCtqBorder = "---- ---- ----\n:::: :::: ::::";

// One loaded list: its name and its record texts in file order (each ends in a blank).
struct ctq_list {
  std::string name;
  std::vector<std::string_view> records;  // into the table's texts (or texts that outlive it)
};

// The lists table: list L (1-based) is lists[L - 1]. A load keeps the text it
// read and the records are views of it: no record costs an allocation of its
// own. The views stay where they are, so the table is neither copied nor moved.
// The text's memory outlives the table: the next load, at the next entry to '77'
// too, reads over it instead of taking fresh pages.
struct ctq_lists {
  std::vector<ctq_list> lists;
  byte_buffer source;             // the text the lists were loaded from, in memory never filled first
  std::deque<std::string> added;  // the few record texts the source lacks: those given their closing blank

  ctq_lists() = default;
  // Gives the memory of its text back for the next load to read into.
  ~ctq_lists();
  ctq_lists(const ctq_lists&) = delete;
  ctq_lists& operator=(const ctq_lists&) = delete;

  int count() const { return static_cast<int>(lists.size()); }
  // List n, or null when there is none.
  const ctq_list* list(int n) const;
  // Record r of list n, or null when there is none.
  const std::string_view* record(int n, int r) const;
};

// Offsets of one record in the file text.
struct ctq_record_marks {
  uint32_t hyphen = 0;    // the record's hyphen
  uint32_t line_end = 0;  // the line break that ends the record line (or the border's first byte)
};

// Offsets of one list in the file text.
struct ctq_list_marks {
  uint32_t header = 0;        // the header's '*'
  uint32_t border_end = 0;    // the line break that ends "---- ---- ----" (no border: the byte before the next header)
  uint32_t after_header = 0;  // the first byte after the header line's break
  uint32_t insertion = 0;     // new records go in here: the byte before the end border (no border: the
                              // line break after the last record, or after the separator line)
  uint32_t name_first = 0;    // the first byte of the name (after '[')
  uint32_t name_last = 0;     // the last byte of the name (before ']')
  std::vector<ctq_record_marks> records;
};

// The position map: list L (1-based) is lists[L - 1], in step with the lists table.
struct ctq_position_map {
  std::vector<ctq_list_marks> lists;
};

// True when text ends whole: its last list is closed by both lines of an end border
// and its last line is no header cut short. A text cut where a program rewriting the
// file in place paused (truncated, the rest still to come) is so told wherever the cut
// falls inside a list; a list without its border before the next header is whole, as
// the walk reads it.
bool ctq_text_is_whole(std::string_view text);

// The cartotheque path: program folder, cartotheques folder, filename_list.
std::string cartotheque_path(const molk_config* cfg);

// Reads the file at path into text (a CR before an LF dropped). A missing file
// is created empty, with its notices; a file that exists but cannot be read is
// left alone. A file past kCtqFileMaxBytes is cut there, with a notice. False
// when nothing could be read (text is then empty).
bool upload_raw_file(const molk_config* cfg, byte_buffer& text, const std::string& path);

// Clears both tables and fills them from the file named by the configuration,
// in one walk over the text read, with the loader's and then the mapper's limit
// notices, as the two fills one after the other print them.
void load_all_lists_from_file(ctq_lists& lists, ctq_position_map& map, molk_config* cfg);
// Fills the lists table from (a copy of) text, with the loader's limit notices.
void upload_all_lists(ctq_lists& lists, std::string_view text, molk_config* cfg);
// Fills the position map from text, with the mapper's limit notices; the same
// walk as the lists table's, so both always hold the same lists and records.
void upload_all_lists_markers(ctq_position_map& map, std::string_view text, molk_config* cfg);
// Fills both tables from (a copy of) text in one walk, without the limit notices:
// an edit maps the very text it changes.
void load_lists_from_text_quietly(ctq_lists& lists, ctq_position_map& map, std::string_view text);
