// Edits of command '77' on the large cartotheque (24,000 records in 80 lists of
// 300, about 8 MB; see bench_cartotheque.h) and one empty list added to it by "nl:"
// as a user adds one: whole sessions of the real program adding one record to the
// empty list ("ad 81", the record, back), deleting one record ("del 40: 150") and
// adding a list ("nl: Mine"), each made through the whole-file door (the file read
// once, a reserve copy of it made, but by "nl", and the file written anew). An
// edit's own time is a session making it several times less the session that
// enters '77' and leaves it, against `cp F a; cp F b; sync a b` (two copies of the
// file, both flushed to disk: what an edit must do at the least, a reserve copy and
// a new file) run as many times, held to 1.5 x: one edit is no larger than the
// noise of two sessions on a busy machine. Its peak memory, the program's own, is held to
// 2.5 x the file. A session of one edit is shown beside, against one run of cp. The file is put back
// before every run (an edit puts a new file in its place: the old one is kept
// under a second name and copied back, as the program does not write anew a file
// with a second name), and the reserve copies and the peer's copies are removed. Both builds (molk-plain, then molk); in each round every
// session and the peer run in turn, output on /dev/null; medians and ranges of
// kBenchRuns rounds. The session that enters and leaves runs twice a round: the
// largest difference of the two is the noise of two sessions, and an edit's own
// time is a figure only when it stands above it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "bench_cartotheque.h"
#include "bench_process.h"
#include "bench_sessions.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTarget = 1.5;        // x the two copies flushed
constexpr double kPeakTarget = 2.5;    // x the file
const std::string kRecord = "03 11 1987 Qz Hidden";
const std::string kAddedLine = "\n- 03.11.1987 : Qz Hidden \n";

// One edit: what it is called, what the session types after entering '77' to make
// it, whether it makes a reserve copy ("nl" makes none), and how many times a
// session makes it for its own figure (the file takes 90 lists at most, and holds 81).
struct edit_case {
  const char* what;
  std::string typed;
  bool backs_up;
  int times;
};

// Removes the reserve copies of the cartotheque.
void remove_backups(const bench_program& p) {
  for (const fs::directory_entry& e : fs::directory_iterator(p.path("molk-cartotheques")))
    if (e.path().filename().string().find("-(bkup)") != std::string::npos) fs::remove(e.path());
}

// The sessions of one build against their peer; false when a run failed, an edit
// did not do what it should or a target is missed.
bool compare(const char* built, const char* other, const char* label) {
  bench_program p(built, other);
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return false;
  const std::vector<std::string> records = records_of(bench_read(p.path(kBenchCartotheque)));
  if (records.empty()) return false;
  if (!write_bench_file(p.path(kBenchCartotheque), big_cartotheque(records))) return false;
  // The list the record goes to, added as a user adds one.
  if (!p.set_up("\n77\nnl: new\nb\n0\n")) return false;
  remove_backups(p);
  const std::string file = p.path(kBenchCartotheque), kept = p.path("cartotheque-as-it-was");
  const std::string text = bench_read(file);
  fs::rename(file, kept);
  const std::string bench = std::string("cmd77_edit_bench: ") + label;

  // Puts the file back as it was (the edits put new files in its place and never
  // write the old one) and removes what runs left.
  auto put_back = [&] {
    std::error_code ec;
    // A copy, not a link: a file with a second name is not written anew.
    fs::copy_file(kept, file, fs::copy_options::overwrite_existing, ec);
    remove_backups(p);
    fs::remove(p.path("copy-a"), ec);
    fs::remove(p.path("copy-b"), ec);
  };
  const edit_case edits[] = {
      {"'77' \"ad\" of one record", "ad 81\n" + kRecord + "\nb\n", true, 24},
      {"'77' \"del\" of one record", "del 40: 150\n", true, 24},
      {"'77' \"nl\" of a list", "nl: Mine\n", false, 9},
  };
  // Each edit once, its file checked.
  const size_t list_end = text.rfind("---- ---- ----\n:::: :::: ::::\n");
  const size_t doomed = [&] {
    size_t at = text.find("[список 40 / list 40]");
    for (int r = 0; r < 150 && at != std::string::npos; ++r) at = text.find("\n- ", at + 1);
    return at;
  }();
  if (list_end == std::string::npos || doomed == std::string::npos) return false;
  const std::string expected[] = {
      text.substr(0, list_end - 1) + kAddedLine + text.substr(list_end),
      text.substr(0, doomed) + text.substr(text.find('\n', doomed + 1)),
      text + "\n* dates schedule --- [Mine]:\n~ ~ ~ ~ ~ ~ ~ \n---- ---- ----\n:::: :::: ::::\n\n",
  };
  for (size_t i = 0; i < std::size(edits); ++i) {
    put_back();
    if (!run_process(p.session("edit", "\n77\n" + edits[i].typed + "b\n0\n")).ok) return false;
    if (bench_read(file) != expected[i] || (edits[i].backs_up && bench_read(file + "-(bkup)") != text)) {
      std::fprintf(stderr, "%s: %s did not leave the file and its reserve copy as expected\n", bench.c_str(),
                   edits[i].what);
      return false;
    }
  }

  // Copies made anew each time, as an edit makes new files.
  const process_spec copies{
      {"sh", "-c", "rm -f copy-a copy-b && cp \"$0\" copy-a && cp \"$0\" copy-b && sync copy-a copy-b", file},
      p.dir.string(), "/dev/null", {}};
  const process_spec entered = p.session("entered-and-left", "\n77\nb\n0\n");
  // In each round: cp once, the session that enters and leaves twice, then for each
  // edit a session making it once, one making it several times and cp run as often.
  std::vector<process_spec> specs = {copies, entered, entered};
  for (const edit_case& e : edits) {
    std::string many;
    for (int i = 0; i < e.times; ++i) many += e.typed;
    specs.push_back(p.session(std::string("edit-") + e.what, "\n77\n" + e.typed + "b\n0\n"));
    specs.push_back(p.session(std::string("edits-") + e.what, "\n77\n" + many + "b\n0\n"));
    specs.push_back(run_times(copies, e.times));
  }
  put_back();
  sync();
  const medians_in_turn m = run_all_in_turn(specs, kBenchRuns, [&](size_t) { put_back(); });
  put_back();

  const double noise = noise_of(m.of(1), m.of(2));
  std::fprintf(stderr, "%s: a cartotheque of %d records in %d lists, %.1f MB; medians (ranges) of %d rounds\n",
               bench.c_str(), kBenchLists * kBenchRecords, kBenchLists + 1, text.size() / 1e6, kBenchRuns);
  report_peer(bench.c_str(), "cp F a; cp F b; sync a b", m.of(0));
  report_peer(bench.c_str(), "'77' entered and left, whole session", m.of(1));
  std::fprintf(stderr, "%s: the noise of two sessions ('77' entered and left, twice a round): up to %.4f s\n",
               bench.c_str(), noise);
  bool met = true;
  for (size_t i = 0; i < std::size(edits); ++i) {
    const size_t k = 3 + 3 * i;  // the edit once, several times, and cp as often
    const std::string times = std::to_string(edits[i].times) + " times";
    met = report_itself(bench.c_str(),
                        std::string(edits[i].what) + " itself, made " + times + " (less '77' entered and left)",
                        less_of(m.of(k + 1), m.of(1)), m.of(k + 1), noise, m.of(k + 2), "the two copies made " + times, kTarget) &&
          met;
    report_figure(bench.c_str(), std::string(edits[i].what) + ", whole session", m.of(k), m.of(0), "the two copies", 0);
    const long peak = std::max(m.peaks_kb[k], m.peaks_kb[k + 1]);
    const double ratio = peak * 1024.0 / static_cast<double>(text.size());
    const bool peak_met = peak > 0 && ratio <= kPeakTarget;
    std::fprintf(stderr, "%s: %s: peak memory %s = %.2f x the file; target %.2f x: %s\n", bench.c_str(),
                 edits[i].what, peak_text(peak).c_str(), ratio, kPeakTarget, peak_met ? "MET" : "MISSED");
    met = met && peak_met;
  }
  std::fprintf(stderr, "%s: '77' entered and left: peak memory %s\n", bench.c_str(), peak_text(m.peaks_kb[1]).c_str());
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench.c_str());
  return m.ok && met;
}

}  // namespace

int main() { return compare_both_builds(compare); }
