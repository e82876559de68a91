// Start-up: a whole session of the real program that starts and quits, with the
// two writable dictionaries grown to 40 MB each (the Russian and English word
// sets as the program writes them: stamp once, body repeated) against the same
// session with those sets as written. Output on /dev/null; medians of five, the
// two run in turn.
#include <cstdio>
#include <string>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;

}  // namespace

int main() {
  bench_program small, big;
  for (const bench_program* p : {&small, &big})
    if (!p->set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  for (const char* set : {"clean-russian-nouns", "english-nouns"})
    if (!grow_dictionary(big.dict(set), kDictBytes)) return 1;
  const std::string session = "\n0\n";  // a later start waits for ENTER after its quotation
  const paired_medians m = run_in_turn(small.session("start", session), big.session("start", session));
  std::fprintf(stderr, "startup_bench: start and quit; median of %d runs each\n", kBenchRuns);
  print_ratio("startup_bench", "two 40 MB writable dictionaries", "the sets as written", m, 2.0);
  print_peaks("startup_bench", "the 40 MB dictionaries", "the sets", m);
  return m.ok ? 0 : 1;
}
