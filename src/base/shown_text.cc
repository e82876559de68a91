#include "base/shown_text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/text_args.h"
#include "base/word_bytes.h"

namespace {

bool between(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

// Byte length of the well-formed UTF-8 sign at text[0] (0 when it is malformed:
// a stray continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF, a lead byte never used, or a sign cut by the end of text).
size_t well_formed_len(std::string_view t) {
  const unsigned char b0 = static_cast<unsigned char>(t[0]);
  if (b0 < 0x80) return 1;
  size_t n = 0;
  unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
  if (between(b0, 0xC2, 0xDF)) {
    n = 2;
  } else if (between(b0, 0xE0, 0xEF)) {
    n = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (between(b0, 0xF0, 0xF4)) {
    n = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (t.size() < n || !between(static_cast<unsigned char>(t[1]), lo, hi)) return 0;
  for (size_t i = 2; i < n; ++i)
    if (!between(static_cast<unsigned char>(t[i]), 0x80, 0xBF)) return 0;
  return n;
}

}  // namespace

bool control_sign(std::string_view text, size_t* len) {
  *len = 0;
  if (text.empty()) return false;
  const unsigned char b0 = static_cast<unsigned char>(text[0]);
  const size_t n = well_formed_len(text);
  *len = n == 0 ? 1 : n;
  if (n == 0) return true;
  if (n == 1) return b0 < 0x20 || b0 == 0x7F;
  // U+0080..U+009F are C2 80..C2 9F.
  return n == 2 && b0 == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F;
}

bool holds_control_sign(std::string_view text, bool keep_line_breaks) {
  size_t p = 0;
  const size_t n = text.size();
  while (p < n) {
    // Plain printable ASCII and the two-byte signs of the Cyrillic, Greek and
    // Hebrew words, the bulk of every text, need no closer look. The ASCII goes
    // up to eight bytes at a time: all before the first byte below 0x20, of 0x7F
    // or above (the lowest marked byte; a borrow marks only bytes after it).
    if (n - p >= 8) {
      uint64_t w;
      std::memcpy(&w, text.data() + p, 8);
      const uint64_t del = w ^ (kEveryByte * 0x7F);
      const uint64_t marked = ((w - kEveryByte * 0x20) & ~w & kHighBits) | ((del - kEveryByte) & ~del & kHighBits) |
                              (w & kHighBits);
      unsigned plain = marked ? static_cast<unsigned>(std::countr_zero(marked)) / 8 : 8;
      if constexpr (std::endian::native != std::endian::little) plain = marked ? 0 : 8;
      p += plain;
      if (plain == 8) continue;
    }
    const auto b = static_cast<unsigned char>(text[p]);
    if (b >= 0x20 && b < 0x7F) {
      ++p;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF && p + 1 < n) {
      const auto c = static_cast<unsigned char>(text[p + 1]);
      if (between(c, b == 0xC2 ? 0xA0 : 0x80, 0xBF)) {  // C2 80..C2 9F are the C1 controls
        p += 2;
        // The rest of the word's two-byte signs, without a look at eight bytes each.
        while (p + 1 < n && between(static_cast<unsigned char>(text[p]), 0xC3, 0xDF) &&
               between(static_cast<unsigned char>(text[p + 1]), 0x80, 0xBF))
          p += 2;
        continue;
      }
    }
    size_t len = 0;
    if (control_sign(text.substr(p), &len) && !(keep_line_breaks && b == '\n')) return true;
    p += len;
  }
  return false;
}

namespace {

std::string show_signs(std::string_view text, char mark, bool keep_line_breaks) {
  std::string out;
  out.reserve(text.size());
  size_t p = 0;
  while (p < text.size()) {
    size_t len = 0;
    if (control_sign(text.substr(p), &len) && !(keep_line_breaks && text[p] == '\n'))
      out += mark;
    else
      out.append(text.substr(p, len));
    p += len;
  }
  return out;
}

}  // namespace

std::string shown_text(std::string_view text, char mark) { return show_signs(text, mark, false); }

std::string shown_lines(std::string_view text, char mark) { return show_signs(text, mark, true); }

void show_in_place(std::string& text, char mark) {
  if (holds_control_sign(text)) text = shown_text(text, mark);
}

void shown::assign(std::string_view outside) {
  if (holds_control_sign(outside))
    text_ = shown_text(outside);
  else
    text_.assign(outside);
}
