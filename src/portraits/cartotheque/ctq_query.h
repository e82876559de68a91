// Cartotheque queries: a line such as "3: 2 5 1", "1-9" or "3 14 33 : 4 7 1 8"
// turned into a table of lists with their record numbers. Drawing, the chosen
// lists display and the deletion of records all take this table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct molk_config;
struct ctq_lists;

inline constexpr int kQueryMaxParts = 50;     // more comma-separated parts empty the table, with a notice
inline constexpr int kQueryMaxEntries = 90;   // entries past the 90th are left out, with a notice
inline constexpr int kQueryMaxRecords = 300;  // record numbers past the 300th of an entry are left out, with a notice
inline constexpr uint32_t kQueryNumberCap = 999'999'999;  // a longer number reads as this (beyond every bound)

// One entry: a list and the record numbers asked of it, in the order asked.
// The numbers are not checked against the list; 0 or a number past its last
// record names no record.
struct ctq_query_entry {
  uint32_t list = 0;
  std::vector<uint32_t> records;
};
using ctq_query_table = std::vector<ctq_query_entry>;

// Parses text into table (emptied first), reading lists to expand whole lists.
// An empty table means nothing to do; refusals print their notices. Parts and
// their sides are as long as the typed line: the bounds that count are those
// of the table, each reported when reached.
void parse_all_lexems(std::string_view text, ctq_query_table& table, const ctq_lists& lists, molk_config* cfg);

// The numbers of a text of digits and blanks, in order: each run of digits is
// one number, however many blanks stand between them.
std::vector<std::string> create_char_arr_of_digs_only_tokens(std::string_view text);
