// The one door by which the program opens a working file (one it reads, appends to,
// edits, copies or locks): nothing else opens one, by open, fopen or a stream, and
// every descriptor it gives has an owner that closes it. Part of the file layer (see
// base/shared_files.h).
//
// The protocol.
// - It opens regular files only: a named pipe, a device or a folder is refused
//   (not_regular) and never waited on; the descriptor is not inherited by a child
//   process and makes no terminal the controlling one.
// - A path with a ".." part is refused (outside): the program's own paths never have
//   one. Asked not to follow one, it refuses a final symbolic link (link).
// - It never blocks: an open that meets another program's lease (the kernel asks that
//   program to let the file go, and an open that does not wait is refused at once) is
//   tried again within the bounded wait (base/file_waits.h: kLockWaitMs, the memo of
//   busy files, a stop's deadline); one that does not end by then is the file held by
//   another program (held), never a "try again" or a forbidden path.
//
// What breaks these guarantees:
// - A folder on the way that another program swaps for a link: only the final part
//   of the path is kept from following one.
// - Another instance's lease is broken by an open for writing made before the file's
//   lock is held: the file layer takes the lock first (base/file_locks.h), but a
//   file this user may write and not read is opened for writing to be locked.
// - A lease that another program takes again and again between our tries: the open
//   waits out the bound and the file is named held.
#pragma once
#include <string>
#include <utility>

#include "base/file_errors.h"

// An open descriptor and its owner: it is closed when the owner goes.
class file_descriptor {
 public:
  file_descriptor() = default;
  explicit file_descriptor(int fd) : fd_(fd) {}
  ~file_descriptor();
  file_descriptor(file_descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  file_descriptor& operator=(file_descriptor&& other) noexcept;
  file_descriptor(const file_descriptor&) = delete;
  file_descriptor& operator=(const file_descriptor&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Closes it now: the close's error (a write the file system reports only then).
  file_error close();
  // Gives the descriptor up to the caller, who closes it.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// Opens the regular file at path with open(2)'s flags (O_CREAT makes it with the
// rights of a new file), without blocking on a pipe; with no_follow a final symbolic
// link is refused. The descriptor, blocking again; on failure none, the error in *err
// (outside, not_regular, link among them).
file_descriptor open_working_file(const std::string& path, int flags, bool no_follow, file_error* err);
// Opens a regular file for writing and, where its rights allow, reading back (flags
// beside O_RDWR, or O_WRONLY where reading is refused); a final link is refused.
file_descriptor open_for_writing(const std::string& path, int flags, file_error* err);
