// Digit reductions and signs: pair reduction, pyramids, the objective,
// subjective and false-symbolisation signs of digit strings and integers, and
// the krone of a pyramid. Pure functions on digit strings; nothing allocates.
#pragma once
#include <cstdint>
#include <string_view>

// Limits the callers keep to; longer arguments are cut, never overrun.
inline constexpr size_t kSignWorkLen = 95;       // pyramids on a copy reduce at most this many digits
inline constexpr size_t kSimpleSinductLen = 48;  // simple_sinduct_digital_string reduces at most this many
inline constexpr int kRowTableLen = 401;         // row width of the non_simple_* reductions
inline constexpr uint16_t kMaxRowWidth = 65535;  // widest row of a caller's row block

// The "no sign" value: the objective sign of an empty string (and so the krone
// objective sign of one digit). Adding '0' to it gives the NUL character.
inline constexpr int kNoSign = -48;

// Two digits reduced to one: (a + b) div 10 + (a + b) mod 10.
int pair_reduct(int a, int b);

// Sum of (character - '0') over the string, wrapping in 16 bits; 0 for "".
uint16_t sum_sfrs_of_str(std::string_view digits);
// Apex of the pyramid of the decimal text of value (printed as signed 32-bit).
int simple_sinduct_integer(uint32_t value);
// Apex of the pyramid of at most the first 48 digits; 0 for "".
int simple_sinduct_digital_string(std::string_view digits);
// Objective sign: apex of the pyramid of the first 95 digits; kNoSign for "".
int obj_sign_of_str(std::string_view digits);
// Objective sign of the decimal text of value.
int obj_sign_of_int(uint32_t value);
// Subjective sign: objective sign of the decimal text of the digit sum; 0 for "".
int subj_sign_of_str(std::string_view digits);
// False-symbolisation sign: the digit sum summed again down to one digit.
int false_symbolisation_sign_of_str(std::string_view digits);

// Row blocks: w rows of w bytes, row k at block + k*w, row 0 filled and the
// rest zero-filled by the caller. Each returns 1.
// Writes the pyramid of row 0 into rows 1, 2, ...
int create_tritrix(char* block, uint16_t w);
// Writes into each next row the decimal digit sum of the row above, down to one digit.
int create_archain(char* block, uint16_t w);
// Writes the digit sum of row 0 into row 1 and the pyramid of row 1 below it.
int create_sumsint(char* block, uint16_t w);
// As create_tritrix, but a pair adding up to exactly 10 gives '0'.
int create_true_krone(char* block, uint16_t w);
// The same three reductions on a block of 401 rows of 401 bytes.
int non_simple_sinduct_digital_string(char* block);
int non_simple_reduct_digital_string(char* block);
int non_simple_sumsint_digital_string(char* block);

// Krone: sum over all pyramid rows of the first 95 digits, apex row included,
// of each row's digit sum.
uint16_t sum_of_krone(std::string_view digits);
// Krone subjective sign: objective sign of the krone sum.
int subj_sign_of_krone(std::string_view digits);
// Krone objective sign: objective sign of the string of the objective signs of
// the digit sums of the rows of two or more digits; kNoSign for one digit.
int obj_sign_of_krone(std::string_view digits);

// The character of a sign for a record field: '0' + sign (NUL for kNoSign).
char sign_char(int sign);
// The text of a sign for a row: its digit, or "" for the "no sign" value, so
// that the rest of the row is kept.
std::string_view sign_text(int sign);
