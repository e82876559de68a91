// The three quotation sets (dark, light, neutral) and the quote printers.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"

// One quote: scripture reference and text, Russian and English.
struct quote_entry {
  std::string ru_source;
  std::string ru_text;
  std::string en_source;
  std::string en_text;
};

// One set of quotes with its credit line.
struct quote_set {
  const char* ru_credit;
  const char* en_credit;
  std::vector<quote_entry> quotes;
  int16_t count() const { return static_cast<int16_t>(quotes.size()); }
};

inline constexpr int kMaxQuoteSelection = 200;  // numbers taken from one selection text

const quote_set& quoteset_1__dark();
const quote_set& quoteset_2__light();
const quote_set& quoteset_3__neutral();

// Parses an embedded set text; malformed entries are skipped.
std::vector<quote_entry> parse_quote_set(std::string_view text);

// Reads a selection such as "3 5 12 40": the set (1 dark, 2 light, 3 neutral)
// and the quote numbers; false when the text names no set.
bool parse_quote_selection(std::string_view selection, int* set_number, std::vector<int>* numbers);

// Prints the quote of the given index (past the end: the last one) in the language of cfg.
void print_certain_quote(const molk_config* cfg, const quote_set& set, int16_t index);
// Prints one quote of the set chosen at random.
void print_random_quote(const molk_config* cfg, const quote_set& set);
// "not-styled", "styled" or "certain" choice of sets; another mode prints nothing.
void print_quote(std::string_view mode, std::string_view selection, molk_config* cfg);
void print_random_style_random_quote(molk_config* cfg, const quote_set& dark, const quote_set& light,
                                     const quote_set& neutral);
void print_random_styled_one_quote(molk_config* cfg, const quote_set& dark, const quote_set& light,
                                   const quote_set& neutral);
void print_certain_style_certain_quote(molk_config* cfg, const quote_set& dark, const quote_set& light,
                                       const quote_set& neutral, std::string_view selection);
// Quote 74 of the dark set, shown on a first run.
void display_first_time_quote(const molk_config* cfg);
