// Sessions beside another program or another instance that acts on the program's
// files while it works: rights changed while an edit waits to put its file in
// place, a cartotheque and the settings with a second name, a sessions log another
// program leases and gives back at once, a stop while the start waits on a lease of
// the settings, and one instance's append while another writes the same dictionary
// whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/held_calls_test_util.h"
#include "e2e_util.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr int kSlow = 4;  // the sanitizer build works several times slower
#else
constexpr int kSlow = 1;
#endif

const std::string kAgain = "b\n\n";  // a later run after a first run without dictionaries
const std::string kCartotheque = "molk-cartotheques/molk-examplary-cartotheque";
const std::string kUserConfig = "molk-setups/molk-user-config";
const std::string kSessionsLog = "molk-logs/molk-log-sessions";
const std::string kEnglishNouns = "molk-dicts/english-nouns";
const std::string kLists =
    "my dates\n"
    "\n* dates schedule --- [one]:\n~ ~ ~ ~ ~ ~ ~ \n- 03.11.1987 : Anna \n- 04.12.1990 : Boris \n"
    "---- ---- ----\n:::: :::: ::::\n"
    "\n* dates schedule --- [two]:\n~ ~ ~ ~ ~ ~ ~ \n- 05.01.2001 : Vera \n---- ---- ----\n:::: :::: ::::\n\n";

bool says(const std::string& out, const std::string& notice) { return has(unwrapped(out), unwrapped(notice)); }

double seconds_since(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

mode_t rights_of(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Waits until the instance (a process of the program) is about to put a file at path
// in place, held there by strace; false when it never comes to it.
bool held_replacing(pid_t pid, const std::string& path, double seconds) {
  for (int i = 0; i < seconds * 1000; ++i) {
    if (replacing(pid, path)) return true;
    usleep(1000);
  }
  return false;
}

// Another program that holds a lease on a file (as a file server or a backup agent
// does): it takes it whenever the file is open nowhere else for writing, and gives
// it back when the kernel asks, after give_back_ms (at once: 0), or never (-1).
class lease_holder {
 public:
  lease_holder(const std::string& path, int type, int give_back_ms) {
    int ready[2];
    if (pipe(ready) != 0) return;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) ino_ = st.st_ino;
    pid_ = fork();
    if (pid_ == 0) {
      // As another program: none of the test's descriptors.
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != ready[1]) close(fd);
      sigset_t set;
      sigemptyset(&set);
      sigaddset(&set, SIGRTMIN + 1);
      sigprocmask(SIG_BLOCK, &set, nullptr);
      const int asked = signalfd(-1, &set, 0);
      const int fd = open(path.c_str(), O_RDONLY);
      if (fd < 0 || asked < 0 || fcntl(fd, F_SETSIG, SIGRTMIN + 1) != 0 || fcntl(fd, F_SETLEASE, type) != 0) _exit(1);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      bool held = true;
      for (;;) {
        pollfd p{asked, POLLIN, 0};
        // Not held: tried again every few milliseconds, as soon as the file is free.
        if (poll(&p, 1, held ? -1 : 5) == 1) {
          signalfd_siginfo info;
          if (read(asked, &info, sizeof info) <= 0) continue;
          if (give_back_ms < 0) continue;
          if (give_back_ms > 0) usleep(static_cast<useconds_t>(give_back_ms) * 1000);
          fcntl(fd, F_SETLEASE, F_UNLCK);
          held = false;
        } else if (!held) {
          held = fcntl(fd, F_SETLEASE, type) == 0;
        }
      }
    }
    close(ready[1]);
    char c = 0;
    held_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
    close(ready[0]);
  }
  ~lease_holder() { let_go(); }
  lease_holder(const lease_holder&) = delete;
  lease_holder& operator=(const lease_holder&) = delete;
  bool held() const { return held_; }
  ino_t inode() const { return ino_; }
  void let_go() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
  ino_t ino_ = 0;
};

// The edit of '77' held at the call that puts its new file in place, while the
// file's owner takes the rights of the others and the group away: the rights stay
// as the owner set them last, or the edit is refused with a notice and nothing is
// added.
TEST(NeighbourSessions, RightsSetWhileAnEditWaitsToPutItsFileInPlaceAreKeptOrTheEditIsRefused) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  pf.write(kCartotheque, kLists);
  const std::string path = pf.path(kCartotheque);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  // Held at the first call that puts a file at the cartotheque's path: the edit's.
  ASSERT_TRUE(trace_calls(pf, {kCartotheque}, "-e trace=rename,renameat2 -e inject=rename,renameat2:delay_enter=" +
                                                  std::to_string(2'000'000 * kSlow) + ":when=1"))
      << kNoStrace;
  running_instance edit(pf, kAgain + "77\nad 1\n03 11 1987 QzEdit\nb\nb\n0\n");
  const pid_t pid = program_running_in(pf, 20);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(held_replacing(pid, path, 30)) << "the edit never came to put its file in place";
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  const run_result r = edit.finish("");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const bool added = has(pf.read(kCartotheque), "QzEdit");
  if (added) {
    EXPECT_EQ(rights_of(path), 0600u) << "the record was added and the rights the owner set were undone\n" << r.out;
  } else {
    EXPECT_EQ(pf.read(kCartotheque), kLists);
    EXPECT_TRUE(says(r.out, "nothing was")) << "the record was not added, and no notice said so\n" << r.out;
  }
  EXPECT_TRUE(temporaries_beside(path).empty());
}

// A file with a second name (a hard link another user made) is edited where every
// name sees the edit, or not at all with a notice that says why: a cartotheque after
// '77' 'ad', and the settings after 'vid'. Never two files that part without a word.
TEST(NeighbourSessions, AFileWithASecondNameIsEditedUnderEveryNameOrRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::string file;
    std::string typed;  // the later run
    std::string mark;   // what the edit puts into the file
  };
  const Case cases[] = {
      {"'77' ad", kCartotheque, kAgain + "77\nad 1\n03 11 1987 QzHard\nb\nb\n0\n", "QzHard"},
      {"'11' vid", kUserConfig, kAgain + "11\nvid\n3\nb\n0\n", "\nview_flag: 3\n"},
  };
  for (const Case& c : cases) {
    // The program folder one below the temporary folder: the second name is outside it.
    program_folder pf(MOLK_PLAIN_EXE, 1);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0) << c.name;
    if (c.file == kCartotheque) pf.write(kCartotheque, kLists);
    const std::string path = pf.path(c.file);
    const std::string other = pf.root + "/other-name";
    ASSERT_EQ(link(path.c_str(), other.c_str()), 0) << c.name;
    const std::string before = pf.read(c.file);
    ASSERT_FALSE(has(before, c.mark)) << c.name;
    const run_result r = pf.run(c.typed);
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out;
    std::string under_other;
    {
      std::ifstream in(other, std::ios::binary);
      under_other.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string at_path = pf.read(c.file);
    if (has(at_path, c.mark)) {
      EXPECT_EQ(under_other, at_path) << c.name << ": the edit went to the path alone, the other name keeps the old text";
    } else {
      EXPECT_EQ(at_path, before) << c.name;
      EXPECT_EQ(under_other, before) << c.name;
      EXPECT_TRUE(says(r.out, "nothing was")) << c.name << ": refused without a notice\n" << r.out;
    }
    EXPECT_TRUE(temporaries_beside(path).empty()) << c.name;
  }
}

// A sessions log that another program leases (a file server, a backup agent) and
// gives back when asked, at once or a moment later: the program waits for it, the
// log gets its lines, and nothing says "no access rights".
TEST(NeighbourSessions, ASessionsLogLeasedByAnotherProgramThatGivesItBackGetsItsLines) {
  struct Case {
    const char* name;
    int give_back_ms;
  };
  const Case cases[] = {{"at once", 0}, {"after 0.2 s", 200}};
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0) << c.name;
    // What a later run adds to the log when nobody holds it.
    const size_t lines_before = count_of(pf.read(kSessionsLog), "\n");
    ASSERT_EQ(pf.run("\n0\n").exit_code, 0) << c.name;
    const size_t lines_alone = count_of(pf.read(kSessionsLog), "\n") - lines_before;
    ASSERT_GT(lines_alone, 0u) << c.name;
    const std::string log_before = pf.read(kSessionsLog);
    run_result r;
    {
      lease_holder holder(pf.path(kSessionsLog), F_RDLCK, c.give_back_ms);
      ASSERT_TRUE(holder.held()) << c.name;
      r = pf.run("\n0\n");
    }
    ASSERT_EQ(r.exit_code, 0) << c.name << r.out;
    EXPECT_FALSE(says(r.out, "no access rights")) << c.name << r.out;
    EXPECT_FALSE(says(r.out, "log sessions")) << c.name << r.out;
    const std::string log_after = pf.read(kSessionsLog);
    EXPECT_TRUE(log_after.starts_with(log_before)) << c.name;
    EXPECT_EQ(count_of(log_after, "\n") - count_of(log_before, "\n"), lines_alone) << c.name << r.out;
  }
}

// The start opens the settings while another program holds a lease on them that it
// never gives back, and a SIGTERM comes meanwhile: the program is out within the
// stop's bound, the user's settings as they were, nothing put aside as unread.
TEST(NeighbourSessions, AStopWhileTheStartWaitsOnALeaseOfTheSettingsLeavesThemAsTheyWere) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "11\nvid\n1\nb\n0\n").exit_code, 0);
  const std::string before = pf.read(kUserConfig);
  ASSERT_TRUE(has(before, "view_flag: 1\n"));
  double took = 0;
  std::string out;
  {
    lease_holder holder(pf.path(kUserConfig), F_WRLCK, -1);
    ASSERT_TRUE(holder.held());
    live_instance run(pf, live_instance::console::pipes);
    // The start has come to the settings: its open asks for the lease.
    ASSERT_TRUE(lease_breaking(holder.inode(), 20 * kSlow)) << "the start never opened the settings\n" << run.out();
    const auto from = std::chrono::steady_clock::now();
    run.signal(SIGTERM);
    const int status = run.wait_end(20 * kSlow);
    took = seconds_since(from);
    out = run.out();
    EXPECT_NE(status, -1) << out;
  }
  EXPECT_LE(took, 3.0 * kSlow) << out;
  EXPECT_EQ(pf.read(kUserConfig), before) << out;
  EXPECT_FALSE(pf.exists(kUserConfig + "-(bkup)_unread")) << out;
}

// Instance A writes a dictionary whole ('wdd' +!) and is held at the call that puts
// the new file in place; instance B adds a word to that dictionary in '44' meanwhile.
// Neither breaks the other's guard: both are done, or one waits and says the file is
// busy in another MOLK; never "held open by another program", never a raw system error.
TEST(NeighbourSessions, AnAppendOfOneInstanceDuringAnotherInstancesWholeFileWriteEndsDoneOrBusy) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string dict = pf.path(kEnglishNouns);
  // B first, up to the line of words of '44'.
  live_instance b(pf, live_instance::console::pipes);
  const char* words = "word_1 word_2 word_x";  // the prompt of '44'
  b.type("\n44\n");
  ASSERT_TRUE(b.wait_for(words)) << b.out();
  // A, held at its replacement (the first call that puts a file at the dictionary's
  // path) well past anything B does.
  ASSERT_TRUE(trace_calls(pf, {kEnglishNouns}, "-e trace=rename,renameat2 -e inject=rename,renameat2:delay_enter=" +
                                                   std::to_string(8'000'000 * kSlow) + ":when=1"))
      << kNoStrace;
  running_instance a(pf, "\n11\nwdd\ntk 3\n+!\nb\n0\n0\n");
  pid_t pid_a = -1;
  for (int i = 0; i < 20'000 * kSlow && pid_a < 0; ++i) {
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
      const std::string name = e.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos || std::stol(name) == b.pid()) continue;
      std::ifstream cmdline(e.path() / "cmdline", std::ios::binary);
      std::string first;
      std::getline(cmdline, first, '\0');
      if (first == pf.exe) pid_a = static_cast<pid_t>(std::stol(name));
    }
    if (pid_a < 0) usleep(1000);
  }
  ASSERT_GT(pid_a, 0);
  ASSERT_TRUE(held_replacing(pid_a, dict, 30 * kSlow)) << "A never came to put the dictionary in place";
  b.type("qqzzx\n");
  ASSERT_TRUE(b.wait_for(words, 30 * kSlow)) << b.out();
  b.type("b\n0\n");
  const int b_status = b.wait_end(30 * kSlow);
  const bool a_still_held = replacing(pid_a, dict);
  const run_result ra = a.finish("");
  ASSERT_EQ(b_status, 0) << b.out();
  ASSERT_EQ(ra.exit_code, 0) << ra.out;
  ASSERT_TRUE(a_still_held) << "A went on before B ended: the test did not hold it long enough";
  const std::string out_b = b.out();
  for (const std::string& out : {ra.out, out_b}) {
    EXPECT_FALSE(says(out, "held open by another program")) << out;
    EXPECT_FALSE(says(out, "Resource temporarily unavailable")) << out;
  }
  const bool a_done = !says(ra.out, "nothing was written") && !says(ra.out, " 0 words were written");
  const bool b_done = has(pf.read(kEnglishNouns), "qqzzx");
  const std::string busy = "is busy in another MOLK; nothing was written";
  const bool one_busy = says(ra.out, busy) || says(out_b, busy);
  EXPECT_TRUE((a_done && b_done) || one_busy) << "A:\n" << ra.out << "\nB:\n" << out_b;
}

}  // namespace
