/*
 * Builds the triangle express view of a time portrait as coloured text and appends it to an
 * out_buf. The entry function sizes a rule from the screen profile, writes a header, then four
 * sections: initials, the time-mark krona triangle, the time-name tritrix triangle and the unary
 * triangle of inn frequencies. Each section builder only reads the portrait and the configuration
 * and returns its own block. In screen mode 1 the blocks are appended one after another.
 * Otherwise, initials and the unary triangle go through the width-wrapping printer, and the two
 * middle triangles are merged side by side.
 */
#include "portraits/planes/express_triangle.h"

#include <algorithm>
#include <cstring>

#include "base/bilingual.h"
#include "portraits/planes/express.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/frames.h"
#include "base/output.h"

namespace {

// Each label pairs a first and a second text for pick to choose from; the tests show the second
// with menu_lang_flag 1 and the first with 0.
constexpr bi_text kTitle = {"облик осты", "personal plainee"};
constexpr bi_text kNameLabel = {"    ", "name"};
constexpr bi_text kAgeLabel = {"возраст", "agespan"};
constexpr bi_text kDeiasLabel = {"потворы дей кроны времи", "  symbols for time deias "};
constexpr bi_text kTimenameLabel = {"крона потворов имени времени", "krona of symbols of timename"};
constexpr bi_text kUnaryLabel = {" инная частота в кроне потворов ", "inns frequency in symbols' krone"};

// The four groups of the unary triangle: digits and their pad.
struct triangle_group {
  std::string_view digits;
  int pad;
};
// Pads count blanks after kGroupIndent, so with its three blanks the first group's signs start at
// column 6 and the last group's at column 22.
constexpr triangle_group kGroups[] = {{"5124", 3}, {"306", 9}, {"78", 15}, {"9", 19}};
constexpr own_text kGroupIndent = "   ";

// Any screen_mode outside 1 to 3 falls back to 1, so the index later used on screen_profiles stays
// within 1 to 3.
int mode_of(const molk_config& cfg) { return cfg.screen_mode >= 1 && cfg.screen_mode <= 3 ? cfg.screen_mode : 1; }

// Stops at the first NUL or after cap bytes, so a fixed char field that fills its whole array
// without a terminator still yields a bounded view.
std::string_view field_text(const char* field, size_t cap) { return std::string_view(field, strnlen(field, cap)); }

// Rows an inn needs: one per run of up to six signs, at least one.
int runs_of(int total) { return total <= kTriangleRun ? 1 : (total + kTriangleRun - 1) / kTriangleRun; }

// Row 0 is magenta, row 1 bold magenta, row 2 bold cyan, and every later row bold yellow; a total
// of 20 thus ends with a yellow fourth row.
own_text row_colour(int row) {
  if (row == 0) return C_MAGENTA;
  if (row == 1) return C_BOLD_MAGENTA;
  if (row == 2) return C_BOLD_CYAN;
  return C_BOLD_YELLOW;
}

}  // namespace

formatted preconstr__express_initials(const time_portrait& tp, const molk_config& cfg) {
  const initials_record& in = tp.portrait_initials;
  const shown& name = in.name;
  const std::string_view line = field_text(in.initials_line, sizeof in.initials_line);
  const std::string_view labels = field_text(in.initials_labels, sizeof in.initials_labels);
  formatted s;
  s += "\n";
  // The name is printed with an explicit precision of name.size() characters.
  s += molk_strf("             " C_YELLOW "%s :>  " C_BOLD_MAGENTA "%.*s" C_RESET " \n", pick(&cfg, kNameLabel),
                 static_cast<int>(name.size()), name);
  s += C_GREEN "    ••• •••  ''''  \n";
  // current_age is cast to double for %.1f, shown with one decimal such as 36.8.
  s += molk_strf(C_GREEN "||| " C_BLUE "%s" C_GREEN ": " C_RED "%.1f" C_RESET " \n", pick(&cfg, kAgeLabel),
                 static_cast<double>(in.current_age));
  s += C_BLUE "   " + repeated("—", 45) + " \n";
  // Both field views are printed with explicit lengths because field_text may end them at the
  // array's end, where no terminator follows.
  s += molk_strf("    " C_BOLD_YELLOW "%.*s" C_BLUE " <: %s \n", static_cast<int>(line.size()), line,
                 pick(&cfg, kDateLabel));
  s += molk_strf(C_RED "     %.*s    " C_GREEN "''''' \n", static_cast<int>(labels.size()), labels);
  s += "\n";
  return s;
}

// Row r holds kKronaLayers - r cells of krona[r], each preceded by two blanks and coloured by
// krona_cell_colour, which is told whether the cell is the row's last; only non-last cells get a
// trailing blank.
formatted preconstr__triange_for_symbols_of_time_deias(const time_portrait& tp, const molk_config& cfg) {
  formatted s;
  s += C_BLUE "     `` `` `` `` `` `` `` ``\n";
  s += molk_strf(C_BLUE "   :        %s         :\n", pick(&cfg, kDeiasLabel));
  s += C_BLUE "     .. .. .. .. .. .. .. ..\n";
  s += "\n";
  for (int r = 0; r < kKronaLayers; ++r) {
    s += "    ";
    const int cells = kKronaLayers - r;
    for (int c = 0; c < cells; ++c) {
      const bool last = c == cells - 1;
      s += "  ";
      s += krona_cell_colour(c, last);
      s += sign_str(tp.vrem.krona[r][c]);
      if (!last) s += " ";
    }
    s += "\n";
    // The indent for the next row is added after the newline, so row r starts with r pairs of
    // blanks plus four; none follows the last row, leaving the closing line at column 0.
    if (r < kKronaLayers - 1) s += repeated("  ", r + 1);
  }
  s += C_BLUE "     " "               `\n";
  return s;
}

formatted preconstr__triange_for_krona_of_symbols_of_timename(const time_portrait& tp, const molk_config& cfg) {
  const vremen_record& v = tp.vremen;
  formatted s = C_BLUE "     " + repeated("` ", 17) + "\n";
  s += molk_strf(C_BLUE "%s:   %s    :\n", "   ", pick(&cfg, kTimenameLabel));
  s += C_BLUE "     " + repeated(". ", 17) + "\n";
  s += C_BLUE "    ,   \n";
  // Clamping keeps a negative or oversized row_count from reading past tritrix.
  const int rows = std::clamp(v.row_count, 0, kTritrixRows);
  for (int r = 0; r < rows; ++r) {
    s += C_BLUE "    ,   " C_GREEN;
    // Shifting row r right by r blanks gives the triangle its sloping left edge.
    s.append_blanks(static_cast<size_t>(r));
    // Every zero of the tritrix is the zi sign here, whatever the option says.
    for (char c : field_text(v.tritrix[r], sizeof v.tritrix[r])) {
      if (c == '0') {
        s += C_BLUE;
        s += kZiSign;
        s += C_GREEN;
      } else {
        s.append_sign(c);
      }
      s += " ";
    }
    s += "\n";
  }
  s += "     \n";
  return s;
}

// Builds the rows of one group of the unary triangle. Each digit's inn gets up to kTriangleRun
// signs per row, and a digit with nothing left to draw still emits its colour code and spacing,
// keeping its place. Example: digits "5124", pad 3, total 7 for 5. Row 0 is 6 blanks, "555555",
// then 5, 10 and 10 blanks before 1, 2 and 4. Row 1 holds a single 5.
formatted preconstr__triang_section(own_text indent, const const_qualt* inns, std::string_view digits, int pad) {
  std::string group;  // only digit characters name an inn
  for (char d : digits)
    if (d >= '0' && d <= '9') group.push_back(d);
  // Filtering to '0'..'9' keeps every inns[d - '0'] index within 0 to 9; group lives until the
  // function returns, so the rebound view stays valid.
  digits = group;
  int rows = 0;
  // runs_of gives at least 1, so rows is at least 1 unless no digit survives the filter, in which
  // case only the trailing newline is returned.
  for (char d : digits) rows = std::max(rows, runs_of(inns[d - '0'].total));
  formatted s;
  for (int i = 0; i < rows; ++i) {
    s += indent;
    // A negative pad is treated as no padding.
    s.append_blanks(static_cast<size_t>(pad > 0 ? pad : 0));
    for (size_t j = 0; j < digits.size(); ++j) {
      const const_qualt& inn = inns[digits[j] - '0'];
      const bool zero = digits[j] == '0';
      s += zero ? own_text(C_BLUE) : row_colour(i);
      int drawn = 0;
      // Draws the signs at positions 6i to 6i+5 that fall below total; for total 13, rows 0 and 1
      // get six signs and row 2 gets one.
      for (int k = 0; k < kTriangleRun && kTriangleRun * i + k < inn.total; ++k, ++drawn)
        s += zero ? formatted() + kZiSign : sign_str(inn.p_sign);
      if (j + 1 < digits.size()) {
        // Blanks that fill the unused part of a run keep the next digit's column fixed: 5 + (6 -
        // drawn), one fewer after the second and later digits.
        int gap = kTriangleRun - drawn;
        if (gap > 0 && j > 0) --gap;
        s.append_blanks(static_cast<size_t>(5 + gap));
      }
    }
    s += "\n";
  }
  s += "\n";
  return s;
}

// The four kGroups lines together name each of the ten digits once, drawn top to bottom in that
// order under a header of 21-mark rules.
formatted preconstr__unary_triangle(const time_portrait& tp, const molk_config& cfg) {
  formatted s;
  s += "\n";
  s += C_BLUE "     " + repeated("` ", 21) + "\n";
  s += molk_strf("   :     %s      :\n", pick(&cfg, kUnaryLabel));
  s += C_BLUE "     " + repeated(". ", 21) + "\n";
  s += "\n";
  for (const triangle_group& g : kGroups) s += preconstr__triang_section(kGroupIndent, tp.inns, g.digits, g.pad);
  return s;
}

void prtrt_constr___all_express__triangle_view(const time_portrait& tp, const molk_config& cfg, out_buf& out) {
  const int mode = mode_of(cfg);
  const screen_profile& prof = cfg.screen_profiles[mode];
  const int width = prof.main_width;
  // The rule follows the profile's text width but never exceeds kTriangleRuleCap; the tests see 85
  // in mode 2 and 87 in mode 3.
  const int rule = std::min(width, kTriangleRuleCap);
  const own_text indent = prof.portrait_indent;

  formatted head;
  head += "\n";
  head += C_YELLOW + repeated("—", rule) + "\n";
  head += molk_strf(C_BOLD_RED "   %s   \n", pick(&cfg, kTitle));
  head += C_BOLD_CYAN + repeated("—", rule) + "\n";
  head += C_BLUE + repeated("˚", rule) + "\n";
  out.append(head);

  if (mode == 1) {
    out.append(preconstr__express_initials(tp, cfg));
    out.append(preconstr__triange_for_symbols_of_time_deias(tp, cfg));
    out.append(preconstr__triange_for_krona_of_symbols_of_timename(tp, cfg));
    out.append(preconstr__unary_triangle(tp, cfg));
  } else {
    // Here the initials wrap to the profile's width and take its portrait indent.
    smooth_print_by_width_2(&out, 0, indent, width, 0, "%s", preconstr__express_initials(tp, cfg));
    formatted left = preconstr__triange_for_symbols_of_time_deias(tp, cfg);
    // The krona block is padded to its measured width so that the time-name triangle merged beside
    // it starts in one column on every line.
    align_frame_border(left, count_frame_real_w(left));
    out_buf joined(kFineFrameSize);
    merge_frames(&cfg, joined, left, preconstr__triange_for_krona_of_symbols_of_timename(tp, cfg), 0);
    out.append(joined);
    smooth_print_by_width_2(&out, 0, indent, width, 0, "%s", preconstr__unary_triangle(tp, cfg));
  }

  // The footer repeats the header's rules in reverse order.
  formatted foot;
  foot += "\n";
  foot += C_BLUE + repeated("˚", rule) + "\n";
  foot += C_BOLD_CYAN + repeated("—", rule) + "\n";
  foot += C_YELLOW + repeated("—", rule) + "\n";
  out.append(foot);
}
