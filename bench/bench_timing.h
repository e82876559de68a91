// Timing helpers of the benchmarks: the median of several runs, and the time of
// a peer program run on the same data, so that every figure comes with a ratio
// measured in the same run on the same machine.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

inline constexpr int kBenchRuns = 5;

// Seconds taken by f().
template <class F>
double seconds_of(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

inline double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Several figures of one measure: their median and their range.
struct spread {
  double median = 0, lo = 0, hi = 0;
};
inline spread spread_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? spread{} : spread{v[v.size() / 2], v.front(), v.back()};
}

// Median seconds of kBenchRuns runs of f(), with before() run untimed ahead of each.
template <class Before, class F>
double median_seconds(Before&& before, F&& f) {
  std::vector<double> runs;
  for (int i = 0; i < kBenchRuns; ++i) {
    before();
    runs.push_back(seconds_of(f));
  }
  return median_of(runs);
}

// Writes text to a file; false when it could not be written whole.
inline bool write_bench_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return static_cast<bool>(f);
}
