// Keyword and text tests of typed input: every keyword matches a whole typed
// line exactly, in the listed forms only.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

// 1 for "b", "B", "и", "И" (go back), else 0.
int go_back(std::string_view text);
// 1 for "def", "DEF", "исх", "ИСХ", "вуа", "ВУА", "bc[", "BC[" (restore the default), else 0.
int do_deft(std::string_view text);
// Bytes of the longest of those forms: a reader of fewer bytes would never see it.
inline constexpr size_t kDefaultKeywordBytes = 6;
// 1 when the two texts are equal.
int match(std::string_view a, std::string_view b);

// 1-based number of the first of the first n candidates equal to text, else 0.
int in_x_match_l(int n, std::string_view text, std::initializer_list<std::string_view> cands);
// As in_x_match, comparing only the first len bytes.
int in_x_match_len_l(int n, std::string_view text, size_t len, std::initializer_list<std::string_view> cands);
// Byte length of the first candidate that begins text, else 0.
int in_x_match_len2_l(int n, std::string_view text, std::initializer_list<std::string_view> cands);
// 1-based number of the first candidate found anywhere inside text, else 0.
int in_x_find_l(int n, std::string_view text, std::initializer_list<std::string_view> cands);

template <class... S>
int in_x_match(int n, std::string_view text, const S&... cands) {
  return in_x_match_l(n, text, {std::string_view(cands)...});
}
template <class... S>
int in_x_match_len(int n, std::string_view text, size_t len, const S&... cands) {
  return in_x_match_len_l(n, text, len, {std::string_view(cands)...});
}
template <class... S>
int in_x_match_len2(int n, std::string_view text, const S&... cands) {
  return in_x_match_len2_l(n, text, {std::string_view(cands)...});
}
template <class... S>
int in_x_find(int n, std::string_view text, const S&... cands) {
  return in_x_find_l(n, text, {std::string_view(cands)...});
}

// 1 when needle occurs in text.
int is_string_in_pile(std::string_view needle, std::string_view text);
// 1 when the byte c occurs in text, 0 when not or when text is null; a c outside
// printable ASCII (33..126) ends the process (exit code 1).
int f_ch_in_s(int c, const char* text);
int f_ch_in_s(int c, std::string_view text);
// How many times the first byte of one_char occurs in text.
int symbol_amnt_in_str(std::string_view one_char, std::string_view text);
// 1 for '0'..'9'.
int is_n(int byte);
// 1 for '1'..'9'.
int is_n1(int byte);
