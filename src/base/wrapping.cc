#include "base/wrapping.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "base/colors.h"
#include "base/stops.h"
#include "base/word_bytes.h"

wrap_sink::wrap_sink(std::string& text, bool console, int32_t pause, blocks kind)
    : text_(text), console_(console), slow_(console && pause >= 10000 && !console_held()), pause_(pause), kind_(kind) {}

void wrap_sink::put_slowly(std::string_view bytes) {
  std::fflush(stdout);
  molk_sleep(pause_);
  console_write(trusted_composed(bytes, "a piece of the printer's own format, line start or shown argument"));
}

namespace {
constexpr own_text kWrapped = "the printer's own format, line starts and shown arguments";
}  // namespace

void wrap_sink::write_block() {
  if (kind_ == whole_lines) {
    // A listing goes out up to its last line end; a stop may come between its blocks.
    const size_t end = text_.rfind('\n');
    if (end != std::string::npos && end + 1 < text_.size()) {
      console_write(trusted_composed(std::string_view(text_).substr(0, end + 1), kWrapped));
      text_.erase(0, end + 1);
      stop_point();
      return;
    }
  }
  console_write(trusted_composed(text_, kWrapped));
  text_.clear();
  if (kind_ == whole_lines) stop_point();
}

composed wrap_sink::gathered() const { return trusted_composed(text_, kWrapped); }

void wrap_sink::finish() {
  if (!console_) return;
  console_write(trusted_composed(text_, kWrapped));
  text_.clear();
  std::fflush(stdout);
}

namespace {

// True when nothing but escapes is left: a line end there gets no start, as
// without the escapes (the colourless build) nothing would follow it.
bool only_escapes_left(std::string_view t, size_t p) { return at_end(t, past_escapes(t, p)); }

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

// The two bounds of the break rule that the fast paths below keep to: a space
// breaks a line only past the columns the line keeps whole, and a look-ahead
// reaches the line's end at its room-th step (room: the columns left).
bool space_may_break(const wrap_rule& r, unsigned col) { return r.keep < col; }
bool reaches_line_end(unsigned steps, unsigned room) { return steps >= room; }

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
// column stays below width - 1, escapes, bytes that open no sign, and spaces where
// the break rule breaks none (space_may_break). Each of them the rules below would
// emit alone with nothing else done.
size_t plain_run(std::string_view t, size_t p, unsigned& col, const wrap_rule& r, bool literal) {
  const size_t n = t.size();
  const unsigned width = r.width;
  unsigned c = col;
  while (p < n) {
    const unsigned char b = static_cast<unsigned char>(t[p]);
    const uint8_t kind = kRunKinds[b];
    if (kind == kRunSign || (kind == kRunPercent && literal) || (kind == kRunSpace && !space_may_break(r, c))) {
      if (c + 1 >= width) break;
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
  col = c;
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
      const uint64_t marked = ((w - kEveryByte * 0x20) & ~w & kHighBits) | (w & kHighBits);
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
    if (reaches_line_end(++steps, room)) return std::string_view::npos;
    p += len;
  }
  *columns = steps - no_width;
  return p < n ? p : n;
}

// How a byte of a literal text moves its line.
enum lit_kind : uint8_t {
  kLitAscii = 0,  // a sign of one byte and one column
  kLitTwo = 1,    // the lead byte of a two-byte sign
  kLitLead,       // the lead byte of a longer sign
  kLitNoWidth,    // a byte that opens no sign: taken alone, no column
  kLitBlank,      // a space or a line end
  kLitEscape,     // an escape's first byte
  kLitEnd,        // a zero byte, where the text ends (last with kLitEscape: one test sets both apart)
};

constexpr std::array<uint8_t, 256> make_lit_kinds() {
  std::array<uint8_t, 256> k{};
  for (int b = 0; b < 256; ++b)
    k[b] = b < 0x80 ? kLitAscii : b >= 0xC0 && b < 0xE0 ? kLitTwo : b >= 0xE0 && b <= 0xF7 ? kLitLead : kLitNoWidth;
  k[' '] = k['\n'] = kLitBlank;
  k[static_cast<unsigned char>(kEsc)] = kLitEscape;
  k[0] = kLitEnd;
  return k;
}
constexpr std::array<uint8_t, 256> kLitKinds = make_lit_kinds();

// One step over the sign or lone byte at t[q] of kind k (no blank, no escape):
// the bytes it takes, and whether it opens a column.
size_t lit_step(std::string_view t, size_t q, uint8_t k, bool& opens) {
  opens = k != kLitNoWidth;
  return k == kLitAscii || k == kLitNoWidth ? 1 : sign_at(t, q);
}

// What the look-ahead from a space found.
struct look_ahead {
  bool reaches = false;   // the line's end came first
  bool at_blank = false;  // a space or line end came first, at `stop`
  bool percent = false;   // a '%' was among the signs looked at
  size_t stop = 0;
  unsigned columns = 0;   // columns of the signs before the blank
};

// The look-ahead from the space at p over the signs after it, escapes taking no
// step: it reaches the line's end at its room-th step, unless a blank or the
// text's end (its end or a zero byte) comes first. Every path of the printer
// looks ahead through here; Percent: note a '%' among the signs (a format's).
template <bool Percent>
inline look_ahead look_past_space(std::string_view t, size_t p, unsigned room) {
  const size_t n = t.size();
  unsigned looked = 0, columns = 0;
  bool percent = false;
  size_t q = p + 1;
  while (q < n) {
    const uint8_t k = kLitKinds[static_cast<unsigned char>(t[q])];
    if (k >= kLitEscape) {
      if (k == kLitEnd) break;
      q += escape_at(t, q);  // escapes take no step
      continue;
    }
    if (reaches_line_end(++looked, room)) return {true, false, percent, q, columns};
    // The bulk, ASCII and two-byte signs, by branches the processor foresees.
    if (k == kLitAscii) {
      if constexpr (Percent) percent |= t[q] == '%';
      ++columns;
      ++q;
    } else if (k == kLitTwo && q + 2 <= n) {
      ++columns;
      q += 2;
    } else if (k == kLitBlank) {
      return {false, true, percent, q, columns};
    } else {
      bool opens = true;
      q += lit_step(t, q, k, opens);
      columns += opens;
    }
  }
  return {false, false, percent, q, columns};
}

// The break rule: the space at p at column col ends its line when it stands
// between shown signs, past the columns the line keeps whole, and the look-ahead
// from it reached the line's end.
bool breaks_line(const wrap_rule& r, std::string_view t, size_t p, unsigned col, const look_ahead& a) {
  return a.reaches && space_may_break(r, col) && space_between_shown_signs(t, p);
}

struct wrapper {
  wrap_sink& out;
  const wrap_rule& r;
  // The pieces that go out together: not when each goes out with a pause, nor
  // where a line's start may fall between a sign and the escapes after it.
  bool fast;

  // Puts the start of the line that begins at t[p] (after a line end or a break);
  // returns its columns.
  unsigned lead(std::string_view t, size_t p) {
    const bool first = r.paragraph_first && p >= 2 && t[p - 1] == '\n' && t[p - 2] == '\n';
    const wrap_lead& l = first ? r.first : r.other;
    if (!l.text.empty()) out.put(l.text);
    return l.columns;
  }
  // True when the line end before t[p] is followed by the next line's start.
  bool lead_after_line_end(std::string_view t, size_t p) const {
    const size_t q = past_escapes(t, p);
    return !at_end(t, q) && (r.lead_before_empty_line || t[q] != '\n');
  }
  // True when a full line whose last sign is before t[p] ends there.
  bool ends_full_line(std::string_view t, size_t p) const { return r.eager_lines || !only_escapes_left(t, p); }
  unsigned masked(unsigned col) const { return r.fine_columns ? col : col & 0xFFFFu; }
  unsigned argument_start(unsigned col) const {
    if (!r.fine_columns) return col;
    const auto c = static_cast<int16_t>(col);
    return c > 0 ? static_cast<unsigned>(c) : 0;
  }
  unsigned after_argument(unsigned col, size_t signs) const {
    if (!r.fine_columns) return masked(col + static_cast<unsigned>(signs));
    return col + static_cast<uint16_t>(signs) % (r.width > 0 ? r.width : 1);
  }

  bool literal_lines(unsigned col, std::string_view t, size_t& signs);
  size_t wrap(unsigned col, bool lead_first, std::string_view t, std::span<const pr_arg> args, bool literal);
};

// Wraps a literal text by the rules of wrap below, taken a run of signs at a time,
// with the bytes between line ends going out in one piece. False, with nothing
// done, where it does not apply: a zero byte in the text (it ends the text only
// where no sign spans it), a line already full, or a line's start that fills it.
bool wrapper::literal_lines(unsigned col, std::string_view t, size_t& signs) {
  const unsigned lw = r.width;
  if (col >= lw || r.first.columns >= lw || r.other.columns >= lw || t.find('\0') != std::string_view::npos)
    return false;
  const size_t n = t.size();
  size_t from = 0, p = 0;
  signs = 0;
  // The text up to `at` goes out, then the line end and the next line's start.
  auto end_line = [&](size_t at, std::string_view line_end) {
    out.put(t.substr(from, at - from));
    out.put(line_end);
    from = p;
    col = lead(t, p);
  };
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
          if (lead_after_line_end(t, p)) end_line(p, "");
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
      if (col == lw && ends_full_line(t, p)) end_line(p, "\n");
    } else if (kLitKinds[b] == kLitEscape) {
      p += escape_at(t, p);
    } else if (b == '\n') {
      ++p;
      ++signs;
      col = 0;
      line_start = true;
      if (lead_after_line_end(t, p)) end_line(p, "");
    } else {
      // A space: the word after it decides.
      const look_ahead a = look_past_space<false>(t, p, lw - col);
      if (a.at_blank) {
        // The space and the word stay on the line, short of its last column.
        col += 1 + a.columns;
        signs += 1 + a.columns;
        p = a.stop;
      } else if (breaks_line(r, t, p, col, a)) {
        ++p;
        ++signs;
        end_line(p - 1, " \n");
      } else {
        ++p;
        ++signs;
        if (++col == lw && ends_full_line(t, p)) end_line(p, "\n");
      }
    }
  }
  out.put(t.substr(from, n - from));
  return true;
}

// Wraps t from column col; returns the signs walked over (in an argument, without
// directives, the count of signs_in_multibyte_s).
size_t wrapper::wrap(unsigned col, bool lead_first, std::string_view t, std::span<const pr_arg> args,
                     bool literal) {
  const unsigned width = r.width;
  size_t signs = 0;
  if (lead_first && (r.eager_lines || !at_end(t, 0))) {
    out.put(r.first.text);
    col += r.first.columns;
  }
  if (literal && fast && literal_lines(col, t, signs)) return signs;
  size_t next_arg = 0;
  size_t p = 0;
  while (!at_end(t, p)) {
    if (fast && col + 1 < width) {
      // Plain signs that cannot reach the line's end go out in one piece (not
      // after a line's start that filled the line: each step then ends it).
      const unsigned col_before = col;
      const size_t q = plain_run(t, p, col, r, literal);
      if (q != p) {
        signs += col - col_before;
        out.put(t.substr(p, q - p));
        p = q;
        continue;
      }
    }
    const unsigned char b = static_cast<unsigned char>(t[p]);
    const char d = directive_at(t, p, literal, next_arg, args.size());
    look_ahead seen;
    if (b == ' ' && col <= width) seen = look_past_space<true>(t, p, width - col);
    bool newline = false, escape = false;
    if (b == static_cast<unsigned char>(kEsc)) {
      const size_t n = escape_at(t, p);
      out.put(t.substr(p, n));
      p += n;
      escape = true;
    } else if (d == 'd' || d == 'f') {
      const std::string s = format_number(args[next_arg++], d);
      out.put(s);
      col = masked(col + static_cast<unsigned>(s.size()));
      p += 2;
    } else if (d == 'c') {
      const char c = shown_sign(args[next_arg++]);
      out.put(std::string_view(&c, 1));
      col = masked(col + 1);
      p += 2;
    } else if (d == 's') {
      std::string held;
      const std::string_view s = shown_arg(args[next_arg++], held);
      col = after_argument(col, wrap(argument_start(col), false, s, {}, true));
      p += 2;
    } else if (d == '%') {
      out.put(t.substr(p + 1, sign_at(t, p + 1)));
      p += 1 + sign_at(t, p + 1);
    } else if (b == ' ' && breaks_line(r, t, p, col, seen)) {
      out.put(" \n");
      ++p;
      ++signs;
      col = lead(t, p);
      continue;
    } else if (fast && seen.at_blank && (literal || !seen.percent)) {
      // No break: the space and the word after it fit, and hold nothing but
      // plain signs and escapes; they go out in one piece.
      out.put(t.substr(p, seen.stop - p));
      col += 1 + seen.columns;
      signs += 1 + seen.columns;
      p = seen.stop;
    } else {
      const size_t n = sign_at(t, p);
      if (b == '\n') {
        col = 0;
        newline = true;
      } else if (opens_sign(b)) {
        col = masked(col + 1);
      }
      signs += opens_sign(b);
      out.put(t.substr(p, n));
      p += n;
    }
    if (r.lead_before_double_line_end) {
      const size_t q = past_escapes(t, p);
      if (!at_end(t, q) && t[q] == '\n' && !at_end(t, q + 1) && t[q + 1] == '\n') col += lead(t, p);
    }
    if (newline && lead_after_line_end(t, p)) col += lead(t, p);
    if (col == width && (r.eager_lines ? !escape : !only_escapes_left(t, p))) {
      out.put("\n");
      col = lead(t, p);
    }
  }
  return signs;
}

}  // namespace

size_t wrap_text(wrap_sink& out, const wrap_rule& rule, unsigned start, bool lead_first, std::string_view text,
                 std::span<const pr_arg> args, bool literal) {
  wrapper w{out, rule, !out.slow() && !rule.lead_before_double_line_end};
  return w.wrap(start, lead_first, text, args, literal);
}
