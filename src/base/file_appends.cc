#include "base/file_appends.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/file_locks.h"
#include "base/platform.h"
#include "base/side_records.h"

namespace {
// Writes data at the end of the file of h. After a write that fell short (a full
// disk) it notes in the side record where the bytes went and how many, and again
// after each write call that follows: a stop from there on leaves settling the bytes
// to take out. *at and *done tell where the first bytes went (when known) and how
// many were written.
bool write_appended(const platform_append_handle& h, std::string_view data, long long* at, long long* done,
                    file_error* err) {
  *at = -1;
  *done = 0;
  while (*done < static_cast<long long>(data.size())) {
    const ssize_t n = write(h.fd, data.data() + *done, data.size() - static_cast<size_t>(*done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = file_error::from_system(n < 0 ? errno : EIO);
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
}  // namespace

file_error platform_append_open(const std::string& path, bool create, platform_append_handle& h) {
  platform_note_file_call();
  h = platform_append_handle{};
  h.path = path;
  file_error err;
  bool created = false;
  std::optional<bounded_wait> wait;
  while (true) {
    bool made = false;
    file_descriptor locked = open_locked(path, lock_ask{O_APPEND, create}, &err, &made);
    if (!locked.is_open()) return err;
    int fd = locked.release();
    created = created || made;
    // Whatever a stop left is settled before anything is read or added. A file another
    // program holds open keeps it for now: the lock is let go (another instance that
    // holds the file open waiting for it reads on), and the file is tried again within
    // the bound of a lock's wait.
    err = settle_side_record(fd, path, nullptr);
    if (err == file_fault::lost) err = {};  // settled, written anew
    struct stat st {};
    if (!err && fstat(fd, &st) != 0) err = file_error::from_errno();
    if (!err) {
      h.fd = fd;
      h.created = created;
      h.size = static_cast<long long>(st.st_size);
      return {};
    }
    // Held open, or changed by another program while it was settled: tried again.
    const bool again = err == file_fault::held || err == file_fault::changed;
    if (again && !wait) wait.emplace(fd);
    close(fd);
    if (!again || !wait->pause()) return err;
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

file_error platform_append_write(platform_append_handle& h, std::string_view data, append_unit unit) {
  platform_note_file_call();
  if (h.fd < 0) return file_error::from_system(EBADF);
  struct stat st {};
  if (fstat(h.fd, &st) != 0) return file_error::from_errno();
  if (data.empty()) return {};
  const std::string side = platform_side_record_path(h.path);
  // A failed write before this one on the same handle may have left its record (its
  // file held open by another program then): settled first, or nothing is written.
  struct stat left {};
  if (lstat(side.c_str(), &left) == 0) {
    if (file_error err = settle_side_record(h.fd, h.path, nullptr); err && err != file_fault::lost) return err;
    if (fstat(h.fd, &st) != 0) return file_error::from_errno();
  }
  const long long start = static_cast<long long>(st.st_size);
  std::string joined;
  if (unit == append_unit::lines && !ends_with_line_end(h.fd, start)) {
    joined.reserve(data.size() + 1);
    joined += '\n';
    joined += data;
    data = joined;
  }
  if (file_error err = write_side_record(h.fd, h.path, h.created, start, data)) return err;
  file_error err;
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
    take_back_append(h.fd, h.path, lseek(h.fd, 0, SEEK_CUR) - done, done);
    return whole ? file_error(file_fault::replaced) : err;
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
  return {};
}

file_error platform_append_close(platform_append_handle& h, bool remove_if_empty) {
  platform_note_file_call();
  if (h.fd < 0) return {};
  struct stat st {};
  // Still locked, nobody wrote into it; and only while the path names it, never a file
  // another program put there.
  const bool empty_new = remove_if_empty && h.created && fstat(h.fd, &st) == 0 && st.st_size == 0 &&
                         names_path(h.fd, h.path);
  if (empty_new) unlink(h.path.c_str());
  const file_error err = file_descriptor(h.fd).close();
  h.fd = -1;
  return err;
}

bool platform_append_file(const std::string& path, std::string_view data, file_error* err, append_unit unit) {
  platform_append_handle h;
  file_error e = platform_append_open(path, true, h);
  if (!e) e = platform_append_write(h, data, unit);
  const file_error c = h.fd >= 0 ? platform_append_close(h, static_cast<bool>(e)) : file_error{};
  if (!e) e = c;
  if (err) *err = e;
  return !e;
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
