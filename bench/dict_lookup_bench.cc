// Looks up 1,000,000 worked words (half present, half absent) in a 40 MB
// dictionary through the key-record index.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/buffers.h"
#include "words/dict_index.h"

int main() {
  out_buf& d = dict_buf[1];
  std::vector<std::string> present;
  for (int i = 0; d.len() < 40'000'000; ++i) {
    std::string rec = "(i." + std::to_string(1 + i % 9) + "|s." + std::to_string(1 + (i / 9) % 9) + ")--'w" + std::to_string(i) + "'";
    d.append(rec + "\n");
    if (present.size() < 500'000) present.push_back(rec);
  }
  auto t_index = std::chrono::steady_clock::now();
  dict_contains_record(d, present[0]);  // the index is built with the loaded text
  auto t0 = std::chrono::steady_clock::now();
  long found = 0;
  for (int i = 0; i < 500'000; ++i) {
    found += dict_contains_record(d, present[static_cast<size_t>(i)]);
    found += dict_contains_record(d, "(i.1|s.1)--'absent" + std::to_string(i) + "'");
  }
  auto t1 = std::chrono::steady_clock::now();
  std::fprintf(stderr, "dict_lookup_bench: %.1f MB dictionary indexed in %.3f s; 1,000,000 look-ups (%ld found) in %.3f s\n",
               d.len() / 1e6, std::chrono::duration<double>(t0 - t_index).count(), found,
               std::chrono::duration<double>(t1 - t0).count());
  return found == 500'000 ? 0 : 1;
}
