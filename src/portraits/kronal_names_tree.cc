// The kronal names tree: the krone layer by layer, every cell joined by
// pillars to a framed box holding its node's name. Narrow panel in screen
// mode 1, wide page otherwise; the geometry is fixed, so the section's size is
// bounded whatever the names.
#include <algorithm>
#include <vector>

#include "base/bilingual.h"
#include "portraits/kronal_names.h"
#include "portraits/planes/krone.h"
#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/output.h"
#include "base/shown_text.h"

namespace {

constexpr int kNone = 0;  // no box on that side of a line-group

// pick chooses one of the two texts by the config; with menu_lang_flag 1, the tests find the
// second.
constexpr bi_text kTreeTitle{"описания деев кроны временного имени", "kronal deias of time name, described"};

// One line-group: boxes of nodes left and right (kNone: no box) with pillars between.
struct line_group {
  // Every line of the group opens with indent blanks, and columns counts the pillar segments drawn
  // between the boxes. A group draws rows + 1 lines: top border, rows - 1 name rows, bottom
  // border.
  int indent;
  int columns;
  // left and right index names.slot, so the node number picks the name shown.
  int left;
  int right;
  int rows;   // R: the box shows R - 1 rows of its name
  int width;  // W: inner width; the box is W + 2 signs wide
};

// The krone cells the tree shows: the record's, or "x" everywhere.
struct tree_krone {
  // krone_of fills only the first kKronaLayers columns of each layer, and the value-initialised
  // k{} leaves the last column zero.
  char cell[kKronaLayers][kKronaLayers + 1];
};

// With no portrait every cell is 'x', which is how the sample tree is shown.
tree_krone krone_of(const time_portrait* tp) {
  tree_krone k{};
  for (int l = 0; l < kKronaLayers; ++l)
    for (int c = 0; c < kKronaLayers; ++c) k.cell[l][c] = tp ? tp->vrem.krona[l][c] : 'x';
  return k;
}

// The name cut into rows of exactly n signs (blank-padded); a blank that
// would open a row is dropped once.
std::vector<formatted> box_rows(std::string_view name, int rows, int n) {
  // A width below 2 makes n negative; clamping it gives blank rows of no signs instead.
  n = std::max(n, 0);
  // The tests show that the shown form turns line breaks and control bytes into blanks, so
  // "ab\ncd" fills the row "ab cd " and never breaks the box.
  const shown text(name);
  const std::string_view t = text;
  std::vector<formatted> out;
  size_t at = 0;
  for (int r = 0; r < rows; ++r) {
    // Only one blank is dropped, so of two blanks the second opens the row: "abcdef  ghi" with n =
    // 6 gives "abcdef" then " ghi  ".
    if (at < t.size() && t[at] == ' ') ++at;
    const size_t from = at;
    int signs = 0;
    while (signs < n && at < t.size()) {
      // A sign is its lead byte plus every following byte that opens_sign rejects. A two-byte ж
      // therefore counts once, and six of them fill a row of 12 bytes.
      size_t len = 1;
      while (at + len < t.size() && !opens_sign(static_cast<unsigned char>(t[at + len]))) ++len;
      at += len;
      ++signs;
    }
    // Whole signs of the shown name, so the row shows as it is.
    formatted row;
    row += shown(t.substr(from, at - from));
    // Short rows are padded to n signs, so "ghi" in a row of 6 gets three blanks and every name
    // line is n + 4 = w + 2 wide.
    out.push_back(std::move(row.append_blanks(static_cast<size_t>(n - signs))));
  }
  return out;
}

// Line `line` of a box from its rows.
formatted box_line(const std::vector<formatted>& rows, int r, int w, int line) {
  if (line <= 0) return " " C_BLUE + repeated("_", w) + " " C_RED;
  if (line >= r) return " " C_CYAN + repeated("-", w) + " " C_MAGENTA;
  return C_RED "( " C_GREEN + rows[static_cast<size_t>(line - 1)] + C_RED " )";
}

// Pillar segment k of a line-group line.
own_text pillar(bool narrow, bool left, bool top, int k, int columns) {
  // Narrow: each segment is 6 signs, except a first segment with no left box, which is 2. Wide:
  // the last segment is 4 blanks, and earlier ones are 4 (first) or 8 signs ending in | on the top
  // line and : below. Three columns give "   |       |    ".
  if (narrow) return left || k > 0 ? own_text("     :") : own_text(" :");
  if (k == columns - 1) return "    ";
  if (top) return k == 0 ? own_text("   |") : own_text("       |");
  return k == 0 ? own_text("   :") : own_text("       :");
}

void construct_the_donnie(formatted& dst, const line_group& g, const kronal_names& names, bool narrow) {
  const bool left = g.left != kNone, right = g.right != kNone;
  const int shown_rows = std::max(g.rows, 1);
  const std::vector<formatted> lrows =
      left ? box_rows(names.slot[g.left], shown_rows, g.width - 2) : std::vector<formatted>();
  const std::vector<formatted> rrows =
      right ? box_rows(names.slot[g.right], shown_rows, g.width - 2) : std::vector<formatted>();
  for (int i = 0; i <= g.rows; ++i) {
    dst.append_blanks(static_cast<size_t>(g.indent));
    if (left) dst += box_line(lrows, g.rows, g.width, i);
    if (right) dst += " ";
    // A name row ends in red after a left box, so magenta is set for the pillars. Border lines
    // already end in their own colours.
    if (i > 0 && i < g.rows) dst += C_MAGENTA;
    for (int k = 0; k < g.columns; ++k) dst += pillar(narrow, left, i == 0, k, g.columns);
    // A panel group with no left box pads five blanks after its pillars. With the blank before the
    // right box, down(0, 3, 4) puts "  :     :     :     " before node 4's box.
    if (narrow && !left && g.columns > 0) dst += "     ";
    if (right) dst += box_line(rrows, g.rows, g.width, i);
    dst += "\n";
  }
}

void tree_layer_line(formatted& dst, int L, const tree_krone& k, bool narrow) {
  // Layer L shows kKronaLayers - L cells after one blank and an indent of 3L (panel) or 4L + 14
  // (page) blanks, so layer 0 of the page starts 15 blanks in.
  const int count = kKronaLayers - L;
  dst += " ";
  dst += krone_blanks(narrow ? 3 * L : 4 * L + 14);
  for (int i = 0; i < count; ++i) {
    const char c = k.cell[L][i];
    // A single-cell layer gets bold colons. Otherwise cells 0 and 1 show as :c:, cells 2 to 4 as
    // (c), and the rest as [c].
    if (count == 1)
      dst += molk_strf(C_BOLD_GREEN ":" C_BLUE "%c" C_BOLD_GREEN ":", c);
    else if (i <= 1)
      dst += molk_strf(C_BLUE ":" C_GREEN "%c" C_BLUE ":", c);
    else if (i == 2)
      dst += molk_strf(C_BLUE "(" C_MAGENTA "%c" C_BLUE ")", c);
    else if (i == 3)
      dst += molk_strf(C_BLUE "(" C_YELLOW "%c" C_BLUE ")", c);
    else if (i == 4)
      dst += molk_strf(C_GREEN "(" C_BOLD_GREEN "%c" C_GREEN ")", c);
    else
      dst += molk_strf(C_MAGENTA "[" C_BOLD_CYAN "%c" C_MAGENTA "]", c);
    if (i + 1 < count) dst += "   ";
    // The page adds two blanks after every cell, the last one included. Gaps are therefore five
    // blanks and the line ends in two.
    if (!narrow) dst += "  ";
  }
  // The panel and the apex stop without a newline, and the caller adds it.
  if (narrow || count == 1) return;
  const own_text lead = krone_blanks(4 * L + 18);
  for (int pass = 0; pass < 2; ++pass) {
    dst += "\n ";
    dst += lead;
    dst += pass == 0 ? own_text(C_MAGENTA) : own_text(C_BLUE);
    for (int i = 0; i < count - 1; ++i) {
      dst += pass == 0 ? own_text("\\ /") : own_text(" * ");
      if (i + 1 < count - 1) dst += "   ";
      dst += "  ";
    }
  }
  dst += "\n\n";
}

// One panel layer: the upper groups hang above the layer line and the lower groups below it, with
// a pattern line between each side and the layer.
struct panel_layer {
  std::vector<line_group> upper;
  own_text upper_pattern;
  own_text lower_pattern;
  std::vector<line_group> lower;
};

// Panel groups: left box only above the layer, right box only below; R = 4, W = 22.
line_group up(int indent, int columns, int node) { return {indent, columns, node, kNone, 4, 22}; }
line_group down(int indent, int columns, int node) { return {indent, columns, kNone, node, 4, 22}; }

// One entry per layer, taken in order from layer 0. Layer 0 draws nodes 8 to 5 above and 4 to 1
// below, and every node from 1 to 36 appears once.
const std::vector<panel_layer>& panel_layers() {
  static const std::vector<panel_layer> layers = {
      {{up(21, 0, 8), up(15, 1, 7), up(9, 2, 6), up(3, 3, 5)},
       "  -     -     -     -     |     |     |     | ",
       "  |     |     |     |     -     -     -     - ",
       {down(0, 3, 4), down(0, 2, 3), down(0, 1, 2), down(1, 0, 1)}},
      {{up(18, 0, 15), up(12, 1, 14), up(6, 2, 13), up(0, 3, 12)},
       "  -     -     -     |     |     |     | ",
       "  |     |     |     -     -     -     - ",
       {down(3, 2, 11), down(3, 1, 10), down(4, 0, 9)}},
      {{up(15, 0, 21), up(9, 1, 20), up(3, 2, 19)},
       "  -     -     -     |     |     | ",
       "  |     |     |     -     -     - ",
       {down(6, 2, 18), down(6, 1, 17), down(7, 0, 16)}},
      {{up(12, 0, 26), up(6, 1, 25), up(0, 2, 24)},
       "  -     -     |     |     | ",
       "  |     |     -     -     - ",
       {down(9, 1, 23), down(10, 0, 22)}},
      {{up(9, 0, 30), up(3, 1, 29)},
       "  -     -     |     | ",
       "  |     |     -     - ",
       {down(12, 1, 28), down(13, 0, 27)}},
      {{up(6, 0, 33)}, "  -     -     | ", "  |     |     - ", {down(15, 1, 32), down(13, 0, 31)}},
      {{up(22, 0, 35)}, "  -     | ", "  |     - ", {down(0, 0, 34)}},
      {{up(12, 0, 36)}, "  | ", "  - ", {}},
  };
  return layers;
}

// Page groups are written as {indent, columns, left, right, rows, width}, one list per layer, and
// every node from 1 to 36 appears once. A group with columns 0 holds one box. {12, 1, 4, 5, 3, 28}
// gives 12 blanks, then two boxes 30 wide with a blank and one 4-blank pillar segment between
// them.
const std::vector<std::vector<line_group>>& page_layers() {
  static const std::vector<std::vector<line_group>> layers = {
      {{12, 1, 4, 5, 3, 28}, {10, 3, 3, 6, 3, 24}, {8, 5, 2, 7, 4, 18}, {5, 7, 1, 8, 5, 13}},
      {{28, 0, 12, kNone, 3, 31}, {14, 2, 11, 13, 3, 24}, {10, 4, 10, 14, 4, 20}, {6, 6, 9, 15, 5, 16}},
      {{12, 1, 18, 19, 3, 28}, {8, 3, 17, 20, 3, 26}, {6, 5, 16, 21, 4, 20}},
      {{28, 0, 24, kNone, 3, 31}, {14, 2, 23, 25, 3, 24}, {10, 4, 22, 26, 4, 20}},
      {{12, 1, 28, 29, 3, 28}, {11, 3, 27, 30, 4, 23}},
      {{30, 0, 32, kNone, 3, 29}, {10, 2, 31, 33, 3, 28}},
      {{12, 1, 34, 35, 3, 28}},
      {{22, 0, 36, kNone, 3, 43}},
  };
  return layers;
}

void tree_panel(formatted& dst, const kronal_names& names, const tree_krone& k) {
  // L follows the position in panel_layers, and the last layer gets one more blank line.
  int L = 0;
  for (const panel_layer& layer : panel_layers()) {
    for (const line_group& g : layer.upper) construct_the_donnie(dst, g, names, true);
    dst += C_MAGENTA;
    dst += krone_blanks(3 * L);
    dst += layer.upper_pattern;
    dst += "\n";
    tree_layer_line(dst, L, k, true);
    dst += "\n" C_MAGENTA;
    dst += krone_blanks(3 * L);
    dst += layer.lower_pattern;
    dst += "\n";
    for (const line_group& g : layer.lower) construct_the_donnie(dst, g, names, true);
    dst += L == kKronaLayers - 1 ? own_text("\n\n") : own_text("\n");
    ++L;
  }
}

void tree_page(formatted& dst, const kronal_names& names, const tree_krone& k) {
  int L = 0;
  for (const std::vector<line_group>& groups : page_layers()) {
    for (const line_group& g : groups) construct_the_donnie(dst, g, names, false);
    tree_layer_line(dst, L, k, false);
    ++L;
  }
  // A closing mark under the apex: === starts under its 42-blank indent and the dot sits under the
  // cell.
  dst += "\n" C_MAGENTA;
  dst.append_blanks(43);
  dst += "=== \n" C_BLUE;
  dst.append_blanks(44);
  dst += ".\n\n";
}

}  // namespace

// Draws one line of a single box the way construct_the_donnie does: at least one row is cut, each
// w - 2 signs wide.
formatted kronal_name_box_line(std::string_view name, int r, int w, int line) {
  return box_line(box_rows(name, std::max(r, 1), w - 2), r, w, line);
}

void do_map(out_buf& out, const kronal_names& names, const time_portrait* tp, bool zi, const molk_config& cfg) {
  // The whole section is built in s and appended once. The tests show that a buffer one byte too
  // small keeps none of it and flags overflow.
  formatted s;
  s += "\n";
  s += krone_uni_header(cfg, pick(&cfg, kTreeTitle), 1);
  prtrt_constr___full_krone__header(s, tp, zi, cfg);
  const tree_krone k = krone_of(tp);
  // Screen mode 1 draws the narrow panel, and every other mode draws the wide page.
  if (scm(&cfg) == 1)
    tree_panel(s, names, k);
  else
    tree_page(s, names, k);
  s += krone_uni_footer(cfg, 3);
  out.append(s);
}

void display__kronal_names_tree(out_buf& out, const molk_config& cfg) {
  kronal_names names;
  // Uses the names of the from-constant mode with no portrait, so every cell shows 'x'.
  parse_kronal_names("from-constant", names, cfg);
  do_map(out, names, nullptr, false, cfg);
}
