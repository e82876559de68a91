#include "base/platform.h"

#include <dirent.h>
#include <fcntl.h>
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

bool platform_rename_no_replace(const std::string& from, const std::string& to) {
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
  size_t w = text.find('\r');
  if (w == std::string::npos) return;
  for (size_t r = w; r < text.size(); ++r) {
    if (text[r] == '\r' && r + 1 < text.size() && text[r + 1] == '\n') continue;
    text[w++] = text[r];
  }
  text.resize(w);
}

bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes,
                             platform_file_identity* file) {
  if (!platform_read_file_bytes(path, out, max_bytes, file)) return false;
  platform_drop_cr_before_lf(out);
  return true;
}

void platform_sleep_ms(long ms) {
  if (ms <= 0) return;
  timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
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

bool platform_write_file_replacing(const std::string& path, std::string_view data, std::string* err) {
  note_file_call();
  auto fail = [&](int e) {
    if (err) *err = std::strerror(e);
    return false;
  };
  if (platform_path_climbs(path)) {
    if (err) *err = platform_error_text(kErrOutside);
    return false;
  }
  // A file the user may not write is not replaced, as writing it in place would be
  // refused; one that may be keeps its rights in the new file.
  struct stat old {};
  const bool replacing = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing && access(path.c_str(), W_OK) != 0) return fail(errno);
  std::string tmp;
  if (int e = write_temporary(path, data, replacing ? old.st_mode & 07777 : new_file_mode(), &tmp); e != 0)
    return fail(e);
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    int e = errno;
    unlink(tmp.c_str());
    return fail(e);
  }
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

std::string platform_error_text(int err) {
  if (err == kErrOutside) return "the path leads out of its folder";
  if (err == kErrNotRegular) return "not a regular file";
  if (err == kErrLink) return "a symbolic link, not followed";
  return std::strerror(err);
}


namespace {
constexpr std::string_view kSideTail = ".appending";
constexpr std::string_view kSideHead = "molk append\n";
constexpr size_t kSideRecordMax = 1024;  // the longest record: its numbers and a name of 255 bytes

// What a side record notes: the file an append went to (device, inode and name),
// its length before the append, and whether the append's open made it.
struct side_note {
  long long size = -1;
  unsigned long long device = 0, inode = 0;
  bool created = false;
  std::string name;
};

std::string side_text(const side_note& n) {
  std::string s(kSideHead);
  s += std::to_string(n.size) + " " + std::to_string(n.device) + " " + std::to_string(n.inode) + " " +
       (n.created ? "1" : "0") + "\n";
  s += n.name;
  s += '\n';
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
  if (std::sscanf(numbers.c_str(), "%lld %llu %llu %d%c", &n.size, &n.device, &n.inode, &created, &extra) != 4)
    return false;
  std::string_view name = text.substr(nl + 1);
  if (name.size() < 2 || name.back() != '\n') return false;
  name.remove_suffix(1);
  if (name.find_first_of("/\n") != std::string_view::npos || n.size < 0 || (created != 0 && created != 1)) return false;
  n.created = created == 1;
  n.name = name;
  return true;
}

std::string_view name_of_path(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Reads a small regular file, never following a link; false when there is none to read.
bool read_small(const std::string& path, std::string& out) {
  int err = 0;
  const int fd = open_regular(path, O_RDONLY, true, &err);
  if (fd < 0) return false;
  out.assign(kSideRecordMax, '\0');
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  close(fd);
  return true;
}

int cut_to(int fd, long long size) {
  while (ftruncate(fd, static_cast<off_t>(size)) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

// With the file at path locked (fd open on it): cuts it back to the length its side
// record notes and removes the record, which a running append would hold the lock
// for. *emptied_new tells that the file was made by the append cut and is empty now.
// 0, or the error value of the cut.
int settle_side_record(int fd, const std::string& path, bool* emptied_new) {
  if (emptied_new) *emptied_new = false;
  const std::string side = platform_side_record_path(path);
  std::string text;
  if (!read_small(side, text)) return 0;  // none, or something not ours: left alone
  side_note n;
  struct stat st {};
  // A file put in place of the one the record notes (a rewrite, a rename) is not cut.
  if (parse_side(text, n) && n.name == name_of_path(path) && fstat(fd, &st) == 0 &&
      n.device == static_cast<unsigned long long>(st.st_dev) && n.inode == static_cast<unsigned long long>(st.st_ino) &&
      n.size <= static_cast<long long>(st.st_size)) {
    if (n.size < static_cast<long long>(st.st_size))
      if (int err = cut_to(fd, n.size); err != 0) return err;
    if (emptied_new) *emptied_new = n.created && n.size == 0;
  }
  unlink(side.c_str());
  return 0;
}

// The length of the file at path (open as fd, st its state) that the last whole
// append left: a side record beside it notes where the append it stands for began,
// one in flight or one a stop cut.
long long whole_length(const std::string& path, const struct stat& st) {
  std::string text;
  side_note n;
  if (!read_small(platform_side_record_path(path), text) || !parse_side(text, n)) return st.st_size;
  const bool same = n.name == name_of_path(path) && n.device == static_cast<unsigned long long>(st.st_dev) &&
                    n.inode == static_cast<unsigned long long>(st.st_ino);
  return same && n.size < static_cast<long long>(st.st_size) ? n.size : static_cast<long long>(st.st_size);
}

// Takes a shared lock, waiting a short while at most for an append in flight to end
// (its writer holds the lock exclusively); false when it is not taken.
bool share_lock(int fd) {
  for (int waited = 0; waited < 2000; ++waited) {
    if (flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    platform_sleep_ms(1);
  }
  return false;
}

// Notes the length of the locked file before an append in its side record; false
// when the record cannot be made (the append then goes on without it).
bool write_side_record(const platform_append_handle& h, const struct stat& st) {
  side_note n;
  n.size = static_cast<long long>(st.st_size);
  n.device = static_cast<unsigned long long>(st.st_dev);
  n.inode = static_cast<unsigned long long>(st.st_ino);
  n.created = h.created && st.st_size == 0;
  n.name = name_of_path(h.path);
  const std::string side = platform_side_record_path(h.path);
  int err = 0;
  const int fd = open_regular(side, O_WRONLY | O_CREAT | O_EXCL, true, &err);
  if (fd < 0) return false;
  const bool written = write_all(fd, side_text(n), nullptr);
  if (close(fd) != 0 || !written) {
    unlink(side.c_str());
    return false;
  }
  return true;
}

}  // namespace

int platform_append_open(const std::string& path, bool create, platform_append_handle& h) {
  note_file_call();
  h = platform_append_handle{};
  h.path = path;
  int err = 0;
  int fd = open_regular(path, O_WRONLY | O_APPEND, true, &err);
  if (fd < 0 && err == ENOENT && create) {
    fd = open_regular(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL, true, &err);
    if (fd >= 0) h.created = true;
    else if (err == EEXIST) fd = open_regular(path, O_WRONLY | O_APPEND, true, &err);  // made meanwhile
  }
  if (fd < 0) return err;
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  h.fd = fd;
  // Whatever a stop left is cut back before anything is read or added.
  err = settle_side_record(fd, path, nullptr);
  struct stat st {};
  if (err == 0 && fstat(fd, &st) != 0) err = errno;
  if (err != 0) {
    close(fd);
    h.fd = -1;
    return err;
  }
  h.size = static_cast<long long>(st.st_size);
  return 0;
}

bool platform_append_read_from(const platform_append_handle& h, long long offset, std::string& out) {
  note_file_call();
  out.clear();
  struct stat st {};
  if (h.fd < 0 || fstat(h.fd, &st) != 0) return false;
  if (offset >= st.st_size) return true;
  // The handle is write-only: read through a second descriptor of the same file.
  int fd = open(("/proc/self/fd/" + std::to_string(h.fd)).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fd = open(h.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  out.resize(static_cast<size_t>(st.st_size - offset));
  size_t done = 0;
  bool ok = true;
  while (done < out.size()) {
    ssize_t n =
        note_read(pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  close(fd);
  return ok;
}

bool platform_append_ends_with_line_end(const platform_append_handle& h) {
  note_file_call();
  struct stat st {};
  if (h.fd < 0 || fstat(h.fd, &st) != 0 || st.st_size == 0) return true;
  std::string last;
  if (!platform_append_read_from(h, static_cast<long long>(st.st_size) - 1, last) || last.empty()) return true;
  return last[0] == '\n';
}

bool platform_append_open_line(const platform_append_handle& h, std::string& line, long long* at) {
  note_file_call();
  line.clear();
  struct stat st {};
  if (h.fd < 0 || fstat(h.fd, &st) != 0) return false;
  const long long size = static_cast<long long>(st.st_size);
  *at = size;
  for (long long back = 4096; size > 0; back *= 4) {
    const long long from = std::max(0LL, size - back);
    std::string tail;
    if (!platform_append_read_from(h, from, tail) || tail.size() != static_cast<size_t>(size - from)) return false;
    const size_t nl = tail.rfind('\n');
    if (nl != std::string::npos || from == 0) {
      const size_t start = nl == std::string::npos ? 0 : nl + 1;
      *at = from + static_cast<long long>(start);
      line = tail.substr(start);
      return true;
    }
  }
  return true;
}

int platform_append_cut_back(platform_append_handle& h, long long size) {
  note_file_call();
  struct stat st {};
  if (h.fd < 0) return EBADF;
  if (fstat(h.fd, &st) != 0) return errno;
  if (size < static_cast<long long>(st.st_size))
    if (int err = cut_to(h.fd, size); err != 0) return err;
  h.size = std::min(size, static_cast<long long>(st.st_size));
  return 0;
}

int platform_append_write(platform_append_handle& h, std::string_view data) {
  note_file_call();
  if (h.fd < 0) return EBADF;
  struct stat st {};
  if (fstat(h.fd, &st) != 0) return errno;
  if (data.empty()) return 0;
  const bool noted = write_side_record(h, st);
  int err = 0;
  const bool written = write_all(h.fd, data, &err);
  // Never leave a part of the data behind: cut the file back.
  if (!written) cut_to(h.fd, static_cast<long long>(st.st_size));
  // The data is out of the process: a stop from here on leaves it whole.
  if (noted) unlink(platform_side_record_path(h.path).c_str());
  return written ? 0 : err;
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
  if (e == 0) {
    if (unit == append_unit::lines && !platform_append_ends_with_line_end(h))
      e = platform_append_write(h, "\n" + std::string(data));
    else
      e = platform_append_write(h, data);
  }
  int c = h.fd >= 0 ? platform_append_close(h, e != 0) : 0;
  if (e == 0) e = c;
  if (err) *err = e;
  return e == 0;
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
    if (read_small(side, text) && parse_side(text, n))
      target += n.name;
    else
      target += name.substr(1, name.size() - 1 - kSideTail.size());
    if (platform_side_record_path(target) != side) continue;
    int err = 0;
    const int fd = open_regular(target, O_WRONLY, true, &err);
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
  if (fd < 0) return false;
  while (flock(fd, exclusive ? LOCK_EX : LOCK_SH) != 0)
    if (errno != EINTR) return false;
  return true;
}

int platform_folder_lock(const std::string& path) {
  note_file_call();
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      close(fd);
      return -1;
    }
  }
  return fd;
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

void platform_apply_test_limits() {
  const char* limit = getenv("MOLK_FAKE_FILE_LIMIT");
  if (!limit || !*limit) return;
  char* end = nullptr;
  unsigned long long bytes = std::strtoull(limit, &end, 10);
  if (end == limit) return;
  // A write past the cap then fails with EFBIG instead of ending the process.
  signal(SIGXFSZ, SIG_IGN);
  rlimit r{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_FSIZE, &r);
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

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kAllocSlack = 64;  // the allocator's bookkeeping before a block, and the string's end
constexpr size_t kReadStep = size_t{1} << 16;  // least growth of the room for a file longer than it was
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

bool platform_read_file_bytes(const std::string& path, std::string& out, size_t max_bytes,
                              platform_file_identity* file) {
  note_file_call();
  if (file) *file = platform_file_identity{};
  int err = 0;
  int fd = open_regular(path, O_RDONLY, false, &err);
  if (fd < 0) {
    out.clear();
    return false;
  }
  // No append goes on while the file is read, and what a stopped one left is not read.
  share_lock(fd);
  struct stat st {};
  const bool stated = fstat(fd, &st) == 0;
  if (stated && file) *file = identity_of(st);
  if (stated) {
    const long long whole = whole_length(path, st);
    if (whole < static_cast<long long>(st.st_size)) max_bytes = std::min(max_bytes, static_cast<size_t>(whole));
  }
  // The bytes go straight into out, sized to the file and one byte more: the read that
  // finds the end needs room of its own.
  const size_t known = stated && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  size_t room = std::min(known + 1, max_bytes);
  // One byte more again: a reader that closes the text with a blank or a line end copies nothing.
  const size_t want = room + 1;
  // The memory out holds is read into again: its old bytes, as many as its length, are
  // written over, not filled first. Memory too small is made anew, the old bytes not copied.
  if (want > out.capacity()) out.clear();
  if (want > out.capacity() && want >= kHugePagesFrom) {
    // Whole huge pages: the allocation and its few bytes of bookkeeping end on a 2 MB bound.
    out.reserve(((want + kAllocSlack + kHugePage - 1) & ~(kHugePage - 1)) - kAllocSlack);
    platform_advise_huge_pages(out.data(), out.capacity());
  }
  out.reserve(want);
  // Many new pages are made in one call, not one fault at a time as they are filled.
  const size_t made = std::min(out.size(), room);
  if (room - made >= kHugePagesFrom) platform_populate_pages(out.data() + made, room - made);
  size_t len = 0;
  bool ok = true;
  while (len < max_bytes) {
    if (len == room) {
      // The file grew while it was read: more room, within the limit.
      room = std::min(std::max(room * 2, room + kReadStep), max_bytes);
    }
    if (out.size() < room) out.resize(room);
    ssize_t n = note_read(read(fd, out.data() + len, room - len));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    len += static_cast<size_t>(n);
  }
  out.resize(len);
  close(fd);
  if (!ok && file) *file = platform_file_identity{};
  return ok;
}

bool platform_bytes_file_open(std::string_view name, std::string_view bytes, platform_bytes_file& out) {
  note_file_call();
  out = platform_bytes_file{};
  std::string memfd_name(name.substr(0, 200));
  int fd = memfd_create(memfd_name.c_str(), MFD_CLOEXEC);
  if (fd >= 0) {
    if (write_all(fd, bytes, nullptr)) {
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
