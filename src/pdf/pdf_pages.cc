// The pieces of generated pages that every book shares: the figures of the
// covers, the back cover with its signature, centred lines and today's date.
#include <cstdio>
#include <iterator>
#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "pdf/pdf.h"

namespace {

// The figure of the covers: 22 lines of punctuation and digits.
constexpr own_text kWideDrawing[] = {
    "                                        .",
    "                              .    '    |    '    .",
    "                        .  '          . 9 .          '  .",
    "                    .          8   '         '   1          .",
    "                 '        .      .    . - .    .      .        '",
    "               .      7        '    /       \\    '        2      .",
    "             '              .     /   . - .   \\     .              '",
    "            .        .     '     |   /     \\   |     '     .        .",
    "           :   - - - - - - - - - +  |   0   |  + - - - - - - - - -   :",
    "            '        '     .     |   \\     /   |     .     '        '",
    "             .              '     \\   ' - '   /     '              .",
    "               '      6        .    \\       /    .        3      '",
    "                 .        '      '    ' - '    '      '        .",
    "                    '          5   .         .   4          '",
    "                        '  .          ' | '          .  '",
    "                              '    .    |    .    '",
    "                                        '",
    "                       .  :  .  :  .  :  .  :  .  :  .  :  .",
    "                    ( 1 2 3 )  ( 4 5 6 )  ( 7 8 9 )  ( 1 5 9 )",
    "                       '  :  '  :  '  :  '  :  '  :  '  :  '",
    "                                  ~   ',   ~",
    "                                  .   '.   .",
};

// The narrower figure of the words covers, framed by dotted rows.
constexpr own_text kNarrowDrawing[] = {
    ". . . . . . . . . . . . . . . . . . . . . . . . .",
    "",
    "                  .    '    |    '    .",
    "             .  '   8     . 9 .     1   '  .",
    "          .     7     '   . - .   '     2     .",
    "         :  - - - - - - -( 0 0 0 )- - - - - - -  :",
    "          '     6     .   ' - '   .     3     '",
    "             '  .   5     ' | '     4   .  '",
    "                  '    .    |    .    '",
    "",
    "           ( 1 4 7 )  ( 2 5 8 )  ( 3 6 9 )",
    "",
    ". . . . . . . . . . . . . . . . . . . . . . . . .",
};

// Language 1 gives two Latin letter pairs in bold green and bold red; any other value gives four
// Cyrillic initials. Both end with two blanks and the version in a plain colour, all adjacent
// string literals joined at compile time.
own_text signature_line(int lang) {
  if (lang == 1) return C_BOLD_GREEN "MO" C_BOLD_RED "LK" "  " C_CYAN MOLK_VERSION_AND_BUILD;
  return C_BOLD_GREEN "Т." C_BOLD_RED "О." C_BOLD_BLUE "Р." C_BOLD_GREEN "П" "  " C_MAGENTA MOLK_VERSION_AND_BUILD;
}

}  // namespace

void pdf_append_lines(out_buf& buf, int n) { buf.append(repeated("\n", n)); }

// Centres across kPdfLineWidth columns, escapes not counted: with 88 columns, a 4-column line gets
// (88 - 4) / 2 = 42 blanks. The byte count is dropped, so a line that does not fit shows only in
// the buffer's overflow flag.
void pdf_append_centred(out_buf& buf, composed line) { one_line_to_buf__centered(buf, line, kPdfLineWidth); }

formatted pdf_repeat(composed unit, int n) { return repeated(unit, n); }

// Each non-empty row is written as indent, colour escape, row, so every row sets its own colour
// rather than carrying one from the row before.
void pdf_append_figure(out_buf& buf, pdf_figure figure, own_text indent, own_text colour, own_text frame_colour) {
  const own_text* rows = figure == pdf_figure::wide ? kWideDrawing : kNarrowDrawing;
  const size_t count = figure == pdf_figure::wide ? std::size(kWideDrawing) : std::size(kNarrowDrawing);
  for (size_t i = 0; i < count; ++i) {
    const std::string_view row = rows[i];
    // Only rows opening with a dot and a blank are frame rows. In these tables that is the first
    // and last row of the narrow figure, so the wide figure uses the plain colour throughout.
    const bool frame = !row.empty() && row[0] == '.' && row[1] == ' ';
    formatted line;
    if (!row.empty()) line += indent + (frame ? frame_colour : colour) + rows[i];
    line += "\n";
    buf.append(line);
  }
}

// Adds 54 lines: a rule, 19 blanks, a three-line mark, 19 blanks, the signature, 7 blanks, the
// rule and 2 blanks. That is within the 55 lines lay_text puts on a page.
void pdf_append_back_cover(out_buf& buf, int lang, own_text colour) {
  const own_text c = colour;
  pdf_append_lines(buf, 1);
  pdf_append_centred(buf, c + "____");
  pdf_append_lines(buf, 19);
  pdf_append_centred(buf, c + "',   '");
  pdf_append_centred(buf, c + "~            ',            ~");
  pdf_append_centred(buf, c + ".   '.");
  pdf_append_lines(buf, 19);
  pdf_append_centred(buf, signature_line(lang));
  pdf_append_lines(buf, 1);
  pdf_append_lines(buf, 6);
  pdf_append_centred(buf, c + "____");
  pdf_append_lines(buf, 2);
}

// tm_mon counts from 0 and tm_year from 1900, so 5 March 2026 gives "05", "03" and "2026". The
// modulo keeps each number within the digits its format asks for.
pdf_date_parts pdf_today() {
  std::tm t = molk_local_now();
  pdf_date_parts p{};
  std::snprintf(p.day, sizeof p.day, "%02d", t.tm_mday % 100);
  std::snprintf(p.month, sizeof p.month, "%02d", (t.tm_mon + 1) % 100);
  std::snprintf(p.year, sizeof p.year, "%04d", (t.tm_year + 1900) % 10000);
  return p;
}

// Plain text with no colour escapes or version, unlike signature_line.
std::string_view pdf_author_signature(int lang) { return pick(lang, "сотворец ТОРП", "MOLK maker"); }
