// Command '44' typed a line at a time with two 40 MB writable dictionaries: the
// Russian and English noun sets as the program writes them, each grown to 40 MB
// (stamp once, body repeated). Every typed line reads both dictionaries again, as
// the command does, so every line is held to 2.5 x `grep -c -F` of its key records
// over both files, grep's count written to a file.
// - Every line timed, in this process: the words pipeline of '44' on the program
//   folder the real program set up, a session of lines a round: the first line
//   of the session (20 known English words; both dictionaries read for the first
//   time), lines of a known Russian and a known English word, lines of a new Russian
//   and a new English word (each adds one to each file, which the next line reads
//   again), and, after another program rewrote both files, the line after it and
//   more known lines. Each line against the mean of a few runs of grep of its kind
//   in the same round; the figures are the worst line of a round, the median line,
//   the first line, the line after the rewrite and the lines of new words, each a
//   median (range) over the rounds.
// - Beside them, whole sessions of the real program, output on /dev/null: many lines
//   typed after a first one, less the session that types the first one only, against
//   grep run as many times (judged by the whole session where the lines stand within
//   two sessions' noise); and the peak memory of a session whose lines add words
//   against the two texts.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_dicts.h"
#include "bench_process.h"
#include "bench_sessions.h"
#include "base/config.h"
#include "numerology/alphabet.h"
#include "numerology/word_encyph.h"
#include "options/config_defaults.h"
#include "words/cmd44.h"
#include "words/dict_files.h"
#include "words/loaded_dict.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr double kTarget = 2.5;      // x grep -c -F
constexpr double kPeakTarget = 1.6;  // x the two texts
// A session in this process: lines of known words, then of new words, then known
// again; the rewrite; the line after it, then known lines again.
constexpr int kFirstWords = 20;
constexpr int kKnownLines = 40;
constexpr int kNewLines = 10;
constexpr int kKnownAfterNew = 10;
constexpr int kKnownAfterRewrite = 20;
constexpr int kGrepsPerRound = 3;
// Whole sessions of the real program: lines typed after a first one.
constexpr int kSessionKnownLines = 60;
constexpr int kSessionNewLines = 24;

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

// This process's configuration as the set-up program folder's: its two writable
// dictionaries recorded in, the words shown by their key records, no log.
void configure_as(const bench_program& p) {
  set_field(molk_c0.exec_path, p.dir.string() + "/");
  init_molk_screen_sizing_to_default(&molk_c0);
  molk_c0.screen_mode = 2;
  init_molk_config_to_default(&molk_c0);
  molk_c0.menu_lang_flag = 1;
  set_field(molk_c0.dicts_folder, "molk-dicts");
  set_field(molk_c0.filename_dict_1, "clean-russian-nouns");
  set_field(molk_c0.filename_dict_2, "english-nouns");
  molk_c0.alphabet_for_dict_1 = 1;
  molk_c0.alphabet_for_dict_2 = 2;
  molk_c0.dict_flag = 1;
  molk_c0.log_flag = 0;
  molk_c0.words_output_view_flag = 1;
  molk_c0.write_to_file_flag = 0;
}

// One typed line through the words pipeline, its output thrown away; its seconds.
double line_seconds(const std::string& line, int* done) {
  std::string words = line;
  double s = 0;
  quietly([&] { s = seconds_of([&] { *done &= decyphrate_one_words_stream(&molk_c0, words); }); });
  return s;
}

// The kinds of lines, each with a grep of its own.
enum line_kind { first_line, known_line, new_line, kKinds };

// One timed line of a round.
struct timed_line {
  line_kind kind;
  double seconds;
  bool after_rewrite;
};

// The figures of the rounds, each a line's seconds beside its grep's.
struct line_figure {
  std::vector<double> seconds, grep;
  void add(double s, double g) {
    seconds.push_back(s);
    grep.push_back(g);
  }
};

// A text of the same length as text with one word changed: what another program's
// rewrite in place leaves, all of it read again and none of it as it was at its place.
std::string rewritten(std::string text) {
  const size_t at = text.find(")--'", text.size() / 2);
  if (at != std::string::npos && text[at + 4] != '\'') text[at + 4] = text[at + 4] == 'q' ? 'x' : 'q';
  return text;
}

}  // namespace

int main() {
  platform_unbuffer_std_streams();
  bench_program p;
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  const std::string dicts[2] = {p.dict("clean-russian-nouns"), p.dict("english-nouns")};
  std::vector<std::string> known[2];
  for (int i = 0; i < 2; ++i) {
    known[i] = words_of(bench_read(dicts[i]));
    if (known[i].size() < 200 || !grow_dictionary(dicts[i], kDictBytes)) return 1;
  }
  const std::string grown[2] = {bench_read(dicts[0]), bench_read(dicts[1])};
  const double texts_bytes = static_cast<double>(grown[0].size() + grown[1].size());
  auto put_back = [&] {
    for (int i = 0; i < 2; ++i) write_bench_file(dicts[i], grown[i]);
  };
  configure_as(p);
  const char* bench = "cmd44_typed_bench";

  // The lines: 20 known English words first, then a known Russian and a known
  // English word a line (another pair each line), or a new pair.
  std::string first;
  std::vector<std::string> first_records;
  for (int i = 0; i < kFirstWords; ++i) {
    const std::string& w = known[1][static_cast<size_t>(7 + 41 * i) % known[1].size()];
    first += (i ? " " : "") + w;
    first_records.push_back(record_of(w, 2));
  }
  auto known_pair = [&](int n) {
    const size_t k = static_cast<size_t>(3 + 17 * n);
    return known[0][k % known[0].size()] + " " + known[1][k % known[1].size()];
  };
  auto new_pair = [&](int n) { return new_word(true, n) + " " + new_word(false, n); };
  // grep's count of a line's records over both dictionaries, into a file; a line of
  // new words is counted before it is added (none found: grep ends with 1).
  auto grep = [&](const std::vector<std::string>& records) {
    process_spec s{{"grep", "-c", "-F"}, p.dir.string(), "/dev/null", {}, p.path("grep-count")};
    for (const std::string& r : records) s.argv.insert(s.argv.end(), {"-e", r});
    s.argv.insert(s.argv.end(), {dicts[0], dicts[1]});
    s.most_ok_status = 1;
    return s;
  };
  const process_spec greps[kKinds] = {
      grep(first_records),
      grep({record_of(known[0][3], 1), record_of(known[1][3], 2)}),
      grep({record_of(new_word(true, 0), 1), record_of(new_word(false, 0), 2)}),
  };

  // Every line of a session, round by round; a round starts from no dictionary read.
  int done = 1;
  bool ran = true;
  int next_new = 0;
  line_figure worst, median, first_fig, after_rewrite, new_fig, known_fig;
  for (int round = -1; round < kBenchRuns; ++round) {
    put_back();
    dict_slot(1).replace("");
    dict_slot(2).replace("");
    std::vector<timed_line> lines;
    auto type = [&](line_kind kind, const std::string& line, bool after) {
      lines.push_back({kind, line_seconds(line, &done), after});
    };
    type(first_line, first, false);
    for (int i = 0; i < kKnownLines; ++i) type(known_line, known_pair(i), false);
    for (int i = 0; i < kNewLines; ++i) type(new_line, new_pair(next_new++), false);
    for (int i = 0; i < kKnownAfterNew; ++i) type(known_line, known_pair(kKnownLines + i), false);
    for (int i = 0; i < 2; ++i) write_bench_file(dicts[i], rewritten(grown[i]));
    for (int i = 0; i <= kKnownAfterRewrite; ++i) type(known_line, known_pair(i), i == 0);
    double g[kKinds] = {};
    for (int n = 0; n < kGrepsPerRound; ++n)
      for (int k = 0; k < kKinds; ++k) {
        const process_run r = run_process(greps[k]);
        ran = ran && r.ok;
        g[k] += r.seconds / kGrepsPerRound;
      }
    if (round < 0) continue;  // the warm-up
    // Each line's ratio to its grep; the worst line and the median line of the round.
    std::vector<std::pair<double, size_t>> ratios;
    std::vector<std::pair<double, size_t>> new_ratios, known_ratios;
    for (size_t i = 0; i < lines.size(); ++i) {
      const double r = lines[i].seconds / g[lines[i].kind];
      ratios.push_back({r, i});
      if (lines[i].kind == new_line) new_ratios.push_back({r, i});
      if (lines[i].kind == known_line) known_ratios.push_back({r, i});
      if (lines[i].kind == first_line) first_fig.add(lines[i].seconds, g[first_line]);
      if (lines[i].after_rewrite) after_rewrite.add(lines[i].seconds, g[known_line]);
    }
    auto add_at = [&](line_figure& f, std::vector<std::pair<double, size_t>> v, bool worst_one) {
      std::sort(v.begin(), v.end());
      const timed_line& l = lines[v[worst_one ? v.size() - 1 : v.size() / 2].second];
      f.add(l.seconds, g[l.kind]);
    };
    add_at(worst, ratios, true);
    add_at(median, ratios, false);
    add_at(new_fig, new_ratios, false);
    add_at(known_fig, known_ratios, false);
  }
  put_back();
  const int per_session = 1 + kKnownLines + kNewLines + kKnownAfterNew + 1 + kKnownAfterRewrite;
  std::fprintf(stderr,
               "%s: two dictionaries of %.1f and %.1f MB; a session of %d typed lines a round, each line timed "
               "(its pipeline in this process) against grep -c -F of its records over both files; medians "
               "(ranges) of %d rounds\n",
               bench, grown[0].size() / 1e6, grown[1].size() / 1e6, per_session, kBenchRuns);
  report_peer(bench, "grep of the first line's 20 records, a run's mean", first_fig.grep);
  report_peer(bench, "grep of a line's two records, a run's mean", known_fig.grep);
  bool met = report_figure(bench, "the worst typed line of a session", worst.seconds, worst.grep, "grep", kTarget);
  met = report_figure(bench, "the median typed line of a session", median.seconds, median.grep, "grep", kTarget) && met;
  met = report_figure(bench, "the first line, 20 known English words", first_fig.seconds, first_fig.grep, "grep",
                      kTarget) &&
        met;
  met = report_figure(bench, "the line after another program rewrote both files", after_rewrite.seconds,
                      after_rewrite.grep, "grep", kTarget) &&
        met;
  met = report_figure(bench, "a line of known words, the median of a session's", known_fig.seconds, known_fig.grep,
                      "grep", kTarget) &&
        met;
  met = report_figure(bench, "a line of new words, the median of a session's", new_fig.seconds, new_fig.grep, "grep",
                      kTarget) &&
        met;

  // Whole sessions of the real program; a session of new words adds them, and the
  // files are put back before each.
  std::string new_lines;
  for (int n = 0; n < kSessionNewLines; ++n) new_lines += new_pair(n) + "\n";
  std::string three_new[2];
  for (int i = 0; i < 2; ++i)
    for (int n = 0; n < 3; ++n) three_new[i] += (n ? " " : "") + new_word(false, 900 + 3 * i + n);
  const std::string one_known = known_pair(0);
  const process_spec entered = p.session("entered", "\n44\nb\n0\n");
  const process_spec one = p.session("first-line", "\n44\n" + first + "\nb\n0\n");
  const process_spec known_lines =
      p.session("known-lines", "\n44\n" + first + "\n" + typed_times(one_known, kSessionKnownLines) + "b\n0\n");
  const process_spec fresh_lines = p.session("new-lines", "\n44\n" + first + "\n" + new_lines + "b\n0\n");
  // The peak of a session whose lines add words, as the first line of 20 known words
  // and two lines of three new English words each.
  const process_spec adding =
      p.session("adding", "\n44\n" + first + "\n" + three_new[0] + "\n" + three_new[1] + "\nb\n0\n");
  const process_spec grep_known = grep({record_of(known[0][3], 1), record_of(known[1][3], 2)});
  // The session of the first line alone runs twice a round: the noise of two sessions.
  const medians_in_turn m = run_all_in_turn({one, known_lines, fresh_lines, one, run_times(grep_known, kSessionKnownLines),
                                             run_times(greps[new_line], kSessionNewLines), entered, greps[first_line],
                                             adding},
                                            kBenchRuns, [&](size_t) { put_back(); });
  put_back();
  const double noise = noise_of(m.of(0), m.of(3));
  const std::string known_times = std::to_string(kSessionKnownLines), new_times = std::to_string(kSessionNewLines);
  report_peer(bench, "grep run " + known_times + " times", m.of(4));
  met = report_itself(bench, "whole sessions: a line of known words typed " + known_times +
                                 " times (less a session of the first line)",
                      less_of(m.of(1), m.of(0)), m.of(1), noise, m.of(4), "grep run " + known_times + " times",
                      kTarget) &&
        met;
  met = report_itself(bench, "whole sessions: " + new_times + " lines of new words (less a session of the first line)",
                      less_of(m.of(2), m.of(0)), m.of(2), noise, m.of(5), "grep run " + new_times + " times",
                      kTarget) &&
        met;
  report_figure(bench, "whole sessions: the first line (less a session that enters '44' and leaves)",
                less_of(m.of(0), m.of(6)), m.of(7), "grep once", 0);
  const long peak = m.peaks_kb[8], known_peak = m.peaks_kb[1];
  const double peak_ratio = peak * 1024.0 / texts_bytes;
  const bool peak_met = peak > 0 && peak_ratio <= kPeakTarget;
  std::fprintf(stderr,
               "%s: peak memory of a session of the 20 known words and two lines of three new English words: %s = "
               "%.2f x the two texts (%.1f MB); target %.2f x: %s\n",
               bench, peak_text(peak).c_str(), peak_ratio, texts_bytes / 1e6, kPeakTarget, peak_met ? "MET" : "MISSED");
  std::fprintf(stderr, "%s: peak memory of a session of %s lines of known words: %s = %.2f x the two texts\n", bench,
               known_times.c_str(), peak_text(known_peak).c_str(), known_peak * 1024.0 / texts_bytes);
  met = met && peak_met;
  if (!m.ok || !ran || done != 1) std::fprintf(stderr, "%s: a run failed\n", bench);
  return m.ok && ran && done == 1 && met ? 0 : 1;
}
