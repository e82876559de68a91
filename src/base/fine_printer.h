// The layout printer: the small formatted printer driven by a layout record
// with a console margin, a width, first and other indents and line prefixes.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "base/buffers.h"
#include "base/output.h"

// Layout record of the fine printer.
struct pr_args {
  int16_t margin = 0;
  int16_t width = 51;
  int16_t first_indent = 0;
  int16_t other_indent = 0;
  int16_t continuation = 0;
  own_text first_prefix;  // printed after the indent of a paragraph's first line
  own_text other_prefix;  // and of its other lines
  float delay = 0.001f;
  int16_t paragraph_flag = 0;
  int16_t blank_line_flag = 0;
};

// Sets the defaults; returns the record.
pr_args* pr_args_init(pr_args* a);
// Negative numbers and absent prefixes keep the field; returns the record.
pr_args* pr_args_modif(pr_args* a, int16_t width, int16_t first_indent, int16_t other_indent,
                       opt_text first_prefix, opt_text other_prefix);
// Clears both indents and both prefixes; returns the record.
pr_args* pr_args_reset(pr_args* a);
// Byte length of the UTF-8 sign led by b; reports a byte that leads no sign and returns 0.
int utf8_sign_size(uint8_t b);

// Prints (dest null) or appends the formatted text; returns the bytes appended.
size_t molk_fine_printer_v(out_buf* dest, pr_args* a, own_text format, std::span<const pr_arg> args);
template <class... A>
size_t molk_fine_printer(out_buf* dest, pr_args* a, own_text format, const A&... args) {
  const pr_arg packed[sizeof...(A) + 1] = {pr_arg(args)..., pr_arg()};
  return molk_fine_printer_v(dest, a, format, std::span<const pr_arg>(packed, sizeof...(A)));
}
