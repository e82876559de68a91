/*
 * Gives file descriptors a single owner that closes them, and opens working files only as regular
 * ones, refusing paths that climb, waiting out another program's lease within a bounded wait, and
 * naming each refusal. open_working_file opens without blocking, so a lease or a pipe never stalls
 * it, then checks the file type and turns blocking back on. open_for_writing tries read-write and
 * falls back to write-only when reading is refused.
 */
#include "base/file_door.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/file_waits.h"
#include "base/platform.h"

file_descriptor::~file_descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

file_descriptor& file_descriptor::operator=(file_descriptor&& other) noexcept {
  if (this != &other) {
    // The held descriptor is closed before the other's is taken over, and the self check keeps a
    // self-move from closing its own.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

file_error file_descriptor::close() {
  if (fd_ < 0) return {};
  // fd_ is cleared before the close, so the destructor never closes it a second time, even when
  // close fails.
  const int fd = std::exchange(fd_, -1);
  return ::close(fd) == 0 ? file_error{} : file_error::from_errno();
}

file_descriptor open_working_file(const std::string& path, int flags, bool no_follow, file_error* err) {
  *err = {};
  if (platform_path_climbs(path)) {
    *err = file_fault::outside;
    return {};
  }
  const int how = flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (no_follow ? O_NOFOLLOW : 0);
  file_descriptor fd(open(path.c_str(), how, 0666));
  int e = fd.is_open() ? 0 : errno;
  std::optional<bounded_wait> wait;
  while (e == EWOULDBLOCK || e == EINTR) {
    // Another program's lease: that program is asked to let the file go, and waited for.
    if (e == EWOULDBLOCK) {
      if (!wait) wait.emplace(path);
      if (!wait->pause()) {
        *err = file_fault::held;
        return {};
      }
    }
    fd = file_descriptor(open(path.c_str(), how, 0666));
    e = fd.is_open() ? 0 : errno;
  }
  if (!fd.is_open()) {
    // O_NOFOLLOW refuses a final link with ELOOP; a dangling link with O_CREAT gives EEXIST.
    if (no_follow && (e == ELOOP || e == EEXIST) && platform_path_kind(path) == path_kind::link)
      *err = file_fault::link;
    else if (e == ENXIO || e == EISDIR)  // a pipe without reader, a folder
      *err = file_fault::not_regular;
    else
      *err = file_error::from_system(e);
    return {};
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *err = file_fault::not_regular;
    return {};
  }
  const int fl = fcntl(fd.get(), F_GETFL);
  if (fl >= 0) fcntl(fd.get(), F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

file_descriptor open_for_writing(const std::string& path, int flags, file_error* err) {
  file_descriptor fd = open_working_file(path, O_RDWR | flags, true, err);
  if (fd.is_open() || !err->is(EACCES)) return fd;
  return open_working_file(path, O_WRONLY | flags, true, err);
}
