// Command '44' typed a line at a time with two 40 MB writable dictionaries: the
// Russian and English noun sets as the program writes them, each grown to 40 MB
// (stamp once, body repeated), put back after a run that added to them. Every
// typed line reads both dictionaries again, as the command does, so a line is held
// to 2.5 x `grep -c -F` of its key records over both files, grep's count written
// to a file. Whole sessions of the real program, output on /dev/null, medians and
// ranges of kBenchRuns rounds run in turn. A line is measured as itself: many
// lines typed after a first one, less the session that types the first one only,
// against grep run as many times. Two lines, each of a Russian and an English
// word: words both dictionaries hold (nothing changes), and new words each time
// (each line adds one to each file, which the next line then reads). Beside them,
// with no target, the first line of a session, which loads both dictionaries.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"
#include "base/config.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "words/dict_files.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr double kTarget = 2.5;  // x grep -c -F
// Lines typed after the first: a line of known words costs so little beside a
// session that a dozen of them stay within the noise of two sessions on a busy
// machine, so it is typed more often.
constexpr int kKnownLines = 60;
constexpr int kNewLines = 24;

// The words of the key records of a dictionary text, in order.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> out;
  for (size_t at = text.find(")--'"); at != std::string_view::npos; at = text.find(")--'", at + 1)) {
    const size_t end = text.find('\'', at + 4);
    if (end == std::string_view::npos) break;
    out.emplace_back(text.substr(at + 4, end - at - 4));
  }
  return out;
}

// The key record '44' makes of a word in an alphabet.
std::string record_of(const std::string& word, int alphabet) {
  word_encyph w{};
  set_field(w.word, word);
  w.alphabet_number = static_cast<uint16_t>(alphabet);
  fill_one_word_encyph(&molk_c0, &w);
  return key_record_of(alphabet_by_number(alphabet), w.subj_sign, w.obj_sign, word);
}

// A word no dictionary holds, the n-th of its kind: a Russian or a Latin stem and
// two letters for n.
std::string new_word(bool russian, int n) {
  static const std::string ru = "абвгдежзиклмнопрстуфхцчшщыэюя";
  if (!russian) return std::string("qqz") + static_cast<char>('a' + n / 26 % 26) + static_cast<char>('a' + n % 26);
  return "щщъ" + ru.substr(2 * static_cast<size_t>(n / 29 % 29), 2) + ru.substr(2 * static_cast<size_t>(n % 29), 2);
}

}  // namespace

int main() {
  bench_program p;
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  const std::string dicts[2] = {p.dict("clean-russian-nouns"), p.dict("english-nouns")};
  std::vector<std::string> known[2];
  for (int i = 0; i < 2; ++i) {
    known[i] = words_of(bench_read(dicts[i]));
    if (known[i].empty() || !grow_dictionary(dicts[i], kDictBytes)) return 1;
  }
  const std::string grown[2] = {bench_read(dicts[0]), bench_read(dicts[1])};
  // The session of new words adds them: the files are put back after it (program 2 below).
  auto restore = [&](size_t k) {
    if (k != 3) return;
    for (int i = 0; i < 2; ++i) write_bench_file(dicts[i], grown[i]);
  };

  // Lines of a Russian and an English word: the first of a session, one of known
  // words, and new ones, a pair of its own on each line.
  const std::string first = known[0][1] + " " + known[1][1];
  const std::string known_line = known[0][7] + " " + known[1][7];
  std::string new_lines;
  for (int n = 0; n < kNewLines; ++n) new_lines += new_word(true, n) + " " + new_word(false, n) + "\n";
  const process_spec entered = p.session("entered", "\n44\nb\n0\n");
  const process_spec one = p.session("first-line", "\n44\n" + first + "\nb\n0\n");
  const process_spec known_lines =
      p.session("known-lines", "\n44\n" + first + "\n" + typed_times(known_line, kKnownLines) + "b\n0\n");
  const process_spec fresh_lines = p.session("new-lines", "\n44\n" + first + "\n" + new_lines + "b\n0\n");
  // grep's count of a line's records over both dictionaries, into a file; a line of
  // new words is counted before it is added (none found: grep ends with 1).
  auto grep = [&](const std::string& ru, const std::string& en) {
    process_spec s{{"grep", "-c", "-F", "-e", record_of(ru, 1), "-e", record_of(en, 2), dicts[0], dicts[1]},
                   p.dir.string(), "/dev/null", {}, p.path("grep-count")};
    s.most_ok_status = 1;
    return s;
  };
  const process_spec grep_known = grep(known[0][7], known[1][7]);
  const process_spec grep_new = grep(new_word(true, 0), new_word(false, 0));
  const process_spec grep_first = grep(known[0][1], known[1][1]);
  // The session of the first line alone runs twice a round: the noise of two sessions.
  const medians_in_turn m = run_all_in_turn({one, known_lines, fresh_lines, one, run_times(grep_known, kKnownLines),
                                             run_times(grep_new, kNewLines), entered, grep_first},
                                            kBenchRuns, restore);

  const char* bench = "cmd44_typed_bench";
  std::fprintf(stderr,
               "%s: two dictionaries of %.1f and %.1f MB, lines of a Russian and an English word; medians (ranges) "
               "of %d rounds\n",
               bench, grown[0].size() / 1e6, grown[1].size() / 1e6, kBenchRuns);
  const double noise = noise_of(m.of(0), m.of(3));
  const std::string known_times = std::to_string(kKnownLines), new_times = std::to_string(kNewLines);
  report_peer(bench, "grep -c -F of a line's two records over both dictionaries, run " + known_times + " times", m.of(4));
  bool met = report_itself(bench,
                           "'44', a line of known words typed " + known_times + " times (less a session of the first line)",
                           less_of(m.of(1), m.of(0)), noise, m.of(4), "grep run " + known_times + " times", kTarget);
  met = report_itself(bench, "'44', " + new_times + " lines of new words (less a session of the first line)",
                      less_of(m.of(2), m.of(0)), noise, m.of(5), "grep run " + new_times + " times", kTarget) &&
        met;
  report_figure(bench, "'44', the first line of a session (less a session that enters '44' and leaves)",
                less_of(m.of(0), m.of(6)), m.of(7), "grep once", 0);
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench);
  return m.ok && met ? 0 : 1;
}
