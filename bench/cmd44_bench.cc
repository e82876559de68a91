// Command '44' pipeline: a 5 MB words stream (about 700,000 words of 40,000 distinct
// ones, a tenth of them known) against two 5 MB dictionaries of real key records, with
// the dictionarist on and the console unbuffered as the program sets it; run with
// stdout on /dev/null. Each of the five runs starts from the same dictionary files;
// the median is reported.
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "bench_folder.h"
#include "bench_timing.h"
#include "base/config.h"
#include "base/paths.h"
#include "base/platform.h"
#include "numerology/word_encyph.h"
#include "words/cmd44.h"
#include "words/dict_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDistinctPerAlphabet = 20'000;

// Word k of an alphabet (1 Russian, 2 Latin): four letters, k read in base 29 or 26.
std::string word_of(int alphabet, int k) {
  static const std::string ru = "абвгдежзиклмнопрстуфхцчшщыэюя";
  std::string w;
  for (int n = 0; n < 4; ++n, k /= (alphabet == 1 ? 29 : 26))
    w += alphabet == 1 ? ru.substr(2 * static_cast<size_t>(k % 29), 2) : std::string(1, static_cast<char>('a' + k % 26));
  return w;
}

std::string record_of(int alphabet, const std::string& word) {
  word_encyph w{};
  set_field(w.word, word);
  w.alphabet_number = static_cast<uint16_t>(alphabet);
  fill_one_word_encyph(&molk_c0, &w);
  return key_record_of(alphabet_by_number(alphabet), w.subj_sign, w.obj_sign, word);
}

// The stream's word j of an alphabet: every tenth one is in the dictionary (even k),
// the others are not (odd k).
int stream_index(int j) { return j % 10 == 0 ? 2 * j : 2 * j + 1; }

}  // namespace

int main() {
  platform_unbuffer_std_streams();
  fs::path dir = bench_program_folder();
  std::string paths[2], texts[2];
  for (int n = 1; n <= 2; ++n) {
    paths[n - 1] = (dir / molk_c0.dicts_folder / (n == 1 ? molk_c0.filename_dict_1 : molk_c0.filename_dict_2)).string();
    std::string& text = texts[n - 1];
    text = dictionarist__dict_header(0, alphabet_by_number(n), n);
    for (int k = 0; text.size() < 5'000'000; k += 2) text += record_of(n, word_of(n, k)) + "\n";
  }
  std::mt19937 rng(44);
  std::string words;
  std::set<std::string> distinct;
  for (int i = 0; words.size() < 5'000'000; ++i) {
    const int alphabet = 1 + i % 2;
    const std::string w = word_of(alphabet, stream_index(static_cast<int>(rng() % kDistinctPerAlphabet)));
    distinct.insert(w);
    words += w + (i % 12 == 11 ? "\n" : " ");
  }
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
  std::fprintf(stderr,
               "cmd44_bench: %.1f MB stream of %zu distinct words against two %.1f MB dictionaries in %.3f s "
               "(median of %d; result %d)\n",
               words.size() / 1e6, distinct.size(), texts[0].size() / 1e6, s, kBenchRuns, done);
  fs::remove_all(dir);
  return done == 1 && distinct.size() >= 35'000 ? 0 : 1;
}
