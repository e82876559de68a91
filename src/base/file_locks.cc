#include "base/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>

#include "base/platform.h"

namespace {
constexpr int kReopenTries = 8;  // files put in place of the one opened, one after another
constexpr size_t kLockTableMax = 16u << 20;  // a longer table of locks is not looked through
}  // namespace

file_error lock_within_bound(int fd, int op) {
  bounded_wait wait(fd);
  while (true) {
    if (flock(fd, op | LOCK_NB) == 0) return {};
    if (errno != EWOULDBLOCK && errno != EINTR) return file_error::from_errno();
    if (!wait.pause()) return file_fault::busy;
  }
}

file_lease::file_lease(int fd, int type, bool under_lock) : fd_(fd), type_(type) {
  // A lease broken meanwhile is said by SIGURG, which is ignored, not by SIGIO, which
  // would end the program.
  if (fcntl(fd, F_SETSIG, SIGURG) != 0) return;
  std::optional<bounded_wait> wait;
  while (true) {
    if (fcntl(fd, F_SETLEASE, type) == 0) {
      state_ = lease_state::held;
      return;
    }
    if (errno != EAGAIN) return;
    state_ = lease_state::refused;
    if (!under_lock) return;
    if (!wait) wait.emplace(fd);
    if (!wait->pause()) return;
  }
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
// True while the system's table of locks (/proc/locks) shows another flock lock held
// on the file of st that stands in the way of op; false when it shows none, or the
// table cannot be read (a waiter then opens the file to try).
bool lock_seen(const struct stat& st, int op) {
  const int fd = open("/proc/locks", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string table;
  char piece[4096];
  for (ssize_t n; (n = read(fd, piece, sizeof piece)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || table.size() > kLockTableMax) {
      close(fd);
      return false;
    }
    table.append(piece, static_cast<size_t>(n));
  }
  close(fd);
  // "1: FLOCK  ADVISORY  WRITE 25812 fe:00:11022307 0 EOF"; a waiter's line has "->"
  // before FLOCK.
  char mark[64];
  std::snprintf(mark, sizeof mark, " %02x:%02x:%llu ", major(st.st_dev), minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  for (size_t at = 0; at < table.size();) {
    size_t end = table.find('\n', at);
    if (end == std::string::npos) end = table.size();
    const std::string_view line(table.data() + at, end - at);
    at = end + 1;
    if (line.find(mark) == std::string_view::npos || line.find("->") != std::string_view::npos) continue;
    if (line.find(" FLOCK ") == std::string_view::npos) continue;
    if (op == LOCK_EX || line.find(" WRITE ") != std::string_view::npos) return true;
  }
  return false;
}
}  // namespace

file_descriptor open_and_lock(const std::string& path, const lock_opener& open, int op, bool wait,
                              file_error* err) {
  std::optional<bounded_wait> bound;
  while (true) {
    // Not opened while its lock is seen held: an open breaks the write lease the
    // holder may have taken under it.
    struct stat there {};
    if (lstat(path.c_str(), &there) == 0 && lock_seen(there, op)) {
      *err = file_fault::busy;
      if (!wait) return {};
      if (!bound) bound.emplace(path);
      if (!bound->pause()) return {};
      continue;
    }
    file_descriptor fd = open(err);
    if (!fd.is_open()) return {};
    if (flock(fd.get(), op | LOCK_NB) == 0) {
      *err = {};
      return fd;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      *err = file_error::from_errno();
      return {};
    }
    *err = file_fault::busy;
    if (!wait) return {};
    if (!bound) bound.emplace(fd.get());
    fd.close();
    if (!bound->pause()) return {};
  }
}

namespace {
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
    // place. Only a file this user may not read is opened for writing at once.
    bool writes = false;
    struct stat made {};  // the file made here, if one was
    bool made_here = false;
    const auto open = [&](file_error* e) {
      for (int races = 0;; ++races) {
        writes = false;
        file_descriptor fd = open_working_file(path, O_RDONLY, true, e);
        if (!fd.is_open() && e->is(ENOENT) && ask.create) {
          // Made read-only too: another instance that finds it before our lock is
          // taken leases it as any other file.
          fd = open_working_file(path, O_RDONLY | O_CREAT | O_EXCL, true, e);
          if (fd.is_open() && fstat(fd.get(), &made) == 0) made_here = true;
          if (e->is(EEXIST) && races < kReopenTries) continue;  // made meanwhile
        }
        if (!fd.is_open() && e->is(EACCES)) {
          fd = open_for_writing(path, ask.flags, e);
          writes = fd.is_open();
        }
        return fd;
      }
    };
    file_descriptor fd = open_and_lock(path, open, LOCK_EX, ask.wait, err);
    if (!fd.is_open()) return {};
    // Another file put at the path while the lock was waited for: that one is opened.
    if (!names_path(fd.get(), path)) continue;
    struct stat st {};
    if (created) *created = made_here && fstat(fd.get(), &st) == 0 && st.st_dev == made.st_dev && st.st_ino == made.st_ino;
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
