// Command '55' with every side of every plane ("put-all") and four 40 MB portrait
// dictionaries: the Russian, English, Greek and Hebrew word sets as the program
// writes them, each grown to 40 MB (stamp once, body repeated). Whole sessions of
// the real program, output on /dev/null, medians of five, each against a peer run
// in turn with it:
// - one date against `wc -l` over the four dictionaries;
// - three dates against one date;
// - how often each dictionary file is opened in the session of three dates;
// - the peak memory of the session against the dictionaries' bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
const char* const kSets[4] = {"clean-russian-nouns", "english-nouns", "greek-dict-new-testament",
                              "hebrew-dict-old-testament"};

}  // namespace

int main() {
  bench_program p;
  // The four sets written by a first run; grown copies of them become the portrait
  // dictionaries, with every plane and side.
  std::string choose = "\n11\nssn\n";  // a later start waits for ENTER after its quotation
  std::vector<std::string> dicts;
  if (!p.set_up("2\ntk 1 3 4 6\n+\nb\n0\n")) return 1;
  for (int i = 0; i < 4; ++i) {
    const std::string big = std::string("big-") + kSets[i];
    std::filesystem::copy_file(p.dict(kSets[i]), p.dict(big));
    if (!grow_dictionary(p.dict(big), kDictBytes)) return 1;
    dicts.push_back(p.dict(big));
    choose += std::to_string(i + 1) + ":>" + big + "\n";
  }
  choose += "+1234\nb\n0\n55\nppl\n0123456\npsd\n> put-all\nb\nb\n0\n";
  if (!p.set_up(choose)) return 1;
  size_t dict_bytes = 0;
  for (const std::string& d : dicts) dict_bytes += std::filesystem::file_size(d);

  const process_spec one = p.session("one-date", "\n55\n05.03.1990 anna\nb\n0\n");
  const process_spec three =
      p.session("three-dates", "\n55\n05.03.1990 anna\n21.12.2012 bob\n01.01.2000 eve\nb\n0\n");
  std::vector<std::string> wc = {"wc", "-l"};
  wc.insert(wc.end(), dicts.begin(), dicts.end());
  const process_spec lines{wc, p.dir.string(), "/dev/null", {}};

  const paired_medians vs_wc = run_in_turn(lines, one);
  const paired_medians vs_one = run_in_turn(one, three);
  const auto opens = count_opens(dicts, [&] { run_process(three); });

  std::fprintf(stderr, "cmd55_dicts_bench: four portrait dictionaries, %.1f MB in all; median of %d runs each\n",
               dict_bytes / 1e6, kBenchRuns);
  print_ratio("cmd55_dicts_bench", "'55' put-all, one date", "wc -l over the four", vs_wc, 8.0);
  print_ratio("cmd55_dicts_bench", "'55' put-all, three dates", "one date", vs_one, 1.3);
  for (const std::string& d : dicts)
    std::fprintf(stderr, "cmd55_dicts_bench: three dates opened %s %d time(s) (target 1)\n",
                 std::filesystem::path(d).filename().c_str(), opens.at(d));
  const double one_peak = vs_wc.b_peak * 1024.0, three_peak = vs_one.b_peak * 1024.0;
  std::fprintf(stderr,
               "cmd55_dicts_bench: peak memory: one date %.1f MB = %.2f x the dictionaries, three dates %.1f MB = "
               "%.2f x (target 1.40)\n",
               one_peak / 1e6, one_peak / static_cast<double>(dict_bytes), three_peak / 1e6,
               three_peak / static_cast<double>(dict_bytes));
  return vs_wc.ok && vs_one.ok ? 0 : 1;
}
