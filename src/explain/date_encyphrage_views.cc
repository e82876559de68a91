// Date encyphrage: the view dispatcher and the three linear views.
#include <cstring>
#include <string>

#include "explain/date_encyphrage.h"
#include "base/buffers.h"
#include "base/colors.h"
#include "base/messages.h"
#include "base/output.h"

namespace {

// Reads a fixed field up to its first NUL or its full size N, never past the array.
template <size_t N>
std::string txt(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Every view appends to the shared buffer, and the caller prints or saves it afterwards.
void put(composed s) { global_buf.append(s); }

// n dashes separated by blanks.
formatted dash_rule(int n) {
  // n dashes take 2n - 1 signs, so `dash_rule(71)` is 141 signs wide.
  formatted s;
  for (int i = 0; i < n; ++i) s += i ? own_text(" -") : own_text("-");
  return s;
}

// At most n bytes of text, never ending inside a sign.
std::string cut_bytes(std::string_view text, size_t n) {
  if (text.size() <= n) return std::string(text);
  size_t keep = n;
  while (keep > 0 && !opens_sign(static_cast<unsigned char>(text[keep]))) --keep;
  return std::string(text.substr(0, keep));
}

formatted date_head(const date_encyphrage* r, int view) {
  const formatted date = molk_strf("[" C_MAGENTA "%s.%s.%s" C_BLUE "] ", txt(r->day), txt(r->month), txt(r->year));
  // Any set time unit adds a head in seconds:minutes:hours order, and empty units print as nothing
  // between the colons.
  if (r->second[0] || r->minute[0] || r->hour[0])
    return molk_strf("[" C_YELLOW "%s" C_BLUE ":" C_YELLOW "%s" C_BLUE ":" C_YELLOW "%s" C_BLUE "]-", txt(r->second),
                     txt(r->minute), txt(r->hour)) +
           date;
  // Without a time, view 1 puts 11 blanks before the date. That is the width of a head of
  // two-digit units such as "[05:07:09]-".
  if (view == 1) return own_text::blanks(11) + C_BLUE + date;
  return date;
}

// Ten columns of strokes, ten signs of each digit text a row, digits 1 to 9 then 0.
formatted stroke_columns(const date_encyphrage* r, int view) {
  // The columns show the digit texts, so the longest text sets the rows
  // (the largest total, unless a text was cut at its field).
  int height = 0;
  // The longest digit text sets the row count in steps of 10. For example, a longest text of 25
  // gives rows with 25, 15 and 5 left.
  for (int d = 0; d < 10; ++d) {
    const int len = static_cast<int>(strnlen(r->digit_texts[d], kEncTextSize));
    if (len > height) height = len;
  }
  formatted out;
  for (int i = 0; height > 0; ++i, height -= 10) {
    for (int n = 1; n <= 10; ++n) {
      const int d = n % 10;
      const std::string text = txt(r->digit_texts[d]);
      const size_t from = static_cast<size_t>(10 * i);
      // An empty text shows "|-" in view 2 and "-" otherwise. A text that has ended shows "|-" in
      // view 2 and blanks in view 3.
      if (text.empty())
        out += view == 2 ? own_text(C_RED "  |-          ") : own_text("  -           ");
      else if (from >= text.size())
        out += view == 2 ? own_text(C_RED "  |-          ") : own_text(C_RED "              ");
      else
        out += molk_strf(C_RED "  |%s%-10.10s ", d ? own_text(C_BOLD_GREEN) : own_text(C_MAGENTA),
                         std::string_view(text).substr(from));
    }
    out += "\n";
  }
  return out;
}

// Digits come in colour groups of three. 0 gets no colour of its own, so it keeps the red set just
// before it.
own_text total_colour(int d) {
  if (d >= 1 && d <= 3) return C_BOLD_GREEN;
  if (d >= 4 && d <= 6) return C_YELLOW;
  if (d >= 7 && d <= 9) return C_BOLD_CYAN;
  return "";
}

}  // namespace

void encyph_constr__in_quantive_linear_view(const date_encyphrage* r) {
  formatted out = date_head(r, 1) + "      ";
  for (int n = 1; n <= 10; ++n) {
    const int d = n % 10;
    // 0 comes last, and this cyan ":::" stands between 9 and 0, the one gap that "::: " after
    // digits 1 to 8 leaves.
    if (d == 0) out += C_CYAN " ::: ";
    out += C_RED " ";
    out += total_colour(d);
    out += molk_strf("%2d" C_RED ". ", r->totals[d]);
    if (d >= 1 && d <= 8) out += "::: ";
  }
  put(out + "\n\n");
}

void encyph_constr__in_simple_linear_view(const date_encyphrage* r) {
  put(stroke_columns(r, 2) + C_MAGENTA + dash_rule(71) + "\n" + C_BLUE + dash_rule(71) + "\n");
}

void encyph_constr__in_linear_view(const date_encyphrage* r) {
  formatted out = C_GREEN + dash_rule(71) + "\n";
  out += C_YELLOW "> " C_BLUE;
  out += date_head(r, 3);
  // At most 60 bytes of the name are shown, cut only where a sign starts.
  out += molk_strf(C_BLUE "%s " C_YELLOW ":  ", cut_bytes(txt(r->name), 60));
  out += "\n\n";
  out += C_GREEN;
  out += stroke_columns(r, 3);
  for (int n = 1; n <= 10; ++n) out += C_MAGENTA "  *           ";
  out += "\n";
  // One bracketed total per column, in the same order 1 to 9 and then 0 as the stroke columns
  // above.
  for (int n = 1; n <= 10; ++n) out += molk_strf(C_RED "  [" C_CYAN "%2d" C_RED "]        ", r->totals[n % 10]);
  out += "\n";
  put(out + C_RESET);
}

// Views 1, 2 and 3 are one-line or columned forms, and 6 is the sectioned report, the only view
// that reads `sections`. Views 4 and 5 print a notice that they are unavailable. Any other value
// prints an error straight to the console and adds nothing to the buffer.
void decyph_one_date__encyph_constructor(const date_encyphrage* r, int view, std::string_view sections,
                                         molk_config* cfg) {
  switch (view) {
    case 1:
      encyph_constr__in_quantive_linear_view(r);
      break;
    case 2:
      encyph_constr__in_simple_linear_view(r);
      break;
    case 3:
      encyph_constr__in_linear_view(r);
      break;
    case 4:
    case 5:
      fine_notify(cfg, C_RED "> сжатого вида для энцифража не предусмотрено\n> энцифраж работает с установками видов '1' '2' '3' и '6'",
                  C_RED "> there is no compressed views for encyphrage\n> encyphrage scheme works only with view settings '1' "
                        "'2' '3' and '6'. \n");
      break;
    case 6:
      encyph_constr__sectioned_view(r, sections);
      break;
    default:
      console_write(C_RED "\n   > bad 'output view' options! check your settings. \n");
      break;
  }
}
