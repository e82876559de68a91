#include "base/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "base/platform.h"

namespace {
constexpr int kReopenTries = 8;  // files put in place of the one opened, one after another
}  // namespace

file_error lock_within_bound(int fd, int op) {
  bounded_wait wait(fd);
  while (true) {
    if (flock(fd, op | LOCK_NB) == 0) return {};
    if (errno != EWOULDBLOCK && errno != EINTR) return file_error::from_errno();
    if (!wait.pause()) return file_fault::busy;
  }
}

file_lease::file_lease(int fd, int type) : fd_(fd), type_(type) {
  // A lease broken meanwhile is said by SIGURG, which is ignored, not by SIGIO, which
  // would end the program.
  if (fcntl(fd, F_SETSIG, SIGURG) != 0) return;
  if (fcntl(fd, F_SETLEASE, type) == 0)
    state_ = lease_state::held;
  else if (errno == EAGAIN)
    state_ = lease_state::refused;
}

bool file_lease::whole() const { return held() && fcntl(fd_, F_GETLEASE) == type_; }

void file_lease::drop() {
  if (held()) fcntl(fd_, F_SETLEASE, F_UNLCK);
  state_ = lease_state::none;
}

bool names_path(int fd, const std::string& path) {
  struct stat held {}, there {};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
         held.st_ino == there.st_ino;
}

namespace {
// Takes the exclusive lock on fd as ask says: within the bound, or only when it is free.
file_error lock_as_asked(int fd, const lock_ask& ask) {
  if (ask.wait) return lock_within_bound(fd, LOCK_EX);
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {};
  return errno == EWOULDBLOCK ? file_error(file_fault::busy) : file_error::from_errno();
}

bool same_file(int a, int b) {
  struct stat one {}, two {};
  return fstat(a, &one) == 0 && fstat(b, &two) == 0 && one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}
}  // namespace

file_descriptor open_locked(const std::string& path, const lock_ask& ask, file_error* err, bool* created) {
  for (int tries = 0;; ++tries) {
    if (created) *created = false;
    if (tries > kReopenTries) {
      *err = file_fault::replaced;
      return {};
    }
    // The lock is taken on a descriptor open for reading, which breaks no read lease:
    // another instance holds one on the file, under this lock, while it puts an edit in
    // place. Only a file made here, or one this user may not read, is opened for
    // writing at once.
    bool writes = false;
    file_descriptor fd = open_working_file(path, O_RDONLY, true, err);
    if (!fd.is_open() && err->is(ENOENT) && ask.create) {
      fd = open_for_writing(path, ask.flags | O_CREAT | O_EXCL, err);
      writes = fd.is_open();
      if (writes && created) *created = true;
      if (err->is(EEXIST)) continue;  // made meanwhile
    }
    if (!fd.is_open() && err->is(EACCES)) {
      fd = open_for_writing(path, ask.flags, err);
      writes = fd.is_open();
    }
    if (!fd.is_open()) return {};
    if ((*err = lock_as_asked(fd.get(), ask))) return {};
    // Another file put at the path while the lock was waited for: that one is opened.
    if (!names_path(fd.get(), path)) continue;
    if (writes) return fd;
    // Opened for writing under the lock, no lease of an instance stands in the way;
    // the lock moves to that descriptor, let go and taken again at once. Another
    // instance that takes it in between is waited for anew.
    file_descriptor writer = open_for_writing(path, ask.flags, err);
    if (!writer.is_open()) return {};
    if (!same_file(fd.get(), writer.get())) continue;
    flock(fd.get(), LOCK_UN);
    if (flock(writer.get(), LOCK_EX | LOCK_NB) == 0) return writer;
  }
}

int platform_lock_open(const std::string& path) {
  platform_note_file_call();
  file_error err;
  return open_working_file(path, O_RDWR | O_CREAT, true, &err).release();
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
  return fd >= 0 && !lock_within_bound(fd, exclusive ? LOCK_EX : LOCK_SH);
}

int platform_folder_lock(const std::string& path, file_error* err) {
  platform_note_file_call();
  *err = {};
  // A folder is no working file: it is opened to be locked, never read or written.
  file_descriptor fd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.is_open()) {
    *err = file_error::from_errno();
    return -1;
  }
  *err = lock_within_bound(fd.get(), LOCK_EX);
  return *err ? -1 : fd.release();
}

void platform_folder_unlock(int fd) {
  platform_note_file_call();
  if (fd >= 0) close(fd);  // the lock goes with the descriptor
}
