// Command '55' with every side of every plane ("put-all") and four 40 MB portrait
// dictionaries: the Russian, English, Greek and Hebrew word sets as the program
// writes them, each grown to 40 MB (stamp once, body repeated). Whole sessions of
// the real program, output on /dev/null, medians and ranges of kBenchRuns rounds,
// each against a peer run in turn with it:
// - one date against `wc -l` over the four dictionaries, held to 4 x, and beside
//   it the date itself (kItselfLines sessions of one date less as many that only
//   start and quit: a session loads the dictionaries for its first date only, so
//   the date is not typed again in one session) and the floor: this benchmark
//   itself as a plain reader that only reads the four files into memory of its
//   own ("--read FILE...", see read_only), shown beside `cat` of the four;
// - three dates against one date, held to 1.3 x, the spare taken from the excess;
// - how often each dictionary file is opened in the session of three dates;
// - the peak memory of the session against the dictionaries' bytes.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_process.h"
#include "bench_sessions.h"

namespace {

constexpr size_t kDictBytes = 40'000'000;
const char* const kSets[4] = {"clean-russian-nouns", "english-nouns", "greek-dict-new-testament",
                              "hebrew-dict-old-testament"};

// The floor of loading the files, as a plain C program that only reads them would:
// each into one buffer of its own of the file's size, in as few read calls as the
// kernel gives it, all kept to the end; 0 when every one was read. The buffers ask
// for huge pages, as the program's own do: where the kernel gives them only on
// request (transparent huge pages "madvise"), plain malloc memory takes a fault per
// 4 KB page, 39,000 faults for 160 MB, and in a virtual machine a fault costs
// microseconds: a reader on such memory measured 0.52 s where this one takes
// 0.03 s, which is the page size, not the reading. Fresh pages come zeroed by the
// kernel, so the floor pays that zeroing once, as the program does; `cat`, which
// reads every file through one small buffer it keeps, pays none, and is printed
// beside it to show what the fresh memory costs.
int read_only(int argc, char** argv) {
  const size_t huge_page = size_t{2} << 20;
  for (int i = 2; i < argc; ++i) {
    const int fd = open(argv[i], O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) return 1;
    const size_t size = static_cast<size_t>(st.st_size);
    const size_t room = (size + 1 + huge_page - 1) & ~(huge_page - 1);
    char* mem = static_cast<char*>(std::aligned_alloc(huge_page, room));
    if (!mem || madvise(mem, room, MADV_HUGEPAGE) != 0) return 1;
    size_t len = 0;
    for (ssize_t n; (n = read(fd, mem + len, size + 1 - len)) > 0;) len += static_cast<size_t>(n);
    close(fd);
    if (len != size) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--read") return read_only(argc, argv);
  bench_program p;
  // The four sets written by a first run; grown copies of them become the portrait
  // dictionaries, with every plane and side.
  std::string choose = "\n11\nssn\n";  // a later start waits for ENTER after its quotation
  std::vector<std::string> dicts;
  if (!p.set_up("2\ntk 1 3 4 6\n+\nb\n0\n")) return 1;
  for (int i = 0; i < 4; ++i) {
    const std::string big = std::string("big-") + kSets[i];
    std::filesystem::copy_file(p.dict(kSets[i]), p.dict(big));
    if (!grow_dictionary(p.dict(big), kDictBytes)) return 1;
    dicts.push_back(p.dict(big));
    choose += std::to_string(i + 1) + ":>" + big + "\n";
  }
  choose += "+1234\nb\n0\n55\nppl\n0123456\npsd\n> put-all\nb\nb\n0\n";
  if (!p.set_up(choose)) return 1;
  size_t dict_bytes = 0;
  for (const std::string& d : dicts) dict_bytes += std::filesystem::file_size(d);

  const process_spec one = p.session("one-date", "\n55\n05.03.1990 anna\nb\n0\n");
  const process_spec three =
      p.session("three-dates", "\n55\n05.03.1990 anna\n21.12.2012 bob\n01.01.2000 eve\nb\n0\n");
  std::vector<std::string> wc = {"wc", "-l"};
  wc.insert(wc.end(), dicts.begin(), dicts.end());
  const process_spec lines{wc, p.dir.string(), "/dev/null", {}};

  std::vector<std::string> reader = {std::filesystem::read_symlink("/proc/self/exe").string(), "--read"};
  reader.insert(reader.end(), dicts.begin(), dicts.end());
  const process_spec floor{reader, p.dir.string(), "/dev/null", {}};
  std::vector<std::string> cat_all = {"cat"};
  cat_all.insert(cat_all.end(), dicts.begin(), dicts.end());
  const process_spec cat{cat_all, p.dir.string(), "/dev/null", {}};
  const process_spec quit = p.session("quit", "\n0\n");
  // The sessions that start and quit run twice a round: the noise of two runs of them.
  const medians_in_turn m = run_all_in_turn(
      {lines, floor, quit, one, cat, run_times(lines), run_times(quit), run_times(one), run_times(quit)});
  const paired_medians vs_one = run_in_turn(one, three);
  const auto opens = count_opens(dicts, [&] { run_process(three); });

  std::fprintf(stderr, "cmd55_dicts_bench: four portrait dictionaries, %.1f MB in all; medians (ranges) of %d rounds\n",
               dict_bytes / 1e6, kBenchRuns);
  const char* bench = "cmd55_dicts_bench";
  report_peer(bench, "wc -l over the four", m.of(0));
  report_peer(bench, "cat of the four, output on /dev/null (one small buffer, read again and again)", m.of(4));
  report_figure(bench, "the floor: a plain reader reading the four into fresh memory of its own (huge pages)",
                m.of(1), m.of(0), "wc -l", 0);
  report_figure(bench, "the floor", m.of(1), m.of(4), "cat", 0);
  bool met = report_figure(bench, "'55' put-all, one date, whole session", m.of(3), m.of(0), "wc -l", 4.0);
  report_figure(bench, "'55' put-all, one date, whole session", m.of(3), m.of(1), "the floor", 0);
  const std::string times = std::to_string(kItselfLines);
  report_itself(bench,
                "'55' put-all, one date itself (" + times + " sessions of it less " + times +
                    " that start and quit)",
                less_of(m.of(7), m.of(6)), m.of(7), noise_of(m.of(6), m.of(8)), m.of(5), "wc -l run " + times + " times", 0);
  if (!m.ok) std::fprintf(stderr, "%s: a run failed\n", bench);
  met = print_ratio(bench, "'55' put-all, three dates", "one date", vs_one, 1.3, spare_of::excess) && met;
  for (const std::string& d : dicts)
    std::fprintf(stderr, "cmd55_dicts_bench: three dates opened %s %d time(s) (target 1)\n",
                 std::filesystem::path(d).filename().c_str(), opens.at(d));
  const double one_peak = vs_one.a_peak * 1024.0, three_peak = vs_one.b_peak * 1024.0;
  std::fprintf(stderr,
               "cmd55_dicts_bench: peak memory: one date %.1f MB = %.2f x the dictionaries, three dates %.1f MB = "
               "%.2f x (target 1.40)\n",
               one_peak / 1e6, one_peak / static_cast<double>(dict_bytes), three_peak / 1e6,
               three_peak / static_cast<double>(dict_bytes));
  return m.ok && met ? 0 : 1;
}
