#include "numerology/signs.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// A digit value as the reductions see it: the character code minus 48.
// The decimal text of v in buf, as "%d" / "%u" would print it (buf holds 12 bytes).
template <class Int>
std::string_view decimal(char (&buf)[12], Int v) {
  return std::string_view(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
}

int digit_of(char c) { return static_cast<unsigned char>(c) - '0'; }

char char_of(int v) { return static_cast<char>('0' + v); }

// Reduces v[0..n) to its apex in place; n > 0.
int apex_in_place(int* v, size_t n) {
  for (; n > 1; --n)
    for (size_t j = 0; j + 1 < n; ++j) v[j] = pair_reduct(v[j], v[j + 1]);
  return v[0];
}

// Apex of the pyramid of at most `limit` characters of digits; `empty` for "".
int apex_of(std::string_view digits, size_t limit, int empty) {
  int v[kSignWorkLen];
  const size_t n = digits.size() < limit ? digits.size() : limit;
  if (n == 0) return empty;
  for (size_t j = 0; j < n; ++j) v[j] = digit_of(digits[j]);
  return apex_in_place(v, n);
}

// Length of the zero-terminated row, never looking past w bytes.
size_t row_len(const char* row, size_t w) {
  const void* end = std::memchr(row, 0, w);
  return end ? static_cast<const char*>(end) - row : w;
}

// Writes the pyramid of row `first` into the rows below it, within `rows` rows.
void tritrix_rows(char* block, size_t w, size_t rows, size_t first, bool true_krone) {
  for (size_t k = first; k + 1 < rows; ++k) {
    const char* row = block + k * w;
    char* next = block + (k + 1) * w;
    if (row[0] == 0) break;
    for (size_t j = 0; j + 1 < w && row[j + 1] != 0; ++j) {
      const int a = digit_of(row[j]), b = digit_of(row[j + 1]);
      next[j] = (true_krone && a + b == 10) ? '0' : char_of(pair_reduct(a, b));
    }
  }
}

// Writes the decimal text of value into a row of w bytes (cut to fit).
void write_number(char* row, size_t w, unsigned value) {
  if (w == 0) return;
  std::snprintf(row, w, "%u", value);
}

void archain_rows(char* block, size_t w, size_t rows) {
  for (size_t k = 0; k + 1 < rows; ++k) {
    const char* row = block + k * w;
    const size_t len = row_len(row, w);
    if (len < 2) break;
    write_number(block + (k + 1) * w, w, sum_sfrs_of_str(std::string_view(row, len)));
  }
}

void sumsint_rows(char* block, size_t w, size_t rows) {
  if (rows < 2) return;
  const size_t len = row_len(block, w);
  write_number(block + w, w, sum_sfrs_of_str(std::string_view(block, len)));
  tritrix_rows(block, w, rows, 1, false);
}

}  // namespace

int pair_reduct(int a, int b) { return (a + b) / 10 + (a + b) % 10; }

uint16_t sum_sfrs_of_str(std::string_view digits) {
  uint16_t sum = 0;
  for (char c : digits) sum = static_cast<uint16_t>(sum + digit_of(c));
  return sum;
}

int simple_sinduct_integer(uint32_t value) {
  char text[12];
  return apex_of(decimal(text, static_cast<int32_t>(value)), kSignWorkLen, 0);
}

int simple_sinduct_digital_string(std::string_view digits) { return apex_of(digits, kSimpleSinductLen, 0); }

int obj_sign_of_str(std::string_view digits) { return apex_of(digits, kSignWorkLen, kNoSign); }

int obj_sign_of_int(uint32_t value) {
  char text[12];
  return obj_sign_of_str(decimal(text, value));
}

int subj_sign_of_str(std::string_view digits) {
  char text[12];
  return obj_sign_of_str(decimal(text, static_cast<unsigned>(sum_sfrs_of_str(digits))));
}

int false_symbolisation_sign_of_str(std::string_view digits) {
  uint16_t s = sum_sfrs_of_str(digits);
  while (s > 9) {
    char text[12];
    s = sum_sfrs_of_str(decimal(text, static_cast<unsigned>(s)));
  }
  return s;
}

int create_tritrix(char* block, uint16_t w) {
  tritrix_rows(block, w, w, 0, false);
  return 1;
}

int create_archain(char* block, uint16_t w) {
  archain_rows(block, w, w);
  return 1;
}

int create_sumsint(char* block, uint16_t w) {
  sumsint_rows(block, w, w);
  return 1;
}

int create_true_krone(char* block, uint16_t w) {
  tritrix_rows(block, w, w, 0, true);
  return 1;
}

int non_simple_sinduct_digital_string(char* block) {
  tritrix_rows(block, kRowTableLen, kRowTableLen, 0, false);
  return 1;
}

int non_simple_reduct_digital_string(char* block) {
  archain_rows(block, kRowTableLen, kRowTableLen);
  return 1;
}

int non_simple_sumsint_digital_string(char* block) {
  sumsint_rows(block, kRowTableLen, kRowTableLen);
  return 1;
}

namespace {

// Walks the pyramid of the first 95 digits row by row, from row 0 to the apex.
template <class Visit>
void for_each_krone_row(std::string_view digits, Visit visit) {
  char row[kSignWorkLen + 1] = {};
  size_t n = digits.size() < kSignWorkLen ? digits.size() : kSignWorkLen;
  if (n > 0) std::memcpy(row, digits.data(), n);
  for (; n > 0; --n) {
    visit(std::string_view(row, n));
    for (size_t j = 0; j + 1 < n; ++j) row[j] = char_of(pair_reduct(digit_of(row[j]), digit_of(row[j + 1])));
  }
}

}  // namespace

uint16_t sum_of_krone(std::string_view digits) {
  // At most 9 x (95 + 94 + ... + 1) = 41,040: an unsigned 16-bit total never wraps.
  uint16_t total = 0;
  for_each_krone_row(digits, [&](std::string_view row) { total = static_cast<uint16_t>(total + sum_sfrs_of_str(row)); });
  return total;
}

int subj_sign_of_krone(std::string_view digits) { return obj_sign_of_int(sum_of_krone(digits)); }

int obj_sign_of_krone(std::string_view digits) {
  char signs[kSignWorkLen + 1] = {};
  size_t count = 0;
  for_each_krone_row(digits, [&](std::string_view row) {
    if (row.size() >= 2 && count < kSignWorkLen) signs[count++] = char_of(obj_sign_of_int(sum_sfrs_of_str(row)));
  });
  return obj_sign_of_str(std::string_view(signs, count));
}

char sign_char(int sign) { return char_of(sign); }

std::string_view sign_text(int sign) {
  static constexpr char kDigits[] = "0123456789";
  if (sign < 0 || sign > 9) return {};
  return std::string_view(kDigits + sign, 1);
}
