// The pieces of generated pages that every book shares: the figures of the
// covers, the back cover with its signature, centred lines and today's date.
#include <cstdio>
#include <iterator>
#include <string>

#include "base/bilingual.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/molk_time.h"
#include "pdf/pdf.h"

namespace {

// The figure of the covers: 22 lines of punctuation and digits.
const char* const kWideDrawing[] = {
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
const char* const kNarrowDrawing[] = {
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

std::string signature_line(int lang) {
  if (lang == 1) return C_BOLD_GREEN "MO" C_BOLD_RED "LK" "  " C_CYAN MOLK_VERSION_AND_BUILD;
  return C_BOLD_GREEN "Т." C_BOLD_RED "О." C_BOLD_BLUE "Р." C_BOLD_GREEN "П" "  " C_MAGENTA MOLK_VERSION_AND_BUILD;
}

}  // namespace

void pdf_append_lines(out_buf& buf, int n) { buf.append(std::string(static_cast<size_t>(n), '\n')); }

void pdf_append_centred(out_buf& buf, std::string_view line) { one_line_to_buf__centered(buf, line, kPdfLineWidth); }

std::string pdf_repeat(std::string_view unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

void pdf_append_figure(out_buf& buf, pdf_figure figure, std::string_view indent, std::string_view colour,
                       std::string_view frame_colour) {
  const char* const* rows = figure == pdf_figure::wide ? kWideDrawing : kNarrowDrawing;
  const size_t count = figure == pdf_figure::wide ? std::size(kWideDrawing) : std::size(kNarrowDrawing);
  for (size_t i = 0; i < count; ++i) {
    std::string row(rows[i]);
    bool frame = !row.empty() && row[0] == '.' && row[1] == ' ';
    std::string line = row.empty() ? std::string() : std::string(indent) + std::string(frame ? frame_colour : colour) + row;
    line.push_back('\n');
    buf.append(line);
  }
}

void pdf_append_back_cover(out_buf& buf, int lang, std::string_view colour) {
  const std::string c(colour);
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

pdf_date_parts pdf_today() {
  std::tm t = molk_local_now();
  pdf_date_parts p{};
  std::snprintf(p.day, sizeof p.day, "%02d", t.tm_mday % 100);
  std::snprintf(p.month, sizeof p.month, "%02d", (t.tm_mon + 1) % 100);
  std::snprintf(p.year, sizeof p.year, "%04d", (t.tm_year + 1900) % 10000);
  return p;
}

std::string_view pdf_author_signature(int lang) { return pick(lang, "сотворец ТОРП", "MOLK maker"); }
