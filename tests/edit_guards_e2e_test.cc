// A whole-file edit of the cartotheque beside another program that acts at the
// points the edit guards: after the edit's read, or while the edit is held before the
// replacement, a program that opens the file for writing keeps its later write (the
// edit is refused, as held open: the true reason), and the reserve copy is the text
// the edit read whole, never the text another program left cut after the read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "e2e_util.h"

namespace {

const std::string kAgain = "b\n\n";  // a later run after a first run without dictionaries
const std::string kCartotheque = "molk-cartotheques/molk-examplary-cartotheque";
const std::string kLists =
    "my dates\n"
    "\n* dates schedule --- [one]:\n~ ~ ~ ~ ~ ~ ~ \n- 03.11.1987 : Anna \n- 04.12.1990 : Boris \n"
    "---- ---- ----\n:::: :::: ::::\n"
    "\n* dates schedule --- [two]:\n~ ~ ~ ~ ~ ~ ~ \n- 05.01.2001 : Vera \n---- ---- ----\n:::: :::: ::::\n\n";

bool says(const std::string& out, const std::string& notice) { return has(unwrapped(out), unwrapped(notice)); }

// True while some process holds a shared lock (flock) on the file of inode ino, as
// /proc/locks shows it.
bool read_lock_held(ino_t ino) {
  std::ifstream locks("/proc/locks");
  const std::string mark = ":" + std::to_string(ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (has(line, "FLOCK") && has(line, " READ ") && has(line, mark) && !has(line, "->")) return true;
  return false;
}

// The edit 'nl: Mine' refused as held open, the cartotheque as the other program
// left it (the lists and its line), nothing left beside it.
void expect_refused_with_the_line_kept(const run_result& r, const program_folder& pf, const std::string& line) {
  const std::string path = pf.path(kCartotheque);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(says(r.out, "> file '" + path + "' is held open by another program; nothing was written")) << r.out;
  EXPECT_FALSE(has(r.out, "> new empty list")) << r.out;
  EXPECT_EQ(pf.read(kCartotheque), kLists + line);
  EXPECT_TRUE(temporaries_beside(path).empty());
}

TEST(EditGuards, AProgramThatOpensTheFileForWritingAfterTheEditsReadKeepsItsLaterWrite) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  pf.write(kCartotheque, kLists);
  const std::string path = pf.path(kCartotheque);
  // The edit's new file stands beside the path a while before the check.
  ASSERT_TRUE(delay_when_syncing(pf, 1500)) << kNoStrace;
  running_instance edit(pf, kAgain + "77\nnl: Mine\nb\n0\n");
  // The other program: once the new file stands there (the edit has read the file),
  // it opens the file for writing, changing nothing of it yet.
  const int other = open_once_a_new_file_stands_beside(path, 20);
  ASSERT_GE(other, 0) << "the edit wrote no new file";
  const run_result r = edit.finish("");
  // It writes once the edit is over.
  const std::string line = "a line the other program writes\n";
  EXPECT_EQ(write(other, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  close(other);
  expect_refused_with_the_line_kept(r, pf, line);
}

// The edit held between its check and the replacement (strace holds the call that puts
// the new file in place) while another program opens the file for appending and writes
// a line: its open waits on the edit's lease, the edit sees the lease breaking and
// leaves the file as it was, and the line goes into the file at the path.
TEST(EditGuards, AProgramThatOpensTheFileWhileTheEditIsHeldBeforeTheReplacementKeepsItsLine) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  pf.write(kCartotheque, kLists);
  const std::string path = pf.path(kCartotheque);
  // Every call that puts a file in place is held (strace's -P would miss a rename
  // named by its target alone).
  ASSERT_TRUE(trace_calls(pf, {}, "-e trace=rename,renameat2 -e inject=rename,renameat2:delay_enter=2000000"))
      << kNoStrace;
  running_instance edit(pf, kAgain + "77\nnl: Mine\nb\n0\n");
  const pid_t pid = program_running_in(pf, 20);
  ASSERT_GT(pid, 0);
  bool held = false;
  for (int i = 0; i < 20'000 && !(held = replacing(pid, path)); ++i) usleep(1000);
  ASSERT_TRUE(held) << "the edit never came to put its file in place";
  const std::string line = "a line the other program writes\n";
  const pid_t other = fork();
  if (other == 0) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
    _exit(fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1);
  }
  const run_result r = edit.finish("");
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  expect_refused_with_the_line_kept(r, pf, line);
}

// An edit of a file another program holds open for writing (a shell's `exec 3>>`, a
// script that opened it for appending) is refused for what it is: held open, not
// changed. So for each edit of the cartotheque and for a dictionary written clean,
// in both languages.
TEST(EditGuards, AnEditOfAFileAnotherProgramHoldsOpenIsRefusedAsHeldOpen) {
  struct Case {
    const char* name;
    std::string first;    // the first run
    std::string file;     // held open
    std::string typed;    // the later run
    std::string held;     // the notice, around the file's path
    std::string changed;  // what the notice of a change says
  };
  const std::string dict = "molk-dicts/english-nouns";
  const std::string held_open = "' is held open by another program; nothing was written";
  const std::string changed = "was changed by another program";
  const std::string russian_cartotheque = "торп-картотеки/торп-образец-картотеки";
  const Case cases[] = {
      {"'77' ad", kEnglishFirstRun + "0\n", kCartotheque, kAgain + "77\nad 1\n03 11 1987 QzHeld\nb\nb\n0\n",
       "> file '" + held_open, changed},
      {"'77' del", kEnglishFirstRun + "0\n", kCartotheque, kAgain + "77\ndel 1: 1\nb\n0\n", "> file '" + held_open,
       changed},
      {"'wdd' written clean", kEnglishFirstRunWithSets + "0\n", dict, "\n11\nwdd\ntk 3\n+!\nb\n0\n0\n",
       "> file '" + held_open, changed},
      {"'77' дб", "1\nb\n0\n", russian_cartotheque, kAgain + "77\nдб 1\n03 11 1987 QzHeld\nb\nb\n0\n",
       "> файл '' открыт другой программой; запись не сделана", "изменён другой программой"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(c.first).exit_code, 0) << c.name;
    if (c.file != dict) pf.write(c.file, kLists);
    const std::string before = pf.read(c.file);
    const std::string path = pf.path(c.file);
    const int held = open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(held, 0) << c.name;
    const run_result r = pf.run(c.typed);
    close(held);
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out;
    const size_t quote = c.held.find('\'') + 1;
    EXPECT_TRUE(says(r.out, c.held.substr(0, quote) + path + c.held.substr(quote))) << c.name << r.out;
    EXPECT_FALSE(says(r.out, c.changed)) << c.name << r.out;
    EXPECT_TRUE(pf.read(c.file) == before) << c.name;
    EXPECT_TRUE(temporaries_beside(path).empty()) << c.name;
  }
}

TEST(EditGuards, TheReserveCopyIsTheTextReadWholeNeverOneAnotherProgramCutAfterTheRead) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  pf.write(kCartotheque, kLists);
  const std::string path = pf.path(kCartotheque);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  const size_t cut = kLists.find("- 04.12.1990");
  // Every lock of the file is held half a second: a read that took the file's lock
  // holds it that long once it has read, before it goes on to the reserve copy.
  ASSERT_TRUE(delay_when_locking(pf, kCartotheque, 500)) << kNoStrace;
  running_instance fill(pf, kAgain + "77\n");
  ASSERT_TRUE(fill.wait_for("your queries", 30)) << "'77' did not load the file";
  // The other program: once the filling loop's read holds the lock, it cuts the file
  // inside the first list, as a program rewriting it in place, and closes it.
  bool cutting = false;
  std::thread other([&] {
    for (int waited = 0; waited < 20000 && !read_lock_held(st.st_ino); ++waited) usleep(1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the read is over: it stands in the held lock
    cutting = truncate(path.c_str(), static_cast<off_t>(cut)) == 0;
  });
  const run_result r = fill.finish("ad 1\n03 11 1987 Qzcut\nb\nb\n0\n");
  other.join();
  ASSERT_TRUE(cutting);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pf.read(kCartotheque), kLists.substr(0, cut));
  ASSERT_TRUE(pf.exists(kCartotheque + "-(bkup)")) << r.out;
  EXPECT_EQ(pf.read(kCartotheque + "-(bkup)"), kLists);
  // The record met the cut text, which is not written back.
  EXPECT_TRUE(says(r.out, "> the lists file is not whole: a list is left open or a record cut;")) << r.out;
}

}  // namespace
