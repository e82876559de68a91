// What the printers' sign-at-a-time reference tests share: plain readings of
// escapes, signs and blanks, one step at a time, and random coloured UTF-8 text.
#pragma once
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "base/colors.h"
#include "base/test_only.h"
#include "base/text_args.h"

namespace wrap_ref {

inline bool ref_at_end(std::string_view t, size_t p) { return p >= t.size() || t[p] == '\0'; }

inline size_t ref_escape_len(std::string_view t, size_t p) {
  if (t[p] != kEsc) return 0;
  if (t.substr(p, 4) == std::string_view(kResetEscape)) return 4;
  if (p + 1 < t.size() && t[p + 1] == '[') return t.size() - p < 7 ? t.size() - p : 7;
  return 1;
}

inline size_t ref_sign_len(std::string_view t, size_t p) {
  unsigned char b = static_cast<unsigned char>(t[p]);
  size_t n = b >= 0xF0 && b <= 0xF7 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC0 && b <= 0xDF ? 2 : 1;
  return p + n > t.size() ? t.size() - p : n;
}

// Only escapes up to the end: a line end there gets no indent.
inline bool ref_only_escapes_left(std::string_view t, size_t p) {
  while (!ref_at_end(t, p)) {
    const size_t e = ref_escape_len(t, p);
    if (e == 0) return false;
    p += e;
  }
  return true;
}

inline bool ref_opens(unsigned char b) { return b < 0x80 || (b >= 0xC0 && b <= 0xF7); }

// The directive at t[p] as the printers read it: 'd', 'f', 'c' or 's' with an
// argument left, '%' for a '%' before any other sign (that sign is printed), 0
// for plain text (a literal, no '%', or a directive without its argument).
inline char ref_directive(std::string_view t, size_t p, bool literal, size_t next, size_t count) {
  if (literal || t[p] != '%' || ref_at_end(t, p + 1)) return 0;
  const char d = t[p + 1];
  if (d == 'd' || d == 'f' || d == 'c' || d == 's') return next < count ? d : 0;
  return '%';
}

// A "%d" or "%f" argument as the printers write it.
inline std::string ref_number(char d, const pr_arg& v) {
  char buf[64];
  if (d == 'd')
    std::snprintf(buf, sizeof buf, "%lld", v.as_int());
  else
    std::snprintf(buf, sizeof buf, "%.2f", v.as_double());
  return buf;
}

inline bool ref_blank(char c) { return c == ' ' || c == '\n'; }

// The shown signs around the space at p, escapes looked past, are neither blanks
// nor line ends, and there is one on each side.
inline bool ref_between_shown_signs(std::string_view t, size_t p) {
  size_t q = 0, before = 0;  // before: position after the last shown byte before p
  while (q < p) {
    const size_t e = ref_escape_len(t, q);
    q += e ? e : 1;
    if (!e) before = q;
  }
  if (before == 0 || ref_blank(t[before - 1])) return false;
  size_t r = p + 1;
  while (!ref_at_end(t, r) && ref_escape_len(t, r)) r += ref_escape_len(t, r);
  return !ref_at_end(t, r) && !ref_blank(t[r]);
}

// True when the space at p breaks a line at column col: looking ahead while the
// line has room reaches its end before a blank or the text's end.
inline bool ref_reaches_end(std::string_view t, size_t p, unsigned col, unsigned width) {
  unsigned looked = 0;
  for (size_t q = p + 1; !ref_at_end(t, q);) {
    if (const size_t e = ref_escape_len(t, q)) {
      q += e;
      continue;
    }
    ++looked;
    if (col + looked >= width) return true;
    if (ref_blank(t[q])) return false;
    q += ref_sign_len(t, q);
  }
  return false;
}

inline uint16_t ref_count(std::string_view t) {
  uint16_t n = 0;
  for (size_t p = 0; !ref_at_end(t, p);) {
    if (size_t e = ref_escape_len(t, p)) {
      p += e;
      continue;
    }
    if (ref_opens(static_cast<unsigned char>(t[p]))) ++n;
    p += ref_sign_len(t, p);
  }
  return n;
}

inline std::string esc(const char* code) { return std::string(1, kEsc) + "[" + code + "m"; }

struct text_maker {
  std::mt19937 rng;
  bool with_percent;

  int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  std::string sign() {
    static const char* const kSigns[] = {"a", "Z", "7", "ж", "Ё", "•", "∆", "ᴪ", "𝄞", "\t", "(", "'", "|"};
    int r = pick(100);
    if (r < 2) return std::string(1, static_cast<char>(0x80 + pick(64)));  // a byte that opens no sign
    if (r < 3) return "\xF8";
    if (r < 5 && with_percent) return "%";
    return kSigns[pick(13)];
  }
  std::string escape() {
    static const char* const kCodes[] = {"0", "0;31", "1;36", "0;32"};
    int r = pick(10);
    if (r == 0) return std::string(1, kEsc) + "x";  // a lone ESC
    return esc(kCodes[pick(4)]);
  }
  std::string word() {
    int n = pick(10) == 0 ? 60 + pick(150) : 1 + pick(12);  // now and then longer than any line
    std::string w;
    for (int i = 0; i < n; ++i) {
      if (pick(15) == 0) w += escape();
      w += sign();
    }
    return w;
  }
  std::string separator() {
    static const char* const kSeps[] = {" ", " ", " ", " ", " ", " ", "  ", "\n", " \n", "\n\n", "\t", " \t "};
    std::string s = kSeps[pick(12)];
    if (pick(6) == 0) s = escape() + s;  // escapes at line ends
    if (pick(6) == 0) s += escape();
    return s;
  }
  std::string text(size_t bytes) {
    std::string t;
    while (t.size() < bytes) t += word() + separator();
    int end = pick(8);
    if (end == 0) t += "\xD0";         // a sign cut at the end
    if (end == 1) t += std::string(1, kEsc) + "[0";  // an escape cut at the end
    if (end == 2) t += esc("0");       // an escape closing the text
    if (end == 3) t.insert(t.size() / 2, 1, '\0');  // text ends at a zero byte
    return t;
  }
};

// Lines of about a line's width, as a portrait is made of: each one the line's
// width give or take a few signs, with the bytes that swallow a line end (a lead
// byte or an escape just before it) and empty lines among them.
inline std::string lines_near_width(text_maker& mk, size_t bytes, int line_width) {
  std::string t;
  while (t.size() < bytes) {
    const int signs = line_width - 4 + mk.pick(9);
    const bool plain = mk.pick(2) == 0;  // plain ASCII, as most portrait lines are
    for (int i = 0; i < signs; ++i) {
      if (!plain && mk.pick(12) == 0) t += mk.escape();
      t += mk.pick(5) == 0 ? " " : plain ? std::string(1, static_cast<char>('a' + mk.pick(26))) : mk.sign();
    }
    const int end = mk.pick(40);
    if (end == 0) t += "\xD0";                        // a lead byte takes the line end with it
    if (end == 1) t += std::string(1, kEsc) + "[0";   // so does an escape cut short
    if (end == 2) t += std::string(1, kEsc) + "[1;3";
    if (end == 3) t += esc("0;31");                  // an escape at the line's end
    t += mk.pick(10) == 0 ? "\n\n" : "\n";
    // The escapes cut short end inside these signs, so a shown sign follows them:
    // the printer looks back over escapes by their closing 'm' only.
    if (end == 1 || end == 2) t += "Qxyzw";
  }
  return t;
}

}  // namespace wrap_ref
