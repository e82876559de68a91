#include "base/fine_printer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/colors.h"

pr_args* pr_args_init(pr_args* a) {
  *a = pr_args{};
  return a;
}

pr_args* pr_args_modif(pr_args* a, int16_t width, int16_t first_indent, int16_t other_indent,
                       opt_text first_prefix, opt_text other_prefix) {
  if (width >= 0) a->width = width;
  if (first_indent >= 0) a->first_indent = first_indent;
  if (other_indent >= 0) a->other_indent = other_indent;
  if (first_prefix.given) a->first_prefix = first_prefix.s;
  if (other_prefix.given) a->other_prefix = other_prefix.s;
  return a;
}

pr_args* pr_args_reset(pr_args* a) {
  a->first_indent = 0;
  a->other_indent = 0;
  a->first_prefix = own_text();
  a->other_prefix = own_text();
  return a;
}

int utf8_sign_size(uint8_t b) {
  if (b >= 0xF0 && b <= 0xF7) return 4;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xC0 && b <= 0xDF) return 2;
  if (b < 0x80) return 1;
  console_write(molk_strf("\n > some crap occured with /**/uint8_t/**/ utf8_key_val '%c'; \n   its value '%d' out of utf8 "
                          "boudaries (0-247)\n\n",
                          static_cast<char>(b), static_cast<int>(b)));
  return 0;
}

namespace {
bool at_end(std::string_view t, size_t p) { return p >= t.size() || t[p] == '\0'; }
size_t sign_at(std::string_view t, size_t p) {
  size_t n = sign_len(static_cast<unsigned char>(t[p]));
  return p + n > t.size() ? t.size() - p : n;
}
bool blank_or_nl(char c) { return c == ' ' || c == '\n'; }

struct fine_ctx {
  std::string text;  // bytes for the destination, or pending console bytes
  bool console = false;
  int32_t pause = 0;

  void put(std::string_view s) {
    if (console && pause >= 10000) {
      std::fflush(stdout);
      molk_sleep(pause);
      console_write(trusted_composed(s, "a piece of the printer's own format, indent, prefix or shown argument"));
    } else {
      text.append(s);
    }
  }
};

// The indent step; adds the indent and prefix widths to col.
void fine_indent_step(fine_ctx& cx, pr_args& a, std::string_view t, size_t p, unsigned& col) {
  if (a.continuation != 0) {
    a.continuation = 0;
    return;
  }
  if (cx.console && a.margin > 0) cx.put(std::string(static_cast<size_t>(a.margin), ' '));
  bool first = p == 0 || (a.paragraph_flag && p >= 2 && t[p - 1] == '\n' && t[p - 2] == '\n');
  int16_t indent = first ? a.first_indent : a.other_indent;
  const own_text prefix = first ? a.first_prefix : a.other_prefix;
  if (indent > 0) cx.put(std::string(static_cast<size_t>(indent), ' '));
  cx.put(prefix);
  col += static_cast<unsigned>(indent > 0 ? indent : 0) + signs_in_multibyte_s(prefix);
}

bool break_here(std::string_view t, size_t p, unsigned col, unsigned width) {
  unsigned looked = 0;
  size_t q = p + 1;
  while (true) {
    if (at_end(t, q)) return false;
    size_t esc = escape_len(t.substr(q));
    if (esc) {
      q += esc;
      continue;
    }
    ++looked;
    if (col + looked >= width) return true;
    if (blank_or_nl(t[q])) return false;
    q += sign_at(t, q);
  }
}

void fine_print(fine_ctx& cx, pr_args a, std::string_view t, std::span<const pr_arg> args, bool literal,
                bool skip_first_indent) {
  const int16_t entry_continuation = a.continuation;
  const unsigned width = a.width > 0 ? static_cast<unsigned>(a.width) : 1;
  unsigned col = static_cast<unsigned>(a.continuation > 0 ? a.continuation : 0);
  size_t next_arg = 0;
  size_t p = 0;
  while (!at_end(t, p)) {
    if (p == 0) {
      if (skip_first_indent)
        a.continuation = 0;
      else
        fine_indent_step(cx, a, t, p, col);
    }
    unsigned char b = static_cast<unsigned char>(t[p]);
    bool newline = false;
    char d = 0;
    if (!literal && b == '%' && !at_end(t, p + 1)) {
      d = t[p + 1];
      if ((d == 'd' || d == 'f' || d == 'c' || d == 's') && next_arg >= args.size()) d = 0;
      if (d != 'd' && d != 'f' && d != 'c' && d != 's' && d != 0) d = '%';
    }
    if (size_t esc = escape_len(t.substr(p)); esc) {
      cx.put(t.substr(p, esc));
      p += esc;
    } else if (d == 'd' || d == 'f') {
      const pr_arg& v = args[next_arg++];
      char buf[64];
      if (d == 'd')
        std::snprintf(buf, sizeof buf, "%lld", v.as_int());
      else
        std::snprintf(buf, sizeof buf, "%.2f", v.as_double());
      cx.put(buf);
      col += static_cast<unsigned>(std::strlen(buf));
      p += 2;
    } else if (d == 'c') {
      char c = shown_sign(args[next_arg++]);
      cx.put(std::string_view(&c, 1));
      ++col;
      p += 2;
    } else if (d == 's') {
      std::string held;
      std::string_view s = shown_arg(args[next_arg++], held);
      pr_args copy = a;
      copy.continuation = static_cast<int16_t>(col);
      fine_print(cx, copy, s, {}, true, true);
      col += signs_in_multibyte_s(s) % width;
      p += 2;
    } else if (d == '%') {
      size_t n = sign_at(t, p + 1);
      cx.put(t.substr(p + 1, n));
      p += 1 + n;
    } else if (b == ' ' && space_between_shown_signs(t, p) && 3 < col && col <= width && break_here(t, p, col, width)) {
      cx.put(" \n");
      col = 0;
      ++p;
      fine_indent_step(cx, a, t, p, col);
      continue;
    } else {
      size_t n = sign_at(t, p);
      if (b == '\n') {
        col = 0;
        newline = true;
      } else if (opens_sign(b)) {
        ++col;
      }
      cx.put(t.substr(p, n));
      p += n;
    }
    // Escapes show nothing: what follows them decides, as in the colourless build.
    if (const size_t q = past_escapes(t, p); !at_end(t, q)) {
      if (a.blank_line_flag && t[q] == '\n' && !at_end(t, q + 1) && t[q + 1] == '\n')
        fine_indent_step(cx, a, t, p, col);
      if (newline && t[q] != '\n') fine_indent_step(cx, a, t, p, col);
      if (col == width) {
        cx.put("\n");
        col = 0;
        fine_indent_step(cx, a, t, p, col);
      }
    }
  }
  a.continuation = entry_continuation;
}
}  // namespace

size_t molk_fine_printer_v(out_buf* dest, pr_args* a, own_text format, std::span<const pr_arg> args) {
  fine_ctx cx;
  cx.console = dest == nullptr;
  cx.pause = static_cast<int32_t>(3000 * a->delay);
  bool skip = a->continuation != 0;
  fine_print(cx, *a, format, args, false, skip);
  if (dest) return dest->append(cx.text) ? cx.text.size() : 0;
  console_write(trusted_composed(cx.text, "the printer's own format, indents and prefixes, and shown arguments"));
  std::fflush(stdout);
  return 0;
}
