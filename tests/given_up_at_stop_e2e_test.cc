// What a stop gives up is said where the console still takes it, and never reported as
// written: a word of '44' whose dictionary another program holds locked when the stop
// comes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "e2e_util.h"

namespace {

// Another program holding the shared lock of a file of the program folder (as
// `flock -s FILE sleep 40` does, a reader) until the test ends: readers read on, a
// writer waits.
class lock_holder {
 public:
  lock_holder(const program_folder& pf, const std::string& rel) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);  // none of the test's descriptors goes on
      const int fd = open(pf.path(rel).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || flock(fd, LOCK_SH) != 0 || write(ready[1], "x", 1) != 1) _exit(1);
      for (;;) pause();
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
  lock_holder(const lock_holder&) = delete;
  lock_holder& operator=(const lock_holder&) = delete;
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// True while the process sleeps between the tries of a bounded wait for the lock of
// the file at path, which it keeps closed meanwhile.
bool waits_for(pid_t pid, const std::string& path) { return pauses(pid) && !holds_open(pid, path); }

// A new word typed in '44' while another program holds its dictionary's shared lock,
// and a SIGTERM as the instance waits for that lock to append the word: the word is
// said, in one line, not to be written, the dictionary does not hold it, and the
// program leaves as a stop does.
TEST(GivenUpAtAStop, AWordStillWaitingForItsDictionaryAtTheStopIsNamedAsNotWritten) {
  const std::string dict = "molk-dicts/english-nouns";
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string before = pf.read(dict);
  live_instance run(pf, live_instance::console::pipes);
  run.type("\n44\n");
  ASSERT_TRUE(run.wait_for("word_1 word_2")) << run.out();
  const lock_holder holder(pf, dict);
  ASSERT_TRUE(holder.held());
  run.type("qqzzx\n");
  // The instance reads the dictionary again for the line, and waits for its lock to append.
  bool waits = false;
  for (int i = 0; i < 20'000 && !(waits = waits_for(run.pid(), pf.path(dict))); ++i) usleep(1'000);
  ASSERT_TRUE(waits) << run.out();
  run.signal(SIGTERM);
  EXPECT_EQ(run.wait_end(30), 128 + SIGTERM) << run.out();
  const std::string out = unwrapped(run.out());
  EXPECT_TRUE(has(out, unwrapped("> a stop waits no longer: not written to dictionary '" + pf.path(dict) + "': qqzzx")))
      << run.out();
  EXPECT_FALSE(has(out, unwrapped("'qqzzx' is added"))) << run.out();
  EXPECT_EQ(pf.read(dict), before);
}

}  // namespace
