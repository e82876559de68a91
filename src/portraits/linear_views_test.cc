/*
 * Checks the three linear views of one date's portrait byte for byte, colour codes included. Each
 * test builds a time_portrait with fixed digit totals, composes one view into a buffer through
 * compose and compares the whole text. The one- and two-letter macros stand for colour codes so
 * the expected strings stay readable.
 */
#include "portraits/linear_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "base/config_test_util.h"

namespace {

#define R C_RED
#define G C_BOLD_GREEN
#define M C_MAGENTA
#define Y C_YELLOW
#define BC C_BOLD_CYAN

// The inn totals of 05.03.1990 (time name 05031990), digits 0 to 9.
constexpr int kTotals[10] = {3, 5, 0, 3, 2, 4, 5, 4, 1, 9};

// Sets only what the views read here: the date text, the name (default "anna") and, for each digit
// d, its sign '0' + d and its total taken from totals.
std::unique_ptr<time_portrait> portrait(const int (&totals)[10], const char* name = "anna") {
  auto tp = std::make_unique<time_portrait>();
  set_field(tp->mark.calendaric_name_text, "05.03.1990");
  tp->portrait_initials.name.assign(name);
  for (int d = 0; d < 10; ++d) {
    tp->inns[d].p_sign = static_cast<char>('0' + d);
    tp->inns[d].total = totals[d];
  }
  return tp;
}

// A dashed rule of 89 characters: "-" followed by 44 pairs " -", since 1 + 44 × 2 = 89.
std::string rule() {
  std::string r = "-";
  for (int i = 1; i < 45; ++i) r += " -";
  return r;
}

// Composes with the shared test configuration into a 65536-byte buffer (1 << 16) and returns the
// buffer's text.
std::string compose(void (*view)(const time_portrait&, const molk_config&, out_buf&), const time_portrait& tp) {
  out_buf out(1 << 16);
  view(tp, test_c0, out);
  return out.str();
}

// The counts of digits 1 to 9 come first and digit 0's count comes last, after the ":|:" mark.
// Digits 1-3 are bold green, 4-6 yellow and 7-9 bold cyan, and each count is two characters wide.
TEST(LinearViews, QuantitiesOneLineOfCounts) {
  const std::string expected = "\n\n" C_BLUE "[ " M "05.03.1990" C_BLUE " ]    " G " 5" R ".  :: " G " 0" R ".  :: " G " 3" R
                               ".  :: " Y " 2" R ".  :: " Y " 4" R ".  :: " Y " 5" R ".  :: " BC " 4" R ".  :: " BC " 1" R
                               ".  :: " BC " 9" R ". " C_CYAN " :" M "|" C_CYAN ": " C_BLUE " 3" R ". \n\n";
  EXPECT_EQ(compose(decyph_one_date__portrait__linear_quantities, *portrait(kTotals)), expected);
}

// Each digit's total is drawn as that many copies of the digit, six to a line, so 9 nines become
// "999999" and then "999". A digit with nothing left to draw shows "-", and all-zero totals leave
// only the two rules.
TEST(LinearViews, StrokesSixToALine) {
  const std::string used_up = R "  |-     ";
  const std::string line0 = R "|" G "11111 " R "  |-      " R "  |" G "333   " R "  |" G "44    " R "  |" G "5555  " R
                            "  |" G "66666 " R "  |" G "7777  " R "  |" G "8     " R "  |" G "999999" R "  |" M "000\n";
  const std::string line1 = R "|-     " R "  |-      " + used_up + used_up + used_up + used_up + used_up + used_up +
                            R "  |" G "999   " + used_up + "\n";
  const std::string rules = M + rule() + "\n" + C_BLUE + rule() + "\n";
  EXPECT_EQ(compose(decyph_one_date__portrait__linear_strokes, *portrait(kTotals)), "\n\n" + line0 + line1 + rules);
  const int zeros[10] = {};
  EXPECT_EQ(compose(decyph_one_date__portrait__linear_strokes, *portrait(zeros)), "\n\n" + rules);
}

// The heading carries the date and the name, then come the stroke lines, a row of ten stars and
// the bracketed counts in the same order, 1 to 9 then 0.
TEST(LinearViews, CombinedHeadingStrokesStarsAndCounts) {
  const std::string head = "\n" C_GREEN + rule() + "\n\n" Y "> " C_BLUE C_BLUE "[ " M "05.03.1990" C_BLUE " ]  " C_BLUE
                           "a%d%s " Y ":  \n\n";
  const std::string line0 = R "|" G "11111 " "  -      " R "  |" G "333   " R "  |" G "44    " R "  |" G "5555  " R "  |" G
                            "66666 " R "  |" G "7777  " R "  |" G "8     " R "  |" G "999999" R "  |" M "000\n";
  const std::string gone = R "         ";
  const std::string line1 = R "       " "  -      " + gone + gone + gone + gone + gone + gone + R "  |" G "999   " R "   \n";
  std::string stars = M "*      ";
  for (int i = 0; i < 8; ++i) stars += M "  *      ";
  stars += M "  * \n";
  const std::string counts = R "[" C_CYAN " 5" R "]   " R "  [" C_CYAN " 0" R "]   " R "  [" C_CYAN " 3" R "]   " R
                             "  [" C_CYAN " 2" R "]   " R "  [" C_CYAN " 4" R "]   " R "  [" C_CYAN " 5" R "]   " R
                             "  [" C_CYAN " 4" R "]   " R "  [" C_CYAN " 1" R "]   " R "  [" C_CYAN " 9" R "]   " R
                             "  [" C_CYAN " 3" R "]";
  const std::string tail = "\n\n" C_GREEN + rule() + "\n\n";
  // The name is an argument, never a format: "%d%s" stays as typed.
  EXPECT_EQ(compose(decyph_one_date__portrait__linear_combined, *portrait(kTotals, "a%d%s")),
            head + line0 + line1 + stars + counts + tail);
}

}  // namespace
