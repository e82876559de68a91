// Editing the cartotheque from the '77' prompt: a new empty list ("nl:"), the
// filling loop that adds records to a list ("ad") and the deletion of the
// records a query names ("del"). Each change is a whole-file edit (see
// platform_edit_file): made on the whole file text as it is on disk and written
// back at once through a new file renamed over the old one, only while the file
// at the path is still the one read; a file that cannot be read whole, or whose
// text is not whole (a list left open, a record cut), is never written back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct molk_config;
struct ctq_lists;
struct ctq_position_map;

inline constexpr int kRecordMaxUnits = 8;          // a ninth unit refuses the record
inline constexpr size_t kRecordMaxUnitDigits = 22;  // a longer run of digits refuses the record
inline constexpr size_t kRecordMaxName = 190;       // a longer name refuses the record
inline constexpr int kListNumberDigits = 5;         // "ad 3", "tl 7": at most this many digits are read

// Appends an empty list named by the text after the first colon of input. The file
// is read over the memory of the tables, which the caller loads again afterwards
// (as it does after a deletion).
void add_new_list_to_file_subcmd(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg);
// Where the filling loop leaves the user.
enum class filling_end : uint8_t {
  to_prompt,      // back at the cartotheque prompt
  leave_command,  // "bb" or the end of input: '77' ends
};
// The filling loop, starting with the list numbered by the digits of input
// (list 1 when none). It reloads the tables after every change.
filling_end add_date_to_list_subcmd(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg);
// Deletes the records named by the query after the first blank of input, each
// once, all as numbered before the deletion; nothing when any of them is missing.
void delete_from_list_subcmd(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg);

// The record line a typed line adds: "\n- ", the units joined by ".", " : ",
// the name and a blank. Units are runs of 2 to 22 digits separated by blanks or
// the signs . / - :, which may also stand before the name. A record without a
// name gets the no-name mark of the language of cfg. The record is read as it
// will be drawn, by the same reader under the settings in force (the first units
// order, the name type, the calendar), so that no record that cannot be drawn is
// ever added. Empty when the line is refused; the refusal has been printed (for
// a mark that cannot be drawn, the notice its drawing would give).
std::string record_line_from_typed(std::string_view line, molk_config* cfg);
