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
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "base/byte_buffer.h"
#include "base/paths.h"

namespace {
int settle_for_rename(const std::string& from, int* held);
bool lock_within_bound(int fd, int op);

constexpr std::string_view kTempTail = ".tmp-XXXXXX";  // mkstemp fills the X's with letters and digits

// The rights of a new file under the user's mask.
mode_t new_file_mode();

// Writes data to a new file beside path under a temporary name, checking every
// write, the flush to disk and the close. The data is given in pieces written one
// after another. The new file takes the owner, group and rights of like (a file
// written anew, or the file copied), each of them, or the rights of a new file (like
// null); an owner or group this user may not give it refuses the file (kErrOwner),
// never writing one that a rename would hand to another owner or group, and rights
// that cannot be set fail it as a write does. The temporary name is in *tmp; on
// failure nothing is left behind and the error value is returned. Given kept, the
// file stays open (with the flags beside O_RDWR) and its descriptor goes there.
int write_temporary(const std::string& path, const edit_pieces& data, const struct stat* like, std::string* tmp,
                    int* kept = nullptr, int flags = 0) {
  *tmp = path_with_tail(path, kTempTail);
  int fd = mkostemp(tmp->data(), O_CLOEXEC | flags);
  if (fd < 0) return errno;
  int err = 0;
  auto fail = [&](int e) {
    close(fd);
    unlink(tmp->c_str());
    return e;
  };
  struct stat made {};
  if (like && (fstat(fd, &made) != 0 || ((made.st_uid != like->st_uid || made.st_gid != like->st_gid) &&
                                         fchown(fd, like->st_uid, like->st_gid) != 0)))
    return fail(errno == EPERM ? kErrOwner : errno);
  for (std::string_view piece : data)
    if (!platform_write_all(fd, piece, &err)) return fail(err);
  // mkstemp makes the file 0600; set after the owner, which clears the set-id bits.
  if (fchmod(fd, like ? like->st_mode & 07777 : new_file_mode()) != 0) return fail(errno);
  if (fsync(fd) != 0) return fail(errno);
  if (!kept) {
    if (close(fd) != 0) {
      err = errno;
      unlink(tmp->c_str());
      return err;
    }
  } else {
    *kept = fd;
  }
  return 0;
}

int write_temporary(const std::string& path, std::string_view data, const struct stat* like, std::string* tmp,
                    int* kept = nullptr, int flags = 0) {
  return write_temporary(path, edit_pieces{data}, like, tmp, kept, flags);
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
// the file; a line of the file's identity as the append began (device, inode, size,
// modification and change times); the file's name. The record's own modification
// time is set last, right before the data is written: the moment of our write.
constexpr std::string_view kSideHead = "molk append 4\n";
constexpr size_t kNoteDigits = 20;  // each number of the note line, signed and zero-filled
constexpr size_t kNoteLine = 2 * kNoteDigits + 2;
// Older programs' records. Form 3: the same without the identity line. Form 2: the
// bytes of an append of up to a block, then a digest of them (a longer append was
// noted by digests alone, which cannot tell our bytes), and no note line.
constexpr std::string_view kSideHead3 = "molk append 3\n";
constexpr std::string_view kOldSideHead = "molk append 2\n";
constexpr long long kOldWholeMax = 4096;
constexpr long long kOldDigestDigits = 16;
constexpr size_t kSideHeadMax = 4096;        // more than any head: three lines of numbers and a name
constexpr size_t kComparePiece = size_t{128} << 10;  // bytes compared at a time against a record's
constexpr long long kNotedMax = 1LL << 40;   // no append is longer
constexpr int kReopenTries = 8;  // files put in place of the one opened, one after another
// How long after its record our own write may change the file: it follows at once,
// but a busy machine may hold the process back for a while in between. A change
// later than that (and a file system's tick) is another writer's.
constexpr long long kOwnWriteNs = 1'000'000'000;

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

long long now_ns() {
  timespec t {};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// The step of a file's times: whole seconds show a file system that keeps no more
// (FAT keeps two); otherwise a clock tick (up to 10 ms where times are not fine-grained).
long long tick_ns(const platform_file_identity& f) {
  constexpr long long kSecond = 1'000'000'000LL;
  return f.mtime_ns % kSecond == 0 && f.ctime_ns % kSecond == 0 ? 2 * kSecond : 10'000'000LL;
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
    stamp_ns = id.mtime_ns;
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
  bool noted_file = false;  // the record notes the file as the append began (began)
  platform_file_identity began;
  long long stamp_ns = 0;   // the record's modification time: right before our write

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

  // Takes the first line of rest; false when there is none.
  static bool line_of(std::string_view& rest, std::string& line) {
    const size_t nl = rest.find('\n');
    if (nl == std::string_view::npos) return false;
    line = rest.substr(0, nl);
    rest.remove_prefix(nl + 1);
    return true;
  }

  bool parse(std::string_view head, long long size) {
    const bool old = head.starts_with(kOldSideHead);
    noted_file = head.starts_with(kSideHead);
    if (!old && !noted_file && !head.starts_with(kSideHead3)) return false;
    std::string_view rest = head.substr(kSideHead.size());
    if (!old) {
      if (rest.size() < kNoteLine || rest[kNoteLine - 1] != '\n') return false;
      const std::string note(rest.substr(0, kNoteLine - 1));
      char extra = 0;
      if (std::sscanf(note.c_str(), "%lld %lld%c", &at, &written, &extra) != 2) at = written = -1;
      rest.remove_prefix(kNoteLine);
    }
    std::string numbers;
    if (!line_of(rest, numbers)) return false;
    int made = -1;
    char extra = 0;
    if (std::sscanf(numbers.c_str(), "%lld %lld %d%c", &start, &length, &made, &extra) != 3) return false;
    if (start < 0 || length < 1 || length > kNotedMax || (made != 0 && made != 1)) return false;
    if (noted_file) {
      unsigned long long device = 0, inode = 0;
      if (!line_of(rest, numbers) ||
          std::sscanf(numbers.c_str(), "%llu %llu %lld %lld %lld%c", &device, &inode, &began.size, &began.mtime_ns,
                      &began.ctime_ns, &extra) != 5)
        return false;
      began.device = device;
      began.inode = inode;
    }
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

// The state a side record tells a file to be in (see the header).
enum class side_state {
  none,        // no record: every byte is whole
  ours_last,   // (a): our bytes are the file's last ones
  ours_among,  // (b): the bytes of a write that fell short, others' bytes after them
  kept,        // (c): no byte is known to be ours; the record only goes
};
struct file_state {
  side_state state = side_state::none;
  long long from = 0, n = 0;  // our bytes, in (a) and (b)
  bool created = false;       // the append made the file
  bool operator==(const file_state&) const = default;
};

// The one classifier: what the record r (opened: there is one) tells of the file at
// path, of identity file. fd reads the file, or text holds it from its start (a text
// read only in part is compared as far as it goes).
file_state state_by(const side_record& r, bool opened, const std::string& path, const platform_file_identity& file,
                    int fd, std::string_view text) {
  file_state s;
  if (!opened) return s;
  s.state = side_state::kept;
  const long long size = file.size;
  if (!r.whole() || r.name != name_of_path(path) || size < 0) return s;
  // Another file put at the path since the append began holds nothing of ours.
  if (r.noted_file && (r.began.device != file.device || r.began.inode != file.inode)) return s;
  s.created = r.created;
  auto held = [&](long long at, long long n) {
    if (fd >= 0) return r.holds(fd, at, n);
    const long long known = static_cast<long long>(text.size());
    return at <= known && r.holds(text.substr(static_cast<size_t>(at), static_cast<size_t>(std::min(n, known - at))));
  };
  if (r.written >= 0) {
    // A write that fell short noted where its bytes went: they are ours wherever they stand.
    if (!held(r.at, r.written)) return s;
    if (r.at + r.written == size) s.state = side_state::ours_last;
    else if (r.written > 0 && r.at + r.written < size) s.state = side_state::ours_among;
    else return s;
    s.from = r.at;
    s.n = r.written;
    return s;
  }
  // Else what follows the start counts while it is a proper prefix of the append, and
  // the file was written no later than our write could have: a later write is another
  // writer's, whose bytes may equal ours. Its modification time tells, not its change
  // time, which a chmod, a chown or a link moves without a byte written.
  if (size <= r.start || size - r.start >= r.length || !held(r.start, size - r.start)) return s;
  if (r.noted_file && file.mtime_ns > r.stamp_ns + kOwnWriteNs + tick_ns(file)) return s;
  s.state = side_state::ours_last;
  s.from = r.start;
  s.n = size - r.start;
  return s;
}

// The state of the file at path, of identity file, by its side record (see state_by).
file_state state_of(const std::string& path, const platform_file_identity& file, int fd, std::string_view text) {
  side_record r;
  const bool opened = r.open(platform_side_record_path(path));
  return state_by(r, opened, path, file, fd, text);
}

// How many bytes of text, the file at path (of identity file) read from its start,
// count: up to where the bytes a stopped append left start, when they are its last,
// else all.
size_t counted_length(const std::string& path, const platform_file_identity& file, std::string_view text) {
  const file_state s = state_of(path, file, -1, text);
  if (s.state != side_state::ours_last || s.from >= static_cast<long long>(text.size())) return text.size();
  return static_cast<size_t>(s.from);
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

// A bounded wait for a file another process holds: kLockWaitMs, or none for a file
// found busy once in this memo (it is tried, not waited for); once a stop is noted,
// no longer than its deadline (platform_stop_time_left_ms), noted then or before.
class bounded_wait {
 public:
  explicit bounded_wait(int fd) : known_(fstat(fd, &st_) == 0) {
    bound_ = known_ && busy_entry(st_) ? 0 : kLockWaitMs;
    clock_gettime(CLOCK_MONOTONIC, &from_);
  }
  // Pauses before the next try; false when the bound is reached (the file is then
  // noted busy in the memo).
  bool pause() {
    const long long waited = elapsed_ms(from_);
    const long stop_left = platform_stop_time_left_ms();
    const long long bound = stop_left < 0 ? bound_ : std::min(bound_, waited + stop_left);
    if (waited >= bound) {
      if (g_busy.open && known_ && !busy_entry(st_))
        g_busy.files.push_back({static_cast<uint64_t>(st_.st_dev), static_cast<uint64_t>(st_.st_ino)});
      return false;
    }
    platform_sleep_through_ms(std::min<long>(pause_, static_cast<long>(bound - waited)));
    pause_ = std::min(pause_ * 2, 16L);
    return true;
  }

 private:
  struct stat st_ {};
  bool known_ = false;
  long long bound_ = 0;
  timespec from_ {};
  long pause_ = 1;
};

// Takes the lock op (LOCK_SH or LOCK_EX) on fd, waiting kLockWaitMs at most while
// another process holds one in the way; false when it is not taken (errno
// EWOULDBLOCK: it stayed held).
bool lock_within_bound(int fd, int op) {
  bounded_wait wait(fd);
  while (true) {
    if (flock(fd, op | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (!wait.pause()) {
      errno = EWOULDBLOCK;
      return false;
    }
  }
}

// What asking for a lease on a file gave.
enum class lease { held, refused, none };
// Takes a lease of type (F_RDLCK, F_WRLCK) on fd. A read lease is had only on a
// descriptor open read-only, and only while no descriptor anywhere (ours too) has the
// file open for writing; a write lease only while no other descriptor has it open at
// all. Held, another program's open of the file for writing (for a write lease, any
// open) and its truncation wait until the lease is let go (by drop_lease or the
// close), lease-break-time (45 s) at most. refused: another descriptor stands in the
// way; none: no lease can be had here (not the file's owner, a file system without
// leases).
lease take_lease(int fd, int type) {
  // A lease broken meanwhile is said by SIGURG, which is ignored, not by SIGIO, which
  // would end the program.
  if (fcntl(fd, F_SETSIG, SIGURG) != 0) return lease::none;
  if (fcntl(fd, F_SETLEASE, type) == 0) return lease::held;
  return errno == EAGAIN ? lease::refused : lease::none;
}
void drop_lease(int fd, lease l) {
  if (l == lease::held) fcntl(fd, F_SETLEASE, F_UNLCK);
}

// True when fd is the file at path (a final link not followed).
bool names_path(int fd, const std::string& path) {
  struct stat held {}, there {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
         held.st_ino == there.st_ino;
}

// Puts the new file tmp (written whole, locked) in the place of the file at path,
// open on fd and found unchanged under a lease of type `type` (held: whether one was
// had). The two names are exchanged in one step, and the file put aside is looked
// at: one that is not fd's (another program put a file at the path meanwhile:
// kErrChanged), or whose lease is breaking (another program opened it since the
// check, and would write into the file put aside: kErrHeld), is put back, the names
// exchanged again, nothing changed. Else the file put aside goes; so it does when it
// cannot be put back, the new file then standing as a rename would have left it.
// Where names cannot be exchanged (a file system or kernel without it: EINVAL), the
// new file is renamed over the old one, and nothing is looked at after. 0 (tmp is
// gone), or the error value (tmp is the new file still).
int put_in_place(const std::string& tmp, const std::string& path, int fd, lease held, int type) {
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    // The C library says EINVAL for a kernel without the call (ENOSYS) too.
    if (errno != EINVAL) return errno;
    return rename(tmp.c_str(), path.c_str()) == 0 ? 0 : errno;
  }
  const int refused = !names_path(fd, tmp)                                     ? kErrChanged
                      : held == lease::held && fcntl(fd, F_GETLEASE) != type ? kErrHeld
                                                                             : 0;
  if (refused != 0 && renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
    return refused;
  unlink(tmp.c_str());
  return 0;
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

// Writes the file at path anew without our bytes s names (state (b)), every other
// byte as it stands, under the lock fd holds: a new file beside it with the old one's
// owner, group and rights, locked before it is put in the old one's place
// (put_in_place), so that fd becomes the new file's descriptor, its lock held. Just
// before, under a write lease held to the end, the old file is still the one at the
// path, as read and in the same state, and no other program holds it open (its later
// bytes would go to the file replaced); else nothing is changed (kErrHeld: settled
// later; kErrChanged: another file was put at the path). 0, or the error value.
int take_out(int& fd, const std::string& path, const file_state& s) {
  const platform_file_identity read = platform_identity_of_descriptor(fd);
  struct stat st {};
  if (read.size < s.from + s.n || fstat(fd, &st) != 0) return EIO;
  std::string text;
  if (!platform_read_at(fd, 0, static_cast<size_t>(read.size), text) || static_cast<long long>(text.size()) != read.size)
    return EIO;
  const long long read_ns = now_ns();
  const std::string as_read = platform_racy_read(read, read_ns) ? text : std::string();
  text.erase(static_cast<size_t>(s.from), static_cast<size_t>(s.n));
  std::string tmp;
  int made = -1;
  if (int err = write_temporary(path, text, &st, &tmp, &made, O_APPEND); err != 0) return err;
  // Locked before anyone can find it at the path; written by appends from here on.
  int err = flock(made, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
  const lease held = err == 0 ? take_lease(fd, F_WRLCK) : lease::none;
  if (err == 0 && (held == lease::refused || !names_path(fd, path) ||
                   !platform_unchanged_since_read(fd, read, read_ns, as_read) || state_of(path, read, fd, {}) != s))
    err = kErrHeld;
  if (err == 0) err = put_in_place(tmp, path, fd, held, F_WRLCK);
  if (err != 0) {
    drop_lease(fd, held);
    close(made);
    unlink(tmp.c_str());
    return err;
  }
  close(fd);  // the lease goes with it
  fd = made;
  return 0;
}

// Cuts the file of fd back to s.from, our bytes being its last (state (a)). Under a
// write lease nobody else writes it meanwhile; without one, the file is looked at
// once more right before the cut, and one that grew is left (kErrHeld).
int cut_back(int fd, const file_state& s, lease held) {
  if (held != lease::held && platform_identity_of_descriptor(fd).size != s.from + s.n) return kErrHeld;
  return cut_to(fd, s.from);
}

// With the file at path locked on fd, which names it: settles it by its side record
// (see the header) and removes the record. fd may become the descriptor of the file
// written anew in its place. *emptied_new tells that the append made the file and it
// is empty now. 0, or the error value (the record then stays): kErrHeld when another
// program holds the file open (or wrote it meanwhile) and bytes were to go, kErrOwner
// when a file written anew could not keep its owner.
int settle_side_record(int& fd, const std::string& path, bool* emptied_new) {
  if (emptied_new) *emptied_new = false;
  const std::string side = platform_side_record_path(path);
  struct stat st {};
  if (lstat(side.c_str(), &st) != 0) return 0;
  // Another program's open of the file waits while it is looked at and cut.
  const lease held = take_lease(fd, F_WRLCK);
  const platform_file_identity file = platform_identity_of_descriptor(fd);
  const file_state s = state_of(path, file, fd, {});
  int err = 0;
  if (s.state == side_state::none) {
    drop_lease(fd, held);
    return 0;  // nothing of ours there: left alone
  }
  const bool cuts = s.state == side_state::ours_last || s.state == side_state::ours_among;
  if (cuts && held == lease::refused)
    err = kErrHeld;
  else if (s.state == side_state::ours_last)
    err = cut_back(fd, s, held);
  drop_lease(fd, held);
  if (err == 0 && s.state == side_state::ours_among) err = take_out(fd, path, s);
  if (err != 0) return err;
  if (emptied_new) *emptied_new = s.created && file.size - s.n == 0;
  unlink(side.c_str());
  return 0;
}

// Writes the side record of an append of bytes at start; 0, or the error value: a
// full disk as it is (nothing could be written), any other failure kErrNoMark.
int write_side_record(const platform_append_handle& h, long long start, std::string_view bytes) {
  const platform_file_identity began = platform_identity_of_descriptor(h.fd);
  std::string head(kSideHead);
  head += note_line(-1, -1);
  head += std::to_string(start) + " " + std::to_string(bytes.size()) + " " + (h.created && start == 0 ? "1" : "0") + "\n";
  head += std::to_string(began.device) + " " + std::to_string(began.inode) + " " + std::to_string(began.size) + " " +
          std::to_string(began.mtime_ns) + " " + std::to_string(began.ctime_ns) + "\n";
  head += name_of_path(h.path);
  head += '\n';
  const std::string side = platform_side_record_path(h.path);
  int err = 0;
  const int fd = platform_open_regular(side, O_WRONLY | O_CREAT | O_EXCL, true, &err);
  if (fd < 0) return err == ENOSPC || err == EDQUOT ? err : kErrNoMark;
  bool written = platform_write_all(fd, head, &err) && platform_write_all(fd, bytes, &err);
  // Its modification time now: our write follows at once (see state_by).
  if (written && futimens(fd, nullptr) != 0) {
    written = false;
    err = errno;
  }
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
// disk) it notes in the side record where the bytes went and how many, and again
// after each write call that follows: a stop from there on leaves settling the bytes
// to take out. *at and *done tell where the first bytes went (when known) and how
// many were written.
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
    // Once a write fell short, the note follows every call, the one that completes
    // the bytes too: settling then never takes out less than went in.
    if (*at >= 0) note_short_write(h.path, *at, *done);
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
// would not follow it. 0, with the descriptor holding its lock in *held (-1 when
// nothing is held), to be closed after the rename; or, the file not to be renamed,
// what kept it from being settled: kErrBusy (its lock stayed held), the open's error,
// or settling's (kErrHeld, kErrOwner, a write's or a read's error).
int settle_for_rename(const std::string& from, int* held) {
  *held = -1;
  struct stat st {};
  if (lstat(platform_side_record_path(from).c_str(), &st) != 0) return 0;
  int err = 0;
  int fd = open_locked(from, lock_ask{}, &err);
  if (fd < 0) return err;
  // A record that cannot go yet would be left behind the file it names.
  if (err = settle_side_record(fd, from, nullptr); err != 0) {
    close(fd);
    return err;
  }
  *held = fd;
  return 0;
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

// A read of the bytes, or of the text: every CR right before an LF dropped as it is
// read (see platform_read_descriptor_text), the file's bytes it stands for going to
// *bytes_read (given for a text).
enum class read_count : uint8_t { bytes, text };

template <class Text>
bool read_file_into(const std::string& path, Text& out, size_t max_bytes, platform_file_identity* file,
                    const std::function<void(std::string_view)>& seen, read_count count = read_count::bytes,
                    size_t* bytes_read = nullptr) {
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
  bool ok = false;
  if (count == read_count::text) {
    // A text holds no CRs to count the file's bytes by: what a stopped append left is
    // told from the file itself, and its bytes are never read.
    const file_state s = state_of(path, id, fd, {});
    const size_t most = s.state == side_state::ours_last ? static_cast<size_t>(s.from) : SIZE_MAX;
    ok = platform_read_descriptor_text(fd, known, out, max_bytes, most, *bytes_read);
  } else {
    ok = read_descriptor(fd, known, out, max_bytes, seen);
    if (ok && stated) {
      platform_file_identity grown = id;  // a file that grew while it was read is as long as its text
      grown.size = std::max(id.size, static_cast<long long>(out.size()));
      cut_to_length(out, counted_length(path, grown, std::string_view(out.data(), out.size())));
    }
  }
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

namespace {
// The bytes read as text with the CRs before line ends dropped, at most max_text of
// them (the byte read to tell a last CR from one before an LF is not kept); the
// file's bytes they stand for go to *bytes_read (when given).
template <class Text>
bool read_text_into(const std::string& path, Text& out, size_t max_text, platform_file_identity* file,
                    long long* bytes_read) {
  if (bytes_read) *bytes_read = 0;
  size_t raw = 0;
  if (!read_file_into(path, out, max_text, file, {}, read_count::text, &raw)) return false;
  if (bytes_read) *bytes_read = static_cast<long long>(raw);
  return true;
}
}  // namespace

bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes,
                             platform_file_identity* file, long long* bytes_read) {
  return read_text_into(path, out, max_bytes, file, bytes_read);
}

bool platform_read_text_file(const std::string& path, byte_buffer& out, size_t max_bytes,
                             platform_file_identity* file, long long* bytes_read) {
  return read_text_into(path, out, max_bytes, file, bytes_read);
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
  const lease l = take_lease(fd, F_RDLCK);
  drop_lease(fd, l);
  return l == lease::refused;
}

// A file as a whole read found it: what the check before the rename compares with.
struct whole_read {
  platform_file_identity file;  // size -1: there was none
  long long read_ns = 0;        // when it was read
  file_state state;             // its state by its side record
  // For a racy read: the settled text as read (our bytes of state (b) left out of
  // it), compared with the file before the rename: the first `settled` bytes of text,
  // or, where the edit changes them in place, a copy made before it (as_read, apart).
  const byte_buffer* text = nullptr;
  size_t settled = 0;
  bool apart = false;
  std::string as_read;

  bool racy() const { return platform_racy_read(file, read_ns); }
  std::string_view settled_text() const {
    if (apart) return as_read;
    return text ? std::string_view(text->data(), settled) : std::string_view();
  }
  // Before an edit that changes text in place: a racy read keeps its text apart.
  void keep_apart() {
    if (apart || !racy()) return;
    as_read.assign(settled_text());
    apart = true;
  }
};

// The check before the rename of the file read (read), open on fd: the same file,
// and, for a racy read, the same bytes, compared with the text read itself where it
// is still as read (what a stopped append left is compared by its state).
bool unchanged_since(int fd, const whole_read& read) {
  const file_state& s = read.state;
  const bool gap = s.state == side_state::ours_among;
  return platform_unchanged_since_read(fd, read.file, read.read_ns, read.settled_text(), gap ? s.from : -1,
                                       gap ? s.n : 0);
}

// After a read of the file of fd (path, of identity file) whole into text, under its
// shared lock: notes what the check before the rename needs, and settles the text as
// settling would the file, in states (a) and (b).
void settled_read(int fd, const std::string& path, const platform_file_identity& file, byte_buffer& text,
                  whole_read* read) {
  read->file = file;
  read->read_ns = now_ns();
  read->state = state_of(path, file, fd, {});
  read->as_read.clear();
  read->apart = false;
  read->text = &text;
  const file_state& s = read->state;
  const size_t size = text.size();
  const size_t from = static_cast<size_t>(std::min<long long>(s.from, static_cast<long long>(size)));
  if (s.state == side_state::ours_last) text.set_size(from);
  if (s.state == side_state::ours_among) {
    const size_t n = std::min(static_cast<size_t>(s.n), size - from);
    std::memmove(text.data() + from, text.data() + from + n, size - from - n);
    text.set_size(size - n);
  }
  read->settled = text.size();
}

// Reads the file of fd (path) whole for an edit: at most max_bytes, under its shared
// lock, again while its identity moves under the read or (fd read_only) another
// program holds it open for writing; the text is settled (settled_read). 0 with
// what was read in *read, or the error value (kErrChanged: it never stood still;
// kErrHeld: at the last read another program held it open for writing). The text
// goes into the memory text holds, over its old bytes, never filled first, with room
// after it (kEditRoom).
int read_unmoved(int fd, bool read_only, const std::string& path, byte_buffer& text, size_t max_bytes,
                 whole_read* read) {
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
    const bool still = platform_identity_of_descriptor(fd) == before;
    if (still && !(read_only && written_elsewhere(fd))) {
      settled_read(fd, path, before, text, read);
      err = 0;
      break;
    }
    err = still ? kErrHeld : kErrChanged;
  }
  flock(fd, LOCK_UN);
  return err;
}

// Puts data in the place of the file read (read.file.size -1: there was none): a new
// file beside it, written from the pieces of data, with the old one's owner, group
// and rights (kErrOwner: this user may not give them), then, under the exclusive lock
// and a read lease held to the end, the check that the file at the path is still the
// one read, in the same state, and that no other program holds it open for writing;
// the new file put in its place in one step (put_in_place); the side record goes (the
// text was settled as read). 0, or the error value (kErrChanged: it is not the one
// read; kErrHeld: another program holds it open for writing, or opened it meanwhile).
int replace_if_unchanged(const std::string& path, const whole_read& read, const edit_pieces& data) {
  const bool existed = read.file.size >= 0;
  // A file the user may not write is not replaced, as writing it in place would be
  // refused; one that may be keeps its owner and rights in the new file.
  struct stat old {};
  if (existed && (access(path.c_str(), W_OK) != 0 || stat(path.c_str(), &old) != 0)) return errno;
  std::string tmp;
  int made = -1;
  int err = write_temporary(path, data, existed ? &old : nullptr, &tmp, &made);
  if (err != 0) return err;
  if (!existed) {
    // There was no file: one made meanwhile is never replaced.
    if (!platform_rename_bare(tmp, path)) err = errno == EEXIST ? kErrChanged : errno;
  } else {
    // Held read-only, so that a read lease tells whether another program holds the
    // file open for writing, and holds off one that would open it meanwhile.
    int fd = platform_open_regular(path, O_RDONLY, true, &err);
    const bool read_only = fd >= 0;
    if (fd < 0 && err == EACCES) fd = open_read_write(path, 0, &err);
    if (fd < 0) {
      err = err == ENOENT ? kErrChanged : err;
    } else if (!lock_within_bound(fd, LOCK_EX)) {
      err = errno == EWOULDBLOCK ? kErrBusy : errno;
    } else {
      const lease held = read_only ? take_lease(fd, F_RDLCK) : lease::none;
      if (held == lease::refused)
        err = kErrHeld;
      else if (!names_path(fd, path) || !unchanged_since(fd, read) ||
               state_of(path, read.file, fd, {}) != read.state)
        err = kErrChanged;
      // Locked before anyone can find it at the path: an append waits until the record is gone.
      else if (flock(made, LOCK_EX | LOCK_NB) != 0)
        err = errno;
      else if ((err = put_in_place(tmp, path, fd, held, F_RDLCK)) == 0 &&
               read.state.state != side_state::none)
        unlink(platform_side_record_path(path).c_str());
    }
    if (fd >= 0) close(fd);  // the lease goes with it
  }
  close(made);
  if (err != 0) unlink(tmp.c_str());
  return err;
}

// Reads the file at path whole as an edit reads it (see platform_read_whole).
int read_whole(const std::string& path, byte_buffer& text, size_t max_bytes, whole_read* read) {
  text.clear();
  *read = whole_read{};
  int err = 0;
  // For reading where its rights allow: the locks need no more.
  int fd = platform_open_regular(path, O_RDONLY, true, &err);
  const bool read_only = fd >= 0;
  if (fd < 0 && err == EACCES) fd = platform_open_regular(path, O_WRONLY, true, &err);
  if (fd < 0) return err == ENOTDIR ? ENOENT : err;  // no folder: no file either
  err = read_unmoved(fd, read_only, path, text, max_bytes, read);
  close(fd);
  if (err != 0) {
    text.clear();
    *read = whole_read{};
  }
  return err;
}
}  // namespace

int platform_read_whole(const std::string& path, byte_buffer& text, size_t max_bytes, platform_file_identity* file) {
  platform_note_file_call();
  whole_read read;
  const int err = read_whole(path, text, max_bytes, &read);
  if (file) *file = read.file;
  return err;
}

bool platform_racy_read(const platform_file_identity& read, long long read_ns) {
  // The file system's clock may run a tick behind the one read here.
  return std::max(read.mtime_ns, read.ctime_ns) + 2 * tick_ns(read) > read_ns;
}

bool platform_unchanged_since_read(int fd, const platform_file_identity& read, long long read_ns,
                                   std::string_view as_read, long long gap_at, long long gap) {
  platform_note_file_call();
  if (platform_identity_of_descriptor(fd) != read) return false;
  if (!platform_racy_read(read, read_ns)) return true;
  // Changed within the tick of the read, the file would show the same times: its
  // bytes tell.
  std::string got;
  for (size_t done = 0; done < as_read.size();) {
    size_t piece = std::min(as_read.size() - done, kComparePiece);
    long long at = static_cast<long long>(done);
    if (gap_at >= 0 && at >= gap_at) at += gap;
    else if (gap_at >= 0) piece = std::min(piece, static_cast<size_t>(gap_at - at));
    if (!platform_read_at(fd, at, piece, got) || got != as_read.substr(done, piece)) return false;
    done += piece;
  }
  return true;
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
    whole_read read;
    const int err = read_whole(path, text, max_bytes, &read);
    if (err != 0 && err != ENOENT) {
      r.err = err;
      return r;
    }
    r.edited = true;
    pieces.clear();
    // The one edit that changes the text read in place drops the CRs before LFs.
    if (read.racy() && text.view().find("\r\n") != std::string_view::npos) read.keep_apart();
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
  std::optional<bounded_wait> wait;
  while (true) {
    bool made = false;
    int fd = open_locked(path, lock_ask{O_APPEND, create}, &err, &made);
    if (fd < 0) return err;
    created = created || made;
    // Whatever a stop left is settled before anything is read or added. A file another
    // program holds open keeps it for now: the lock is let go (another instance that
    // holds the file open waiting for it reads on), and the file is tried again within
    // the bound of a lock's wait.
    err = settle_side_record(fd, path, nullptr);
    struct stat st {};
    if (err == 0 && fstat(fd, &st) != 0) err = errno;
    if (err == 0) {
      h.fd = fd;
      h.created = created;
      h.size = static_cast<long long>(st.st_size);
      return 0;
    }
    if (err == kErrHeld && !wait) wait.emplace(fd);
    close(fd);
    if (err != kErrHeld || !wait->pause()) return err;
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
  const std::string side = platform_side_record_path(h.path);
  // A failed write before this one on the same handle may have left its record (its
  // file held open by another program then): settled first, or nothing is written.
  struct stat left {};
  if (lstat(side.c_str(), &left) == 0) {
    if (int err = settle_side_record(h.fd, h.path, nullptr); err != 0) return err;
    if (fstat(h.fd, &st) != 0) return errno;
  }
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
    // Cut as settling cuts: not while another program holds that file open.
    const lease held = take_lease(h.fd, F_WRLCK);
    if (held != lease::refused && r.open(side) && platform_identity_of_descriptor(h.fd).size == at + done &&
        r.holds(h.fd, at, done))
      cut_to(h.fd, at);
    drop_lease(h.fd, held);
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
  // Judged by the rights, not by an open for writing: that open would break the
  // lease of another program's edit of the file and have it refused.
  // A link at the path is not a file to write, as an open that follows none says.
  struct stat st {};
  return !platform_path_climbs(path) && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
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

namespace {
// platform_write_new_file, the new file taking the owner, group and rights of like
// (null: a new file's).
int write_new_file(const std::string& path, std::string_view data, const struct stat* like) {
  if (platform_path_climbs(path)) return kErrOutside;
  // Whatever stands at the path keeps it; a link is named as such.
  const path_kind kind = platform_path_kind(path);
  if (kind == path_kind::link) return kErrLink;
  if (kind != path_kind::missing) return EEXIST;
  std::string tmp;
  if (int err = write_temporary(path, data, like, &tmp); err != 0) return err;
  if (!platform_rename_no_replace(tmp, path)) {
    int err = errno;
    unlink(tmp.c_str());
    return err == EEXIST && platform_path_kind(path) == path_kind::link ? kErrLink : err;
  }
  return 0;
}
}  // namespace

int platform_write_new_file(const std::string& path, std::string_view data) {
  platform_note_file_call();
  return write_new_file(path, data, nullptr);
}

int platform_write_copy(const std::string& path, std::string_view data, const std::string& original) {
  platform_note_file_call();
  struct stat like {};
  if (stat(original.c_str(), &like) != 0) return errno;
  return write_new_file(path, data, &like);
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
  int held = -1;
  if (const int err = settle_for_rename(from, &held); err != 0) {
    errno = err;
    return false;
  }
  const bool renamed = platform_rename_bare(from, to);
  const int err = errno;
  if (held >= 0) close(held);
  errno = err;
  return renamed;
}
