/*
 * Builds typed errors from system error values and turns any error into English words for logs and
 * tests; file_write_error picks out the system values that mean the write itself failed.
 */
#include "base/file_errors.h"

#include <cerrno>
#include <cstring>

file_error file_error::from_system(int err) {
  // Zero maps to the empty error, which tests false, so from_errno after a call that set no error
  // gives no error.
  if (err == 0) return {};
  if (err == EAGAIN || err == EWOULDBLOCK) return file_fault::held;
  // err_ is set only here, so system_error() is nonzero only for file_fault::system.
  file_error e(file_fault::system);
  e.err_ = err;
  return e;
}

file_error file_error::from_errno() { return from_system(errno); }

std::string file_error_text(file_error err) {
  switch (err.fault()) {
    case file_fault::none:
      return "no error";
    case file_fault::outside:
      return "the path leads out of its folder";
    case file_fault::not_regular:
      return "not a regular file";
    case file_fault::link:
      return "a symbolic link, not followed";
    case file_fault::busy:
      return "held by another process";
    case file_fault::held:
      return "held open by another program";
    case file_fault::no_mark:
      return "no side record can be made beside it";
    case file_fault::replaced:
      return "replaced while it was written";
    case file_fault::changed:
      return "changed by another program during the edit";
    case file_fault::owner:
      return "owned by another user";
    case file_fault::linked:
      return "a file with other names (hard links)";
    case file_fault::kept:
      return "opened by another program while the new text stood in its place";
    case file_fault::lost:
      return "opened by another program just before it was replaced";
    case file_fault::stopped:
      return "a stop waits no longer for the disk";
    case file_fault::system:
      break;
  }
  // Reached for file_fault::system: the C library's text for its stored value.
  return std::strerror(err.system_error());
}

bool file_write_error(file_error err) {
  // EAGAIN is never among these, since from_system has already turned it into held.
  return err.is(ENOSPC) || err.is(EFBIG) || err.is(EDQUOT) || err.is(EIO);
}
