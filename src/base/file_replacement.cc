#include "base/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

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

// Puts the new file tmp (written whole, locked) in the place of the file at path,
// open on fd and found unchanged under lease (of its type). The two names are
// exchanged in one step, and the file put aside is looked at: one that is not fd's
// (another program put a file at the path meanwhile: changed), or whose lease is
// breaking (another program opened it since the check, and would write into the file
// put aside: held), is put back, the names exchanged again, nothing changed. Else the
// file put aside goes; so it does when it cannot be put back, the new file then
// standing as a rename would have left it. Where names cannot be exchanged (a file
// system or kernel without it: EINVAL), the new file is renamed over the old one, and
// nothing is looked at after. None (tmp is gone), or the error (tmp is the new file
// still).
file_error put_in_place(const std::string& tmp, const std::string& path, int fd, const file_lease& lease) {
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
    // The C library says EINVAL for a kernel without the call (ENOSYS) too.
    if (errno != EINVAL) return file_error::from_errno();
    return rename(tmp.c_str(), path.c_str()) == 0 ? file_error{} : file_error::from_errno();
  }
  const file_error refused = !names_path(fd, tmp)                ? file_error(file_fault::changed)
                             : lease.held() && !lease.whole() ? file_error(file_fault::held)
                                                              : file_error{};
  if (refused && renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return refused;
  unlink(tmp.c_str());
  return {};
}
}  // namespace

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
                           temporary_file& out, bool keep_open, int flags) {
  if (file_error err = out.create(path, flags)) return err;
  auto fail = [&](file_error err) {
    out.discard();
    return err;
  };
  const int fd = out.fd();
  struct stat made {};
  if (like && (fstat(fd, &made) != 0 || ((made.st_uid != like->st_uid || made.st_gid != like->st_gid) &&
                                         fchown(fd, like->st_uid, like->st_gid) != 0)))
    return fail(errno == EPERM ? file_error(file_fault::owner) : file_error::from_errno());
  int err = 0;
  for (std::string_view piece : data)
    if (!platform_write_all(fd, piece, &err)) return fail(file_error::from_system(err));
  // mkstemp makes the file 0600; set after the owner, which clears the set-id bits.
  if (fchmod(fd, like ? like->st_mode & 07777 : new_file_mode()) != 0) return fail(file_error::from_errno());
  if (fsync(fd) != 0) return fail(file_error::from_errno());
  if (keep_open) return {};
  if (file_error closed = out.close()) return fail(closed);
  return {};
}

file_error replace_checked(temporary_file& made, const std::string& path, int fd, int lease_type, bool may_lease,
                           file_error refusal, const std::function<bool()>& still_as_read) {
  // Locked before anyone can find it at the path: an append waits until it is done.
  if (flock(made.fd(), LOCK_EX | LOCK_NB) != 0) return file_error::from_errno();
  const file_lease lease = may_lease ? file_lease(fd, lease_type) : file_lease();
  if (lease.refused()) return file_fault::held;
  if (!names_path(fd, path) || !still_as_read()) return refusal;
  const file_error err = put_in_place(made.path(), path, fd, lease);
  if (!err) made.placed();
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
