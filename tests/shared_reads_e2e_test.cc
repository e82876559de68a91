// End-to-end tests of '45' reading dictionaries that other programs and other
// instances share: a dictionary cut short and written back by another program
// while query lines run never ends the program, and a '45' whose output nobody
// reads keeps no other instance from appending to the dictionary it searched.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

#include "base/colors.h"
#include "e2e_util.h"

namespace {

const std::string kAgain = "\n";  // a later run after a first run with the word sets
const std::string kEnDict = "molk-dicts/english-nouns";

// The dictionary grown to at least bytes: its stamp once, then its records again
// and again, as a long-used dictionary holds them.
std::string grown(const std::string& dict, size_t bytes) {
  const std::string stamp_end = "'==============================================='\n";
  const size_t body = dict.rfind(stamp_end) + stamp_end.size();
  std::string text = dict;
  while (text.size() < bytes) text.append(dict, body);
  return text;
}

// Another program that keeps cutting a file to half its length and writing the
// rest back (2 ms apart, as a copy tool or an editor saving in place might), from
// the moment it is started until it is stopped; then the file is whole again.
class cutting_loop {
 public:
  explicit cutting_loop(const std::string& path) {
    int started[2], stop[2];
    if (pipe(started) != 0 || pipe(stop) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(started[0]);
      close(stop[1]);
      _exit(run(path, started[1], stop[0]));
    }
    close(started[1]);
    close(stop[0]);
    stop_ = stop[1];
    // Acted on once the first cut and write-back are done.
    char c = 0;
    ok_ = pid_ > 0 && read(started[0], &c, 1) == 1;
    close(started[0]);
  }
  ~cutting_loop() { stop(); }
  bool started() const { return ok_; }
  // Stops the loop after a whole write-back; the number of cuts it made (-1: it failed).
  int stop() {
    if (pid_ <= 0) return cuts_;
    close(stop_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    cuts_ = WIFEXITED(status) && WEXITSTATUS(status) < 255 ? WEXITSTATUS(status) : -1;
    return cuts_;
  }

 private:
  // The loop itself, in the child: exit status = cuts made (at most 254), 255 on failure.
  static int run(const std::string& path, int started, int stop) {
    const int fd = open(path.c_str(), O_RDWR);
    if (fd < 0) return 255;
    std::string whole(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
    if (pread(fd, whole.data(), whole.size(), 0) != static_cast<ssize_t>(whole.size())) return 255;
    const off_t half = static_cast<off_t>(whole.size() / 2);
    const timespec pause{0, 2'000'000};
    int cuts = 0;
    for (;;) {
      if (ftruncate(fd, half) != 0) return 255;
      ++cuts;
      nanosleep(&pause, nullptr);
      const size_t rest = whole.size() - static_cast<size_t>(half);
      if (pwrite(fd, whole.data() + half, rest, half) != static_cast<ssize_t>(rest)) return 255;
      if (cuts == 1 && write(started, "s", 1) != 1) return 255;
      pollfd p{stop, POLLIN, 0};
      if (poll(&p, 1, 0) > 0) break;  // the stop pipe closed
      nanosleep(&pause, nullptr);
    }
    close(fd);
    return cuts > 254 ? 254 : cuts;
  }

  pid_t pid_ = -1;
  int stop_ = -1;
  int cuts_ = -1;
  bool ok_ = false;
};

// The end of a session's screen, where it ended.
std::string tail_of(const std::string& out) { return out.substr(out.size() > 1500 ? out.size() - 1500 : 0); }

// A '45' query line that reads the dictionary of slot 2 and looks all through it
// (every record of key pair 4.5, for letters none of them holds).
const std::string kQueryLine = "(4)(5)(zqz)\n";
// Query lines in a session: enough that the cutting loop (a cut every 4 ms or so) cuts
// the file twenty times or more while they run, with room for a program a few times
// faster than today's, on a machine other work keeps busy.
constexpr size_t kQueryLines = 480;

TEST(SharedReads, ADictionaryCutShortByAnotherProgramDuringQueriesNeverEndsTheProgram) {
  program_folder pf(MOLK_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets).exit_code, 0);
  const std::string whole = grown(pf.read(kEnDict), 3'000'000);
  pf.write(kEnDict, whole);
  std::string input = kAgain + "45\n2.\n";
  for (size_t i = 0; i < kQueryLines; ++i) input += kQueryLine;
  input += "b\n0\n";
  cutting_loop loop(pf.path(kEnDict));
  ASSERT_TRUE(loop.started());
  const run_result r = pf.run(input);
  const int cuts = loop.stop();
  // A fault on a cut file would end it by a signal (SIGBUS: 135) before the farewell.
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(has(r.out, "parameters saved to '")) << tail_of(r.out);
  EXPECT_TRUE(has(r.out, "bye !"));
  // The cuts came all through the queries, and the dictionary is whole again.
  EXPECT_GE(cuts, 20);
  EXPECT_TRUE(pf.read(kEnDict) == whole);
  // Each line read the file as it stood: its stamp was always there to find.
  EXPECT_EQ(count_of(r.out, "english-nouns \n"), kQueryLines);
}

// Started with its output into a pipe that the test does not drain.
pid_t start_undrained(const program_folder& pf, const std::string& input, int* out_read_end) {
  pf.write(".stdin-undrained", input);
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    const int in = open(pf.path(".stdin-undrained").c_str(), O_RDONLY);
    if (in < 0 || chdir(pf.dir.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(in);
    close(out[1]);
    setenv("MOLK_FAKE_NOW", "2026-12-12 10:20:30", 1);
    setenv("MOLK_FAKE_CLOCK", "7", 1);
    execl(pf.exe.c_str(), pf.exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  *out_read_end = out[0];
  return pid;
}

// True once the process waits inside a write to its output (the pipe is full and
// nobody reads it), seen twice in a row; false after seconds.
bool waits_to_print(pid_t pid, double seconds) {
  const std::string call = std::to_string(SYS_write) + " 0x";
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int seen = 0;
  while (std::chrono::steady_clock::now() < until && seen < 2) {
    // "1 0x1 ..." while it sleeps in write(1, ...); "running" while it runs.
    std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
    std::string now;
    std::getline(f, now);
    const bool writing = now.rfind(call + "1 ", 0) == 0 || now.rfind(call + "2 ", 0) == 0;
    seen = writing ? seen + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return seen >= 2;
}

// Ends a process the test started, should the test stop before it did.
struct reaped {
  pid_t pid;
  ~reaped() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
};

// Everything the pipe still gives, up to its end.
std::string drain(int read_end) {
  std::string all;
  char buf[1 << 16];
  for (ssize_t n; (n = read(read_end, buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
  close(read_end);
  return all;
}

TEST(SharedReads, AnAppendIsNotHeldUpByASearchWhoseOutputIsNotRead) {
  program_folder pf(MOLK_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets).exit_code, 0);
  // Every word of the English dictionary: far more than a pipe holds. The menus
  // before it are far less: once it waits to print, the search is printing.
  ASSERT_LT(pf.run(kAgain + "45\n2.\nb\n0\n").out.size(), 60'000u);
  int out = -1;
  const pid_t search = start_undrained(pf, kAgain + "45\n2.\n*\nb\n0\n", &out);
  ASSERT_GT(search, 0);
  reaped guard{search};
  ASSERT_TRUE(waits_to_print(search, 30));
  ASSERT_EQ(waitpid(search, nullptr, WNOHANG), 0);  // still there, waiting to print
  // Another instance adds a word to that dictionary meanwhile, without waiting for
  // it: the search holds nothing while it prints. A wait without end would run into
  // the time limit, and a bounded one would end in a refusal, the word not added.
  pf.timeout_seconds = 20;
  const run_result added = pf.run(kAgain + "44\nzqunheldword\nb\n0\n");
  EXPECT_EQ(added.exit_code, 0);
  EXPECT_TRUE(has(added.out, "--" C_BOLD_GREEN "'zqunheldword'" C_BLUE " is added to dictionary")) << tail_of(added.out);
  EXPECT_TRUE(has(pf.read(kEnDict), "--'zqunheldword'\n"));
  // The search goes on as soon as its output is read.
  const std::string shown = drain(out);
  int status = 0;
  ASSERT_EQ(waitpid(search, &status, 0), search);
  guard.pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(has(shown, "bye !"));
}

}  // namespace
