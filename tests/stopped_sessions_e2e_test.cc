// End-to-end tests of sessions stopped from outside: Ctrl+C, a closed terminal,
// SIGTERM or a closed output pipe leave as "0" does (the settings saved, the
// finish logged), a long output stops at once, the dictionaries a first run
// connected are kept at once, and 'rcs' goes back to what was last saved; a stop
// waits out no lock another program holds, and an output pipe closed while the
// program waits at a prompt ends it at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include <memory>
#include <string>
#include <vector>

#include "e2e_util.h"
#include "stop_timing.h"

namespace {

const char* kUserConfig = "molk-setups/molk-user-config";
const char* kPrompt = "> > > :";   // the language screen's and the dictionaries writer's
const char* kChoose = "Choose :";  // the main menu's and the options menu's
const char* kSaved = "parameters saved to 'molk-user-config'";

// A later start in English, up to the main menu.
void to_main_menu(live_instance& run) {
  run.type("\n");  // the ENTER after the opening quotation
  ASSERT_TRUE(run.wait_for(kChoose)) << run.out();
}

// '11', view 1 ("vid" "1"), and back at the options prompt.
void set_view_1(live_instance& run) {
  run.type("11\n");
  ASSERT_TRUE(run.wait_for(kChoose)) << run.out();
  run.type("vid\n1\n");
  ASSERT_TRUE(run.wait_for("now is: quantive linear view")) << run.out();
  ASSERT_TRUE(run.wait_for(kChoose)) << run.out();
}

// A later start on pipes that sets view 1 in '11' and is stopped there by
// SIGTERM; its exit status, and what it printed into out.
int view_1_then_sigterm(const program_folder& pf, std::string* out) {
  live_instance run(pf, live_instance::console::pipes);
  to_main_menu(run);
  set_view_1(run);
  run.signal(SIGTERM);
  const int status = run.wait_end();
  *out = run.out();
  return status;
}

// How a first run is stopped once it has written the noun sets, and where.
struct first_run_stop {
  const char* what;
  live_instance::console console;
  std::string then;         // typed after the writer wrote the sets
  std::string wait;         // the stop comes once this is on the screen
  const char* keys;         // typed to stop it, or
  bool close = false;       // the terminal is closed, or
  int signal = 0;           // a signal is sent
  bool when_saved = false;  // the stop waits for the user configuration to appear
  int status;
};

TEST(StoppedSessions, AFirstRunStoppedAfterTheWriterKeepsItsDictionaries) {
  const first_run_stop cases[] = {
      {"Ctrl+C at the writer's prompt", live_instance::console::terminal, "", "", "\x03", false, 0, false, 130},
      {"a closed terminal at '45'", live_instance::console::terminal, "b\n45\n", "your input", nullptr, true, 0, false,
       129},
      {"SIGKILL once the settings are on disk", live_instance::console::pipes, "", "", nullptr, false, SIGKILL, true,
       1000 + SIGKILL},
  };
  for (const first_run_stop& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    {
      live_instance run(pf, c.console);
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type("2\n");
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type("tk 1 3\n");
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type("+\n");
      ASSERT_TRUE(run.wait_for("set 3 was written")) << c.what << run.out();
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      run.type(c.then);
      if (!c.wait.empty()) {
        ASSERT_TRUE(run.wait_for(c.wait)) << c.what << run.out();
      }
      if (c.when_saved) {
        EXPECT_TRUE(pf.exists(kUserConfig)) << c.what;
      }
      if (c.keys) run.type(c.keys);
      if (c.close) run.close_console();
      if (c.signal) run.signal(c.signal);
      EXPECT_EQ(run.wait_end(), c.status) << c.what << run.out();
      if (c.keys) {
        EXPECT_TRUE(has(run.out(), kSaved)) << c.what << run.out();
      }
    }
    // A stop that is caught ends as "0" does, on a closed terminal too.
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), c.signal == SIGKILL ? 0u : 1u) << c.what << log;
    EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: clean-russian-nouns") << c.what;
    EXPECT_EQ(saved_line(pf, "filename_dict_2"), "filename_dict_2: english-nouns") << c.what;

    // The next start finds both stamps and opens no writer.
    const run_result next = pf.run("\n0\n");
    EXPECT_EQ(next.exit_code, 0) << c.what << next.out;
    EXPECT_EQ(count_of(next.out, "> named stamp is found"), 2u) << c.what << next.out;
    EXPECT_FALSE(has(next.out, "no stamp, file not found")) << c.what << next.out;
    EXPECT_FALSE(has(next.out, "setting starting words")) << c.what << next.out;
    EXPECT_EQ(saved_line(pf, "portrait_dicts"), "portrait_dicts: 12") << c.what;
  }
}

TEST(StoppedSessions, ASettingChangedBeforeSigtermIsSavedAndTheFinishLogged) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  ASSERT_EQ(saved_line(pf, "view_flag"), "view_flag: 6");
  std::string out;
  EXPECT_EQ(view_1_then_sigterm(pf, &out), 128 + SIGTERM) << out;
  EXPECT_TRUE(has(out, kSaved)) << out;
  EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1");
  const std::string log = pf.read("molk-logs/molk-log-sessions");
  EXPECT_EQ(count_of(log, "session started"), 2u) << log;
  EXPECT_EQ(count_of(log, "session finished"), 2u) << log;
}

// How a long output is broken off.
struct long_output_stop {
  const char* what;
  live_instance::console console;
  const char* keys;  // typed, or
  bool close;        // the console closed
  int status;
};

TEST(StoppedSessions, ALongWalkBrokenOffLeavesAtOnceWithTheSettingsSaved) {
  const long_output_stop cases[] = {
      {"Ctrl+C on the terminal", live_instance::console::terminal, "\x03", false, 128 + SIGINT},
      {"the output pipe closed", live_instance::console::pipes, nullptr, true, 128 + SIGPIPE},
  };
  for (const long_output_stop& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.what;
    {
      live_instance run(pf, c.console);
      to_main_menu(run);
      set_view_1(run);
      run.type("b\n");
      ASSERT_TRUE(run.wait_for(kChoose)) << c.what << run.out();
      // A walk of some hundred million rows: it ends only when it is broken off.
      run.type("21\n1-999999999\n");
      ASSERT_TRUE(run.wait_for("5000  --  i.")) << c.what << run.out();
      if (c.keys) run.type(c.keys);
      if (c.close) run.close_console();
      EXPECT_EQ(run.wait_end(10), c.status) << c.what;
      if (!c.close) {
        EXPECT_TRUE(has(run.out(), kSaved)) << c.what;
        EXPECT_FALSE(has(run.out(), "999999999  --")) << c.what;
      }
    }
    EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1") << c.what;
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), 2u) << c.what << log;
  }
}

// How a stop comes at the first run's language question: typed on a terminal, or a
// signal sent.
struct language_question_stop {
  const char* what;
  live_instance::console console;
  const char* keys;
  int signal;
};

TEST(StoppedSessions, AStopBeforeTheSettingsAreReadWritesNoConfiguration) {
  // What the end of input prints there, from the prompt on.
  std::string end_of_input;
  {
    program_folder pf(MOLK_PLAIN_EXE);
    const std::string out = pf.run("").out;
    ASSERT_TRUE(has(out, "> no language chosen: nothing was written; the next start asks again")) << out;
    end_of_input = out.substr(out.rfind(kPrompt));
  }
  const language_question_stop cases[] = {
      {"Ctrl+C", live_instance::console::terminal, "\x03", SIGINT},
      {"SIGHUP", live_instance::console::pipes, nullptr, SIGHUP},
      {"SIGTERM", live_instance::console::pipes, nullptr, SIGTERM},
  };
  for (const language_question_stop& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    {
      live_instance run(pf, c.console);
      ASSERT_TRUE(run.wait_for(kPrompt)) << c.what << run.out();
      if (c.keys) run.type(c.keys);
      else run.signal(c.signal);
      EXPECT_EQ(run.wait_end(), 128 + c.signal) << c.what << run.out();
      // As the end of input there ends it (the terminal's line ends aside).
      std::string out = run.out();
      std::erase(out, '\r');
      EXPECT_TRUE(out.ends_with(end_of_input)) << c.what << "\n" << out.substr(out.size() > 600 ? out.size() - 600 : 0);
    }
    EXPECT_FALSE(pf.exists(kUserConfig)) << c.what;
    EXPECT_FALSE(pf.exists("molk-setups/molk-base-config")) << c.what;
    // So the next start is a first run still.
    const run_result next = pf.run(kEnglishFirstRun + "0\n");
    EXPECT_TRUE(has(next.out, "choose language to operate MOLK")) << c.what << next.out;
  }
}

TEST(StoppedSessions, ReloadingTheUserSettingsGoesBackToWhatWasLastSaved) {
  program_folder pf(MOLK_PLAIN_EXE);
  // In the first run itself, the dictionaries the writer connected are what was saved.
  run_result first = pf.run(kEnglishFirstRunWithSets + "11\nvid\n1\nrcs\nb\n0\n");
  ASSERT_EQ(first.exit_code, 0) << first.out;
  EXPECT_TRUE(has(first.out, "now is: quantive linear view")) << first.out;
  EXPECT_FALSE(has(first.out, "no file or no rights to read it")) << first.out;
  EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 6");
  EXPECT_EQ(saved_line(pf, "filename_dict_1"), "filename_dict_1: clean-russian-nouns");

  // In a later run, what the stop of the one before saved.
  std::string out;
  ASSERT_EQ(view_1_then_sigterm(pf, &out), 128 + SIGTERM) << out;
  run_result later = pf.run("\n11\nvid\n3\nrcs\nb\n0\n");
  ASSERT_EQ(later.exit_code, 0) << later.out;
  EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1");
}

// Another program holding the exclusive locks of files (as `flock -x FILE sleep 40`
// does) from its start until it is let go.
class lock_holder {
 public:
  lock_holder(const program_folder& pf, const std::vector<std::string>& rels) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // It keeps none of the test's descriptors (an instance's pipes among them).
      for (int fd = 3; fd < 1024; ++fd)
        if (fd != ready[1]) close(fd);
      for (const std::string& rel : rels) {
        const int fd = open(pf.path(rel).c_str(), O_RDONLY);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      }
      if (write(ready[1], "x", 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char c = 0;
    held_ = pid_ > 0 && read(ready[0], &c, 1) == 1;
    close(ready[0]);
  }
  ~lock_holder() { let_go(); }
  lock_holder(const lock_holder&) = delete;
  lock_holder& operator=(const lock_holder&) = delete;
  bool held() const { return held_; }
  void let_go() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// Where a SIGTERM comes while another program holds the settings' and the sessions
// log's locks, and whether it lets them go a second after the signal; or "0" typed
// instead, which waits for the locks as long as any exit does.
struct stop_with_locks_held {
  const char* what;
  bool during_start;  // else at the main menu, view 1 set in the session
  bool let_go;
  bool stop = true;
};

TEST(StoppedSessions, AStopLeavesWithinThreeSecondsWhateverLocksAnotherProgramHolds) {
  const char* log = "molk-logs/molk-log-sessions";
  const std::string not_saved =
      "' is busy in another MOLK; a stop waits no longer: the settings of this session are not saved, those saved "
      "before are kept";
  const stop_with_locks_held cases[] = {
      {"at the main menu, the locks held", false, false},
      {"at the main menu, the locks let go after the signal", false, true},
      {"during the start, the locks held", true, false},
      {"during the start, the locks let go after the signal", true, true},
      {"no stop: '0' typed at the main menu, the locks held", false, false, false},
  };
  const double start_and_exit = start_and_exit_seconds(MOLK_PLAIN_EXE);
  for (const stop_with_locks_held& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.what;
    const std::string settings = pf.read(kUserConfig);
    std::unique_ptr<lock_holder> holder;
    if (c.during_start) {
      holder = std::make_unique<lock_holder>(pf, std::vector<std::string>{kUserConfig, log});
      ASSERT_TRUE(holder->held()) << c.what;
    }
    live_instance run(pf, live_instance::console::pipes);
    if (c.during_start) {
      // The start waits for the settings' lock, the file open, before it prints anything.
      bool waits = false;
      for (int i = 0; i < 2000 && !(waits = pauses(run.pid())); ++i) usleep(10'000);
      ASSERT_TRUE(waits) << c.what;
    } else {
      to_main_menu(run);
      set_view_1(run);
      run.type("b\n");
      ASSERT_TRUE(run.wait_for(kChoose)) << c.what << run.out();
      holder = std::make_unique<lock_holder>(pf, std::vector<std::string>{kUserConfig, log});
      ASSERT_TRUE(holder->held()) << c.what;
    }
    const auto from = std::chrono::steady_clock::now();
    if (c.stop) {
      run.signal(SIGTERM);
    } else {
      run.type("0\n");
    }
    if (c.let_go) {
      // Let go once the exit waits for the settings' lock, the file open, well before
      // the deadline.
      bool waits = false;
      for (int i = 0; i < 2000 && !(waits = pauses(run.pid())); ++i) usleep(10'000);
      EXPECT_TRUE(waits) << c.what;
      holder->let_go();
    }
    EXPECT_EQ(run.wait_end(30), c.stop ? 128 + SIGTERM : 0) << c.what << run.out();
    if (c.stop) {
      EXPECT_LE(seconds_since(from), kStopLeavesWithin + start_and_exit) << c.what;
    }
    holder.reset();
    const std::string out = unwrapped(run.out());
    const std::string finished_log = pf.read(log);
    if (c.let_go) {
      EXPECT_TRUE(has(out, unwrapped(kSaved))) << c.what << run.out();
      EXPECT_FALSE(has(out, unwrapped(not_saved))) << c.what << run.out();
      EXPECT_EQ(saved_line(pf, "view_flag"), c.during_start ? "view_flag: 6" : "view_flag: 1") << c.what;
      EXPECT_EQ(count_of(finished_log, "session finished"), 2u) << c.what << finished_log;
    } else {
      // Said (at the exit once; the start saves too), and nothing of the file lost;
      // without a stop, as any other refused write is said.
      EXPECT_FALSE(has(out, unwrapped(kSaved))) << c.what << run.out();
      const size_t said = count_of(out, unwrapped("> file '" + pf.path(kUserConfig) + not_saved));
      EXPECT_EQ(said, c.during_start ? said : c.stop ? 1u : 0u) << c.what << run.out();
      EXPECT_GE(said, c.stop ? 1u : 0u) << c.what << run.out();
      EXPECT_EQ(has(out, unwrapped("> file '" + pf.path(kUserConfig) + "' is busy in another MOLK; nothing was written")),
                !c.stop)
          << c.what << run.out();
      EXPECT_EQ(pf.read(kUserConfig), settings) << c.what;
      EXPECT_TRUE(has(out, unwrapped("> file '" + pf.path(log) + "' is busy in another MOLK; nothing was written")))
          << c.what << run.out();
      EXPECT_EQ(count_of(finished_log, "session finished"), 1u) << c.what << finished_log;
    }
    // The next start reads what was saved.
    EXPECT_EQ(pf.run("\n0\n").exit_code, 0) << c.what;
  }
}

// A stop whose save of the settings fails for another reason than a lock held elsewhere
// (here a file-size cap below the settings' size) says that reason, not the busy lock,
// and the settings saved before are kept.
TEST(StoppedSessions, ASaveThatFailsAfterAStopForAnotherReasonSaysThatReason) {
  program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string settings = pf.read(kUserConfig);
  ASSERT_LT(pf.read("molk-logs/molk-log-sessions").size() + 200, settings.size()) << "the log must stay below the cap";
  setenv("MOLK_FAKE_FILE_LIMIT", std::to_string(settings.size() - 1).c_str(), 1);
  std::string out;
  view_1_then_sigterm(pf, &out);
  unsetenv("MOLK_FAKE_FILE_LIMIT");
  out = unwrapped(out);
  EXPECT_TRUE(has(out, unwrapped("error details: File too large"))) << out;
  EXPECT_FALSE(has(out, unwrapped("is busy in another MOLK"))) << out;
  EXPECT_EQ(pf.read(kUserConfig), settings);
}

// Where the output pipe is closed while the program waits for input: at the main
// menu, or at the options prompt (with the input held open either way).
struct pipe_closed_at_prompt {
  const char* what;
  bool back_to_menu;
};

TEST(StoppedSessions, AnOutputPipeClosedAtAPromptEndsTheProgramAtOnceWithTheSettingsSaved) {
  const pipe_closed_at_prompt cases[] = {{"at the main menu", true}, {"at the options prompt", false}};
  for (const pipe_closed_at_prompt& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.what;
    {
      live_instance run(pf, live_instance::console::pipes);
      to_main_menu(run);
      set_view_1(run);
      if (c.back_to_menu) {
        run.type("b\n");
        ASSERT_TRUE(run.wait_for(kChoose)) << c.what << run.out();
      }
      ASSERT_TRUE(waits_in_call(run.pid(), SYS_ppoll, -1, 20)) << c.what << ": not waiting for input";
      const auto from = std::chrono::steady_clock::now();
      run.close_console();
      EXPECT_EQ(run.wait_end(20), 128 + SIGPIPE) << c.what;
      EXPECT_LE(seconds_since(from), kEndsWithin) << c.what;
    }
    EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1") << c.what;
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), 2u) << c.what << log;
  }
}

// The program on a terminal of its own (a pseudo-terminal) whose screen the test
// reads only when it chooses, as a terminal window, a multiplexer pane or an ssh
// channel that stopped taking it; it types as a user does, Ctrl+S among the keys.
// Date and seed are fixed.
class own_terminal {
 public:
  explicit own_terminal(const program_folder& pf) {
    pid_ = forkpty(&screen_, nullptr, nullptr, nullptr);
    if (pid_ != 0) return;
    // The child, on the terminal: nothing typed is echoed, and the signals are as a
    // shell leaves them.
    termios t{};
    tcgetattr(STDIN_FILENO, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    for (int sig : {SIGINT, SIGHUP, SIGTERM, SIGPIPE}) std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir(pf.dir.c_str()) != 0) _exit(126);
    setenv("MOLK_FAKE_NOW", "2026-12-12 10:20:30", 1);
    setenv("MOLK_FAKE_CLOCK", "7", 1);
    execl(pf.exe.c_str(), pf.exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ~own_terminal() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (screen_ >= 0) close(screen_);
  }
  own_terminal(const own_terminal&) = delete;
  own_terminal& operator=(const own_terminal&) = delete;

  void type(const std::string& keys) {
    if (write(screen_, keys.data(), keys.size()) < 0) {
    }
  }
  // Reads the screen (at most bytes, one read) within ms; the bytes read.
  size_t read_once(size_t bytes, int ms) {
    pollfd p{screen_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return 0;
    std::string buf(bytes, '\0');
    const ssize_t n = read(screen_, buf.data(), bytes);
    if (n <= 0) return 0;
    out_.append(buf.data(), static_cast<size_t>(n));
    return static_cast<size_t>(n);
  }
  // Reads the screen until text stands in it after what an earlier wait found (at most
  // seconds).
  bool read_until(const std::string& text, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      const size_t at = out_.find(text, seen_);
      if (at != std::string::npos) {
        seen_ = at + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > until) return false;
      read_once(65536, 50);
    }
  }
  // True once the program waits inside a write to the terminal (at most seconds); the
  // screen is read meanwhile when asked, and else left as it is.
  bool waits_to_write(double seconds, bool reading) {
    return waits_in_call(pid_, SYS_write, STDOUT_FILENO, seconds, [&] {
      if (reading) read_once(65536, 0);
    });
  }
  // Holds the program still until release(), so that the terminal takes some of the
  // screen where it stands.
  bool hold() {
    int status = 0;
    kill(pid_, SIGSTOP);
    return waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  }
  void release() { kill(pid_, SIGCONT); }
  void signal(int sig) { kill(pid_, sig); }
  // Waits for the end (the exit status, or 1000 + the signal that ended it; -1 when it
  // still runs after seconds), reading the screen meanwhile when asked.
  int wait_end(double seconds, bool reading) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (status_ < 0 && std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      else if (reading) read_once(65536, 20);
      else usleep(20'000);
    }
    return status_;
  }
  const std::string& out() const { return out_; }

 private:
  pid_t pid_ = -1;
  int screen_ = -1;
  int status_ = -1;
  std::string out_;
  size_t seen_ = 0;
};

// How a terminal stops taking the screen while the guidebook is printed (twice, more
// than a terminal holds unread): nobody reads it any more; it takes one read more as
// the stop comes (a pane scrolled once), and then nothing; or it is paused with Ctrl+S,
// its screen read all the while.
struct stalled_terminal {
  const char* what;
  bool one_read_more;
  bool paused;
};

TEST(StoppedSessions, AStopOnATerminalThatStoppedTakingTheScreenLeavesWithinThreeSecondsWithTheSettingsSaved) {
  const double start_and_exit = start_and_exit_seconds(MOLK_PLAIN_EXE);
  const stalled_terminal cases[] = {
      {"nobody reads the terminal", false, false},
      {"the terminal takes one read more as the stop comes", true, false},
      {"the terminal paused with Ctrl+S", false, true},
  };
  for (const stalled_terminal& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.what;
    own_terminal run(pf);
    run.type("\n");
    ASSERT_TRUE(run.read_until(kChoose, 20)) << c.what << run.out();
    run.type("11\nvid\n1\n");
    ASSERT_TRUE(run.read_until("now is: quantive linear view", 20)) << c.what << run.out();
    run.type("b\n");
    ASSERT_TRUE(run.read_until(kChoose, 20)) << c.what << run.out();
    if (c.paused) run.type("\x13");
    run.type("h\n\nh\n");
    ASSERT_TRUE(run.waits_to_write(60, c.paused)) << c.what;
    if (c.one_read_more) {
      ASSERT_TRUE(run.hold()) << c.what;
      ASSERT_GT(run.read_once(4096, 1000), 0u) << c.what;
    }
    run.signal(SIGTERM);
    const auto from = std::chrono::steady_clock::now();
    if (c.one_read_more) run.release();
    EXPECT_EQ(run.wait_end(20, c.paused), 128 + SIGTERM) << c.what;
    EXPECT_LE(seconds_since(from), kStopLeavesWithin + start_and_exit) << c.what;
    EXPECT_EQ(saved_line(pf, "view_flag"), "view_flag: 1") << c.what;
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), 2u) << c.what << log;
  }
}

// The program run with its output going to a file (a device among them) and its input
// from a pipe the test holds open; the date and seed fixed, and more of the
// environment when given.
class output_to_file {
 public:
  output_to_file(const program_folder& pf, const std::string& output, const std::string& typed,
                 const std::string& env_name = "", const std::string& env_value = "") {
    int in[2];
    if (pipe(in) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(in[1]);
      const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || chdir(pf.dir.c_str()) != 0) _exit(126);
      dup2(in[0], STDIN_FILENO);
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
      for (int sig : {SIGINT, SIGHUP, SIGTERM, SIGPIPE}) std::signal(sig, SIG_DFL);
      setenv("MOLK_FAKE_NOW", "2026-12-12 10:20:30", 1);
      setenv("MOLK_FAKE_CLOCK", "7", 1);
      if (!env_name.empty()) setenv(env_name.c_str(), env_value.c_str(), 1);
      execl(pf.exe.c_str(), pf.exe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    typing_ = in[1];
    if (write(typing_, typed.data(), typed.size()) < 0) {
    }
  }
  ~output_to_file() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (typing_ >= 0) close(typing_);
  }
  output_to_file(const output_to_file&) = delete;
  output_to_file& operator=(const output_to_file&) = delete;

  // Waits for the end with the input still open: the exit status (1000 + the signal
  // that ended it), or -1 when it still runs after seconds.
  int wait_end(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (status_ < 0 && std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      else
        usleep(20'000);
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int typing_ = -1;
  int status_ = -1;
};

// An output on which every write fails is a stop, as a closed pipe is: the program
// does not work on blind until its input ends. /dev/full fails from the first byte on;
// a file on a disk that fills once the guidebook is printed fails after the session
// changed a setting.
struct failing_output {
  const char* what;
  bool full_disk;
};

TEST(StoppedSessions, AnOutputThatFailsEveryWriteEndsTheProgramAtOnceWithTheSettingsSaved) {
  const failing_output cases[] = {{"/dev/full", false}, {"a file on a disk that fills", true}};
  for (const failing_output& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0) << c.what;
    const std::string settings = pf.read(kUserConfig);
    // The disk fills well before the guidebook's end, and holds the settings whole.
    const std::string cap = std::to_string(settings.size() + 20'000);
    {
      output_to_file run(pf, c.full_disk ? pf.path("screen") : "/dev/full", "\n11\nvid\n1\nb\nh\n\n",
                         c.full_disk ? "MOLK_FAKE_FILE_LIMIT" : "", cap);
      // Its input stays open: only the output can end it.
      EXPECT_EQ(run.wait_end(20), 128 + SIGPIPE) << c.what;
    }
    EXPECT_EQ(saved_line(pf, "view_flag"), c.full_disk ? "view_flag: 1" : "view_flag: 6") << c.what;
    const std::string log = pf.read("molk-logs/molk-log-sessions");
    EXPECT_EQ(count_of(log, "session finished"), 2u) << c.what << log;
    if (c.full_disk) {
      EXPECT_EQ(std::to_string(pf.read("screen").size()), cap) << c.what;
    }
  }
}

}  // namespace
