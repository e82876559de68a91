#include "base/shared_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "base/byte_buffer.h"
#include "base/paths.h"

namespace {
int settle_for_rename(const std::string& from);
int open_read_write(const std::string& path, int flags, int* err);
bool lock_within_bound(int fd, int op);
int settle_side_record(int fd, const std::string& path, bool* emptied_new);

constexpr std::string_view kTempTail = ".tmp-XXXXXX";  // mkstemp fills the X's with letters and digits

// Writes data to a new file beside path under a temporary name with the given
// rights, checking every write, the flush to disk and the close. The temporary
// name is in *tmp; on failure nothing is left behind and the errno value is returned.
int write_temporary(const std::string& path, std::string_view data, mode_t mode, std::string* tmp) {
  *tmp = path_with_tail(path, kTempTail);
  int fd = mkostemp(tmp->data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int err = 0;
  if (!platform_write_all(fd, data, &err)) {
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

// Reads a side record, never through a link; false when there is none to read (a
// record too long to be one reads as empty, which is no record).
bool read_record_file(const std::string& path, std::string& out) {
  out.clear();
  int err = 0;
  const int fd = platform_open_regular(path, O_RDONLY, true, &err);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) <= kSideRecordMax)
    platform_read_at(fd, 0, static_cast<size_t>(st.st_size), out);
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
        platform_read_at(fd, n.start, static_cast<size_t>(size - n.start), tail) && cut_by_stop(n, size, tail)) {
      if (int err = cut_to(fd, n.start); err != 0) return err;
      size = n.start;
    }
    if (emptied_new) *emptied_new = n.created && size == 0;
  }
  unlink(side.c_str());
  return 0;
}

// The memo of busy files (see platform_busy_memo_begin): the files whose lock was
// waited for in vain while it is open, and the reads without a lock still to be said.
struct busy_file {
  uint64_t device = 0, inode = 0;
  bool read_said = false;  // a read without its lock is named already
};
struct busy_memo {
  bool open = false;
  std::vector<busy_file> files;
  std::vector<std::string> to_say;
};
busy_memo g_busy;

busy_file* busy_entry(const struct stat& st) {
  if (!g_busy.open) return nullptr;
  for (busy_file& f : g_busy.files)
    if (f.device == static_cast<uint64_t>(st.st_dev) && f.inode == static_cast<uint64_t>(st.st_ino)) return &f;
  return nullptr;
}

// A reader of path (open on fd) goes on without the lock: named once per memo.
void read_without_lock(int fd, const std::string& path) {
  struct stat st {};
  busy_file* f = fstat(fd, &st) == 0 ? busy_entry(st) : nullptr;
  if (f && f->read_said) return;
  if (f) f->read_said = true;
  g_busy.to_say.push_back(path);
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
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
  // Found busy once in this memo: tried, not waited for.
  const long long bound = known && busy_entry(st) ? 0 : kLockWaitMs;
  timespec from {};
  clock_gettime(CLOCK_MONOTONIC, &from);
  for (long pause = 1;; pause = std::min(pause * 2, 16L)) {
    if (flock(fd, op | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    const long long waited = elapsed_ms(from);
    if (waited >= bound) {
      if (g_busy.open && known && !busy_entry(st))
        g_busy.files.push_back({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
      errno = EWOULDBLOCK;
      return false;
    }
    platform_sleep_ms(std::min<long>(pause, static_cast<long>(bound - waited)));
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
  const int fd = platform_open_regular(path, O_RDWR | flags, true, err);
  return fd >= 0 || *err != EACCES ? fd : platform_open_regular(path, O_WRONLY | flags, true, err);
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
  return size == 0 || !platform_read_at(fd, size - 1, 1, last) || last.empty() || last[0] == '\n';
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
  const int fd = platform_open_regular(side, O_WRONLY | O_CREAT | O_EXCL, true, &err);
  if (fd < 0) return err == ENOSPC || err == EDQUOT ? err : kErrNoMark;
  const bool written = platform_write_all(fd, text, &err);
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

void cut_to_length(std::string& out, size_t n) { out.resize(n); }
void cut_to_length(byte_buffer& out, size_t n) { out.set_size(n); }
// A string is read whole; a byte buffer may be looked at piece by piece.
bool read_descriptor(int fd, size_t known, std::string& out, size_t max_bytes,
                     const std::function<void(std::string_view)>&) {
  return platform_read_descriptor(fd, known, out, max_bytes);
}
bool read_descriptor(int fd, size_t known, byte_buffer& out, size_t max_bytes,
                     const std::function<void(std::string_view)>& seen) {
  return platform_read_descriptor(fd, known, out, max_bytes, seen);
}

template <class Text>
bool read_file_into(const std::string& path, Text& out, size_t max_bytes, platform_file_identity* file,
                    const std::function<void(std::string_view)>& seen) {
  platform_note_file_call();
  if (file) *file = platform_file_identity{};
  int err = 0;
  int fd = platform_open_regular(path, O_RDONLY, false, &err);
  if (fd < 0) {
    cut_to_length(out, 0);
    return false;
  }
  // No append of ours goes on while the file is read (one held up longer is read
  // around, and that is said), and what a stopped one left is not read (below).
  if (!lock_within_bound(fd, LOCK_SH) && errno == EWOULDBLOCK) read_without_lock(fd, path);
  const platform_file_identity id = platform_identity_of_descriptor(fd);
  const bool stated = id.size >= 0;
  if (stated && file) *file = id;
  const size_t known = id.size > 0 ? static_cast<size_t>(id.size) : 0;
  const bool ok = read_descriptor(fd, known, out, max_bytes, seen);
  if (ok && stated)
    cut_to_length(out, counted_length(path, std::max(id.size, static_cast<long long>(out.size())),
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

bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes,
                             platform_file_identity* file) {
  if (!platform_read_file_bytes(path, out, max_bytes, file)) return false;
  platform_drop_cr_before_lf(out);
  return true;
}

namespace {
constexpr int kReadTries = 8;  // reads of a file that moved under the read, one after another

// Reads the file of fd (path) whole for an edit: at most max_bytes, under its shared
// lock, again while its identity moves under the read; what a stopped append left is
// not read. 0 with the identity read in *file, or the error value.
int read_unmoved(int fd, const std::string& path, std::string& text, size_t max_bytes, platform_file_identity* file) {
  if (!lock_within_bound(fd, LOCK_SH)) return errno == EWOULDBLOCK ? kErrBusy : errno;
  int err = kErrChanged;
  for (int tries = 0; tries < kReadTries; ++tries) {
    const platform_file_identity before = platform_identity_of_descriptor(fd);
    if (before.size < 0) {
      err = EIO;
      break;
    }
    text.clear();
    const size_t n = std::min(static_cast<size_t>(before.size), max_bytes);
    if (n > 0 && !platform_read_at(fd, 0, n, text)) {
      err = EIO;
      break;
    }
    if (platform_identity_of_descriptor(fd) == before) {
      text.resize(counted_length(path, before.size, text));
      *file = before;
      err = 0;
      break;
    }
  }
  flock(fd, LOCK_UN);
  return err;
}

// Puts data in the place of the file read (read.size -1: there was none): a new file
// beside it, then, under the exclusive lock, the check that the file at the path is
// still the one read, the settling of what a stopped append left in it, and the
// rename. 0, or the error value (kErrChanged: it is not the one read).
int replace_if_unchanged(const std::string& path, const platform_file_identity& read, std::string_view data) {
  const bool existed = read.size >= 0;
  // A file the user may not write is not replaced, as writing it in place would be
  // refused; one that may be keeps its rights in the new file.
  struct stat old {};
  if (existed && (access(path.c_str(), W_OK) != 0 || stat(path.c_str(), &old) != 0)) return errno;
  std::string tmp;
  int err = write_temporary(path, data, existed ? old.st_mode & 07777 : new_file_mode(), &tmp);
  if (err != 0) return err;
  if (!existed) {
    // There was no file: one made meanwhile is never replaced.
    if (!platform_rename_bare(tmp, path)) err = errno == EEXIST ? kErrChanged : errno;
  } else {
    const int fd = open_read_write(path, 0, &err);
    if (fd < 0)
      err = err == ENOENT ? kErrChanged : err;
    else if (!lock_within_bound(fd, LOCK_EX))
      err = errno == EWOULDBLOCK ? kErrBusy : errno;
    else if (!names_path(fd, path) || !(platform_identity_of_descriptor(fd) == read))
      err = kErrChanged;
    else if ((err = settle_side_record(fd, path, nullptr)) == 0 && rename(tmp.c_str(), path.c_str()) != 0)
      err = errno;
    if (fd >= 0) close(fd);
  }
  if (err != 0) unlink(tmp.c_str());
  return err;
}
}  // namespace

int platform_read_whole(const std::string& path, std::string& text, size_t max_bytes, platform_file_identity* file) {
  platform_note_file_call();
  text.clear();
  if (file) *file = platform_file_identity{};
  int err = 0;
  // For reading where its rights allow: the locks need no more.
  int fd = platform_open_regular(path, O_RDONLY, true, &err);
  if (fd < 0 && err == EACCES) fd = platform_open_regular(path, O_WRONLY, true, &err);
  if (fd < 0) return err == ENOTDIR ? ENOENT : err;  // no folder: no file either
  platform_file_identity read;
  err = read_unmoved(fd, path, text, max_bytes, &read);
  close(fd);
  if (err != 0) text.clear();
  else if (file) *file = read;
  return err;
}

edit_result platform_edit_file(const std::string& path, const whole_file_edit& edit, size_t max_bytes) {
  platform_note_file_call();
  edit_result r;
  if (platform_path_climbs(path)) {
    r.err = kErrOutside;
    return r;
  }
  // Read, edit, check, replace; once more when the file changed meanwhile.
  for (int round = 0; round < 2; ++round) {
    std::string text;
    platform_file_identity read;
    const int err = platform_read_whole(path, text, max_bytes, &read);
    if (err != 0 && err != ENOENT) {
      r.err = err;
      return r;
    }
    r.edited = true;
    if (!edit(text)) {
      r.err = 0;
      return r;
    }
    r.err = replace_if_unchanged(path, read, text);
    if (r.err != kErrChanged) break;
  }
  r.written = r.err == 0;
  return r;
}

int platform_append_open(const std::string& path, bool create, platform_append_handle& h) {
  platform_note_file_call();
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
  platform_note_file_call();
  out.clear();
  struct stat st {};
  if (h.fd < 0 || fstat(h.fd, &st) != 0) return false;
  if (offset >= st.st_size) return true;
  return platform_read_at(h.fd, offset, static_cast<size_t>(st.st_size - offset), out);
}

int platform_append_write(platform_append_handle& h, std::string_view data, append_unit unit) {
  platform_note_file_call();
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
  if (!platform_write_all(h.fd, data, &err)) {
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
  platform_note_file_call();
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
  platform_note_file_call();
  int err = 0;
  const int fd = platform_open_regular(path, O_WRONLY | O_APPEND, true, &err);
  if (fd < 0) return false;
  close(fd);
  return true;
}

int platform_settle_appends(const std::string& folder) {
  platform_note_file_call();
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
  platform_note_file_call();
  int err = 0;
  int fd = platform_open_regular(path, O_RDWR | O_CREAT, true, &err);
  return fd;
}

bool platform_lock_try(int fd, bool exclusive) {
  platform_note_file_call();
  if (fd < 0) return false;
  while (true) {
    if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return true;
    if (errno != EINTR) return false;
  }
}

bool platform_lock_wait(int fd, bool exclusive) {
  platform_note_file_call();
  return fd >= 0 && lock_within_bound(fd, exclusive ? LOCK_EX : LOCK_SH);
}

void platform_busy_memo_begin() {
  g_busy.files.clear();
  g_busy.to_say.clear();
  g_busy.open = true;
}

void platform_busy_memo_end() {
  g_busy.open = false;
  g_busy.files.clear();
  g_busy.to_say.clear();
}

std::vector<std::string> platform_busy_reads_to_say() {
  std::vector<std::string> out;
  out.swap(g_busy.to_say);
  return out;
}

int platform_folder_lock(const std::string& path) {
  platform_note_file_call();
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (lock_within_bound(fd, LOCK_EX)) return fd;
  const bool busy = errno == EWOULDBLOCK;
  close(fd);
  return busy ? kErrBusy : -1;
}

void platform_folder_unlock(int fd) {
  platform_note_file_call();
  if (fd >= 0) close(fd);  // the lock goes with the descriptor
}

int platform_write_new_file(const std::string& path, std::string_view data) {
  platform_note_file_call();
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
  platform_note_file_call();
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

bool platform_rename_no_replace(const std::string& from, const std::string& to) {
  const int held = settle_for_rename(from);
  if (held == kErrBusy) {
    errno = EBUSY;
    return false;
  }
  const bool renamed = platform_rename_bare(from, to);
  const int err = errno;
  if (held >= 0) close(held);
  errno = err;
  return renamed;
}
