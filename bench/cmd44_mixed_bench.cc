// Command '44' on a words file where a fifth of the words mix the two alphabets,
// as a user meets it: a whole session of the real program ("file", then ">2") on
// a 5 MB words file of the words of the two writable dictionaries (the Russian
// and English noun sets as the program writes them), every fifth word turned into
// a mixed one of the same byte length; its peer is the same session on the
// clean file of the same size. Each mixed word gets its notice on the screen.
// The dictionarist is off ("dic" in '11'): a clean word then prints least of its
// own, so the notices weigh most. Output on /dev/null; medians of five, the two
// run in turn.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kStreamBytes = 5'000'000;
constexpr int kMixedEvery = 5;

// The words of the key records of a dictionary text, in order.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> out;
  for (size_t at = text.find(")--'"); at != std::string_view::npos; at = text.find(")--'", at + 1)) {
    const size_t end = text.find('\'', at + 4);
    if (end == std::string_view::npos) break;
    if (end > at + 4) out.emplace_back(text.substr(at + 4, end - at - 4));
  }
  return out;
}

// The word with its last two bytes given to the other alphabet: a Russian
// letter becomes two Latin ones, two Latin letters one Russian letter.
std::string mixed(std::string word) {
  const bool latin = static_cast<unsigned char>(word.back()) < 0x80;
  word.resize(word.size() - 2);
  return word + (latin ? "ж" : "zz");
}

}  // namespace

int main() {
  bench_program clean, mixed_words;
  for (const bench_program* p : {&clean, &mixed_words})
    if (!p->set_up("2\ntk 1 3\n+\nb\n0\n") || !p->set_up("\n11\ndic\n0\n0\n")) return 1;
  std::vector<std::string> words = words_of(bench_read(clean.dict("clean-russian-nouns")));
  for (const std::string& w : words_of(bench_read(clean.dict("english-nouns")))) words.push_back(w);
  // Words long enough to stay words of at least two signs when mixed.
  std::erase_if(words, [](const std::string& w) { return w.size() < 6; });
  if (words.empty()) return 1;

  std::mt19937 rng(4420);
  std::string clean_text, mixed_text;
  for (size_t n = 0; clean_text.size() < kStreamBytes; ++n) {
    const std::string& w = words[rng() % words.size()];
    const char gap = n % 12 == 11 ? '\n' : ' ';
    clean_text += w + gap;
    mixed_text += (n % kMixedEvery == kMixedEvery - 1 ? mixed(w) : w) + gap;
  }
  if (clean_text.size() != mixed_text.size()) return 1;
  if (!write_bench_file(clean.path("molk_to_read"), clean_text) ||
      !write_bench_file(mixed_words.path("molk_to_read"), mixed_text))
    return 1;

  const std::string session = "\n44\nfile\n>2\nb\n0\n";
  const paired_medians m = run_in_turn(clean.session("words-file", session), mixed_words.session("words-file", session));
  std::fprintf(stderr, "cmd44_mixed_bench: %.1f MB words files, one word in %d mixed; median of %d runs each\n",
               clean_text.size() / 1e6, kMixedEvery, kBenchRuns);
  print_ratio("cmd44_mixed_bench", "'44' on the file with mixed words", "'44' on the clean file", m, 1.1);
  print_peaks("cmd44_mixed_bench", "the mixed words", "the clean words", m);
  return m.ok ? 0 : 1;
}
