/*
 * Runs the program under test as a child process in a temporary folder and collects what it
 * printed. program_folder writes the input to a file, builds one shell command (fixed fake time
 * and clock, env, timeout, runner prefix), runs it through std::system, then reads back and
 * removes the output and exit-code files. running_instance feeds a popen pipe and polls an output
 * file, while live_instance forks onto a pseudo-terminal or pipes and reads as the output comes.
 * The strace helpers only set runner, so they must be called before the run they affect. The /proc
 * helpers look at a running process from outside, and the last helpers trim and compare screen
 * text.
 */
#include "e2e_util.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "base/colors.h"
#include "base/test_folder.h"

namespace fs = std::filesystem;

// Depth 0 adds no level, so dir is root itself.
program_folder::program_folder(const char* executable) : program_folder(executable, 0) {}

program_folder::program_folder(const char* executable, int depth) {
  root = make_test_folder("molk-e2e");
  dir = root;
  // Depth 2 gives root + "/level-1/level-2".
  for (int i = 1; i <= depth; ++i) dir += "/level-" + std::to_string(i);
  fs::create_directories(dir);
  exe = dir + "/" + fs::path(executable).filename().string();
  // A hard link is tried first; if link fails, for example with EXDEV across file systems, the
  // executable is copied instead.
  if (link(executable, exe.c_str()) != 0) fs::copy_file(executable, exe);
}

program_folder::~program_folder() {
  remove_test_folder(root);
}

std::vector<run_result> program_folder::run_together(const std::vector<std::string>& inputs,
                                                     const std::string& now) const {
  // Every instance runs in its own backgrounded subshell, and the closing "wait" makes std::system
  // return only after all of them ended. Files are suffixed by index, so input 0 uses .stdin0,
  // .stdout0 and .rc0 without clashing with input 1.
  std::string cmd = "cd '" + dir + "' && {";
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string n = std::to_string(i);
    std::ofstream(dir + "/.stdin" + n, std::ios::binary) << inputs[i];
    // The exit code is written by echo $? inside each subshell, because std::system reports only
    // the status of the whole group.
    cmd += " ( MOLK_FAKE_NOW='" + now + "' MOLK_FAKE_CLOCK=7 " + env + " timeout " + std::to_string(timeout_seconds) +
           " " + runner + " '" + exe + "' < .stdin" + n + " > .stdout" + n + " 2>&1; echo $? > .rc" + n + " ) &";
  }
  cmd += " wait; }";
  std::system(cmd.c_str());
  std::vector<run_result> out;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string n = std::to_string(i);
    run_result r;
    // A missing or empty .rc reads as "" and atoi gives 0.
    r.exit_code = std::atoi(read(".rc" + n).c_str());
    r.out = read(".stdout" + n);
    for (const char* f : {".stdin", ".stdout", ".rc"}) fs::remove(dir + "/" + f + n);
    out.push_back(std::move(r));
  }
  return out;
}

running_instance::running_instance(const program_folder& pf, const std::string& input) : pf_(pf) {
  out_ = pf.dir + "/.background-out";
  // Ignoring SIGPIPE makes a write to a pipe whose reader has gone fail instead of ending the test
  // process.
  std::signal(SIGPIPE, SIG_IGN);  // an instance that ended early must not end the test
  // The time limit here is always 60 seconds, whatever pf.timeout_seconds holds; output goes to a
  // file, and only standard input is a pipe.
  std::string cmd = "cd '" + pf.dir + "' && MOLK_FAKE_NOW='2026-12-12 10:20:30' MOLK_FAKE_CLOCK=7 " + pf.env +
                    " timeout 60 " + pf.runner + " '" + pf.exe + "' > .background-out 2>&1";
  in_ = popen(cmd.c_str(), "w");
  if (in_) {
    std::fputs(input.c_str(), in_);
    // The flush hands the first input over now, before the test starts waiting on the output.
    std::fflush(in_);
  }
}

running_instance::~running_instance() {
  // pclose gives the program end of input and waits for it to end.
  if (in_) pclose(in_);
  fs::remove(out_);
}

// The loop polls every 20 ms, so it makes seconds * 50 tries; 2 seconds gives 100. Each try
// rereads the whole file from its start, so text found by an earlier wait matches again.
bool running_instance::wait_for(const std::string& text, double seconds) {
  for (int i = 0; i < seconds * 50; ++i) {
    if (pf_.read(".background-out").find(text) != std::string::npos) return true;
    usleep(20000);
  }
  return false;
}

run_result running_instance::finish(const std::string& input) {
  run_result r;
  // When popen failed, the result keeps its defaults: empty output and exit code -1.
  if (!in_) return r;
  std::fputs(input.c_str(), in_);
  int status = pclose(in_);
  in_ = nullptr;
  // The status is that of the shell popen started; -1 when it ended by a signal.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = pf_.read(".background-out");
  return r;
}

run_result program_folder::run(const std::string& input, const std::string& now) const {
  std::string in_path = dir + "/.stdin";
  std::string out_path = dir + "/.stdout";
  {
    std::ofstream f(in_path, std::ios::binary);
    f << input;
  }
  const std::string program = "MOLK_FAKE_NOW='" + now + "' MOLK_FAKE_CLOCK=7 " + env + " timeout " +
                              std::to_string(timeout_seconds) + " " + runner + " '" + exe + "' < .stdin";
  std::string cmd = "cd '" + dir + "' && ";
  // With env set, output goes through a pipe into cat, so a file-size cap placed in env limits the
  // program's own files but not .stdout.
  if (env.empty())
    cmd += program + " > .stdout 2>&1";
  else
    cmd += "{ " + program + " 2>&1; echo $? > .rc; } | cat > .stdout";
  int status = std::system(cmd.c_str());
  run_result r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // With the pipe, std::system reports cat's status, so the program's code is read from .rc
  // instead.
  if (!env.empty()) r.exit_code = std::atoi(read(".rc").c_str());
  r.out = read(".stdout");
  fs::remove(in_path);
  fs::remove(out_path);
  // fs::remove returns false without throwing for a file that is not there, so .rc is removed
  // whether or not it was made.
  fs::remove(dir + "/.rc");
  return r;
}

std::string program_folder::read(const std::string& rel) const {
  // A file that cannot be opened reads as "".
  std::ifstream f(path(rel), std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void program_folder::write(const std::string& rel, const std::string& text) const {
  // Parent folders are made first, so "a/b/c" works in a fresh folder.
  fs::create_directories(fs::path(path(rel)).parent_path());
  std::ofstream(path(rel), std::ios::binary) << text;
}

bool program_folder::exists(const std::string& rel) const { return fs::exists(path(rel)); }


bool run_unprivileged(program_folder& pf) {
  // When not running as root, the runner is left unchanged.
  if (geteuid() != 0) return true;
  const std::string setpriv = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  // This probe shows whether setpriv exists and may switch to uid and gid 65534 here.
  if (std::system((setpriv + " true > /dev/null 2>&1").c_str()) != 0) return false;
  // The user must reach the folder (made private by mkdtemp) and run the program in it.
  fs::permissions(pf.dir, fs::perms::all);
  // This checks that the executable is reachable and runnable as that user.
  if (std::system((setpriv + " test -x '" + pf.exe + "'").c_str()) != 0) return false;
  pf.runner = setpriv;
  // Under scripts/coverage the program cannot write its counts beside the objects
  // as that user: it writes them, and its notes of counts it could not write, into
  // a folder of its own, named after the test, which the script adds to the others.
  const char* counts = std::getenv("MOLK_SANDBOX_COUNTS");
  if (counts && *counts) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "unknown";
    // A '/' would make an extra folder level inside the counts folder.
    std::replace(name.begin(), name.end(), '/', ':');  // a parameterised test's name; ':' is in no test's name
    std::string own = std::string(counts) + "/" + name + ".XXXXXX";
    // mkdtemp replaces XXXXXX with a unique suffix, and chown lets the unprivileged program write
    // its counts there.
    if (!mkdtemp(own.data()) || chown(own.c_str(), 65534, 65534) != 0) return false;
    pf.runner += " env GCOV_PREFIX='" + own + "' GCOV_ERROR_FILE='" + own + "/notes'";
  }
  return true;
}

live_instance::live_instance(const program_folder& pf, console kind) : terminal_(kind == console::terminal) {
  std::signal(SIGPIPE, SIG_IGN);  // input to an instance that ended must not end the test
  int child_in = -1, child_out = -1;
  if (terminal_) {
    // On a terminal, the master side serves as both input and output, so in_ and out_fd_ are one
    // descriptor. On any failure pid_ stays -1, and the methods that check it do nothing.
    in_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (in_ < 0 || grantpt(in_) != 0 || unlockpt(in_) != 0) return;
    out_fd_ = in_;
  } else {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    in_ = to_child[1];
    out_fd_ = from_child[0];
    child_in = to_child[0];
    child_out = from_child[1];
  }
  // The slave's name is taken before fork, so the child can open it.
  const std::string terminal = terminal_ ? ptsname(in_) : "";
  pid_ = fork();
  if (pid_ != 0) {
    if (!terminal_) {
      // The parent drops the child's ends so that a read reports end of output once the child
      // closes its own.
      close(child_in);
      close(child_out);
    }
    return;
  }
  // The child: a session of its own, on the terminal or the pipes, with the
  // signals as a shell leaves them. It keeps none of the test's sides open, or
  // closing them would close nothing.
  close(in_);
  if (out_fd_ != in_) close(out_fd_);
  // A new session has no controlling terminal, so the first terminal the child opens (without
  // O_NOCTTY) becomes it.
  setsid();
  if (terminal_) {
    child_in = child_out = open(terminal.c_str(), O_RDWR);  // becomes the controlling terminal
    termios t {};
    if (child_in < 0 || tcgetattr(child_in, &t) != 0) _exit(126);
    // Echo is turned off so typed keys never appear in out().
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // Ctrl+C would otherwise flush what the program wrote and the test has not
    // read yet: the screen is to hold every word the program said.
    t.c_lflag |= NOFLSH;
    tcsetattr(child_in, TCSANOW, &t);
  }
  dup2(child_in, 0);
  dup2(child_out, 1);
  dup2(child_out, 2);
  // Ignored signals stay ignored across exec, so the SIGPIPE ignored above would otherwise pass to
  // the program.
  for (int sig : {SIGINT, SIGHUP, SIGTERM, SIGPIPE}) std::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  // The signal mask also survives exec; clearing it leaves the program as a shell would start it.
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (chdir(pf.dir.c_str()) != 0) _exit(126);
  setenv("MOLK_FAKE_NOW", "2026-12-12 10:20:30", 1);
  setenv("MOLK_FAKE_CLOCK", "7", 1);
  execl(pf.exe.c_str(), pf.exe.c_str(), static_cast<char*>(nullptr));
  // 127 means exec failed; 126 marks a setup step that failed before it.
  _exit(127);
}

live_instance::~live_instance() {
  // status_ < 0 means the child was never reaped. SIGKILL also ends a child stopped by hold().
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // On a terminal, out_fd_ equals in_, so the descriptor is closed only once.
  if (out_fd_ >= 0 && out_fd_ != in_) close(out_fd_);
  if (in_ >= 0) close(in_);
}

bool live_instance::read_some(int ms) {
  if (out_fd_ < 0) return false;
  pollfd p{out_fd_, POLLIN, 0};
  // A timeout or a poll error counts as "nothing yet", not as the end.
  if (poll(&p, 1, ms) <= 0) return true;
  char buf[65536];
  const ssize_t n = read(out_fd_, buf, sizeof buf);
  // A 0 or negative read means the output is over, and the caller stops reading.
  if (n <= 0) return false;  // the output ended (EIO: the terminal's other side closed)
  out_.append(buf, static_cast<size_t>(n));
  return true;
}

bool live_instance::wait_for(const std::string& text, double seconds) {
  timespec from {}, now {};
  clock_gettime(CLOCK_MONOTONIC, &from);
  for (;;) {
    // The search starts after the last match. With out_ "a> b> ", waiting for "> " finds index 1
    // and sets seen_ to 3; the next wait finds index 4 and sets it to 6.
    const size_t at = out_.find(text, seen_);
    if (at != std::string::npos) {
      seen_ = at + text.size();
      return true;
    }
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - from.tv_sec + (now.tv_nsec - from.tv_nsec) / 1e9 > seconds) return false;
    // Once the output has ended, nothing more can come, so the text is checked one last time and
    // that answer is returned.
    if (!read_some(50)) return out_.find(text, seen_) != std::string::npos;
  }
}

void live_instance::type(const std::string& keys) {
  // Write errors are ignored; with SIGPIPE ignored, writing to an instance that has ended fails
  // with an error instead of killing the test.
  if (in_ >= 0 && write(in_, keys.data(), keys.size()) < 0) {
  }
}

void live_instance::close_console() {
  if (terminal_) {
    // On a terminal the master is the only descriptor, so closing it ends both input and output,
    // as a hang-up does.
    close(in_);
    in_ = out_fd_ = -1;
  } else {
    // With pipes, only the output's read side closes, and the program can still be typed to.
    close(out_fd_);
    out_fd_ = -1;
  }
}

void live_instance::close_console_all_read() {
  if (terminal_ || pid_ <= 0) return close_console();
  // While the instance is stopped it writes nothing, so nothing lands between the drain and the
  // close. release() also ends a hold the caller made earlier.
  hold();
  drain_output();
  close_console();
  release();
}

void live_instance::drain_output() {
  // Reading stops at the first read that brings nothing new or reports the end.
  for (size_t before = out_.size(); read_some(0) && out_.size() > before;) before = out_.size();
}

bool live_instance::hold() {
  if (held_) return true;
  if (pid_ <= 0 || status_ >= 0) return false;
  kill(pid_, SIGSTOP);
  int status = 0;
  // WUNTRACED makes waitpid report the stop. If the process had already ended, it reports that end
  // instead.
  held_ = waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
  if (!held_ && (WIFEXITED(status) || WIFSIGNALED(status)))
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  return held_;
}

void live_instance::release() {
  if (held_) kill(pid_, SIGCONT);
  held_ = false;
}

bool live_instance::set_output_pipe_size(int bytes) {
  // F_SETPIPE_SZ returns the capacity it set, which the kernel may round up, so anything at least
  // bytes counts as success.
  return !terminal_ && out_fd_ >= 0 && fcntl(out_fd_, F_SETPIPE_SZ, bytes) >= bytes;
}

void live_instance::signal(int sig) {
  if (pid_ > 0) kill(pid_, sig);
}

int live_instance::wait_end(double seconds, bool read_output) {
  if (pid_ <= 0) return -1;
  // waited counts milliseconds in steps of 20. Once status_ is known, from an earlier call or from
  // hold(), the loop is skipped.
  for (int waited = 0; status_ < 0; waited += 20) {
    // What it prints on its way out is read, so that a full pipe holds nothing up.
    if (read_output) read_some(0);
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_)
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    else if (waited > seconds * 1000)
      return -1;
    else
      usleep(20000);
  }
  // This reads whatever was left in the output after the end, as drain_output does.
  for (size_t before = out_.size(); read_some(0) && out_.size() > before;) before = out_.size();
  return status_;
}

bool holds_open(pid_t pid, const std::string& path) {
  std::error_code e;
  // Links in /proc/<pid>/fd name absolute paths, so the path is made canonical before comparing.
  // On any error, such as a process that has gone, nothing matches and the result is false.
  const fs::path file = fs::weakly_canonical(path, e);
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", e))
    if (fs::read_symlink(fd.path(), e) == file) return true;
  return false;
}

bool pauses(pid_t pid) {
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  call >> number;
  // The first field is the number of the call the process is blocked in; a process not in a call
  // gives no match.
  return number == SYS_clock_nanosleep || number == SYS_nanosleep;
}

namespace {
// This fails where strace is missing or may not attach to processes.
bool strace_traces() { return std::system("strace -f -qq -o /dev/null true > /dev/null 2>&1") == 0; }
}  // namespace

bool stop_when_writing(program_folder& pf, const std::string& rel, const char* signal) {
  if (!strace_traces()) return false;
  const std::string calls = "write,pwrite64,writev,rename,renameat,renameat2,link,linkat";
  // -P limits tracing to calls naming the path. The injected call is not made: it returns EIO, and
  // strace delivers the signal to the program. This replaces any runner set earlier.
  pf.runner = "strace -f -qq -o /dev/null -P '" + pf.path(rel) + "' -e trace=" + calls + " -e inject=" + calls +
              ":error=EIO:signal=" + signal;
  return true;
}

namespace {
// strace holding the calls (those of the path, when given) for the given time each, the
// program running to its end under it, where the leak checker of a sanitizer build
// cannot stop its threads and would fail the exit.
std::string delaying(const std::string& calls, const std::string& path, int milliseconds) {
  // delay_enter takes microseconds, so 250 ms becomes 250000. With no path, every traced call is
  // held.
  return "env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null " + (path.empty() ? "" : "-P '" + path + "' ") +
         "-e trace=" + calls + " -e inject=" + calls + ":delay_enter=" + std::to_string(milliseconds * 1000);
}
}  // namespace

bool delay_when_writing(program_folder& pf, const std::string& rel, int milliseconds) {
  if (!strace_traces()) return false;
  pf.runner = delaying("write,pwrite64,writev", pf.path(rel), milliseconds);
  return true;
}

bool delay_when_reading_at(program_folder& pf, const std::string& rel, int milliseconds) {
  if (!strace_traces()) return false;
  // The earlier runner is kept in front, so strace itself runs under it, for example as the
  // unprivileged user.
  pf.runner = (pf.runner.empty() ? "" : pf.runner + " ") + delaying("pread64", pf.path(rel), milliseconds);
  return true;
}

pid_t program_running_in(const program_folder& pf, double seconds) {
  // The loop makes seconds * 1000 scans with a 1 ms sleep between them, so the full wait can take
  // longer than seconds.
  for (int i = 0; i < seconds * 1000; ++i) {
    for (const auto& e : fs::directory_iterator("/proc")) {
      const std::string name = e.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream cmdline(e.path() / "cmdline", std::ios::binary);
      std::string first;
      // cmdline holds NUL-separated arguments, and the first is compared with the exact path used
      // to start the program.
      std::getline(cmdline, first, '\0');
      if (first == pf.exe) return static_cast<pid_t>(std::stol(name));
    }
    usleep(1000);
  }
  return -1;
}

bool delay_when_cutting(program_folder& pf, const std::string& rel, int milliseconds) {
  if (!strace_traces()) return false;
  pf.runner = delaying("ftruncate", pf.path(rel), milliseconds);
  return true;
}

bool delay_when_syncing(program_folder& pf, int milliseconds) {
  if (!strace_traces()) return false;
  pf.runner = delaying("fsync,fdatasync", "", milliseconds);
  return true;
}

bool delay_when_locking(program_folder& pf, const std::string& rel, int milliseconds) {
  if (!strace_traces()) return false;
  pf.runner = delaying("flock", pf.path(rel), milliseconds);
  return true;
}

bool trace_calls(program_folder& pf, const std::vector<std::string>& rels, const std::string& options) {
  if (!strace_traces()) return false;
  std::string paths;
  // One -P is added per path; with none, strace traces the calls on every path.
  for (const std::string& rel : rels) paths += "-P '" + pf.path(rel) + "' ";
  pf.runner = "env ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null " + paths + options;
  return true;
}

bool replacing(pid_t pid, const std::string& path) {
  // The call's number, then its arguments; the path named is read from the memory of
  // the process (the target of rename, the second of renameat2's).
  std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string args[4];
  // The fields are read as text; the arguments are hexadecimal addresses.
  if (!(call >> number >> args[0] >> args[1] >> args[2] >> args[3])) return false;
  if (number != SYS_rename && number != SYS_renameat2) return false;
  // For rename(old, new) the target is argument 1; for renameat2(olddirfd, old, newdirfd, new) it
  // is argument 3.
  const unsigned long at = std::stoul(args[number == SYS_rename ? 1 : 3], nullptr, 16);
  const int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
  if (mem < 0) return false;
  // One extra byte reads the name's terminating NUL, so a longer name that starts with path does
  // not match.
  std::string named(path.size() + 1, '\0');
  const bool read =
      pread(mem, named.data(), named.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(named.size());
  close(mem);
  return read && named == path + '\0';
}

std::vector<std::string> temporaries_beside(const std::string& path) {
  // For "dict.txt", names such as "dict.txt.tmp-abc" match.
  const std::string temporary = fs::path(path).filename().string() + ".tmp-";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
    if (e.path().filename().string().starts_with(temporary)) names.push_back(e.path().filename().string());
  return names;
}

int open_once_a_new_file_stands_beside(const std::string& path, double seconds) {
  for (int waited = 0; waited < seconds * 1000; ++waited) {
    // What gets opened is the file at path itself, not the temporary.
    if (!temporaries_beside(path).empty()) return open(path.c_str(), O_WRONLY | O_APPEND);
    usleep(1000);
  }
  return -1;
}

int start_program(const program_folder& pf, const std::string& input_rel, long long cap) {
  const pid_t pid = fork();
  // The parent returns the child's pid, or -1 when fork failed.
  if (pid != 0) return pid;
  if (chdir(pf.dir.c_str()) != 0) _exit(126);
  // input_rel is opened after chdir, so it is relative to the program folder.
  const int in = open(input_rel.c_str(), O_RDONLY);
  const int out = open("/dev/null", O_WRONLY);
  if (in < 0 || out < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(out, 2);
  setenv("MOLK_FAKE_NOW", "2026-12-12 10:20:30", 1);
  setenv("MOLK_FAKE_CLOCK", "7", 1);
  // The default action of SIGXFSZ ends the program, which is what the size cap relies on.
  signal(SIGXFSZ, SIG_DFL);
  if (cap > 0) {
    // The soft and hard limits are both set to cap, and the core size is set to 0 so the signal
    // leaves no core file. A cap of 0 or less sets no limits.
    rlimit no_core{0, 0}, size{static_cast<rlim_t>(cap), static_cast<rlim_t>(cap)};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &size);
  }
  execl(pf.exe.c_str(), pf.exe.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

bool stopped_by_cap(const program_folder& pf, const std::string& input, long long cap) {
  pf.write(".stdin-capped", input);
  int status = 0;
  waitpid(start_program(pf, ".stdin-capped", cap), &status, 0);
  fs::remove(pf.path(".stdin-capped"));
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

std::string flat(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool gap = c == ' ' || c == '\n';
    // A run of blanks and line breaks collapses to one blank: "a \n\nb" becomes "a b". Tabs are
    // left as they are.
    if (!gap || out.empty() || out.back() != ' ') out.push_back(gap ? ' ' : c);
  }
  return out;
}

std::string unwrapped(const std::string& text) {
  std::string out;
  for (char ch : text)
    if (ch != ' ' && ch != '\n') out.push_back(ch);
  return out;
}

std::string first_difference(const std::string& a, const std::string& b, const std::string& name_a,
                             const std::string& name_b) {
  size_t line = 1, start = 0;
  for (size_t p = 0; p < a.size() && p < b.size(); ++p) {
    if (a[p] != b[p]) {
      const size_t ea = a.find('\n', p), eb = b.find('\n', p);
      return "line " + std::to_string(line) + "\n " + name_a + ": [" + a.substr(start, ea - start) + "]\n " + name_b +
             ": [" + b.substr(start, eb - start) + "]";
    }
    // Lines are counted only over characters that matched.
    if (a[p] == '\n') ++line, start = p + 1;
  }
  // When one text is a prefix of the other, the message names the line where the shorter one
  // stops.
  return a.size() == b.size() ? "" : "one screen ends at line " + std::to_string(line);
}

std::string without(std::string text, const std::string& line) {
  const size_t at = text.find(line);
  // Only the first occurrence is removed; text without it is returned unchanged.
  if (at != std::string::npos) text.erase(at, line.size());
  return text;
}

std::string with_after(std::string text, const std::string& anchor, const std::string& added) {
  const size_t at = text.find(anchor);
  if (at != std::string::npos) text.insert(at + anchor.size(), added);
  return text;
}

std::string without_escapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t p = 0; p < text.size(); ++p) {
    // An escape drops everything up to the next 'm'. An escape with no 'm' after it is kept as it
    // is.
    if (text[p] == kEsc && p + 1 < text.size() && text[p + 1] == '[') {
      const size_t m = text.find('m', p);
      if (m != std::string_view::npos) {
        p = m;
        continue;
      }
    }
    out.push_back(text[p]);
  }
  return out;
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The next search starts after the whole match: "aaaa" holds "aa" 2 times.
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + what.size())) ++n;
  return n;
}

std::string saved_line(const program_folder& pf, const std::string& key) {
  const std::string saved = pf.read("molk-setups/molk-user-config");
  // A leading "\n" is required, so a key on the file's first line is not found. With saved
  // "x\nlang: en\n" and key "lang", at = 1 and the result is "lang: en".
  const size_t at = saved.find("\n" + key + ": ");
  return at == std::string::npos ? "" : saved.substr(at + 1, saved.find('\n', at + 1) - at - 1);
}

std::string numbered_words(int n) {
  const char* ru[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к"};
  const char* en = "abcdefghij";
  std::string out;
  for (int i = 1; i <= n; ++i) {
    std::string s = std::to_string(i), r = "слово", e = "word";
    // Each digit picks a letter: 12 gives "словобв wordbc". Each Cyrillic letter takes two bytes
    // in UTF-8.
    for (char c : s) r += ru[c - '0'], e += en[c - '0'];
    out += r + " " + e + " ";
  }
  return out;
}
