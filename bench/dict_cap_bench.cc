// Dictionaries over the size limit: what they cost at the size the program takes of
// them. The two writable dictionaries are the Russian and English sets the first run
// writes, grown (stamp once, body repeated) to 40 MB, which the program loads whole,
// and to 80 MB, which it takes only up to its 48,000,000-byte limit. Whole sessions of
// the real program, output on /dev/null, run in turn with their peer; each figure is
// the median with its range over the rounds:
// - a start and quit with the two 80 MB dictionaries against the same with the two
//   40 MB ones (kStarts of them in a row, timed as one: a start alone is short
//   enough for the load of the machine to swamp it), held to 1.5 x;
// - a '45' query on the 80 MB dictionary (which it refuses with the loader's notice,
//   the file cut at its last line end within the limit), typed kItselfLines times
//   less the session without it, against as many runs of `grep -c -F` of its key over
//   a file of the limit's bytes, held to 1.5 x; and the same less the slow closing
//   line of each notice (53 signs 4 ms apart, as the loader prints it);
// - the program's own peak memory in each session, held to 1.2 x the limit: read from
//   the kernel's high-water mark of the program's memory just before it ends (the
//   program runs under ptrace, stopped at its exit), so that nothing of the bench,
//   which the forked child shares until it starts the program, is counted; among them
//   a '45' query on the 80 MB dictionaries with CR LF line ends (as `sed 's/$/\r/'`
//   leaves them), whose CRs the reader drops.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kSmallBytes = 40'000'000;
constexpr size_t kBigBytes = 80'000'000;
constexpr size_t kLimit = 48'000'000;        // the dictionary loader's limit
constexpr size_t kLoaded = kLimit - 2;       // the most of a file it reads
constexpr double kPeakTarget = 1.2;          // x the limit
constexpr double kNoticePause = 53 * 0.004;  // the loader's closing line, printed slowly
constexpr int kPeakRuns = 3;
constexpr int kStarts = 5;

// The program's peak memory in KB, from its high-water mark at its exit; -1 when it
// could not be read or the run failed.
long program_peak_kb(const process_spec& spec) {
  const process_run r = run_process_once(spec);
  return r.ok ? r.peak_kb : -1;
}

// kPeakRuns peaks of a session, in KB, least first; empty when one could not be read.
std::vector<long> peaks_kb(const process_spec& spec) {
  std::vector<long> kbs;
  for (int i = 0; i < kPeakRuns; ++i) {
    const long kb = program_peak_kb(spec);
    if (kb < 0) return {};
    kbs.push_back(kb);
  }
  std::sort(kbs.begin(), kbs.end());
  return kbs;
}

// Prints the peaks of a session, the largest against the target; true when met.
bool report_peak(const std::string& what, const std::vector<long>& kbs) {
  const double mb = 1024 / 1e6;
  const double largest = kbs.empty() ? -1 : static_cast<double>(kbs.back()) * 1024;
  const double ratio = largest / static_cast<double>(kLimit);
  const bool met = !kbs.empty() && ratio <= kPeakTarget;
  if (kbs.empty()) {
    std::fprintf(stderr, "dict_cap_bench: peak memory of %s: NOT READ\n", what.c_str());
    return false;
  }
  std::fprintf(stderr,
               "dict_cap_bench: peak memory of %s: median %.1f MB (%.1f to %.1f MB over %d runs); the largest = %.2f x "
               "the limit; target %.2f x: %s\n",
               what.c_str(), static_cast<double>(kbs[kbs.size() / 2]) * mb, static_cast<double>(kbs.front()) * mb,
               static_cast<double>(kbs.back()) * mb, kPeakRuns, ratio, kPeakTarget, met ? "MET" : "MISSED");
  return met;
}

// The file at path with a CR put before each of its line ends; false when it could not be written.
bool with_cr_lf(const std::string& path) {
  const std::string text = bench_read(path);
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return write_bench_file(path, crlf);
}

// Each figure less the same seconds.
std::vector<double> less_seconds(std::vector<double> v, double s) {
  for (double& x : v) x -= s;
  return v;
}

}  // namespace

int main() {
  bench_program small, big, crlf;
  for (const bench_program* p : {&small, &big, &crlf})
    if (!p->set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  for (const char* set : {"clean-russian-nouns", "english-nouns"}) {
    if (!grow_dictionary(small.dict(set), kSmallBytes)) return 1;
    if (!grow_dictionary(big.dict(set), kBigBytes)) return 1;
    if (!grow_dictionary(crlf.dict(set), kBigBytes) || !with_cr_lf(crlf.dict(set))) return 1;
  }
  const std::string searched = big.dict("clean-russian-nouns");
  {
    // What the loader reads of the searched dictionary, for grep.
    const std::string text = bench_read(searched);
    if (!write_bench_file(big.path("limit-bytes"), text.substr(0, kLoaded))) return 1;
  }
  const std::string key = "(я.4|в.5)--";

  // Start and quit.
  const std::string start = "\n0\n";  // a later start waits for ENTER after its quotation
  const paired_medians m =
      run_in_turn(run_times(small.session("start", start), kStarts), run_times(big.session("start", start), kStarts));
  std::fprintf(stderr,
               "dict_cap_bench: start and quit with two writable dictionaries, %d in a row; %d rounds, run in turn\n",
               kStarts, kBenchRuns);
  const bool start_met =
      print_ratio("dict_cap_bench", "two 80 MB dictionaries", "two 40 MB dictionaries", m, 1.5, spare_of::excess);

  // A '45' query on the 80 MB dictionary.
  const process_spec bare = big.session("no-query", "\n45\nb\n0\n");
  const process_spec queries = big.session("queries", "\n45\n" + typed_times("4-5") + "b\n0\n");
  const std::string grep_out = big.path("grep-count");
  const process_spec grep{{"grep", "-c", "-F", key, big.path("limit-bytes")}, big.dir.string(), "/dev/null", {},
                          grep_out};
  const medians_in_turn q = run_all_in_turn({bare, queries, run_times(grep)});
  const std::vector<double> itself = less_of(q.of(1), q.of(0));
  const std::string lines = std::to_string(kItselfLines);
  std::fprintf(stderr, "dict_cap_bench: '45' query 4-5 on the 80 MB dictionary, typed %s times; grep counted %s "
                       "lines%s\n",
               lines.c_str(), bench_read(grep_out).substr(0, bench_read(grep_out).find('\n')).c_str(),
               q.ok ? "" : " [a run failed]");
  report_peer("dict_cap_bench", "grep -c -F of its key over the limit's bytes, run " + lines + " times", q.of(2));
  report_figure("dict_cap_bench", "the query itself (less the session without it)", itself, q.of(2),
                "grep run " + lines + " times", 1.5);
  const bool query_met = report_figure(
      "dict_cap_bench", "the query itself less the slow closing line of its notice (0.212 s a query)",
      less_seconds(itself, kItselfLines * kNoticePause), q.of(2), "grep run " + lines + " times", 1.5);

  // Peak memory of the program.
  const std::vector<long> big_start = peaks_kb(big.session("start", start));
  const std::vector<long> small_start = peaks_kb(small.session("start", start));
  const std::vector<long> one_query = peaks_kb(big.session("one-query", "\n45\n4-5\nb\n0\n"));
  const std::vector<long> crlf_query = peaks_kb(crlf.session("one-query", "\n45\n4-5\nb\n0\n"));
  const bool peaks_met = report_peak("a start and quit with two 80 MB dictionaries", big_start) &
                         report_peak("a start and quit with two 40 MB dictionaries", small_start) &
                         report_peak("a session of one '45' query on the 80 MB dictionary", one_query) &
                         report_peak("the same with CR LF line ends", crlf_query);
  return m.ok && q.ok && start_met && query_met && peaks_met ? 0 : 1;
}
