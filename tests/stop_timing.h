// How the stop tests tell a stop taken at once from one taken after the work, on a
// machine however busy and in every build: by what the program does from the signal
// on, counted in the work's own units where it has them (the bytes it shows or
// reads), else in the processor time it spends, which the load of other programs
// barely changes, set beside what the work would still have cost (measured in the
// same run, or work that goes on for hours); and by the build kind, whose own checks
// or counts slow every step alike. A wait for the program to be under way awaits a
// marker: the call it sleeps in, or the time it has spent.
#pragma once
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "base/platform.h"
#include "e2e_util.h"

// How many times slower than the normal build this build runs the program: the
// sanitizers' checks, or the line counts kept and written out at the end.
#if defined(__SANITIZE_ADDRESS__) || defined(MOLK_COVERAGE_BUILD)
inline constexpr double kBuildSlowness = 3.0;
#else
inline constexpr double kBuildSlowness = 1.0;
#endif

// The program leaves within this many seconds of a stop whatever it waits for (a
// console that takes nothing, a lock another program holds): the stop's deadline and
// a second for the exit after it, which a slower build takes longer over.
inline constexpr double kStopLeavesWithin = kStopDeadlineMs / 1000.0 + 1.0 * kBuildSlowness;
// A program that would otherwise wait for ever (at a prompt, its input open) ends
// within this many seconds of a stop: far more than its exit takes on a busy machine,
// and far less than for ever.
inline constexpr double kEndsWithin = 5.0 * kBuildSlowness;
// The processor seconds a stop costs from the signal to the end of the program, the
// exit included, where the work it breaks off would go on for many seconds more: the
// step under way to the next stop point, and the exit.
inline constexpr double kStopCpuWithin = 0.5 * kBuildSlowness;
// The processor seconds the process has spent so far, in user and system mode; -1
// when they cannot be read.
inline double cpu_seconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(f, line);
  const size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return -1;
  // The fields after the name, from the third (the state) on: the 14th and 15th are
  // the user and system times, in clock ticks.
  std::istringstream fields(line.substr(name_end + 1));
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stoull(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Waits (at most seconds) until the instance has ended, reading what it prints unless
// told not to, and gives the processor seconds it spent in all, read before it is
// reaped (wait_end reaps it); -1 when it did not end.
inline double cpu_at_end(live_instance& run, double seconds, bool read_output = true) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (read_output) run.drain_output();
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(run.pid()), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == run.pid())
      return cpu_seconds(run.pid());
    usleep(10'000);
  }
  return -1;
}

// Seconds since from.
inline double seconds_since(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Seconds the call takes. A test that bounds the waits inside a whole run times a run
// without them beside it, here and now, and allows for that: the load of other
// programs and a slow build stretch both alike, and a wait that should not be there
// (for ever, or more waits than one owes) still breaks the bound.
inline double seconds_of(const std::function<void()>& call) {
  const auto from = std::chrono::steady_clock::now();
  call();
  return seconds_since(from);
}

// Seconds a later start and exit of the program take, in a folder of its own after a
// first run with the word sets, here and now: what an exit costs on this machine as
// busy as it is, allowed for beside a bound of seconds from a stop to the end.
inline double start_and_exit_seconds(const char* exe) {
  program_folder beside(exe);
  if (beside.run(kEnglishFirstRunWithSets + "0\n").exit_code != 0) return 0;
  return seconds_of([&] { beside.run("\n0\n"); });
}

// True once the process sleeps in the system call `call` (given its number, and its
// first argument when not -1), seen twice in a row some 20 ms apart (at most seconds):
// it waits there, for input or for room to write. meanwhile is called between looks.
inline bool waits_in_call(pid_t pid, long call, long first_argument, double seconds,
                          const std::function<void()>& meanwhile = {}) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (int seen = 0; std::chrono::steady_clock::now() < until;) {
    // "1 0x1 ..." while it sleeps in write(1, ...); "running" while it runs.
    std::ifstream f("/proc/" + std::to_string(pid) + "/syscall");
    std::string number, argument;
    const bool in_call = f >> number >> argument && number == std::to_string(call) &&
                         (first_argument < 0 || std::stol(argument, nullptr, 16) == first_argument);
    seen = in_call ? seen + 1 : 0;
    if (seen == 2) return true;
    if (meanwhile) meanwhile();
    usleep(20'000);
  }
  return false;
}

// True once the process has spent so many processor seconds more than it had at from
// (at most seconds by the clock): its work is well under way.
inline bool spent_cpu(pid_t pid, double from, double cpu, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (cpu_seconds(pid) - from >= cpu) return true;
    usleep(10'000);
  }
  return false;
}
