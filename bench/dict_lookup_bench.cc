// Builds the key-record index of a 40 MB dictionary of distinct records whole and
// looks up 1,000,000 worked words (half present, half absent) in the dictionary,
// which indexes itself a slice a look-up after its first few; times `wc -l` on the
// same dictionary file as the peer of the index build. Medians of kBenchRuns runs.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "bench_process.h"
#include "bench_timing.h"
#include "words/dict_index.h"
#include "words/loaded_dict.h"

int main() {
  loaded_dict& d = dict_slot(1);
  std::vector<std::string> present;
  std::string text;
  for (int i = 0; text.size() < 40'000'000; ++i) {
    std::string rec = "(i." + std::to_string(1 + i % 9) + "|s." + std::to_string(1 + (i / 9) % 9) + ")--'w" + std::to_string(i) + "'";
    text += rec + "\n";
    if (present.size() < 500'000) present.push_back(rec);
  }
  const std::filesystem::path dir = bench_temp_folder();
  const std::string file = (dir / "dict.txt").string();
  if (!write_bench_file(file, text)) return 1;
  // The index of the whole text at once, as the look-ups come to make it a slice at a time.
  dict_record_index ix;
  const double build = median_seconds([&] { ix = dict_record_index{}; }, [&] { dict_record_index_take_in(ix, text); });
  d.replace(text);
  const double wc = median_process_seconds({{"wc", "-l", file}, ".", "/dev/null", {}});
  std::filesystem::remove_all(dir);
  long found = 0;
  const double look = seconds_of([&] {
    for (int i = 0; i < 500'000; ++i) {
      found += d.contains_record(present[static_cast<size_t>(i)]);
      found += d.contains_record("(i.1|s.1)--'absent" + std::to_string(i) + "'");
    }
  });
  const double mb = d.len() / 1e6;
  std::fprintf(stderr,
               "dict_lookup_bench: %.1f MB dictionary indexed in %.4f s = %.0f MB/s; wc -l: %.4f s = %.0f MB/s; "
               "ratio to wc -l %.2f; 1,000,000 look-ups (%ld found) in %.3f s\n",
               mb, build, mb / build, wc, wc > 0 ? mb / wc : 0.0, wc > 0 ? build / wc : 0.0, found, look);
  return found == 500'000 && wc > 0 ? 0 : 1;
}
