// End-to-end tests of the files other programs and other instances share: a stopped
// append cuts back only what it wrote itself, whoever changed the file after it; a
// rename carries what guards a file; an append that cannot be guarded, or whose file
// is replaced while it is written, writes nothing and says so; a lock held elsewhere
// is waited for a bounded time and then said.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/shared_files.h"
#include "e2e_util.h"
#include "stop_timing.h"

namespace fs = std::filesystem;

namespace {

const std::string kAgain = "\n";            // a later run after a first run with the word sets
const std::string kAgainNoDicts = "b\n\n";  // a later run after a first run without dictionaries
const std::string kEnDict = "molk-dicts/english-nouns";

// The hidden names in a folder of the program folder: what an append left beside its files.
std::vector<std::string> hidden_in(const program_folder& pf, const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(pf.path(folder)))
    if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
  return names;
}

std::string side_record_of(const std::string& rel) {
  const size_t slash = rel.rfind('/');
  return rel.substr(0, slash + 1) + "." + rel.substr(slash + 1) + ".appending";
}

// The text after the first stand of mark in out (all of it when mark is not there).
std::string after(const std::string& out, const std::string& mark) {
  const size_t at = out.find(mark);
  return at == std::string::npos ? out : out.substr(at);
}

// ---- a stopped append and what others did after it ----

TEST(SharedFiles, AfterAStoppedDictionaryAppendWhatOthersWroteIsReadAtOnceAndKept) {
  struct Case {
    const char* name;
    const char* word;  // a word of a record written after the stop
    void (*change)(const program_folder& pf, const std::string& before);
  };
  const Case cases[] = {
      {"restored in place from a copy with two more records", "zqbktwo",
       [](const program_folder& pf, const std::string& before) {
         pf.write(kEnDict, before + "(i.5|s.5)--'zqbkone'\n(i.6|s.6)--'zqbktwo'\n");  // as cp writes it
       }},
      {"a record added by hand", "zqhand",
       [](const program_folder& pf, const std::string&) {
         std::ofstream(pf.path(kEnDict), std::ios::binary | std::ios::app) << "(i.5|s.5)--'zqhand'\n";
       }},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    const std::string before = pf.read(kEnDict);
    // Started before the stop: its start has nothing to settle, its reads come after.
    running_instance other(pf, kAgain);
    ASSERT_TRUE(other.wait_for("Choose", 20)) << c.name;
    ASSERT_TRUE(stop_when_writing(pf, kEnDict, "KILL")) << kNoStrace;
    ASSERT_NE(pf.run(kAgain + "44\nzqlost\nb\n0\n").exit_code, 0) << c.name;
    pf.runner.clear();
    ASSERT_TRUE(pf.exists(side_record_of(kEnDict))) << c.name;  // the stop came at the write
    ASSERT_EQ(pf.read(kEnDict), before) << c.name;
    c.change(pf, before);
    const std::string changed = pf.read(kEnDict);
    // Read at once by the other instance, before anything settled the record.
    const std::string word = std::string("'") + c.word + "'";
    run_result seen = other.finish("45\n+2\n" + word + "\nb\n0\n");
    ASSERT_EQ(seen.exit_code, 0) << c.name;
    EXPECT_TRUE(has(after(seen.out, "> " + word), "--" + word)) << c.name << after(seen.out, "> " + word);
    // Kept by the next start, and the record gone.
    ASSERT_EQ(pf.run(kAgain + "0\n").exit_code, 0) << c.name;
    EXPECT_EQ(pf.read(kEnDict), changed) << c.name;
    EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty()) << c.name;
  }
}

TEST(SharedFiles, ALanguageChangeInAnotherInstanceRepairsWhatAStoppedAppendCutBeforeItRenames) {
  struct Case {
    const char* file;     // appended to, and renamed by the change
    const char* renamed;  // its name in Russian
    std::string first;    // the first run, in English, the day before: the file holds whole entries
    std::string stopped;  // the run stopped inside its entry
    long long past;       // bytes of that entry the stop leaves
  };
  std::string words;
  for (int n = 0; n < 600; ++n) words += "word" + std::string(1, static_cast<char>('a' + n % 26)) + " ";
  const Case cases[] = {
      {"molk-time-portraits/molk-all-portraits", "торп-облики-времени/торп-все-облики",
       kEnglishFirstRun + "11\nppm\n1\n0\n55+\n05.03.1990 anna\nb\n0\n", kAgainNoDicts + "55+\n21.12.2012 bob\nb\n0\n",
       4096},
      {"molk-logs/molk-names-dump", "торп-логи/торп-свалка-имён",
       kEnglishFirstRun + "44\n" + words + "\n" + words + "\nb\n0\n", kAgainNoDicts + "44\n" + words + "\nb\n0\n", 100},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    // The day before: the stopped run starts a daily log of its own, shorter than the cap.
    ASSERT_EQ(pf.run(c.first, "2026-12-11 10:20:30").exit_code, 0) << c.file;
    const std::string whole = pf.read(c.file);
    running_instance other(pf, kAgainNoDicts);
    ASSERT_TRUE(other.wait_for("Choose", 20)) << c.file;
    ASSERT_TRUE(stopped_by_cap(pf, c.stopped, static_cast<long long>(whole.size()) + c.past)) << c.file;
    ASSERT_EQ(fs::file_size(pf.path(c.file)), whole.size() + static_cast<size_t>(c.past)) << c.file;
    ASSERT_TRUE(pf.exists(side_record_of(c.file))) << c.file;
    // Alone in the folder now, the other instance changes the language: the files are renamed.
    ASSERT_EQ(other.finish("mlk1\n0\n").exit_code, 0) << c.file;
    ASSERT_FALSE(pf.exists(c.file)) << c.file;
    EXPECT_EQ(pf.read(c.renamed), whole) << c.file;
    const std::string folder(c.renamed, std::string_view(c.renamed).find('/'));
    EXPECT_TRUE(hidden_in(pf, folder).empty()) << c.file;
  }
}

// ---- appends refused ----

TEST(SharedFiles, AnAppendWhoseSideRecordCannotBeMadeWritesNothingAndSaysSo) {
  struct Case {
    const char* folder;  // made read-only; the file inside stays writable
    const char* file;
    std::string first, typed;
    const char* success;  // what a written append says
  };
  const Case cases[] = {
      {"molk-time-portraits", "molk-time-portraits/molk-all-portraits",
       kEnglishFirstRun + "11\nppm\n1\n0\n55+\n05.03.1990 anna\nb\n0\n", kAgainNoDicts + "55+\n21.12.2012 bob\nb\n0\n",
       "file is written successfully"},
      {"molk-dicts", "molk-dicts/english-nouns", kEnglishFirstRunWithSets + "0\n", kAgain + "44\nzqunguarded\nb\n0\n",
       "is added to dictionary"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_TRUE(run_unprivileged(pf)) << "setpriv could not run the program as the user nobody";
    ASSERT_EQ(pf.run(c.first).exit_code, 0) << c.file;
    const std::string before = pf.read(c.file);
    fs::permissions(pf.path(c.folder), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    run_result r = pf.run(c.typed);
    fs::permissions(pf.path(c.folder), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(has(unwrapped(r.out), unwrapped("> no append mark can be left beside '" + pf.path(c.file) + "'; nothing was written")))
        << c.file << r.out;
    EXPECT_FALSE(has(r.out, c.success)) << c.file;
    EXPECT_EQ(pf.read(c.file), before) << c.file;
  }
}

TEST(SharedFiles, ADictionaryReplacedWhileAWordIsWrittenToItGetsNothingAndItIsSaid) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  // A backup put back as a restore does it: written beside, then moved over the file.
  const std::string copy = pf.read(kEnDict) + "(i.5|s.5)--'zqcopy'\n";
  pf.write("copy-of-the-dictionary", copy);
  ASSERT_TRUE(delay_when_writing(pf, kEnDict, 1500)) << kNoStrace;
  running_instance writer(pf, kAgain + "44\nzqlostword\n");
  // The side record appears right before the write, which strace holds.
  bool marked = false;
  for (int i = 0; i < 20'000 && !(marked = pf.exists(side_record_of(kEnDict))); ++i) usleep(1000);
  ASSERT_TRUE(marked);
  fs::rename(pf.path("copy-of-the-dictionary"), pf.path(kEnDict));
  run_result r = writer.finish("b\n0\n");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(has(unwrapped(r.out),
                  unwrapped("> file '" + pf.path(kEnDict) + "' was replaced while it was written; nothing was written")))
      << r.out;
  EXPECT_FALSE(has(r.out, "is added to dictionary")) << r.out;
  EXPECT_EQ(pf.read(kEnDict), copy);
  EXPECT_TRUE(hidden_in(pf, "molk-dicts").empty());
}

// ---- a lock held elsewhere ----

// A process of its own holding an exclusive lock on a file or folder until it is let go.
class lock_holder {
 public:
  explicit lock_holder(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = open(path.c_str(), O_RDONLY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      if (write(ready[1], "x", 1) != 1) _exit(1);
      sleep(30);  // an unbounded wait would end here, long after the bound
      _exit(0);
    }
    close(ready[1]);
    char c = 0;
    held_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
    close(ready[0]);
  }
  ~lock_holder() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

TEST(SharedFiles, ALockAnotherProcessHoldsIsWaitedForABoundedTimeThenTheWriteIsSaidToBeBusy) {
  struct Case {
    const char* locked;    // the file or folder held
    const char* named;     // the file the notice names
    std::string first;     // the first run
    std::string before;    // typed before the lock is taken (empty: the lock is taken before the start)
    const char* ready;     // what shows that the instance waits for the rest
    std::string rest;      // typed then: it waits for the lock
    const char* unchanged;  // a file left as it was, or null
    const char* then;       // what the notice says happens
  };
  const Case cases[] = {
      {"molk-dicts/english-nouns", "molk-dicts/english-nouns", kEnglishFirstRunWithSets + "0\n", kAgain + "44\n",
       "word_1 word_2 word_x", "zqbusy\nb\n0\n", "molk-dicts/english-nouns", "nothing was written"},
      {"molk-cartotheques", "molk-cartotheques/molk-examplary-cartotheque", kEnglishFirstRun + "0\n",
       kAgainNoDicts + "77\nad 1\n", "insert record :>", "03 11 1987 Anna\nb\nb\n0\n",
       "molk-cartotheques/molk-examplary-cartotheque", "nothing was written"},
      // A start without the instance lock says what it does.
      {"molk-setups/.molk-instance-lock", "molk-setups/.molk-instance-lock", kEnglishFirstRun + "0\n", "", "",
       kAgainNoDicts + "0\n", nullptr, "MOLK runs on without it and renames nothing"},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(c.first).exit_code, 0) << c.locked;
    const std::string before = c.unchanged ? pf.read(c.unchanged) : "";
    // A start and an exit with nothing held, for the bound below.
    const std::string again = c.first == kEnglishFirstRunWithSets + "0\n" ? kAgain : kAgainNoDicts;
    const double start_and_exit = seconds_of([&] { pf.run(again + "0\n"); });
    run_result r;
    std::chrono::steady_clock::duration waited{};
    if (c.before.empty()) {
      lock_holder holder(pf.path(c.locked));
      ASSERT_TRUE(holder.held()) << c.locked;
      const auto from = std::chrono::steady_clock::now();
      r = pf.run(c.rest);
      waited = std::chrono::steady_clock::now() - from;
    } else {
      running_instance instance(pf, c.before);
      ASSERT_TRUE(instance.wait_for(c.ready, 20)) << c.locked;
      lock_holder holder(pf.path(c.locked));
      ASSERT_TRUE(holder.held()) << c.locked;
      const auto from = std::chrono::steady_clock::now();
      r = instance.finish(c.rest);
      waited = std::chrono::steady_clock::now() - from;
    }
    ASSERT_EQ(r.exit_code, 0) << c.locked << r.out;
    EXPECT_TRUE(has(unwrapped(r.out), unwrapped("> file '" + pf.path(c.named) + "' is busy in another MOLK; " + c.then)))
        << c.locked << r.out;
    // Waited for, three seconds, then given up well before the holder lets go: fixed
    // figures, so that the bound does not move with the constant it tests, and what
    // the run costs besides as a start and an exit cost here and now.
    EXPECT_GE(waited, std::chrono::milliseconds(3'000)) << c.locked;
    EXPECT_LT(std::chrono::duration<double>(waited).count(), 6.0 + 3.0 * start_and_exit) << c.locked;
    if (c.unchanged) {
      EXPECT_EQ(pf.read(c.unchanged), before) << c.locked;
    }
  }
}

// An instance whose output goes into a pipe of one page, read only while the test
// asks: a terminal paused, or a pager nobody scrolls.
class unread_instance {
 public:
  unread_instance(const program_folder& pf, const std::string& input) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    fcntl(out[1], F_SETPIPE_SZ, 4096);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(pf.dir.c_str()) != 0) _exit(126);
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(out[1], 2);
      close(in[1]);
      close(out[0]);
      setenv("MOLK_FAKE_NOW", "2026-12-12 10:20:30", 1);
      setenv("MOLK_FAKE_CLOCK", "7", 1);
      execl(pf.exe.c_str(), pf.exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
    type(input);
  }
  ~unread_instance() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
  }
  void type(const std::string& input) {
    if (in_ >= 0 && write(in_, input.data(), input.size()) != static_cast<ssize_t>(input.size())) close(in_);
  }
  // Reads the output until text has come (at most seconds); false when it did not.
  bool read_until(const std::string& text, double seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
      char chunk[4096];
      const int flags = fcntl(out_, F_GETFL);
      fcntl(out_, F_SETFL, flags | O_NONBLOCK);
      const ssize_t n = read(out_, chunk, sizeof chunk);
      fcntl(out_, F_SETFL, flags);
      if (n > 0) seen_.append(chunk, static_cast<size_t>(n));
      if (seen_.find(text) != std::string::npos) return true;
      if (n <= 0) usleep(10000);
    }
    return false;
  }
  // True once the instance waits in a write to its output (at most seconds): the
  // kernel shows the call it is in, 1 (write) on descriptor 1.
  bool waits_to_write(double seconds) {
    const std::string calls = "/proc/" + std::to_string(pid_) + "/syscall";
    for (int i = 0; i < seconds * 100; ++i) {
      std::ifstream f(calls);
      std::string call, fd;
      if (f >> call >> fd && call == "1" && fd == "0x1") return true;
      usleep(10000);
    }
    return false;
  }
  // Types the rest, reads everything and waits for the end; the exit code.
  int finish(const std::string& input) {
    type(input);
    close(in_);
    in_ = -1;
    char chunk[4096];
    for (ssize_t n; (n = read(out_, chunk, sizeof chunk)) > 0;) seen_.append(chunk, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string seen_;
};

TEST(SharedFiles, ACartothequeEditWhoseOutputIsNotReadHoldsUpNoOtherInstance) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRun + "0\n").exit_code, 0);
  unread_instance paused(pf, kAgainNoDicts + "77\n");
  ASSERT_TRUE(paused.read_until("your queries --:", 20));
  // Its notices of thirty deletions are more than the pipe takes.
  paused.type("del 1: 1-30\n");
  ASSERT_TRUE(paused.waits_to_write(20));
  pf.timeout_seconds = 20;  // a wait without end would end here
  // The same command but its record, beside it: what the run costs with no wait.
  const double without_record = seconds_of([&] { pf.run(kAgainNoDicts + "77\nb\nb\n0\n"); });
  run_result r;
  const double took = seconds_of([&] { r = pf.run(kAgainNoDicts + "77\nad 2\n03 11 1987 Anna\nb\nb\n0\n"); });
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_FALSE(has(r.out, "is busy in another MOLK")) << r.out;
  // No wait for the lock, which the paused instance would hold for all of it.
  EXPECT_LT(took - without_record, kLockWaitMs / 1000.0) << r.out;
  EXPECT_TRUE(has(pf.read("molk-cartotheques/molk-examplary-cartotheque"), "- 03.11.1987 : Anna \n"));
  EXPECT_EQ(paused.finish("b\n0\n"), 0);
}

}  // namespace
