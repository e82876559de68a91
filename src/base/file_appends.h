// Appends to files others share (dictionaries, the shared portrait file, logs, dumps):
// whole or absent after a stop at any moment. Part of the file layer (see
// base/shared_files.h).
//
// The protocol.
// - An appender takes the file's exclusive lock (base/file_locks.h), settles the file
//   (base/side_records.h), writes its side record, then its data; it checks that the
//   file at the path is still the one written, and removes the record.
// - A write that does not complete settles the file itself and fails. A writer that
//   finds its file replaced takes its bytes out of the file it wrote when they are
//   still that file's last bytes and no other program holds that file open, removes
//   the record and fails (replaced).
// - A file another program holds open keeps what a stop left for now: an append lets
//   its lock go and tries again within kLockWaitMs (so that an instance waiting for
//   the lock reads on), then fails with that (held).
// - A last line without a line end is a whole line: appends of lines start a new one.
//
// What breaks these guarantees:
// - A program that takes no lock and appends between our look at the file's end and
//   our write: our record notes the start our bytes were meant for (see
//   base/side_records.h for what settling makes of it).
// - The ones of the side records and of settling (base/side_records.h).
#pragma once
#include <string>
#include <string_view>

#include "base/file_errors.h"

// What a file that is appended to holds: any text, or lines (dictionary records, dump
// entries), whose appends start on a line of their own: a last line without its line
// end (a hand edit) gets one before the data.
enum class append_unit { text, lines };

// A regular file held open for appending under its exclusive lock, so that a
// read-check-append is not interleaved with another instance's. Opening never
// blocks (a named pipe is refused), never follows a final symbolic link, and opens
// only regular files.
struct platform_append_handle {
  int fd = -1;
  bool created = false;  // the open made the file
  long long size = 0;    // length of the file: when locked (settled), then after each append
  std::string path;
};
// None on success, else the error (busy among them); create makes a missing file.
// Under the lock the file is settled first.
file_error platform_append_open(const std::string& path, bool create, platform_append_handle& h);
// Reads the bytes of the locked file from offset on; false on a read failure.
bool platform_append_read_from(const platform_append_handle& h, long long offset, std::string& out);
// Appends data at the end, whole or not at all (see above); h.size becomes the new
// length. None on success, else the error (no_mark, replaced among them).
file_error platform_append_write(platform_append_handle& h, std::string_view data,
                                 append_unit unit = append_unit::text);
// Unlocks and closes; a file made by the open and still empty is removed when
// remove_if_empty. None on success, else the close's error.
file_error platform_append_close(platform_append_handle& h, bool remove_if_empty = false);
// Appends data to a file, creating it: open, write and close as above; false when it
// cannot be opened, written or closed, with the error in *err (when given).
bool platform_append_file(const std::string& path, std::string_view data, file_error* err = nullptr,
                          append_unit unit = append_unit::text);
// True when the file is a regular file this user may write, judged by its rights
// without opening it (no lock taken, nothing changed, no other program's lease broken).
bool platform_may_append(const std::string& path);
