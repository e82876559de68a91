// Command '45': one key-pair query over four 40 MB dictionaries; run with stdout on /dev/null.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "base/config.h"
#include "words/cmd45.h"
#include "words/dict_files.h"

namespace fs = std::filesystem;

int main() {
  fs::path dir = bench_program_folder();
  const char* names[4] = {"d1", "d2", "d3", "d4"};
  for (int n = 0; n < 4; ++n) {
    std::string text = dictionarist__dict_header(1, alphabet_by_number(2), 2);
    for (int i = 0; text.size() < 40'000'000; ++i)
      text += "(i." + std::to_string(1 + i % 9) + "|s." + std::to_string(1 + (i / 9) % 9) + ")--'w" + std::to_string(i) + "'\n";
    std::ofstream(dir / molk_c0.dicts_folder / names[n], std::ios::binary) << text;
  }
  set_field(molk_c0.filename_dict_1, "d1");
  set_field(molk_c0.filename_dict_2, "d2");
  set_field(molk_c0.filename_readonly_dict_1, "d3");
  set_field(molk_c0.filename_readonly_dict_2, "d4");
  molk_c0.alphabet_for_dict_1 = molk_c0.alphabet_for_dict_2 = 2;
  set_field(molk_c0.dicts_to_search, "1 2 3 4 ");
  molk_c0.words_output_view_flag = 1;
  std::vector<query_entry> entries{{"4", "5", ""}};
  auto t0 = std::chrono::steady_clock::now();
  search_in_dictionaries(query_ask::search, entries, &molk_c0);
  auto t1 = std::chrono::steady_clock::now();
  std::fprintf(stderr, "cmd45_bench: key pair 4-5 over four 40 MB dictionaries in %.3f s (loading included)\n",
               std::chrono::duration<double>(t1 - t0).count());
  fs::remove_all(dir);
  return 0;
}
