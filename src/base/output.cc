/*
 * Measures, cuts and prints console text that mixes UTF-8 signs with colour escapes, and does
 * printf-style formatting itself. The byte helpers give the length of the escape or sign at a
 * position, and the counting, cutting and filtering functions are built on them. The wrapping
 * printers share one static scratch string. They pass it to wrap_text through a wrap_sink, then
 * either append the result to an out_buf or let the sink write it. Console text goes through
 * console_write, which appends it to a global held string while a console_holdback owns that
 * string. format_onto builds simple directives by hand and passes the rest to snprintf; it serves
 * both molk_strf_v and append_strf_v.
 */
#include "base/output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/colors.h"
#include "base/platform.h"
#include "base/shown_text.h"
#include "base/stops.h"
#include "base/wrapping.h"

// Only the first bytes decide the length. The reset text is matched whole, and any other ESC '['
// opener counts as 7 bytes, clipped to what is left, so a 5-byte tail starting ESC '[' gives 5.
size_t escape_len(std::string_view t) {
  if (t.empty() || t[0] != kEsc) return 0;
  if (t.size() >= 4 && t.substr(0, 4) == kResetEscape) return 4;
  if (t.size() >= 2 && t[1] == '[') return t.size() < 7 ? t.size() : 7;
  return 1;
}

// Only the lead byte is classified: 0xF0..0xF7 gives 4, 0xE0..0xEF gives 3 and 0xC0..0xDF gives 2.
// A continuation byte (0x80..0xBF) or a byte from 0xF8 up gives 1, so such a stray byte is stepped
// past alone.
size_t sign_len(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  return 1;
}

// Continuation bytes and bytes from 0xF8 up open nothing, so counting the bytes this accepts
// counts each multibyte sign once.
bool opens_sign(unsigned char b) { return b < 0x80 || (b >= 0xC0 && b <= 0xF7); }

std::string_view cut_at_sign(std::string_view text, size_t n) {
  // A text no longer than n is returned whole; otherwise text[n] exists, and n is backed off
  // continuation bytes to where a sign begins. With a two-byte sign at 3..4 and n = 4, the result
  // is the first 3 bytes.
  if (text.size() <= n) return text;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

// Position after the last byte before p that ends no escape (0 when only escapes precede).
size_t before_escapes(std::string_view t, size_t p) {
  while (p > 0) {
    if (t[p - 1] == kEsc) {
      --p;  // a lone escape byte
      continue;
    }
    // The walk steps back only over an escape that ends in 'm'; any other byte is a shown sign and
    // stops it.
    if (t[p - 1] != 'm') break;
    if (p >= 4 && t.substr(p - 4, 4) == kResetEscape) {
      p -= 4;
    } else if (p >= 7 && t[p - 7] == kEsc && t[p - 6] == '[' && escape_len(t.substr(p - 7)) == 7) {
      p -= 7;
    } else {
      break;
    }
  }
  return p;
}

// p is the space itself. A break there needs text before the space, and a sign that is neither a
// blank nor a newline on each side once escapes are passed over. In "a  b" neither space
// qualifies, since each has a blank on one side.
bool space_between_shown_signs(std::string_view t, size_t p) {
  const size_t before = before_escapes(t, p);
  if (before == 0 || t[before - 1] == ' ' || t[before - 1] == '\n') return false;
  // after may be t.size() or a zero byte; at_end treats both as the end, so a trailing space is
  // never a break.
  const size_t after = past_escapes(t, p + 1);
  return !at_end(t, after) && t[after] != ' ' && t[after] != '\n';
}

// escape_len is 0 for any byte but ESC, so the walk stops at the first such byte or at the end.
size_t past_escapes(std::string_view t, size_t p) {
  while (p < t.size()) {
    const size_t n = escape_len(t.substr(p));
    if (n == 0) break;
    p += n;
  }
  return p;
}

// ASCII counts one and a zero byte ends the count. ESC is skipped by its escape length, which is
// at least 1. A lead byte counts one while sign_at skips its continuation bytes, and a stray
// continuation byte counts nothing. The uint16_t count wraps past 65535.
uint16_t signs_in_multibyte_s(std::string_view t) {
  uint16_t count = 0;
  size_t p = 0;
  const size_t n = t.size();
  while (p < n) {
    const unsigned char b = static_cast<unsigned char>(t[p]);
    if (b < 0x80) {
      if (b == 0) break;
      if (b == static_cast<unsigned char>(kEsc)) {
        p += escape_at(t, p);
        continue;
      }
      ++count;
      ++p;
      continue;
    }
    if (opens_sign(b)) ++count;
    p += sign_at(t, p);
  }
  return count;
}

// Stops at the lead byte of sign n+1, so escapes after the n-th sign are kept. For "ab", an
// escape, then "c" with n = 2, the result is 2 plus the escape's length. With n = 0 only leading
// escapes are taken.
size_t signs_prefix_len(std::string_view t, uint16_t n) {
  unsigned count = 0;
  size_t p = 0;
  while (!at_end(t, p)) {
    size_t len = escape_at(t, p);
    if (len == 0) {
      unsigned char b = static_cast<unsigned char>(t[p]);
      // Only a byte that opens a sign raises the count, so the prefix never ends inside a sign.
      if (opens_sign(b) && ++count > n) break;
      len = sign_at(t, p);
    }
    p += len;
  }
  return p;
}

size_t print_x_signs_from_mbyte_s(std::string& dest, uint16_t n, std::string_view t) {
  const size_t p = signs_prefix_len(t, n);
  dest.append(t.substr(0, p));
  return p;
}

// Copies the text over itself, with the write index w never past the read index r. It stops at
// length or at a zero byte, and the resize drops everything after the kept bytes.
void filter_colors_out(std::string& text, size_t length) {
  if (length > text.size()) length = text.size();
  size_t r = 0, w = 0;
  while (r < length && text[r] != '\0') {
    bool skipped = true;
    while (skipped && r < length) {
      skipped = false;
      // The inner loop skips escapes that follow one another in one pass. An ESC '[' opener counts
      // as 7 bytes, clipped at length, and an ESC not followed by '[' is kept as an ordinary byte.
      if (text.compare(r, 4, kResetEscape) == 0 && r + 4 <= length) {
        r += 4;
        skipped = true;
      } else if (r + 1 < length && text[r] == kEsc && text[r + 1] == '[') {
        r = r + 7 <= length ? r + 7 : length;
        skipped = true;
      }
    }
    if (r >= length) break;
    text[w++] = text[r++];
  }
  text.resize(w);
}

// The unit is 1/10000 ms: 25000 sleeps 2 ms, and anything below 10000 would divide to 0, so it
// sleeps not at all.
void molk_sleep(int32_t n) {
  if (n >= 10000) platform_sleep_ms(n / 10000);
}

namespace {
std::string* g_held = nullptr;  // where console text goes while a holdback lives
}  // namespace

// holding_ records whether this object created g_held; an inner holdback finds it set and leaves
// the outer one's text alone.
console_holdback::console_holdback() : holding_(g_held == nullptr) {
  if (holding_) g_held = new std::string;
}

// holding_ is cleared first, so the destructor's later call returns at once.
void console_holdback::release() {
  if (!holding_) return;
  holding_ = false;
  console_end_holding();
}

bool console_held() { return g_held != nullptr; }

void console_end_holding() {
  // g_held is cleared before writing, so console_write sends the held text to the platform instead
  // of appending it to itself; the string is freed only after the flush.
  std::string* held = g_held;
  if (!held) return;
  g_held = nullptr;
  console_write(trusted_composed(*held, "what console_write held: composed texts alone"));
  std::fflush(stdout);
  delete held;
}

void console_write(composed printed) {
  const std::string_view text = printed.view();
  if (text.empty()) return;
  // Held text waits here with its escapes; the molk-plain replacement happens when
  // console_end_holding passes it through this function again.
  if (g_held) {
    g_held->append(text);
    return;
  }
#ifdef MOLK_PLAIN
  // molk-plain writes no escape byte, not even one that came with a typed or read text.
  if (text.find(kEsc) != std::string_view::npos) {
    std::string shown(text);
    for (char& c : shown)
      if (c == kEsc) c = '?';
    platform_console_write(shown);
    return;
  }
#endif
  platform_console_write(text);
}

namespace {
// The printers' working text, kept between calls so that its room is reused;
// a large one is given back after use.
std::string& scratch_text() {
  // One string, shared by every printer. Clearing it gives each caller an empty text that keeps
  // its old room, so a printer called while another uses the text would clear it under that
  // caller.
  static std::string text;
  text.clear();
  return text;
}

void release_scratch(std::string& text) {
  // Above 1 MiB the room is given back by swapping with an empty string; smaller room is kept for
  // the next call.
  if (text.capacity() > (1u << 20)) std::string().swap(text);
  text.clear();
}

// The wrapping printers' layout: the indent starts every line and is not counted
// in it; a break falls only past the line's first third.
wrap_rule indent_rule(std::string_view indent, int width) {
  // For the indent "  " and width 80, lines are 78 wide and keep is 26.
  wrap_rule r;
  r.width = static_cast<uint16_t>(width - static_cast<int>(indent.size()));
  r.keep = r.width / 3;
  r.first.text = r.other.text = indent;
  return r;
}
}  // namespace

size_t smooth_print_by_width_2_v(out_buf* dest, uint32_t start_column, composed indent, int width,
                                 float delay, own_text format, std::span<const pr_arg> args) {
  if (dest && dest->overflow) return 0;  // a marked buffer takes nothing more
  std::string& text = scratch_text();
  // A null dest is the printing case; with a buffer, the wrapped text is only gathered into the
  // scratch string.
  wrap_sink out(text, dest == nullptr, wrap_sink::pause_of(delay));
  const wrap_rule rule = indent_rule(indent.view(), width);
  // kNoFirstIndent means column 0 with no first indent; any other value is cut to 16 bits. Start
  // column 0 gets the indent before the first line, while 12 starts at column 12 without it.
  const unsigned start = start_column == kNoFirstIndent ? 0 : static_cast<uint16_t>(start_column);
  wrap_text(out, rule, start, start_column != kNoFirstIndent && start == 0, format, args, false);
  size_t written = 0;
  // out_buf::append takes the whole gathered text or nothing, so written is either the scratch
  // size or 0.
  if (dest)
    written = dest->append(out.gathered()) ? text.size() : 0;
  else
    out.finish();
  release_scratch(text);
  return written;
}

void smooth_print_listing(composed indent, int width, composed text) {
  std::string& out_text = scratch_text();
  wrap_sink out(out_text, true, 0, wrap_sink::whole_lines);
  const pr_arg arg(text);
  // The text goes in as a single "%s" argument, so a '%' inside it is printed rather than read as
  // a directive.
  wrap_text(out, indent_rule(indent.view(), width), 0, true, "%s", std::span<const pr_arg>(&arg, 1), false);
  out.finish();
  release_scratch(out_text);
}

void smooth_print_by_width(int no_first_indent, composed indent, int width, composed printed,
                           float delay) {
  std::string& text = scratch_text();
  wrap_sink out(text, true, wrap_sink::pause_of(delay));
  wrap_rule rule = indent_rule(indent.view(), width);
  rule.eager_lines = true;
  // Here the text itself is the format, with no arguments, and the last argument is true.
  wrap_text(out, rule, 0, !no_first_indent, printed.view(), {}, true);
  out.finish();
  release_scratch(text);
}

void smooth_print(composed printed, float delay) {
  const std::string_view text = printed.view();
  // The pause is 7000 x delay in molk_sleep units. With delay 2.0 it is 14000, which sleeps 1 ms
  // per byte; any delay under about 1.43 writes everything at once.
  int32_t pause = static_cast<int32_t>(7000 * delay);
  // While output is held, bytes only gather in g_held, so the whole text is written at once.
  if (pause < 10000 || g_held) {
    console_write(printed);
    std::fflush(stdout);
    return;
  }
  // Each flush comes before a sleep, so the bytes before it are on screen during the pause; a
  // multibyte sign goes out one byte at a time.
  for (char c : text) {
    std::fflush(stdout);
    molk_sleep(pause);
    console_write(trusted_composed(std::string_view(&c, 1), "a byte of a composed text"));
  }
  std::fflush(stdout);
}

// When n is 0 or less, repeated gives an empty text and console_write drops it.
void prl(int n) {
  console_write(repeated("\n", n));
}

void prs(int n) {
  console_write(repeated(" ", n));
}

void pr_seq(composed text, int n) {
  for (int i = 0; i < n; ++i) console_write(text);
}

// Top and bottom lines add "-" once per column; middle lines add " -" per two columns, so widths
// 10 and 11 both give ten characters. Any other kind draws the top line.
void print_border(std::string_view kind, own_text colour, int indent, int width) {
  own_text corner = ".", pattern = "-";
  int step = 1;
  if (kind == "middle") {
    corner = " ";
    pattern = " -";
    step = 2;
  } else if (kind == "bottom") {
    corner = "`";
  }
  // A negative indent is clamped to 0, and the colour text starts the line.
  formatted line = molk_strf("%s%*s%s", colour, indent > 0 ? indent : 0, "", corner);
  for (int i = 0; i < width / step; ++i) line += pattern;
  line += corner;
  line += "\n";
  console_write(line);
}

std::string add_space_kerning(std::string_view source, uint16_t spaces, uint16_t declared_len) {
  // The limits are checked first, and either one ends the process with a red message: declared_len
  // of 128 or more, or spaces of 0.
  if (declared_len >= 128) {
    console_write(C_RED "\nadd_space_kerning :: string overflow: limit 128 chars\n");
    std::exit(1);
  }
  if (spaces < 1) {
    console_write(C_RED "\nadd_space_kerning :: space amount is less than 1!\n");
    std::exit(1);
  }
  std::string out;
  size_t n = 0;
  for (char c : source) {
    // At most 125 bytes are copied, stopping earlier at a zero byte. With spaces 2, "ab" becomes
    // "a  b  ", blanks after the last byte too.
    if (c == '\0' || n == 125) break;
    out.push_back(c);
    out.append(spaces, ' ');
    ++n;
  }
  return out;
}

std::string_view shown_arg(const pr_arg& a, std::string& held) {
  // Only STR arguments give text, and OWN text is used as it is. Other text is rewritten into held
  // only when holds_control_sign finds something to show, using shown_lines for OUTSIDE_LINES. The
  // caller must keep held alive while the returned view is used.
  if (a.kind() != pr_arg::STR) return {};
  if (a.source() == pr_arg::OWN) return a.text();
  const bool lines = a.source() == pr_arg::OUTSIDE_LINES;
  if (!holds_control_sign(a.text(), lines)) return a.text();
  held = lines ? shown_lines(a.text()) : shown_text(a.text());
  return held;
}

char shown_sign(const pr_arg& a) {
  const auto b = static_cast<unsigned char>(a.as_int());
  // OWN bytes pass unchanged; any other byte below 0x20 or from 0x7F up prints as kControlShown.
  if (a.source() == pr_arg::OWN) return static_cast<char>(b);
  // A lone byte above 0x7F is never a whole sign.
  return b < 0x20 || b >= 0x7F ? kControlShown : static_cast<char>(b);
}

namespace {
// One printf directive: "%" flags, width, precision, length and conversion.
struct directive {
  std::string_view spec;  // from '%' to the conversion, both included
  bool star_width = false;
  bool star_precision = false;
  char conversion = 0;
};

bool is_flag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool is_length(char c) { return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_conversion(char c) {
  switch (c) {
    case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c': case 's':
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case '%':
      return true;
    default:
      return false;
  }
}

// Reads flags, then '*' and/or digits for the width, then '.' with '*' and/or digits, then length
// letters. It fails on a missing or unknown conversion. "%-*.3ld" gives star_width, conversion 'd'
// and all 7 bytes as spec.
bool parse_directive(std::string_view f, size_t p, directive* d) {
  size_t q = p + 1;
  while (q < f.size() && is_flag(f[q])) ++q;
  if (q < f.size() && f[q] == '*') {
    d->star_width = true;
    ++q;
  }
  while (q < f.size() && is_digit(f[q])) ++q;
  if (q < f.size() && f[q] == '.') {
    ++q;
    if (q < f.size() && f[q] == '*') {
      d->star_precision = true;
      ++q;
    }
    while (q < f.size() && is_digit(f[q])) ++q;
  }
  while (q < f.size() && is_length(f[q])) ++q;
  if (q >= f.size() || !is_conversion(f[q])) return false;
  d->conversion = f[q];
  d->spec = f.substr(p, q + 1 - p);
  return true;
}

// The directive's spec without its length letters and with the given conversion
// (stars kept), for snprintf.
std::string plain_spec(std::string_view spec, std::string_view length, char conversion) {
  // The last byte, the old conversion, is skipped, and the given length goes before the new one:
  // "%5hd" with "ll" and 'd' gives "%5lld".
  std::string out;
  for (size_t k = 0; k + 1 < spec.size(); ++k)
    if (!is_length(spec[k])) out.push_back(spec[k]);
  out.append(length);
  out.push_back(conversion);
  return out;
}

template <class T>
void append_formatted(std::string& out, const std::string& spec, const int* stars, int star_count, T value) {
  // Formats into 256 stack bytes first. When snprintf reports a longer result, it formats again
  // straight into out, sized n+1 for the terminator and then cut to n. A result of 0 or less
  // appends nothing.
  char small[256];
  int n = 0;
  const char* f = spec.c_str();
  if (star_count == 2)
    n = std::snprintf(small, sizeof small, f, stars[0], stars[1], value);
  else if (star_count == 1)
    n = std::snprintf(small, sizeof small, f, stars[0], value);
  else
    n = std::snprintf(small, sizeof small, f, value);
  if (n <= 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, static_cast<size_t>(n));
    return;
  }
  const size_t at = out.size();
  out.resize(at + static_cast<size_t>(n) + 1);
  if (star_count == 2)
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, f, stars[0], stars[1], value);
  else if (star_count == 1)
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, f, stars[0], value);
  else
    std::snprintf(out.data() + at, static_cast<size_t>(n) + 1, f, value);
  out.resize(at + static_cast<size_t>(n));
}


// Flags, width and precision of a directive as printf reads them, with the
// stars' values put in; `plain` when only '-' and '0' are among the flags and
// the numbers are of a sane size: then printf's result is made here without it.
struct layout {
  // plain is cleared by a '+', ' ' or '#' flag, or by a width or precision above kLargestMadeHere.
  bool left = false, zero = false, plain = true;
  int width = 0;
  int precision = -1;  // none
};

// Larger widths and precisions are left to snprintf; this value also sizes append_integer's stack
// buffer.
constexpr int kLargestMadeHere = 4096;

// spec ends in a conversion byte, as parse_directive ensures, so every scan stops inside it. A
// negative star width means '-' with its magnitude, and INT32_MIN is put just past the limit
// because its negation overflows. A negative star precision counts as none.
layout layout_of(std::string_view spec, const int* stars) {
  layout l;
  size_t q = 1, star = 0;
  for (; is_flag(spec[q]); ++q) {
    if (spec[q] == '-') l.left = true;
    else if (spec[q] == '0') l.zero = true;
    else l.plain = false;
  }
  if (spec[q] == '*') {
    const int w = stars[star++];
    if (w < 0) l.left = true;
    l.width = w < 0 ? (w == INT32_MIN ? kLargestMadeHere + 1 : -w) : w;
    ++q;
  }
  // Reading stops once the value passes kLargestMadeHere, so it cannot overflow; a digit left
  // unread marks the layout not plain.
  for (; is_digit(spec[q]) && l.width <= kLargestMadeHere; ++q) l.width = l.width * 10 + (spec[q] - '0');
  if (is_digit(spec[q])) l.plain = false;  // a width past any line
  if (spec[q] == '.') {
    ++q;
    l.precision = 0;
    if (spec[q] == '*') {
      const int p = stars[star];
      l.precision = p < 0 ? -1 : p;
      ++q;
    }
    for (; is_digit(spec[q]) && l.precision <= kLargestMadeHere; ++q) l.precision = l.precision * 10 + (spec[q] - '0');
    if (is_digit(spec[q])) l.plain = false;
  }
  l.plain = l.plain && l.width <= kLargestMadeHere && l.precision <= kLargestMadeHere;
  return l;
}

// Appends body padded to the layout's width: blanks before it, blanks after it
// when left, or zeros between its sign (sign_len bytes) and the rest when zero.
void append_padded(std::string& out, std::string_view body, const layout& l, size_t sign_len = 0, bool zero = false) {
  // With zero, the sign stays in front and the zeros follow it: "-42" at width 6 becomes "-00042".
  // Left alignment is checked first and wins.
  const size_t width = static_cast<size_t>(l.width);
  const size_t pad = width > body.size() ? width - body.size() : 0;
  if (l.left) {
    out.append(body);
    out.append(pad, ' ');
  } else if (zero) {
    out.append(body.substr(0, sign_len));
    out.append(pad, '0');
    out.append(body.substr(sign_len));
  } else {
    out.append(pad, ' ');
    out.append(body);
  }
}

// An integer directive (d i u o x X, any length) as printf gives it; false when
// its layout is not plain.
bool append_integer(std::string& out, const layout& l, char conversion, long long value) {
  if (!l.plain) return false;
  char digits[80];
  char* at = digits;
  if (conversion == 'd' || conversion == 'i') {
    if (value < 0) *at++ = '-';
  }
  const size_t sign_len = static_cast<size_t>(at - digits);
  char* const first = at;
  // Unsigned negation gives the magnitude even for the lowest long long. Only d and i take a sign,
  // so u, o, x and X print the bits unsigned: -1 under %x gives ffffffffffffffff.
  const unsigned long long magnitude =
      sign_len ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const int base = conversion == 'o' ? 8 : conversion == 'x' || conversion == 'X' ? 16 : 10;
  at = std::to_chars(at, digits + sizeof digits, magnitude, base).ptr;
  // to_chars writes lowercase hex digits, raised here for X.
  if (conversion == 'X')
    for (char* c = first; c < at; ++c)
      if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  std::string_view body(digits, static_cast<size_t>(at - digits));
  // With no precision, zeros pad only when '0' is set without '-'.
  if (l.precision < 0) {
    append_padded(out, body, l, sign_len, l.zero && !l.left);
    return true;
  }
  // A precision: at least that many digits, none for a zero at precision 0.
  char held[kLargestMadeHere + 80];
  size_t n = static_cast<size_t>(at - first);
  // At precision 0 a zero value prints no digit, only padding; "%.5d" of -42 gives "-00042".
  if (l.precision == 0 && magnitude == 0) n = 0;
  const size_t want = std::max(n, static_cast<size_t>(l.precision));
  std::memcpy(held, digits, sign_len);
  std::memset(held + sign_len, '0', want - n);
  std::memcpy(held + sign_len + want - n, first, n);
  // Called without zero, so with a precision the '0' flag pads with blanks.
  append_padded(out, std::string_view(held, sign_len + want), l);
  return true;
}

// A text directive as printf gives it: the text up to its first zero byte, at
// most precision bytes of it; false when its layout is not plain.
bool append_string(std::string& out, const layout& l, std::string_view s) {
  // A '0' flag on text is left to snprintf.
  if (!l.plain || l.zero) return false;
  const size_t zero = s.find('\0');
  if (zero != std::string_view::npos) s = s.substr(0, zero);
  // The precision counts bytes, not signs.
  if (l.precision >= 0 && s.size() > static_cast<size_t>(l.precision)) s = s.substr(0, static_cast<size_t>(l.precision));
  append_padded(out, s, l);
  return true;
}

// A text argument under "%s" with its flags, width and precision, as printf gives them.
void append_text(std::string& out, std::string_view s, std::string_view spec, const int* stars, int star_count) {
  // A bare "%s" appends the view directly.
  if (spec == "%s") {
    out.append(s);
    return;
  }
  if (append_string(out, layout_of(spec, stars), s)) return;
  // snprintf needs a zero-terminated string, so the view is copied first.
  const std::string text(s);
  append_formatted(out, plain_spec(spec, "", 's'), stars, star_count, text.c_str());
}

// Formats onto the end of out: the one formatting behind both.
void format_onto(std::string& out, own_text format, std::span<const pr_arg> args) {
  const std::string_view f = format.view();
  size_t next = 0;
  // Hands out arguments in order, and nullptr once they run out.
  auto take = [&]() -> const pr_arg* { return next < args.size() ? &args[next++] : nullptr; };
  size_t p = 0;
  while (p < f.size()) {
    const size_t pct = f.find('%', p);
    if (pct == std::string_view::npos) {
      out.append(f.substr(p));
      break;
    }
    out.append(f.substr(p, pct - p));
    directive d;
    // A '%' that opens no valid directive is printed and scanning resumes right after it, so
    // "50%!" prints as it is.
    if (!parse_directive(f, pct, &d)) {
      out.push_back('%');
      p = pct + 1;
      continue;
    }
    p = pct + d.spec.size();
    // "%%" takes no argument.
    if (d.conversion == '%') {
      out.push_back('%');
      continue;
    }
    int stars[2] = {0, 0};
    int star_count = 0;
    bool missing = false;
    // Star values come before the directive's own argument, width first, as in printf.
    for (bool star : {d.star_width, d.star_precision}) {
      if (!star) continue;
      const pr_arg* a = take();
      if (!a) missing = true;
      stars[star_count++] = a ? static_cast<int>(a->as_int()) : 0;
    }
    const pr_arg* a = take();
    if (!a || missing) break;  // a directive without its argument ends the text
    switch (d.conversion) {
      case 's': {
        std::string held;
        // held keeps a rewritten text alive until append_text has copied it.
        append_text(out, shown_arg(*a, held), d.spec, stars, star_count);
        break;
      }
      case 'c': {
        const char c = shown_sign(*a);
        const layout l = layout_of(d.spec, stars);
        // A plain %c is padded here; a '0' flag or any other flag goes to snprintf with the byte
        // as an int from 0 to 255.
        if (l.plain && !l.zero)
          append_padded(out, std::string_view(&c, 1), l);
        else
          append_formatted(out, plain_spec(d.spec, "", 'c'), stars, star_count,
                           static_cast<int>(static_cast<unsigned char>(c)));
        break;
      }
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
        append_formatted(out, plain_spec(d.spec, "", d.conversion), stars, star_count, a->as_double());
        break;
      default:
        // A bare %d goes straight to decimal, and 24 bytes hold any long long. Other integer
        // directives try append_integer and fall back to snprintf with "ll", so the long long
        // argument is read at full size.
        if (d.spec == "%d") {
          char digits[24];
          const auto r = std::to_chars(digits, digits + sizeof digits, a->as_int());
          out.append(digits, static_cast<size_t>(r.ptr - digits));
        } else if (!append_integer(out, layout_of(d.spec, stars), d.conversion, a->as_int())) {
          append_formatted(out, plain_spec(d.spec, "ll", d.conversion), stars, star_count, a->as_int());
        }
        break;
    }
  }
}
}  // namespace

formatted molk_strf_v(own_text format, std::span<const pr_arg> args) {
  formatted out;
  out.text_.reserve(format.view().size() + 64);
  format_onto(out.text_, format, args);
  return out;
}

// Formats onto the buffer's end, then undoes the whole append if the text now exceeds capacity.
// Once overflow is set, every later call returns false at once.
bool append_strf_v(out_buf& dest, own_text format, std::span<const pr_arg> args) {
  if (dest.overflow) return false;
  const size_t before = dest.text_.size();
  format_onto(dest.text_, format, args);
  if (dest.text_.size() <= dest.capacity) return true;
  dest.text_.resize(before);
  dest.overflow = true;
  return false;
}

formatted& formatted::append_sign(char c) {
  // Bytes outside 0x20..0x7E, including every byte from 0x80 up whether char is signed or not,
  // become kControlShown.
  text_.push_back(c >= 0x20 && c < 0x7F ? c : kControlShown);
  return *this;
}

void formatted::truncate(size_t n) {
  if (n >= text_.size()) return;
  // Back to the start of the sign the cut falls in.
  while (n > 0 && (static_cast<unsigned char>(text_[n]) & 0xC0) == 0x80) --n;
  // An escape the cut would leave open goes whole.
  const size_t from = n > 7 ? n - 7 : 0;
  const size_t esc = text_.rfind(kEsc, n == 0 ? 0 : n - 1);
  if (esc != std::string::npos && esc >= from && esc + escape_len(text_.substr(esc, 7)) > n) n = esc;
  text_.resize(n);
}

// When n is 0 or less, the result is empty.
formatted repeated(composed piece, int n) {
  formatted out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}
