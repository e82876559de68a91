#include "portraits/side_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SideTable, EverySideOnceInDrawingOrder) {
  std::set<int> seen;
  const int plane_order[] = {6, 1, 2, 3, 4, 5};
  int at = 0;
  for (const portrait_side& s : portrait_side_table()) {
    while (at < 6 && plane_order[at] != s.plane) ++at;
    ASSERT_LT(at, 6) << "plane " << s.plane << " out of drawing order";
    if (s.plane == 6) {
      EXPECT_EQ(s.side, kNoSlot);
      continue;
    }
    EXPECT_TRUE(seen.insert(s.side).second) << side_key(s, 1);
    EXPECT_NE(s.compose == nullptr, s.message.empty()) << side_key(s, 1);
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>(kChapSlots));
  EXPECT_EQ(side_key(portrait_side_table()[1], 0), "ины-1");
  EXPECT_EQ(side_key(portrait_side_table()[1], 1), "inns-1");
}

}  // namespace
