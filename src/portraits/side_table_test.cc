/*
 * Checks the side table's rules at run time: planes in drawing order 6, then 1..5; keys unique in
 * both languages; a composer or a message on every row; and keys that parse back to their row. It
 * also checks the exact drawing, listing and overview layouts.
 */
#include "portraits/side_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/config.h"
#include "base/output.h"
#include "options/config_test_util.h"
#include "options/option_names.h"
#include "options/options_overview.h"
#include "portraits/portrait_options.h"
#include "base/config_test_util.h"

namespace {

// The keys of rows in the order given, in language lang, each followed by a blank.
std::string keys_of(const std::vector<size_t>& rows, int lang = 1) {
  std::string keys;
  // Each key is followed by one blank, in English unless lang says otherwise.
  for (size_t r : rows) keys += std::string(side_key(portrait_side_table()[r], lang)) + " ";
  return keys;
}

TEST(SideTable, EverySideOnceInDrawingOrder) {
  std::set<std::string> seen;
  const int plane_order[] = {6, 1, 2, 3, 4, 5};
  int at = 0;
  for (const portrait_side& s : portrait_side_table()) {
    while (at < 6 && plane_order[at] != s.plane) ++at;
    ASSERT_LT(at, 6) << "plane " << s.plane << " out of drawing order";
    if (s.plane == 6) {
      EXPECT_TRUE(s.ru.empty() && s.en.empty());
      continue;
    }
    EXPECT_TRUE(seen.insert(std::string(s.en)).second) << side_key(s, 1);
    // Exactly one of the two must hold: a null composer goes with a non-empty message, and a
    // composer goes with no message.
    EXPECT_NE(s.compose == nullptr, s.message.empty()) << side_key(s, 1);
  }
  // Every side with keys is in the overview's keys, which end with the put-all family.
  EXPECT_EQ(seen.size() + 1, portrait_side_keys().size());
  // Row 1 is the first plane 1 row, because row 0 is the plane 6 row.
  EXPECT_EQ(side_key(portrait_side_table()[1], 0), "ины-1");
  EXPECT_EQ(side_key(portrait_side_table()[1], 1), "inns-1");
}

TEST(SideTable, EveryKeyIsUniqueAcrossLanguagesAndRows) {
  // count grows on every insertion while the set ignores duplicates, so any key repeated within or
  // across languages leaves the set smaller than count.
  std::set<std::string_view> keys = {kPutAllKeys.ru, kPutAllKeys.en};
  size_t count = 2;
  for (const portrait_side& s : portrait_side_table()) {
    if (s.plane == 6) continue;
    for (int lang : {0, 1}) {
      EXPECT_FALSE(side_key(s, lang).empty()) << s.en;
      keys.insert(side_key(s, lang));
      ++count;
    }
  }
  EXPECT_EQ(keys.size(), count);
}

TEST(SideTable, EveryBoundSideHasAComposerAndEveryOtherSideAMessage) {
  for (const portrait_side& s : portrait_side_table()) {
    if (s.flags & kBound) {
      EXPECT_NE(s.compose, nullptr) << s.en;
    }
    if (s.plane != 6 && !s.compose) {
      EXPECT_FALSE(s.message.empty()) << s.en;
    }
  }
}

TEST(SideTable, KeysOfEveryPlaneParseBackToTheirRowInBothLanguages) {
  config_sandbox sb;
  const std::span<const portrait_side> table = portrait_side_table();
  for (int plane = 1; plane <= 5; ++plane)
    for (size_t row = 0; row < table.size(); ++row) {
      if (table[row].plane != plane) continue;
      for (int lang : {0, 1}) {
        const std::string_view key = side_key(table[row], lang);
        EXPECT_EQ(find_side_key(key, lang), row) << key;
        // A key is accepted only in its own language; the static assert rules out any overlap with
        // the other language's keys.
        EXPECT_EQ(find_side_key(key, 1 - lang), std::nullopt) << key;  // the setter takes the language's keys
        // The key is passed to the setter behind a leading blank. The setter is expected to return
        // 1 and leave the key followed by three blanks.
        std::string typed = std::string(" ").append(key);
        EXPECT_EQ(get_plane_sides_opts("to add", typed, "", lang), 1) << key;
        EXPECT_EQ(typed, std::string(key) + "   ") << key;
      }
    }
  for (int lang : {0, 1}) {
    std::string typed = lang == 0 ? "дать-все" : "put-all";
    // Put-all is recognised by the setter, yet it has no row of its own.
    EXPECT_EQ(find_side_key(typed, lang), std::nullopt);  // a pseudo-key, no side of its own
    EXPECT_EQ(get_plane_sides_opts("to add", typed, "", lang), 1) << typed;
  }
  // The empty key is refused before the scan, so the plane 6 row can never be reached by key.
  EXPECT_EQ(find_side_key("", 1), std::nullopt);  // plane 6 has no key
}

TEST(SideTable, DrawingAndListingOrdersWithinThePlanes) {
  const std::span<const portrait_side> table = portrait_side_table();
  // tnm-1 and tnm-note carry kDrawnFirst, so they lead plane 5.
  EXPECT_EQ(keys_of(plane_drawing_order(table, 5)), "tnm-1 tnm-note tnm-vr-nm tnm-kr-nm tnm-hor tnm-vert ");
  EXPECT_EQ(keys_of(plane_drawing_order(table, 3)), "tr-1 tr-1s tr-2 tr-2s tr-3 tr-3s tr-4 tr-5 tr-6 ");
  EXPECT_EQ(plane_drawing_order(table, 6), std::vector<size_t>{0});
  // inns-names carries kListedLast and moves behind the other plane 1 sides.
  EXPECT_EQ(keys_of(plane_listing_order(1)), "inns-1 inns-2 inns-stag-tab inns-stag-mtx inns-names ");
  // The sorted trine rows come last, and tr-5 and tr-6 are missing because they have no
  // description.
  EXPECT_EQ(keys_of(plane_listing_order(3), 0), "тр-1 тр-2 тр-3 тр-4 тр-1с тр-2с тр-3с ");
  EXPECT_EQ(keys_of(plane_listing_order(4)), "tmrk-1 tmrk-named tmrk-note ");
  // Unlike the listing order, the drawing order keeps every row of a plane.
  for (int plane = 1; plane <= 6; ++plane) {
    size_t rows = 0;
    for (const portrait_side& s : table) rows += s.plane == plane ? 1 : 0;
    EXPECT_EQ(plane_drawing_order(table, plane).size(), rows) << plane;
  }
}

bool has(const std::string& out, const std::string& what) { return out.find(what) != std::string::npos; }

TEST(OptionsOverview, SidesTableByPlane) {
  english_sandbox sb;
  // Keys are grouped under their planes in the overview, and empty planes still get their line.
  set_field(test_c0.portrait_sides, "tr-1s  tnm-1  tnm-note  ");
  std::string out = captured(
      [] { display_opt__all_options__portrait_sides_finer2(&test_c0, "sides-menu", portrait_side_keys()); });
  // Under "sides-menu", each plane shows its chosen keys in setting order, and put-all closes the
  // table on a line of its own.
  EXPECT_EQ(out, "\n     1`—— \n\n     2`—— \n\n     3`—— tr-1s  \n\n     4`—— \n\n     5`—— tnm-1  tnm-note  \n"
                 "\n     - —— put-all \n");
  set_field(test_c0.portrait_sides, "put-all  inns-1  ");
  // Under this menu name, the overview uses the "plane : keys" form, with "+" marking the put-all
  // line.
  out = captured(
      [] { display_opt__all_options__portrait_sides_finer2(&test_c0, "cmd-55-cmd-77", portrait_side_keys()); });
  EXPECT_TRUE(has(out, "1 : inns-1  \n"));
  EXPECT_TRUE(has(out, "+ : put-all \n"));
}

}  // namespace
