// Dictionary loads: the English word set as the program writes it, grown to 40 MB
// (stamp once, body repeated), loaded by the setter of writable dictionary 1 at
// the '45' prompt, which loads the file to find its stamp (the search itself maps
// a well-formed file instead of loading it). Whole sessions of the real
// program, output on /dev/null, medians and ranges of eleven rounds:
// - the session and the load itself (a session setting it kItselfLines times less
//   the same one without the setting) against as many runs of `cat` of the
//   dictionary;
// - how the load read the file (strace): its read() calls and whether each one
//   put its bytes right after the last one's, straight into the loaded text, or
//   into a buffer of its own to be copied again.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_process.h"
#include "bench_reads.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr int kRounds = 11;

}  // namespace

int main() {
  bench_program p;
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  std::filesystem::copy_file(p.dict("english-nouns"), p.dict("big-english-nouns"));
  if (!grow_dictionary(p.dict("big-english-nouns"), kDictBytes)) return 1;
  // A later start waits for ENTER after its quotation.
  if (!p.set_up("\n45\ndt1\n>big-english-nouns\n1.\nb\n0\n")) return 1;
  const std::string dict = std::filesystem::canonical(p.dict("big-english-nouns")).string();
  const long long size = static_cast<long long>(std::filesystem::file_size(dict));

  const process_spec bare = p.session("no-query", "\n45\nb\n0\n");
  const process_spec load = p.session("load", "\n45\ndt1\n>big-english-nouns\nb\n0\n");
  const process_spec loads = p.session("loads", "\n45\n" + typed_times("dt1\n>big-english-nouns") + "b\n0\n");
  const process_spec cat{{"cat", dict}, p.dir.string(), "/dev/null", {}};
  // The session without the load runs twice a round: the noise of two sessions.
  const medians_in_turn m = run_all_in_turn({bare, load, cat, loads, run_times(cat), bare}, kRounds);
  const char* bench = "dict_load_bench";
  std::fprintf(stderr, "%s: a %.1f MB dictionary loaded by its setter at the '45' prompt; medians (ranges) of %d "
                       "rounds, run in turn\n",
               bench, size / 1e6, kRounds);
  report_peer(bench, "cat of the dictionary", m.of(2));
  report_figure(bench, "session with the load", m.of(1), m.of(2), "cat", 0);
  const std::string times = std::to_string(kItselfLines);
  report_itself(bench, "the load itself, set " + times + " times (less the same session without it)",
                less_of(m.of(3), m.of(0)), m.of(3), noise_of(m.of(0), m.of(5)), m.of(4), "cat run " + times + " times", 0);
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench);

  if (!strace_available()) {
    std::fprintf(stderr, "dict_load_bench: strace is not installed: reads not counted\n");
    return m.ok ? 0 : 1;
  }
  const auto reads = count_reads(load, {dict});
  const opening_reads whole = reads.count(dict) ? reads.at(dict).largest() : opening_reads{};
  // Each byte copied once: the bytes go straight into the text, so one call takes
  // them all and one more finds the end.
  const bool met = whole.bytes == size && whole.calls <= 2 && whole.contiguous;
  std::fprintf(stderr,
               "dict_load_bench: the load read %lld bytes in %lld read() call(s), %s (target all bytes in at most "
               "2 calls, each straight into the text: %s)\n",
               whole.bytes, whole.calls,
               whole.contiguous ? "each right after the last one" : "into the same buffer again and again",
               met ? "met" : "MISSED");
  return m.ok && met ? 0 : 1;
}
