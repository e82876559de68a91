// Editing the cartotheque from the '77' prompt: a new empty list ("nl:"), the
// filling loop that adds records to a list ("ad") and the deletion of the
// records a query names ("del"). Each change goes to the file at once; the
// command reloads its tables afterwards.
#pragma once
#include <string>
#include <string_view>

struct molk_config;
struct ctq_lists;
struct ctq_position_map;

// Appends an empty list named by the text after the first colon of input.
void add_new_list_to_file_subcmd(std::string_view input, molk_config* cfg);
// The filling loop, starting with the list numbered by the digits of input
// (list 1 when none). It reloads the tables after every change. On return
// input holds "-" (back to the cartotheque prompt) or "b" (leave the command).
void add_date_to_list_subcmd(std::string& input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg);
// Deletes the records named by the query after the first blank of input.
void delete_from_list_subcmd(std::string_view input, ctq_lists& lists, ctq_position_map& map, molk_config* cfg);
