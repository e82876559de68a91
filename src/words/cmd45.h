// Command '45', dictionary search: finds words in up to four dictionaries by
// their key digits, by letters, or by both, and shows their workings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_args.h"
#include "options/option_keys.h"

struct molk_config;
struct alphabet_record;

inline constexpr int kMaxLexems = 81;       // one query line
inline constexpr int kLexemRoom = 89;       // with the core-names expansion
inline constexpr size_t kLexemSize = 511;   // one lexem
inline constexpr size_t kQueryFieldSize = 149;  // one bracket field
inline constexpr size_t kQueryLineWidth = 2047;  // bytes of one typed line; a longer line is dropped whole
inline constexpr const char* kAllKeyDigits = "123456789";

// One parsed lexem: first key digits, second key digits and letters.
struct query_entry {
  std::string first_keys;
  std::string second_keys;
  std::string letters;
  bool empty() const { return first_keys.empty() && second_keys.empty() && letters.empty(); }
};

// The command cycle; a language changed at its prompt (or at '44' and the initial
// dictionaries writer it opens) is followed by follow. words_code, the main
// menu's code of '44', typed at the prompt runs '44' and ends the command.
void search_in_dict_command(molk_config* cfg, language_follower follow, std::string_view words_code);
// What a line typed at the search prompt asked for.
enum class query_ask : uint8_t {
  nothing,     // a refused or empty query: the prompt again
  search,      // entries hold the query
  show_dicts,  // "()" alone: the chosen dictionaries shown whole
  back,        // a back keyword, '44' run from here, or the end of input: the command ends
};
// Draws the menu, reads lines and handles keys until a query or going back.
query_ask search_in_dict_command_input(std::vector<query_entry>& entries, molk_config* cfg, language_follower follow,
                                       std::string_view words_code);
// Parses one query line into entries: search, show_dicts, or nothing when refused (with its notice).
query_ask search_in_dict__parse_query(std::string line, std::vector<query_entry>& entries, molk_config* cfg);
// Reads each chosen dictionary once, into the memory its slot kept from the line before,
// and runs every entry on each, or shows them whole when asked.
void search_in_dictionaries(query_ask ask, const std::vector<query_entry>& entries, molk_config* cfg);
// Finds the words of one entry in one dictionary and outputs their workings; returns the count.
// slot is the searched slot (1..4); 0 takes the last slot whose alphabet is a.
int find_lexem_in_dict(std::string_view first_keys, std::string_view second_keys, std::string_view letters,
                       std::string_view text, const alphabet_record* a, int alphabet_number, molk_config* cfg,
                       int slot = 0);
// Prints the output buffer and writes it to a file when asked.
void search_in_dict__output_found_words(composed header, int slot, molk_config* cfg);
// The screens.
void search_in_dict__display_menu(molk_config* cfg);
void search_in_dict__display_main_guide(molk_config* cfg);
void search_in_dict__display_queries_guide(molk_config* cfg);

// Slot n (1..4): its file name, alphabet number and menu label.
std::string_view search_slot_file(const molk_config* cfg, int n);
int search_slot_alphabet(const molk_config* cfg, int n);
void set_search_slot_alphabet(molk_config* cfg, int n, int alphabet);
// Sets each slot's alphabet to the stamp its file carries (read-only alphabets are not kept
// in the configuration files), so that queries are checked against the right letters. A
// file is read no further than its head unless the head holds no stamp at all.
void sync_search_slot_alphabets(molk_config* cfg);
