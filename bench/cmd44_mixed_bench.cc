// Command '44' on a words file where a fifth of the words mix the two alphabets,
// as a user meets it: a whole session of the real program ("file", then ">2") on
// a words file of one long line of 40,000 words of the two writable dictionaries
// (the Russian and English noun sets as the program writes them), every fifth word
// turned into a mixed one of the same byte length; its peer is the same session on
// the clean file of the same size. Each mixed word gets its notice on the screen.
// The dictionarist is off ("dic" in '11'): a clean word then prints least of its
// own, so the notices weigh most. Output on /dev/null;
// medians and ranges of kRounds rounds, the sessions run in turn; the whole
// session is held to 1.1 x, and the line itself beside it: the words file taken
// kItselfLines times in one session, less a session that enters '44' and leaves,
// against the clean file taken as often. Both sessions do like work in the same
// build, so the spare is taken from the 10 % excess (met at <= 1.08 x).
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr int kWords = 40'000;
constexpr int kMixedEvery = 5;
// A session takes about a tenth of a second: more rounds than the least, so that
// the median of a figure this near 1 holds still.
constexpr int kRounds = 3 * kBenchRuns;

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
  for (int n = 0; n < kWords; ++n) {
    const std::string& w = words[rng() % words.size()];
    const char gap = n + 1 == kWords ? '\n' : ' ';
    clean_text += w + gap;
    mixed_text += (n % kMixedEvery == kMixedEvery - 1 ? mixed(w) : w) + gap;
  }
  if (clean_text.size() != mixed_text.size()) return 1;
  if (!write_bench_file(clean.path("molk_to_read"), clean_text) ||
      !write_bench_file(mixed_words.path("molk_to_read"), mixed_text))
    return 1;

  const std::string session = "\n44\nfile\n>2\nb\n0\n";
  const std::string sessions = "\n44\n" + typed_times("file\n>2") + "b\n0\n";
  const medians_in_turn m = run_all_in_turn(
      {clean.session("entered", "\n44\nb\n0\n"), clean.session("words-file", session),
       mixed_words.session("words-file", session), clean.session("words-files", sessions),
       mixed_words.session("words-files", sessions), clean.session("entered", "\n44\nb\n0\n")},
      kRounds);  // '44' entered and left twice a round: the noise of two sessions
  const char* bench = "cmd44_mixed_bench";
  std::fprintf(stderr, "%s: one line of %d words, %.1f MB, one word in %d mixed; medians (ranges) of %d rounds\n",
               bench, kWords, clean_text.size() / 1e6, kMixedEvery, kRounds);
  report_peer(bench, "'44' on the clean line, whole session", m.of(1));
  const bool met = report_figure(bench, "'44' on the line with mixed words, whole session", m.of(2), m.of(1),
                                 "the clean line", 1.1, spare_of::excess);
  const std::string times = std::to_string(kItselfLines) + " times";
  report_itself(bench, "'44' on the line with mixed words itself, taken " + times + " (less '44' entered and left)",
                less_of(m.of(4), m.of(0)), m.of(4), noise_of(m.of(0), m.of(5)), less_of(m.of(3), m.of(0)),
                "the clean line's, taken " + times, 1.1, spare_of::excess, m.of(3));
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench);
  return m.ok && met ? 0 : 1;
}
