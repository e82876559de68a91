// End-to-end tests of the cartotheque command '77': its queries over the sample
// cartotheque, the portraits they draw and the one file of writing style 1, the
// list displays, the choice of another file, and wrong input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "e2e_util.h"
#include "portrait_texts.h"

namespace {

const std::string kList1 = "«памятные даты / memorable dates»";

TEST(Cartotheque77, AQueryDrawsItsRecordsInTheOrderAskedEachUnderItsHeading) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "77\nvid\n2\n1: 2 5 1\nvid\n3\n1: 2 5 1\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // View 2 heads every portrait with its list and record.
  const size_t second = r.out.find("list-1 " + kList1 + " :: record-2\n");
  const size_t fifth = r.out.find("list-1 " + kList1 + " :: record-5\n");
  const size_t first = r.out.find("list-1 " + kList1 + " :: record-1\n");
  ASSERT_NE(second, std::string::npos) << r.out;
  EXPECT_LT(second, fifth);
  EXPECT_LT(fifth, first);
  EXPECT_NE(first, std::string::npos);
  // View 3 shows the dates and names, without headings.
  const size_t shakespeare = r.out.find("> [ 23.04.1564 ]  Уильям Шекспир / William Shakespeare :");
  const size_t lomonosov = r.out.find("> [ 19.11.1711 ]  Михаил Ломоносов / Mikhail Lomonosov :");
  const size_t pushkin = r.out.find("> [ 06.06.1799 ]  Александр Пушкин / Alexander Pushkin :");
  ASSERT_NE(shakespeare, std::string::npos) << r.out;
  EXPECT_LT(first, shakespeare);
  EXPECT_LT(shakespeare, lomonosov);
  EXPECT_LT(lomonosov, pushkin);
  EXPECT_NE(pushkin, std::string::npos);
  EXPECT_EQ(count_of(r.out, " :: record-"), 3u);
  // The four portrait dictionaries (missing here) are loaded once per drawing, not once per portrait.
  EXPECT_EQ(count_of(r.out, "' dict was"), 2u * 4u);
}

TEST(Cartotheque77, WritingTogetherPutsADrawingIntoOneFileAndKeepsTheSharedName) {
  program_folder pf(MOLK_EXE);  // the coloured build: the files must still hold no escape
  run_result r = pf.run(kEnglishFirstRun + "11\nppm\n1\n0\n77+\nvid\n1\n1: 2 5 1\n++\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-time-portraits/SELECTION__12-12-2026--10-20-30"),
            quantities_file_text("23.04.1564", "23041564") + quantities_file_text("19.11.1711", "19111711") +
                quantities_file_text("06.06.1799", "06061799"));
  // "++" draws the 34 records of the sample's first list (the other two are empty) into a file of its own.
  const std::string full = pf.read("molk-time-portraits/FULL-LIST__12-12-2026--10-20-30");
  EXPECT_EQ(count_of(full, "\n\n[ "), 34u);
  EXPECT_TRUE(full.starts_with(quantities_file_text("06.06.1799", "06061799")));
  EXPECT_EQ(full.find('\033'), std::string::npos);
  // Nothing went to the shared file of '55', whose name is the user's again.
  EXPECT_EQ(pf.read("molk-time-portraits/molk-all-portraits"), "");
  EXPECT_EQ(saved_line(pf, "filename_decyph_1by1"), "filename_decyph_1by1: molk-all-portraits");
  EXPECT_EQ(saved_line(pf, "writing_style"), "writing_style: 1");
}

TEST(Cartotheque77, WrongInputIsToldAndALeadingDigitIsAQuery) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "77\n0\nabc\n9x\n1: 2 99 5\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "      > wrong input, petal\n"), 2u);
  // "9x" asks for list 9, which the sample does not have: nothing is drawn and nothing is wrong.
  // A record number with no record is told and passed over.
  EXPECT_TRUE(has(r.out, "> list 1 holds no record 99"));
  EXPECT_EQ(count_of(r.out, " :: record-"), 2u);
  EXPECT_TRUE(has(r.out, "list-1 " + kList1 + " :: record-5\n"));
  EXPECT_TRUE(has(r.out, "> turning back <"));
}

TEST(Cartotheque77, ListDisplaysShowHeadersAndChosenRecords) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "77\nlh\ncc 1: 2 99, 3\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string indent(22, ' ');
  EXPECT_TRUE(has(r.out, indent + "  list No.1 :: \"памятные даты / memorable dates\" \n"));
  EXPECT_TRUE(has(r.out, indent + "  list No.2 :: \"пустой список\" \n"));
  EXPECT_TRUE(has(r.out, indent + "  list No.3 :: \"empty list\" \n"));
  EXPECT_TRUE(has(r.out, indent + "        list No.1 :: \"памятные даты / memorable dates\" \n"));
  EXPECT_TRUE(has(r.out, indent + "  2 --  23.04.1564 : Уильям Шекспир / William Shakespeare \n"));
  EXPECT_TRUE(has(r.out, indent + " 99 -- \n"));
  EXPECT_TRUE(has(r.out, indent + "        list No.3 :: \"empty list\" \n"));
}

TEST(Cartotheque77, ChoosingAnotherFileReloadsAndCancellingKeepsTheLists) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "77\nctq\nb\nlh\nctq\n>mine\nlh\nctq\ndef\nlh\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string header = "list No.1 :: \"памятные даты / memorable dates\"";
  const size_t created = r.out.find("> new lists-file created");
  ASSERT_NE(created, std::string::npos) << r.out;
  EXPECT_EQ(count_of(r.out, header), 2u);
  EXPECT_LT(r.out.find(header), created);
  EXPECT_GT(r.out.rfind(header), created);
  EXPECT_EQ(pf.read("molk-cartotheques/mine"), "");
  EXPECT_EQ(saved_line(pf, "filename_list"), "filename_list: molk-examplary-cartotheque");
}

// The file is taken away while '77' runs: a cancelled choice keeps the tables
// as loaded, a choice made loads them again (and finds the file gone).
TEST(Cartotheque77, ACancelledFileChoiceKeepsTheTablesAsLoadedAndAChoiceMadeLoadsThemAgain) {
  struct Case {
    const char* what;
    const char* cancel;
  } cases[] = {{"a back keyword", "b\n"}, {"a line too long to take", nullptr}};
  const std::string header = "list No.1 :: \"памятные даты / memorable dates\"";
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    const std::string cancel = c.cancel ? c.cancel : std::string(300, 'n') + "\n";
    run_result r;
    {
      running_instance lists(pf, "b\n\n77\n");
      ASSERT_TRUE(lists.wait_for("show options", 20)) << c.what;
      std::remove(pf.path("molk-cartotheques/molk-examplary-cartotheque").c_str());
      r = lists.finish("ctq\n" + cancel + "lh\nctq\ndef\nlh\nb\n0\n");
    }
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const size_t created = r.out.find("> new lists-file created");
    ASSERT_NE(created, std::string::npos) << c.what;
    EXPECT_EQ(count_of(r.out, "> new lists-file created"), 1u) << c.what;
    // "lh" after the cancelling shows the lists still held; after "def" the new file holds none.
    EXPECT_EQ(count_of(r.out, header), 1u) << c.what;
    EXPECT_LT(r.out.find(header), created) << c.what;
    EXPECT_EQ(count_of(r.out, "show options"), 5u) << c.what << ": '77' went on after each line";
  }
}

TEST(Cartotheque77, AFileWrittenByHandIsReadInTheFirstOrderWhateverOrderIsSet) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  {
    std::ofstream f(pf.path("molk-cartotheques/family"), std::ios::binary);
    f << "our family, kept by hand\n\n"
         "* dates schedule --- [parents]:\n~ ~ ~ ~ ~ ~ ~ \n- 05.03.1990 : anna\n\n- 21.12.2012 : bob \n"
         "---- ---- ----\n:::: :::: ::::\n\n"
         "* перечень дат --- [дети]:\n~ ~ ~ ~ ~ ~ ~ \n- 1492 : Колумб \n---- ---- ----\n:::: :::: ::::\n";
  }
  // The year-first order is set at the '55' prompt; the records keep the day first.
  // The dictionaries writer asks again (its "b"), then the start-up waits for ENTER.
  run_result r = pf.run("b\n\n55\nord\n2\nb\n77\nctq\n>family\nvid\n3\n1: 2 1, 2\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t bob = r.out.find("> [ 21.12.2012 ]  bob :");
  const size_t anna = r.out.find("> [ 05.03.1990 ]  anna :");
  const size_t columbus = r.out.find("> [ 1492 ]  Колумб :");
  ASSERT_NE(bob, std::string::npos) << r.out;
  EXPECT_LT(bob, anna);
  EXPECT_LT(anna, columbus);
  EXPECT_NE(columbus, std::string::npos);
  EXPECT_EQ(saved_line(pf, "clndr_name_order_fmt_flag"), "clndr_name_order_fmt_flag: 2");
}

}  // namespace
