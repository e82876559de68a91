// Command '77' on a cartotheque of 24,000 records (80 lists of 300, about 8 MB),
// as a user meets it: whole sessions of the real program showing all lists
// ("alc"), their headers ("lh"), chosen lists ("cc 1 40 80") and drawing the
// portraits a query names ("40: 2 150 299"). The records are those of the sample
// cartotheque the program writes, each with a note that brings it to about 330
// bytes. Each session is timed in turn with `wc -l` on the same file. Output on
// /dev/null; medians of five. Two sessions that do no work on the lists show
// what every session costs before it: starting and leaving the program, and
// entering '77' (which loads the file) and leaving it.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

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
  std::fprintf(stderr, "cmd77_bench: a cartotheque of %d records in %d lists, %.1f MB; median of %d runs each\n",
               kLists * kRecords, kLists, text.size() / 1e6, kBenchRuns);

  const process_spec wc{{"wc", "-l", p.path(kFile)}, p.dir.string(), "/dev/null", {}};
  const bench_case cases[] = {
      {"'77' \"alc\"", "alc", 4.0},
      {"'77' \"lh\"", "lh", 3.0},
      {"'77' \"cc 1 40 80\"", "cc 1 40 80", 3.0},
      {"'77' query \"40: 2 150 299\"", "40: 2 150 299", 3.0},
  };
  bool ok = true;
  const std::pair<const char*, const char*> floors[] = {{"start and quit", "\n0\n"},
                                                        {"'77' entered and left", "\n77\nb\n0\n"}};
  for (const auto& [what, typed] : floors) {
    const paired_medians m = run_in_turn(wc, p.session("floor", typed));
    std::fprintf(stderr, "cmd77_bench: %s (no target): %.3f s; wc -l: %.3f s; ratio %.2f\n", what, m.b, m.a, m.ratio());
    ok = ok && m.ok;
  }
  for (const bench_case& c : cases) {
    const paired_medians m = run_in_turn(wc, p.session("cartotheque", std::string("\n77\n") + c.typed + "\nb\n0\n"));
    print_ratio("cmd77_bench", c.what, "wc -l", m, c.target);
    ok = ok && m.ok;
  }
  return ok ? 0 : 1;
}
