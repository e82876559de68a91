/*
 * Builds the square express plane of a portrait as coloured text. Each preconstr__ function turns
 * one part of a time_portrait (initials, unary square with its charges, intensity lines, time-mark
 * krone, time-name symbols) into a formatted block. prtrt_constr___all_express__square_view
 * appends those blocks between the upper and lower borders to an out_buf. The layout depends on
 * screen_mode alone: modes 2 and 3 are wide, every other value is narrow, and the wide layout sets
 * two pairs of blocks side by side through the frame merger. order_by ranks digits 1..9 for the
 * colour highlights; the file also holds the short initials block, the zi-sign conversion and the
 * trine lookup, which ends the process when no trine matches.
 */
#include "portraits/planes/express.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/bilingual.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/frames.h"
#include "base/output.h"

namespace {

// Each label pairs a Russian and an English text, and pick chooses one by the configuration; the
// tests show menu_lang_flag 0 giving the first and 1 the second. The blanks inside the labels are
// part of the layout, because the labels are printed with "%s" into fixed columns.
constexpr bi_text kTitle = {"—— облик временных потворов осты ——", "—— symbolic time portrait of a person ——"};
constexpr bi_text kNameLabel = {"имя", "name"};
constexpr bi_text kAgeLabel = {"возраст", "||| age"};
constexpr bi_text kSquareLabel = {"коль потворов в кроне времени", "symbols qtt. in time-name krone"};
constexpr bi_text kChargeLabel = {"  перегрузка инов двуинами   ", " inns overcharged with twines  "};
constexpr bi_text kLinesLabel1 = {"коль простых ", " quantity of "};
constexpr bi_text kLinesLabel2 = {"  тринов", "  trines"};
constexpr bi_text kKroneLabel = {"  потворы ремов кроны  ", "symbols of kronal rhems"};
constexpr bi_text kInstantiation = {"порядок явления времени", "time-name instantiation"};
constexpr bi_text kFirstSymbol = {"   явный потвор времени", "instantial time-name symbol"};
constexpr bi_text kLastSymbol = {"  вещный потвор времени", "  stantial time-name symbol"};
constexpr bi_text kKroneSubjective = {"   потвор явления кроны", "instantial symbol for krone"};
constexpr bi_text kKroneObjective = {"   потвор вещания кроны", "  stantial symbol for krone"};
constexpr bi_text kNameSymbol = {"      потвор времени", "      symbol for time-name"};
constexpr bi_text kKroneSymbol = {"потвор кроны времени", "symbol for time-name krone"};
constexpr bi_text kShortNameLabel = {"    имя", "   name"};
constexpr bi_text kShortMarkerLabel = {" времь", "marker"};
constexpr bi_text kShortAgeLabel = {"возраст", "    age"};

// Width of the zero row's field: wide and narrow.
constexpr int kZeroFieldWide = 16;
constexpr int kZeroFieldNarrow = 19;

// Screen mode 1 and any value outside 2..3, such as 0 or 4, fall to the narrow layout.
bool narrow(const molk_config& cfg) { return cfg.screen_mode < 2 || cfg.screen_mode > 3; }


// The view ends at the first NUL or at cap, so a field filled to its full size with no NUL is not
// read past its end.
std::string_view field_text(const char* field, size_t cap) { return std::string_view(field, strnlen(field, cap)); }

// This is the digit's plain total; the charge rows of the square use total_with_charges instead.
int intensity(const time_portrait& tp, int d) { return tp.inns[d].total; }

int sum(const const_qualt& a, const const_qualt& b, const const_qualt& c) { return a.total + b.total + c.total; }

// Digits 1..9 ordered by value, highest first; equal values keep the lower digit first.
std::array<int, 9> order_by(const int (&value)[10]) {
  // Positions 0..8 hold digits 1..9, so value[0] is never read.
  std::array<int, 9> digit{};
  for (int i = 0; i < 9; ++i) digit[static_cast<size_t>(i)] = i + 1;
  // This is a bubble sort that swaps only on a strict "less than", so equal values never trade
  // places; nine passes are enough for nine items. Example: values 5 0 3 2 4 5 4 1 9 for digits
  // 1..9 give the order 9, 1, 6, 5, 7, 3, 4, 8, 2.
  for (int pass = 0; pass < 9; ++pass)
    for (size_t i = 0; i + 1 < 9; ++i)
      if (value[digit[i]] < value[digit[i + 1]]) std::swap(digit[i], digit[i + 1]);
  return digit;
}

// The zero row of the unary square.
formatted zero_row(const time_portrait& tp, const molk_config& cfg, int limit) {
  const const_qualt& zero = tp.inns[0];
  // With zi off, the zero row is an ordinary bar of '0' signs under the same limit, so 13 zeros at
  // limit 12 become "..+" and twelve zeros.
  if (cfg.zi_flag != 1) return pos_intens(zero, limit);
  const int n = zero.total;
  // Any count above 66, for example 500, gives the same row: "..+" and 65 zi signs.
  if (n > kZeroRowZiCap) return "..+" + repeated(kZiSign, kZeroRowZiCap - 1);
  // The blanks are counted in signs rather than bytes, because a zi sign is more than one byte and
  // the caller's "%17s"/"%19s" pads by bytes. Wide with 3 zeros gives 13 blanks and 3 signs. Wide
  // with no zeros gives 16 blanks, which "%17s" pads to 17. Narrow with 19 zeros gives no blanks.
  const int w = narrow(cfg) ? kZeroFieldNarrow : kZeroFieldWide;
  formatted row;
  row.append_blanks(static_cast<size_t>(n < w ? w - n : 0));
  return row += repeated(kZiSign, n);
}

// One cell of the charge rows: blanks, then the digit's charged intensity in its colour.
formatted charge_cell(const time_portrait& tp, const own_text (&colour)[10], int d, int blanks, bool last) {
  // "%.*s" takes blanks bytes from a literal of 14 blanks, and a larger value still yields only
  // 14; callers pass 10 (wide) and 12 (narrow). colour[d] is the digit's rank colour, and "%2d"
  // pads a one-digit value, so 9 prints as " 9".
  formatted cell = molk_strf("%.*s" C_BLUE "  " C_CYAN "(%s%2d" C_CYAN ")" C_BLUE "` .", blanks, "              ",
                               colour[d], tp.inns[d].total_with_charges);
  if (!last) cell += " ";
  return cell;
}

// Lines of a block joined side by side: the left padded to its widest line.
void append_pair(const molk_config& cfg, out_buf& out, formatted left, const formatted& right) {
  // Padding the left block to its widest line makes the right block start in the same column on
  // every line. The two blocks are merged in a buffer of kFineFrameSize bytes before being
  // appended to out.
  align_frame_border(left, count_frame_real_w(left));
  out_buf joined(kFineFrameSize);
  merge_frames(&cfg, joined, left, right, 0);
  out.append(joined);
}

}  // namespace

formatted sign_str(char c) {
  formatted out;
  // A NUL sign gives empty text, so no NUL byte reaches the output.
  if (c != '\0') out.append_sign(c);
  return out;
}

formatted sign_str_of(int sign) { return sign_str(sign_char(sign)); }

formatted pos_intens(const const_qualt& inn, int limit) {
  const formatted sign = sign_str(inn.p_sign);
  // A total equal to the limit is drawn in full, while one more is cut to "..+" and limit signs.
  // At limit 12, a total of 12 gives twelve signs and 13 gives "..+" and twelve; a total of 0
  // leaves only the trailing blank.
  formatted bar = inn.total > limit ? "..+" + repeated(sign, limit) : repeated(sign, inn.total);
  return bar += " ";
}

formatted neg_intens(const const_qualt& inn, int limit) {
  // This uses the complement sign instead of the inn's own sign and closes with "-", so a zero
  // total gives just "-".
  const formatted sign = sign_str(inn.complement_sign);
  formatted bar = inn.total > limit ? "..+" + repeated(sign, limit) : repeated(sign, inn.total);
  return bar += "-";
}

void create_zistr_from_zerostr(formatted& dst, std::string_view src, own_text zi_text) {
  // dst is cleared first, so its earlier text is dropped. The loop stops at the first NUL even
  // when src holds more bytes after it, so "10\0" "0" yields "1" and one zi text. An empty zi_text
  // removes the zeros: "505" becomes "55".
  dst.clear();
  for (char c : src) {
    if (c == '\0') break;
    if (c == '0')
      dst += zi_text;
    else
      dst.append_sign(c);
  }
}

int ter_num_of_comb_in_arr(std::string_view key, const triqualt* trines, int count) {
  // The count is capped at kTrineCap. A null trines pointer skips the loop and goes straight to
  // the error path.
  if (count > kTrineCap) count = kTrineCap;
  for (int i = 0; i < count && trines; ++i) {
    // Each trine's text is read only within its own array.
    std::string_view text = field_text(trines[i].trine_text, sizeof trines[i].trine_text);
    // A key shorter than three characters never matches, so it always ends the process.
    bool all = key.size() >= 3;
    // Each of the key's first three characters only has to appear somewhere in the text. The order
    // does not matter, so "753" finds "357", and a repeated key character needs just one
    // occurrence.
    for (size_t k = 0; k < 3 && all; ++k) all = text.find(key[k]) != std::string_view::npos;
    if (all) return i;
  }
  // The key is printed with an explicit length, so it need not end in NUL. The message is written
  // and stdout flushed before exit(1); on this path the function never returns.
  const formatted msg = molk_strf(C_RED "> portrait output error: ternary_qualt '%.*s' is not found \n\n",
                              static_cast<int>(key.size()), key);
  console_write(msg);
  std::fflush(stdout);
  std::exit(1);
}

void constr___plane_x__hi_border(composed title, int n, const molk_config& cfg, out_buf& out) {
  const bool nw = narrow(cfg);
  const int width = nw ? kNarrowWidth : kWideWidth;
  formatted over, centred;
  // The title is overlined with "—" and centred for the page width: 51 columns narrow, 89 wide.
  molk_info__constr_header_underscore(over, "—", width, title);
  molk_info__constr_text_name(centred, width, title);
  formatted s = "\n" C_BOLD_BLUE + over + "\n" C_BOLD_RED + centred + "\n";
  // The narrow rule is 2 + 43 + 2 = 47 columns and the wide one 3 + 82 + 2 = 87, both within their
  // pages.
  if (nw)
    s += C_RESET ". " + repeated("—", 43) + " .\n" C_BOLD_CYAN "   " + repeated("˚", 41) + "\n";
  else
    s += C_RESET " . " + repeated("—", 82) + " .\n" C_BOLD_CYAN "    " + repeated("˚", 80) + "\n";
  // After the border come n empty lines; the square view passes 1.
  s += repeated("\n", n);
  out.append(s);
}

void constr___plane_x__lo_border(int n, const molk_config& cfg, out_buf& out) {
  formatted s;
  s += "\n";
  // This mirrors the upper rules in the same widths, closing the plane with a row of underscores,
  // a dash rule and a row of ring signs.
  if (narrow(cfg))
    s += C_BOLD_CYAN "   " + repeated("_", 41) + "  \n" C_BOLD_GREEN "' " + repeated("—", 43) + " '\n" C_BLUE "  ˚ " +
         repeated("˚", 39) + " ˚\n";
  else
    s += C_BOLD_CYAN "    " + repeated("_", 80) + "  \n" C_BOLD_GREEN " ' " + repeated("—", 82) + " '\n" C_BLUE
         "     ˚ ˚ " + repeated("˚", 70) + " ˚ ˚\n";
  s += repeated("\n", n);
  out.append(s);
}

formatted preconstr__old_express_initials(const time_portrait& tp, const molk_config& cfg) {
  // The name, the label line and the time mark go in as arguments with explicit lengths, so their
  // text is never read as a format or past its size.
  const initials_record& in = tp.portrait_initials;
  const shown& name = in.name;
  const std::string_view line = field_text(in.initials_line, sizeof in.initials_line);
  const std::string_view labels = field_text(in.initials_labels, sizeof in.initials_labels);
  const double age = in.current_age;
  formatted s = molk_strf(C_YELLOW "  %s " C_BLUE "> " C_BOLD_MAGENTA "%.*s" C_RESET " \n", pick(&cfg, kNameLabel),
                            static_cast<int>(name.size()), name);
  if (narrow(cfg)) {
    // In the narrow layout, age, labels and time mark each take a line. The age has one decimal
    // and is left-aligned in 16 columns, so 36.8 is followed by 12 blanks.
    s += molk_strf(C_GREEN "  ||| " C_BLUE "%s " C_GREEN ": " C_RED "%-16.1f\n", pick(&cfg, kAgeLabel), age);
    s += molk_strf(C_GREEN "  ••• •••   " C_RED "%.*s\n", static_cast<int>(labels.size()), labels);
    s += molk_strf(C_BLUE " , %s :" C_BOLD_BLUE "%.*s\n", pick(&cfg, kDateLabel), static_cast<int>(line.size()), line);
  } else {
    // In the wide layout, a 7-dash rule comes first, the labels follow the age on the same line,
    // and a 16-dash rule leads into the time mark.
    s += C_GREEN "  ••• " + repeated("—", 7) + "\n";
    s += molk_strf(C_GREEN "  ||| " C_BLUE "%s " C_GREEN ": " C_RED "%-16.1f" C_RED "  %.*s\n", pick(&cfg, kAgeLabel),
                   age, static_cast<int>(labels.size()), labels);
    s += C_BLUE "  ''' " + repeated("—", 16) +
         molk_strf(" , %s : " C_BOLD_BLUE "%.*s\n", pick(&cfg, kDateLabel), static_cast<int>(line.size()), line);
  }
  return s;
}

formatted preconstr__unary_square(const time_portrait& tp, const molk_config& cfg) {
  const bool nw = narrow(cfg);
  // The limits keep the longest bar inside its field: "..+", 12 signs and a blank make 16 bytes
  // within 17, and "..+", 14 signs and a blank make 18 within 19.
  const int limit = nw ? kBarLimitNarrow : kBarLimitWide;
  formatted bar[10];
  for (int d = 1; d <= 9; ++d) bar[d] = pos_intens(tp.inns[d], limit);
  const formatted zero = zero_row(tp, cfg, limit);

  // The three digits most charged by their twines stand out.
  own_text colour[10];
  int charged[10];
  // colour[0] is never set, but order never holds digit 0, so it is never read.
  for (int d = 0; d <= 9; ++d) {
    charged[d] = tp.inns[d].total_with_charges;
    if (d > 0) colour[d] = C_BLUE;
  }
  const std::array<int, 9> order = order_by(charged);
  // Example: charged values 18 10 14 15 14 18 18 12 18 for digits 1..9 make 1 yellow, 6 reset and
  // 7 magenta. Digit 9 stays blue although it also has 18, because ties keep the lower digit
  // first.
  colour[order[0]] = C_YELLOW;
  colour[order[1]] = C_RESET;
  colour[order[2]] = C_MAGENTA;

  formatted s;
  if (!nw) {
    s += C_BLUE "   \n";
    s += molk_strf(C_BLUE "                 " C_YELLOW "%s\n", pick(&cfg, kSquareLabel));
    s += molk_strf(C_BLUE " . " C_CYAN "%17s" C_BLUE " . \n", zero);
    s += C_BLUE " . " + repeated(repeated("-", 17) + " . ", 3) + "\n";
    // Row r shows digits r, r+3 and r+6, giving 1 4 7, 2 5 8 and 3 6 9, each bar right-aligned by
    // "%17s". Bars are ASCII, so bytes equal columns here.
    for (int r = 1; r <= 3; ++r)
      s += molk_strf(C_BLUE " . " C_GREEN "%17s" C_BLUE " . " C_GREEN "%17s" C_BLUE " . " C_GREEN "%17s" C_BLUE " . \n",
                     bar[r], bar[r + 3], bar[r + 6]);
    s += C_BLUE " / " + repeated(repeated("=", 17) + " / ", 3) + "\n";
    // The charge rows follow the same digit order, with 10 blanks before each cell.
    for (int r = 1; r <= 3; ++r)
      s += C_BLUE " | " + charge_cell(tp, colour, r, 10, false) + charge_cell(tp, colour, r + 3, 10, false) +
           charge_cell(tp, colour, r + 6, 10, false) + "\n";
    s += C_BLUE " . - - - - - - - - - + - - - - - - - - - + - - - - - - - - - . \n";
    s += molk_strf(C_BLUE "                 " C_YELLOW "%s\n", pick(&cfg, kChargeLabel));
    s += "\n";
    return s;
  }
  s += C_BLUE " , \n";
  s += molk_strf(C_BLUE " ,       " C_YELLOW "%s\n", pick(&cfg, kSquareLabel));
  s += C_BLUE " . " + repeated("-", 19) + " .\n";
  s += molk_strf(C_BLUE " . " C_CYAN "%19s" C_BLUE " . \n", zero);
  s += C_BLUE " . " + repeated("-", 19) + " . " + repeated("-", 19) + " .\n";
  // Row d pairs digit d with digit 9 - d (1|8, 2|7, 3|6, 4|5), and digit 9 is set alone under the
  // right column.
  for (int d = 1; d <= 4; ++d)
    s += molk_strf(C_BLUE " . " C_GREEN "%19s" C_BLUE " . " C_GREEN "%19s" C_BLUE " .\n", bar[d],
                   bar[9 - d]);
  s += C_BLUE " / " + repeated("=", 19) + molk_strf(" / " C_CYAN "%19s" C_BLUE " . \n", bar[9]);
  s += C_BLUE " . - - - - - - - - - - + " + repeated("=", 19) + " /\n";
  // The right cell of each pair is marked last, so it ends without a blank; digit 9's cell below
  // it does the same.
  for (int d = 1; d <= 4; ++d)
    s += C_BLUE " | " + charge_cell(tp, colour, d, 12, false) + charge_cell(tp, colour, 9 - d, 12, true) + "\n";
  s += C_BLUE " . - - - - - - - - - - + " + charge_cell(tp, colour, 9, 12, true) + "\n";
  s += C_BLUE "                       ' - - - - - - - - - - .\n";
  s += molk_strf(C_BLUE " ,       " C_YELLOW "%s\n", pick(&cfg, kChargeLabel));
  return s;
}

formatted preconstr__unary_square_intensity_lines(const time_portrait& tp, const molk_config& cfg) {
  // The three most and the three least frequent digits stand out.
  int value[10];
  own_text colour[10];
  // The ranking here uses plain totals, not the charged ones of the square.
  for (int d = 0; d <= 9; ++d) {
    value[d] = intensity(tp, d);
    if (d > 0) colour[d] = C_MAGENTA;
  }
  const std::array<int, 9> order = order_by(value);
  // Places 0-2 become yellow, 6-8 blue and 3-5 stay magenta. With totals 5 0 3 2 4 5 4 1 9 for
  // digits 1..9, digits 9, 1 and 6 are yellow, 5, 7 and 3 magenta, and 4, 8 and 2 blue.
  for (size_t place = 0; place < 9; ++place) {
    if (place < 3) colour[order[place]] = C_YELLOW;
    if (place >= 6) colour[order[place]] = C_BLUE;
  }
  const const_qualt* in = tp.inns;
  // Each line sums the totals of its three digits. With the totals above, row147 is 5 + 2 + 4 =
  // 11, row258 is 5, row369 is 17, and diag159 is 5 + 4 + 9 = 18.
  const int row147 = sum(in[1], in[4], in[7]), row258 = sum(in[2], in[5], in[8]), row369 = sum(in[3], in[6], in[9]);
  const int col123 = sum(in[1], in[2], in[3]), col456 = sum(in[4], in[5], in[6]), col789 = sum(in[7], in[8], in[9]);
  const int diag357 = sum(in[3], in[5], in[7]), diag159 = sum(in[1], in[5], in[9]);
  const own_text label1 = pick(&cfg, kLinesLabel1);
  const own_text label2 = pick(&cfg, kLinesLabel2);

  formatted s;
  if (narrow(cfg)) {
    // Each cell is the digit's value in brackets, joined by "--" and followed by the line's sum
    // "%-2d". plain_third leaves out the cyan code before the third bracket.
    auto row = [&](int a, int b, int c, int line, bool plain_third) {
      return molk_strf(C_CYAN "              [%s%d" C_CYAN "]--" C_CYAN "[%s%d" C_CYAN "]--%s[%s%d" C_CYAN "]-- " C_RED
                              ":" C_BOLD_CYAN "%-2d\n",
                       colour[a], value[a], colour[b], value[b], plain_third ? own_text("") : own_text(C_CYAN),
                       colour[c], value[c], line);
    };
    s += "\n";
    // diag357 stands above the right end of the grid, the column sums below it, and diag159 after
    // them.
    s += molk_strf("               " C_YELLOW "%s" C_CYAN " ." C_RED ":" C_BOLD_CYAN "%2d\n", label1, diag357);
    s += molk_strf(C_CYAN "             .  " C_YELLOW "%s" C_CYAN "   .' \n", label2);
    s += row(1, 4, 7, row147, false);
    s += C_CYAN "               | '. | .' |    \n";
    s += row(2, 5, 8, row258, true);
    s += C_CYAN "               | .' | '. |    \n";
    s += row(3, 6, 9, row369, false);
    s += C_CYAN "             ' |    |    | '. \n";
    s += molk_strf(C_RED "              :" C_BOLD_CYAN "%-2d" C_RED "  :" C_BOLD_CYAN "%-2d" C_RED "  :" C_BOLD_CYAN
                         "%-2d" C_RED "  " C_CYAN "'" C_RED ":" C_BOLD_CYAN "%-2d\n",
                   col123, col456, col789, diag159);
    s += "\n";
    return s;
  }
  // The wide rows print bare values "%-2d" instead of brackets, each reset to the default colour
  // after it.
  auto row = [&](int a, int b, int c, int line) {
    return molk_strf(C_RESET "  %s%-2d" C_RESET " " C_CYAN "--" C_RESET " %s%-2d" C_RESET " " C_CYAN "--" C_RESET
                             " %s%-2d" C_RESET " " C_CYAN "-- " C_RED ":" C_BOLD_CYAN "%-2d\n",
                     colour[a], value[a], colour[b], value[b], colour[c], value[c], line);
  };
  s += " \n";
  s += molk_strf("   " C_YELLOW "%s" C_CYAN " ." C_RED ":" C_BOLD_CYAN "%2d\n", label1, diag357);
  s += molk_strf(C_CYAN " .  " C_YELLOW "%s" C_CYAN "   .' \n", label2);
  s += row(1, 4, 7, row147);
  s += C_CYAN "   | '. | .' |    \n";
  s += row(2, 5, 8, row258);
  s += C_CYAN "   | .' | '. |    \n";
  s += row(3, 6, 9, row369);
  s += C_CYAN " ' |    |    | '. \n";
  s += molk_strf(C_RED "  :" C_BOLD_CYAN "%-2d" C_RED "  :" C_BOLD_CYAN "%-2d" C_RED "  :" C_BOLD_CYAN "%-2d" C_RED
                       "  " C_CYAN "'" C_RED ":" C_BOLD_CYAN "%-2d\n",
                 col123, col456, col789, diag159);
  return s;
}

own_text krona_cell_colour(int c, bool last) {
  static constexpr own_text kInner[kKronaLayers] = {C_RED,    C_RED,   C_CYAN,    C_MAGENTA,
                                                    C_YELLOW, C_GREEN, C_MAGENTA, C_BOLD_BLUE};
  static constexpr own_text kLast[kKronaLayers] = {C_RED,         C_RED,        C_BOLD_MAGENTA, C_BOLD_MAGENTA,
                                                   C_BOLD_YELLOW, C_BOLD_GREEN, C_GREEN,        C_BOLD_BLUE};
  // Any c outside 0..7 gives empty text, so no colour code is emitted.
  if (c < 0 || c >= kKronaLayers) return "";
  return last ? kLast[c] : kInner[c];
}

formatted preconstr__oldview_time_deias(const time_portrait& tp, const molk_config& cfg) {
  const bool nw = narrow(cfg);
  formatted s = molk_strf(C_MAGENTA "%s: " C_YELLOW "%s" C_MAGENTA " : \n",
                          nw ? own_text("         ") : own_text("  "), pick(&cfg, kKroneLabel));
  s += C_CYAN;
  s += nw ? own_text("        ") : own_text("");
  s += repeated(" -", 15) + " \n";
  for (int r = 0; r < kKronaLayers; ++r) {
    s += nw ? own_text("        ") : own_text(" ");
    // Row r holds kKronaLayers - r cells, 8 down to 1, which draws a triangle.
    const int cells = kKronaLayers - r;
    for (int c = 0; c < cells; ++c) {
      const bool last = c == cells - 1;
      // With two blanks before every cell after the first and one blank after every cell but the
      // last, neighbouring cells are three blanks apart.
      if (c >= 1) s += "  ";
      s += krona_cell_colour(c, last);
      s += sign_str(tp.vrem.krona[r][c]);
      if (!last) s += " ";
    }
    s += "\n";
    // The indent of the next row is appended after this row's newline. Row r therefore begins with
    // r pairs of blanks before its lead, and no indent follows the last row.
    if (r < kKronaLayers - 1) s += repeated("  ", r + 1);
  }
  s += nw ? own_text("       " C_BLUE "               *\n\n") : own_text(C_BLUE "               *\n");
  return s;
}

formatted preconstr__potvori_vremeni(const time_portrait& tp, const molk_config& cfg) {
  const vremen_record& v = tp.vremen;
  // Only the row signs within the array are counted.
  const size_t signs = strnlen(v.row_signs, sizeof v.row_signs);
  // First and last row signs with the signs between them letter-spaced. One
  // sign is shown once; a one-digit time name, having no row sign, shows its digit.
  formatted first, last, middle;
  std::string_view first_word, last_word;
  // With no row sign, the first and only sign shown is tritrix[0][0].
  if (signs == 0) {
    first = sign_str(v.tritrix[0][0]);
  } else {
    first = sign_str(v.row_signs[0]);
    last = sign_str(v.row_signs[signs - 1]);
    if (!v.row_words.empty()) {
      first_word = v.row_words.front()[0];
      // The index is clamped to the size of row_words, so with fewer words than signs the last
      // word stands for the last sign.
      last_word = v.row_words[std::min(signs, v.row_words.size()) - 1][0];
    }
    // Two signs give a middle of just " ". Seven signs "9947444" give first 9, middle " 9 4 7 4 4
    // " and last 4, which prints as "9 9 4 7 4 4 4".
    if (signs >= 2) {
      // The signs between the first and the last, each after a blank, and a blank.
      middle += " ";
      for (size_t i = 1; i + 1 < signs; ++i) middle.append_sign(v.row_signs[i]) += " ";
    }
  }
  // With a single row sign, the last sign is not repeated on the instantiation line: "12 x" shows
  // "| 3 ››".
  const formatted instantiation_last = signs >= 2 ? last : formatted();
  const formatted ks = sign_str_of(v.krone_subjective_sign);
  const formatted ko = sign_str_of(v.krone_objective_sign);
  const word_slot& wks = v.subjective_krone_word;
  const word_slot& wko = v.objective_krone_word;
  const word_slot& wname = v.random_name_word;
  const word_slot& wkrone = v.random_krone_word;

  const bool nw = narrow(cfg);
  const own_text lead = nw ? own_text(" ") : own_text("   ");
  // The narrow rule is 22 × "- " + "-" = 45 columns; the wide one is 32.
  const formatted dashes = nw ? C_RED + repeated("- ", 22) + "-" : C_RED + repeated("- ", 16);
  // A symbol line: label, sign and word, each in the colours of its line.
  auto symbol = [&](const bi_text& label, own_text lc, const formatted& sign, own_text sc, std::string_view word,
                    own_text wc) {
    if (nw)
      return molk_strf(" " C_RED "%s%s" C_RED " : %s%s" C_RED " — %s'%.*s'\n", lc, pick(&cfg, label), sc,
                       sign, wc, static_cast<int>(word.size()), word);
    return molk_strf("   " C_RED ": %s%s" C_RED " : %s%s" C_RED " |" C_YELLOW " > %s'%.*s'\n", lc, pick(&cfg, label),
                     sc, sign, wc, static_cast<int>(word.size()), word);
  };
  const own_text pair_dash = nw ? own_text("") : own_text(C_RED "- ");

  formatted s;
  s += lead + molk_strf(C_YELLOW "%s: %s : \n", nw ? own_text("        ") : own_text(""), pick(&cfg, kInstantiation));
  s += lead + dashes + "\n";
  s += lead;
  s += C_BOLD_YELLOW "| " C_RED + first + C_CYAN + middle + C_BOLD_BLUE + instantiation_last + C_BOLD_YELLOW " ›› \n";
  s += lead + dashes + "\n";
  s += symbol(kFirstSymbol, C_BLUE, first, C_RED, first_word, C_RED);
  // Without row signs, the last symbol shows the same sign as the first.
  s += symbol(kLastSymbol, C_BOLD_BLUE, signs ? last : first, C_BOLD_BLUE, last_word, C_BOLD_BLUE);
  s += symbol(kKroneSubjective, C_MAGENTA, ks, C_BOLD_RED, wks, C_BOLD_RED);
  s += symbol(kKroneObjective, C_GREEN, ko, C_GREEN, wko, C_GREEN);
  s += lead + dashes + "\n";
  // The name symbol shows the first and last signs as a pair, and the krone symbol the two krone
  // signs; only the wide layout puts "- " before the pair.
  s += lead + molk_strf(C_BLUE " %s %s" C_BLUE "(" C_RED "%s" C_BLUE "|" C_BOLD_BLUE "%s" C_BLUE ") > " C_BOLD_MAGENTA
                               "'" C_RESET "%.*s" C_BOLD_MAGENTA "'\n",
                        pick(&cfg, kNameSymbol), pair_dash, first, signs ? last : first,
                        static_cast<int>(wname.size()), wname);
  s += lead + molk_strf(C_BLUE " %s %s" C_BLUE "(" C_MAGENTA "%s" C_BLUE "/" C_GREEN "%s" C_BLUE ") > " C_BOLD_YELLOW
                               "'" C_MAGENTA "%.*s" C_BOLD_YELLOW "'\n",
                        pick(&cfg, kKroneSymbol), pair_dash, ks, ko,
                        static_cast<int>(wkrone.size()), wkrone);
  // Only the narrow layout closes the section with its own rule.
  if (nw) {
    s += lead;
    s += C_BLUE + repeated("- ", 22) + "-\n";
  }
  return s;
}

void prtrt_constr___all_express__square_view(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  constr___plane_x__hi_border(pick(&cfg, kTitle), 1, cfg, out);
  // The narrow layout stacks the five blocks in order. The wide one gives the initials the full
  // width and sets the square beside its intensity lines, and the krone beside the symbols.
  if (narrow(cfg)) {
    out.append(preconstr__old_express_initials(tp, cfg));
    out.append(preconstr__unary_square(tp, cfg));
    out.append(preconstr__unary_square_intensity_lines(tp, cfg));
    out.append(preconstr__oldview_time_deias(tp, cfg));
    out.append(preconstr__potvori_vremeni(tp, cfg));
  } else {
    out.append(preconstr__old_express_initials(tp, cfg));
    append_pair(cfg, out, preconstr__unary_square(tp, cfg), preconstr__unary_square_intensity_lines(tp, cfg));
    append_pair(cfg, out, preconstr__oldview_time_deias(tp, cfg), preconstr__potvori_vremeni(tp, cfg));
  }
  constr___plane_x__lo_border(1, cfg, out);
}

void prtrt_constr___SHORT_INITIALS(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const initials_record& in = tp.portrait_initials;
  const shown& name = in.name;
  const std::string_view line = field_text(in.initials_line, sizeof in.initials_line);
  // Two lines: the name, then the time mark with the age to one decimal.
  formatted s = molk_strf("\n" C_CYAN "••• ••• ••• " C_YELLOW "%s" C_RED " > " C_MAGENTA "%.*s" C_RESET " \n",
                            pick(&cfg, kShortNameLabel), static_cast<int>(name.size()), name);
  s += molk_strf(C_GREEN "-------------" C_BLUE "%s" C_RED " . " C_RESET "%.*s" C_RED " .. " C_BLUE "%s " C_GREEN
                         ": " C_RED "%.1f" C_RESET " \n",
                 pick(&cfg, kShortMarkerLabel), static_cast<int>(line.size()), line, pick(&cfg, kShortAgeLabel),
                 static_cast<double>(in.current_age));
  out.append(s);
}

void short_initials(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  // The search covers portrait_planes only up to its first NUL, and a '0' anywhere counts, so
  // "0645123" and "1 0" both show the block while "645123" does not.
  if (std::memchr(cfg.portrait_planes, '0', strnlen(cfg.portrait_planes, sizeof cfg.portrait_planes)))
    prtrt_constr___SHORT_INITIALS(tp, cfg, out);
}
