// Command '45': a key-pair query over a 40 MB writable dictionary, with three more
// 40 MB dictionaries in the other slots that the query does not search (the
// Russian nouns as writable 2, the Greek and Hebrew sets as read-only 1 and 2;
// every one the set the program writes, grown: stamp once, body repeated). Whole
// sessions of the real program, output on /dev/null, medians of five:
// - one query line against `grep -c -F` of its key on the searched dictionary;
// - what a session of two query lines reads of each dictionary (strace): the
//   searched one once per line, the others no more than their heads.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_reads.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr double kHeadBytes = 64 * 1024;  // the head a stamp check reads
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

  const process_spec query = p.session("one-query", "\n45\n4-5\nb\n0\n");
  const process_spec grep{{"grep", "-c", "-F", key, dicts[0]}, p.dir.string(), "/dev/null", {}};
  const paired_medians vs_grep = run_in_turn(grep, query);

  std::fprintf(stderr, "cmd45_bench: '45' key pair 4-5 (%s) over a %.1f MB writable dictionary, three more of 40 MB "
                       "not searched; median of %d runs each\n",
               key.c_str(), std::filesystem::file_size(dicts[0]) / 1e6, kBenchRuns);
  print_ratio("cmd45_bench", "'45' one key-pair query", "grep -c -F of its key", vs_grep, 3.0);
  print_peaks("cmd45_bench", "'45'", "grep", vs_grep);

  bool reads_met = true;
  if (!strace_available()) {
    std::fprintf(stderr, "cmd45_bench: strace is not installed: reads not counted\n");
  } else {
    const process_spec two = p.session("two-queries", "\n45\n4-5\n7-2\nb\n0\n");
    const auto reads = count_reads(two, dicts);
    for (size_t i = 0; i < dicts.size(); ++i) {
      const file_reads& r = reads.count(dicts[i]) ? reads.at(dicts[i]) : file_reads{};
      const double size = static_cast<double>(std::filesystem::file_size(dicts[i]));
      // The searched one: whole once per line, and heads (start-up, command start).
      const bool searched = i == 0;
      const double whole = static_cast<double>(r.bytes) / size;
      const double beyond = static_cast<double>(r.bytes) - (searched ? 2 * size : 0.0);
      const bool met = searched ? r.bytes >= 2 * static_cast<long long>(size) && beyond <= 2 * kHeadBytes
                                : r.bytes <= 2 * kHeadBytes;
      reads_met = reads_met && met;
      std::fprintf(stderr,
                   "cmd45_bench: two query lines read %s (%s) %d open(s), %lld read() call(s), %.2f x its size "
                   "(%.0f KB beyond %s; target %s: %s)\n",
                   std::filesystem::path(dicts[i]).filename().c_str(), searched ? "searched" : "not searched", r.opens,
                   r.calls, whole, beyond / 1024, searched ? "twice whole" : "nothing",
                   searched ? "twice whole and heads" : "heads only", met ? "met" : "MISSED");
    }
  }
  return vs_grep.ok && reads_met ? 0 : 1;
}
