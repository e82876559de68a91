// What kept an operation of the file layer from its end, as one typed value: a
// refusal of the layer's own (its guards: a lock held elsewhere, a file held open, a
// link) or an error the system gave. The notices that tell them to the user are made
// in one place (base/file_notices.h); nothing else turns an error into words.
#pragma once
#include <cstdint>
#include <string>

// The kinds of error. system carries the system's error value beside it.
enum class file_fault : uint8_t {
  none,
  outside,      // a path with a ".." part: only a typed or hand-edited name has one
  not_regular,  // what stands at the path is no regular file (a folder, a pipe)
  link,         // a symbolic link, which a writer does not follow
  busy,         // another process held the file's lock for all of the bounded wait
  held,         // another program holds the file open, or its lease, past the wait
  no_mark,      // no side record could be made beside the file
  replaced,     // the file at the path was put in place of the one written meanwhile
  changed,      // another program changed the file again while it was edited
  owner,        // another user's (or group's) file that this user may not give a file written anew
  linked,       // a file with other names (hard links), which a file written anew would part from
  kept,         // not written; what another program wrote meanwhile is kept beside the file
  lost,         // written; another program opened the file replaced just before, and what it
                // writes there is lost (a file system that cannot exchange names)
  stopped,      // not written: after a stop, its flush to disk outlasted the stop's deadline
  system,       // the system's error value (system_error())
};

// One error of the file layer: a fault, and the system's value for file_fault::system.
// A fault converts to it, so that a function returns file_fault::busy as it is.
class file_error {
 public:
  constexpr file_error() = default;
  constexpr file_error(file_fault fault) : fault_(fault) {}  // NOLINT(google-explicit-constructor)
  // The system's error value err as a typed error: 0 is none, and a "try again"
  // (EAGAIN, EWOULDBLOCK: an open that met another program's lease) is the file held
  // by another program, never a raw value a notice would show.
  static file_error from_system(int err);
  // The error errno holds now.
  static file_error from_errno();

  file_fault fault() const { return fault_; }
  // The system's error value of a file_fault::system, else 0.
  int system_error() const { return err_; }
  // True for the system's error value err.
  bool is(int err) const { return fault_ == file_fault::system && err_ == err; }
  explicit operator bool() const { return fault_ != file_fault::none; }
  bool operator==(const file_error&) const = default;
  bool operator==(file_fault fault) const { return fault_ == fault; }

 private:
  file_fault fault_ = file_fault::none;
  int err_ = 0;
};

// The words of an error, in English, as a log or a test names it: the system's text
// for a system error, the guard's own for the others.
std::string file_error_text(file_error err);
// True for an error of a file that opened but took no more bytes (a full disk, a
// device error): a failed write, not a forbidden path.
bool file_write_error(file_error err);
