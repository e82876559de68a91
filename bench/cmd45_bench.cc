// Command '45': a key-pair query over a 40 MB writable dictionary, with three more
// 40 MB dictionaries in the other slots that the query does not search (the
// Russian nouns as writable 2, the Greek and Hebrew sets as read-only 1 and 2;
// every one the set the program writes, grown: stamp once, body repeated). Whole
// sessions of the real program, output on /dev/null, medians of eleven rounds:
// - one query line against `grep -c -F` of its key on the searched dictionary:
//   the query alone (the session less the same session without it), held to
//   3 x grep, and the whole session;
// - what a session of two query lines reads (or maps) of each dictionary
//   (strace): the searched one once per line, the others no more than their
//   heads (less what a session that only starts and quits reads of them).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_reads.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr int kRounds = 11;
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
  const process_spec grep{{"grep", "-c", "-F", key, dicts[0]}, p.dir.string(), "/dev/null", {}};
  const medians_in_turn m = run_all_in_turn({bare, query, grep}, kRounds);
  const double session = m.each[1], own = m.over_first[1], peer = m.each[2];
  // The query is held to the target; the session adds the program's start-up, which
  // alone takes about as long as three greps of the file.
  const bool time_met = own <= 3.0 * peer;

  std::fprintf(stderr, "cmd45_bench: '45' key pair 4-5 (%s) over a %.1f MB writable dictionary, three more of 40 MB "
                       "not searched; medians of %d rounds, the three run in turn\n",
               key.c_str(), std::filesystem::file_size(dicts[0]) / 1e6, kRounds);
  std::fprintf(stderr, "cmd45_bench: grep -c -F of its key: %.3f s\n", peer);
  std::fprintf(stderr, "cmd45_bench: session with the query: %.3f s = %.2f x grep%s\n", session, session / peer,
               m.ok ? "" : " [a run failed]");
  std::fprintf(stderr,
               "cmd45_bench: the query itself (the session less the same one without it): %.3f s = %.2f x grep "
               "(target 3.00: %s)\n",
               own, own / peer, time_met ? "met" : "MISSED");
  std::fprintf(stderr, "cmd45_bench: start-up, '45' and back without a query: %.3f s = %.2f x grep\n", m.each[0],
               m.each[0] / peer);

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
      const bool met = !two.empty() && beyond >= 0 && beyond <= static_cast<long long>(kHeadBytes);
      reads_met = reads_met && met;
      std::fprintf(stderr,
                   "cmd45_bench: two query lines read %s (%s): %.2f x its size in %lld read() call(s) and %d "
                   "mapping(s); beyond start-up and %s: %.0f KB (target at most one 64 KB head: %s)\n",
                   std::filesystem::path(dicts[i]).filename().c_str(), searched ? "searched" : "not searched",
                   static_cast<double>(r.taken()) / static_cast<double>(size), r.calls, r.maps,
                   searched ? "two whole reads" : "nothing more", static_cast<double>(beyond) / 1024,
                   met ? "met" : "MISSED");
    }
  }
  return m.ok && time_met && reads_met ? 0 : 1;
}
