#include "base/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

#include "base/file_locks.h"
#include "base/paths.h"

namespace {
constexpr std::string_view kTempTail = ".tmp-XXXXXX";  // mkstemp fills the X's with letters and digits

// The rights of a new file under the user's mask.
mode_t new_file_mode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool same_rights(const struct stat& a, const struct stat& b) {
  return (a.st_mode & 07777) == (b.st_mode & 07777) && a.st_uid == b.st_uid && a.st_gid == b.st_gid;
}

// give_rights, with made the new file's state as just looked at: none is taken again,
// which would see rights another program set since, and undo them.
file_error give_rights_over(const struct stat& like, const struct stat& made, int made_fd) {
  const bool owner = like.st_uid != made.st_uid || like.st_gid != made.st_gid;
  if (owner && fchown(made_fd, like.st_uid, like.st_gid) != 0)
    return errno == EPERM ? file_error(file_fault::owner) : file_error::from_errno();
  // Set after the owner, which clears the set-id bits.
  if ((owner || (like.st_mode & 07777) != (made.st_mode & 07777)) && fchmod(made_fd, like.st_mode & 07777) != 0)
    return file_error::from_errno();
  return {};
}

// Once the new file of made_fd stands at the path: gives it the owner, group and rights
// the file of fd has now, where they differ from its own: what another program set
// while the new file was written. Unless the new file's own changed since given (its
// rights before the names moved): another program set them at the path since, and
// those are the last. None, or owner (this user may not give them), or the system's error.
file_error give_rights_of(int fd, int made_fd, const struct stat& given) {
  struct stat old {};
  struct stat made {};
  if (fstat(fd, &old) != 0 || fstat(made_fd, &made) != 0) return file_error::from_errno();
  if (!same_rights(made, given)) return {};
  return give_rights_over(old, made, made_fd);
}

// The look at the file put aside (open on fd, now named aside) right after the names
// were exchanged: none, or why the replacement goes back. Another file there was put
// at the path meanwhile (changed); the lease breaking, another program opened it after
// the check and would write into it (held); a name added to it meanwhile would keep
// its old text (linked). Rights and owner set meanwhile go to the new file (owner
// when this user may not give them).
file_error looked_at(int fd, const std::string& aside, const file_lease& lease, int made_fd,
                     const struct stat& given) {
  if (!names_path(fd, aside)) return file_fault::changed;
  if (lease.held() && !lease.whole()) return file_fault::held;
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_nlink > 1) return file_fault::linked;
  return give_rights_of(fd, made_fd, given);
}

// Renames a file that must not go (another program's bytes in it) beside path: the
// path with "-(kept)", and an index when that is taken. False when no name was free.
bool keep_beside(const std::string& file, const std::string& path) {
  for (int i = 1; i <= 99; ++i) {
    std::string tail = "-(kept)";
    if (i > 1) tail += "-" + std::to_string(i);
    if (platform_rename_bare(file, path_with_tail(path, tail))) return true;
  }
  return false;
}

// Puts the new file made (written whole, locked, kept open) in the place of the file at
// path, open on fd and found unchanged under lease. The two names are exchanged in one
// step, the new file under a write lease of its own, and the file put aside is looked
// at (looked_at): when it must go back, the names are exchanged again, and nothing is
// changed; should that fail, the file put aside takes the path back if it is free, or
// is kept beside it: a file the program did not write is never removed. A program that
// opened the new file while it stood at the path (its lease breaking) has it kept
// beside the path with whatever it writes (kept). Else the file put aside goes. Where
// names cannot be exchanged (a file system or kernel without it, or a sandbox that
// refuses the call: EINVAL, ENOSYS, EPERM), the new file is renamed over the old one
// and the lease looked at after: broken, another program opened the old file after the
// check, and what it writes there is lost (lost, the file written). None or lost (made
// is placed), or the error (made is the new file still, or placed when it is kept).
file_error put_in_place(temporary_file& made, const std::string& path, int fd, const file_lease& lease) {
  const std::string& tmp = made.path();
  // Another program that opens the new file at the path waits while it is looked at.
  file_lease made_lease(made.fd(), F_WRLCK);
  struct stat given {};
  if (fstat(made.fd(), &given) != 0) return file_error::from_errno();
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    const int e = errno;
    if (e != EINVAL && e != ENOSYS && e != EPERM) return file_error::from_system(e);
    if (rename(tmp.c_str(), path.c_str()) != 0) return file_error::from_errno();
    made.placed();
    give_rights_of(fd, made.fd(), given);
    return lease.held() && !lease.whole() ? file_error(file_fault::lost) : file_error{};
  }
  const file_error refused = looked_at(fd, tmp, lease, made.fd(), given);
  if (!refused) {
    made.placed();
    unlink(tmp.c_str());
    return {};
  }
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    // Not exchanged back: the new file stays at the path, and the one put aside, not
    // ours, takes the path back if it is free, or stays beside it.
    made.placed();
    if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return refused;
    keep_beside(tmp, path);
    return file_fault::kept;
  }
  if (made_lease.held() && !made_lease.whole() && keep_beside(tmp, path)) {
    made.placed();
    return file_fault::kept;
  }
  return refused;
}
// Once a stop is noted, how long a flush to disk is waited for past its deadline: one
// on a disk that works ends well within it, one on a disk that hangs does not.
constexpr long kFlushGraceMs = 200;

// Flushes the file of fd to disk. Once a stop is noted, no later than its deadline (or
// the grace past it, as a lock is still tried once then): the flush is made on a
// descriptor of its own in a thread of its own, which finishes it alone when the
// deadline comes first (stopped), as the exit goes on.
file_error flush_to_disk(int fd) {
  long left = platform_stop_time_left_ms();
  if (left < 0) return fsync(fd) == 0 ? file_error{} : file_error::from_errno();
  left = std::max(left, kFlushGraceMs);
  struct flush {
    std::mutex m;
    std::condition_variable done_cv;
    bool done = false;
    int err = 0;
  };
  const int own = dup(fd);
  if (own < 0) return file_error::from_errno();
  auto state = std::make_shared<flush>();
  std::thread([own, state] {
    const int err = fsync(own) == 0 ? 0 : errno;
    close(own);
    const std::lock_guard<std::mutex> hold(state->m);
    state->done = true;
    state->err = err;
    state->done_cv.notify_all();
  }).detach();
  std::unique_lock<std::mutex> hold(state->m);
  if (!state->done_cv.wait_for(hold, std::chrono::milliseconds(left), [&] { return state->done; }))
    return file_fault::stopped;
  return file_error::from_system(state->err);
}
}  // namespace

file_error give_rights(const struct stat& like, int made_fd) {
  struct stat made {};
  if (fstat(made_fd, &made) != 0) return file_error::from_errno();
  return give_rights_over(like, made, made_fd);
}

long long file_clock_ns() {
  timespec t {};
  clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

long long tick_ns(const platform_file_identity& f) {
  constexpr long long kSecond = 1'000'000'000LL;
  return f.mtime_ns % kSecond == 0 && f.ctime_ns % kSecond == 0 ? 2 * kSecond : 10'000'000LL;
}

file_error temporary_file::create(const std::string& path, int flags) {
  discard();
  path_ = path_with_tail(path, kTempTail);
  fd_ = file_descriptor(mkostemp(path_.data(), O_CLOEXEC | flags));
  if (!fd_.is_open()) return file_error::from_errno();
  made_ = true;
  return {};
}

void temporary_file::discard() {
  fd_.close();
  if (made_) unlink(path_.c_str());
  made_ = false;
}

file_error write_temporary(const std::string& path, const edit_pieces& data, const struct stat* like,
                           temporary_file& out, bool keep_open, int flags, bool as_far_as_given) {
  if (file_error err = out.create(path, flags)) return err;
  auto fail = [&](file_error err) {
    out.discard();
    return err;
  };
  const int fd = out.fd();
  struct stat made {};
  mode_t mode = like ? like->st_mode & 07777 : new_file_mode();
  if (like && as_far_as_given) {
    // Its owner is this user; its group the old one where this user may give it, else
    // this user's, which gets no more than every other user had.
    if (fstat(fd, &made) != 0) return fail(file_error::from_errno());
    if (made.st_gid != like->st_gid && fchown(fd, static_cast<uid_t>(-1), like->st_gid) != 0)
      mode = (mode & ~static_cast<mode_t>(070)) | (mode & (mode << 3) & 070);
  } else if (like && (fstat(fd, &made) != 0 || ((made.st_uid != like->st_uid || made.st_gid != like->st_gid) &&
                                                fchown(fd, like->st_uid, like->st_gid) != 0))) {
    return fail(errno == EPERM ? file_error(file_fault::owner) : file_error::from_errno());
  }
  int err = 0;
  for (std::string_view piece : data)
    if (!platform_write_all(fd, piece, &err)) return fail(file_error::from_system(err));
  // mkstemp makes the file 0600; set after the owner, which clears the set-id bits.
  if (fchmod(fd, mode) != 0) return fail(file_error::from_errno());
  if (file_error flushed = flush_to_disk(fd)) return fail(flushed);
  if (keep_open) return {};
  if (file_error closed = out.close()) return fail(closed);
  return {};
}

file_error replace_checked(temporary_file& made, const std::string& path, int fd, int lease_type, bool may_lease,
                           file_error refusal, const std::function<bool()>& still_as_read) {
  // Locked before anyone can find it at the path: an append waits until it is done.
  if (flock(made.fd(), LOCK_EX | LOCK_NB) != 0) return file_error::from_errno();
  const file_lease lease = may_lease ? file_lease(fd, lease_type, true) : file_lease();
  if (lease.refused()) return file_fault::held;
  if (!names_path(fd, path) || !still_as_read()) return refusal;
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_nlink > 1) return file_fault::linked;
  return put_in_place(made, path, fd, lease);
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
