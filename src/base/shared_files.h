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
// - A whole-file edit (platform_edit_file) writes back only a text it read whole from
//   the file that is still at the path. It reads the file under its shared lock, again
//   while the file's identity (device, inode, size, modification and change times)
//   moves under the read (a program that takes no lock is writing it), and hands the
//   text to the edit, a function from the text read to the text to write, with no lock
//   held. It writes that text to a new file beside the path; then, under the exclusive
//   lock, it checks that the file at the path is the one read, settles it and renames
//   the new file over it. A file found changed is read again and the edit redone once;
//   changed again by the second check, nothing is written (kErrChanged). A missing file
//   is an empty text, and the new file never takes the place of one made meanwhile.
//   A program that rewrites the file in place (truncate, pause, write) keeps its inode,
//   and its size and times stand still while it pauses; it holds the file open for
//   writing, and a read lease, refused then, tells it both at the read and at the
//   check: the file counts as changed. Where no lease can be had (a file of another
//   owner, a file system without leases) the edit itself refuses a text that is not
//   whole by its own form (a cartotheque's list left open), and a cut that looks whole
//   (between two lists, or the file emptied) is told only when the other program
//   writes again before the check. A copy of a file (a reserve copy) is made
//   of the bytes such a read gave and the edit found whole (platform_read_whole),
//   never of a second read.
// - The settings saved at exit are such an edit: the text it reads is the file as it
//   stands when the save begins (enough of it to tell whether it holds the record
//   already), and what it writes is the whole record, whatever was read (the last
//   writer wins); the read anchors the check, so the save never writes over a file
//   replaced or changed under its lock without reading it again.
// - A rename of a file settles it first, since the record keeps its name.
// - Within one command (and through the start), a file whose lock was waited for in
//   vain is not waited for again: its lock is tried once, without waiting (see
//   platform_busy_memo_begin). A reader going on without the lock has that said once.
// - A last line without a line end is a whole line: appends of lines start a new one.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// The same into memory that is never filled first (see above): a text read again
// and again, as a cartotheque at each entry, costs no pass that only writes zeros.
bool platform_read_text_file(const std::string& path, byte_buffer& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr);

// A whole-file edit: makes, in place, the text to write out of the text read (the
// file's bytes as they are, at most the edit's max_bytes; empty for a missing file).
// False when it writes nothing: it has said why, or the file holds its text already.
// It may run twice (see the protocol above) and holds no lock while it runs.
using whole_file_edit = std::function<bool(std::string& text)>;
// What became of a whole-file edit.
struct edit_result {
  bool written = false;  // the edit's text is the file at the path now
  bool edited = false;   // the edit ran on a text read whole (false: reading failed)
  int err = 0;           // why nothing was written (0: the edit wrote nothing)
};
// Edits the file at path by the rule above, the one door by which a file is replaced
// whole: the new text goes to a new file beside path under a temporary name (see
// platform_is_temporary_name), every write, the flush and the close checked, and is
// renamed over path; on failure the old file stays as it was. The new file keeps the
// old one's rights; a file without write rights, a link or anything but a regular
// file is refused. err: kErrBusy (its lock stayed held), kErrChanged, or an error value.
edit_result platform_edit_file(const std::string& path, const whole_file_edit& edit, size_t max_bytes = SIZE_MAX);
// What a whole-file edit of a large text writes: pieces written one after another,
// views of the text read or of bytes the edit keeps until the door returns. A change
// is the pieces around it: the whole text is never copied nor moved in memory.
using edit_pieces = std::vector<std::string_view>;
// A whole-file edit of a large text: text holds the bytes read as above, and the edit
// may change them in place (drop a CR before an LF, shorten the text); it puts the
// text to write in pieces (empty at each call). False when it writes nothing.
using text_edit = std::function<bool(byte_buffer& text, edit_pieces& pieces)>;
// Room the door leaves after the text it reads into memory: an edit that adds this
// much at the end of the text moves nothing.
inline constexpr size_t kEditRoom = size_t{64} << 10;
// The same door for a large text, read once into text, over the memory it holds,
// which is never filled first. text holds the last text read when the door returns
// (none when it could not be read), so that what the edit made of it, such as
// tables of views into it, outlives the edit.
edit_result platform_edit_file(const std::string& path, byte_buffer& text, const text_edit& edit,
                               size_t max_bytes = SIZE_MAX);
// Reads a file whole as an edit reads it (see above): the bytes, at most max_bytes, go
// to text, and its identity to *file (when given). 0, or the error value: kErrBusy (its
// lock stayed held), kErrChanged (it kept changing under the read), ENOENT (no file
// there, nor a folder for it), ...
int platform_read_whole(const std::string& path, std::string& text, size_t max_bytes = SIZE_MAX,
                        platform_file_identity* file = nullptr);
// The same into the memory text holds, over its old bytes, never filled first.
int platform_read_whole(const std::string& path, byte_buffer& text, size_t max_bytes = SIZE_MAX,
                        platform_file_identity* file = nullptr);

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

// The memo of busy files, begun and ended by the caller around one command (and
// around the start): in between, a lock waited for in vain is not waited for again
// (it is tried once, without waiting) and a reader going on without a lock is named
// once. Outside a memo every lock is waited for. A memo begun again starts afresh.
void platform_busy_memo_begin();
void platform_busy_memo_end();
// The files read without their lock (held by another process past the wait) since the
// last call, each once per memo: what the reader's caller is to say.
std::vector<std::string> platform_busy_reads_to_say();

// Takes an exclusive advisory lock on a folder, waiting kLockWaitMs at most while
// another process holds it, so that read-change-write turns on the files inside it
// do not interleave. The descriptor to give to platform_folder_unlock; -1 when the
// folder cannot be opened, kErrBusy when the lock stayed held (nothing is held then).
int platform_folder_lock(const std::string& path);
// Releases a lock taken by platform_folder_lock; a value below 0 is ignored.
void platform_folder_unlock(int fd);
