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

size_t escape_len(std::string_view t) {
  if (t.empty() || t[0] != kEsc) return 0;
  if (t.size() >= 4 && t.substr(0, 4) == kResetEscape) return 4;
  if (t.size() >= 2 && t[1] == '[') return t.size() < 7 ? t.size() : 7;
  return 1;
}

size_t sign_len(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  return 1;
}

bool opens_sign(unsigned char b) { return b < 0x80 || (b >= 0xC0 && b <= 0xF7); }

std::string_view cut_at_sign(std::string_view text, size_t n) {
  if (text.size() <= n) return text;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

namespace {
// Length of the sign at text[p], never past the end.
size_t sign_at(std::string_view t, size_t p) {
  size_t n = sign_len(static_cast<unsigned char>(t[p]));
  return p + n > t.size() ? t.size() - p : n;
}

size_t escape_at(std::string_view t, size_t p) { return escape_len(t.substr(p)); }

bool at_end(std::string_view t, size_t p) { return p >= t.size() || t[p] == '\0'; }

// True when nothing but escapes is left: a line end there gets no indent, as
// without the escapes (the colourless build) nothing would follow it.
bool only_escapes_left(std::string_view t, size_t p) { return at_end(t, past_escapes(t, p)); }
}  // namespace

// Position after the last byte before p that ends no escape (0 when only escapes precede).
size_t before_escapes(std::string_view t, size_t p) {
  while (p > 0) {
    if (t[p - 1] == kEsc) {
      --p;  // a lone escape byte
      continue;
    }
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

bool space_between_shown_signs(std::string_view t, size_t p) {
  const size_t before = before_escapes(t, p);
  if (before == 0 || t[before - 1] == ' ' || t[before - 1] == '\n') return false;
  const size_t after = past_escapes(t, p + 1);
  return !at_end(t, after) && t[after] != ' ' && t[after] != '\n';
}

size_t past_escapes(std::string_view t, size_t p) {
  while (p < t.size()) {
    const size_t n = escape_len(t.substr(p));
    if (n == 0) break;
    p += n;
  }
  return p;
}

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

size_t print_x_signs_from_mbyte_s(std::string& dest, uint16_t n, std::string_view t) {
  unsigned count = 0;
  size_t p = 0;
  while (!at_end(t, p)) {
    size_t len = escape_at(t, p);
    if (len == 0) {
      unsigned char b = static_cast<unsigned char>(t[p]);
      if (opens_sign(b) && ++count > n) break;
      len = sign_at(t, p);
    }
    dest.append(t.substr(p, len));
    p += len;
  }
  return p;
}

void filter_colors_out(std::string& text, size_t length) {
  if (length > text.size()) length = text.size();
  size_t r = 0, w = 0;
  while (r < length && text[r] != '\0') {
    bool skipped = true;
    while (skipped && r < length) {
      skipped = false;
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

void molk_sleep(int32_t n) {
  if (n >= 10000) platform_sleep_ms(n / 10000);
}

namespace {
std::string* g_held = nullptr;  // where console text goes while a holdback lives
}  // namespace

console_holdback::console_holdback() : holding_(g_held == nullptr) {
  if (holding_) g_held = new std::string;
}

void console_holdback::release() {
  if (!holding_) return;
  holding_ = false;
  console_end_holding();
}

void console_end_holding() {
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
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    return;
  }
#endif
  std::fwrite(text.data(), 1, text.size(), stdout);
}

namespace {
// Where the printers put their bytes: a buffer, or the console sign by sign
// with a pause (or in blocks when the pause is of zero length).
struct sink {
  std::string& text;
  bool console = false;
  int32_t pause = 0;

  bool slow() const { return console && pause >= 10000 && !g_held; }
  void sign(std::string_view bytes) {
    if (slow()) {
      std::fflush(stdout);
      molk_sleep(pause);
      console_write(trusted_composed(bytes, "a sign of the printer's own format, indent or shown argument"));
      return;
    }
    text.append(bytes);
    if (console && text.size() >= kConsoleBlock) {
      console_write(trusted_composed(text, "the printer's own format, indent and shown arguments"));
      text.clear();
    }
  }
  void finish() {
    if (console) {
      console_write(trusted_composed(text, "the printer's own format, indent and shown arguments"));
      text.clear();
      std::fflush(stdout);
    }
  }
};

// The printers' working text, kept between calls so that its room is reused;
// a large one is given back after use.
std::string& scratch_text() {
  static std::string text;
  text.clear();
  return text;
}

void release_scratch(std::string& text) {
  if (text.capacity() > (1u << 20)) std::string().swap(text);
  text.clear();
}

bool is_blank_or_nl(char c) { return c == ' ' || c == '\n'; }

// Where the look-ahead from a space stopped.
struct look_ahead {
  bool at_blank = false;  // stopped at a space or newline, at `stop`
  bool percent = false;   // a '%' was among the signs looked at
  size_t stop = 0;
  unsigned columns = 0;   // columns of the signs before the blank
};

// True when the space at p may break the line: no further space, newline or end
// of text within reach of the line's remaining columns.
bool break_here(std::string_view t, size_t p, unsigned column, unsigned line_width, look_ahead* seen = nullptr) {
  unsigned looked = 0, columns = 0;
  bool percent = false;
  size_t q = p + 1;
  while (true) {
    if (at_end(t, q)) return false;
    size_t esc = escape_at(t, q);
    if (esc) {
      q += esc;
      continue;
    }
    ++looked;
    if (column + looked >= line_width) return true;
    if (is_blank_or_nl(t[q])) {
      if (seen) *seen = look_ahead{true, percent, q, columns};
      return false;
    }
    percent |= t[q] == '%';
    columns += opens_sign(static_cast<unsigned char>(t[q]));
    q += sign_at(t, q);
  }
}


std::string format_number(const pr_arg& a, char directive) {
  char buf[64];
  if (directive == 'd')
    std::snprintf(buf, sizeof buf, "%lld", a.as_int());
  else
    std::snprintf(buf, sizeof buf, "%.2f", a.as_double());
  return buf;
}

// Directive at fmt[p] with an argument left, or 0 when the '%' is plain text.
char directive_at(std::string_view t, size_t p, bool literal, size_t next_arg, size_t arg_count) {
  if (literal || t[p] != '%' || at_end(t, p + 1)) return 0;
  char d = t[p + 1];
  if (d == 'd' || d == 'f' || d == 'c' || d == 's') return next_arg < arg_count ? d : 0;
  return '%';
}

// How the run of plain signs treats a byte.
enum run_kind : uint8_t {
  kRunSign,     // a sign of one column: ASCII or a UTF-8 lead byte
  kRunNoWidth,  // a byte that opens no sign: taken alone, no column
  kRunEscape,
  kRunSpace,
  kRunPercent,  // plain inside an argument, a directive in a format
  kRunStop,     // newline or zero byte: the rules below handle it
};

constexpr std::array<uint8_t, 256> make_run_kinds() {
  std::array<uint8_t, 256> k{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    k[b] = (c < 0x80 || (c >= 0xC0 && c <= 0xF7)) ? kRunSign : kRunNoWidth;  // as opens_sign
  }
  k[static_cast<unsigned char>(kEsc)] = kRunEscape;
  k[' '] = kRunSpace;
  k['%'] = kRunPercent;
  k['\n'] = kRunStop;
  k[0] = kRunStop;
  return k;
}
constexpr std::array<uint8_t, 256> kRunKinds = make_run_kinds();

// End of the run of plain signs from p that cannot reach a break: signs while the
// column stays below lw - 1, escapes, bytes that open no sign, and spaces while the
// column is at most a third of the line (no break is looked for there). Each of
// them the rules below would emit alone with nothing else done.
size_t plain_run(std::string_view t, size_t p, uint16_t& col, uint16_t lw, bool literal) {
  const size_t n = t.size();
  const unsigned third = lw / 3u;
  unsigned c = col;
  while (p < n) {
    const unsigned char b = static_cast<unsigned char>(t[p]);
    const uint8_t kind = kRunKinds[b];
    if (kind == kRunSign || (kind == kRunPercent && literal) || (kind == kRunSpace && c <= third)) {
      if (c + 1 >= lw) break;
      ++c;
      p += b < 0x80 ? 1 : sign_at(t, p);
    } else if (kind == kRunNoWidth) {
      ++p;
    } else if (kind == kRunEscape) {
      p += escape_at(t, p);
    } else {
      break;
    }
  }
  col = static_cast<uint16_t>(c);
  return p;
}

// End of the line from p (its newline, zero byte or the text's end) when the line
// fits from column col with room to spare: every space's look-ahead and every sign
// then stays below lw, so no break and no wrap falls in it and its bytes go out as
// they are. npos when it may not fit. *columns gets the line's signs.
size_t fitting_line(std::string_view t, size_t p, unsigned col, unsigned lw, unsigned* columns) {
  if (col >= lw) return std::string_view::npos;
  const unsigned room = lw - col;  // the line fits while its steps stay below this
  const size_t n = t.size();
  unsigned steps = 0, no_width = 0;  // every sign or lone byte is one step
  while (p < n) {
    // Up to eight printable ASCII bytes at a time: all before the first byte below
    // 0x20 or above 0x7F (the lowest marked byte; a borrow marks only bytes after it).
    if (n - p >= 8 && room - steps > 8) {
      uint64_t w;
      std::memcpy(&w, t.data() + p, 8);
      constexpr uint64_t kHigh = 0x8080808080808080ull, kBlanks = 0x2020202020202020ull;
      const uint64_t marked = ((w - kBlanks) & ~w & kHigh) | (w & kHigh);
      unsigned plain = marked ? static_cast<unsigned>(std::countr_zero(marked)) / 8 : 8;
      if constexpr (std::endian::native != std::endian::little) plain = marked ? 0 : 8;
      p += plain;
      steps += plain;
      if (plain == 8) continue;
    }
    const unsigned char b = static_cast<unsigned char>(t[p]);
    size_t len = 1;
    if (b >= 0x20 && b < 0x80) {
      // plain ASCII, the bulk of every portrait
    } else if (b >= 0xC0 && b < 0xE0) {
      len = 2;  // Cyrillic, Greek, Hebrew
    } else if (b == '\n' || b == 0) {
      break;
    } else if (b == static_cast<unsigned char>(kEsc)) {
      p += escape_at(t, p);
      continue;
    } else {
      len = sign_len(b);
      no_width += !opens_sign(b);
    }
    if (++steps >= room) return std::string_view::npos;
    p += len;
  }
  *columns = steps - no_width;
  return p < n ? p : n;
}

struct wrap2_ctx {
  sink& out;
  std::string_view indent;
  int width;
  int32_t pause;
};

// How a byte of an argument's text moves its line.
enum lit_kind : uint8_t {
  kLitAscii = 0,  // a sign of one byte and one column
  kLitTwo = 1,    // the lead byte of a two-byte sign
  kLitLead,       // the lead byte of a longer sign
  kLitNoWidth,    // a byte that opens no sign: taken alone, no column
  kLitBlank,      // a space or a line end
  kLitEscape,
};

constexpr std::array<uint8_t, 256> make_lit_kinds() {
  std::array<uint8_t, 256> k{};
  for (int b = 0; b < 256; ++b)
    k[b] = b < 0x80 ? kLitAscii : b >= 0xC0 && b < 0xE0 ? kLitTwo : b >= 0xE0 && b <= 0xF7 ? kLitLead : kLitNoWidth;
  k[' '] = k['\n'] = kLitBlank;
  k[static_cast<unsigned char>(kEsc)] = kLitEscape;
  return k;
}
constexpr std::array<uint8_t, 256> kLitKinds = make_lit_kinds();

// One step over the sign or lone byte at t[q] of kind k (no blank, no escape):
// the bytes it takes, and whether it opens a column.
size_t lit_step(std::string_view t, size_t q, uint8_t k, bool& opens) {
  opens = k != kLitNoWidth;
  return k == kLitAscii || k == kLitNoWidth ? 1 : sign_at(t, q);
}

// Wraps an argument's text at zero pause by the rules of wrap2 below, taken a run
// of signs at a time, with the bytes between line ends going out in one piece.
// False, with nothing done, where it does not apply: a zero byte in the text (it
// ends the text only where no sign spans it), or a line already full.
bool wrap_literal(wrap2_ctx& cx, uint32_t start_column, std::string_view t, uint16_t lw, size_t& signs) {
  bool skip_indent = start_column == kNoFirstIndent;
  unsigned col = skip_indent ? 0 : start_column;
  if (col >= lw || t.find('\0') != std::string_view::npos) return false;
  sink& out = cx.out;
  const size_t n = t.size();
  size_t from = 0, p = 0;
  signs = 0;
  auto indent = [&](bool skippable) {
    if (skippable && skip_indent)
      skip_indent = false;
    else
      out.sign(cx.indent);
  };
  // The text up to `at` goes out, then the line end and the next line's indent.
  auto end_line = [&](size_t at, std::string_view line_end, bool skippable) {
    out.sign(t.substr(from, at - from));
    out.sign(line_end);
    indent(skippable);
    from = p;
    col = 0;
  };
  if (n > 0 && col == 0) indent(true);
  // Where a line of the text begins, the whole line goes out in one piece when it
  // fits; a line that does not is taken a word at a time up to its end.
  bool line_start = true;
  while (p < n) {
    if (line_start) {
      line_start = false;
      unsigned columns = 0;
      const size_t end = fitting_line(t, p, col, lw, &columns);
      if (end != std::string_view::npos) {
        signs += columns;
        col += columns;
        p = end;
        if (p < n) {  // its line end
          ++p;
          ++signs;
          col = 0;
          line_start = true;
          if (!only_escapes_left(t, p)) end_line(p, "", false);
        }
        continue;
      }
    }
    const unsigned char b = static_cast<unsigned char>(t[p]);
    if (kLitKinds[b] < kLitBlank) {
      // Signs up to a blank, a line end, an escape or the line's last column.
      unsigned c = col;
      size_t q = p;
      while (q < n) {
        const uint8_t k = kLitKinds[static_cast<unsigned char>(t[q])];
        bool opens = true;
        // The bulk, ASCII and two-byte signs, by branches the processor foresees:
        // no step waits for the kind of the byte before it.
        if (k == kLitAscii)
          ++q;
        else if (k == kLitTwo && q + 2 <= n)
          q += 2;
        else if (k < kLitBlank)
          q += lit_step(t, q, k, opens);
        else
          break;
        if (opens && ++c == lw) break;
      }
      signs += c - col;
      col = c;
      p = q;
      if (col == lw && !only_escapes_left(t, p)) end_line(p, "\n", false);
    } else if (kLitKinds[b] == kLitEscape) {
      p += escape_at(t, p);
    } else if (b == '\n') {
      ++p;
      ++signs;
      col = 0;
      line_start = true;
      if (!only_escapes_left(t, p)) end_line(p, "", false);
    } else {
      // A space: the word after it decides, as break_here looks ahead.
      size_t q = p + 1;
      unsigned looked = 0, columns = 0;
      bool reaches = false, fits = false;
      const unsigned room = lw - col;  // a look-ahead of this many steps reaches the line's end
      while (q < n) {
        const uint8_t k = kLitKinds[static_cast<unsigned char>(t[q])];
        if (k == kLitEscape) {
          q += escape_at(t, q);  // escapes take no step
          continue;
        }
        if (++looked >= room) {
          reaches = true;
          break;
        }
        if (k == kLitAscii) {
          ++columns;
          ++q;
        } else if (k == kLitTwo && q + 2 <= n) {
          ++columns;
          q += 2;
        } else if (k == kLitBlank) {
          fits = true;
          break;
        } else {
          bool opens = true;
          q += lit_step(t, q, k, opens);
          columns += opens;
        }
      }
      if (fits) {
        // The space and the word stay on the line, short of its last column.
        col += 1 + columns;
        signs += 1 + columns;
        p = q;
      } else if (reaches && lw / 3 < col && space_between_shown_signs(t, p)) {
        ++p;
        ++signs;
        end_line(p - 1, " \n", true);
      } else {
        ++p;
        ++signs;
        if (++col == lw && !only_escapes_left(t, p)) end_line(p, "\n", false);
      }
    }
  }
  out.sign(t.substr(from, n - from));
  return true;
}

// Wraps t; returns the signs walked over (in an argument, without directives, the
// count of signs_in_multibyte_s).
size_t wrap2(wrap2_ctx& cx, uint32_t start_column, std::string_view t, std::span<const pr_arg> args,
             bool literal) {
  const uint16_t lw = static_cast<uint16_t>(cx.width - static_cast<int>(cx.indent.size()));
  bool skip_indent = start_column == kNoFirstIndent;
  uint16_t col = skip_indent ? 0 : static_cast<uint16_t>(start_column);
  const bool indent_first = col == 0;
  const bool fast = !cx.out.slow();
  size_t signs = 0;
  if (literal && fast && wrap_literal(cx, start_column, t, lw, signs)) return signs;
  size_t next_arg = 0;
  auto indent = [&](bool skippable) {
    if (skippable && skip_indent) {
      skip_indent = false;
      return;
    }
    cx.out.sign(cx.indent);
  };
  size_t p = 0;
  while (!at_end(t, p)) {
    if (p == 0 && indent_first) indent(true);
    if (fast) {
      // Plain signs that cannot reach the line's end go out in one piece.
      const uint16_t col_before = col;
      const size_t q = plain_run(t, p, col, lw, literal);
      if (q != p) {
        signs += static_cast<size_t>(col - col_before);
        cx.out.sign(t.substr(p, q - p));
        p = q;
        continue;
      }
    }
    unsigned char b = static_cast<unsigned char>(t[p]);
    char d = directive_at(t, p, literal, next_arg, args.size());
    look_ahead seen;
    if (b == static_cast<unsigned char>(kEsc)) {
      size_t n = escape_at(t, p);
      cx.out.sign(t.substr(p, n));
      p += n;
    } else if (d == 'd' || d == 'f') {
      std::string s = format_number(args[next_arg++], d);
      cx.out.sign(s);
      col = static_cast<uint16_t>(col + s.size());
      p += 2;
    } else if (d == 'c') {
      char c = shown_sign(args[next_arg++]);
      cx.out.sign(std::string_view(&c, 1));
      ++col;
      p += 2;
    } else if (d == 's') {
      std::string held;
      std::string_view s = shown_arg(args[next_arg++], held);
      uint32_t nested_start = col;
      if (col == 0 && (p != 0 || indent_first)) nested_start = kNoFirstIndent;
      const size_t nested_signs = wrap2(cx, nested_start, s, {}, true);
      col = static_cast<uint16_t>(col + nested_signs);
      p += 2;
    } else if (d == '%') {
      cx.out.sign(t.substr(p + 1, sign_at(t, p + 1)));
      p += 1 + sign_at(t, p + 1);
    } else if (b == ' ' && space_between_shown_signs(t, p) && lw / 3 < col && col <= lw &&
               break_here(t, p, col, lw, &seen)) {
      cx.out.sign(" \n");
      col = 0;
      ++p;
      ++signs;
      indent(true);
      continue;
    } else if (fast && seen.at_blank && (literal || !seen.percent)) {
      // No break: the space and the word after it fit, and hold nothing but
      // plain signs and escapes; they go out in one piece.
      cx.out.sign(t.substr(p, seen.stop - p));
      col = static_cast<uint16_t>(col + 1 + seen.columns);
      signs += 1 + seen.columns;
      p = seen.stop;
    } else {
      size_t n = sign_at(t, p);
      if (b == '\n')
        col = 0;
      else if (opens_sign(b))
        ++col;
      signs += opens_sign(b);
      cx.out.sign(t.substr(p, n));
      p += n;
      if (b == '\n' && !only_escapes_left(t, p)) indent(false);
    }
    if (col == lw && !only_escapes_left(t, p)) {
      cx.out.sign("\n");
      indent(false);
      col = 0;
    }
  }
  return signs;
}
}  // namespace

size_t smooth_print_by_width_2_v(out_buf* dest, uint32_t start_column, composed indent, int width,
                                 float delay, own_text format, std::span<const pr_arg> args) {
  if (dest && dest->overflow) return 0;  // a marked buffer takes nothing more
  std::string& text = scratch_text();
  sink out{text};
  out.console = dest == nullptr;
  out.pause = static_cast<int32_t>(3000 * delay);
  wrap2_ctx cx{out, indent.view(), width, out.pause};
  wrap2(cx, start_column, format, args, false);
  size_t written = 0;
  if (dest)
    written = dest->append(text) ? text.size() : 0;
  else
    out.finish();
  release_scratch(text);
  return written;
}

void smooth_print_by_width(int no_first_indent, composed indent_text, int width, composed printed,
                           float delay) {
  const std::string_view t = printed.view();
  const std::string_view indent = indent_text.view();
  std::string text;
  sink out{text};
  out.console = true;
  out.pause = static_cast<int32_t>(3000 * delay);
  const uint16_t lw = static_cast<uint16_t>(width - static_cast<int>(indent.size()));
  uint16_t col = 0;
  if (!no_first_indent) out.sign(indent);
  size_t p = 0;
  while (!at_end(t, p)) {
    unsigned char b = static_cast<unsigned char>(t[p]);
    if (b == static_cast<unsigned char>(kEsc)) {
      size_t n = escape_at(t, p);
      out.sign(t.substr(p, n));
      p += n;
      continue;
    }
    if (b == ' ' && space_between_shown_signs(t, p) && lw / 3 < col && col <= lw && break_here(t, p, col, lw)) {
      out.sign(" \n");
      out.sign(indent);
      col = 0;
      ++p;
      continue;
    }
    size_t n = sign_at(t, p);
    if (b == '\n')
      col = 0;
    else if (opens_sign(b))
      ++col;
    out.sign(t.substr(p, n));
    p += n;
    if (b == '\n' && !only_escapes_left(t, p)) out.sign(indent);
    if (col == lw) {
      out.sign("\n");
      out.sign(indent);
      col = 0;
    }
  }
  out.finish();
}

void smooth_print(composed printed, float delay) {
  const std::string_view text = printed.view();
  int32_t pause = static_cast<int32_t>(7000 * delay);
  if (pause < 10000 || g_held) {
    console_write(printed);
    std::fflush(stdout);
    return;
  }
  for (char c : text) {
    std::fflush(stdout);
    molk_sleep(pause);
    console_write(trusted_composed(std::string_view(&c, 1), "a byte of a composed text"));
  }
  std::fflush(stdout);
}

void prl(int n) {
  console_write(repeated("\n", n));
}

void prs(int n) {
  console_write(repeated(" ", n));
}

void pr_seq(composed text, int n) {
  for (int i = 0; i < n; ++i) console_write(text);
}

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
  formatted line = molk_strf("%s%*s%s", colour, indent > 0 ? indent : 0, "", corner);
  for (int i = 0; i < width / step; ++i) line += pattern;
  line += corner;
  line += "\n";
  console_write(line);
}

std::string add_space_kerning(std::string_view source, uint16_t spaces, uint16_t declared_len) {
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
    if (c == '\0' || n == 125) break;
    out.push_back(c);
    out.append(spaces, ' ');
    ++n;
  }
  return out;
}

std::string_view shown_arg(const pr_arg& a, std::string& held) {
  if (a.kind() != pr_arg::STR) return {};
  if (a.source() == pr_arg::OWN) return a.text();
  const bool lines = a.source() == pr_arg::OUTSIDE_LINES;
  if (!holds_control_sign(a.text(), lines)) return a.text();
  held = lines ? shown_lines(a.text()) : shown_text(a.text());
  return held;
}

char shown_sign(const pr_arg& a) {
  const auto b = static_cast<unsigned char>(a.as_int());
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
  std::string out;
  for (size_t k = 0; k + 1 < spec.size(); ++k)
    if (!is_length(spec[k])) out.push_back(spec[k]);
  out.append(length);
  out.push_back(conversion);
  return out;
}

template <class T>
void append_formatted(std::string& out, const std::string& spec, const int* stars, int star_count, T value) {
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
  bool left = false, zero = false, plain = true;
  int width = 0;
  int precision = -1;  // none
};

constexpr int kLargestMadeHere = 4096;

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
  const unsigned long long magnitude =
      sign_len ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const int base = conversion == 'o' ? 8 : conversion == 'x' || conversion == 'X' ? 16 : 10;
  at = std::to_chars(at, digits + sizeof digits, magnitude, base).ptr;
  if (conversion == 'X')
    for (char* c = first; c < at; ++c)
      if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  std::string_view body(digits, static_cast<size_t>(at - digits));
  if (l.precision < 0) {
    append_padded(out, body, l, sign_len, l.zero && !l.left);
    return true;
  }
  // A precision: at least that many digits, none for a zero at precision 0.
  char held[kLargestMadeHere + 80];
  size_t n = static_cast<size_t>(at - first);
  if (l.precision == 0 && magnitude == 0) n = 0;
  const size_t want = std::max(n, static_cast<size_t>(l.precision));
  std::memcpy(held, digits, sign_len);
  std::memset(held + sign_len, '0', want - n);
  std::memcpy(held + sign_len + want - n, first, n);
  append_padded(out, std::string_view(held, sign_len + want), l);
  return true;
}

// A text directive as printf gives it: the text up to its first zero byte, at
// most precision bytes of it; false when its layout is not plain.
bool append_string(std::string& out, const layout& l, std::string_view s) {
  if (!l.plain || l.zero) return false;
  const size_t zero = s.find('\0');
  if (zero != std::string_view::npos) s = s.substr(0, zero);
  if (l.precision >= 0 && s.size() > static_cast<size_t>(l.precision)) s = s.substr(0, static_cast<size_t>(l.precision));
  append_padded(out, s, l);
  return true;
}

// A text argument under "%s" with its flags, width and precision, as printf gives them.
void append_text(std::string& out, std::string_view s, std::string_view spec, const int* stars, int star_count) {
  if (spec == "%s") {
    out.append(s);
    return;
  }
  if (append_string(out, layout_of(spec, stars), s)) return;
  const std::string text(s);
  append_formatted(out, plain_spec(spec, "", 's'), stars, star_count, text.c_str());
}

// Formats onto the end of out: the one formatting behind both.
void format_onto(std::string& out, own_text format, std::span<const pr_arg> args) {
  const std::string_view f = format.view();
  size_t next = 0;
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
    if (!parse_directive(f, pct, &d)) {
      out.push_back('%');
      p = pct + 1;
      continue;
    }
    p = pct + d.spec.size();
    if (d.conversion == '%') {
      out.push_back('%');
      continue;
    }
    int stars[2] = {0, 0};
    int star_count = 0;
    bool missing = false;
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
        append_text(out, shown_arg(*a, held), d.spec, stars, star_count);
        break;
      }
      case 'c': {
        const char c = shown_sign(*a);
        const layout l = layout_of(d.spec, stars);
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

bool append_strf_v(out_buf& dest, own_text format, std::span<const pr_arg> args) {
  if (dest.overflow) return false;
  const size_t before = dest.text.size();
  format_onto(dest.text, format, args);
  if (dest.text.size() <= dest.capacity) return true;
  dest.text.resize(before);
  dest.overflow = true;
  return false;
}

formatted repeated(own_text piece, int n) {
  formatted out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}
