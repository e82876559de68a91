// Command '77' on a cartotheque of 24,000 records (80 lists of 300, about 8 MB),
// as a user meets it: whole sessions of the real program showing all lists
// ("alc"), their headers ("lh"), chosen lists ("cc 1 40 80") and drawing the
// portraits a query names ("40: 2 150 299"). The records are those of the sample
// cartotheque the program writes, each with a note that brings it to about 330
// bytes. Both builds (molk-plain, then molk); in each round every session and
// every peer run in turn, output on /dev/null (the peers do all their work
// there: fold and wc read every byte); medians and ranges of kBenchRuns rounds.
// A line's own time is one session less another, each line typed kItselfLines
// times or more in its session against as many runs of its peer, since one line
// is no larger than the noise of two sessions:
// - "alc" itself: its session less the session that only enters '77' and leaves,
//   against `fold -s -w 92` over what "alc" prints (its session's output less
//   what the other session prints too), held to 1.2 x;
// - the load: one session entering '77' and leaving it 20 times, less a session
//   that does not enter it, less the program's own 3 ms pause at each return,
//   against `wc -l` of the file run 20 times as processes, held to 1.2 x;
// - the other lines itself (less the session that enters and leaves) against
//   `wc -l`, held to 3 x;
// and every whole session of one line beside, against one `wc -l`. Each round runs
// the session that enters and leaves twice: the largest difference of the two is
// the noise of two sessions, and a line's own time is a figure only when every
// round of it stands above that noise (else it is said to be within it, and its
// target is not met).
#include <cstdio>
#include <string>
#include <iterator>
#include <vector>

#include "bench_cartotheque.h"
#include "bench_process.h"
#include "bench_sessions.h"

namespace {

const std::string kFile = kBenchCartotheque;

struct bench_case {
  const char* what;
  const char* typed;
  double target;  // x one wc -l, for the line itself
  // Times the line is typed in one session for its own figure, at least
  // kItselfLines: a line of well under a millisecond ("lh" prints 80 headers) is
  // typed until its lines weigh some tens of milliseconds, above two sessions' noise.
  int times;
};
const bench_case kCases[] = {
    {"'77' \"lh\"", "lh", 3.0, 1000},
    {"'77' \"cc 1 40 80\"", "cc 1 40 80", 3.0, 100},
    {"'77' query \"40: 2 150 299\"", "40: 2 150 299", 3.0, 100},
};
constexpr int kEntries = 20;
constexpr double kReturnPause = 0.003;  // the program's pause before the menu after each command

// What b prints that a does not: b less the start and the end it shares with a.
std::string printed_beyond(const std::string& a, const std::string& b) {
  size_t pre = 0;
  while (pre < a.size() && pre < b.size() && a[pre] == b[pre]) ++pre;
  size_t post = 0;
  while (post < a.size() - pre && post < b.size() - pre && a[a.size() - 1 - post] == b[b.size() - 1 - post]) ++post;
  return b.substr(pre, b.size() - pre - post);
}

// The sessions of one build against their peers; false when a run failed or a target is missed.
bool compare(const char* built, const char* other, const char* label) {
  bench_program p(built, other);
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return false;
  const std::vector<std::string> records = records_of(bench_read(p.path(kFile)));
  if (records.empty()) return false;
  const std::string text = big_cartotheque(records);
  if (!write_bench_file(p.path(kFile), text)) return false;
  const std::string bench = std::string("cmd77_bench: ") + label;

  // What "alc" prints, for fold.
  process_spec entered = p.session("entered-and-left", "\n77\nb\n0\n"), alc = p.session("alc", "\n77\nalc\nb\n0\n");
  entered.output = p.path("entered-output");
  alc.output = p.path("alc-output");
  if (!run_process(entered).ok || !run_process(alc).ok) return false;
  const std::string alc_print = printed_beyond(bench_read(entered.output), bench_read(alc.output));
  if (!write_bench_file(p.path("alc-print"), alc_print)) return false;
  entered.output = alc.output = "/dev/null";

  std::string entries = "\n";
  for (int i = 0; i < kEntries; ++i) entries += "77\nb\n";
  const process_spec wc{{"wc", "-l", p.path(kFile)}, p.dir.string(), "/dev/null", {}};
  const process_spec fold{{"fold", "-s", "-w", "92", p.path("alc-print")}, p.dir.string(), "/dev/null", {}};
  // In each round: the peers once and as often as their lines are typed, the start
  // and quit alone, '77' entered and left once and 20 times, then each line once and
  // as often as its figure types it in one session.
  std::vector<process_spec> specs = {wc,
                                     run_times(wc, kEntries),
                                     fold,
                                     run_times(fold),
                                     p.session("start-and-quit", "\n0\n"),
                                     entered,
                                     p.session("entered-20-times", entries + "0\n"),
                                     alc,
                                     p.session("alc-lines", "\n77\n" + typed_times("alc") + "b\n0\n"),
                                     entered};
  constexpr size_t kFirstCase = 10;  // each case: the peer as often as its line, one line, its lines
  for (const bench_case& c : kCases) {
    specs.push_back(run_times(wc, c.times));
    specs.push_back(p.session(std::string("case-") + c.typed, std::string("\n77\n") + c.typed + "\nb\n0\n"));
    specs.push_back(p.session(std::string("lines-") + c.typed, "\n77\n" + typed_times(c.typed, c.times) + "b\n0\n"));
  }
  const medians_in_turn m = run_all_in_turn(specs);
  const std::vector<double> wc1 = m.of(0), wc20 = m.of(1), fold1 = m.of(2), fold_lines = m.of(3), quit = m.of(4),
                            once = m.of(5);
  const double noise = noise_of(once, m.of(9));

  std::fprintf(stderr, "%s: a cartotheque of %d records in %d lists, %.1f MB; \"alc\" prints %.1f MB; medians "
                       "(ranges) of %d rounds\n",
               bench.c_str(), kBenchLists * kBenchRecords, kBenchLists, text.size() / 1e6, alc_print.size() / 1e6, kBenchRuns);
  report_peer(bench.c_str(), "wc -l", wc1);
  report_peer(bench.c_str(), "wc -l run 20 times", wc20);
  report_peer(bench.c_str(), "fold -s -w 92 over what \"alc\" prints", fold1);
  std::fprintf(stderr, "%s: the noise of two sessions ('77' entered and left, twice a round): up to %.4f s\n",
               bench.c_str(), noise);
  const std::string dozen = std::to_string(kItselfLines);
  bool met = report_itself(bench.c_str(), "\"alc\" itself, typed " + dozen + " times (less '77' entered and left)",
                           less_of(m.of(8), once), m.of(8), noise, fold_lines, "fold run " + dozen + " times", 1.2);
  report_figure(bench.c_str(), "\"alc\" whole session", m.of(7), fold1, "fold", 0);
  std::vector<double> load = less_of(m.of(6), quit);
  for (double& s : load) s -= kEntries * kReturnPause;
  met = report_itself(bench.c_str(), "'77' entered and left 20 times (less a session without it and 20 pauses)",
                      load, m.of(6), noise, wc20, "wc -l run 20 times", 1.2) && met;
  report_figure(bench.c_str(), "start and quit", quit, wc1, "wc -l", 0);
  report_figure(bench.c_str(), "'77' entered and left, whole session", once, wc1, "wc -l", 0);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const size_t at = kFirstCase + 3 * i;
    const std::string times = std::to_string(kCases[i].times) + " times";
    met = report_itself(bench.c_str(), std::string(kCases[i].what) + " itself, typed " + times,
                        less_of(m.of(at + 2), once), m.of(at + 2), noise, m.of(at), "wc -l run " + times, kCases[i].target) &&
          met;
    report_figure(bench.c_str(), std::string(kCases[i].what) + " whole session", m.of(at + 1), wc1, "wc -l", 0);
  }
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench.c_str());
  return m.ok && met;
}

}  // namespace

int main() { return compare_both_builds(compare); }
