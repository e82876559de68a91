// The benches' peak memory is the program's own: a bench that holds a large text
// runs a program of a known peak, and the figure is the program's, as GNU time
// gives it (a small process forks it and asks the kernel when it has ended), never
// the size of the bench that started it.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../bench/bench_process.h"

namespace {

// dd's peak is its one block: 16 MB.
const std::vector<std::string> kBlock = {"dd", "if=/dev/zero", "of=/dev/null", "bs=16M", "count=1"};
constexpr long kBlockKb = 16 * 1024;

// The peak of the program in KB as GNU time measures it: a small process (python,
// well under the program's peak) forks it and reads its resources when it has
// ended; -1 when that failed.
long peak_as_gnu_time_gives(const std::vector<std::string>& args) {
  std::string list;
  for (const std::string& a : args) list += "'" + a + "',";
  const std::string command =
      "python3 -I -S -c \"import os\n"
      "pid = os.fork()\n"
      "if pid == 0:\n"
      "    out = os.open('/dev/null', os.O_WRONLY)\n"
      "    os.dup2(out, 1)\n"
      "    os.dup2(out, 2)\n"
      "    os.execvp('" + args[0] + "', [" + list + "])\n"
      "_, status, usage = os.wait4(pid, 0)\n"
      "print(usage.ru_maxrss if status == 0 else -1)\"";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  long kb = -1;
  if (std::fscanf(p, "%ld", &kb) != 1) kb = -1;
  pclose(p);
  return kb;
}

TEST(BenchPeaks, APeakIsTheProgramsOwnAsGnuTimeGivesItNotTheBenchs) {
  const long apart = peak_as_gnu_time_gives(kBlock);
  ASSERT_GE(apart, kBlockKb);
  // The bench's own memory, every page touched: 128 MB, eight times the program's
  // (in huge pages, where the kernel gives them: faster to touch).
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
