/*
 * Matches typed input against keywords and candidate lists, and runs small byte tests on text. The
 * in_x_* functions all use first_fitting, which tries candidates in order up to n and returns the
 * 1-based position of the first that fits; they differ only in what fitting means.
 */
#include "base/keywords.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/colors.h"
#include "base/output.h"

int go_back(std::string_view t) { return t == "b" || t == "B" || t == "и" || t == "И"; }

// "исх" is three Cyrillic letters of two UTF-8 bytes each, so kDefaultKeywordBytes must be 6.
static_assert(std::string_view("исх").size() == kDefaultKeywordBytes);

int do_deft(std::string_view t) {
  return t == "def" || t == "DEF" || t == "исх" || t == "ИСХ" || t == "вуа" || t == "ВУА" || t == "bc[" ||
         t == "BC[";
}

int match(std::string_view a, std::string_view b) { return a == b; }

namespace {
// Walks at most n candidates, returning the 1-based number of the first that fits.
template <class F>
int first_fitting(int n, std::initializer_list<std::string_view> cands, F fits) {
  int i = 0;
  for (std::string_view c : cands) {
    // Candidates past n are never tried, even ones that would fit.
    if (i >= n) break;
    ++i;
    if (fits(c)) return i;
  }
  return 0;
}
}  // namespace

int in_x_match_l(int n, std::string_view text, std::initializer_list<std::string_view> cands) {
  return first_fitting(n, cands, [&](std::string_view c) { return c == text; });
}

int in_x_match_len_l(int n, std::string_view text, size_t len, std::initializer_list<std::string_view> cands) {
  // substr clamps to each side's length, so with len 2 "abcd" matches "abzz" on "ab".
  return first_fitting(n, cands, [&](std::string_view c) { return c.substr(0, len) == text.substr(0, len); });
}

int in_x_match_len2_l(int n, std::string_view text, std::initializer_list<std::string_view> cands) {
  // Empty candidates are skipped, since every text starts with one.
  int k = first_fitting(n, cands, [&](std::string_view c) { return !c.empty() && text.starts_with(c); });
  if (k == 0) return 0;
  // The result is a byte length, not a position: "ч" begins "чего" and gives 2.
  return static_cast<int>(std::data(cands)[k - 1].size());
}

int in_x_find_l(int n, std::string_view text, std::initializer_list<std::string_view> cands) {
  return first_fitting(n, cands, [&](std::string_view c) { return text.find(c) != std::string_view::npos; });
}

int is_string_in_pile(std::string_view needle, std::string_view text) {
  return text.find(needle) != std::string_view::npos;
}

int f_ch_in_s(int c, std::string_view text) {
  // Any value outside 33..126, the blank included, prints a fatal message and exits with code 1.
  if (c < 33 || c > 126) {
    console_write(molk_strf(C_RED "> fatal error: " C_BLUE "f_ch_in_s() :: /**/uint8_t/**/ key(%d) is out of bounds(33-126)\n\n" C_RESET, c));
    std::fflush(stdout);
    std::exit(1);
  }
  return text.find(static_cast<char>(c)) != std::string_view::npos;
}

int f_ch_in_s(int c, const char* text) {
  if (!text) {
    f_ch_in_s(c, std::string_view());  // the bounds check holds with no text too
    return 0;
  }
  return f_ch_in_s(c, std::string_view(text));
}

int symbol_amnt_in_str(std::string_view one_char, std::string_view text) {
  // Only the first byte of one_char is counted, so a multi-byte sign counts its lead byte alone.
  if (one_char.empty()) return 0;
  int n = 0;
  for (char c : text)
    if (c == one_char[0]) ++n;
  return n;
}

int is_n(int b) { return b >= '0' && b <= '9'; }
int is_n1(int b) { return b >= '1' && b <= '9'; }
