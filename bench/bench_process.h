// Whole programs timed from outside, as a user meets them: a program started
// without a shell, its standard input from a file and its output thrown away,
// timed from the start to its end, with the peak memory the kernel counted for
// it. Two programs are run in turn (A B A B ...) so that a ratio holds when the
// machine's speed drifts.
#pragma once
#include <fcntl.h>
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
  long peak_kb = 0;  // largest resident set, from the kernel's account of the ended process
  bool ok = false;   // started, ended by itself with status 0
};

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
  process_run all{0, 0, true};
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
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.peak_kb = usage.ru_maxrss;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  bool ok = true;
  // The seconds of program k, round by round.
  std::vector<double> of(size_t k) const {
    std::vector<double> v;
    for (const std::vector<double>& r : rounds) v.push_back(r[k]);
    return v;
  }
};

inline medians_in_turn run_all_in_turn(const std::vector<process_spec>& specs, int rounds = kBenchRuns) {
  medians_in_turn m;
  std::vector<std::vector<double>> t(specs.size()), d(specs.size());
  for (int i = -1; i < rounds; ++i) {
    std::vector<double> round;
    for (const process_spec& s : specs) {
      const process_run r = run_process(s);
      m.ok = m.ok && r.ok;
      round.push_back(r.seconds);
    }
    if (i < 0) continue;  // the warm-up
    m.rounds.push_back(round);
    for (size_t k = 0; k < specs.size(); ++k) {
      t[k].push_back(round[k]);
      d[k].push_back(round[k] - round[0]);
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

// Prints the peak memory of both sides of a comparison, the measured side first.
inline void print_peaks(const char* bench, const char* what, const char* peer, const paired_medians& m) {
  std::fprintf(stderr, "%s: peak memory %.1f MB with %s, %.1f MB with %s\n", bench, m.b_peak / 1024.0, what,
               m.a_peak / 1024.0, peer);
}
