// Command '44' typed a line at a time with two 40 MB writable dictionaries: the
// Russian and English noun sets as the program writes them, each grown to 40 MB
// (stamp once, body repeated). Every typed line reads both dictionaries again, as
// the command does, so a line is held to 2.5 x `grep -c -F` of its key records
// over both files, grep's count written to a file. Two lines, each of a Russian
// and an English word: words both dictionaries hold (nothing changes), and new
// words (each line adds one to each file, which the next line then reads).
// Medians and ranges of kBenchRuns rounds, each side run in turn with its peer:
// - held to the target, a line itself: the words pipeline of '44' in this
//   process, on the program folder the real program set up, after a first line
//   (which loads both dictionaries) and a few more (which index them): a line's
//   mean over several of them against a run's mean over a few runs of grep,
//   lines of known words and then lines of new words;
// - beside them, with no target, whole sessions of the real program, output on
//   /dev/null: many lines typed after a first one, less the session that types the
//   first one only, against grep run as many times (on a busy machine a session's
//   noise may hide lines that cost this little), and the first line of a session,
//   which loads both dictionaries.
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

namespace {

constexpr size_t kDictBytes = 40'000'000;
constexpr double kTarget = 2.5;  // x grep -c -F
// Lines typed after the first in a session.
constexpr int kKnownLines = 60;
constexpr int kNewLines = 24;
// In this process: lines of each kind typed before the rounds, lines of each kind
// in a round, and runs of grep in a round.
constexpr int kWarmLines = 20;
constexpr int kKnownPerRound = 1000;
constexpr int kNewPerRound = 10;
constexpr int kGrepsPerRound = 5;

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

// A line of the n-th new Russian and Latin words.
std::string new_line(int n) { return new_word(true, n) + " " + new_word(false, n); }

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

}  // namespace

int main() {
  platform_unbuffer_std_streams();
  bench_program p;
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  const std::string dicts[2] = {p.dict("clean-russian-nouns"), p.dict("english-nouns")};
  std::vector<std::string> known[2];
  for (int i = 0; i < 2; ++i) {
    known[i] = words_of(bench_read(dicts[i]));
    if (known[i].empty() || !grow_dictionary(dicts[i], kDictBytes)) return 1;
  }
  const std::string grown[2] = {bench_read(dicts[0]), bench_read(dicts[1])};
  auto put_back = [&] {
    for (int i = 0; i < 2; ++i) write_bench_file(dicts[i], grown[i]);
  };

  // Lines of a Russian and an English word: the first of a session, one of known
  // words, and new ones, a pair of its own on each line.
  const std::string first = known[0][1] + " " + known[1][1];
  const std::string known_line = known[0][7] + " " + known[1][7];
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
  const char* bench = "cmd44_typed_bench";

  // A line itself, in this process. A first line loads both dictionaries, and a
  // few more index them (a text is looked up by scanning it a few times before it
  // is indexed, once): from then on a session's lines all cost alike. A round
  // types several lines of one kind and runs grep a few times, and the figure is
  // a line's mean against a run's mean: one line of known words takes too little
  // time for one to be told from the machine's noise.
  configure_as(p);
  int done = 1;
  bool ran = true;
  line_seconds(first, &done);
  for (int i = 0; i < kWarmLines; ++i) {
    line_seconds(known_line, &done);
    line_seconds(new_line(kNewLines + i), &done);
  }
  int next_new = kNewLines + kWarmLines;
  auto rounds = [&](int lines, const auto& line_of, const process_spec& peer, std::vector<double>& line_s,
                    std::vector<double>& peer_s) {
    for (int i = -1; i < kBenchRuns; ++i) {
      double s = 0, g = 0;
      for (int n = 0; n < lines; ++n) s += line_seconds(line_of(), &done);
      for (int n = 0; n < kGrepsPerRound; ++n) {
        const process_run r = run_process(peer);
        ran = ran && r.ok;
        g += r.seconds;
      }
      if (i < 0) continue;  // the warm-up
      line_s.push_back(s / lines);
      peer_s.push_back(g / kGrepsPerRound);
    }
  };
  std::vector<double> known_s, new_s, grep_known_s, grep_new_s;
  rounds(kKnownPerRound, [&] { return known_line; }, grep_known, known_s, grep_known_s);
  rounds(kNewPerRound, [&] { return new_line(next_new++); }, grep_new, new_s, grep_new_s);
  put_back();
  std::fprintf(stderr,
               "%s: two dictionaries of %.1f and %.1f MB, lines of a Russian and an English word; medians (ranges) "
               "of %d rounds\n",
               bench, grown[0].size() / 1e6, grown[1].size() / 1e6, kBenchRuns);
  report_peer(bench, "grep -c -F of a line's two records over both dictionaries, a run's mean", grep_known_s);
  bool met = report_figure(bench, "'44', a typed line of known words, a line's mean (its pipeline in this process)",
                           known_s, grep_known_s, "grep", kTarget);
  met = report_figure(bench, "'44', a typed line of new words, a line's mean (its pipeline in this process)", new_s,
                      grep_new_s, "grep", kTarget) &&
        met;

  // Whole sessions of the real program; the session of new words adds them, and
  // the files are put back after it (before program 3 below).
  std::string new_lines;
  for (int n = 0; n < kNewLines; ++n) new_lines += new_line(n) + "\n";
  const process_spec entered = p.session("entered", "\n44\nb\n0\n");
  const process_spec one = p.session("first-line", "\n44\n" + first + "\nb\n0\n");
  const process_spec known_lines =
      p.session("known-lines", "\n44\n" + first + "\n" + typed_times(known_line, kKnownLines) + "b\n0\n");
  const process_spec fresh_lines = p.session("new-lines", "\n44\n" + first + "\n" + new_lines + "b\n0\n");
  // The session of the first line alone runs twice a round: the noise of two sessions.
  const medians_in_turn m = run_all_in_turn({one, known_lines, fresh_lines, one, run_times(grep_known, kKnownLines),
                                             run_times(grep_new, kNewLines), entered, grep_first},
                                            kBenchRuns, [&](size_t k) {
                                              if (k == 3) put_back();
                                            });
  const double noise = noise_of(m.of(0), m.of(3));
  const std::string known_times = std::to_string(kKnownLines), new_times = std::to_string(kNewLines);
  report_peer(bench, "grep run " + known_times + " times", m.of(4));
  report_itself(bench, "'44', a line of known words typed " + known_times + " times (less a session of the first line)",
                less_of(m.of(1), m.of(0)), noise, m.of(4), "grep run " + known_times + " times", 0);
  report_itself(bench, "'44', " + new_times + " lines of new words (less a session of the first line)",
                less_of(m.of(2), m.of(0)), noise, m.of(5), "grep run " + new_times + " times", 0);
  report_figure(bench, "'44', the first line of a session (less a session that enters '44' and leaves)",
                less_of(m.of(0), m.of(6)), m.of(7), "grep once", 0);
  if (!m.ok || !ran || done != 1) std::fprintf(stderr, "%s: a run failed\n", bench);
  return m.ok && ran && done == 1 && met ? 0 : 1;
}
