// The benches' peak memory is the program's own: a bench that holds a large text
// runs a program of a known peak, and the figure is the program's, as GNU time
// gives it (a small process forks it and asks the kernel when it has ended), never
// the size of the bench that started it.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "../bench/bench_process.h"

namespace {

// dd's peak is its one block: 16 MB.
const std::vector<std::string> kBlock = {"dd", "if=/dev/zero", "of=/dev/null", "bs=16M", "count=1"};
constexpr long kBlockKb = 16 * 1024;

// The peak of the program in KB as GNU time measures it: forked from this process
// while it is small, its resources read when it has ended; -1 when it failed.
long peak_as_gnu_time_gives(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open("/dev/null", O_WRONLY);
    dup2(out, 1);
    dup2(out, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

TEST(BenchPeaks, APeakIsTheProgramsOwnAsGnuTimeGivesItNotTheBenchs) {
  // Measured apart first, while this process is still well under the program's peak.
  ASSERT_LT(own_peak_kb(getpid()), kBlockKb * 3 / 4);
  const long apart = peak_as_gnu_time_gives(kBlock);
  ASSERT_GE(apart, kBlockKb);
  // Then the bench's own memory, every page touched: 128 MB, eight times the
  // program's (in huge pages, where the kernel gives them: faster to touch).
  const size_t bytes = size_t{128} << 20;
  void* held = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(held, MAP_FAILED);
  madvise(held, bytes, MADV_HUGEPAGE);
  std::memset(held, 1, bytes);
  process_spec block;
  block.argv = kBlock;
  const process_run r = run_process_once(block);
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(r.peak_kb, apart, 1024) << "the bench holds " << own_peak_kb(getpid()) << " KB";
  munmap(held, bytes);
}

}  // namespace
