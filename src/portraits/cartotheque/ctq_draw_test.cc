/*
 * Tests record parsing, the one-file name guard and the drawing of a query. The fixture fixes the
 * portrait clock so that names built from the time are predictable, and TearDown releases it. It
 * also selects the English menu and view 1, so no record headings are drawn. The parse cases run
 * under each of the three name orders and must give the same units and name each time, with the
 * user's order restored. The guard cases check when the name is set and that it comes back, and
 * the query case checks the order of notices and portraits.
 */
#include "portraits/cartotheque/ctq_draw.h"

#include <gtest/gtest.h>

#include <string>

#include "numerology/calendaric_name.h"
#include "portraits/cartotheque/ctq_file.h"
#include "portraits/portrait_test_util.h"
#include "base/colors.h"
#include "base/config.h"
#include "options/config_test_util.h"
#include "base/molk_time.h"
#include "base/config_test_util.h"

namespace {

class CtqDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    fix_portrait_day(10, 20, 30);
    test_c0.menu_lang_flag = 1;
    // View 1 keeps record headings out of the captured output, so the test searches only portraits
    // and notices.
    test_c0.view_flag = 1;
  }
  void TearDown() override { molk_time_unfix(); }
  config_sandbox sb;
};

TEST_F(CtqDraw, RecordsAreReadInTheFirstOrderWithTheNameAfterTheColon) {
  struct Case {
    std::string record, day, month, year, name;
  };
  const Case cases[] = {
      {" 23.04.1564 : Уильям Шекспир / William Shakespeare ", "23", "04", "1564",
       "Уильям Шекспир / William Shakespeare"},
      {" 12/04/1961 : полёт ", "12", "04", "1961", "полёт"},
      {" 14-07-1789 : взятие : Бастилии ", "14", "07", "1789", "взятие : Бастилии"},
      {" 12:04:1961 : colons ", "12", "04", "1961", "colons"},
      {" 20 07 1969 : Moon landing ", "20", "07", "1969", "Moon landing"},
      {" 1492 : voyage ", "", "", "1492", "voyage"},
      {" 05.03.1990 anna ", "05", "03", "1990", "anna"},
      {" 01.01.2000 : ", "01", "01", "2000", ""},
  };
  // Each order must give the same fields, because the parse forces order 1 whatever order is set.
  for (int order : {1, 2, 3}) {
    test_c0.clndr_name_order_fmt_flag = order;
    for (const Case& c : cases) {
      chronomark cm{};
      testing::internal::CaptureStdout();
      const int parsed = parse_one_date_from_list(c.record, &cm, &test_c0);
      const std::string out = testing::internal::GetCapturedStdout();
      ASSERT_EQ(parsed, 1) << c.record << " order " << order << "\n" << out;
      EXPECT_STREQ(cm.day_text, c.day.c_str()) << c.record;
      EXPECT_STREQ(cm.month_text, c.month.c_str()) << c.record;
      EXPECT_STREQ(cm.year_text, c.year.c_str()) << c.record;
      EXPECT_STREQ(cm.name, c.name.c_str()) << c.record;
      EXPECT_EQ(test_c0.clndr_name_order_fmt_flag, order);  // the user's order is back
    }
  }
  chronomark cm{};
  testing::internal::CaptureStdout();
  // A text without units does not parse; the test looks for the parser's English notice in the
  // captured output.
  EXPECT_EQ(parse_one_date_from_list(" a birthday : anna ", &cm, &test_c0), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("nonsense"), std::string::npos);
}

TEST_F(CtqDraw, TheOneFileNameServesOneDrawingAndComesBack) {
  set_field(test_c0.filename_decyph_1by1, "my-portraits");
  set_field(test_c0.list_output_name, "-");
  struct Case {
    int write, style;
    const char* during;
  };
  // Only writing on with style 1 sets the name; the other two cases keep "-" and the saved name
  // during the drawing.
  const Case cases[] = {
      {1, 1, "SELECTION__12-12-2026--10-20-30"},
      {0, 1, "-"},
      {1, 3, "-"},
  };
  for (const Case& c : cases) {
    test_c0.write_to_file_flag = c.write;
    test_c0.writing_style = c.style;
    {
      one_file_name_guard guard(&test_c0, "SELECTION");
      EXPECT_STREQ(test_c0.list_output_name, c.during);
      EXPECT_STREQ(test_c0.filename_decyph_1by1, c.write && c.style == 1 ? c.during : "my-portraits");
      // A PDF portrait turns the style to 3 in the middle of a drawing.
      test_c0.writing_style = 3;
    }
    // Both names come back although the style changed inside the scope, since the guard decided at
    // construction that it had set them.
    EXPECT_STREQ(test_c0.filename_decyph_1by1, "my-portraits");
    EXPECT_STREQ(test_c0.list_output_name, "-");
  }
  // A long shared name comes back whole.
  const std::string long_name(200, 'n');
  // A 200-byte name checks that the restore keeps its full length.
  set_field(test_c0.filename_decyph_1by1, long_name);
  test_c0.write_to_file_flag = 1;
  test_c0.writing_style = 1;
  { one_file_name_guard guard(&test_c0, "ВЫБОРКА_ОТ"); }
  EXPECT_EQ(std::string(test_c0.filename_decyph_1by1), long_name);
}

TEST_F(CtqDraw, AQueryPassesOverMissingRecordsAndStopsAtOneThatDoesNotParse) {
  ctq_lists lists;
  // One list of three records, of which the second does not parse.
  lists.lists.push_back({"days", {" 05.03.1990 : anna ", " not a date ", " 21.12.2012 : bob "}});
  testing::internal::CaptureStdout();
  // 9 and 0 name no records and are reported; 3 (bob) and 1 (anna) are drawn; 2 fails and cancels
  // the query, so the final 3 is never reached.
  decyph_query_subcmd("1: 9 0 3 1 2 3", lists, &test_c0);
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t no_9 = out.find("> list 1 holds no record 9");
  const size_t no_0 = out.find("> list 1 holds no record 0");
  const std::string bob_mark = "[ " C_MAGENTA "21.12.2012" C_BLUE " ]";
  const size_t bob = out.find(bob_mark);
  const size_t anna = out.find("[ " C_MAGENTA "05.03.1990" C_BLUE " ]");
  const size_t cancel = out.find("> portrait drawing was canceled");
  ASSERT_NE(no_9, std::string::npos) << out;
  ASSERT_NE(cancel, std::string::npos) << out;
  // The expected order: the notices for 9 and 0, then bob, then anna, then the cancel notice.
  EXPECT_LT(no_9, no_0);
  EXPECT_LT(no_0, bob);
  EXPECT_LT(bob, anna);
  EXPECT_LT(anna, cancel);
  // bob's mark appears only once, which shows that the record after the failed one was not drawn.
  EXPECT_EQ(out.find(bob_mark, bob + 1), std::string::npos);  // nothing after the failed record
}

}  // namespace
