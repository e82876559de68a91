// Command '44' on a words file, as a user meets it: a whole session of the real
// program ("file", then ">2") on a 5 MB words file of 39,948 distinct words, with
// the Russian and English noun sets as the program writes them as the two
// writable dictionaries (restored before every run). Output on /dev/null; medians
// and ranges of kBenchRuns rounds, in turn with an awk pass that collects the
// distinct words of the same file, held to 4 x awk. Afterwards each dictionary
// must have gained exactly the new words of its alphabet, in the order they first
// appear.
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kStreamBytes = 5'000'000;
constexpr size_t kDistinct = 39'948;
constexpr double kTarget = 4.0;  // x awk
constexpr std::string_view kRussianLetters = "абвгдежзиклмнопрстуфхцчшщыэюя";
constexpr std::string_view kLatinLetters = "abcdefghijklmnopqrstuvwxyz";

bool latin(const std::string& word) { return static_cast<unsigned char>(word[0]) < 0x80; }

// A letter of the word's alphabet: Russian letters are two bytes each.
std::string letter(const std::string& word, size_t n) {
  return latin(word) ? std::string(1, kLatinLetters[n % kLatinLetters.size()])
                     : std::string(kRussianLetters.substr(2 * (n % (kRussianLetters.size() / 2)), 2));
}

// kDistinct words: the words of both dictionaries and words made from them with two
// more letters of their alphabet, in a fixed shuffled order.
std::vector<std::string> distinct_words(const std::vector<std::string>& known) {
  std::vector<std::string> words;
  std::set<std::string> seen;
  for (const std::string& w : known)
    if (!w.empty() && seen.insert(w).second) words.push_back(w);
  for (size_t i = 0; words.size() < kDistinct; ++i) {
    const std::string& base = words[i % known.size()];
    const std::string w = base + letter(base, i / known.size()) + letter(base, i / known.size() / 29 + i);
    if (seen.insert(w).second) words.push_back(w);
  }
  std::shuffle(words.begin(), words.end(), std::mt19937(44));
  return words;
}

// A stream of kStreamBytes: every ninth word is one not seen yet, the others are
// drawn again from those seen, the early ones more often.
std::string words_stream(const std::vector<std::string>& distinct) {
  std::mt19937 rng(4444);
  std::string stream;
  size_t next = 0;
  for (size_t n = 0; stream.size() < kStreamBytes || next < distinct.size(); ++n) {
    const bool fresh = next < distinct.size() && (n % 9 == 0 || next == 0);
    const size_t pick = fresh ? next++ : (rng() % next) * (rng() % next) / next;
    stream += distinct[pick];
    stream += n % 12 == 11 ? '\n' : ' ';
  }
  return stream;
}

}  // namespace

int main() {
  bench_program p;
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  const std::string dicts[2] = {p.dict("clean-russian-nouns"), p.dict("english-nouns")};
  const std::string before[2] = {bench_read(dicts[0]), bench_read(dicts[1])};
  std::vector<std::string> known = words_of(before[0]);
  for (const std::string& w : words_of(before[1])) known.push_back(w);
  const std::vector<std::string> distinct = distinct_words(known);
  const std::string stream = words_stream(distinct);
  // The words file that ">2" takes.
  const std::string words_file = p.path("molk_to_read");
  if (!write_bench_file(words_file, stream)) return 1;

  // What each dictionary must gain: its alphabet's new words in the order they first appear.
  std::vector<std::string> expected[2];
  {
    std::set<std::string> had(known.begin(), known.end()), first;
    size_t at = 0;
    while (at < stream.size()) {
      const size_t end = stream.find_first_of(" \n", at);
      const std::string w = stream.substr(at, end - at);
      at = end + 1;
      if (!w.empty() && first.insert(w).second && !had.count(w)) expected[latin(w) ? 1 : 0].push_back(w);
    }
  }

  const process_spec awk{{"awk", "{for (i = 1; i <= NF; i++) if (!($i in seen)) { seen[$i] = 1; print $i } }",
                          words_file},
                         p.dir.string(),
                         "/dev/null",
                         {}};
  const process_spec session = p.session("words-file", "\n44\nfile\n>2\nb\n0\n");
  auto restore = [&] {
    for (int i = 0; i < 2; ++i) write_bench_file(dicts[i], before[i]);
  };
  const paired_medians m = run_in_turn(awk, session, [] {}, restore);

  bool gained = true;
  for (int i = 0; i < 2; ++i) {
    const std::string after = bench_read(dicts[i]);
    const bool kept = after.compare(0, before[i].size(), before[i]) == 0;
    const std::vector<std::string> added = words_of(std::string_view(after).substr(kept ? before[i].size() : 0));
    gained = gained && kept && added == expected[i];
    std::fprintf(stderr, "cmd44_file_bench: dictionary %d gained %zu words, %zu expected, %s\n", i + 1, added.size(),
                 expected[i].size(), kept && added == expected[i] ? "the same in the same order" : "NOT THE SAME");
  }
  std::fprintf(stderr, "cmd44_file_bench: %.1f MB words file of %zu distinct words; median of %d runs each\n",
               stream.size() / 1e6, distinct.size(), kBenchRuns);
  const bool met =
      print_ratio("cmd44_file_bench", "'44' on the words file", "awk collecting the distinct words", m, kTarget);
  std::fprintf(stderr, "cmd44_file_bench: peak memory %s\n", peak_text(m.b_peak).c_str());
  return met && gained ? 0 : 1;
}
