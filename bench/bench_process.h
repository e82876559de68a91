// Whole programs timed from outside, as a user meets them: a program started
// without a shell, its standard input from a file and its output thrown away,
// timed from the start to its end, with its own peak memory. Two programs are run
// in turn (A B A B ...) so that a ratio holds when the machine's speed drifts.
//
// The peak is the program's alone. The kernel's ru_maxrss of a child counts the
// memory of the process it was forked from (copied at the fork, or shared by a
// vfork or posix_spawn, it is the old memory's mark that exec keeps), so a child
// of a bench that holds a large text would show the bench's size; and a process
// that has ended has no memory left to ask about. So the child is traced, only to
// be stopped at its exit, where the high-water mark of its own memory (VmHWM of
// /proc/PID/status, which starts afresh at exec) is read while it still has it.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_timing.h"

extern char** environ;

// One finished run of a program.
struct process_run {
  double seconds = 0;
  long peak_kb = 0;  // the program's own largest resident set; -1: not known (it could not be traced)
  bool ok = false;   // started, ended by itself with status 0
};

// The high-water mark of the resident memory of process pid, in KB, from its
// /proc status; -1 when it cannot be read.
inline long own_peak_kb(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return -1;
  long kb = -1;
  char line[256];
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

// Waits for the traced child pid to end, letting it go on at each stop with the
// signal that stopped it; at its exit stop its own peak goes to *peak_kb. Its
// status and resources when it has ended.
inline void wait_traced(pid_t pid, int* status, rusage* usage, long* peak_kb) {
  *peak_kb = -1;
  bool started = false;  // past the stop at exec
  while (true) {
    while (wait4(pid, status, 0, usage) < 0) {
    }
    if (!WIFSTOPPED(*status)) return;
    int pass = 0;
    if (!started && WSTOPSIG(*status) == SIGTRAP) {
      started = true;
      ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    } else if ((*status >> 8) == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      *peak_kb = own_peak_kb(pid);
    } else {
      pass = WSTOPSIG(*status);  // a signal for the program itself
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
  }
}

// How to start a program: its arguments (the first is the program's path, or a
// name looked up on PATH), the folder it runs in, its standard input (a file, or
// /dev/null), extra environment assignments "NAME=value" and where its output
// (both streams) goes.
struct process_spec {
  std::vector<std::string> argv;
  std::string folder = ".";
  std::string input = "/dev/null";
  std::vector<std::string> env;
  std::string output = "/dev/null";
  int times = 1;  // runs in a row, timed as one (their peak the largest)
  int most_ok_status = 0;  // the highest exit status of a run that ended well (grep: 1, nothing found)
};

inline process_run run_process_once(const process_spec& spec);

// The same program run n times in a row, timed as one: the peer of a line typed n
// times in one session.
inline process_spec run_times(process_spec spec, int n = kItselfLines) {
  spec.times = n;
  return spec;
}

// Runs the program spec.times times in a row with its output (both streams) on
// spec.output: the time of them all, the largest peak, ok when every one was.
inline process_run run_process(const process_spec& spec) {
  process_run all{0, -1, true};
  for (int i = 0; i < std::max(spec.times, 1); ++i) {
    const process_run r = run_process_once(spec);
    all.seconds += r.seconds;
    all.peak_kb = std::max(all.peak_kb, r.peak_kb);
    all.ok = all.ok && r.ok;
  }
  return all;
}

// Runs the program once with its output (both streams) on spec.output.
inline process_run run_process_once(const process_spec& spec) {
  process_run r;
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  for (const std::string& e : spec.env) env_text.push_back(e);
  std::vector<char*> argv, envp;
  for (const std::string& a : spec.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env_text) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    const int in = open(spec.input.c_str(), O_RDONLY);
    const int out = open(spec.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || chdir(spec.folder.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    // Stopped at its exit, for its peak (see above); untraced, its peak stays unknown.
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait_traced(pid, &status, &usage, &r.peak_kb);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) <= spec.most_ok_status;
  return r;
}

// Median seconds of kBenchRuns runs of a program, after one that is not counted;
// negative when a run failed.
inline double median_process_seconds(const process_spec& spec) {
  std::vector<double> runs;
  bool ok = run_process(spec).ok;
  for (int i = 0; i < kBenchRuns; ++i) {
    const process_run r = run_process(spec);
    ok = ok && r.ok;
    runs.push_back(r.seconds);
  }
  return ok ? median_of(runs) : -1.0;
}

// kBenchRuns runs of each of two programs run in turn, after one run of each that
// is not counted; before_a / before_b run untimed ahead of each run.
struct paired_medians {
  std::vector<double> a_runs, b_runs;  // seconds, round by round
  double a = 0, b = 0;                 // their medians
  long a_peak = 0, b_peak = 0;         // largest peak over the counted runs, KB
  bool ok = true;
  double ratio() const { return spread_of(ratios_of(b_runs, a_runs)).median; }
};

inline paired_medians run_in_turn(const process_spec& a, const process_spec& b,
                                  const std::function<void()>& before_a = [] {},
                                  const std::function<void()>& before_b = [] {}) {
  paired_medians m;
  m.a_peak = m.b_peak = -1;
  for (int i = -1; i < kBenchRuns; ++i) {
    before_a();
    const process_run ra = run_process(a);
    before_b();
    const process_run rb = run_process(b);
    m.ok = m.ok && ra.ok && rb.ok;
    if (i < 0) continue;  // the warm-up
    m.a_runs.push_back(ra.seconds);
    m.b_runs.push_back(rb.seconds);
    m.a_peak = std::max(m.a_peak, ra.peak_kb);
    m.b_peak = std::max(m.b_peak, rb.peak_kb);
  }
  m.a = median_of(m.a_runs);
  m.b = median_of(m.b_runs);
  return m;
}

// Several programs run in turn, rounds times after one round that is not counted:
// the median of each, and the median over the rounds of each one's time less the
// first one's in the same round (what it costs beyond the first).
struct medians_in_turn {
  std::vector<double> each;        // seconds
  std::vector<double> over_first;  // seconds
  std::vector<std::vector<double>> rounds;  // seconds of each program, round by round
  std::vector<long> peaks_kb;      // each program's largest own peak over the counted rounds (-1: not known)
  bool ok = true;
  // The seconds of program k, round by round.
  std::vector<double> of(size_t k) const {
    std::vector<double> v;
    for (const std::vector<double>& r : rounds) v.push_back(r[k]);
    return v;
  }
};

// before(k), when given, runs untimed ahead of each run of program k (to put back
// a file the one before it changed).
inline medians_in_turn run_all_in_turn(const std::vector<process_spec>& specs, int rounds = kBenchRuns,
                                       const std::function<void(size_t)>& before = {}) {
  medians_in_turn m;
  m.peaks_kb.assign(specs.size(), -1);
  std::vector<std::vector<double>> t(specs.size()), d(specs.size());
  for (int i = -1; i < rounds; ++i) {
    std::vector<double> round;
    std::vector<long> peaks;
    for (size_t k = 0; k < specs.size(); ++k) {
      if (before) before(k);
      const process_run r = run_process(specs[k]);
      m.ok = m.ok && r.ok;
      round.push_back(r.seconds);
      peaks.push_back(r.peak_kb);
    }
    if (i < 0) continue;  // the warm-up
    m.rounds.push_back(round);
    for (size_t k = 0; k < specs.size(); ++k) {
      t[k].push_back(round[k]);
      d[k].push_back(round[k] - round[0]);
      m.peaks_kb[k] = std::max(m.peaks_kb[k], peaks[k]);
    }
  }
  for (size_t k = 0; k < specs.size(); ++k) {
    m.each.push_back(median_of(t[k]));
    m.over_first.push_back(median_of(d[k]));
  }
  return m;
}

// Prints one comparison: the measured side's seconds, its ratio to the peer round
// by round and the target it is held to, then the peer's seconds; true when met.
inline bool print_ratio(const char* bench, const char* what, const char* peer, const paired_medians& m, double target,
                        spare_of spare = spare_of::ratio) {
  const bool met = report_figure(bench, what, m.b_runs, m.a_runs, peer, target, spare);
  report_peer(bench, peer, m.a_runs);
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench);
  return met && m.ok;
}

// "34.6 MB", a program's own peak, or "not known" where it could not be traced.
inline std::string peak_text(long kb) {
  if (kb < 0) return "not known";
  char t[32];
  std::snprintf(t, sizeof t, "%.1f MB", kb / 1024.0);
  return t;
}

// Prints the peak memory of both sides of a comparison, the measured side first.
inline void print_peaks(const char* bench, const char* what, const char* peer, const paired_medians& m) {
  std::fprintf(stderr, "%s: peak memory %s with %s, %s with %s\n", bench, peak_text(m.b_peak).c_str(), what,
               peak_text(m.a_peak).c_str(), peer);
}
