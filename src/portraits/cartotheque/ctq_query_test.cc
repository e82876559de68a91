#include "portraits/cartotheque/ctq_query.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portraits/cartotheque/ctq_file.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/config_test_util.h"

namespace {

using entries = std::vector<std::pair<uint32_t, std::vector<uint32_t>>>;

std::vector<uint32_t> upto(uint32_t a, uint32_t b) {
  std::vector<uint32_t> v;
  for (uint32_t i = a; i <= b; ++i) v.push_back(i);
  return v;
}

class CtqQuery : public ::testing::Test {
 protected:
  void SetUp() override {
    test_c0.menu_lang_flag = 1;
    // Lists 1 to 4 hold 2, 0, 3 and 1 records.
    const int sizes[] = {2, 0, 3, 1};
    for (int n : sizes) {
      ctq_list& l = lists.lists.emplace_back();
      l.name = "list";
      for (int r = 0; r < n; ++r) l.records.push_back(" 1 : x ");
    }
  }
  // Parses text; returns the table as pairs and what the parse printed in *out.
  entries parse(const std::string& text, std::string* out = nullptr) {
    ctq_query_table t{{7, {7}}};  // whatever was there is gone
    testing::internal::CaptureStdout();
    parse_all_lexems(text, t, lists, &test_c0);
    const std::string printed = testing::internal::GetCapturedStdout();
    if (out) *out = printed;
    entries e;
    for (const ctq_query_entry& q : t) e.push_back({q.list, q.records});
    return e;
  }
  config_sandbox sb;
  ctq_lists lists;
};

TEST_F(CtqQuery, EveryFormGivesItsListsAndRecordsInOrder) {
  struct Case {
    std::string text;
    entries want;
  };
  const Case cases[] = {
      {"3: 2 5 1", {{3, {2, 5, 1}}}},
      {"3: 5-1", {{3, {1, 2, 3, 4, 5}}}},
      {"2-4", {{2, {}}, {3, {1, 2, 3}}, {4, {1}}}},
      {"4-2", {{2, {}}, {3, {1, 2, 3}}, {4, {1}}}},
      {"1 3", {{1, {1, 2}}, {3, {1, 2, 3}}}},
      {"9x", {{9, {}}}},
      {"3 14 33 : 4 7 1 8", {{3, {4, 7, 1, 8}}, {14, {4, 7, 1, 8}}, {33, {4, 7, 1, 8}}}},
      {"3 : 4, 31 : 10 16 3, 2 4 : 5-15", {{3, {4}}, {31, {10, 16, 3}}, {2, upto(5, 15)}, {4, upto(5, 15)}}},
      {"90: 1-2", {{90, {1, 2}}}},
      {"90: 1 2", {{90, {1, 2}}}},
      // The record side of a mixed query is read as one range of all digits on either side.
      {"3: 1 4-7 9", {{3, upto(14, 79)}}},
      // Blanks are free: a run of them separates numbers like one.
      {"1   3", {{1, {1, 2}}, {3, {1, 2, 3}}}},
      {"3:  2    5", {{3, {2, 5}}}},
      // A 0 ends the lists of a whole-lists part; in a record side it names no record.
      {"1 0 3", {{1, {1, 2}}}},
      {"3: 2 0 5", {{3, {2, 0, 5}}}},
      // No range starts below 1.
      {"0-2", {{1, {1, 2}}, {2, {}}}},
      {"3: 0-2", {{3, {1, 2}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.text), c.want) << c.text;
}

TEST_F(CtqQuery, ListsPastTheNinetiethCancelTheQueryOrTheirList) {
  struct Case {
    std::string text;
    entries want;
    std::string notice;
  };
  const Case cases[] = {
      {"91", {}, "> query was canceled, list " C_YELLOW "91" C_RED " is out of bounds"},
      {"1, 89-91", {}, "> query was canceled, list " C_YELLOW "91" C_RED " is out of bounds"},
      {"1-99999999999", {}, "> query was canceled, list " C_YELLOW "91" C_RED " is out of bounds"},
      {"91: 1", {}, "> list 91 is canceled"},
      {"91 3: 1", {{3, {1}}}, "> list 91 is canceled"},
      {"3 91: 1-2, 4", {{3, {1, 2}}, {4, {1}}}, "> list 91 is canceled"},
      {"0 3: 1", {{3, {1}}}, "> list 0 is canceled"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(parse(c.text, &out), c.want) << c.text;
    EXPECT_NE(out.find(c.notice), std::string::npos) << c.text << "\n" << out;
  }
}

TEST_F(CtqQuery, FiftyPartsAreAcceptedFiftyOneEmptyTheTable) {
  std::string fifty = "1";
  for (int i = 1; i < 50; ++i) fifty += ", 1";
  std::string out;
  EXPECT_EQ(parse(fifty, &out).size(), 50u);
  EXPECT_EQ(out, "");
  EXPECT_EQ(parse(fifty + ", 1", &out), entries{});
  EXPECT_NE(out.find("> too much queries; no more than 50 at once."), std::string::npos);
}

TEST_F(CtqQuery, EntriesAndRecordNumbersAreBounded) {
  std::string out;
  entries e = parse("1-90, 3, 4: 1", &out);
  ASSERT_EQ(e.size(), 90u);
  EXPECT_EQ(e.back().first, 90u);
  EXPECT_NE(out.find("> the query names more than 90 lists; the rest is left out"), std::string::npos);

  e = parse("3: 1-100000, 4: 7", &out);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].second, upto(1, 300));
  EXPECT_EQ(e[1].second, std::vector<uint32_t>{7});
  EXPECT_NE(out.find("> more than 300 records are asked of list 3; the rest is left out"), std::string::npos);

  std::string many = "2:";
  for (int i = 1; i <= 95; ++i) many.append(" ").append(std::to_string(i));
  e = parse(many, &out);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].second, upto(1, 95));  // a long record side is read whole
}

// Lists and records one under, at and one over their bounds: only the one over is
// left out, with its notice.
TEST_F(CtqQuery, ListsAndRecordsUpToTheirBoundsAreTakenWithoutANotice) {
  struct Case {
    std::string text;
    size_t lists;         // entries taken
    size_t last_records;  // records of the last entry taken
    const char* notice;   // null: nothing printed
  };
  const Case cases[] = {
      {"1-89", 89, 0, nullptr},
      {"1-90", 90, 0, nullptr},
      {"1-90, 3", 90, 0, "> the query names more than 90 lists; the rest is left out"},
      {"3: 1-299", 1, 299, nullptr},
      {"3: 1-300", 1, 300, nullptr},
      {"3: 1-301", 1, 300, "> more than 300 records are asked of list 3; the rest is left out"},
  };
  for (const Case& c : cases) {
    std::string out;
    const entries e = parse(c.text, &out);
    ASSERT_EQ(e.size(), c.lists) << c.text;
    EXPECT_EQ(e.back().second.size(), c.last_records) << c.text;
    if (c.notice) {
      EXPECT_NE(out.find(c.notice), std::string::npos) << c.text << "\n" << out;
    } else {
      EXPECT_EQ(out, "") << c.text;
    }
  }
}

TEST(CtqTokens, EachRunOfDigitsIsOneNumber) {
  struct Case {
    std::string text;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"3 14 33", {"3", "14", "33"}}, {"3  14 ", {"3", "14"}}, {"", {}}, {"0", {"0"}}, {"12 0 5", {"12", "0", "5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(create_char_arr_of_digs_only_tokens(c.text), c.want) << c.text;
}

}  // namespace
