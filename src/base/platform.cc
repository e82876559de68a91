#include "base/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#include <sys/syscall.h>

#include "base/byte_buffer.h"
#include "base/paths.h"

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

namespace {
int settle_for_rename(const std::string& from);
int open_read_write(const std::string& path, int flags, int* err);
bool lock_within_bound(int fd, int op);
int settle_side_record(int fd, const std::string& path, bool* emptied_new);

bool rename_no_replace(const std::string& from, const std::string& to) {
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
}  // namespace

bool platform_rename_no_replace(const std::string& from, const std::string& to) {
  note_file_call();
  const int held = settle_for_rename(from);
  if (held == kErrBusy) {
    errno = EBUSY;
    return false;
  }
  const bool renamed = rename_no_replace(from, to);
  const int err = errno;
  if (held >= 0) close(held);
  errno = err;
  return renamed;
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

bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes,
                             platform_file_identity* file) {
  if (!platform_read_file_bytes(path, out, max_bytes, file)) return false;
  platform_drop_cr_before_lf(out);
  return true;
}

namespace {
// The stop signal the handler noted: the one thing a handler writes.
volatile std::sig_atomic_t g_stop_signal = 0;

void note_stop_signal(int sig) {
  if (g_stop_signal == 0) g_stop_signal = sig;
}

// Sleeps ms milliseconds whatever signal comes (the waits for a lock).
void sleep_through(long ms) {
  if (ms <= 0) return;
  timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

// The signals that ask for a stop, as a set.
sigset_t stop_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGHUP, SIGTERM}) sigaddset(&set, sig);
  return set;
}
}  // namespace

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
}

int platform_stop_noted() { return g_stop_signal; }

bool platform_console_write(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (g_stop_signal != 0) {
      // Stopping: a console that takes nothing in a while is not waited for.
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&out, 1, kStoppedConsoleWaitMs) <= 0 || (out.revents & POLLOUT) == 0) return false;
    }
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) {
      if (g_stop_signal != 0) return false;
      continue;
    }
    if (n < 0 && (errno == EIO || errno == EPIPE)) note_stop_signal(errno == EIO ? SIGHUP : SIGPIPE);
    return false;
  }
  return true;
}

long platform_console_read(char* buf, size_t n) {
  // The stop signals wait while the flag is looked at; ppoll lets them in only
  // as it starts waiting, so one that comes in between ends the wait.
  const sigset_t stops = stop_signals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stops, &before);
  pollfd in{STDIN_FILENO, POLLIN, 0};
  int ready = 0;
  while (g_stop_signal == 0 && (ready = ppoll(&in, 1, nullptr, &before)) < 0 && errno == EINTR) {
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

namespace {
// Opens a regular file without blocking on a pipe; with no_follow a final link is
// refused. Returns the descriptor (blocking again) or -1 with the error in *err.
int open_regular(const std::string& path, int flags, bool no_follow, int* err) {
  if (platform_path_climbs(path)) {
    *err = kErrOutside;
    return -1;
  }
  int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (no_follow ? O_NOFOLLOW : 0), 0666);
  if (fd < 0) {
    int e = errno;
    // O_NOFOLLOW refuses a final link with ELOOP; a dangling link with O_CREAT gives EEXIST.
    if (no_follow && (e == ELOOP || e == EEXIST) && platform_path_kind(path) == path_kind::link) e = kErrLink;
    else if (e == ENXIO || e == EISDIR) e = kErrNotRegular;  // a pipe without reader, a folder
    *err = e;
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *err = kErrNotRegular;
    close(fd);
    return -1;
  }
  int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

bool write_all(int fd, std::string_view bytes, int* err) {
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
}  // namespace

namespace {
constexpr std::string_view kTempTail = ".tmp-XXXXXX";  // mkstemp fills the X's with letters and digits

// Writes data to a new file beside path under a temporary name with the given
// rights, checking every write, the flush to disk and the close. The temporary
// name is in *tmp; on failure nothing is left behind and the errno value is returned.
int write_temporary(const std::string& path, std::string_view data, mode_t mode, std::string* tmp) {
  *tmp = path_with_tail(path, kTempTail);
  int fd = mkostemp(tmp->data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  if (!write_all(fd, data, &err)) {
    close(fd);
    unlink(tmp->c_str());
    return err;
  }
  fchmod(fd, mode);  // mkstemp makes the file 0600
  if (fsync(fd) != 0 || close(fd) != 0) {
    err = errno;
    unlink(tmp->c_str());
    return err;
  }
  return 0;
}

// The rights of a new file under the user's mask.
mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}
}  // namespace

int platform_replace_file(const std::string& path, std::string_view data) {
  note_file_call();
  if (platform_path_climbs(path)) return kErrOutside;
  // A file the user may not write is not replaced, as writing it in place would be
  // refused; one that may be keeps its rights in the new file.
  struct stat old {};
  const bool replacing = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing && access(path.c_str(), W_OK) != 0) return errno;
  int held = -1;
  if (replacing) {
    int err = 0;
    held = open_read_write(path, 0, &err);
    if (held >= 0 && !lock_within_bound(held, LOCK_EX)) {
      err = errno == EWOULDBLOCK ? kErrBusy : errno;
      close(held);
      return err;
    }
    if (held >= 0) settle_side_record(held, path, nullptr);
  }
  std::string tmp;
  int err = write_temporary(path, data, replacing ? old.st_mode & 07777 : new_file_mode(), &tmp);
  if (err == 0 && rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    unlink(tmp.c_str());
  }
  if (held >= 0) close(held);
  return err;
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

std::string platform_error_text(int err) {
  if (err == kErrOutside) return "the path leads out of its folder";
  if (err == kErrNotRegular) return "not a regular file";
  if (err == kErrLink) return "a symbolic link, not followed";
  if (err == kErrBusy) return "held by another process";
  if (err == kErrNoMark) return "no side record can be made beside it";
  if (err == kErrReplaced) return "replaced while it was written";
  return std::strerror(err);
}


namespace {
constexpr std::string_view kSideTail = ".appending";
constexpr std::string_view kSideHead = "molk append 2\n";
// An append is recognised block by block, by the first bytes of each block and a
// digest of it. An append of one block is noted byte for byte; a longer one (a
// portrait of megabytes) keeps its record small, about 2% of it, and a block of it
// cut short is known by its head.
constexpr size_t kMarkBlock = 4096;
constexpr size_t kMarkHead = 64;
constexpr size_t kDigestDigits = 16;
constexpr size_t kSideRecordMax = size_t{8} << 20;  // the record of an append of about 400 MB
constexpr long long kNotedMax = 1LL << 40;          // no append is longer
constexpr int kReopenTries = 8;  // files put in place of the one opened, one after another

// What a side record notes: the name of the file an append went to, where the append
// started, its length and marks, and whether the append's open made the file.
struct side_note {
  long long start = -1;
  long long length = 0;
  bool created = false;
  std::string name;
  std::string marks;
};

std::string digest_of(std::string_view block) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : block) h = (h ^ c) * 1099511628211ull;
  char hex[kDigestDigits + 1];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(hex, kDigestDigits);
}

// The first bytes kept of each block of an append of length bytes.
size_t mark_head(long long length) { return length <= static_cast<long long>(kMarkBlock) ? kMarkBlock : kMarkHead; }

size_t marks_size(long long length) {
  const size_t n = static_cast<size_t>(length), rest = n % kMarkBlock, head = mark_head(length);
  return n / kMarkBlock * (head + kDigestDigits) + (rest ? std::min(rest, head) + kDigestDigits : 0);
}

std::string marks_of(std::string_view data) {
  std::string marks;
  marks.reserve(marks_size(static_cast<long long>(data.size())));
  const size_t head = mark_head(static_cast<long long>(data.size()));
  for (size_t at = 0; at < data.size(); at += kMarkBlock) {
    const std::string_view block = data.substr(at, kMarkBlock);
    marks.append(block.substr(0, head));
    marks += digest_of(block);
  }
  return marks;
}

// True when bytes, what follows the noted start as far as it is known, are a prefix
// of the append noted: each whole block by its head and digest, a block cut short by
// as much of its head as it holds.
bool prefix_of_append(const side_note& n, std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(n.length)) return false;
  const std::string_view marks = n.marks;
  size_t mark = 0;
  for (size_t at = 0; at < bytes.size(); at += kMarkBlock) {
    const size_t block = std::min(kMarkBlock, static_cast<size_t>(n.length) - at);
    const size_t head = std::min(mark_head(n.length), block);
    const std::string_view got = bytes.substr(at, block);
    const size_t known = std::min(head, got.size());
    if (got.substr(0, known) != marks.substr(mark, known)) return false;
    if (got.size() == block && digest_of(got) != marks.substr(mark + head, kDigestDigits)) return false;
    mark += head + kDigestDigits;
  }
  return true;
}

// True when a stop cut the append noted in a file of size bytes: some of it follows
// the start, not all, and what is known of it (tail, from the start on) is a prefix.
bool cut_by_stop(const side_note& n, long long size, std::string_view tail) {
  return size > n.start && size - n.start < n.length && prefix_of_append(n, tail);
}

std::string side_text(const side_note& n) {
  std::string s(kSideHead);
  s += std::to_string(n.start) + " " + std::to_string(n.length) + " " + (n.created ? "1" : "0") + "\n";
  s += n.name;
  s += '\n';
  s += n.marks;
  return s;
}

// A record cut while it was written is no record: its append had not begun.
bool parse_side(std::string_view text, side_note& n) {
  if (!text.starts_with(kSideHead)) return false;
  text.remove_prefix(kSideHead.size());
  const size_t nl = text.find('\n');
  if (nl == std::string_view::npos) return false;
  const std::string numbers(text.substr(0, nl));
  int created = -1;
  char extra = 0;
  if (std::sscanf(numbers.c_str(), "%lld %lld %d%c", &n.start, &n.length, &created, &extra) != 3) return false;
  if (n.start < 0 || n.length < 1 || n.length > kNotedMax || (created != 0 && created != 1)) return false;
  text.remove_prefix(nl + 1);
  const size_t end = text.find('\n');
  if (end == 0 || end == std::string_view::npos || text.substr(0, end).find('/') != std::string_view::npos) return false;
  n.name = text.substr(0, end);
  text.remove_prefix(end + 1);
  if (text.size() != marks_size(n.length)) return false;
  n.marks = text;
  n.created = created == 1;
  return true;
}

std::string_view name_of_path(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Reads n bytes of fd from offset from on (fewer at its end); false on a read failure.
bool read_at(int fd, long long from, size_t n, std::string& out) {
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

// Reads a side record, never through a link; false when there is none to read (a
// record too long to be one reads as empty, which is no record).
bool read_record_file(const std::string& path, std::string& out) {
  out.clear();
  int err = 0;
  const int fd = open_regular(path, O_RDONLY, true, &err);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) <= kSideRecordMax)
    read_at(fd, 0, static_cast<size_t>(st.st_size), out);
  close(fd);
  return true;
}

// The whole record beside path that names it; false when there is none.
bool side_note_of(const std::string& path, side_note& n) {
  std::string text;
  return read_record_file(platform_side_record_path(path), text) && parse_side(text, n) &&
         n.name == name_of_path(path);
}

// How many bytes of text, the file at path (of size bytes) read from its start, count:
// up to the start its side record notes when a stop cut that append, else all.
size_t counted_length(const std::string& path, long long size, std::string_view text) {
  side_note n;
  if (!side_note_of(path, n) || n.start >= static_cast<long long>(text.size())) return text.size();
  return cut_by_stop(n, size, text.substr(static_cast<size_t>(n.start))) ? static_cast<size_t>(n.start) : text.size();
}

int cut_to(int fd, long long size) {
  while (ftruncate(fd, static_cast<off_t>(size)) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

// With the file at path locked (fd open on it): settles it (see the header) and
// removes its record. *emptied_new tells that the append made the file and it is
// empty now. 0, or the error value of the cut (the record then stays).
int settle_side_record(int fd, const std::string& path, bool* emptied_new) {
  if (emptied_new) *emptied_new = false;
  const std::string side = platform_side_record_path(path);
  std::string text;
  if (!read_record_file(side, text)) return 0;  // none, or something not ours: left alone
  side_note n;
  struct stat st {};
  if (parse_side(text, n) && n.name == name_of_path(path) && fstat(fd, &st) == 0) {
    long long size = static_cast<long long>(st.st_size);
    std::string tail;
    if (size > n.start && size - n.start < n.length &&
        read_at(fd, n.start, static_cast<size_t>(size - n.start), tail) && cut_by_stop(n, size, tail)) {
      if (int err = cut_to(fd, n.start); err != 0) return err;
      size = n.start;
    }
    if (emptied_new) *emptied_new = n.created && size == 0;
  }
  unlink(side.c_str());
  return 0;
}

long long elapsed_ms(const timespec& from) {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - from.tv_sec) * 1000LL + (now.tv_nsec - from.tv_nsec) / 1'000'000LL;
}

// Takes the lock op (LOCK_SH or LOCK_EX) on fd, waiting kLockWaitMs at most while
// another process holds one in the way; false when it is not taken (errno
// EWOULDBLOCK: it stayed held).
bool lock_within_bound(int fd, int op) {
  timespec from {};
  clock_gettime(CLOCK_MONOTONIC, &from);
  for (long pause = 1;; pause = std::min(pause * 2, 16L)) {
    if (flock(fd, op | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    const long long waited = elapsed_ms(from);
    if (waited >= kLockWaitMs) {
      errno = EWOULDBLOCK;
      return false;
    }
    sleep_through(std::min<long>(pause, static_cast<long>(kLockWaitMs - waited)));
  }
}

// True when fd is the file at path (a final link not followed).
bool names_path(int fd, const std::string& path) {
  struct stat held {}, there {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
         held.st_ino == there.st_ino;
}

// Opens a regular file for writing and, where its rights allow, reading back.
int open_read_write(const std::string& path, int flags, int* err) {
  const int fd = open_regular(path, O_RDWR | flags, true, err);
  return fd >= 0 || *err != EACCES ? fd : open_regular(path, O_WRONLY | flags, true, err);
}

// Opens path for appending, making it when create and it is missing (*created then).
int open_for_append(const std::string& path, bool create, bool* created, int* err) {
  *created = false;
  int fd = open_read_write(path, O_APPEND, err);
  if (fd < 0 && *err == ENOENT && create) {
    fd = open_read_write(path, O_APPEND | O_CREAT | O_EXCL, err);
    if (fd >= 0) *created = true;
    else if (*err == EEXIST) fd = open_read_write(path, O_APPEND, err);  // made meanwhile
  }
  return fd;
}

// True when the file of fd, size bytes long, is empty or ends with a line end (or
// cannot be read back to tell).
bool ends_with_line_end(int fd, long long size) {
  std::string last;
  return size == 0 || !read_at(fd, size - 1, 1, last) || last.empty() || last[0] == '\n';
}

// Writes the side record of an append of bytes at start; 0, or the error value: a
// full disk as it is (nothing could be written), any other failure kErrNoMark.
int write_side_record(const platform_append_handle& h, long long start, std::string_view bytes) {
  side_note n;
  n.start = start;
  n.length = static_cast<long long>(bytes.size());
  n.created = h.created && start == 0;
  n.name = name_of_path(h.path);
  n.marks = marks_of(bytes);
  const std::string text = side_text(n);
  if (text.size() > kSideRecordMax) return kErrNoMark;
  const std::string side = platform_side_record_path(h.path);
  int err = 0;
  const int fd = open_regular(side, O_WRONLY | O_CREAT | O_EXCL, true, &err);
  if (fd < 0) return err == ENOSPC || err == EDQUOT ? err : kErrNoMark;
  const bool written = write_all(fd, text, &err);
  if (close(fd) != 0 && written) err = errno;
  if (!written || err != 0) {
    unlink(side.c_str());
    return err == ENOSPC || err == EFBIG || err == EDQUOT ? err : kErrNoMark;
  }
  return 0;
}

// Before a file takes another name: settles it when it has a side record, which
// would not follow it. The descriptor holding its lock, to be closed after the
// rename; -1 when nothing is held, kErrBusy when the lock stayed held.
int settle_for_rename(const std::string& from) {
  struct stat st {};
  if (lstat(platform_side_record_path(from).c_str(), &st) != 0) return -1;
  int err = 0;
  const int fd = open_read_write(from, 0, &err);
  if (fd < 0) return -1;
  if (!lock_within_bound(fd, LOCK_EX)) {
    close(fd);
    return kErrBusy;
  }
  settle_side_record(fd, from, nullptr);
  return fd;
}

}  // namespace

int platform_append_open(const std::string& path, bool create, platform_append_handle& h) {
  note_file_call();
  h = platform_append_handle{};
  h.path = path;
  for (int tries = 0;; ++tries) {
    int err = 0;
    bool created = false;
    const int fd = open_for_append(path, create, &created, &err);
    if (fd < 0) return err;
    if (!lock_within_bound(fd, LOCK_EX)) {
      err = errno == EWOULDBLOCK ? kErrBusy : errno;
      close(fd);
      return err;
    }
    // Another file was put at the path while the lock was waited for: that one is appended to.
    if (!names_path(fd, path)) {
      close(fd);
      if (tries < kReopenTries) continue;
      return kErrReplaced;
    }
    // Whatever a stop left is cut back before anything is read or added.
    err = settle_side_record(fd, path, nullptr);
    struct stat st {};
    if (err == 0 && fstat(fd, &st) != 0) err = errno;
    if (err != 0) {
      close(fd);
      return err;
    }
    h.fd = fd;
    h.created = created;
    h.size = static_cast<long long>(st.st_size);
    return 0;
  }
}

bool platform_append_read_from(const platform_append_handle& h, long long offset, std::string& out) {
  note_file_call();
  out.clear();
  struct stat st {};
  if (h.fd < 0 || fstat(h.fd, &st) != 0) return false;
  if (offset >= st.st_size) return true;
  return read_at(h.fd, offset, static_cast<size_t>(st.st_size - offset), out);
}

int platform_append_write(platform_append_handle& h, std::string_view data, append_unit unit) {
  note_file_call();
  if (h.fd < 0) return EBADF;
  struct stat st {};
  if (fstat(h.fd, &st) != 0) return errno;
  if (data.empty()) return 0;
  const long long start = static_cast<long long>(st.st_size);
  std::string joined;
  if (unit == append_unit::lines && !ends_with_line_end(h.fd, start)) {
    joined.reserve(data.size() + 1);
    joined += '\n';
    joined += data;
    data = joined;
  }
  if (int err = write_side_record(h, start, data); err != 0) return err;
  int err = 0;
  bool back = true;  // the file holds the whole data, or none of it
  if (!write_all(h.fd, data, &err)) {
    back = cut_to(h.fd, start) == 0;
  } else if (!names_path(h.fd, h.path)) {
    // Another program put a file in its place meanwhile: this one gets nothing.
    back = cut_to(h.fd, start) == 0;
    err = kErrReplaced;
  }
  // The data is out of the process: a stop from here on leaves it whole. A cut that
  // failed leaves the record to the next append or start.
  if (back) unlink(platform_side_record_path(h.path).c_str());
  if (err == 0) h.size = start + static_cast<long long>(data.size());
  return err;
}

int platform_append_close(platform_append_handle& h, bool remove_if_empty) {
  note_file_call();
  if (h.fd < 0) return 0;
  struct stat st {};
  bool empty_new = remove_if_empty && h.created && fstat(h.fd, &st) == 0 && st.st_size == 0;
  if (empty_new) unlink(h.path.c_str());  // still locked: nobody wrote into it
  int err = close(h.fd) == 0 ? 0 : errno;
  h.fd = -1;
  return err;
}

bool platform_append_file(const std::string& path, std::string_view data, int* err, append_unit unit) {
  platform_append_handle h;
  int e = platform_append_open(path, true, h);
  if (e == 0) e = platform_append_write(h, data, unit);
  int c = h.fd >= 0 ? platform_append_close(h, e != 0) : 0;
  if (e == 0) e = c;
  if (err) *err = e;
  return e == 0;
}

bool platform_may_append(const std::string& path) {
  note_file_call();
  int err = 0;
  const int fd = open_regular(path, O_WRONLY | O_APPEND, true, &err);
  if (fd < 0) return false;
  close(fd);
  return true;
}

int platform_settle_appends(const std::string& folder) {
  note_file_call();
  std::vector<folder_entry> entries;
  if (!platform_list_folder(folder, entries)) return 0;
  int settled = 0;
  for (const folder_entry& e : entries) {
    const std::string_view name = e.name;
    if (name.size() <= 1 + kSideTail.size() || name[0] != '.' || !name.ends_with(kSideTail)) continue;
    const std::string side = folder + "/" + e.name;
    // The file it stands for: named inside, or by the record's own name when the
    // record was cut before its name was written.
    std::string text;
    side_note n;
    std::string target = folder + "/";
    if (read_record_file(side, text) && parse_side(text, n))
      target += n.name;
    else
      target += name.substr(1, name.size() - 1 - kSideTail.size());
    if (platform_side_record_path(target) != side) continue;
    int err = 0;
    const int fd = open_read_write(target, 0, &err);
    if (fd < 0) {
      if (err == ENOENT) unlink(side.c_str());  // nothing left to cut
      continue;
    }
    // A file locked is being appended to: its record is the running append's own.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      bool emptied_new = false;
      if (settle_side_record(fd, target, &emptied_new) == 0) ++settled;
      if (emptied_new) unlink(target.c_str());  // still locked: nobody wrote into it since
    }
    close(fd);
  }
  return settled;
}

std::string platform_side_record_path(std::string_view path) {
  const std::string_view name = name_of_path(path);
  std::string dotted(path.substr(0, path.size() - name.size()));
  dotted += '.';
  dotted += name;
  if (1 + name.size() + kSideTail.size() <= kFileNameMax) return dotted + std::string(kSideTail);
  // Long names alike in their first bytes still get records of their own.
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  char mark[16];
  std::snprintf(mark, sizeof mark, "-%08x", hash);
  return path_with_tail(dotted, std::string(mark) + std::string(kSideTail));
}

int platform_lock_open(const std::string& path) {
  note_file_call();
  int err = 0;
  int fd = open_regular(path, O_RDWR | O_CREAT, true, &err);
  return fd;
}

bool platform_lock_try(int fd, bool exclusive) {
  note_file_call();
  if (fd < 0) return false;
  while (true) {
    if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool platform_lock_wait(int fd, bool exclusive) {
  note_file_call();
  return fd >= 0 && lock_within_bound(fd, exclusive ? LOCK_EX : LOCK_SH);
}

int platform_folder_lock(const std::string& path) {
  note_file_call();
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (lock_within_bound(fd, LOCK_EX)) return fd;
  const bool busy = errno == EWOULDBLOCK;
  close(fd);
  return busy ? kErrBusy : -1;
}

void platform_folder_unlock(int fd) {
  note_file_call();
  if (fd >= 0) close(fd);  // the lock goes with the descriptor
}

int platform_write_new_file(const std::string& path, std::string_view data) {
  note_file_call();
  if (platform_path_climbs(path)) return kErrOutside;
  // Whatever stands at the path keeps it; a link is named as such.
  const path_kind kind = platform_path_kind(path);
  if (kind == path_kind::link) return kErrLink;
  if (kind != path_kind::missing) return EEXIST;
  std::string tmp;
  if (int err = write_temporary(path, data, new_file_mode(), &tmp); err != 0) return err;
  if (!platform_rename_no_replace(tmp, path)) {
    int err = errno;
    unlink(tmp.c_str());
    return err == EEXIST && platform_path_kind(path) == path_kind::link ? kErrLink : err;
  }
  return 0;
}

bool platform_is_temporary_name(std::string_view name) {
  const size_t x = 6;  // the letters and digits mkstemp puts in place of the X's
  const std::string_view mark = kTempTail.substr(0, kTempTail.size() - x);
  if (name.size() <= mark.size() + x) return false;
  const size_t at = name.size() - x - mark.size();
  if (name.substr(at, mark.size()) != mark) return false;
  for (char c : name.substr(at + mark.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

int platform_remove_temporaries(const std::string& folder) {
  note_file_call();
  std::vector<folder_entry> entries;
  if (!platform_list_folder(folder, entries)) return 0;
  int removed = 0;
  for (const folder_entry& e : entries) {
    if (!platform_is_temporary_name(e.name)) continue;
    const std::string path = folder + "/" + e.name;
    if (platform_path_kind(path) == path_kind::regular && unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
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
bool read_file_into(const std::string& path, Text& out, size_t max_bytes, platform_file_identity* file,
                    const std::function<void(std::string_view)>& seen) {
  note_file_call();
  if (file) *file = platform_file_identity{};
  int err = 0;
  int fd = open_regular(path, O_RDONLY, false, &err);
  if (fd < 0) {
    cut_to_length(out, 0);
    return false;
  }
  // No append of ours goes on while the file is read (one held up longer is read
  // around), and what a stopped one left is not read (below).
  lock_within_bound(fd, LOCK_SH);
  struct stat st {};
  const bool stated = fstat(fd, &st) == 0;
  if (stated && file) *file = identity_of(st);
  // The bytes go straight into out, sized to the file and one byte more: the read that
  // finds the end needs room of its own.
  const size_t known = stated && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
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
  if (ok && stated)
    cut_to_length(out, counted_length(path, std::max(static_cast<long long>(st.st_size), static_cast<long long>(len)),
                                      std::string_view(out.data(), out.size())));
  close(fd);
  if (!ok && file) *file = platform_file_identity{};
  return ok;
}
}  // namespace

bool platform_read_file_bytes(const std::string& path, std::string& out, size_t max_bytes,
                              platform_file_identity* file) {
  return read_file_into(path, out, max_bytes, file, {});
}

bool platform_read_file_bytes(const std::string& path, byte_buffer& out, size_t max_bytes, platform_file_identity* file,
                              const std::function<void(std::string_view)>& seen) {
  return read_file_into(path, out, max_bytes, file, seen);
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
      written = write_all(fd, bytes, nullptr);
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
  if (!write_all(fd, bytes, nullptr)) {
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
