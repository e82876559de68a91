// End-to-end tests of the time marks command '55' takes without their being typed
// (the dates recall, the hot time-mark controls) and of marks at the edges of what
// the prompt reads: names longer than their field and years beyond 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

// The portrait files ("*.txt") of the folder, by name.
std::vector<std::string> portrait_files(const program_folder& pf) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(pf.path("molk-time-portraits"))) {
    const std::string name = e.path().filename().string();
    if (name.ends_with(".txt")) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// True when text is valid UTF-8.
bool valid_utf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) return false;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

std::string rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A mark typed first and then drawn again from the input line of the second step:
// both portrait files must be the same byte for byte.
struct same_portrait_case {
  const char* setup;   // typed at the prompt before the mark
  const char* typed;   // the mark as the user types it
  const char* second;  // the lines that draw it again
};

void expect_two_equal_portraits(const same_portrait_case& c) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55+\n" + c.setup + c.typed + "\n" + c.second + "b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "too large width")) << c.typed;
  EXPECT_FALSE(has(r.out, "nonsense")) << c.typed;
  const std::vector<std::string> files = portrait_files(pf);
  ASSERT_EQ(files.size(), 2u) << c.typed << ": " << (files.empty() ? "" : files.back());
  // The second file of a name is the first one's indexed twin.
  ASSERT_EQ(files[1].substr(0, files[1].size() - 4) + "-(1).txt", files[0]) << c.typed;
  const std::string first = pf.read("molk-time-portraits/" + files[1]);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(pf.read("molk-time-portraits/" + files[0]), first) << c.typed;
}

TEST(Portrait55Marks, DatesRecallDrawsTheDumpedMarkInEveryNameOrder) {
  // The dump keeps the smallest unit first whatever the order; the recall reads it back as that mark.
  const same_portrait_case cases[] = {
      {"", "11:10/05.03.12 x", "d\n1\n"},  // order 1 reads the dump line as it is
      {"ord\n2\n", "05.03.12|10:11 x", "d\n1\n"},
      {"ord\n2\n", "05.03.2012|10:11:12.345 x", "d\n1\n"},
      {"ord\n2\n", "05.03.1990 anna", "d\n1\n"},
      {"ord\n2\n", "1990 anna", "d\n1\n"},
      {"ord\n3\n", "2012.03.05-10:11 y", "d\n1\n"},
      {"ord\n3\n", "2012.03.05-10:11:12.345 y", "в\n1\n"},
      {"ord\n3\n", "2012.03 y", "d\n1\n"},
  };
  for (const same_portrait_case& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + c.typed);
    expect_two_equal_portraits(c);
  }
}

TEST(Portrait55Marks, DatesRecallDrawsAMarkAtItsWidthUnderEitherNameType) {
  // Eight parts under the millisecond type keep seven; the dump marks the eighth.
  const same_portrait_case cases[] = {
      {"", "12.11.40:06:10/22.07.2024 z", "d\n1\n"},
      {"ord\n2\n", "22.07.2024|10:06:40.11.12 z", "d\n1\n"},
      {"ord\n3\n", "2024.07.22-10:06:40.11.12 z", "d\n1\n"},
      {"", "11.40:06:10/22.07.2024 z", "d\n1\n"},  // seven parts stay seven
      {"ord\n3\n", "2024.07.22-10:06:40.11 z", "d\n1\n"},
      {"cns8\n", "12.11.40:06:10/22.07.2024 z", "d\n1\n"},
      {"cns8\nord\n2\n", "22.07.2024|10:06:40.11.12 z", "d\n1\n"},
      {"cns8\nord\n3\n", "2024.07.22-10:06:40.11 z", "d\n1\n"},
  };
  for (const same_portrait_case& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + c.typed);
    expect_two_equal_portraits(c);
  }
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55\n12.11.40:06:10/22.07.2024 z\nd\n1\n11.40:06:10/22.07.2024 z\ncns8\n" +
                        "12.11.40:06:10/22.07.2024 z\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-logs/molk-timelets-dump"),
            rep("- 0.11.40:06:10/22.07.2024 : z\n", 2) + "- 11.40:06:10/22.07.2024 : z\n" +
                "- 12.11.40:06:10/22.07.2024 : z\n");
}

TEST(Portrait55Marks, DatesRecallOfAnOlderDumpLineIsAsBefore) {
  // An older program kept an eight-part mark of the millisecond type as seven parts:
  // it is still drawn as the seven parts it holds.
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  pf.write("molk-logs/molk-timelets-dump", "- 11.40:06:10/22.07.2024 : z\n");
  run_result r = pf.run("b\n\n55+\nd\n1\n11.40:06:10/22.07.2024 z\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<std::string> files = portrait_files(pf);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(pf.read("molk-time-portraits/" + files[0]), pf.read("molk-time-portraits/" + files[1]));
}

TEST(Portrait55Marks, DatesRecallKeepsANameThatHoldsAColonInEveryNameOrder) {
  // The name's colons become blanks, as its hyphens do; the mark and the rest of the name stay.
  struct Case {
    const char* setup;
    const char* mark;     // as typed in that order
    const char* name;     // typed with the mark
    const char* blanked;  // the name as the recall gives it back
    const char* listed;   // the recall's first entry
  } cases[] = {
      {"", "10/05.03.2012", "Dr: Who", "Dr  Who", "10/05.03.2012 Dr  Who"},
      {"ord\n2\n", "05.03.2012|10", "Dr: Who", "Dr  Who", "10/05.03.2012 Dr  Who"},
      {"ord\n3\n", "2012.03.05-10", "Dr: Who", "Dr  Who", "10/05.03.2012 Dr  Who"},
      {"ord\n3\n", "2012.03.05-10:11", "x:y", "x y", "11 10/05.03.2012 x y"},
      {"ord\n2\n", "05.03.2012|10:11", "a : b-c", "a   b c", "11 10/05.03.2012 a   b c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setup) + c.mark + " " + c.name);
    program_folder pf(MOLK_PLAIN_EXE);
    const std::string mark = c.mark;
    // The blanked name typed first, then the name with its colon, then recalled.
    run_result r = pf.run(kEnglishFirstRun + "55+\n" + c.setup + mark + " " + c.blanked + "\n" + mark + " " + c.name +
                          "\nd\n1\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(r.out, "\n     1. - " + std::string(c.listed) + "\n")) << r.out;
    EXPECT_FALSE(has(r.out, "\n     2. - ")) << "the two lines recall as one entry";
    EXPECT_TRUE(has(pf.read("molk-logs/molk-timelets-dump"), std::string(" : ") + c.name + "\n"));
    const std::vector<std::string> files = portrait_files(pf);
    ASSERT_EQ(files.size(), 3u);
    // The recalled portrait is the blanked name's twin, byte for byte.
    std::string twin, first;
    for (const std::string& f : files)
      if (f.ends_with("-(1).txt")) twin = f, first = f.substr(0, f.size() - 8) + ".txt";
    ASSERT_FALSE(twin.empty()) << files[0] << " " << files[1] << " " << files[2];
    const std::string blanked = pf.read("molk-time-portraits/" + first);
    ASSERT_TRUE(has(blanked, std::string("  name > ") + c.blanked + " \n")) << first;
    EXPECT_EQ(pf.read("molk-time-portraits/" + twin), blanked);
  }
}

TEST(Portrait55Marks, RecalledMarkIsRepeatedInTheOrderInForce) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55+\nord\n2\n05.03.12|10:11 x\nd\n1\nrl\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-logs/molk-timelets-dump"), rep("- 11:10/05.03.12 : x\n", 3));
  EXPECT_EQ(portrait_files(pf),
            (std::vector<std::string>{"05-03-12-x-(1).txt", "05-03-12-x-(2).txt", "05-03-12-x.txt"}));
}

TEST(Portrait55Marks, HotMarkControlsTakeThatManyUnitsOfTheHotMark) {
  // The default hot time-mark "30:12/21.03.1990 Мирослава"; missing units are ones.
  const same_portrait_case cases[] = {
      {"", "1990 Мирослава", "x1\n"},
      {"", "03.1990 Мирослава", "x2\n"},
      {"", "21.03.1990 Мирослава", "x3\n"},
      {"", "21.03.1990 Мирослава", "ч3\n"},
      {"", "12/21.03.1990 Мирослава", "x4\n"},
      {"", "30:12/21.03.1990 Мирослава", "x5\n"},
      {"", "01:30:12/21.03.1990 Мирослава", "ч6\n"},
      {"", "0001.01:30:12/21.03.1990 Мирослава", "x7\n"},
      {"", "01.01.01:30:12/21.03.1990 Мирослава", "x8\n"},
      // Read in the order in force when drawing.
      {"ord\n3\n", "1990.03.21 Мирослава", "x3\n"},
      {"ord\n2\n", "21.03.1990|12:30 Мирослава", "x5\n"},
  };
  for (const same_portrait_case& c : cases) {
    SCOPED_TRACE(std::string(c.second) + c.typed);
    expect_two_equal_portraits(c);
  }
}

TEST(Portrait55Marks, HotMarkControlIsRepeatedAndLoggedAsTheMarkItMakes) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "55\nx4\nrl\nx9\nx0\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read("molk-logs/molk-timelets-dump"), rep("- 12/21.03.1990 : Мирослава\n", 2));
  EXPECT_EQ(count_of(r.out, "portrait is created"), 2u);
  EXPECT_EQ(count_of(r.out, "nonsense"), 2u);  // "x9" and "x0" are no controls
}

TEST(Portrait55Marks, ANameLongerThanItsFieldIsCutAtAWholeSign) {
  program_folder pf(MOLK_EXE);  // the coloured build: the files must still hold whole signs only
  const std::string cut = rep("ж", 127);  // 254 bytes: the 255th would split a letter
  run_result r = pf.run(kEnglishFirstRun + "55+\n05.03.1990 " + rep("ж", 128) + "\n05.03.1990 " + cut + "\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::vector<std::string> files = portrait_files(pf);
  ASSERT_EQ(files.size(), 2u);
  const std::string first = pf.read("molk-time-portraits/" + files[1]);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(valid_utf8(first));
  EXPECT_EQ(pf.read("molk-time-portraits/" + files[0]), first);  // the same portrait as the cut name's
  EXPECT_EQ(pf.read("molk-logs/molk-timelets-dump"), rep("- 05.03.1990 : " + cut + "\n", 2));
  const std::string log = pf.read("molk-logs/molk-log-2026-12-12");
  EXPECT_TRUE(valid_utf8(log));
  EXPECT_EQ(count_of(log, cut + "\n"), 2u) << log;
  EXPECT_TRUE(valid_utf8(r.out));
}

TEST(Portrait55Marks, YearsBeyondThirtyTwoBitsAreShownWhole) {
  // 2147483647 is the last year that fitted in 32 bits before; the others were taken for "not given".
  for (const std::string year : {"2147483647", "2147483648", "4294967295", "999999999999999"}) {
    SCOPED_TRACE(year);
    program_folder pf(MOLK_PLAIN_EXE);
    run_result r = pf.run(kEnglishFirstRun + "55+\n" + year + " big\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string file = pf.read("molk-time-portraits/--" + year + "-big.txt");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(has(file, "\n  ''' " + rep("—", 16) + " , date :  xx'xx' [xx:xx:xx] --- xx.xx." + year + " \n"));
    const int h = static_cast<int>(year.size() + 2) / 2;
    const std::string top = "\n    (" + year + ")   --- : calendarial time-mark of birth moment\n    " +
                            std::string(year.size() + 2, '-') + " \n    \\  |  /\n     \\ | /\n" +
                            std::string(static_cast<size_t>(h) + 1, ' ') + "\"" + year +
                            "\"       --- : time-name of newborn\n";
    EXPECT_TRUE(has(file, top)) << file;
    EXPECT_TRUE(has(file, "\n      /\\" + std::string(static_cast<size_t>(h) + 5, ' ') +
                              ".-- : start of stantial symbolisation of time-name\n"))
        << file;
  }
}

}  // namespace
