#include "base/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#include <sys/syscall.h>

#include "base/byte_buffer.h"

namespace {
std::atomic<uint64_t> g_file_calls{0};

// Every function here that asks the file system notes it once on entry.
void note_file_call() { g_file_calls.fetch_add(1, std::memory_order_relaxed); }

std::atomic<uint64_t> g_read_calls{0};
std::atomic<uint64_t> g_read_bytes{0};

// Every read from a file goes through here, so that its calls and bytes are counted.
ssize_t note_read(ssize_t n) {
  g_read_calls.fetch_add(1, std::memory_order_relaxed);
  if (n > 0) g_read_bytes.fetch_add(static_cast<uint64_t>(n), std::memory_order_relaxed);
  return n;
}

std::string exe_path() {
  note_file_call();
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<size_t>(n));
}
}  // namespace

std::string platform_program_folder() {
  std::string p = exe_path();
  size_t cut = p.rfind('/');
  return cut == std::string::npos ? std::string(".") : p.substr(0, cut);
}

std::string platform_program_file() {
  std::string p = exe_path();
  size_t cut = p.rfind('/');
  return cut == std::string::npos ? p : p.substr(cut + 1);
}

bool platform_is_folder(const std::string& path) {
  note_file_call();
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool platform_is_file(const std::string& path) {
  note_file_call();
  if (platform_path_climbs(path)) return false;
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int platform_probe_folder(const std::string& path, int* err) {
  note_file_call();
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 1 : 0;
  if (errno == ENOENT || errno == ENOTDIR) return 0;
  if (err) *err = errno;
  return -1;
}

int platform_mkdir(const std::string& path) {
  note_file_call();
  return mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

bool platform_is_real_folder(const std::string& path) {
  note_file_call();
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool platform_make_folder(const std::string& path) {
  note_file_call();
  if (mkdir(path.c_str(), 0755) == 0) return true;
  return errno == EEXIST && platform_is_folder(path);
}

bool platform_rename_bare(const std::string& from, const std::string& to) {
  note_file_call();
#ifdef SYS_renameat2
  if (syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != ENOSYS && errno != EINVAL) return false;
#endif
  // Folders cannot be hard-linked; for them a probe before rename is the best we have.
  if (platform_is_folder(from)) {
    struct stat st {};
    if (lstat(to.c_str(), &st) == 0) return false;
    return rename(from.c_str(), to.c_str()) == 0;
  }
  if (link(from.c_str(), to.c_str()) != 0) return false;
  return unlink(from.c_str()) == 0;
}

bool platform_remove_file(const std::string& path) {
  note_file_call();
  return unlink(path.c_str()) == 0;
}

bool platform_list_folder(const std::string& path, std::vector<folder_entry>& out) {
  note_file_call();
  out.clear();
  DIR* d = opendir(path.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    folder_entry fe;
    fe.name = name;
    struct stat st {};
    std::string full = path + "/" + name;
    if (lstat(full.c_str(), &st) == 0) {
      fe.is_folder = S_ISDIR(st.st_mode);
      if (S_ISLNK(st.st_mode)) {
        struct stat target {};
        if (stat(full.c_str(), &target) == 0 && S_ISREG(target.st_mode))
          fe.size = static_cast<uint64_t>(target.st_size);
      } else {
        fe.size = static_cast<uint64_t>(st.st_size);
      }
    }
    out.push_back(std::move(fe));
  }
  closedir(d);
  std::sort(out.begin(), out.end(),
            [](const folder_entry& a, const folder_entry& b) { return a.name < b.name; });
  return true;
}

void platform_drop_cr_before_lf(std::string& text) {
  text.resize(platform_drop_cr_before_lf(text.data(), text.size()));
}

size_t platform_drop_cr_before_lf(char* text, size_t n) {
  const void* cr = n > 0 ? std::memchr(text, '\r', n) : nullptr;
  if (!cr) return n;
  size_t w = static_cast<size_t>(static_cast<const char*>(cr) - text);
  for (size_t r = w; r < n; ++r) {
    if (text[r] == '\r' && r + 1 < n && text[r + 1] == '\n') continue;
    text[w++] = text[r];
  }
  return w;
}


namespace {
long monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// The stop signal the handler noted, and when: the two things a handler writes.
volatile std::sig_atomic_t g_stop_signal = 0;
std::atomic<long> g_stop_at_ms{0};
static_assert(std::atomic<long>::is_always_lock_free, "the handler writes it");

void start_ticks();
void make_console_ticks();

void note_stop_signal(int sig) {
  if (g_stop_signal != 0) return;
  g_stop_at_ms.store(monotonic_ms(), std::memory_order_relaxed);  // clock_gettime may be called in a handler
  g_stop_signal = sig;
  start_ticks();  // a console write under way is woken from now on
}

// The signals that ask for a stop, as a set.
sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGHUP, SIGTERM}) sigaddset(&set, sig);
  return set;
}
}  // namespace

void platform_sleep_through_ms(long ms) {
  if (ms <= 0) return;
  timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

void platform_sleep_ms(long ms) {
  if (ms <= 0 || g_stop_signal != 0) return;
  timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR && g_stop_signal == 0) {
  }
}

void platform_catch_stops() {
  struct sigaction noted {};
  noted.sa_handler = note_stop_signal;
  sigemptyset(&noted.sa_mask);
  noted.sa_flags = 0;  // no SA_RESTART
  for (int sig : {SIGINT, SIGHUP, SIGTERM}) {
    struct sigaction before {};
    if (sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(sig, &noted, nullptr);
  }
  signal(SIGPIPE, SIG_IGN);
  make_console_ticks();
}

int platform_stop_noted() { return g_stop_signal; }

long platform_stop_time_left_ms() {
  if (g_stop_signal == 0) return -1;
  return std::max(g_stop_at_ms.load(std::memory_order_relaxed) + kStopDeadlineMs - monotonic_ms(), 0L);
}

namespace {
// The console as the writers found it: gone once a write failed or it took nothing by
// the deadline after a stop; a stop point looks at it now and then.
struct console_state {
  bool gone = false;
  long looked_ms = -kConsoleLookMs;  // when a stop point last looked at it
};
console_state g_console;

// After a stop a console write is woken every kConsoleTickMs by a timer of the thread
// that catches stops, whose signal interrupts the write (no SA_RESTART): a terminal
// waits in a write until all of it fits, whatever poll said of its room, and a pipe or
// socket waits for room too; woken, the write returns short or with EINTR, and the
// deadline is looked at again. The stop's own handler starts the ticks when the stop
// comes during a write, so a write entered just after the flag was looked at is woken
// too; nothing but a console write is ever interrupted by them.
constexpr long kConsoleTickMs = 20;
struct console_ticks {
  timer_t timer{};
  volatile std::sig_atomic_t made = 0;     // the timer exists
  volatile std::sig_atomic_t writing = 0;  // a console write is made, and the ticks may wake it
  volatile std::sig_atomic_t ticking = 0;  // the timer was started
};
console_ticks g_ticks;

void on_tick(int) {}

// Starts the ticks while a console write is made; safe in a signal handler, as
// timer_settime is.
void start_ticks() {
  if (!g_ticks.writing) return;
  itimerspec every{};
  every.it_value.tv_nsec = every.it_interval.tv_nsec = kConsoleTickMs * 1'000'000L;
  g_ticks.ticking = 1;
  timer_settime(g_ticks.timer, 0, &every, nullptr);
}

// While one lives, a console write is made: after a stop, the ticks wake it.
class console_write_span {
 public:
  console_write_span() {
    g_ticks.writing = g_ticks.made;
    if (g_stop_signal != 0) start_ticks();
  }
  ~console_write_span() {
    g_ticks.writing = 0;
    if (!g_ticks.ticking) return;
    const itimerspec off{};
    timer_settime(g_ticks.timer, 0, &off, nullptr);
    g_ticks.ticking = 0;
  }
  console_write_span(const console_write_span&) = delete;
  console_write_span& operator=(const console_write_span&) = delete;
};

// Makes the timer of the console writes' ticks, for the thread that catches stops.
void make_console_ticks() {
  struct sigaction tick {};
  tick.sa_handler = on_tick;
  sigemptyset(&tick.sa_mask);
  tick.sa_flags = 0;  // no SA_RESTART: the tick ends the write it wakes
  sigaction(SIGALRM, &tick, nullptr);
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  sigprocmask(SIG_UNBLOCK, &alarm, nullptr);
  sigevent to_me{};
  to_me.sigev_notify = SIGEV_THREAD_ID;
  to_me.sigev_signo = SIGALRM;
  to_me._sigev_un._tid = gettid();
  g_ticks.made = timer_create(CLOCK_MONOTONIC, &to_me, &g_ticks.timer) == 0;
}

// True once a stop's deadline has passed: a console write woken then takes nothing more.
bool deadline_passed() { return platform_stop_time_left_ms() == 0; }

// A console that failed a write takes nothing more. One that is there but fails
// (a closed terminal: EIO; a closed pipe; a full disk or a device that takes nothing)
// loses the session's screens: that is a stop, noted by SIGHUP for a terminal and
// SIGPIPE for the others. Standard output closed is no console at all: the program
// works on without one.
void console_failed(int err) {
  if (err != EBADF) note_stop_signal(err == EIO ? SIGHUP : SIGPIPE);
  g_console.gone = true;
}

// Notes a stop when the output's poll events say it is gone: a terminal closed reports
// a hang-up; a pipe nobody reads from any more, an error.
void note_console_gone(short revents) {
  if (revents & POLLNVAL) return;
  if (revents & POLLHUP) note_stop_signal(SIGHUP);
  else if (revents & POLLERR) note_stop_signal(SIGPIPE);
}
}  // namespace

bool platform_console_write(std::string_view bytes) {
  const console_write_span span;
  size_t done = 0;
  while (done < bytes.size() && !g_console.gone) {
    errno = 0;
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    if (n > 0 || errno == EINTR) {
      // Short or interrupted: a stop came, or its ticks woke a write that waits. Before
      // the deadline the write goes on; past it, the console takes nothing more.
      if (done < bytes.size() && deadline_passed()) g_console.gone = true;
    } else if (errno == EAGAIN) {  // EWOULDBLOCK is the same value here
      // Another program made the console non-blocking: it is waited for as a blocking
      // write would wait (after a stop, until the deadline).
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, static_cast<int>(platform_stop_time_left_ms())) == 0) g_console.gone = true;
    } else {
      console_failed(errno);
    }
  }
  return done == bytes.size();
}

int platform_console_looked_at(bool now) {
  if (g_stop_signal != 0 || g_console.gone) return g_stop_signal;
  const long at = monotonic_ms();
  if (!now && at - g_console.looked_ms < kConsoleLookMs) return 0;
  g_console.looked_ms = at;
  pollfd out{STDOUT_FILENO, 0, 0};
  if (poll(&out, 1, 0) == 1) note_console_gone(out.revents);
  return g_stop_signal;
}

long platform_console_read(char* buf, size_t n) {
  // The stop signals wait while the flag is looked at; ppoll lets them in only
  // as it starts waiting, so one that comes in between ends the wait.
  const sigset_t stops = stop_signals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stops, &before);
  // The output is watched too: a pipe whose reader went away, or a terminal hung up,
  // while the program waits for input is a stop, as a write to it would find.
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_console.gone ? -1 : STDOUT_FILENO, 0, 0}};
  int ready = 0;
  while (g_stop_signal == 0) {
    ready = ppoll(fds, 2, nullptr, &before);
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0 && fds[1].revents != 0) {
      note_console_gone(fds[1].revents);
      fds[1].fd = -1;  // gone (a stop is noted), or no output open to watch
    }
    if (ready <= 0 || fds[0].revents != 0) break;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (g_stop_signal != 0) return -1;
  if (ready < 0) return 0;
  ssize_t got;
  while ((got = read(STDIN_FILENO, buf, n)) < 0 && errno == EINTR) {
    if (g_stop_signal != 0) return -1;
  }
  return got > 0 ? static_cast<long>(got) : 0;
}

time_t platform_time_now() { return time(nullptr); }

std::tm platform_local_time(time_t t) {
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

long platform_clock() { return static_cast<long>(clock()); }

void platform_set_locale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

void platform_unbuffer_std_streams() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void platform_note_file_call() { note_file_call(); }

bool platform_write_all(int fd, std::string_view bytes, int* err) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (err) *err = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool platform_read_at(int fd, long long from, size_t n, std::string& out) {
  out.resize(n);
  size_t done = 0;
  while (done < n) {
    const ssize_t r = note_read(pread(fd, out.data() + done, n - done, static_cast<off_t>(from) + static_cast<off_t>(done)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      out.clear();
      return false;
    }
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  out.resize(done);
  return true;
}

bool platform_read_at(int fd, long long from, size_t n, byte_buffer& out) {
  out.reserve_discarding(n);
  size_t done = 0;
  while (done < n) {
    const ssize_t r = note_read(pread(fd, out.data() + done, n - done, static_cast<off_t>(from) + static_cast<off_t>(done)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;
    done += static_cast<size_t>(r);
  }
  out.set_size(done);
  return true;
}

path_kind platform_path_kind(const std::string& path) {
  note_file_call();
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? path_kind::missing : path_kind::other;
  if (S_ISREG(st.st_mode)) return path_kind::regular;
  if (S_ISDIR(st.st_mode)) return path_kind::folder;
  if (S_ISLNK(st.st_mode)) return path_kind::link;
  return path_kind::other;
}

long long platform_file_mtime_ns(const std::string& path) {
  note_file_call();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
}

bool platform_path_climbs(std::string_view path) {
  for (size_t at = path.find(".."); at != std::string_view::npos; at = path.find("..", at + 1)) {
    const bool starts = at == 0 || path[at - 1] == '/';
    const bool ends = at + 2 == path.size() || path[at + 2] == '/';
    if (starts && ends) return true;
  }
  return false;
}



namespace {
bool g_fake_file_limit = false;

// A memory file is on no disk: while one is written, the fake full disk is lifted.
class memory_file_room {
 public:
  memory_file_room() {
    if (!g_fake_file_limit || getrlimit(RLIMIT_FSIZE, &cap_) != 0) return;
    const rlimit open{cap_.rlim_max, cap_.rlim_max};
    lifted_ = setrlimit(RLIMIT_FSIZE, &open) == 0;
  }
  ~memory_file_room() {
    if (lifted_) setrlimit(RLIMIT_FSIZE, &cap_);
  }
  memory_file_room(const memory_file_room&) = delete;
  memory_file_room& operator=(const memory_file_room&) = delete;

 private:
  rlimit cap_{};
  bool lifted_ = false;
};

// The cap stands for a full disk while the program works; what is written after
// its end (the counts of a coverage build) goes past it.
void lift_file_limit() {
  rlimit r{};
  if (getrlimit(RLIMIT_FSIZE, &r) != 0) return;
  r.rlim_cur = r.rlim_max;
  setrlimit(RLIMIT_FSIZE, &r);
}
}  // namespace

void platform_apply_test_limits() {
  const char* limit = getenv("MOLK_FAKE_FILE_LIMIT");
  if (!limit || !*limit) return;
  char* end = nullptr;
  unsigned long long bytes = std::strtoull(limit, &end, 10);
  if (end == limit) return;
  // A write past the cap then fails with EFBIG instead of ending the process. Only
  // the soft limit is the cap, so that a memory file can be written past it.
  signal(SIGXFSZ, SIG_IGN);
  rlimit r{};
  if (getrlimit(RLIMIT_FSIZE, &r) != 0) return;
  r.rlim_cur = std::min(static_cast<rlim_t>(bytes), r.rlim_max);
  g_fake_file_limit = setrlimit(RLIMIT_FSIZE, &r) == 0;
  if (g_fake_file_limit) std::atexit(lift_file_limit);
}

namespace {
platform_file_identity identity_of(const struct stat& st) {
  platform_file_identity file;
  file.device = static_cast<uint64_t>(st.st_dev);
  file.inode = static_cast<uint64_t>(st.st_ino);
  file.size = static_cast<long long>(st.st_size);
  file.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
  file.ctime_ns = static_cast<long long>(st.st_ctim.tv_sec) * 1'000'000'000LL + st.st_ctim.tv_nsec;
  return file;
}

constexpr size_t kAllocSlack = 64;  // the allocator's bookkeeping before a block, and the string's end
constexpr size_t kReadStep = size_t{1} << 16;  // least growth of the room for a file longer than it was
constexpr size_t kSeenPiece = size_t{256} << 10;  // read at a time for a caller that looks at each piece in the cache
}  // namespace

platform_file_identity platform_file_identity_of(const std::string& path) {
  note_file_call();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return platform_file_identity{};
  return identity_of(st);
}

platform_file_identity platform_identity_of_descriptor(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? identity_of(st) : platform_file_identity{};
}

namespace {
// Advice for the whole pages that hold the n bytes at p, from the page holding the
// first byte. Advice changes no byte; a kernel that refuses it leaves things as they were.
[[maybe_unused]] void advise_pages(void* p, size_t n, int advice) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + n + page - 1) & ~(page - 1);
  if (n > 0) madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}
}  // namespace

void platform_advise_huge_pages(void* p, size_t n) {
#ifdef MADV_HUGEPAGE
  // A large allocation is a mapping of its own that starts in the first byte's page,
  // so its first 2 MB can be a huge page too; without huge pages small pages serve.
  advise_pages(p, n, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

void platform_populate_pages(void* p, size_t n) {
#ifdef MADV_POPULATE_WRITE
  advise_pages(p, n, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)n;
#endif
}

long long platform_file_size(const std::string& path) {
  note_file_call();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

namespace {
// The two kinds of memory a file is read into: a string fills what it grows by, a
// byte buffer does not.
void grow_to(std::string& out, size_t n) { out.resize(n); }
void grow_to(byte_buffer& out, size_t n) {
  out.reserve(n);
  out.set_size(n);
}
void cut_to_length(std::string& out, size_t n) { out.resize(n); }
void cut_to_length(byte_buffer& out, size_t n) { out.set_size(n); }
// Memory for want bytes, the old bytes not copied where new memory is made; the
// first `room` of them will be read into.
void room_for(std::string& out, size_t want, size_t room) {
  if (want > out.capacity()) out.clear();
  if (want > out.capacity() && want >= kHugePagesFrom) {
    // Whole huge pages: the allocation and its few bytes of bookkeeping end on a 2 MB bound.
    out.reserve(((want + kAllocSlack + kHugePageSize - 1) & ~(kHugePageSize - 1)) - kAllocSlack);
    platform_advise_huge_pages(out.data(), out.capacity());
  }
  out.reserve(want);
  // The string fills what it grows by: many new pages are made in one call, not one
  // fault at a time as they are filled.
  const size_t made = std::min(out.size(), room);
  if (room - made >= kHugePagesFrom) platform_populate_pages(out.data() + made, room - made);
}
// A byte buffer is not filled: each fresh page is made as the read reaches it and
// written while it is still in the cache.
void room_for(byte_buffer& out, size_t want, size_t) {
  if (want > out.capacity()) out.reserve_discarding(want);
}

template <class Text>
bool read_descriptor_into(int fd, size_t known, Text& out, size_t max_bytes,
                          const std::function<void(std::string_view)>& seen) {
  // The bytes go straight into out, sized to the file and one byte more: the read that
  // finds the end needs room of its own.
  size_t room = std::min(known + 1, max_bytes);
  // One byte more again: a reader that closes the text with a blank or a line end
  // copies nothing. The memory out holds is read into again: its old bytes, as many as
  // its length, are written over, not filled first.
  room_for(out, room + 1, room);
  size_t len = 0;
  bool ok = true;
  while (len < max_bytes) {
    if (len == room) {
      // The file grew while it was read: more room, within the limit.
      room = std::min(std::max(room * 2, room + kReadStep), max_bytes);
    }
    if (out.size() < room) grow_to(out, room);
    const size_t ask = seen ? std::min(room - len, kSeenPiece) : room - len;
    ssize_t n = note_read(read(fd, out.data() + len, ask));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    len += static_cast<size_t>(n);
    if (seen) seen(std::string_view(out.data(), len));
  }
  cut_to_length(out, len);
  return ok;
}

// Reads fd as text, as read_descriptor_into reads bytes, until the text makes max_text
// bytes, or the file ends, or max_bytes of its bytes are read. Every CR right before an
// LF is dropped in place as the bytes arrive, so the memory holds the text and never
// its CRs: a text with CR LF line ends over the cap takes the cap's memory. Each read
// asks for no more than the text still wanted, so the bytes past it are never read;
// a CR read last at the bound is followed by one byte more, which tells whether it
// goes. The file's bytes the text stands for go to bytes_read.
template <class Text>
bool read_descriptor_text_into(int fd, size_t known, Text& out, size_t max_text, size_t max_bytes,
                               size_t& bytes_read) {
  size_t room = std::min({known, max_text, max_bytes}) + 1;
  room_for(out, room + 1, room);
  size_t len = 0;        // bytes of out: the text, and a CR read last whose next byte is not read yet
  size_t raw = 0;        // the file's bytes read
  bool cr_last = false;  // out ends with such a CR
  bool ok = true;
  for (;;) {
    size_t want = 0;
    if (len < max_text)
      want = max_text - len;
    else if (len == max_text && cr_last)
      want = 1;
    want = std::min(want, max_bytes - raw);
    if (want == 0) break;
    if (len == room) {
      // The file grew while it was read: more room, for no more than the text still wanted.
      const size_t most = want > SIZE_MAX - len ? SIZE_MAX : len + want;
      room = std::min(std::max(room * 2, room + kReadStep), most);
    }
    if (out.size() < room) grow_to(out, room);
    const ssize_t n = note_read(read(fd, out.data() + len, std::min(room - len, want)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    raw += static_cast<size_t>(n);
    // The new bytes, and the CR before them, moved down over each CR dropped.
    char* const data = out.data();
    const size_t end = len + static_cast<size_t>(n);
    const bool ends_in_cr = data[end - 1] == '\r';
    size_t from = cr_last ? len - 1 : len;
    size_t to = from;
    while (from < end) {
      const void* cr = std::memchr(data + from, '\r', end - from);
      const size_t at = cr ? static_cast<size_t>(static_cast<const char*>(cr) - data) : end;
      if (to != from) std::memmove(data + to, data + from, at - from);
      to += at - from;
      from = at;
      if (from == end) break;
      // A CR before an LF goes; one read last stays until the next byte tells.
      if (from + 1 == end || data[from + 1] != '\n') data[to++] = '\r';
      ++from;
    }
    len = to;
    cr_last = ends_in_cr;
  }
  // A CR that the byte after it kept: that byte is past the text.
  if (len > max_text) {
    raw -= len - max_text;
    len = max_text;
  }
  cut_to_length(out, len);
  bytes_read = raw;
  return ok;
}
}  // namespace

bool platform_read_descriptor(int fd, size_t known, std::string& out, size_t max_bytes) {
  return read_descriptor_into(fd, known, out, max_bytes, {});
}

bool platform_read_descriptor_text(int fd, size_t known, std::string& out, size_t max_text, size_t max_bytes,
                                   size_t& bytes_read) {
  return read_descriptor_text_into(fd, known, out, max_text, max_bytes, bytes_read);
}

bool platform_read_descriptor_text(int fd, size_t known, byte_buffer& out, size_t max_text, size_t max_bytes,
                                   size_t& bytes_read) {
  return read_descriptor_text_into(fd, known, out, max_text, max_bytes, bytes_read);
}

bool platform_read_descriptor(int fd, size_t known, byte_buffer& out, size_t max_bytes,
                              const std::function<void(std::string_view)>& seen) {
  return read_descriptor_into(fd, known, out, max_bytes, seen);
}

bool platform_bytes_file_open(std::string_view name, std::string_view bytes, platform_bytes_file& out) {
  note_file_call();
  out = platform_bytes_file{};
  std::string memfd_name(name.substr(0, 200));
  int fd = memfd_create(memfd_name.c_str(), MFD_CLOEXEC);
  if (fd >= 0) {
    bool written = false;
    {
      const memory_file_room room;
      written = platform_write_all(fd, bytes, nullptr);
    }
    if (written) {
      out.fd = fd;
      out.path = "/proc/self/fd/" + std::to_string(fd);
      // Some sandboxes hide /proc: only a path that opens is of use.
      if (access(out.path.c_str(), R_OK) == 0) return true;
    }
    close(fd);
    out = platform_bytes_file{};
  }
  // Fallback: a private temporary file, readable by this user only.
  const char* tmp = getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/molk-XXXXXX";
  std::vector<char> path(templ.begin(), templ.end());
  path.push_back('\0');
  fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return false;
  if (!platform_write_all(fd, bytes, nullptr)) {
    close(fd);
    unlink(path.data());
    return false;
  }
  out.fd = fd;
  out.path = path.data();
  out.temporary = true;
  return true;
}

void platform_bytes_file_close(platform_bytes_file& file) {
  note_file_call();
  if (file.temporary && !file.path.empty()) unlink(file.path.c_str());
  if (file.fd >= 0) close(file.fd);
  file = platform_bytes_file{};
}

uint64_t platform_file_calls() { return g_file_calls.load(std::memory_order_relaxed); }

platform_read_count platform_reads() {
  return {g_read_calls.load(std::memory_order_relaxed), g_read_bytes.load(std::memory_order_relaxed)};
}