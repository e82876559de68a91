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

// Rounds of every measure: medians and ranges of at least this many.
inline constexpr int kBenchRuns = 11;
// An "itself" figure (one session's time less another's) types its line this many
// times in one session, against as many runs of its peer: a single short line is
// no larger than the noise of two whole sessions, and under load came out negative.
inline constexpr int kItselfLines = 12;
// A target is met only with this much to spare (a ratio at most 0.8 of the target),
// so that another machine of the kind, a little slower or busier, meets it too.
inline constexpr double kTargetSpare = 0.20;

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
// The figures of a round by round over those of b: a[i] / b[i].
inline std::vector<double> ratios_of(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(b[i] > 0 ? a[i] / b[i] : 0.0);
  return r;
}
// The figures of a less those of b, round by round.
inline std::vector<double> less_of(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) r.push_back(a[i] - b[i]);
  return r;
}

// "0.052 s (0.048-0.060)": a median of seconds and its range.
inline std::string seconds_text(const spread& s) {
  char t[96];
  std::snprintf(t, sizeof t, "%.4f s (%.4f-%.4f)", s.median, s.lo, s.hi);
  return t;
}
// "1.92 x (1.61-2.30)": a median ratio and its range; a ratio under 0.1 keeps
// four decimals ("0.0053 x (0.0031-0.0102)"), so its range still shows.
inline std::string ratio_text(const spread& s) {
  char t[96];
  const bool small = s.median > -0.1 && s.median < 0.1;
  std::snprintf(t, sizeof t, small ? "%.4f x (%.4f-%.4f)" : "%.2f x (%.2f-%.2f)", s.median, s.lo, s.hi);
  return t;
}
// Where the spare is taken from. Against another program (fold, wc, an earlier
// build) from the whole ratio, as machines differ in how the two compare. Against
// the same build on the same data with a little more to do (mixed words among
// clean ones, three dates for one), from the excess over 1 only: such a ratio does
// not move with the machine, and a spare of the whole ratio would ask the harder
// input to cost less than the easier one.
enum class spare_of { ratio, excess };
// The ratio at or under which a target is met.
inline double met_at(double target, spare_of spare) {
  return spare == spare_of::ratio ? target * (1 - kTargetSpare) : 1 + (target - 1) * (1 - kTargetSpare);
}
// True when a median ratio meets a target of at most `target` with the spare.
inline bool target_met(double ratio, double target, spare_of spare = spare_of::ratio) {
  return ratio <= met_at(target, spare);
}

// Why a figure says nothing, or null when it can be judged: a round at or under
// zero on either side is noise (a time less another's came out negative, as one
// session less another does under load when the line between them is short).
inline const char* unstable_because(const std::vector<double>& seconds, const std::vector<double>& peer_seconds) {
  for (size_t i = 0; i < seconds.size() && i < peer_seconds.size(); ++i)
    if (seconds[i] <= 0 || peer_seconds[i] <= 0) return "rounds cross zero";
  if (seconds.empty() || peer_seconds.empty()) return "no rounds";
  return nullptr;
}

// What a figure comes to: MET, MISSED, or UNSTABLE, which is never MET. A figure is
// met when the top of its range, its worst round, is at or under the mark (the
// target with its spare): a wide range all under the mark is met, a median under
// the mark with a round over it is not.
enum class verdict { met, missed, unstable, none };
inline verdict judge(const std::vector<double>& seconds, const std::vector<double>& peer_seconds, double target,
                     spare_of spare = spare_of::ratio) {
  const spread ratio = spread_of(ratios_of(seconds, peer_seconds));
  if (unstable_because(seconds, peer_seconds)) return verdict::unstable;
  if (target <= 0) return verdict::none;
  return target_met(ratio.hi, target, spare) ? verdict::met : verdict::missed;
}

// "target 2.50 x, met when the top of its range is at most 2.00 x (20 % to spare):
// MET", the spare said as "20 % of the excess to spare" when taken from the excess;
// "no target" without one; an unstable figure ends "UNSTABLE (rounds cross zero)" in
// place of its verdict.
inline std::string target_text(const std::vector<double>& seconds, const std::vector<double>& peer_seconds,
                               double target, spare_of spare = spare_of::ratio) {
  const char* why = unstable_because(seconds, peer_seconds);
  const verdict v = judge(seconds, peer_seconds, target, spare);
  const std::string said = v == verdict::unstable ? std::string("UNSTABLE (") + why + ")"
                           : v == verdict::met    ? "MET"
                                                  : "MISSED";
  if (target <= 0) return v == verdict::unstable ? "no target; " + said : "no target";
  char t[192];
  std::snprintf(t, sizeof t, "target %.2f x, met when the top of its range is at most %.2f x (%.0f %% %sto spare): %s",
                target, met_at(target, spare), kTargetSpare * 100, spare == spare_of::ratio ? "" : "of the excess ",
                said.c_str());
  return t;
}

// One line of a report: a measure's seconds round by round against a peer's of the
// same rounds, "<bench>: <what>: 0.2000 s (...) = 1.92 x <peer> (...); target ...".
// A target of 0 prints the figure with no target. True when the target is met (or
// none is set); an unstable figure meets no target.
inline bool report_figure(const char* bench, const std::string& what, const std::vector<double>& seconds,
                          const std::vector<double>& peer_seconds, const std::string& peer, double target,
                          spare_of spare = spare_of::ratio) {
  const spread ratio = spread_of(ratios_of(seconds, peer_seconds));
  std::fprintf(stderr, "%s: %s: %s = %s %s; %s\n", bench, what.c_str(), seconds_text(spread_of(seconds)).c_str(),
               ratio_text(ratio).c_str(), peer.c_str(), target_text(seconds, peer_seconds, target, spare).c_str());
  const verdict v = judge(seconds, peer_seconds, target, spare);
  return target <= 0 || v == verdict::met;
}
// The noise of two sessions: the largest difference, over the rounds, between two
// runs of one session in the same round.
inline double noise_of(const std::vector<double>& a, const std::vector<double>& b) {
  double noise = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) noise = std::max(noise, a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]);
  return noise;
}
// True when a time less another's (an "itself" figure), round by round, stands
// above the noise of two sessions: its every round is larger than that noise.
inline bool above_noise(const std::vector<double>& itself, double noise) {
  return !itself.empty() && spread_of(itself).lo > noise;
}
// One line of an "itself" figure: printed as a figure (report_figure) only when it
// stands above the noise of two sessions. Within that noise, subtracting two
// sessions gives no figure: the lines are then judged by the whole session that
// types them (`whole`, start-up and all) against their peer's (whole_peer: the peer
// run as often, peer_seconds when not given), which is more than the lines cost: a
// target the whole session meets, the lines meet. True when the target judged is
// met, or none is set.
inline bool report_itself(const char* bench, const std::string& what, const std::vector<double>& itself,
                          const std::vector<double>& whole, double noise, const std::vector<double>& peer_seconds,
                          const std::string& peer, double target, spare_of spare = spare_of::ratio,
                          const std::vector<double>& whole_peer = {}) {
  if (above_noise(itself, noise)) return report_figure(bench, what, itself, peer_seconds, peer, target, spare);
  std::fprintf(stderr, "%s: %s: %s, within two sessions' noise (up to %.4f s): no figure; judged by its whole session\n",
               bench, what.c_str(), seconds_text(spread_of(itself)).c_str(), noise);
  return report_figure(bench, what + ", judged by its whole session", whole,
                       whole_peer.empty() ? peer_seconds : whole_peer, peer, target, spare);
}

// The seconds of a peer, as a line of its own.
inline void report_peer(const char* bench, const std::string& peer, const std::vector<double>& seconds) {
  std::fprintf(stderr, "%s: %s: %s\n", bench, peer.c_str(), seconds_text(spread_of(seconds)).c_str());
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
