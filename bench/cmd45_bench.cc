// Command '45': a key-pair query over a 40 MB writable dictionary, with three more
// 40 MB dictionaries in the other slots that the query does not search (the
// Russian nouns as writable 2, the Greek and Hebrew sets as read-only 1 and 2;
// every one the set the program writes, grown: stamp once, body repeated). Whole
// sessions of the real program, output on /dev/null, run in turn with the peer
// for 21 rounds; each figure is the median with the range over the rounds:
// - a query line against `grep -c -F` of its key on the searched dictionary,
//   its output sent to a file (on /dev/null GNU grep stops at the first match)
//   and its count checked: the query itself (a session typing it kItselfLines
//   times less the same session without it, round by round, against as many
//   greps), held to 3 x grep, and the whole session of one query line;
// - what a session of two query lines reads of each dictionary (strace): the
//   searched one whole once per line, into the same memory both times, and no
//   dictionary mapped; the others no more than their heads (less what a session
//   that only starts and quits reads of them).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_reads.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr int kRounds = 21;
constexpr double kHeadBytes = 64 * 1024;  // the head the command reads for a stamp
struct slot_set {
  const char* set;  // as the initial-dictionaries writer names it
  const char* key;  // the option that names the slot's file at the '45' prompt
};
const slot_set kSlots[4] = {{"english-nouns", "dt1"},
                            {"clean-russian-nouns", "dt2"},
                            {"greek-dict-new-testament", "bk1"},
                            {"hebrew-dict-old-testament", "bk2"}};

// The key of the query "4-5" in the searched dictionary: its first record's key
// letters with the digits 4 and 5.
std::string key_of_4_5(const std::string& text) {
  const size_t rec = text.find(")--'");
  const size_t line = rec == std::string::npos ? std::string::npos : text.rfind('\n', rec);
  if (line == std::string::npos) return {};
  const std::string r = text.substr(line + 1, rec - line - 1);  // "(i.1|s.1"
  const size_t bar = r.find('|');
  if (r.size() < 4 || bar == std::string::npos || bar < 2) return {};
  return r.substr(0, bar - 1) + "4|" + r.substr(bar + 1, r.size() - bar - 2) + "5)--";
}

// The lines of text that hold key: what `grep -c -F key` counts.
long long lines_holding(const std::string& text, const std::string& key) {
  long long n = 0;
  for (size_t at = text.find(key); at != std::string::npos;) {
    ++n;
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = text.find(key, end + 1);
  }
  return n;
}

}  // namespace

int main() {
  bench_program p;
  if (!p.set_up("2\ntk 1 3 4 6\n+\nb\n0\n")) return 1;
  std::string choose = "\n45\n";  // a later start waits for ENTER after its quotation
  std::vector<std::string> dicts;
  for (const slot_set& s : kSlots) {
    const std::string big = std::string("big-") + s.set;
    std::filesystem::copy_file(p.dict(s.set), p.dict(big));
    if (!grow_dictionary(p.dict(big), kDictBytes)) return 1;
    dicts.push_back(std::filesystem::canonical(p.dict(big)).string());
    choose += std::string(s.key) + "\n>" + big + "\n";
  }
  if (!p.set_up(choose + "1.\nb\n0\n")) return 1;
  const std::string key = key_of_4_5(bench_read(dicts[0]));
  if (key.empty()) return 1;

  // The same session without the query shows what the query itself costs.
  const process_spec bare = p.session("no-query", "\n45\nb\n0\n");
  const process_spec query = p.session("one-query", "\n45\n4-5\nb\n0\n");
  const process_spec queries = p.session("queries", "\n45\n" + typed_times("4-5") + "b\n0\n");
  // A grep whose output is a file counts every line: on /dev/null it would stop at the first match.
  const std::string grep_out = p.path("grep-count");
  const process_spec grep{{"grep", "-c", "-F", key, dicts[0]}, p.dir.string(), "/dev/null", {}, grep_out};
  // The session without the query runs twice a round: the noise of two sessions.
  const medians_in_turn m = run_all_in_turn({bare, query, queries, grep, run_times(grep), bare}, kRounds);
  const long long counted = std::atoll(bench_read(grep_out).c_str());
  const long long expected = lines_holding(bench_read(dicts[0]), key);
  const bool grep_counts = counted == expected && counted > 0;
  const std::vector<double> bare_s = m.of(0), session_s = m.of(1), queries_s = m.of(2), grep_s = m.of(3),
                            greps_s = m.of(4);

  std::fprintf(stderr, "cmd45_bench: '45' key pair 4-5 (%s) over a %.1f MB writable dictionary, three more of 40 MB "
                       "not searched; medians (ranges) of %d rounds, the programs run in turn\n",
               key.c_str(), std::filesystem::file_size(dicts[0]) / 1e6, kRounds);
  report_peer("cmd45_bench", "grep -c -F of its key, output to a file", grep_s);
  std::fprintf(stderr, "cmd45_bench: grep counted %lld of %lld lines (%s)%s\n", counted, expected,
               grep_counts ? "all" : "NOT ALL", m.ok ? "" : " [a run failed]");
  // The query is held to the target; the session adds the program's start-up, which
  // alone takes about as long as three greps of the file.
  const std::string lines = std::to_string(kItselfLines);
  const bool time_met =
      report_itself("cmd45_bench", "the query itself, typed " + lines + " times (less the session without it)",
                    less_of(queries_s, bare_s), queries_s, noise_of(bare_s, m.of(5)), greps_s, "grep run " + lines + " times",
                    3.0) &&
      grep_counts;
  report_figure("cmd45_bench", "session with one query", session_s, grep_s, "grep", 0);
  report_figure("cmd45_bench", "start-up, '45' and back without a query", bare_s, grep_s, "grep", 0);

  bool reads_met = true;
  if (!strace_available()) {
    std::fprintf(stderr, "cmd45_bench: strace is not installed: reads not counted\n");
  } else {
    // What start-up reads (the heads of the writable dictionaries) is taken off.
    const auto start = count_reads(p.session("start", "\n0\n"), dicts);
    const auto two = count_reads(p.session("two-queries", "\n45\n4-5\n7-2\nb\n0\n"), dicts);
    for (size_t i = 0; i < dicts.size(); ++i) {
      const file_reads s = start.count(dicts[i]) ? start.at(dicts[i]) : file_reads{};
      const file_reads r = two.count(dicts[i]) ? two.at(dicts[i]) : file_reads{};
      const long long size = static_cast<long long>(std::filesystem::file_size(dicts[i]));
      const bool searched = i == 0;
      // Beyond start-up: the searched one whole once per line; every one its head at the command's start.
      const long long beyond = r.taken() - s.taken() - (searched ? 2 * size : 0);
      const bool once = !two.empty() && beyond >= 0 && beyond <= static_cast<long long>(kHeadBytes);
      // Another program may cut a file under a mapping: nothing is mapped.
      const bool unmapped = !two.empty() && r.maps == 0;
      // The line's whole reads: the second goes into the memory the first was read into.
      std::vector<unsigned long long> whole_at;
      for (const opening_reads& o : r.openings)
        if (o.bytes >= size) whole_at.push_back(o.first);
      const bool reused = !searched || (whole_at.size() == 2 && whole_at[0] == whole_at[1]);
      reads_met = reads_met && once && unmapped && reused;
      std::fprintf(stderr,
                   "cmd45_bench: two query lines read %s (%s): %.2f x its size in %lld read() call(s); beyond "
                   "start-up and %s: %.0f KB (target at most one 64 KB head: %s); %d mapping(s) (target none: %s)",
                   std::filesystem::path(dicts[i]).filename().c_str(), searched ? "searched" : "not searched",
                   static_cast<double>(r.taken()) / static_cast<double>(size), r.calls,
                   searched ? "two whole reads" : "nothing more", static_cast<double>(beyond) / 1024,
                   once ? "met" : "MISSED", r.maps, unmapped ? "met" : "MISSED");
      if (searched)
        std::fprintf(stderr, "; %zu whole read(s), the second into the memory of the first (target: %s)",
                     whole_at.size(), reused ? "met" : "MISSED");
      std::fprintf(stderr, "\n");
    }
  }
  return m.ok && time_met && reads_met ? 0 : 1;
}
