// Command '66' over 10,000 days (01.01.2000 to 18.05.2027) with the default
// dictionaries (the word sets 1, 3, 4 and 6 as the program writes them) in the
// default view, planes and sides: a whole session of the real program against
// `fold -s -w 92` over the same output, which a first session writes to a file.
// Both builds: molk-plain (no colour escapes) and molk. Each round runs fold, a
// session that only starts and quits, and the '66' session, output on /dev/null
// (fold does all its work there too: it reads and writes every byte); medians and
// ranges of kBenchRuns rounds. The whole session is held to 2.5 x fold; the
// command itself (the session less the one that only starts and quits) is shown
// beside it, from one line: the range is 10,000 portraits, some thirty times a
// start-up, where a short line is typed kItselfLines times for its own figure.
// View 1 is timed the same way against fold
// over its own output, and reported with no target. MOLK_BENCH_PLAIN_EXE and
// MOLK_BENCH_EXE time earlier builds the same way.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

const std::string kSession = "\n66\n01.01.2000--18.05.2027\ny\nb\n0\n";  // 'y': more than 1,000 names
constexpr std::string_view kAllPortrayed = "10000 ] <";  // "range is portrayed, names: 10000 ] <"
constexpr double kTarget = 2.5;

// The '66' session in the view the folder is set to, against fold over its output
// (written by a first session); false when a run failed or the target (0: none) is
// missed. Each round runs fold, the session that starts and quits twice (the noise
// of two sessions) and the '66' session.
bool time_view(const bench_program& p, const std::string& bench, const char* view, double target) {
  process_spec written = p.session("range", kSession);
  written.output = p.path("range-output");
  if (!run_process(written).ok) return false;
  const size_t bytes = std::filesystem::file_size(written.output);
  if (bench_read(written.output).find(kAllPortrayed) == std::string::npos) {
    std::fprintf(stderr, "%s: %s did not portray 10,000 names\n", bench.c_str(), view);
    return false;
  }
  const process_spec fold{{"fold", "-s", "-w", "92", written.output}, p.dir.string(), "/dev/null", {}};
  const process_spec quit = p.session("quit", "\n0\n");
  const medians_in_turn m = run_all_in_turn({fold, quit, quit, p.session("range", kSession)});
  std::fprintf(stderr, "%s: '66' over 10,000 days in %s, %.1f MB of output; medians (ranges) of %d rounds\n",
               bench.c_str(), view, bytes / 1e6, kBenchRuns);
  report_peer(bench.c_str(), std::string("fold -s -w 92 over its output in ") + view, m.of(0));
  const bool met =
      report_figure(bench.c_str(), std::string("'66' in ") + view + ", whole session", m.of(3), m.of(0), "fold", target);
  report_itself(bench.c_str(), std::string("'66' in ") + view + " itself (less a session that starts and quits)",
                less_of(m.of(3), m.of(1)), m.of(3), noise_of(m.of(1), m.of(2)), m.of(0), "fold", 0);
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench.c_str());
  return m.ok && met;
}

// The default view held to its target, then view 1 beside it (no target), for one build.
bool compare(const char* built, const char* other, const char* label) {
  bench_program p(built, other);
  if (!p.set_up("2\ntk 1 3 4 6\n+\nb\n0\n")) return false;
  const std::string bench = std::string("cmd66_fold_bench: ") + label;
  const bool met = time_view(p, bench, "the default view", kTarget);
  return p.set_up("\n11\nvid\n1\n0\n0\n") && time_view(p, bench, "view 1", 0) && met;
}

}  // namespace

int main() { return compare_both_builds(compare); }
