/*
 * Sets up and adjusts the layout record, and prints formatted text through the shared wrapping
 * engine. molk_fine_printer_v turns the record into a wrap rule: the lead of first and other lines
 * (console margin, indent, prefix) with its column count, the width, and the paragraph and
 * blank-line flags. It hands the format and arguments to wrap_text, with a sink that either
 * gathers bytes for a buffer or writes to the console with the record's pause. The record lasts
 * between calls, so pr_args_modif and pr_args_reset change only the fields they touch.
 */
#include "base/fine_printer.h"

#include <cstdio>
#include <string>

#include "base/colors.h"
#include "base/wrapping.h"

pr_args* pr_args_init(pr_args* a) {
  *a = pr_args{};
  return a;
}

pr_args* pr_args_modif(pr_args* a, int16_t width, int16_t first_indent, int16_t other_indent,
                       opt_text first_prefix, opt_text other_prefix) {
  // Only a negative number keeps the field. Zero is a value, and a zero width later prints as
  // width 1.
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

// Lead bytes are classed by range: 0xF0-0xF7 give four, 0xE0-0xEF three, 0xC0-0xDF two and below
// 0x80 one. A continuation byte (0x80-0xBF) or 0xF8 and above prints the report and gives 0.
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
// A line's start: the margin (on the console only), the indent and the prefix,
// which count in the line's width.
std::string lead_text(const pr_args& a, bool console, int16_t indent, std::string_view prefix) {
  std::string text;
  // The margin is written on the console only, and lead_columns does not count it.
  if (console && a.margin > 0) text.append(static_cast<size_t>(a.margin), ' ');
  if (indent > 0) text.append(static_cast<size_t>(indent), ' ');
  text.append(prefix);
  return text;
}

unsigned lead_columns(int16_t indent, std::string_view prefix) {
  // A negative indent counts as 0 columns.
  return static_cast<unsigned>(indent > 0 ? indent : 0) + signs_in_multibyte_s(prefix);
}
}  // namespace

size_t molk_fine_printer_v(out_buf* dest, pr_args* a, own_text format, std::span<const pr_arg> args) {
  const bool console = dest == nullptr;
  const std::string_view first_prefix = a->first_prefix.view(), other_prefix = a->other_prefix.view();
  const std::string first = lead_text(*a, console, a->first_indent, first_prefix);
  const std::string other = lead_text(*a, console, a->other_indent, other_prefix);
  wrap_rule rule;
  // A width of zero or less becomes 1, so each line holds at least one sign.
  rule.width = a->width > 0 ? static_cast<unsigned>(a->width) : 1;
  rule.keep = 3;
  rule.first = {first, lead_columns(a->first_indent, first_prefix)};
  rule.other = {other, lead_columns(a->other_indent, other_prefix)};
  rule.paragraph_first = a->paragraph_flag != 0;
  rule.lead_before_empty_line = false;
  rule.lead_before_double_line_end = a->blank_line_flag != 0;
  rule.fine_columns = true;
  std::string text;
  wrap_sink out(text, console, wrap_sink::pause_of(a->delay));
  // A positive continuation starts at that column and a negative one at column 0. Only a
  // continuation of exactly 0 gets the first line's lead.
  const unsigned start = static_cast<unsigned>(a->continuation > 0 ? a->continuation : 0);
  wrap_text(out, rule, start, a->continuation == 0, format, args, false);
  // To a buffer, the gathered text is appended in one piece and a failed append reports 0 bytes.
  // The console path ends with finish and returns 0.
  if (dest) return dest->append(out.gathered()) ? text.size() : 0;
  out.finish();
  return 0;
}
