// Command '66' in view 1 over 10,000 days (01.01.2000 to 18.05.2027) with the
// default dictionaries, this build against an earlier one side by side: each in
// a program folder of its own set up by its own sessions, each round running the
// earlier build's sessions, then this build's, output on /dev/null; medians and
// ranges of kBenchRuns rounds, with a session of each that only starts and
// quits. Held to at most half the earlier build's time, the whole session and '66'
// itself (the session less the one that starts and quits), from one line: the
// range is 10,000 portraits, far above the noise of two sessions.
//
// The earlier build is the executable MOLK_BENCH_OLD_EXE names; to build main as
// it stood at dc895a8 (the figure this is held against) into a folder of its own:
//   bench/build-at-commit.sh dc895a8 /tmp/molk-dc895a8
//   MOLK_BENCH_OLD_EXE=/tmp/molk-dc895a8/build/molk build/cmd66_view1_bench
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

const std::string kSession = "\n66\n01.01.2000--18.05.2027\ny\nb\n0\n";  // 'y': more than 1,000 names
constexpr std::string_view kAllPortrayed = "10000 ] <";  // "range is portrayed, names: 10000 ] <"
constexpr double kTarget = 0.5;  // of the earlier build's time: at least twice as fast

// A folder of the build set up for view 1, and the session's output checked.
bool set_up(const bench_program& p, const char* label) {
  if (!p.set_up("2\ntk 1 3 4 6\n+\nb\n0\n") || !p.set_up("\n11\nvid\n1\n0\n0\n")) return false;
  process_spec written = p.session("range", kSession);
  written.output = p.path("range-output");
  if (!run_process(written).ok) return false;
  if (bench_read(written.output).find(kAllPortrayed) != std::string::npos) return true;
  std::fprintf(stderr, "cmd66_view1_bench: %s did not portray 10,000 names\n", label);
  return false;
}

}  // namespace

int main() {
  const char* old_exe = std::getenv("MOLK_BENCH_OLD_EXE");
  if (!old_exe || !*old_exe) {
    std::fprintf(stderr,
                 "usage: MOLK_BENCH_OLD_EXE=<an earlier molk> cmd66_view1_bench\n"
                 "  to build the one at dc895a8: bench/build-at-commit.sh dc895a8 /tmp/molk-dc895a8\n"
                 "  then MOLK_BENCH_OLD_EXE=/tmp/molk-dc895a8/build/molk\n");
    return 2;
  }
  bench_program old_build(old_exe, "MOLK_BENCH_OLD_EXE"), now;
  if (!set_up(old_build, "the earlier build") || !set_up(now, "this build")) return 1;
  // This build's session that starts and quits runs twice a round: the noise of two sessions.
  const medians_in_turn m =
      run_all_in_turn({old_build.session("quit", "\n0\n"), old_build.session("range", kSession),
                       now.session("quit", "\n0\n"), now.session("range", kSession), now.session("quit", "\n0\n")});
  std::fprintf(stderr, "cmd66_view1_bench: '66' view 1 over 10,000 days, %.1f MB of output; medians (ranges) of %d "
                       "rounds, the two builds in turn\n",
               std::filesystem::file_size(now.path("range-output")) / 1e6, kBenchRuns);
  std::fprintf(stderr, "cmd66_view1_bench: the earlier build: %s\n", old_exe);
  report_peer("cmd66_view1_bench", "the earlier build's whole session", m.of(1));
  const bool met =
      report_figure("cmd66_view1_bench", "this build's whole session", m.of(3), m.of(1), "the earlier build's", kTarget);
  report_itself("cmd66_view1_bench", "this build's '66' itself (less a session that starts and quits)",
                less_of(m.of(3), m.of(2)), m.of(3), noise_of(m.of(2), m.of(4)), less_of(m.of(1), m.of(0)),
                "the earlier build's", kTarget, spare_of::ratio, m.of(1));
  if (!m.ok) std::fprintf(stderr, "cmd66_view1_bench: a run failed\n");
  return m.ok && met ? 0 : 1;
}
