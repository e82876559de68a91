/*
 * Tests the kronal names tree through its drawn text. A box test cuts names into rows through
 * kronal_name_box_line. The fixture draws the sample tree with no portrait in each screen mode, or
 * a portrait's tree through do_map and side__kronal_names_tree. It matches exact lines, mostly
 * after plain() and some with their colour codes. The matches fix the box sizes, pillar segments,
 * indents and layer lines of both layouts, the all-or-nothing write into a buffer, and the refusal
 * to draw from a names file whose markers are out of order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "numerology/calendaric_name.h"
#include "portraits/cipher_fill.h"
#include "portraits/kronal_names.h"
#include "portraits/planes/krone.h"
#include "portraits/portrait_record.h"
#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/embedded.h"
#include "base/molk_time.h"
#include "base/output.h"
#include "base/config_test_util.h"

namespace {

TEST(KronalNameBox, NameCutIntoRowsOfSigns) {
  // W = 8: rows of 6 signs; R = 4: three rows shown.
  struct Case {
    std::string name;
    std::vector<std::string> rows;
  } cases[] = {
      {"abcdef", {"abcdef", "      ", "      "}},                      // exactly one row
      {"abcdef ghi", {"abcdef", "ghi   ", "      "}},                  // a blank at the row start is dropped
      {"abcdef  ghi", {"abcdef", " ghi  ", "      "}},                 // of two blanks, the second opens the row
      {" abc", {"abc   ", "      ", "      "}},                        // the first row too
      {"abcdefghijklmnopqrstuvwxyz", {"abcdef", "ghijkl", "mnopqr"}},  // cut at the last shown row
      {"жжжжжжзз", {"жжжжжж", "зз    ", "      "}},                    // signs, not bytes
      {"ab\ncd", {"ab cd ", "      ", "      "}},                      // a line break shows as a blank
      {std::string("a") + kEsc + "[0;31mb", {"a [0;3", "1mb   ", "      "}},  // so does any control byte
      {"", {"      ", "      ", "      "}},
  };
  for (const Case& c : cases) {
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(kronal_name_box_line(c.name, 4, 8, row + 1), C_RED "( " C_GREEN + c.rows[row] + C_RED " )") << c.name;
    EXPECT_EQ(kronal_name_box_line(c.name, 4, 8, 0), " " C_BLUE "________ " C_RED);
    EXPECT_EQ(kronal_name_box_line(c.name, 4, 8, 4), " " C_CYAN "-------- " C_MAGENTA);
  }
}

class KronalTree : public ::testing::Test {
 protected:
  // The day fixed here is undone in TearDown, and menu_lang_flag 1 gives the English title that
  // the tests look for.
  void SetUp() override {
    fix_portrait_day();
    test_c0.menu_lang_flag = 1;
  }
  void TearDown() override { molk_time_unfix(); }

  // Ciphers typed into a portrait with the moderno name type.
  std::unique_ptr<time_portrait> fill(std::string_view typed) {
    test_c0.calendaric_name_type_flag = kNameTypeModerno;
    return cipher_portrait(typed);
  }
  // Draws the sample tree with no portrait, in the given screen mode, into a buffer of 1 << 20
  // bytes.
  std::string sample_tree(int mode) {
    test_c0.screen_mode = mode;
    out_buf out(1 << 20);
    display__kronal_names_tree(out, test_c0);
    return out.str();
  }
  config_sandbox sb;
};

TEST_F(KronalTree, WithoutAPortraitEveryCellIsX) {
  for (int mode : {1, 2, 3}) {
    const std::string tree = sample_tree(mode);
    // The caller's 20,000 bytes hold the whole sample tree.
    EXPECT_LT(tree.size(), 20000u) << mode;
    const std::string s = plain(tree);
    EXPECT_NE(s.find("kronal deias of time name, described\n"), std::string::npos);
    // The heading's placeholders.
    EXPECT_NE(s.find(mode == 1 ? "00   00    0000\n" : "00     00      0000\n"), std::string::npos) << mode;
    // The page indents layer 0 by 1 + 4 * 0 + 14 = 15 blanks.
    const std::string wide_start = std::string("\n").append(blanks(15)) + ":x:";
    const std::string layer_0 = mode == 1 ? "\n :x:   :x:   (x)   (x)   (x)   [x]   [x]   [x]\n"
                                          : wide_start + "     :x:     (x)     (x)     (x)     [x]     [x]     [x]  \n";
    EXPECT_NE(s.find(layer_0), std::string::npos) << mode;
    // A name is cut to fit its box: 20 signs in the panel, where W = 22, and 11 signs in the page,
    // where node 1 has W = 13.
    EXPECT_NE(s.find(mode == 1 ? "( потвор времени мышле )\n" : "( потвор врем )"), std::string::npos) << mode;
    // From the first layer pattern (panel) or the layer-0 line (page) to the end, no digit
    // appears.
    EXPECT_EQ(
        s.find_first_of("0123456789", s.find(mode == 1 ? "  -     -     -     -     |" : wide_start)),
        std::string::npos);
  }
}

TEST_F(KronalTree, PageLinesJoinBoxesByPillars) {
  const std::string s = sample_tree(2);
  // Nodes 4 and 5 around one pillar column: R = 3, W = 28.
  const std::string group = blanks(12) + " " + rep("_", 28) + " " + " " + "    " + " " + rep("_", 28) + " \n" +
                            blanks(12) + "( потвор времени решения     )" + " " + "    " +
                            "( потвор времени разрешения  )\n" + blanks(12) + "( " + blanks(26) + " )" + " " + "    " +
                            "( " + blanks(26) + " )\n" + blanks(12) + " " + rep("-", 28) + " " + " " + "    " + " " +
                            rep("-", 28) + " \n";
  EXPECT_NE(plain(s).find(group), std::string::npos);
  EXPECT_NE(
      s.find(blanks(12) + C_RED "( " C_GREEN "потвор времени решения    " C_RED " ) " C_MAGENTA "    " C_RED "( "),
      std::string::npos);
  // Nodes 3 and 6 with three pillar columns: "|" on the top border, ":" below it.
  EXPECT_NE(
      plain(s).find(std::string("\n").append(blanks(11)) + rep("_", 24) + "  " + "   |       |    " + " " +
                    rep("_", 24) + " \n"),
      std::string::npos);
  // The reductions between the cells of layer 0 and the closing mark under the apex.
  EXPECT_NE(plain(s).find("[x]  \n " + blanks(18) + rep("\\ /     ", 6) + "\\ /  \n " + blanks(18) +
                          rep(" *      ", 6) + " *   \n\n"),
            std::string::npos);
  // The apex sits after 1 + 4 * 7 + 14 = 43 blanks, with === and the dot set under it.
  EXPECT_NE(plain(s).find("\n " + blanks(42) + ":x:  \n" + blanks(43) + "=== \n" + blanks(44) + ".\n\n"),
            std::string::npos);
}

TEST_F(KronalTree, PanelLinesHangBoxesOffTheirPillars) {
  const std::string s = sample_tree(1);
  // Node 4 below layer 0, three pillars to its left: R = 4, W = 22.
  const std::string pillars = "  :     :     :     ";
  const std::string group = pillars + " " + rep("_", 22) + " \n" + pillars + "( потвор времени решен )\n" + pillars +
                            "( ия                   )\n" + pillars + "( " + blanks(20) + " )\n" + pillars + " " +
                            rep("-", 22) + " \n";
  // Node 4 comes right after layer 0's lower pattern. It has no left box, so its pillars and pad
  // give "  :     :     :     ", and its name wraps after 20 signs.
  EXPECT_NE(plain(s).find("  |     |     |     |     -     -     -     - \n" + group), std::string::npos);
  EXPECT_NE(s.find(" " C_MAGENTA " :     :     :     " C_RED "( " C_GREEN "потвор времени решен" C_RED " )\n"),
            std::string::npos);
  // Node 8 above layer 0 with no pillar, then node 7 with one.
  EXPECT_NE(plain(s).find(blanks(21) + "( потвор времени в рас )\n"), std::string::npos);
  EXPECT_NE(plain(s).find(blanks(15) + "( потвор распорядка де )     :\n"), std::string::npos);
  // The apex and its closing lines.
  EXPECT_NE(plain(s).find(blanks(21) + "  | \n " + blanks(21) + ":x:\n" + blanks(21) + "  - \n\n\n"),
            std::string::npos);
}

TEST_F(KronalTree, APortraitShowsItsKrone) {
  auto tp = fill("05.03.1990 anna");
  kronal_names names;
  parse_kronal_names("from-constant", names, test_c0);
  test_c0.screen_mode = 2;
  out_buf out(1 << 20);
  do_map(out, names, tp.get(), false, test_c0);
  const std::string s = plain(out.str());
  // The portrait's cells replace the x's. Layer 1 is indented 1 + 4 + 14 = 19 and the apex 43.
  EXPECT_NE(s.find(std::string("\n").append(blanks(15)) +
                   ":-:     :-:     (-)     (-)     (-)     [5]     [3]     [1]  \n"),
            std::string::npos);
  EXPECT_NE(s.find(std::string("\n").append(blanks(19)) + ":-:     :-:     (-)     (-)     (-)     [8]     [4]  \n"),
            std::string::npos);
  EXPECT_NE(s.find(std::string("\n ").append(blanks(42)) + ":-:  \n"), std::string::npos);
  EXPECT_NE(s.find("      05     03      1990\n"), std::string::npos);
  // A buffer too small for the section keeps nothing of it.
  out_buf small(out.len() - 1);
  do_map(small, names, tp.get(), false, test_c0);
  EXPECT_EQ(small.len(), 0u);
  EXPECT_TRUE(small.overflow);
}

TEST_F(KronalTree, NamedSideDrawsOnlyFromACompleteFile) {
  auto tp = fill("05.03.1990 anna");
  set_field(test_c0.setups_folder, "molk-setups");
  set_field(test_c0.filename_kronal_names, "molk-kronal-names");
  const std::string as_written = std::string(embedded_file("molk_kronal_names_sample")) +
                                 std::string(embedded_file("molk_kronal_names_sample__commentary"));
  std::string swapped = as_written;
  // Swaps the first [02] with the [03] after it, so the markers run out of order, as in the
  // swapped parser case.
  swapped.replace(swapped.find("[02]"), 4, "[03]");
  swapped.replace(swapped.find("[03]", swapped.find("[03]") + 1), 4, "[02]");
  struct Case {
    const std::string& file;
    bool drawn;
  } cases[] = {{as_written, true}, {swapped, false}};
  // A complete file draws silently with its names. The swapped file draws nothing and prints both
  // the parser's notice and the skip notice. Neither file is cut for size.
  for (const Case& c : cases) {
    sb.write("molk-setups/molk-kronal-names", c.file);
    out_buf out(1 << 20);
    testing::internal::CaptureStdout();
    side__kronal_names_tree(*tp, test_c0, out);
    const std::string said = plain(testing::internal::GetCapturedStdout());
    EXPECT_EQ(said.find("too large"), std::string::npos) << said;
    if (c.drawn) {
      EXPECT_EQ(said, "");
      EXPECT_NE(plain(out.str()).find("( потвор времени решения     )"), std::string::npos);
    } else {
      EXPECT_NE(said.find("> file with kronal names does not contain control chains"), std::string::npos) << said;
      EXPECT_NE(said.find("> portrait subtraits drawing of kronal names skipped"), std::string::npos) << said;
      EXPECT_EQ(out.len(), 0u);
    }
  }
}

}  // namespace
