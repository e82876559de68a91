// Command '77' on a cartotheque of 24,000 records (80 lists of 300, about 8 MB),
// as a user meets it: whole sessions of the real program showing all lists
// ("alc"), their headers ("lh"), chosen lists ("cc 1 40 80") and drawing the
// portraits a query names ("40: 2 150 299"). The records are those of the sample
// cartotheque the program writes, each with a note that brings it to about 330
// bytes. All sessions and `wc -l` on the same file run in turn, output on
// /dev/null; medians of the rounds. Each line of '77' is held to its target as
// itself: its session less the same session without it (entering '77', which
// loads the file, and leaving it), as '45' holds a query. The whole sessions are
// shown beside: every one of them costs first what starting the program, with
// its pauses, and loading the file cost, about four times `wc -l` by themselves.
#include <cstdio>
#include <string>
#include <iterator>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr int kRounds = 11;
constexpr int kLists = 80;
constexpr int kRecords = 300;
constexpr size_t kRecordBytes = 330;
const std::string kFile = "molk-cartotheques/molk-examplary-cartotheque";

// The record lines of a cartotheque text, without their hyphen and line break.
std::vector<std::string> records_of(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, 2, "- ") == 0) out.push_back(text.substr(at + 2, end - at - 2));
    at = end + 1;
  }
  return out;
}

std::string big_cartotheque(const std::vector<std::string>& records) {
  const std::string notes[2] = {
      "; заметка о дате и имени, записанная для памяти / a note on the date and the name, kept in memory",
      "; ещё одна строка пояснений к записи картотеки / one more line of explanations to the record"};
  std::string text = "большая картотека / a big cartotheque\n\n";
  for (int l = 1; l <= kLists; ++l) {
    text += "* перечень дат --- [список " + std::to_string(l) + " / list " + std::to_string(l) + "]:\n~ ~ ~ ~ ~ ~ ~ \n";
    for (int r = 0; r < kRecords; ++r) {
      std::string line = "- " + records[static_cast<size_t>(l * kRecords + r) % records.size()];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      line += " " + notes[r % 2];
      while (line.size() < kRecordBytes) line += " ...";
      text += line + " \n";
    }
    text += "---- ---- ----\n:::: :::: ::::\n\n";
  }
  return text;
}

struct bench_case {
  const char* what;
  const char* typed;
  double target;
};

}  // namespace

int main() {
  bench_program p;
  if (!p.set_up("2\ntk 1 3\n+\nb\n0\n")) return 1;
  const std::vector<std::string> records = records_of(bench_read(p.path(kFile)));
  if (records.empty()) return 1;
  const std::string text = big_cartotheque(records);
  if (!write_bench_file(p.path(kFile), text)) return 1;
  std::fprintf(stderr, "cmd77_bench: a cartotheque of %d records in %d lists, %.1f MB; medians of %d rounds\n",
               kLists * kRecords, kLists, text.size() / 1e6, kRounds);

  const bench_case cases[] = {
      {"'77' \"alc\"", "alc", 4.0},
      {"'77' \"lh\"", "lh", 3.0},
      {"'77' \"cc 1 40 80\"", "cc 1 40 80", 3.0},
      {"'77' query \"40: 2 150 299\"", "40: 2 150 299", 3.0},
  };
  // In each round: '77' entered and left first (what each line is measured beyond),
  // then a session for each case, the start and quit alone, and wc -l.
  std::vector<process_spec> specs = {p.session("entered-and-left", "\n77\nb\n0\n")};
  for (const bench_case& c : cases)
    specs.push_back(p.session(std::string("case-") + c.typed, std::string("\n77\n") + c.typed + "\nb\n0\n"));
  specs.push_back(p.session("start-and-quit", "\n0\n"));
  specs.push_back(process_spec{{"wc", "-l", p.path(kFile)}, p.dir.string(), "/dev/null", {}});
  const medians_in_turn m = run_all_in_turn(specs, kRounds);
  const double wc = m.each.back();
  std::fprintf(stderr, "cmd77_bench: wc -l: %.4f s\n", wc);
  std::fprintf(stderr, "cmd77_bench: start and quit: %.4f s = %.2f x wc -l\n", m.each[specs.size() - 2],
               m.each[specs.size() - 2] / wc);
  std::fprintf(stderr, "cmd77_bench: '77' entered (the file loaded) and left: %.4f s = %.2f x wc -l\n", m.each[0],
               m.each[0] / wc);
  bool met = true;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const double own = m.over_first[i + 1], session = m.each[i + 1];
    const bool case_met = own <= cases[i].target * wc;
    met = met && case_met;
    std::fprintf(stderr, "cmd77_bench: %s itself: %.4f s = %.2f x wc -l (target %.2f: %s); whole session %.4f s = %.2f x\n",
                 cases[i].what, own, own / wc, cases[i].target, case_met ? "met" : "MISSED", session, session / wc);
  }
  if (!m.ok) std::fprintf(stderr, "cmd77_bench: a run failed\n");
  return m.ok && met ? 0 : 1;
}
