// Drawing the portraits of cartotheque records: one record, one list, every
// list ("++") and the records a query names, each through the portrait
// building of command '55'. With '+' and writing style 1 every portrait of one
// drawing goes into one file named by the drawing and the time it started.
#pragma once
#include <string>
#include <string_view>

struct molk_config;
struct chronomark;
struct ctq_lists;

// Parses a record text into cm: the units before " : " in the first name order
// (smallest unit first), whatever order is active, and the name after it. A
// text without " : " is parsed whole. 1 when it parsed, else 0 (the parser has
// said why).
int parse_one_date_from_list(std::string_view record, chronomark* cm, molk_config* cfg);
// Parses a record and draws its portrait; 1 when it parsed, else 0.
int decyph_one_date_from_list(molk_config* cfg, std::string_view record);

// Draws every record of list n; a record that does not parse ends the list.
void decyph_one_list(int n, const ctq_lists& lists, molk_config* cfg);
// Draws every record of every list ("++").
void decyph_all_lists_subcmd(const ctq_lists& lists, molk_config* cfg);
// Draws the records a query names, in its order; a record that does not parse
// ends the query, a number that names no record is reported and passed over.
void decyph_query_subcmd(std::string_view input, const ctq_lists& lists, molk_config* cfg);

// The one-file name of a drawing: with writing on and style 1, list_output_name
// and filename_decyph_1by1 become the label with the date and time for the
// drawing; both come back when it ends, however it ends. Whether the name was
// set is remembered at the start, so a portrait that changes the writing style
// meanwhile cannot keep it.
class one_file_name_guard {
 public:
  one_file_name_guard(molk_config* cfg, std::string_view label);
  ~one_file_name_guard();
  one_file_name_guard(const one_file_name_guard&) = delete;
  one_file_name_guard& operator=(const one_file_name_guard&) = delete;

 private:
  molk_config* cfg_;
  bool set_ = false;
  std::string saved_;
};
