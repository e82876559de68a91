// Command '66' over 1,000 days (01.01.2000 to 26.09.2002) in the default view,
// planes and sides: a whole session of the real program with four 40 MB portrait
// dictionaries (the Russian, English, Greek and Hebrew word sets as the program
// writes them, each grown to 40 MB: stamp once, body repeated) against the same
// session with those sets as written. Output on /dev/null; medians of five, the
// two run in turn.
#include <cstdio>
#include <string>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
const char* const kSets[4] = {"clean-russian-nouns", "english-nouns", "greek-dict-new-testament",
                              "hebrew-dict-old-testament"};
const std::string kSession = "\n66\n01.01.2000--26.09.2002\nb\n0\n";

// A first run writing the four sets, which become the portrait dictionaries; with
// grow, grown copies of them take their place.
bool set_up(const bench_program& p, bool grow) {
  if (!p.set_up("2\ntk 1 3 4 6\n+\nb\n0\n")) return false;
  if (!grow) return true;
  std::string choose = "\n11\nssn\n";  // a later start waits for ENTER after its quotation
  for (int i = 0; i < 4; ++i) {
    const std::string big = std::string("big-") + kSets[i];
    std::filesystem::copy_file(p.dict(kSets[i]), p.dict(big));
    if (!grow_dictionary(p.dict(big), kDictBytes)) return false;
    choose += std::to_string(i + 1) + ":>" + big + "\n";
  }
  return p.set_up(choose + "+1234\nb\n0\n0\n");
}

}  // namespace

int main() {
  bench_program small, big;
  if (!set_up(small, false) || !set_up(big, true)) return 1;
  const paired_medians m = run_in_turn(small.session("range", kSession), big.session("range", kSession));
  std::fprintf(stderr, "cmd66_dicts_bench: '66', 1,000 days, default view; median of %d runs each\n", kBenchRuns);
  print_ratio("cmd66_dicts_bench", "four 40 MB portrait dictionaries", "the sets as written", m, 1.5);
  print_peaks("cmd66_dicts_bench", "the 40 MB dictionaries", "the sets", m);
  return m.ok ? 0 : 1;
}
