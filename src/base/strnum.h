// Small string and number routines: copies, trims, padding by displayed signs,
// file-name-safe names, and conversions between digit texts and integers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct molk_config;

// dest = source bytes first..last (both included); nothing when first > last
// or first lies past the source; last is cut at the source's end.
void copy_str_to_from(std::string& dest, std::string_view source, int first, int last);
// The same into a fixed buffer of dest_size bytes (cut to fit); a null dest or
// source prints its notice and copies nothing.
void copy_str_to_from(char* dest, size_t dest_size, const char* source, int first, int last);

// File-name-safe copy of a name: control signs (file_name_filter) and the bytes
// of " !@#$%^&*+=[]{}\|_:;~`'",.></?" are dropped except that the first two
// blanks become '-'; stops at the third blank, at a NUL, at the end, or when the
// position reaches limit - 2 or 254.
void format_namestring_to_suit_path(std::string_view name, std::string& out, int limit);
void format_namestring_to_suit_path(std::string_view name, char* out, int limit);

// Removes trailing, then leading blanks (only ' '), in place.
void cut_starting_ending_spaces(std::string& text);
void cut_starting_ending_spaces(char* text);
// Zeroes n bytes.
void zero_out_string(char* buffer, size_t n);

// When text has fewer than n displayed signs: dest = text padded with blanks to
// n signs, returned; otherwise text itself.
std::string_view forwspace(std::string_view text, std::string& dest, uint16_t n);
// As forwspace, with the blanks before the text.
std::string_view backspace(std::string_view text, std::string& dest, uint16_t n);

// Character of the digit value n.
char ch(int n);
// Decimal text of n in buffer; returns it.
std::string& dass(std::string& buffer, long long n);
// Decimal value of a digit text; empty gives 0; a non-digit, 20 or more digits,
// or a value past the 64-bit signed range give -1 with a red notice.
int64_t sfr_ustr_to_long_int(const molk_config* cfg, std::string_view text);
// The number spelled by the digit characters of text (others skipped), held at
// cap (0 <= cap): a larger number, however many digits it has, reads as cap, so
// that no typed number wraps into a small one. 0 when there are no digits.
int64_t capped_digits_value(std::string_view text, int64_t cap);
// *out = the sum of (character - '0') over every non-blank character.
void get_dgts_sum_in_str(std::string_view text, int32_t* out);
// Sorts ascending in place.
void gnomesort(int* values, int count);
