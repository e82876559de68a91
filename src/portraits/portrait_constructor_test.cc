#include "portraits/portrait_constructor.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "portraits/portrait_record.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

// Composers that leave a mark, so that the walk shows in the text it composes.
template <char Mark>
void mark(const time_portrait&, const molk_config&, out_buf& out) {
  out.append(molk_strf("<%c>", Mark));
}
void initials_mark(const time_portrait&, const molk_config&, out_buf& out) { out.append("I"); }

// A table shaped like the real one: a row per side with its keys and flags.
const portrait_side kTestSides[] = {
    {6, "", "", 0, mark<'x'>, "", ""},
    {1, "ины-1", "inns-1", kBound, mark<'a'>, "", ""},
    {1, "ины-табл-стад", "inns-stag-tab", kBound | kShortInitials, mark<'b'>, "", ""},
    {2, "пары-1", "tw-1", kBound | kShortInitials, mark<'c'>, "", ""},
    {2, "пары-общ", "tw-note", kBound | kShortInitials, mark<'d'>, "", ""},
    {3, "тр-1", "tr-1", kBound, mark<'e'>, "", ""},
    {3, "тр-1с", "tr-1s", kBound, mark<'f'>, "", ""},
    {3, "тр-5", "tr-5", 0, nullptr, "", "", "[tr-5 message]"},
    {4, "времь-1", "tmrk-1", kBound, nullptr, "", ""},  // not built: composes nothing
    {5, "врмн-1", "tnm-1", kBound, mark<'g'>, "", ""},
};

// The row of the test table with the English key.
size_t row_of(std::string_view en) {
  for (size_t r = 0; r < std::size(kTestSides); ++r)
    if (kTestSides[r].en == en) return r;
  ADD_FAILURE() << en;
  return 0;
}

class Constructor : public ::testing::Test {
 protected:
  std::string compose(const char* planes, const char* sides, int lang = 1) {
    test_c0.menu_lang_flag = lang;
    set_field(test_c0.portrait_planes, planes);
    set_field(test_c0.portrait_sides, sides);
    last = compose_portrait_planes(kTestSides, initials_mark, *tp, test_c0, 1 << 20);
    return last.text.str();
  }
  composed_portrait last{out_buf(0), {}};  // the portrait compose() made last
  config_sandbox sb;
  std::unique_ptr<time_portrait> tp = std::make_unique<time_portrait>();
};

TEST_F(Constructor, PlanesInFixedOrderAndSidesBySubstringOfEitherKey) {
  struct Case {
    const char* planes;
    const char* sides;
    int lang;
    const char* expected;
  } cases[] = {
      // Planes always come out 6, 1, 2, 3, 4, 5; initials open planes 1, 3, 4, 5 and stand before
      // each twines side and inns-stag-tab.
      {"543216", "inns-1 inns-stag-tab tw-1 tw-note tr-1 tnm-1", 1, "<x>I<a>I<b>I<c>I<d>I<e>II<g>"},
      {"512", "inns-1 tw-note tnm-1", 1, "I<a>I<d>I<g>"},
      {"3", "tr-1s", 1, "I<e><f>"},        // "tr-1s" holds "tr-1" as well
      {"1", "ины-1", 1, "I<a>"},           // a Russian key in English mode
      {"1", "inns-stag-tab", 0, "II<b>"},  // an English key in Russian mode
      {"0", "put-all", 1, ""},             // "0" alone asks for no plane
      {"6", "", 1, "<x>"},                 // plane 6 has no sides: drawn whole
      {"3", "tr-5", 1, "I[tr-5 message]"},
      {"12", "", 1, "I"},                  // a chosen plane with no side still opens
      {"e12", "tw-1", 1, "II<c>"},          // other characters of the planes are ignored
  };
  for (const Case& c : cases) EXPECT_EQ(compose(c.planes, c.sides, c.lang), c.expected) << c.planes << " / " << c.sides;
}

TEST_F(Constructor, PutAllHeadsEverySideButTheMessagesAndPlaneSix) {
  const std::string head_en = C_GREEN "\n * name of side option: \"" C_RED;
  const std::string end = C_GREEN "\" \n";
  EXPECT_EQ(compose("631", "put-all"), "<x>I" + head_en + "inns-1" + end + "<a>I" + head_en + "inns-stag-tab" + end + "<b>I" +
                                           head_en + "tr-1" + end + "<e>" + head_en + "tr-1s" + end + "<f>" +
                                           "[tr-5 message]");
  const std::string head_ru = C_GREEN "\n * имя черты: \"" C_RED;
  EXPECT_EQ(compose("5", "дать-все", 0), "I" + head_ru + "врмн-1" + end + "<g>");
}

TEST_F(Constructor, PageBindingsOnlyForPdfAndForBoundSides) {
  set_field(test_c0.write_fmt, "txt");
  compose("3", "put-all");
  // A text portrait binds nothing.
  EXPECT_EQ(last.starts, side_starts(std::size(kTestSides), kSideNotBound));
  set_field(test_c0.write_fmt, "pdf");
  const std::string text = compose("32", "tr-1s tw-note tr-5");
  // Each bound side starts at its own text: after the short initials that stand before a twines side.
  EXPECT_EQ(text, "I<d>I<e><f>[tr-5 message]");
  ASSERT_EQ(last.starts.size(), std::size(kTestSides));  // by row of the table that composed it
  EXPECT_EQ(last.starts[row_of("tw-note")], text.find("<d>"));
  EXPECT_EQ(last.starts[row_of("tr-1")], text.find("<e>"));
  EXPECT_EQ(last.starts[row_of("tr-1s")], text.find("<f>"));
  EXPECT_EQ(last.starts[row_of("inns-1")], kSideNotBound);  // not drawn
  EXPECT_EQ(last.starts[row_of("tr-5")], kSideNotBound);    // "tr-5" is never bound
}

TEST_F(Constructor, PutAllBindsASideAtItsHeadingAndASideThatDrawsNothingStaysUnbound) {
  set_field(test_c0.write_fmt, "pdf");
  const std::string text = compose("4", "put-all");
  EXPECT_EQ(last.starts[row_of("tmrk-1")], text.find(C_GREEN "\n * name of side option: \"" C_RED "tmrk-1"));
  const std::string plain = compose("4", "tmrk-1");  // its composer is not built
  EXPECT_EQ(plain, "I");
  EXPECT_EQ(last.starts[row_of("tmrk-1")], kSideNotBound);
}

TEST(PageBinding, RecordsWhereTheNextSideBegins) {
  out_buf out(1 << 16);
  out.append(repeated("\n", 104) + "tail");
  side_starts starts = unbound_side_starts(26);
  record_side_start(starts, 4, out);
  EXPECT_EQ(starts[4], 108u);
  record_side_start(starts, starts.size(), out_buf(8));  // outside the table: nothing happens
  record_side_start(starts, static_cast<size_t>(-1), out);
  for (size_t r = 0; r < starts.size(); ++r) {
    if (r != 4) {
      EXPECT_EQ(starts[r], kSideNotBound) << r;
    }
  }
  starts = unbound_side_starts(starts.size());  // the starts of a new portrait
  EXPECT_EQ(starts[4], kSideNotBound);
}

TEST_F(Constructor, MessageSidesOfTheRealTable) {
  test_c0.menu_lang_flag = 1;
  set_field(test_c0.portrait_planes, "34");
  set_field(test_c0.portrait_sides, "tr-5 tr-6 tmrk-note");
  set_field(test_c0.write_fmt, "txt");
  const composed_portrait p = decyph_one_date__portrait_constructor(*tp, test_c0, 1 << 16);
  EXPECT_EQ(p.text.str(), C_RED "\n\n\n  < trines :: view-5 :: is not implemented yet >  \n\n\n" C_RESET
                      C_RED "\n\n\n  < trines :: view-6 :: is not implemented yet >  \n\n\n" C_RESET
                      C_RED "\n\n\n  < plane 4 :: time-mark note view :: temporarily unavailable >  \n\n\n" C_RESET);
}

TEST_F(Constructor, TrinesCountBySet) {
  struct Case {
    int flag, manual, count;
  } cases[] = {{1, 7, 20}, {2, 7, 120}, {3, 7, 7}, {3, 500, 120}, {0, 7, 0}, {4, 7, 0}};
  for (const Case& c : cases) {
    test_c0.portrait_trines_set__flag = c.flag;
    test_c0.trines_manual_count = c.manual;
    EXPECT_EQ(portrait_trines_count(test_c0), c.count) << c.flag;
  }
}

}  // namespace
