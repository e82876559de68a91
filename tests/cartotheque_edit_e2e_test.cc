// End-to-end tests of editing the cartotheque from command '77': new lists,
// the filling loop, deletions, and the file kept whole when a change is
// refused or cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace fs = std::filesystem;

namespace {

// A later run: the dictionaries writer asks again, then the start waits for ENTER.
const std::string kAgain = "b\n\n";
const std::string kFile = "molk-cartotheques/molk-examplary-cartotheque";
const std::string kFolder = "molk-cartotheques";
const std::string kNewton = "- 25.12.1642 : Исаак Ньютон / Isaac Newton \n";
const std::string kLomonosov = "- 19.11.1711 : Михаил Ломоносов / Mikhail Lomonosov \n";
const std::string kGorky = "- 28.03.1868 : Максим Горький / Maxim Gorky \n";

std::string new_list_block(const std::string& name) {
  return "\n* dates schedule --- [" + name + "]:\n~ ~ ~ ~ ~ ~ ~ \n---- ---- ----\n:::: :::: ::::\n\n";
}

// The names in the cartotheques folder, sorted.
std::vector<std::string> folder_names(const program_folder& pf) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(pf.path(kFolder))) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes the cartotheques folder read-only for as long as it lives.
struct read_only_folder {
  std::string path;
  explicit read_only_folder(std::string p) : path(std::move(p)) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  ~read_only_folder() { fs::permissions(path, fs::perms::all); }
};

TEST(CartothequeEdit, ANewListIsAppendedWholeAndBecomesTheListBeingFilled) {
  program_folder pf(MOLK_PLAIN_EXE);
  run_result r = pf.run(kEnglishFirstRun + "77\nnl: Test\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(folder_names(pf), std::vector<std::string>{"molk-examplary-cartotheque"});
  const std::string after_test = pf.read(kFile);
  ASSERT_TRUE(after_test.ends_with(new_list_block("Test"))) << after_test;
  EXPECT_TRUE(has(r.out, "> new empty list with name 'Test' is added"));
  EXPECT_TRUE(has(r.out, "to file 'molk-examplary-cartotheque'"));

  r = pf.run(kAgain + "77\nad\nnl: AUE\nbb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), after_test + new_list_block("AUE"));
  EXPECT_TRUE(has(r.out, "'tl' list 1 of 4"));
  EXPECT_TRUE(has(r.out, "> list changed to (5) - 'AUE'"));
  EXPECT_TRUE(has(r.out, "'tl' list 5 of 5"));
  // "bb" left the command: the main menu took the "0".
  EXPECT_TRUE(has(r.out, "> turning back <"));
  EXPECT_TRUE(has(r.out, "parameters saved to"));
}

TEST(CartothequeEdit, AnAdditionAndItsDeletionRestoreTheFileByteForByte) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "77\nnl: Test\nb\n0\n").exit_code, 0);
  const std::string with_list = pf.read(kFile);
  // The three ways the rules screen shows of writing one record.
  run_result r = pf.run(kAgain + "77\nad 4\n03 11 1987 Anna\n03.11.1987 : Anna\n03/11/1987 Anna\nb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string anna = "- 03.11.1987 : Anna \n";
  const std::string with_records = with_after(with_list, "[Test]:\n~ ~ ~ ~ ~ ~ ~ \n", anna + anna + anna);
  EXPECT_EQ(pf.read(kFile), with_records);
  EXPECT_EQ(pf.read(kFile + "-(bkup)"), with_list);

  r = pf.run(kAgain + "77\ndel 4: 3 1 2\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), with_list);
  EXPECT_EQ(pf.read(kFile + "-(bkup)-2"), with_records);  // the copy made before the deletion
  EXPECT_EQ(count_of(r.out, "--- was deleted"), 3u);
  EXPECT_TRUE(has(r.out, "> entry 3 from list No.4 «Test»"));
}

TEST(CartothequeEdit, RecordsNamedInAnyOrderOrTwiceAreEachDeletedOnce) {
  struct Case {
    const char* query;
    std::vector<std::string> gone;
  };
  const Case cases[] = {
      {"del 1: 5 4", {kNewton, kLomonosov}},
      {"del 1: 4 5", {kNewton, kLomonosov}},
      {"del 1: 4 4", {kNewton}},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
    std::string expected = pf.read(kFile);
    for (const std::string& line : c.gone) {
      ASSERT_TRUE(has(expected, line));
      expected = without(expected, line);
    }
    run_result r = pf.run(kAgain + "77\n" + c.query + "\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(pf.read(kFile), expected) << c.query;
    EXPECT_EQ(count_of(r.out, "> entry "), c.gone.size()) << c.query;
  }
}

TEST(CartothequeEdit, RefusedEditsSayWhyAndLeaveTheFileAsItWas) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  run_result r = pf.run(kAgain + "77\ndel 1: 99\ndel 9: 1\ndel 1: 2 99\nnl: a]b\nnl: " + std::string(256, 'x') +
                        "\nad 7\nad 2\n3 11 1987 Anna\nAnna\n01 02 03 04 05 06 07 08 09 x\n03 " +
                        std::string(191, 'n') + "\nb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), sample);
  for (const char* says : {"> list 1 holds no record 99", "> no list 9 in active file", "> nothing was deleted",
                           "> a list name may not hold the sign ']'", "> the list name is longer than 255 bytes",
                           "> no list 7 in active file!", "> in active file lists amount is 3",
                           "don't mix letters and digits '3 1..'", "too easy way to trash up the list",
                           "too much units in timelet", "> this name is too long"})
    EXPECT_TRUE(has(r.out, says)) << says << "\n" << r.out;
  EXPECT_EQ(count_of(r.out, "> nothing was deleted"), 3u);
  EXPECT_FALSE(has(r.out, "--- was deleted"));
  EXPECT_FALSE(has(r.out, "> new empty list"));
  EXPECT_EQ(count_of(r.out, "'tl' list 2 of 3"), 5u);  // the loop went on after every refusal
}

// A mark is read when it is added as its drawing reads it: the units smallest
// first whatever order is set, under the name type and calendar in force. One
// that could not be drawn is refused with the notice the drawing would give.
TEST(CartothequeEdit, AMarkThatCouldNotBeDrawnIsRefusedWithTheNoticeOfItsDrawing) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  // Also typed in the units order in force (3: the year first): the drawing reads the first order.
  run_result r = pf.run(kAgain + "11\nord\n3\n0\n77\nad 3\n1987.11.03 Anna\n1987 11 03 Anna\n30 02 1987 Anna\nb\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), sample) << "nothing is written for a refused mark";
  EXPECT_EQ(count_of(r.out, "> too large width of calendaric name token 'day'"), 2u) << r.out;
  EXPECT_TRUE(has(r.out, "> too large quantity of calendaric name field 'day'")) << r.out;
  EXPECT_EQ(count_of(r.out, "> such a time-mark cannot be portrayed; the record is not added"), 3u) << r.out;
  EXPECT_EQ(count_of(r.out, "'tl' list 3 of 3"), 4u) << "the loop goes on after each refusal";

  // A good mark is still added, and its list then draws whole. Two units are the
  // month and the year, as '55' reads them.
  r = pf.run(kAgain + "77\nad 3\n03 11 1987 Anna\n03 11 Anna\nb\n3\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile),
            with_after(sample, "[empty list]:\n~ ~ ~ ~ ~ ~ ~ \n", "- 03.11.1987 : Anna \n- 03.11 : Anna \n"));
  EXPECT_FALSE(has(r.out, "cannot be portrayed")) << r.out;
  EXPECT_FALSE(has(r.out, "canceled")) << r.out;
  EXPECT_EQ(count_of(r.out, "name > Anna"), 2u) << r.out;
}

TEST(CartothequeEdit, AReadOnlyCartothequeFolderRefusesEveryEdit) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  run_result r;
  {
    read_only_folder ro(pf.path(kFolder));
    r = pf.run(kAgain + "77\nad\nnl: X\ndel 1: 1\nb\n0\n");
  }
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), sample);
  EXPECT_EQ(folder_names(pf), std::vector<std::string>{"molk-examplary-cartotheque"});
  // "ad" and "del" find no room for their reserve copy; "nl:" cannot write the file.
  EXPECT_EQ(count_of(r.out, "bkup_error: can't reach path"), 2u) << r.out;
  EXPECT_EQ(count_of(r.out, "> no reserve copy could be made; the cartotheque is left as it was"), 2u);
  EXPECT_TRUE(has(r.out, "> error creating or opening the file with lists"));
  EXPECT_FALSE(has(r.out, "insert record :>"));
  EXPECT_FALSE(has(r.out, "--- was deleted"));
  EXPECT_FALSE(has(r.out, "> new empty list"));
}

TEST(CartothequeEdit, AnEditKeepsTheRightsTheUserGaveTheFile) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  fs::permissions(pf.path(kFile), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(pf.run(kAgain + "77\nnl: Private\nb\n0\n").exit_code, 0);
  EXPECT_TRUE(pf.read(kFile).ends_with(new_list_block("Private")));
  EXPECT_EQ(fs::status(pf.path(kFile)).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A cartotheque that the user nobody may write, in a folder nobody may write, but
// whose owner or group nobody may not give a file (root's file; nobody's file in
// root's group): the edit would make the new file nobody's or nobody's group's, so
// it is refused, no reserve copy is made, and the file stays as it was. A cartotheque
// edited by root keeps its owner, group and rights, and so does its reserve copy,
// a group alone differing too.
TEST(CartothequeEdit, AnEditKeepsTheFilesOwnerOrIsRefused) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  ASSERT_EQ(chmod(pf.path(kFolder).c_str(), 0777), 0);
  struct Case {
    const char* what;
    unsigned uid, gid, mode;
    bool by_nobody;
  };
  const Case cases[] = {
      {"root's file, edited by nobody", 0, 0, 0666, true},
      {"nobody's file in root's group, edited by nobody", 65534, 0, 0660, true},
      {"nobody's file, edited by root", 65534, 65534, 0640, false},
      {"root's file in nobody's group, edited by root", 0, 65534, 0640, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(chown(pf.path(kFile).c_str(), c.uid, c.gid), 0) << c.what;
    ASSERT_EQ(chmod(pf.path(kFile).c_str(), c.mode), 0) << c.what;
    const std::string owner = owner_of(pf.path(kFile));
    const std::string before = pf.read(kFile);
    pf.runner.clear();
    if (c.by_nobody) {
      ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
    }
    // Refused, 'ad' goes back to the prompt: the record line is not typed then.
    const std::string record = c.by_nobody ? "" : "03 11 1987 Anna\nb\n";
    const run_result r = pf.run(kAgain + "77\nnl: Mine\nad 1\n" + record + "del 1: 1\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << c.what << r.out;
    EXPECT_EQ(owner_of(pf.path(kFile)), owner) << c.what;
    if (c.by_nobody) {
      EXPECT_TRUE(has(unwrapped(r.out), unwrapped("> file '" + pf.path(kFile) +
                                                  "' belongs to another user; it cannot be written anew keeping "
                                                  "its owner; nothing was written")))
          << c.what << r.out;
      // The copies of 'ad' and 'del': none may be made that the file's owner would not own.
      EXPECT_EQ(count_of(unwrapped(r.out), unwrapped("> a copy of file 'molk-examplary-cartotheque' cannot be given "
                                                     "its owner and group; no copy was made")),
                2u)
          << c.what << r.out;
      EXPECT_EQ(count_of(r.out, "> no reserve copy could be made; the cartotheque is left as it was"), 2u) << c.what;
      EXPECT_FALSE(has(unwrapped(r.out), unwrapped("--- was deleted"))) << c.what;
      EXPECT_TRUE(pf.read(kFile) == before) << c.what;
      EXPECT_EQ(folder_names(pf), std::vector<std::string>{"molk-examplary-cartotheque"}) << c.what;
    } else {
      EXPECT_TRUE(has(r.out, "> new empty list with name 'Mine' is added")) << c.what << r.out;
      EXPECT_TRUE(has(unwrapped(r.out), unwrapped("--- was deleted"))) << c.what << r.out;
      EXPECT_TRUE(has(pf.read(kFile), "[Mine]:\n")) << c.what;
      EXPECT_EQ(owner_of(pf.path(kFile + "-(bkup)")), owner) << c.what;
      EXPECT_EQ(owner_of(pf.path(kFile + "-(bkup)-2")), owner) << c.what;
      EXPECT_EQ(folder_names(pf), (std::vector<std::string>{"molk-examplary-cartotheque",
                                                            "molk-examplary-cartotheque-(bkup)",
                                                            "molk-examplary-cartotheque-(bkup)-2"}))
          << c.what;
    }
    // The next row starts with no copy.
    for (const std::string& name : folder_names(pf))
      if (name != "molk-examplary-cartotheque") fs::remove(pf.path(kFolder + "/" + name));
  }
}

// The reserve copy holds the names and birth dates of the cartotheque: it has the
// file's owner, group and rights, and so is never readable by more users than the
// file, whoever makes it.
TEST(CartothequeEdit, TheReserveCopyHasTheFilesOwnerGroupAndRights) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  for (unsigned mode : {0600u, 0640u}) {
    if (mode == 0640u) {
      ASSERT_EQ(chown(pf.path(kFile).c_str(), 0, 65534), 0);  // a group of its own
    }
    ASSERT_EQ(chmod(pf.path(kFile).c_str(), mode), 0);
    const std::string owner = owner_of(pf.path(kFile));
    const std::string before = pf.read(kFile);
    const run_result r = pf.run(kAgain + "77\nad 1\n03 11 1987 Qz Hidden\nb\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(pf.read(kFile), "- 03.11.1987 : Qz Hidden \n")) << mode;
    EXPECT_EQ(pf.read(kFile + "-(bkup)"), before) << mode;
    EXPECT_EQ(owner_of(pf.path(kFile + "-(bkup)")), owner) << mode;
    EXPECT_EQ(owner_of(pf.path(kFile)), owner) << mode;
    fs::remove(pf.path(kFile + "-(bkup)"));
  }
}

TEST(CartothequeEdit, AReadOnlyCartothequeRefusesEveryEdit) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(pf.path(kFile), read_only);
  run_result r = pf.run(kAgain + "77\nnl: X\nad\n03 11 1987 Anna\nb\ndel 1: 1\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), sample);
  EXPECT_EQ(fs::status(pf.path(kFile)).permissions(), read_only);
  EXPECT_TRUE(has(r.out, "> error creating or opening the file with lists")) << r.out;
  EXPECT_EQ(count_of(r.out, "> lists, write buffer to: error writing file: Permission denied"), 2u);
  EXPECT_FALSE(has(r.out, "> new empty list"));
  EXPECT_FALSE(has(r.out, "--- was deleted"));
  EXPECT_FALSE(fs::exists(pf.path(kFile + "-(bkup)"))) << "a refused edit leaves no copy";
}

TEST(CartothequeEdit, AFolderMadeReadOnlyWhileFillingKeepsTheFile) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  run_result r;
  {
    running_instance filling(pf, kAgain + "77\nad\n");
    ASSERT_TRUE(filling.wait_for("insert record :>", 20));
    read_only_folder ro(pf.path(kFolder));
    r = filling.finish("03 11 1987 Anna\nb\nb\n0\n");
  }
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), sample);
  EXPECT_EQ(pf.read(kFile + "-(bkup)"), sample);
  EXPECT_EQ(folder_names(pf),
            (std::vector<std::string>{"molk-examplary-cartotheque", "molk-examplary-cartotheque-(bkup)"}));
  EXPECT_TRUE(has(r.out, "> lists, write buffer to: error writing file: Permission denied")) << r.out;
}

TEST(CartothequeEdit, AFullDiskDuringAnEditKeepsTheFile) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  // Room for the reserve copy, not for the file with one more record or list.
  pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(sample.size() + 10);
  run_result r = pf.run(kAgain + "77\nad\n03 11 1987 Anna\nb\nnl: Test\nb\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kFile), sample);
  EXPECT_EQ(pf.read(kFile + "-(bkup)"), sample);
  EXPECT_EQ(folder_names(pf),
            (std::vector<std::string>{"molk-examplary-cartotheque", "molk-examplary-cartotheque-(bkup)"}));
  // The record and the list each: a full disk is a failed write, not a file that cannot be opened.
  EXPECT_EQ(count_of(r.out, "> lists, write buffer to: error writing file: File too large"), 2u) << r.out;
  EXPECT_FALSE(has(r.out, "> error creating or opening the file with lists"));
  EXPECT_FALSE(has(r.out, "> new empty list"));
}

TEST(CartothequeEdit, TwoInstancesFillingOneListAtOnceKeepEveryRecord) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  // Each instance reads the file, changes it and writes it whole, over and over.
  auto filling = [](const std::string& who) {
    std::string input = kAgain + "77\nad 1\n";
    for (int day = 10; day <= 28; ++day) input += std::to_string(day) + " 01 2000 " + who + "\n";
    return input + "b\nb\n0\n";
  };
  const std::vector<run_result> runs = pf.run_together({filling("Anna"), filling("Boris")});
  for (const run_result& r : runs) ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string file = pf.read(kFile);
  for (const char* who : {"Anna", "Boris"})
    for (int day = 10; day <= 28; ++day)
      EXPECT_TRUE(has(file, "- " + std::to_string(day) + ".01.2000 : " + who + " \n")) << who << " " << day;
}

TEST(CartothequeEdit, TheEndOfInputInsideTheFillingLoopEndsTheProgramWithTheFileWhole) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  const std::string sample = pf.read(kFile);
  run_result r = pf.run(kAgain + "77\nad\n03 11 1987 Anna\n");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(r.out, "parameters saved to"));
  EXPECT_EQ(pf.read(kFile), with_after(sample, kGorky, "- 03.11.1987 : Anna \n"));
}

}  // namespace
