// Command '66' over 10,000 days (01.01.2000 to 18.05.2027) with the default
// dictionaries (the word sets 1, 3, 4 and 6 as the program writes them) in the
// default view, planes and sides: a whole session of the real program against
// `fold -s -w 92` over the same output, which a first session writes to a file.
// Both builds: molk-plain (257 MB of output, no colour escapes) and molk (397 MB).
// Output on /dev/null; medians of five, each session run in turn with its fold.
// MOLK_BENCH_PLAIN_EXE and MOLK_BENCH_EXE time earlier builds the same way.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

const std::string kSession = "\n66\n01.01.2000--18.05.2027\ny\nb\n0\n";  // 'y': more than 1,000 names
constexpr std::string_view kAllPortrayed = "10000 ] <";  // "range is portrayed, names: 10000 ] <"

// The session of one build against fold over its output; false when a run failed.
bool compare(const char* built, const char* other, const char* label) {
  bench_program p(built, other);
  if (!p.set_up("2\ntk 1 3 4 6\n+\nb\n0\n")) return false;
  process_spec written = p.session("range", kSession);
  written.output = p.path("range-output");
  if (!run_process(written).ok) return false;
  const size_t bytes = std::filesystem::file_size(written.output);
  if (bench_read(written.output).find(kAllPortrayed) == std::string::npos) {
    std::fprintf(stderr, "cmd66_fold_bench: %s did not portray 10,000 names\n", label);
    return false;
  }
  const process_spec fold{{"fold", "-s", "-w", "92", written.output}, p.dir.string(), "/dev/null", {}};
  const paired_medians m = run_in_turn(fold, p.session("range", kSession));
  std::fprintf(stderr, "cmd66_fold_bench: %s, '66' over 10,000 days, %.1f MB of output; median of %d runs each\n",
               label, bytes / 1e6, kBenchRuns);
  print_ratio("cmd66_fold_bench", "'66'", "fold -s -w 92 over its output", m, 2.5);
  std::fprintf(stderr, "cmd66_fold_bench: peak memory %.1f MB\n", m.b_peak / 1024.0);
  return m.ok;
}

}  // namespace

int main() {
  const bool plain = compare(MOLK_PLAIN_EXE, "MOLK_BENCH_PLAIN_EXE", "molk-plain");
  const bool coloured = compare(MOLK_EXE, "MOLK_BENCH_EXE", "molk");
  return plain && coloured ? 0 : 1;
}
