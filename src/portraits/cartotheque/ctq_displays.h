// The list displays of command '77': the headers of every list, and every list
// or the lists a query chooses, with their records.
#pragma once
#include <string_view>

struct molk_config;
struct ctq_lists;

// The number and name of every list.
void sh_list_headers_subcmd(const ctq_lists& lists, molk_config* cfg);
// Every list with its records when input holds no digit 1 to 9; otherwise the
// input from that digit on is a query, and each entry's list is shown with the
// records it asks for (a number that names no record shows an empty text).
void show_lists_subcmd(std::string_view input, const ctq_lists& lists, molk_config* cfg);
