// Loads four 40 MB portrait dictionaries (Russian, English, Greek and Hebrew
// keys) as command '55' does before a date, and indexes them: the key index that
// the portraits take their words from and the record index of the dictionary
// look-ups. Reports each step and the whole, the median of three runs.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "numerology/alphabet.h"
#include "base/config.h"
#include "words/dict_stamp.h"
#include "words/loaded_dict.h"
#include "words/portrait_dicts.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr int kRuns = 3;

const char* const kBorderOpen = ".-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.\n";
const char* const kBorderClose = "`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`-`\n\n\n";

// A stamped dictionary of about kDictBytes: groups of key records in key order,
// every other record with an annotation as the embedded lexicons carry.
std::string dictionary_text(int alphabet) {
  const alphabet_record* a = alphabet_by_number(alphabet);
  std::string t = dictionarist__dict_header(0, a, alphabet) + "\n";
  t.reserve(kDictBytes + 4096);
  const int letters = std::max<int>(a->letter_count, 2);
  unsigned counter = 0;
  size_t group_end = t.size();
  for (int s = 1; s <= 9; ++s)
    for (int o = 1; o <= 9; ++o) {
      t += kBorderOpen;
      group_end += (kDictBytes - group_end) / static_cast<size_t>(82 - ((s - 1) * 9 + o));
      for (; t.size() + 200 < group_end; ++counter) {
        std::string word;
        for (unsigned v = counter + 1000; v > 0; v /= static_cast<unsigned>(letters))
          word += a->letters[1 + v % static_cast<unsigned>(letters)];
        t += "(" + std::string(a->subj_key) + "." + std::to_string(s) + "|" + a->obj_key + "." + std::to_string(o) +
             ")--'" + word + "'";
        if (counter % 2) t += "-«< (G" + std::to_string(counter) + ")-«" + word + "»-[x] >»-";
        t += "\n";
      }
      t += kBorderClose;
    }
  return t;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  const std::filesystem::path folder = bench_program_folder();
  char* names[4] = {molk_c0.filename_portrait_dict_1, molk_c0.filename_portrait_dict_2,
                    molk_c0.filename_portrait_dict_3, molk_c0.filename_portrait_dict_4};
  size_t total_bytes = 0;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "bench-dict-" + std::to_string(i + 1);
    copy_to_field(names[i], sizeof molk_c0.filename_portrait_dict_1, name);
    const std::string text = dictionary_text(i + 1);
    total_bytes += text.size();
    std::FILE* f = std::fopen((folder / molk_c0.dicts_folder / name).c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) return 1;
    std::fclose(f);
  }
  set_field(molk_c0.portrait_dicts, "1234");

  std::vector<double> load, keys, records, whole;
  size_t words = 0;
  for (int run = 0; run < kRuns; ++run) {
    // Each run starts from empty slots, as after start-up; emptying them is not timed.
    for (int i = 1; i <= 4; ++i) dict_slot(i).replace(std::string());
    const auto t0 = std::chrono::steady_clock::now();
    upload_portrait_dicts(&molk_c0);
    const double t_load = seconds_since(t0);
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 1; i <= 4; ++i) {
      const alphabet_record* a = alphabet_by_number(molk_c0.portrait_dict_alphabets[i]);
      if (!a) return 1;
      words += dict_slot(i).key_words(a->subj_key, a->obj_key, 5, 5).size();
    }
    const double t_keys = seconds_since(t1);
    const auto t2 = std::chrono::steady_clock::now();
    for (int i = 1; i <= 4; ++i) words += dict_slot(i).contains_record("(x.1|y.1)--'none'");
    const double t_records = seconds_since(t2);
    load.push_back(t_load);
    keys.push_back(t_keys);
    records.push_back(t_records);
    whole.push_back(t_load + t_keys + t_records);
  }
  std::fprintf(stderr,
               "portrait_dicts_bench: four dictionaries, %.1f MB in all (median of %d): load with stamps %.3f s, "
               "key index %.3f s, record index %.3f s; load and key index %.3f s; all %.3f s (%zu words)\n",
               total_bytes / 1e6, kRuns, median(load), median(keys), median(records), median(load) + median(keys),
               median(whole), words);
  std::filesystem::remove_all(folder);
  return 0;
}
