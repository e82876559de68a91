// End-to-end tests of command '66': the portraits of a range of time names, the
// files it writes with '+' and its entry in the daily log.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "portrait_texts.h"
#include "base/colors.h"

namespace fs = std::filesystem;

namespace {

const std::string kDay1 = quantities_file_text("01.01.2000", "01012000");
const std::string kDay2 = quantities_file_text("02.01.2000", "02012000");
const std::string kDay3 = quantities_file_text("03.01.2000", "03012000");

TEST(Range66, PlusInStyleThreeWritesOneFilePerDayAndLogsTheRange) {
  program_folder pf(MOLK_EXE);  // the coloured build: the files must still hold no escape
  run_result r = pf.run(kEnglishFirstRun + "66+\nvid\n1\n01.01.2000--03.01.2000\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const size_t day1 = r.out.find("01.01.2000" C_BLUE " ]"), day2 = r.out.find("02.01.2000" C_BLUE " ]"),
               day3 = r.out.find("03.01.2000" C_BLUE " ]");
  ASSERT_NE(day3, std::string::npos) << r.out;
  EXPECT_LT(day1, day2);
  EXPECT_LT(day2, day3);
  // A range portrait has no name: the file name ends in a hyphen.
  EXPECT_EQ(pf.read("molk-time-portraits/01-01-2000-.txt"), kDay1);
  EXPECT_EQ(pf.read("molk-time-portraits/02-01-2000-.txt"), kDay2);
  EXPECT_EQ(pf.read("molk-time-portraits/03-01-2000-.txt"), kDay3);
  EXPECT_EQ(count_of(r.out, "-01-2000-.txt"), 3u);  // each named once, by its written notice
  EXPECT_EQ(pf.read("molk-logs/molk-log-2026-12-12"),
            "------------------------------------------------- \n"
            "'command 66' --- 12/12/2026 - [ 10:20:30 ]\n"
            "- - - - - - - - - - - - - - - - - - - - - - - - - \n"
            "01.01.2000  [RANGE START DATE]\n"
            "03.01.2000  [RANGE END DATE]\n"
            "------------------------------------------------- \n\n");
  EXPECT_EQ(pf.read("molk-logs/molk-timelets-dump"), "");  // range dates are no typed time-marks
}

// The portrait text files a run wrote by their names, whichever folder the
// language gives them.
std::map<std::string, std::string> portrait_texts(const program_folder& pf) {
  std::map<std::string, std::string> texts;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(pf.dir))
    if (e.path().extension() == ".txt")
      texts[e.path().filename().string()] = pf.read(fs::relative(e.path(), pf.dir).string());
  return texts;
}

// Every file a typed date wrote (its name holds the no-name mark) has a range
// file of the same name without the mark, whose text is the typed date's but for
// that mark: a typed date without a name is drawn for the no-name mark, a range
// date for none.
void expect_range_files_as_typed(const std::map<std::string, std::string>& texts, const std::string& no_name,
                                 const std::string& label) {
  for (const auto& [file, text] : texts) {
    const size_t at = file.find(no_name);
    if (at == std::string::npos) continue;
    std::string range_file = file;
    range_file.erase(at, no_name.size());
    ASSERT_EQ(texts.count(range_file), 1u) << file;
    std::string expected = text;
    const size_t name = expected.find(no_name);
    ASSERT_NE(name, std::string::npos) << file;
    expected.erase(name, no_name.size());
    EXPECT_FALSE(has(expected, no_name)) << file;
    EXPECT_EQ(texts.at(range_file), expected) << label << " " << file;
  }
}

// A range portrait is the portrait of its date: the whole file '66+' writes for a
// range of one name equals the file '55+' writes for that name, but for the name.
TEST(Range66, EachDateOfARangeWritesTheFileItsTypedDateWrites) {
  struct Case {
    std::string first_run, type, no_name;
    std::vector<std::string> dates;  // of distinct days: each gets a file of its own
  } cases[] = {
      {kEnglishFirstRun, "8", "(non-named)",
       {"2000", "07.2000", "01.01.2000", "10/02.01.2000", "20:10/03.01.2000", "30:20:10/04.01.2000",
        "15.30:20:10/05.01.2000", "05.15.30:20:10/06.01.2000"}},
      {kEnglishFirstRun, "7", "(non-named)", {"01.01.2000", "5.30:20:10/02.01.2000", "125.30:20:10/03.01.2000"}},
      {"1\nb\n", "8", "(без-имени)", {"01.01.2000", "05.15.30:20:10/02.01.2000"}},
      {"1\nb\n", "7", "(без-имени)", {"5.30:20:10/01.01.2000"}},
  };
  for (const Case& c : cases) {
    std::string typed = "55+\nvid\n6\n", ranges = "66+\nvid\n6\n";
    for (const std::string& d : c.dates) {
      typed += d + "\n";
      ranges += d + "--" + d + "\n";
    }
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(c.first_run + "11\ncns\n" + c.type + "\n0\n" + typed + "b\n" + ranges + "b\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::map<std::string, std::string> texts = portrait_texts(pf);
    ASSERT_EQ(texts.size(), 2 * c.dates.size()) << r.out;
    expect_range_files_as_typed(texts, c.no_name, "type " + c.type);
  }
}

// The days of one range are filled one after another in one record: each still
// comes out as its date drawn alone, with every plane and all 120 trines, by
// every extraction method, across a year whose time name is a digit longer.
TEST(Range66, EveryDayOfALongRangeIsDrawnAsItsDateAlone) {
  const std::vector<std::string> dates = {"29.12.999", "30.12.999", "31.12.999", "01.01.1000", "02.01.1000"};
  for (const char* method : {"1", "2", "3"}) {
    std::string typed = "55+\nvid\n6\n";
    for (const std::string& d : dates) typed += d + "\n";
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(kEnglishFirstRunWithSets + "11\nwxm\n" + method + "\ntrn\n2\n0\n" + typed +
                          "b\n66+\nvid\n6\n" + dates.front() + "--" + dates.back() + "\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::map<std::string, std::string> texts = portrait_texts(pf);
    ASSERT_EQ(texts.size(), 2 * dates.size()) << r.out;
    expect_range_files_as_typed(texts, "(non-named)", std::string("method ") + method);
  }
}

TEST(Range66, StyleTogetherCollectsEachRangeInAFileNamedByNow) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r =
      pf.run(kEnglishFirstRun + "11\nppm\n1\n0\n66+\nvid\n1\n01.01.2000--03.01.2000\nb\n55+\n01.01.2000\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-time-portraits/RANGE__12-12-2026--10-20-30"), kDay1 + kDay2 + kDay3);
  EXPECT_FALSE(pf.exists("molk-time-portraits/01-01-2000-.txt"));
  // The one-file name of '55' is untouched by the range.
  EXPECT_TRUE(has(pf.read("molk-time-portraits/molk-all-portraits"), "[ 01.01.2000 ]"));
}

TEST(Range66, WithTheLoggerOffTheRangeLeavesNoEntry) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "11\nlog\nb\n66\nvid\n1\n01.01.2000--02.01.2000\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, "[ 0"), 2u);  // drawn all the same
  EXPECT_FALSE(has(pf.read("molk-logs/molk-log-2026-12-12"), "'command 66'"));
}

TEST(Range66, EndOfInputAtThePromptEndsTheProgramAsZeroDoes) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "ll\n");  // a letter code of the command
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(count_of(r.out, " your input: "), 1u);
  EXPECT_TRUE(has(r.out, "parameters saved to"));
  EXPECT_TRUE(has(pf.read("molk-logs/molk-log-sessions"), "session finished ---"));
}

TEST(Range66, ASequenceFromTheStartLogsTheFirstNameItDraws) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "66\nvid\n1\n02.01.0000.\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "\n [ 01.01.0 ]")) << r.out;  // drawn and logged alike
  EXPECT_TRUE(has(r.out, "range is portrayed, names: 2 ]")) << r.out;
  const std::string log = pf.read("molk-logs/molk-log-2026-12-12");
  EXPECT_TRUE(has(log, "01.01.0  [RANGE START DATE]\n02.01.0000  [RANGE END DATE]\n")) << log;
}

TEST(Range66, CnsTypedAloneOpensTheNameTypeSetter) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "66\ncns\n8\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  // The setter's screen with the type in force, then the choice back at the prompt of '66'.
  EXPECT_TRUE(has(r.out, "'8' - antiqua -- eight-part calendaric name")) << r.out;
  EXPECT_TRUE(has(r.out, "now is: [7] 'moderno'")) << r.out;
  EXPECT_TRUE(has(r.out, "chosen calendaric name type: antiqua")) << r.out;
  EXPECT_EQ(count_of(r.out, " your input: "), 2u) << r.out;
  EXPECT_FALSE(has(r.out, "nonsense")) << r.out;
  EXPECT_EQ(saved_line(pf, "calendaric_name_type_flag"), "calendaric_name_type_flag: 8");
}

}  // namespace
