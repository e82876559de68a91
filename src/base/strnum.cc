/*
 * Small string and number helpers, mostly in pairs: a std::string routine does the work, and a
 * char-buffer overload wraps it, copying the result back with snprintf or memcpy so the result
 * stays NUL-terminated. Name shaping filters through file_name_filter, drops or replaces bytes,
 * and trims any half UTF-8 sign at the cut. Padding counts displayed signs through
 * signs_in_multibyte_s. Digit conversions either refuse bad text with a notice and -1, or read the
 * digits held at a cap.
 */
#include "base/strnum.h"

#include <cstdio>
#include <cstring>

#include "base/colors.h"
#include "base/messages.h"
#include "base/output.h"
#include "base/paths.h"
#include "base/shown_text.h"

// A negative first counts as 0, so a negative last gives first > last and an empty dest. Example:
// "abc" with 1..10 gives end 11, cut to 3, so dest is "bc".
void copy_str_to_from(std::string& dest, std::string_view source, int first, int last) {
  dest.clear();
  if (first < 0) first = 0;
  if (first > last || static_cast<size_t>(first) >= source.size()) return;
  size_t end = static_cast<size_t>(last) + 1;
  if (end > source.size()) end = source.size();
  dest.assign(source.substr(static_cast<size_t>(first), end - static_cast<size_t>(first)));
}

// A dest_size of 0 leaves dest untouched. Otherwise snprintf writes at most dest_size - 1 bytes
// plus a NUL, so "abcdef" 0..5 into 4 bytes reads "abc".
void copy_str_to_from(char* dest, size_t dest_size, const char* source, int first, int last) {
  if (!dest) {
    console_write("\n > start symbol is NULL, it won't work\n");
    return;
  }
  if (!source) {
    console_write("\n > final symbol is NULL, it won't work\n");
    return;
  }
  if (dest_size == 0) return;
  std::string s;
  copy_str_to_from(s, source, first, last);
  std::snprintf(dest, dest_size, "%s", s.c_str());
}

void format_namestring_to_suit_path(std::string_view name, std::string& out, int limit) {
  static constexpr std::string_view kDropped = " !@#$%^&*+=[]{}\\|_:;~`'\",.></?";
  out.clear();
  // A file name never carries a control sign; the name ends at a NUL.
  const std::string safe = file_name_filter(name.substr(0, name.find('\0')), "");
  int blanks = 0;
  // stop counts input bytes, dropped ones included, not bytes written. Limit 6 gives stop 4, so
  // "abcdefgh" yields "abcd"; a limit of 2 or less gives an empty name.
  size_t stop = limit - 2 > 0 ? static_cast<size_t>(limit - 2) : 0;
  if (stop > 254) stop = 254;
  for (size_t i = 0; i < safe.size() && i < stop; ++i) {
    const char c = safe[i];
    if (c == ' ') {
      if (++blanks == 3) break;
      out.push_back('-');
    } else if (kDropped.find(c) == std::string_view::npos) {
      out.push_back(c);
    }
  }
  // A cut at the byte limit must not leave half of a sign behind.
  size_t keep = out.size();
  while (keep > 0 && (static_cast<unsigned char>(out[keep - 1]) & 0xC0) == 0x80) --keep;
  // After stepping back over continuation bytes, keep - 1 is the lead byte of the last sign, which
  // is dropped when fewer bytes are present than sign_len gives. Example: "абв" with limit 5 stops
  // after 3 bytes, only the lead of б is present, and out becomes "а".
  if (keep > 0 && static_cast<unsigned char>(out[keep - 1]) >= 0xC0) {
    size_t need = sign_len(static_cast<unsigned char>(out[keep - 1]));
    if (out.size() - (keep - 1) < need) out.resize(keep - 1);
  }
}

void format_namestring_to_suit_path(std::string_view name, char* out, int limit) {
  std::string s;
  format_namestring_to_suit_path(name, s, limit);
  if (limit > 0) std::snprintf(out, static_cast<size_t>(limit), "%s", s.c_str());
}

void cut_starting_ending_spaces(std::string& t) {
  // npos means the text is empty or all blanks. Otherwise a non-blank exists, so find_first_not_of
  // below cannot return npos.
  size_t end = t.find_last_not_of(' ');
  if (end == std::string::npos) {
    t.clear();
    return;
  }
  t.resize(end + 1);
  t.erase(0, t.find_first_not_of(' '));
}

void cut_starting_ending_spaces(char* t) {
  if (!t) return;
  std::string s(t);
  cut_starting_ending_spaces(s);
  // Trimming never lengthens the text, so size + 1 bytes fit back into the original buffer.
  std::memcpy(t, s.c_str(), s.size() + 1);
}

void zero_out_string(char* buffer, size_t n) {
  if (buffer) std::memset(buffer, 0, n);
}

std::string_view forwspace(std::string_view text, std::string& dest, uint16_t n) {
  // Counts displayed signs, not bytes: C_RED "ab" padded to 3 gets one blank. When padding happens
  // the result views dest, so dest must outlive it and stay unchanged.
  uint16_t signs = signs_in_multibyte_s(text);
  if (signs >= n) {
    dest.clear();
    return text;
  }
  dest.assign(text);
  dest.append(n - signs, ' ');
  return dest;
}

std::string_view backspace(std::string_view text, std::string& dest, uint16_t n) {
  uint16_t signs = signs_in_multibyte_s(text);
  if (signs >= n) {
    dest.clear();
    return text;
  }
  dest.assign(n - signs, ' ');
  dest.append(text);
  return dest;
}

char ch(int n) { return static_cast<char>('0' + n); }

std::string& dass(std::string& buffer, long long n) {
  buffer = std::to_string(n);
  return buffer;
}

int64_t sfr_ustr_to_long_int(const molk_config* cfg, std::string_view text) {
  size_t len = 0;
  while (len < text.size() && text[len] != '\0') ++len;
  text = text.substr(0, len);
  for (char c : text) {
    // Any non-digit refuses the text, a leading '-' included, so -1 marks only failure. An empty
    // text passes both checks and gives 0.
    if (c < '0' || c > '9') {
      fine_notify(cfg, C_RED "  > ошибка преобразования: строка '%s' содержит не-числовые знаки",
                  C_RED "  > conversion error: string '%s' contains non-number sings", text);
      return -1;
    }
  }
  uint64_t v = 0;
  // Twenty or more digits are refused before summing, so at most 19 are summed, staying below
  // 10^19, which fits uint64_t.
  bool too_large = text.size() >= 20;
  for (char c : text) {
    if (too_large) break;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  // 19 digits can still pass the signed range.
  if (too_large || v > static_cast<uint64_t>(INT64_MAX)) {
    fine_notify(cfg, C_RED "  > ошибка преобразования: строка '%s' содержит слишком большое число",
                C_RED "  > conversion error: string '%s' contains too large number", text);
    return -1;
  }
  return static_cast<int64_t>(v);
}

int64_t capped_digits_value(std::string_view text, int64_t cap) {
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    const int d = c - '0';
    // v * 10 + d stays within cap exactly when v <= (cap - d) / 10, so the test runs before the
    // multiply and nothing overflows even at INT64_MAX; once v is cap it stays cap. Example, cap
    // 4000, "4001": after "400", 3999 / 10 = 399 < 400, giving 4000.
    v = cap - d < 0 || v > (cap - d) / 10 ? cap : v * 10 + d;
  }
  return v;
}

void get_dgts_sum_in_str(std::string_view text, int32_t* out) {
  int32_t sum = 0;
  for (char c : text) {
    if (c == '\0') break;
    // Every other non-blank character counts too, as its code minus '0'. out must point to
    // writable storage.
    if (c != ' ') sum += static_cast<int32_t>(c) - '0';
  }
  *out = sum;
}

void gnomesort(int* values, int count) {
  int i = 1;
  while (i < count) {
    // i == 0 keeps the read inside the array. A swap steps i back to recheck the earlier pair. A
    // count of 0 or 1 changes nothing.
    if (i == 0 || values[i - 1] <= values[i]) {
      ++i;
    } else {
      int t = values[i];
      values[i] = values[i - 1];
      values[i - 1] = t;
      --i;
    }
  }
}
