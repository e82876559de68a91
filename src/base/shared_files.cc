#include "base/shared_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "base/byte_buffer.h"
#include "base/paths.h"

namespace {
int settle_for_rename(const std::string& from);
bool lock_within_bound(int fd, int op);

constexpr std::string_view kTempTail = ".tmp-XXXXXX";  // mkstemp fills the X's with letters and digits

// Writes data to a new file beside path under a temporary name with the given
// rights, checking every write, the flush to disk and the close. The temporary
// name is in *tmp; on failure nothing is left behind and the errno value is returned.
// Given kept, the file stays open for appending and its descriptor goes there.
// The data is given in pieces written one after another.
int write_temporary(const std::string& path, const edit_pieces& data, mode_t mode, std::string* tmp,
                    int* kept = nullptr) {
  *tmp = path_with_tail(path, kTempTail);
  int fd = mkostemp(tmp->data(), O_CLOEXEC | (kept ? O_APPEND : 0));
  if (fd < 0) return errno;
  int err = 0;
  if (!std::all_of(data.begin(), data.end(), [&](std::string_view piece) { return platform_write_all(fd, piece, &err); })) {
    close(fd);
    unlink(tmp->c_str());
    return err;
  }
  fchmod(fd, mode);  // mkstemp makes the file 0600
  if (fsync(fd) != 0 || (!kept && close(fd) != 0)) {
    err = errno;
    if (kept) close(fd);
    unlink(tmp->c_str());
    return err;
  }
  if (kept) *kept = fd;
  return 0;
}

int write_temporary(const std::string& path, std::string_view data, mode_t mode, std::string* tmp,
                    int* kept = nullptr) {
  return write_temporary(path, edit_pieces{data}, mode, tmp, kept);
}

// The rights of a new file under the user's mask.
mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

constexpr std::string_view kSideTail = ".appending";
// A side record: its head, then the bytes of the append. The head is the mark of
// the record's form; a line of where a failed write's bytes went and how many,
// written as the record is made (-1 -1) and noted again in place after a write that
// fell short; a line of where the append starts, its length and whether its open made
// the file; the file's name.
constexpr std::string_view kSideHead = "molk append 3\n";
constexpr size_t kNoteDigits = 20;  // each number of the note line, signed and zero-filled
constexpr size_t kNoteLine = 2 * kNoteDigits + 2;
// An older program's record: the bytes of an append of up to a block, then a digest
// of them (a longer append was noted by digests alone, which cannot tell our bytes).
constexpr std::string_view kOldSideHead = "molk append 2\n";
constexpr long long kOldWholeMax = 4096;
constexpr long long kOldDigestDigits = 16;
constexpr size_t kSideHeadMax = 4096;        // more than any head: two lines of numbers and a name
constexpr size_t kComparePiece = size_t{128} << 10;  // bytes compared at a time against a record's
constexpr long long kNotedMax = 1LL << 40;   // no append is longer
constexpr int kReopenTries = 8;  // files put in place of the one opened, one after another

std::string_view name_of_path(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string note_line(long long at, long long written) {
  char line[kNoteLine + 1];
  std::snprintf(line, sizeof line, "%0*lld %0*lld\n", static_cast<int>(kNoteDigits), at, static_cast<int>(kNoteDigits),
                written);
  return std::string(line, kNoteLine);
}

// A side record read back: what its head notes, and its bytes to compare with, read
// a piece at a time from the record file it keeps open.
class side_record {
 public:
  side_record() = default;
  ~side_record() {
    if (fd_ >= 0) close(fd_);
  }
  side_record(const side_record&) = delete;
  side_record& operator=(const side_record&) = delete;

  // Opens the record at path, never through a link; false when there is none to read.
  // A record that is not whole (cut while it was written, so its append had not begun)
  // or not ours opens as no note (whole() false).
  bool open(const std::string& path) {
    int err = 0;
    fd_ = platform_open_regular(path, O_RDONLY, true, &err);
    if (fd_ < 0) return false;
    const platform_file_identity id = platform_identity_of_descriptor(fd_);
    std::string head;
    if (id.size >= 0 && platform_read_at(fd_, 0, kSideHeadMax, head)) whole_ = parse(head, id.size);
    return true;
  }
  bool whole() const { return whole_; }

  long long start = -1;     // where the append starts in the file
  long long length = 0;     // its length
  bool created = false;     // its open made the file
  long long at = -1;        // a write that fell short: where its bytes went
  long long written = -1;   // and how many (-1: no write fell short)
  std::string name;         // the file's name

  // True when the n bytes of fd from `from` on are the append's first n bytes.
  bool holds(int fd, long long from, long long n) const {
    return compare(n, [&](long long done, size_t piece, std::string& out) {
      return platform_read_at(fd, from + done, piece, out) && out.size() == piece;
    });
  }
  // True when bytes are the append's first bytes.
  bool holds(std::string_view bytes) const {
    return compare(static_cast<long long>(bytes.size()), [&](long long done, size_t piece, std::string& out) {
      out.assign(bytes.substr(static_cast<size_t>(done), piece));
      return true;
    });
  }

 private:
  // Compares the append's first n bytes with those read(done, piece, out) gives, a
  // piece at a time.
  template <class Read>
  bool compare(long long n, Read&& read) const {
    if (!whole_ || n < 0 || n > length) return false;
    std::string ours, got;
    for (long long done = 0; done < n; done += static_cast<long long>(kComparePiece)) {
      const size_t piece = static_cast<size_t>(std::min(n - done, static_cast<long long>(kComparePiece)));
      if (!read(done, piece, got) || !platform_read_at(fd_, data_at_ + done, piece, ours) || ours != got) return false;
    }
    return true;
  }

  bool parse(std::string_view head, long long size) {
    const bool old = head.starts_with(kOldSideHead);
    if (!old && !head.starts_with(kSideHead)) return false;
    std::string_view rest = head.substr(kSideHead.size());
    if (!old) {
      if (rest.size() < kNoteLine || rest[kNoteLine - 1] != '\n') return false;
      const std::string note(rest.substr(0, kNoteLine - 1));
      char extra = 0;
      if (std::sscanf(note.c_str(), "%lld %lld%c", &at, &written, &extra) != 2) at = written = -1;
      rest.remove_prefix(kNoteLine);
    }
    const size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return false;
    const std::string numbers(rest.substr(0, nl));
    int made = -1;
    char extra = 0;
    if (std::sscanf(numbers.c_str(), "%lld %lld %d%c", &start, &length, &made, &extra) != 3) return false;
    if (start < 0 || length < 1 || length > kNotedMax || (made != 0 && made != 1)) return false;
    rest.remove_prefix(nl + 1);
    const size_t end = rest.find('\n');
    if (end == 0 || end == std::string_view::npos || rest.substr(0, end).find('/') != std::string_view::npos) return false;
    name = rest.substr(0, end);
    created = made == 1;
    data_at_ = static_cast<long long>(head.size() - rest.size() + end + 1);
    if (written < 0 || at < 0 || written > length) at = written = -1;
    if (old) return length <= kOldWholeMax && size == data_at_ + length + kOldDigestDigits;
    return size == data_at_ + length;
  }

  int fd_ = -1;
  bool whole_ = false;
  long long data_at_ = 0;  // where the append's bytes start in the record
};

// The bytes a side record tells to be ours, of a file of size bytes: [*from, size)
// when they are its last bytes, the whole of what a stopped append left (false when
// none are known, or others follow them). A write that fell short noted where its
// bytes went; else what follows the start counts when it is a proper prefix of the
// append. fd reads the file, or text holds it from its start.
bool ours_last(const side_record& r, long long size, int fd, std::string_view text, long long* from) {
  // A text read only in part is compared as far as it goes.
  auto held = [&](long long at, long long n) {
    if (fd >= 0) return r.holds(fd, at, n);
    const long long known = static_cast<long long>(text.size());
    return at <= known && r.holds(text.substr(static_cast<size_t>(at), static_cast<size_t>(std::min(n, known - at))));
  };
  if (r.written >= 0) {
    *from = r.at;
    return r.at + r.written == size && held(r.at, r.written);
  }
  *from = r.start;
  return size > r.start && size - r.start < r.length && held(r.start, size - r.start);
}

// How many bytes of text, the file at path (of size bytes) read from its start, count:
// up to where the bytes a stopped append left start, when they are its last, else all.
size_t counted_length(const std::string& path, long long size, std::string_view text) {
  side_record r;
  long long from = 0;
  if (!r.open(platform_side_record_path(path)) || !r.whole() || r.name != name_of_path(path) ||
      !ours_last(r, size, -1, text, &from) || from >= static_cast<long long>(text.size()))
    return text.size();
  return static_cast<size_t>(from);
}

int cut_to(int fd, long long size) {
  while (ftruncate(fd, static_cast<off_t>(size)) != 0)
    if (errno != EINTR) return errno;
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
    platform_sleep_through_ms(std::min<long>(pause, static_cast<long>(bound - waited)));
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

// How a file is opened under its exclusive lock.
struct lock_ask {
  int flags = 0;        // beside O_RDWR (or O_WRONLY where reading is not allowed)
  bool create = false;  // a missing file is made (*created then)
  bool wait = true;     // kLockWaitMs at most; else a file locked elsewhere is left at once
};

// Opens the file at path and takes its exclusive lock; while the lock was waited for,
// another file may have been put at the path, and then that one is opened: the
// descriptor returned names the file at the path under its lock. -1 with the error
// value in *err: the open's, kErrBusy when the lock stayed held, kErrReplaced when
// file after file was put in its place.
int open_locked(const std::string& path, const lock_ask& ask, int* err, bool* created = nullptr) {
  for (int tries = 0;; ++tries) {
    if (created) *created = false;
    int fd = open_read_write(path, ask.flags, err);
    if (fd < 0 && *err == ENOENT && ask.create) {
      fd = open_read_write(path, ask.flags | O_CREAT | O_EXCL, err);
      if (fd >= 0 && created) *created = true;
      if (fd < 0 && *err == EEXIST) fd = open_read_write(path, ask.flags, err);  // made meanwhile
    }
    if (fd < 0) return -1;
    const bool locked = ask.wait ? lock_within_bound(fd, LOCK_EX) : flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked) {
      *err = errno == EWOULDBLOCK ? kErrBusy : errno;
      close(fd);
      return -1;
    }
    if (names_path(fd, path)) return fd;
    close(fd);
    if (tries == kReopenTries) {
      *err = kErrReplaced;
      return -1;
    }
  }
}

// Writes the file at path anew without the n bytes at `at`, every other byte as it
// stands, under the lock fd holds: a new file beside it, locked before it is renamed
// over the old one, so that fd becomes the new file's descriptor, its lock held. The
// old file is read first and is still the one at the path, unchanged, just before
// the rename; else nothing is changed. 0, or the error value.
int take_out(int& fd, const std::string& path, long long at, long long n) {
  const platform_file_identity read = platform_identity_of_descriptor(fd);
  struct stat st {};
  if (read.size < at + n || fstat(fd, &st) != 0) return EIO;
  std::string text;
  if (!platform_read_at(fd, 0, static_cast<size_t>(read.size), text) || static_cast<long long>(text.size()) != read.size)
    return EIO;
  text.erase(static_cast<size_t>(at), static_cast<size_t>(n));
  std::string tmp;
  int made = -1;
  if (int err = write_temporary(path, text, st.st_mode & 07777, &tmp, &made); err != 0) return err;
  // Locked before anyone can find it at the path; written by appends from here on.
  int err = flock(made, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
  if (err == 0 && (platform_identity_of_descriptor(fd) != read || !names_path(fd, path))) err = kErrReplaced;
  if (err == 0 && rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    close(made);
    unlink(tmp.c_str());
    return err;
  }
  close(fd);
  fd = made;
  return 0;
}

// With the file at path locked on fd, which names it: settles it by its side record
// (see the header) and removes the record. fd may become the descriptor of the file
// written anew in its place. *emptied_new tells that the append made the file and it
// is empty now. 0, or the error value of the cut (the record then stays).
int settle_side_record(int& fd, const std::string& path, bool* emptied_new) {
  if (emptied_new) *emptied_new = false;
  const std::string side = platform_side_record_path(path);
  side_record r;
  if (!r.open(side)) return 0;  // none, or something not ours: left alone
  const platform_file_identity file = platform_identity_of_descriptor(fd);
  if (r.whole() && r.name == name_of_path(path) && file.size >= 0) {
    long long size = file.size, from = 0;
    if (ours_last(r, size, fd, {}, &from)) {
      if (int err = cut_to(fd, from); err != 0) return err;
      size = from;
    } else if (r.written > 0 && r.at + r.written < size && r.holds(fd, r.at, r.written)) {
      // Others' bytes follow those of a write that fell short: ours are taken out.
      if (int err = take_out(fd, path, r.at, r.written); err != 0) return err;
      size -= r.written;
    }
    if (emptied_new) *emptied_new = r.created && size == 0;
  }
  unlink(side.c_str());
  return 0;
}

// Writes the side record of an append of bytes at start; 0, or the error value: a
// full disk as it is (nothing could be written), any other failure kErrNoMark.
int write_side_record(const platform_append_handle& h, long long start, std::string_view bytes) {
  std::string head(kSideHead);
  head += note_line(-1, -1);
  head += std::to_string(start) + " " + std::to_string(bytes.size()) + " " + (h.created && start == 0 ? "1" : "0") + "\n";
  head += name_of_path(h.path);
  head += '\n';
  const std::string side = platform_side_record_path(h.path);
  int err = 0;
  const int fd = platform_open_regular(side, O_WRONLY | O_CREAT | O_EXCL, true, &err);
  if (fd < 0) return err == ENOSPC || err == EDQUOT ? err : kErrNoMark;
  const bool written = platform_write_all(fd, head, &err) && platform_write_all(fd, bytes, &err);
  if (close(fd) != 0 && written) err = errno;
  if (!written || err != 0) {
    unlink(side.c_str());
    return err == ENOSPC || err == EFBIG || err == EDQUOT ? err : kErrNoMark;
  }
  return 0;
}

// Notes in the side record of path where the bytes of a write that fell short went
// and how many: settling then takes out those and nothing else.
void note_short_write(const std::string& path, long long at, long long written) {
  int err = 0;
  const int fd = platform_open_regular(platform_side_record_path(path), O_WRONLY, true, &err);
  if (fd < 0) return;
  const std::string note = note_line(at, written);
  while (pwrite(fd, note.data(), note.size(), static_cast<off_t>(kSideHead.size())) < 0 && errno == EINTR) {
  }
  close(fd);
}

// Writes data at the end of the file of h. After a write that fell short (a full
// disk) it notes in the side record where the bytes went and how many, before it
// goes on: a stop from there on leaves settling the bytes to take out. *at and
// *done tell where the first bytes went (when known) and how many were written.
bool write_appended(const platform_append_handle& h, std::string_view data, long long* at, long long* done, int* err) {
  *at = -1;
  *done = 0;
  while (*done < static_cast<long long>(data.size())) {
    const ssize_t n = write(h.fd, data.data() + *done, data.size() - static_cast<size_t>(*done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = n < 0 ? errno : EIO;
      return false;
    }
    if (*done == 0 && n < static_cast<ssize_t>(data.size())) *at = lseek(h.fd, 0, SEEK_CUR) - n;
    *done += n;
    if (*done < static_cast<long long>(data.size()) && *at >= 0) note_short_write(h.path, *at, *done);
  }
  return true;
}

// True when the file of fd, size bytes long, is empty or ends with a line end (or
// cannot be read back to tell).
bool ends_with_line_end(int fd, long long size) {
  std::string last;
  return size == 0 || !platform_read_at(fd, size - 1, 1, last) || last.empty() || last[0] == '\n';
}

// Before a file takes another name: settles it when it has a side record, which
// would not follow it. The descriptor holding its lock, to be closed after the
// rename; -1 when nothing is held, kErrBusy when the lock stayed held.
int settle_for_rename(const std::string& from) {
  struct stat st {};
  if (lstat(platform_side_record_path(from).c_str(), &st) != 0) return -1;
  int err = 0;
  int fd = open_locked(from, lock_ask{}, &err);
  if (fd < 0) return err == kErrBusy ? kErrBusy : -1;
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

bool platform_read_text_file(const std::string& path, byte_buffer& out, size_t max_bytes,
                             platform_file_identity* file) {
  if (!platform_read_file_bytes(path, out, max_bytes, file)) return false;
  out.set_size(platform_drop_cr_before_lf(out.data(), out.size()));
  return true;
}

namespace {
constexpr int kReadTries = 8;  // reads of a file that moved under the read, one after another

// True when another program holds the file of fd open for writing: one that rewrites
// it in place (cp, an editor: truncate, pause, write) takes no lock and, while it
// pauses, leaves the file's identity as read; its later bytes would go into the file
// replaced. A read lease on fd, open read-only, is refused then (EAGAIN). Where no
// lease can be taken (not the file's owner, a file system without them) nothing is
// known.
bool written_elsewhere(int fd) {
  // A lease broken meanwhile is said by SIGURG, which is ignored, not by SIGIO, which
  // would end the program.
  if (fcntl(fd, F_SETSIG, SIGURG) != 0) return false;
  if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
    fcntl(fd, F_SETLEASE, F_UNLCK);
    return false;
  }
  return errno == EAGAIN;
}

// Reads the file of fd (path) whole for an edit: at most max_bytes, under its shared
// lock, again while its identity moves under the read or (fd read_only) another
// program holds it open for writing; what a stopped append left is not read. 0 with
// the identity read in *file, or the error value (kErrChanged: it never stood still).
int read_unmoved(int fd, bool read_only, const std::string& path, byte_buffer& text, size_t max_bytes,
                 platform_file_identity* file) {
  if (!lock_within_bound(fd, LOCK_SH)) return errno == EWOULDBLOCK ? kErrBusy : errno;
  int err = kErrChanged;
  for (int tries = 0; tries < kReadTries; ++tries) {
    const platform_file_identity before = platform_identity_of_descriptor(fd);
    if (before.size < 0) {
      err = EIO;
      break;
    }
    const size_t n = std::min(static_cast<size_t>(before.size), max_bytes);
    text.reserve_discarding(n + kEditRoom);
    if (n > 0 && !platform_read_at(fd, 0, n, text)) {
      err = EIO;
      break;
    }
    if (platform_identity_of_descriptor(fd) == before && !(read_only && written_elsewhere(fd))) {
      text.set_size(counted_length(path, before.size, text.view()));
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
int replace_if_unchanged(const std::string& path, const platform_file_identity& read, const edit_pieces& data) {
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
    // Without a side record nothing is settled: the file is held read-only, so that
    // a read lease can tell whether another program holds it open for writing.
    struct stat side {};
    const bool settles = lstat(platform_side_record_path(path).c_str(), &side) == 0;
    int fd = settles ? -1 : platform_open_regular(path, O_RDONLY, true, &err);
    const bool read_only = fd >= 0;
    if (fd < 0 && (settles || err == EACCES)) fd = open_read_write(path, 0, &err);
    if (fd < 0)
      err = err == ENOENT ? kErrChanged : err;
    else if (!lock_within_bound(fd, LOCK_EX))
      err = errno == EWOULDBLOCK ? kErrBusy : errno;
    else if (!names_path(fd, path) || !(platform_identity_of_descriptor(fd) == read) ||
             (read_only && written_elsewhere(fd)))
      err = kErrChanged;
    else if ((err = settle_side_record(fd, path, nullptr)) == 0 && rename(tmp.c_str(), path.c_str()) != 0)
      err = errno;
    if (fd >= 0) close(fd);
  }
  if (err != 0) unlink(tmp.c_str());
  return err;
}
}  // namespace

int platform_read_whole(const std::string& path, byte_buffer& text, size_t max_bytes, platform_file_identity* file) {
  platform_note_file_call();
  text.clear();
  if (file) *file = platform_file_identity{};
  int err = 0;
  // For reading where its rights allow: the locks need no more.
  int fd = platform_open_regular(path, O_RDONLY, true, &err);
  const bool read_only = fd >= 0;
  if (fd < 0 && err == EACCES) fd = platform_open_regular(path, O_WRONLY, true, &err);
  if (fd < 0) return err == ENOTDIR ? ENOENT : err;  // no folder: no file either
  platform_file_identity read;
  err = read_unmoved(fd, read_only, path, text, max_bytes, &read);
  close(fd);
  if (err != 0) text.clear();
  else if (file) *file = read;
  return err;
}

int platform_read_whole(const std::string& path, std::string& text, size_t max_bytes, platform_file_identity* file) {
  byte_buffer read;
  const int err = platform_read_whole(path, read, max_bytes, file);
  text.assign(read.view());
  return err;
}

edit_result platform_edit_file(const std::string& path, byte_buffer& text, const text_edit& edit, size_t max_bytes) {
  platform_note_file_call();
  edit_result r;
  text.clear();
  if (platform_path_climbs(path)) {
    r.err = kErrOutside;
    return r;
  }
  // Read, edit, check, replace; once more when the file changed meanwhile.
  edit_pieces pieces;
  for (int round = 0; round < 2; ++round) {
    platform_file_identity read;
    const int err = platform_read_whole(path, text, max_bytes, &read);
    if (err != 0 && err != ENOENT) {
      r.err = err;
      return r;
    }
    r.edited = true;
    pieces.clear();
    if (!edit(text, pieces)) {
      r.err = 0;
      return r;
    }
    r.err = replace_if_unchanged(path, read, pieces);
    if (r.err != kErrChanged) break;
  }
  r.written = r.err == 0;
  return r;
}

edit_result platform_edit_file(const std::string& path, const whole_file_edit& edit, size_t max_bytes) {
  // A small text (the settings) is edited as a string; the file is still read once.
  byte_buffer read;
  std::string text;
  return platform_edit_file(
      path, read,
      [&](byte_buffer& bytes, edit_pieces& pieces) {
        text.assign(bytes.view());
        if (!edit(text)) return false;
        pieces.push_back(text);
        return true;
      },
      max_bytes);
}

int platform_append_open(const std::string& path, bool create, platform_append_handle& h) {
  platform_note_file_call();
  h = platform_append_handle{};
  h.path = path;
  int err = 0;
  bool created = false;
  int fd = open_locked(path, lock_ask{O_APPEND, create}, &err, &created);
  if (fd < 0) return err;
  // Whatever a stop left is settled before anything is read or added.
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
  const std::string side = platform_side_record_path(h.path);
  int err = 0;
  long long at = -1, done = 0;
  const bool whole = write_appended(h, data, &at, &done, &err);
  if (done == 0) {
    unlink(side.c_str());  // nothing of it went in
    return err;
  }
  if (!names_path(h.fd, h.path)) {
    // Another program put a file in its place meanwhile: this one gets nothing. Its
    // bytes come out of the file it went to when they are still that file's last
    // ones; the record beside the path is no longer about the file there.
    at = lseek(h.fd, 0, SEEK_CUR) - done;
    side_record r;
    if (r.open(side) && platform_identity_of_descriptor(h.fd).size == at + done && r.holds(h.fd, at, done))
      cut_to(h.fd, at);
    unlink(side.c_str());
    return whole ? kErrReplaced : err;
  }
  if (!whole) {
    // What went in is taken out by the one rule of settling, which leaves every byte
    // of others as it is.
    settle_side_record(h.fd, h.path, nullptr);
    return err;
  }
  // The data is out of the process: a stop from here on leaves it whole.
  unlink(side.c_str());
  h.size = start + static_cast<long long>(data.size());
  return 0;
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
    side_record r;
    std::string target = folder + "/";
    if (r.open(side) && r.whole())
      target += r.name;
    else
      target += name.substr(1, name.size() - 1 - kSideTail.size());
    if (platform_side_record_path(target) != side) continue;
    // A file locked is being appended to: its record is the running append's own.
    int err = 0;
    int fd = open_locked(target, lock_ask{0, false, false}, &err);
    if (fd < 0) {
      if (err == ENOENT) unlink(side.c_str());  // nothing left to cut
      continue;
    }
    bool emptied_new = false;
    if (settle_side_record(fd, target, &emptied_new) == 0) ++settled;
    if (emptied_new) unlink(target.c_str());  // still locked: nobody wrote into it since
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
