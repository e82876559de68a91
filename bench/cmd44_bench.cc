// Command '44' pipeline: a 5 MB words file (about 700,000 words, many repeated)
// against two 5 MB dictionaries with the dictionarist on; run with stdout on /dev/null.
// Each of the five runs starts from the same dictionary files; the median is reported.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "bench_timing.h"
#include "base/config.h"
#include "base/paths.h"
#include "words/cmd44.h"
#include "words/dict_files.h"

namespace fs = std::filesystem;

int main() {
  fs::path dir = bench_program_folder();
  const char* ru = "абвгдежзиклмнопрстуфхцчшщыэюя";
  auto ru_word = [&](int i) {
    std::string w;
    for (int k = 0; k < 6; ++k) w += std::string(ru + 2 * ((i * 7 + k * 13 + i / 29) % 29), 2);
    return w;
  };
  auto en_word = [](int i) {
    std::string w;
    for (int k = 0; k < 6; ++k) w += static_cast<char>('a' + (i * 5 + k * 11 + i / 26) % 26);
    return w;
  };
  std::string paths[2], texts[2];
  for (int n = 1; n <= 2; ++n) {
    paths[n - 1] = (dir / molk_c0.dicts_folder / (n == 1 ? molk_c0.filename_dict_1 : molk_c0.filename_dict_2)).string();
    std::string& text = texts[n - 1];
    text = dictionarist__dict_header(0, alphabet_by_number(n), n);
    for (int i = 0; text.size() < 5'000'000; ++i) text += "(x.1|y.1)--'" + (n == 1 ? ru_word(i) : en_word(i)) + "'\n";
  }
  std::string words;
  for (int i = 0; words.size() < 5'000'000; ++i) words += (i % 2 ? ru_word(i % 20000) : en_word(i % 20000)) + " ";
  molk_c0.dict_flag = 1;
  molk_c0.words_output_view_flag = 1;
  int done = 1;
  std::string stream;
  const double s = median_seconds(
      [&] {
        for (int n = 0; n < 2; ++n) done &= write_bench_file(paths[n], texts[n]);
        stream = words;
      },
      [&] { done &= decyphrate_one_words_stream(&molk_c0, stream); });
  std::fprintf(stderr, "cmd44_bench: 5 MB stream against two 5 MB dictionaries in %.3f s (median of %d; result %d)\n", s,
               kBenchRuns, done);
  fs::remove_all(dir);
  return done == 1 ? 0 : 1;
}
