// Files shared with other instances and other programs: appends with their side
// records and the settling of what a stop left, whole-file replacement, new files
// and their temporaries, renames that carry a file's guards, the bounded lock waits,
// the folder lock, and the readers that see a file as its last whole append left it.
// Kept apart from the thin system layer (platform.h), as git keeps its lockfile
// apart. This module calls POSIX itself for what is its own (flock, ftruncate,
// pread, rename, unlink, mkstemp, fsync and the like) and opens, writes and reads
// through platform.h's descriptor tools. Its functions keep their platform_ names.
//
// The protocol.
// - Scope: it keeps the files whole across stops of the process (a kill, a crash, a
//   full disk, a closed terminal), not across a stop of the machine: appends and
//   side records are never flushed to disk (no fsync); a whole new file is flushed
//   before its rename, the folder that names it is not.
// - The locks are advisory (flock): instances of this program, and programs that
//   take them, wait for each other. A program that takes none (an editor, cp, a
//   shell's >>) is met by the identity checks: every path that appends, cuts, settles
//   or replaces a file checks, once it holds the lock, that its descriptor still names
//   the file at the path (else it opens the file there again), an append checks it
//   again after its write, and a file written anew by settling is checked unchanged
//   just before the rename.
// - A writer takes the file's exclusive lock, a reader its shared lock, each waiting
//   kLockWaitMs at most: a writer then writes nothing (kErrBusy), a reader reads all
//   the same. No lock is held while the program prints or waits for input.
// - An appender, once locked, settles the file (below). Before its data it writes the
//   side record ".NAME.appending" beside it: where the append starts, its length and
//   its bytes. No record, no append (kErrNoMark). It writes the data, checks that the
//   file at the path is still the one written, and removes the record.
// - A write that falls short (a full disk) notes in the record where its bytes went
//   and how many, at once, before anything else; then the writer settles the file
//   itself and fails. A writer that finds its file replaced takes its bytes out of the
//   file it wrote when they are still that file's last bytes, removes the record and
//   fails (kErrReplaced).
// - A file with a record is in one of three states. (a) The file ends with bytes of
//   the append, where they started: what follows the noted start is a proper prefix
//   of the append's bytes (an append in flight, whose writer holds the lock, or one a
//   stop cut), or the record notes a write that fell short and the bytes where it
//   went are still its bytes, the file's last. (b) The record notes a write that fell
//   short, its bytes are still there, and others' bytes follow them. (c) Anything
//   else: an append that ended whole before its record went, a file restored, edited
//   or replaced, or one appended to by someone else after a stop inside a write that
//   noted nothing (where our bytes end is not known then). Without a record every
//   byte is whole.
// - Settling, by the next append, a start (of files nobody holds locked), a rename or
//   a replacement, under the file's lock: in state (a) the file is cut back to where
//   the bytes start; in state (b) the file is written anew without the noted bytes,
//   every other byte as it stood and in its order; in state (c) no byte is cut. The
//   record goes in every state. A start also removes a file that the append made and
//   that is left empty. So no byte another program wrote is ever cut, and a cut
//   record of ours never stays glued to another's line, but after a stop inside a
//   write call itself that another program's append follows (state (c)).
// - A reader reads a file in state (a) only up to where our bytes start; every other
//   byte counts.
// - A whole-file replacement settles the old file under its lock, then renames the new
//   one over it. A rename of a file settles it first, since the record keeps its name.
// - A last line without a line end is a whole line: appends of lines start a new one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/platform.h"

class byte_buffer;

// How long a lock held by another process is waited for before giving up.
inline constexpr long kLockWaitMs = 3000;

// Reads a file as bytes, unchanged, at most max_bytes of them (a huge file is never
// taken into memory whole); false when it cannot be opened or read. The bytes go into
// the memory out holds, over its old bytes, which are not filled first: a file read
// again into the same string costs no fresh memory and no filling. The identity of
// the file opened goes to *file (when given), taken before reading: a file changed
// while it was read never matches it later. A file appended to is read as its last
// whole append left it: an append in flight is waited for (kLockWaitMs at most),
// and what one a stop cut left is not read.
bool platform_read_file_bytes(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                              platform_file_identity* file = nullptr);
// The same into memory that is never filled first, fresh or not: a text of tens of
// megabytes read once costs the read and nothing more. Given seen, the file is read
// a piece at a time and seen(the bytes read so far) is called after each piece,
// while its bytes are still in the cache: a caller's own pass over the text costs no
// second trip through memory. What a stopped append left is cut after the last call.
bool platform_read_file_bytes(const std::string& path, byte_buffer& out, size_t max_bytes = SIZE_MAX,
                              platform_file_identity* file = nullptr,
                              const std::function<void(std::string_view)>& seen = {});
// Reads a file as bytes, dropping a CR right before an LF; false when it cannot be
// opened or read. At most max_bytes are read: a reader with a limit of L text bytes
// asks for 2 * (L + 1), and a file cut there still holds more than L. The file's
// identity goes to *file (when given), taken before reading.
bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr);

// Whole-file writes that never leave a file cut: data goes to a new file beside path
// under a temporary name (see platform_is_temporary_name), every write, the flush and
// the close are checked, then it is renamed over path. The old file's lock is taken
// first (an append to it ends before, one waiting for it goes to the new file) and
// what a stopped append left in it settled. On failure the old file stays as it was.
// The new file keeps the old one's rights; a file without write rights is refused.
// 0 on success, else the error value (kErrBusy: the old file's lock stayed held).
int platform_replace_file(const std::string& path, std::string_view data);

// Creates a new file holding data: written whole under a temporary name beside it,
// then renamed into place, so that a stop at any moment leaves no file or the whole
// one. Never replaces or follows anything at the path (EEXIST, or kErrLink for a
// link). 0 on success, else the error value; nothing is left behind on failure.
int platform_write_new_file(const std::string& path, std::string_view data);
// True for a name the whole-file writers give their temporary files: a name that
// ends in ".tmp-" and six letters or digits.
bool platform_is_temporary_name(std::string_view name);
// Removes the regular files with a temporary name in the folder (not below it); the
// number removed. Only for files no running writer holds: see the instance lock.
int platform_remove_temporaries(const std::string& folder);

// Renames without ever replacing an existing target; false when refused. A file
// with a side record is settled first, under its lock (EBUSY: the lock stayed held).
bool platform_rename_no_replace(const std::string& from, const std::string& to);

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
// 0 on success, else the error value (kErrBusy among them); create makes a missing
// file. Under the lock the file is settled first.
int platform_append_open(const std::string& path, bool create, platform_append_handle& h);
// Reads the bytes of the locked file from offset on; false on a read failure.
bool platform_append_read_from(const platform_append_handle& h, long long offset, std::string& out);
// Appends data at the end, whole or not at all (see above); h.size becomes the new
// length. 0 on success, else the error value (kErrNoMark, kErrReplaced among them).
int platform_append_write(platform_append_handle& h, std::string_view data, append_unit unit = append_unit::text);
// Unlocks and closes; a file made by the open and still empty is removed when
// remove_if_empty. 0 on success, else the error value of the close.
int platform_append_close(platform_append_handle& h, bool remove_if_empty = false);
// Appends data to a file, creating it: open, write and close as above; false when it
// cannot be opened, written or closed, with the error value (0 on success) in *err.
bool platform_append_file(const std::string& path, std::string_view data, int* err = nullptr,
                          append_unit unit = append_unit::text);
// True when the file can be opened for appending (no lock taken, nothing changed).
bool platform_may_append(const std::string& path);
// Settles the files of a folder (not below it) that have side records; a file
// another process holds locked is left to it. The number of files settled.
int platform_settle_appends(const std::string& folder);
// The side record of an append to path: beside it, "." + its name + ".appending"
// (a name too long for that is cut at a whole sign and marked with a hash of it).
std::string platform_side_record_path(std::string_view path);

// Opens (creating it) a lock file that stays open for the life of the process;
// the descriptor, or -1. A lock left by a process that ended is no lock at all.
int platform_lock_open(const std::string& path);
// Takes a shared or an exclusive advisory lock without waiting (an exclusive one
// over a shared one this process holds converts it); false when another holds it.
bool platform_lock_try(int fd, bool exclusive);
// Takes a shared or an exclusive advisory lock, waiting kLockWaitMs at most while
// another holds one that stands in the way; false when it is not taken.
bool platform_lock_wait(int fd, bool exclusive);

// Takes an exclusive advisory lock on a folder, waiting kLockWaitMs at most while
// another process holds it, so that read-change-write turns on the files inside it
// do not interleave. The descriptor to give to platform_folder_unlock; -1 when the
// folder cannot be opened, kErrBusy when the lock stayed held (nothing is held then).
int platform_folder_lock(const std::string& path);
// Releases a lock taken by platform_folder_lock; a value below 0 is ignored.
void platform_folder_unlock(int fd);
