// End-to-end tests of stops taken only between whole steps: Ctrl+C, SIGTERM or a
// closed output pipe in the middle of '44' over a large words file leave every
// record the run wrote reported added and no word reported added that is not in
// the file; the dictionaries writer shows a merged word only once it is written;
// the exit after a stop saves the settings first and never waits long on a console
// nobody reads; and silent work takes a stop at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/output.h"
#include "base/platform.h"
#include "e2e_util.h"
#include "stop_timing.h"

namespace fs = std::filesystem;

namespace {

const char* kDict = "molk-dicts/molk-latin-mod-dict";
const char* kSaved = "parameters saved to 'molk-user-config'";

// The words of a block of '44' records: as many as their notices fill the printer's
// block, at most.
constexpr size_t kWordsPerBlock = kConsoleBlock / 128;

// n Latin words of five letters, all different, twelve a line: the same text every
// time, made once per run of the tests.
const std::string& distinct_words(int n) {
  static std::map<int, std::string> made;
  std::string& text = made[n];
  if (!text.empty()) return text;
  constexpr long kAll = 26L * 26 * 26 * 26 * 26;  // an affine map over every word of five letters
  text.reserve(static_cast<size_t>(n) * 6);
  for (long i = 0; i < n; ++i) {
    long v = (i * 7919 + 12345) % kAll;
    for (int k = 0; k < 5; ++k, v /= 26) text += static_cast<char>('a' + v % 26);
    text += (i % 12 == 11) ? '\n' : ' ';
  }
  return text;
}

// A first run in English that writes the English set into dictionary 1 and the
// Russian set 1 into dictionary 2 (Latin words go to the first alone), then '11'
// makes the words file w.txt of n words the source of '44'.
void set_up_words_file(program_folder& pf, int n) {
  ASSERT_EQ(pf.run("2\ntk 3 1\ncmn\n+\nb\n\n0\n").exit_code, 0);
  pf.write("w.txt", distinct_words(n));
  ASSERT_EQ(pf.run("\n11\nnis\n>w.txt\n0\n0\n").exit_code, 0);
  ASSERT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: molk-latin-mod-dict");
}

// The words of the records of a dictionary text, in their order.
std::vector<std::string> record_words(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = text.find(")--'"); at != std::string::npos; at = text.find(")--'", at + 1)) {
    const size_t from = at + 4, to = text.find('\'', from);
    if (to == std::string::npos) break;
    out.push_back(text.substr(from, to - from));
  }
  return out;
}

// The words a screen names in notices that end with tail, in their order.
std::vector<std::string> words_said(const std::string& screen, const std::string& tail) {
  std::vector<std::string> out;
  for (size_t at = screen.find(tail); at != std::string::npos; at = screen.find(tail, at + 1)) {
    const size_t to = screen.rfind('\'', at - 1);
    const size_t from = to == std::string::npos || to == 0 ? std::string::npos : screen.rfind('\'', to - 1);
    if (from != std::string::npos) out.push_back(screen.substr(from + 1, to - from - 1));
  }
  return out;
}

// How '44' is stopped, and when: once its filters run (no notice yet), or once
// the screen holds so many words added.
enum class stop_by { sigterm, ctrl_c, closed_pipe };
struct words_stop {
  const char* what;
  stop_by by;
  int added_before;  // 0: while the stream is filtered
};

// What a stopped run of '44' left: its screen, its status and the dictionary before
// and after (and at the moment the output pipe was closed).
struct stopped_words_run {
  std::string screen;
  int status = -1;
  double cpu_to_end = -1;  // processor seconds from the stop to the end
  std::vector<std::string> before, after, at_close;
};

// Closes the output pipe of a run of '44' between two blocks of records, a moment
// after a stop point looked at the console: the run is held still past the time
// between its looks (kConsoleLookMs), let go for a moment (its first stop point looks
// then, and a block may be written), and held again where no block is being written
// (the dictionary not open, no side record beside it). A run that looked at the
// console only now and then before a block would write the next block without a
// look; one that looks at once before every block finds the pipe closed first. The
// records the dictionary held at the close.
std::vector<std::string> close_between_blocks(live_instance& run, const program_folder& pf) {
  const std::string dict = pf.path(kDict);
  const std::string side = pf.path("molk-dicts/.molk-latin-mod-dict.appending");
  for (int tries = 0; tries < 100; ++tries) {
    if (!run.hold()) break;
    usleep(2 * kConsoleLookMs * 1000);
    run.drain_output();
    run.release();
    usleep(20'000);
    if (!run.hold()) break;
    if (!holds_open(run.pid(), dict) && !fs::exists(side)) {
      const std::vector<std::string> at_close = record_words(pf.read(kDict));
      run.close_console_all_read();
      return at_close;
    }
    run.release();
  }
  ADD_FAILURE() << "the run was never held between two blocks";
  run.close_console_all_read();
  return {};
}

stopped_words_run stop_words_run(program_folder& pf, const words_stop& c) {
  stopped_words_run r;
  r.before = record_words(pf.read(kDict));
  live_instance run(pf, c.by == stop_by::ctrl_c ? live_instance::console::terminal : live_instance::console::pipes);
  // The notices of a few blocks fit in the output pipe: the run is not held up by a
  // pipe the test does not read for a moment.
  if (c.by == stop_by::closed_pipe) {
    EXPECT_TRUE(run.set_output_pipe_size(1 << 20)) << c.what;
  }
  run.type("\n44\nfile\n");
  // The rule printed before the stream is filtered.
  EXPECT_TRUE(run.wait_for(". . . . . . . . . .", 60)) << c.what << run.out();
  for (int i = 0; i < c.added_before; ++i)
    if (!run.wait_for("is added to dictionary", 60)) {
      ADD_FAILURE() << c.what << ": " << i << " words added" << run.out().substr(0, 3000);
      break;
    }
  const double at_stop = cpu_seconds(run.pid());
  if (c.by == stop_by::sigterm) run.signal(SIGTERM);
  if (c.by == stop_by::ctrl_c) run.type("\x03");
  if (c.by == stop_by::closed_pipe && c.added_before == 0) {
    EXPECT_TRUE(run.hold()) << c.what;
    r.at_close = record_words(pf.read(kDict));
    run.close_console_all_read();
  } else if (c.by == stop_by::closed_pipe) {
    r.at_close = close_between_blocks(run, pf);
  }
  r.cpu_to_end = cpu_at_end(run, 60) - at_stop;
  r.status = run.wait_end(60);
  r.screen = run.out();
  r.after = record_words(pf.read(kDict));
  return r;
}

// The records a stopped run of '44' added and the words its screen said it added
// and found agree: every record written was said added, and a word said found
// was in the dictionary before (no block written twice, none said found because
// of the run's own append). A closed pipe writes no block after it closed; it may
// cut off the notices of the one block whose notices were being written as it
// closed, never more.
void expect_words_told_whole(const words_stop& c, const stopped_words_run& r, int status) {
  EXPECT_EQ(r.status, status) << c.what;
  // A terminal that reads gets the exit at once, not after the words that are left.
  if (c.by == stop_by::ctrl_c) {
    EXPECT_LE(r.cpu_to_end, kStopCpuWithin) << c.what;
  }
  ASSERT_GE(r.after.size(), r.before.size()) << c.what;
  EXPECT_TRUE(std::equal(r.before.begin(), r.before.end(), r.after.begin())) << c.what;
  const std::vector<std::string> added(r.after.begin() + static_cast<long>(r.before.size()), r.after.end());
  const std::vector<std::string> said_added = words_said(r.screen, " is added to dictionary");
  if (c.by == stop_by::closed_pipe) {
    EXPECT_EQ(r.after.size(), r.at_close.size()) << c.what << ": records written after the output pipe closed";
    ASSERT_LE(said_added.size(), added.size()) << c.what;
    EXPECT_TRUE(std::equal(said_added.begin(), said_added.end(), added.begin())) << c.what;
    EXPECT_LE(added.size() - said_added.size(), kWordsPerBlock) << c.what;
  } else {
    EXPECT_EQ(said_added, added) << c.what << ": " << said_added.size() << " said added, " << added.size()
                                 << " records added";
    EXPECT_TRUE(has(r.screen, kSaved)) << c.what;
  }
  if (c.added_before > 0) {
    EXPECT_GE(said_added.size(), static_cast<size_t>(c.added_before)) << c.what;
  }
  const std::set<std::string> held(r.before.begin(), r.before.end());
  std::vector<std::string> found_new;
  for (const std::string& w : words_said(r.screen, " is already in dictionary"))
    if (!held.count(w)) found_new.push_back(w);
  EXPECT_TRUE(found_new.empty()) << c.what << ": " << found_new.size()
                                 << " words said found that the dictionary did not hold before the run, as '"
                                 << found_new.front() << "'";
}

// Each case starts from the dictionary as the set-up left it, put back as a copy.
void run_words_stops(const std::vector<words_stop>& cases, int status) {
  program_folder pf(MOLK_PLAIN_EXE);
  set_up_words_file(pf, 1'000'000);
  const std::string dictionary = pf.read(kDict);
  size_t finished = 2;
  for (const words_stop& c : cases) {
    pf.write(kDict, dictionary);
    const stopped_words_run r = stop_words_run(pf, c);
    expect_words_told_whole(c, r, status);
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), ++finished) << c.what << log;
  }
}

TEST(StopsBetweenSteps, SigtermInTheMiddleOfWordsLeavesEveryRecordWrittenSaidAdded) {
  run_words_stops({{"SIGTERM while the stream is filtered", stop_by::sigterm, 0},
                   {"SIGTERM after some blocks", stop_by::sigterm, 3000}},
                  128 + SIGTERM);
}

TEST(StopsBetweenSteps, CtrlCInTheMiddleOfWordsLeavesEveryRecordWrittenSaidAdded) {
  run_words_stops({{"Ctrl+C while the stream is filtered", stop_by::ctrl_c, 0},
                   {"Ctrl+C after some blocks", stop_by::ctrl_c, 2000}},
                  128 + SIGINT);
}

TEST(StopsBetweenSteps, AClosedPipeInTheMiddleOfWordsWritesNoBlockItCannotReport) {
  run_words_stops({{"the pipe closed while the stream is filtered", stop_by::closed_pipe, 0},
                   {"the pipe closed after some blocks", stop_by::closed_pipe, 2000}},
                  128 + SIGPIPE);
}

TEST(StopsBetweenSteps, AStopInTheMiddleOfALargeWordsFileEndsTheProgramAtOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  set_up_words_file(pf, 2'500'000);
  // A stop among the words, as their notices come, is timed by the Ctrl+C cases above.
  const words_stop c = {"SIGTERM while the stream is filtered", stop_by::sigterm, 0};
  const stopped_words_run r = stop_words_run(pf, c);
  EXPECT_LE(r.cpu_to_end, kStopCpuWithin) << c.what;
  expect_words_told_whole(c, r, 128 + SIGTERM);
  // Without the dictionarist the words are worked in silence, for seconds, until
  // their output.
  ASSERT_EQ(pf.run("\n11\ndic\n0\n0\n").exit_code, 0);
  ASSERT_EQ(saved_line(pf, "dict_flag"), "dict_flag: 0");
  live_instance run(pf, live_instance::console::pipes);
  run.type("\n");
  ASSERT_TRUE(run.wait_for("Choose :")) << run.out();
  const double at_command = cpu_seconds(run.pid());
  run.type("44\n");
  ASSERT_TRUE(spent_cpu(run.pid(), at_command, 0.2 * kBuildSlowness, 60)) << "the words were not worked";
  const double at_stop = cpu_seconds(run.pid());
  run.signal(SIGTERM);
  EXPECT_LE(cpu_at_end(run, 60) - at_stop, kStopCpuWithin);
  EXPECT_EQ(run.wait_end(60), 128 + SIGTERM);
  EXPECT_TRUE(has(run.out(), kSaved)) << run.out().substr(run.out().size() > 3000 ? run.out().size() - 3000 : 0);
}

// Waits until the memory the process has mapped grows by at least bytes at once (one
// allocation of that size, between two looks a fraction of a millisecond apart);
// false when it did not within seconds or the process ended.
bool maps_at_once(pid_t pid, size_t bytes, double seconds) {
  const std::string statm = "/proc/" + std::to_string(pid) + "/statm";
  const long page = sysconf(_SC_PAGESIZE);
  auto mapped = [&statm, page] {
    std::ifstream in(statm);
    long pages = -1;
    in >> pages;
    return pages < 0 ? -1L : pages * page;
  };
  long before = mapped();
  const auto from = std::chrono::steady_clock::now();
  while (before >= 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count() < seconds) {
    usleep(200);
    const long now = mapped();
    if (now >= 0 && now - before >= static_cast<long>(bytes)) return true;
    before = now;
  }
  return false;
}

// The largest words file, of distinct words: a stop as the filters' table of the
// words judged grows for the last time (at 2^21 words, to 2^23 slots of 8 bytes: the
// first block of 64 MB the run makes, and it places 2^21 words anew) is taken within
// the growth.
TEST(StopsBetweenSteps, AStopWhileTheWordTableGrowsOnTheLargestWordsFileEndsTheProgramAtOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  set_up_words_file(pf, 3'800'000);
  ASSERT_LT(pf.read("w.txt").size(), 24'000'000u) << "the words file's limit";
  const std::string dictionary = pf.read(kDict);
  live_instance run(pf, live_instance::console::pipes);
  run.type("\n44\nfile\n");
  ASSERT_TRUE(run.wait_for(". . . . . . . . . .", 60)) << run.out();
  ASSERT_TRUE(maps_at_once(run.pid(), size_t{64} << 20, 180)) << "the table's last growth was not seen";
  const double at_stop = cpu_seconds(run.pid());
  run.signal(SIGTERM);
  EXPECT_LE(cpu_at_end(run, 60) - at_stop, kStopCpuWithin);
  EXPECT_EQ(run.wait_end(60), 128 + SIGTERM);
  EXPECT_TRUE(has(run.out(), kSaved)) << run.out().substr(run.out().size() > 3000 ? run.out().size() - 3000 : 0);
  EXPECT_EQ(pf.read(kDict), dictionary) << "no word was worked yet";
}

// Records of the Latin alphabet's keys, about bytes long in all: the same text every
// time, made once per run of the tests.
const std::string& latin_records(size_t bytes) {
  static std::string text;
  if (!text.empty()) return text;
  text.reserve(bytes + 64);
  for (long i = 0; text.size() < bytes; ++i) {
    text += "(i.";
    text += static_cast<char>('1' + i % 9);
    text += "|s.";
    text += static_cast<char>('1' + (i / 9) % 9);
    text += ")--'";
    for (long v = i * 7919 + 12345, k = 0; k < 6; ++k, v /= 26) text += static_cast<char>('a' + v % 26);
    text += "'\n";
  }
  return text;
}

// How long work of a command is broken off: what is typed after the start, what
// the screen shows (so many times) once the work is under way, and how long after
// that the stop comes; and what the screen shows (so many times) once the whole work
// is done, or nothing for work that goes on for hours. Work that reads files and
// shows nothing meanwhile is stopped as it waits for one of them, which another
// program holds locked: between two reads.
struct long_work {
  const char* what;
  std::string typed;
  std::string under_way;
  int times;
  int then_ms;
  std::string done = "";
  int done_times = 0;
  std::string held = "";
};

// The bytes the process has read from files and pipes so far, or -1.
long long bytes_read_by(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long n = -1;
  while (f >> key >> n)
    if (key == "rchar:") return n;
  return -1;
}

// What a stop in a run costs: what the program shows and reads from the signal on.
struct stop_cost {
  size_t shown = 0;      // before the signal, since the command was typed
  size_t shown_after = 0;
  long long read = 0;    // before the signal, since the command was typed
  long long read_after = 0;
};

// Types typed at the main menu, waits until the work is under way, and stops it
// with SIGTERM where it stands: the program is held still while what it printed is
// read, so that all it shows after is shown after the signal.
stop_cost stop_at(const program_folder& pf, const long_work& c) {
  const std::string& typed = c.typed;
  stop_cost cost;
  live_instance run(pf, live_instance::console::pipes);
  run.type("\n");
  EXPECT_TRUE(run.wait_for("Choose :")) << run.out();
  const size_t at_command = run.out().size();
  const long long read_at_command = bytes_read_by(run.pid());
  // Another program holds the file's lock (the program keeps none of the test's
  // descriptors).
  const int held = c.held.empty() ? -1 : open(pf.path(c.held).c_str(), O_RDONLY | O_CLOEXEC);
  if (!c.held.empty()) {
    EXPECT_EQ(flock(held, LOCK_EX), 0) << c.what;
  }
  run.type(typed);
  for (int i = 0; i < c.times; ++i) EXPECT_TRUE(run.wait_for(c.under_way, 60)) << typed << ": " << i;
  bool waits = c.held.empty();
  // It waits for the lock in pauses of its own, between tries, the file not open.
  for (int i = 0; i < 6000 && !waits; ++i) {
    waits = pauses(run.pid()) && !holds_open(run.pid(), pf.path(c.held));
    if (!waits) usleep(10'000);
  }
  EXPECT_TRUE(waits) << c.what << ": never waited for " << c.held;
  usleep(static_cast<useconds_t>(c.then_ms) * 1000);
  EXPECT_TRUE(run.hold()) << typed;
  run.drain_output();
  cost.shown = run.out().size() - at_command;
  const long long read_at_stop = bytes_read_by(run.pid());
  cost.read = read_at_stop - read_at_command;
  run.signal(SIGTERM);
  run.release();
  if (held >= 0) close(held);
  // Read before it is reaped, from its own account.
  EXPECT_GE(cpu_at_end(run, 20), 0) << typed << ": still running 20 s after the stop";
  cost.read_after = bytes_read_by(run.pid()) - read_at_stop;
  EXPECT_EQ(run.wait_end(20), 128 + SIGTERM) << typed;
  EXPECT_TRUE(has(run.out(), kSaved)) << typed;
  cost.shown_after = run.out().size() - at_command - cost.shown;
  return cost;
}

// What a command shows from the main menu until the screen shows that it is done.
size_t whole_screen(const program_folder& pf, const long_work& c) {
  live_instance run(pf, live_instance::console::pipes);
  run.type("\n");
  if (!run.wait_for("Choose :")) return 0;
  const size_t from = run.out().size();
  run.type(c.typed);
  for (int i = 0; i < c.done_times; ++i)
    if (!run.wait_for(c.done, 120)) return 0;
  return run.out().size() - from;
}

// A stop in the middle of the long work of a command is taken at its next step, not
// after the work: from the signal on, the program shows no more than the printer's
// block under way and the exit's own screen, and reads no more than the dictionary
// under way and what the exit reads (both measured in the same run, where no work is
// under way), far less than the work left would show or read. Counted in the work's
// own bytes, this holds however busy the machine and whatever the build.
TEST(StopsBetweenSteps, TheLongWorkOfEveryCommandTakesAStopAtOnce) {
  program_folder pf(MOLK_PLAIN_EXE);
  // Four dictionaries, each made large by hand: '45' searches them and '55' reads them.
  ASSERT_EQ(pf.run("2\ntk 1 3 4 6\n+\nb\n0\n").exit_code, 0);
  ASSERT_EQ(saved_line(pf, "portrait_dicts"), "portrait_dicts: 1234");
  long long dictionaries = 0, largest = 0;
  for (const char* name : {"clean-russian-nouns", "english-nouns", "greek-dict-new-testament", "hebrew-dict-old-testament"}) {
    const std::string rel = std::string("molk-dicts/") + name;
    pf.write(rel, pf.read(rel) + latin_records(20'000'000));
    const long long size = static_cast<long long>(fs::file_size(pf.path(rel)));
    dictionaries += size;
    largest = std::max(largest, size);
  }
  // The ray of '22' from a name of seventeen letters: rows without end.
  std::string a17;
  for (int i = 0; i < 17; ++i) a17 += "а";
  const std::string rule = "- ------------------------------------- -";  // above and below what '45' found
  const long_work cases[] = {
      {"the walk of '22'", "22\n" + a17 + ".\n", "th seq. ", 2000, 0},
      {"the walk of '23'", "23\n01.01.1000--31.12.9999\n", "th day. '", 2000, 0},
      {"'45' searching four large dictionaries", "45\n++\n(1)\n", "   • english-nouns", 1, 200, rule, 2},
      {"'55' reading four large dictionaries", "55\n", "", 0, 0, "", 0, "molk-dicts/english-nouns"},
      {"'77' drawing every list", "77\n++\n", "portraits of list No.", 1, 0, ":: ::  DONE", 1},
      // In view 1, a line a portrait: the range goes on for hours. Last, as it keeps view 1.
      {"'66' portraying a long range", "11\nvid\n1\nb\n66\n01.01.1000--31.12.9999\ny\n", ":|: ", 200, 0},
  };
  // What the exit of a stop shows and reads where no work is under way: at the main menu.
  const stop_cost exit = stop_at(pf, {"a stop at the main menu", "", "", 0, 0});
  const size_t step_shown = kConsoleBlock + exit.shown_after;
  const long long step_read = largest + exit.read_after;
  for (const long_work& c : cases) {
    const stop_cost cost = stop_at(pf, c);
    EXPECT_LE(cost.shown_after, step_shown) << c.what;
    EXPECT_LE(cost.read_after, step_read) << c.what;
    // The work left when the stop came would have shown, or read, far more.
    if (c.done_times > 0) {
      const size_t whole = whole_screen(pf, c);
      EXPECT_GE(whole, cost.shown + 4 * step_shown) << c.what << ": the work would show " << whole << " bytes, "
                                                    << cost.shown << " shown before the stop";
    }
    if (!c.held.empty()) {
      EXPECT_LE(cost.read, dictionaries / 2) << c.what << ": the reading was mostly done when the stop came";
    }
  }
}

// A first run that writes the English set into the Latin dictionary, which is then
// cut back to its first 600 lines: the set merged into it again adds the words of
// the other lines. The whole dictionary as the first run wrote it.
std::string cut_dictionary(program_folder& pf) {
  EXPECT_EQ(pf.run("2\ntk 3\ncmn\n+\nb\n\n0\n").exit_code, 0);
  const std::string whole = pf.read(kDict);
  size_t cut = 0;
  for (int line = 0; line < 600 && cut < whole.size(); ++line) cut = whole.find('\n', cut) + 1;
  pf.write(kDict, whole.substr(0, cut));
  return whole;
}

TEST(StopsBetweenSteps, TheDictionariesWriterShowsAMergedWordOnlyOnceItIsWritten) {
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string whole = cut_dictionary(pf);
  live_instance run(pf, live_instance::console::pipes);
  // A small pipe: the writer goes on only as fast as the screen is read.
  ASSERT_TRUE(run.set_output_pipe_size(4096));
  run.type("\n11\nwdd\ntk 3\ncmn\n+\n");
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(run.wait_for("' is added", 60)) << i << run.out();
  run.close_console_all_read();
  EXPECT_EQ(run.wait_end(60), 128 + SIGPIPE);
  const std::vector<std::string> shown = words_said(run.out(), " is added ");
  ASSERT_GE(shown.size(), 100u);
  const std::vector<std::string> in_file = record_words(pf.read(kDict));
  const std::set<std::string> written(in_file.begin(), in_file.end());
  std::vector<std::string> not_written;
  for (const std::string& w : shown)
    if (!written.count(w)) not_written.push_back(w);
  EXPECT_TRUE(not_written.empty()) << not_written.size() << " of " << shown.size()
                                   << " words shown as added are not in the file, as '" << not_written.front() << "'";
  EXPECT_LT(in_file.size(), record_words(whole).size()) << "the merge was to be stopped before its end";
  const std::string log = pf.read("molk-logs/molk-log-sessions");
  EXPECT_EQ(count_of(log, "session finished"), 2u) << log;
}

// The same merge on a disk that fills after a few key pairs: the pair whose write
// fails is said to have failed and none of its words is shown as added; the pairs
// before it are in the file and shown.
TEST(StopsBetweenSteps, TheDictionariesWriterOnAFullDiskShowsOnlyTheWordsItWrote) {
  program_folder pf(MOLK_PLAIN_EXE);
  const std::string whole = cut_dictionary(pf);
  const size_t cut = pf.read(kDict).size();
  pf.env = "MOLK_FAKE_FILE_LIMIT=" + std::to_string(cut + 2000);
  const run_result r = pf.run("\n11\nwdd\ntk 3\ncmn\n+\nb\n0\n0\n");
  pf.env.clear();
  EXPECT_TRUE(has(r.out, "error writing file")) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  const std::string text = pf.read(kDict);
  EXPECT_LE(text.size(), cut + 2000);
  EXPECT_EQ(text.substr(0, cut), whole.substr(0, cut));
  EXPECT_EQ(text.back(), '\n') << "a failed write leaves no part of its records";
  const std::vector<std::string> in_file = record_words(text);
  const std::vector<std::string> added(in_file.begin() + static_cast<long>(record_words(whole.substr(0, cut)).size()),
                                       in_file.end());
  EXPECT_FALSE(added.empty()) << "the pairs before the full disk are written";
  EXPECT_EQ(words_said(r.out, " is added "), added);
  // The total it closes with counts the words written, not those of the pair that failed.
  const std::string total = " words were written";
  ASSERT_EQ(count_of(r.out, total), 1u) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  size_t digits = r.out.find(total);
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(r.out[digits - 1]))) --digits;
  EXPECT_EQ(r.out.substr(digits, r.out.find(total) - digits), std::to_string(added.size()));
}

TEST(StopsBetweenSteps, SigtermWithAnOutputPipeNobodyReadsEndsWithinThreeSecondsWithTheSettingsSaved) {
  const double start_and_exit = start_and_exit_seconds(MOLK_PLAIN_EXE);
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  live_instance run(pf, live_instance::console::pipes);
  run.type("\n11\nvid\n1\nb\n66\n01.01.1990--31.12.2030\ny\n");
  ASSERT_TRUE(run.wait_for("now is: quantive linear view")) << run.out();
  ASSERT_TRUE(run.wait_for("portray them all?")) << run.out();
  // Nobody reads from here on, as a pager that stopped: the portraits fill the pipe
  // and the program waits on it.
  ASSERT_TRUE(waits_in_call(run.pid(), SYS_write, STDOUT_FILENO, 60)) << "the pipe never filled";
  const auto from = std::chrono::steady_clock::now();
  run.signal(SIGTERM);
  const int status = run.wait_end(20, false);
  const double seconds = seconds_since(from);
  EXPECT_EQ(status, 128 + SIGTERM);
  EXPECT_LE(seconds, kStopLeavesWithin + start_and_exit);
  EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1");
  const std::string log = pf.read("molk-logs/molk-log-sessions");
  EXPECT_EQ(count_of(log, "session finished"), 2u) << log;
}

}  // namespace
