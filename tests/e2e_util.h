// Runs a fresh copy of the real executable in a temporary program folder,
// feeding its standard input, and collects what it printed; and the first runs
// and text helpers the end-to-end tests share.
#pragma once
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/owner_test_util.h"

// First run in English; "b" leaves the initial dictionaries writer, so no
// dictionary is written.
inline const std::string kEnglishFirstRun = "2\nb\n";
// First run in English writing the Russian word set 1 and the English set 3 as
// dictionaries 1 and 2.
inline const std::string kEnglishFirstRunWithSets = "2\ntk 1 3\n+\nb\n";
// Typed in the options menu or at a portrait prompt after that first run: the
// English set (dictionary 2) alone becomes the portraits' dictionary.
inline const std::string kEnglishPortraitDict = "ssn\n+2\nb\n";

struct run_result {
  std::string out;
  int exit_code = -1;
};

// A temporary program folder holding a link to (or copy of) an executable.
struct program_folder {
  std::string root;  // the temporary folder, removed afterwards
  std::string dir;   // the program folder: root itself or nested inside it
  std::string exe;
  // Extra environment assignments ("NAME=value ..."), e.g. the file-size cap that
  // stands in for a full disk; the output is then collected through a pipe, which the
  // cap does not reach.
  std::string env;
  // A command put before the executable, e.g. one that runs it as another user.
  std::string runner;
  int timeout_seconds = 60;

  explicit program_folder(const char* executable);
  // The program folder nested depth folders below the temporary folder, so that
  // files a path leads out to would land inside the temporary folder.
  program_folder(const char* executable, int depth);
  ~program_folder();
  program_folder(const program_folder&) = delete;
  program_folder& operator=(const program_folder&) = delete;

  // Runs the program with this input; date and seed fixed through the time module.
  run_result run(const std::string& input, const std::string& now = "2026-12-12 10:20:30") const;
  // Runs one instance per input at the same time; their results in the same order.
  std::vector<run_result> run_together(const std::vector<std::string>& inputs,
                                       const std::string& now = "2026-12-12 10:20:30") const;
  std::string path(const std::string& rel) const { return dir + "/" + rel; }
  std::string read(const std::string& rel) const;
  // Writes a file of the program folder as a user or another program leaves it
  // (its folders made first).
  void write(const std::string& rel, const std::string& text) const;
  bool exists(const std::string& rel) const;
};

// Makes later runs of the folder go as the unprivileged user "nobody" when the tests
// run as root (file rights do not bind root); false when that cannot be done here,
// which the test that needs it must fail on.
bool run_unprivileged(program_folder& pf);

// An instance left running in a program folder: it is given its first input and
// waits for more until finish.
class running_instance {
 public:
  running_instance(const program_folder& pf, const std::string& input);
  ~running_instance();
  // True once the output holds text (waits at most seconds).
  bool wait_for(const std::string& text, double seconds);
  // Feeds the rest of the input and waits for the end.
  run_result finish(const std::string& input);

 private:
  const program_folder& pf_;
  std::FILE* in_ = nullptr;
  std::string out_;
};

// An instance run on a terminal of its own (a pseudo-terminal whose controlling
// side the test holds) or on pipes, whose output the test reads as it comes, so
// that it acts at a point it sees: it types, presses Ctrl+C, closes the terminal
// or the pipe the output goes to, or sends a signal. Date and seed are fixed.
class live_instance {
 public:
  enum class console { terminal, pipes };
  live_instance(const program_folder& pf, console kind);
  ~live_instance();  // an instance still running is killed
  live_instance(const live_instance&) = delete;
  live_instance& operator=(const live_instance&) = delete;

  // True once text stands in the output after what an earlier wait found (waits
  // at most seconds); so a wait for a prompt finds the next prompt.
  bool wait_for(const std::string& text, double seconds = 20);
  // Types keys ("\x03" on a terminal is Ctrl+C; the terminal echoes nothing).
  void type(const std::string& keys);
  // Closes the test's side of the terminal (a hang-up), or of the output pipe.
  void close_console();
  // Closes the output pipe with every byte written to it read: the instance is held
  // still meanwhile (held on from hold(), if it was), so what it printed before the
  // close is all in out(); then it goes on.
  void close_console_all_read();
  // Holds the instance still (SIGSTOP) until release() or close_console_all_read(), so
  // that the test looks at it, or at its files, where it stands; false when it ended.
  bool hold();
  void release();
  // The process, to look at from outside (its memory maps, its open files).
  pid_t pid() const { return pid_; }
  // Reads what it printed so far, without waiting.
  void drain_output();
  // Makes the output pipe hold only bytes (at least a page): an instance that prints
  // more than the test has read waits for it.
  bool set_output_pipe_size(int bytes);
  void signal(int sig);
  // Waits for the end: the exit status, or 1000 + the signal that ended it; -1
  // when it still runs after seconds. What it prints meanwhile is read, unless the
  // output is to stay a pipe nobody reads.
  int wait_end(double seconds = 20, bool read_output = true);
  // What it printed so far (line ends as the console gave them).
  const std::string& out() const { return out_; }

 private:
  // Reads what has come, waiting ms at most; false once the output has ended.
  bool read_some(int ms);

  pid_t pid_ = -1;
  int in_ = -1;   // the test's side of the input (the terminal's, on a terminal)
  int out_fd_ = -1;
  bool terminal_ = false;
  bool held_ = false;
  std::string out_;
  size_t seen_ = 0;
  int status_ = -1;
};

// True while the process has the file at path open.
bool holds_open(pid_t pid, const std::string& path);
// True while the process sleeps in a pause of its own: between the tries of a bounded
// wait for a lock, where it keeps no descriptor of the file open.
bool pauses(pid_t pid);

// What a stop test fails with where strace is missing or may not trace.
inline const char* const kNoStrace = "strace cannot trace here (scripts/install-deps installs it)";
// Makes later runs go under strace, which stops the program with the signal as
// it is about to write into, rename onto or link to the path (relative to the
// program folder): that call is not made, as with a stop just before it (a
// traced program would otherwise finish the call before a TERM ends it); false
// when strace cannot trace here.
bool stop_when_writing(program_folder& pf, const std::string& rel, const char* signal);
// Makes later runs go under strace, which holds every write into the path (relative
// to the program folder) for the given time before it is made; false when strace
// cannot trace here.
bool delay_when_writing(program_folder& pf, const std::string& rel, int milliseconds);

// Makes later runs go under strace, which holds every read of the file at the path at
// an offset (pread64; relative to the program folder) for the given time before it is
// made. It goes after the runner already set (one that runs the program as another
// user, say); false when strace cannot trace here.
bool delay_when_reading_at(program_folder& pf, const std::string& rel, int milliseconds);
// The process of the program running in the folder (its first word is the program's
// path there), or -1 when none came within seconds.
pid_t program_running_in(const program_folder& pf, double seconds);

// Makes later runs go under strace, which holds every cut of the file at the path
// (ftruncate; relative to the program folder) for the given time before it is made;
// false when strace cannot trace here.
bool delay_when_cutting(program_folder& pf, const std::string& rel, int milliseconds);

// Makes later runs go under strace, which holds every flush of a file to disk for the
// given time: a whole file the program writes beside its path under a temporary name
// stands there written meanwhile, before it is put in place; false when strace cannot
// trace here.
bool delay_when_syncing(program_folder& pf, int milliseconds);
// Makes later runs go under strace, which holds every lock and unlock of the path
// (relative to the program folder) for the given time before it is made: a reader
// holding the file's lock holds it that much longer once it has read; false when
// strace cannot trace here.
bool delay_when_locking(program_folder& pf, const std::string& rel, int milliseconds);
// Makes later runs go under strace, tracing the calls that name the paths (relative to
// the program folder; every call, given none) with the options given (the calls traced, what is injected
// into them): for a mix of held and stopped calls the helpers above do not make;
// false when strace cannot trace here.
bool trace_calls(program_folder& pf, const std::vector<std::string>& rels, const std::string& options);
// True when the process is in a call that puts a file at the path (rename onto it, or
// renameat2, which may exchange its name), or held by strace as it enters one.
bool replacing(pid_t pid, const std::string& path);
// The names of the whole new files of the program's that stand beside the file at
// path under a temporary name: written, and not yet put in its place.
std::vector<std::string> temporaries_beside(const std::string& path);
// Opens the file at path for appending as soon as a whole new file of the program's
// stands beside it (waits at most seconds): the descriptor, or -1.
int open_once_a_new_file_stands_beside(const std::string& path, double seconds);

// Runs the program in the background in its folder, standard input from a file there
// and output dropped. cap > 0 caps the size of every file it writes: the write that
// would pass it is cut there, and the next one ends the program (SIGXFSZ), as a
// stop in the middle of that write would.
int start_program(const program_folder& pf, const std::string& input_rel, long long cap);
// Runs the program with input under the cap; true when the cap stopped it.
bool stopped_by_cap(const program_folder& pf, const std::string& input, long long cap);

// True when what stands in text.
bool has(const std::string& text, const std::string& what);
// The text without its colour escapes ("\e[" up to the closing "m"): what molk-plain
// prints where molk prints the text.
std::string without_escapes(std::string_view text);
// How often what stands in text, counting runs that do not overlap.
size_t count_of(const std::string& text, const std::string& what);
// The text with every run of blanks and line breaks as one blank: notices wrap
// wherever the temporary folder's length puts them.
std::string flat(const std::string& text);
// The text without its blanks and line breaks: a notice wraps wherever the temporary
// folder's length puts it, inside a path too.
std::string unwrapped(const std::string& text);
// The first line where two screens a and b (named so in the message) part, with
// its number; "" when they are the same.
std::string first_difference(const std::string& a, const std::string& b, const std::string& name_a,
                             const std::string& name_b);
// The text without the first stand of line.
std::string without(std::string text, const std::string& line);
// The text with added after the first stand of anchor.
std::string with_after(std::string text, const std::string& anchor, const std::string& added);
// The line "key: value" of the saved user configuration, or "" when it has none.
std::string saved_line(const program_folder& pf, const std::string& key);
// n words of two alphabets, all different: "слово" and "word", each followed by
// its number in letters, a blank after each.
std::string numbered_words(int n);
