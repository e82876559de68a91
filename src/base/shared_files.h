// Files shared with other instances and other programs: appends with their side
// records and the settling of what a stop left, whole-file replacement, new files
// and their temporaries, renames that carry a file's guards, the bounded lock waits,
// the folder lock, and the readers that see a file as its last whole append left it.
// Kept apart from the thin system layer (platform.h), as git keeps its lockfile
// apart. This module calls POSIX itself for what is its own (flock, ftruncate,
// pread, rename, renameat2, unlink, mkstemp, fsync and the like) and opens, writes
// and reads through platform.h's descriptor tools. Its functions keep their
// platform_ names.
//
// The protocol.
// - Scope: it keeps the files whole across stops of the process (a kill, a crash, a
//   full disk, a closed terminal), not across a stop of the machine: appends and
//   side records are never flushed to disk (no fsync); a whole new file is flushed
//   before its rename, the folder that names it is not.
// - The locks are advisory (flock): instances of this program, and programs that
//   take them, wait for each other. A program that takes none (an editor, cp, a
//   shell's >>) is met by the identity checks and the leases: every path that
//   appends, cuts, settles or replaces a file checks, once it holds the lock, that its
//   descriptor still names the file at the path (else it opens the file there again),
//   an append checks it again after its write, and every file written anew (an edit,
//   settling) is checked unchanged just before it takes the old one's place, and the
//   file it put aside is looked at right after.
// - A writer takes the file's exclusive lock, a reader its shared lock, each waiting
//   kLockWaitMs at most (after a stop, no later than its deadline): a writer then
//   writes nothing (kErrBusy), a reader reads all the same. No lock is held while
//   the program prints or waits for input.
// - An appender, once locked, settles the file (below). Before its data it writes the
//   side record ".NAME.appending" beside it: where the append starts, its length, the
//   file's identity as the append begins (device, inode, size, times) and its bytes;
//   the record's own modification time, set last, is the moment right before our
//   write. No record, no append (kErrNoMark). It writes the data, checks that the file
//   at the path is still the one written, and removes the record. Records an older
//   program left ("molk append 3", "molk append 2") are read as they were written:
//   without the identity, by their bytes alone.
// - A write that falls short (a full disk) notes in the record where its bytes went
//   and how many, at once, before anything else, and notes it again after every write
//   call that follows (the one that completes the bytes too), so that the note never
//   tells fewer bytes than went in; a write that does not complete then settles the
//   file itself and fails. A writer that finds its file replaced takes its bytes out
//   of the file it wrote when they are still that file's last bytes and no other
//   program holds that file open, removes the record and fails (kErrReplaced).
// - One classifier tells a file's state by its record; readers, appends, settling and
//   the edit all go by it. (a) The file ends with bytes of the append, where they
//   started: the record notes a write that fell short and the bytes where it went are
//   still its bytes, the file's last; or what follows the noted start is a proper
//   prefix of the append's bytes (an append in flight, whose writer holds the lock, or
//   one a stop cut) in the file the append began on (same device and inode), last
//   written no later than our write could have written it (its modification time
//   against the record's, plus a second and the file system's tick; a chmod, a chown
//   or a link moves the change time alone, and leaves the bytes ours). (b) The record
//   notes a write that fell short, its bytes are still there, and others' bytes follow
//   them. (c) Anything else: an append that ended whole before its record went, a file
//   restored, edited or replaced, one appended to by someone else after a stop before
//   or inside our write (where our bytes end is not known then; so hand bytes equal to
//   the start of the append are kept), and a file another program changed after our
//   write. Without a record every byte is whole.
// - Settling, by the next append, a start (of files nobody holds locked), a rename or
//   an edit, under the file's exclusive lock: in state (a) the file is cut back to
//   where our bytes start; in state (b) it is written anew without them, every other
//   byte as it stood and in its order; in state (c) no byte is cut. The record goes in
//   every state. A start also removes a file that the append made and that is left
//   empty. So no byte another program wrote is ever cut, and a cut record of ours
//   never stays glued to another's line, but after a stop inside a write call itself
//   that another program's append follows (state (c)).
// - Leases. Settling that cuts or writes anew holds a write lease on its descriptor
//   (read-write, the only one it has) from its look at the file to the cut, and takes
//   it again for the check and the replacement of a file written anew: the kernel
//   grants one only while no other descriptor has the file open at all (a reader too:
//   with a descriptor of ours open for writing, a read lease is never granted, so a
//   reader and a writer cannot be told apart), and while it is held another program's
//   open of the file, an append's among them, waits (lease-break-time, 45 s by
//   default, at most; our cut is one call) and then appends to the file as cut. A file
//   another program holds open is left as it is, with its record, and settled later
//   (kErrHeld); an append lets its lock go and tries again within kLockWaitMs (so that
//   an instance waiting for the lock reads on), then fails with that notice. Where no
//   lease can be had (not the file's owner, a file system without leases) the file is
//   looked at once more right before the cut, and a file that grew is left.
// - The replacement of a file written anew (an edit, settling in state (b)) is one
//   step: the new file and the old one exchange names (renameat2, RENAME_EXCHANGE),
//   the lease and the lock held on the old one throughout. Then the file put aside is
//   looked at: its lease breaking (another program opened the file after the check,
//   and, its open resolved to that file, would write into it once the lease goes) or
//   another file there (put at the path by a rename meanwhile) puts it back, the
//   names exchanged again, and the replacement is refused (kErrHeld; kErrChanged).
//   Else the file put aside is removed. So a process of ours held between the check
//   and the replacement, however long (a stop signal, a swap, a debugger), loses no
//   other program's bytes by it: the lease, lost to the kernel after
//   lease-break-time, shows broken too.
// - A reader reads a file in state (a) only up to where our bytes start; every other
//   byte counts (in state (b) ours too, until it is settled).
// - A whole-file edit (platform_edit_file) writes back only a text it read whole from
//   the file that is still at the path. It reads the file under its shared lock, again
//   while the file's identity (device, inode, size, modification and change times)
//   moves under the read (a program that takes no lock is writing it), settles the
//   text as settling would the file (states (a) and (b)), and hands it to the edit, a
//   function from the text read to the text to write, with no lock held. It writes
//   that text to a new file beside the path, with the old file's owner, group and
//   rights; a user who may not give them (not the file's owner) is refused (kErrOwner)
//   rather than handing the file to another owner. Then, under the exclusive lock and
//   a read lease held to the replacement, it checks that the file at the path is the
//   one read, in the same state, and that no other program holds it open for writing;
//   puts the new file in its place (the replacement above); and removes the record. A
//   read within the file system's tick of the file's last change ("racy", as git says)
//   is checked by its bytes as well: a change in that tick leaves the times as they
//   were. A file found changed is read again and the edit redone once; changed again
//   by the second check, nothing is written (kErrChanged). A file another program
//   holds open for writing, at the read or at the check, or opens before the
//   replacement, is not written (kErrHeld): its later bytes would go into the file
//   replaced. A missing file is an empty text, and the new file never takes the place
//   of one made meanwhile. A program that rewrites the file in place (truncate, pause,
//   write) keeps its inode, and its size and times stand still while it pauses; it
//   holds the file open for writing, and the read lease, refused then, tells it both
//   at the read and at the check (kErrHeld). Where no lease can be had (a file system
//   without leases) the edit itself refuses a text that is not whole by its own form
//   (a cartotheque's list left open), and a cut that looks whole (between two lists,
//   or the file emptied) is told only when the other program writes again before the
//   check. A copy of a file (a reserve copy) is made of the bytes such a read gave and
//   the edit found whole (platform_read_whole), never of a second read.
// - The settings saved at exit are such an edit: the text it reads is the file as it
//   stands when the save begins (enough of it to tell whether it holds the record
//   already), and what it writes is the whole record, whatever was read (the last
//   writer wins); the read anchors the check, so the save never writes over a file
//   replaced or changed under its lock without reading it again.
// - A rename of a file settles it first, since the record keeps its name; one that
//   cannot be settled is not renamed, and what kept it is told as it is: its lock
//   held (kErrBusy), the file held open (kErrHeld), not ours to write anew
//   (kErrOwner), or the system's error (an open refused, a full disk).
// - Within one command (and through the start), a file whose lock was waited for in
//   vain is not waited for again: its lock is tried once, without waiting (see
//   platform_busy_memo_begin). A reader going on without the lock has that said once.
// - A last line without a line end is a whole line: appends of lines start a new one.
//
// What breaks these guarantees:
// - A file system or kernel that cannot exchange names (renameat2 refused with
//   EINVAL: some network and FUSE file systems, kernels before 3.15): the new file is
//   renamed over the old one, and nothing is looked at after. A program that takes no
//   lock and opens the file between the check and the rename (for as long as our
//   process is held there) waits on the lease, but opens the file replaced, and its
//   bytes go there; a file put at the path by a rename meanwhile is replaced.
// - Where names are exchanged: an open the kernel had led to the old file before the
//   exchange and brings to its lease only after our look (a window inside that open
//   call), and one made while our process stops between the exchange and its look,
//   or when the names cannot be exchanged back (an I/O error), write into the file
//   put aside, which goes (left by a stop, it is a temporary, removed at the next
//   start).
// - A program that opened the file for writing before the check and writes nothing
//   until after it, where no lease tells of it (below).
// - A user who cannot take a lease (not the file's owner; root can): settling cuts
//   right after a last look at the file's length, and a byte another program appends
//   between the two (microseconds, or as long as our process is held there) is cut
//   with ours. Settling that would write the file anew, and an edit, are refused
//   (kErrOwner): the new file could not keep its owner. A user who owns the file but
//   may not give it its group is refused the same way.
// - A file system without leases (a network one, some FUSE ones): as above for
//   settling, and an edit cannot tell that another program holds the file open for
//   writing.
// - Coarse file times: a file system that keeps whole seconds (FAT keeps two) or a
//   kernel whose times step by a clock tick (before 6.13). The racy rule then compares
//   the bytes of every file read within two ticks of its last change, which covers a
//   rewrite that keeps the times; but a stopped append's bytes are told from another
//   program's by times alone (below), and the window grows by the tick.
// - Bytes another program appends after a stop that noted no write, equal to the
//   start of our append, within a second (and a tick) of its record: nothing
//   tells them from ours, and they are cut as ours (state (a)). Equal bytes appended
//   later are kept. The clock set back across a stop does the same.
// - A network file system: locks, leases and times may not be what the server
//   keeps, and another machine's program takes none of ours; nothing here holds.
// - A process of ours held back (stopped, swapped out) for more than a second
//   between writing its record and its data, then stopped inside the write: its bytes
//   count as another writer's (state (c)) and stay as a line of their own. Held back
//   longer than lease-break-time between settling's look and its cut, it loses its
//   lease to the kernel, and an append made then is cut with ours.
// - A stop right between a write call that follows a short one and its note: the
//   note tells the bytes before that call, and settling takes out those alone; the
//   rest of ours stays, a line of its own.
// - A stop of the machine: appends and records are not flushed, nor the folder after
//   a rename; a file may come back shorter, or with a record that names bytes it no
//   longer holds (those are then kept, state (c)).
// - Owner, group and rights are kept in a file written anew and in a copy; access lists
//   and other extended attributes are not, so a copy of a file whose access list
//   lets fewer users read it than its rights say is readable as its rights say.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"

class byte_buffer;

// How long a lock held by another process is waited for before giving up; once a
// stop is noted, no longer than its deadline (kStopDeadlineMs in platform.h), so that
// the exit after it never waits out another program.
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
// Reads a file as text: its bytes with every CR right before an LF dropped, at most
// max_bytes of them; false when it cannot be opened or read. The file is read only
// as far as that text needs (the CRs dropped on the way, and one byte past a CR that
// ends it), so a reader with a limit of L asks for L + 1 to tell a larger file, and
// a huge file costs no more: the CRs are dropped as they arrive, so that a text takes
// no memory for them. The file's identity goes to *file (when given), taken
// before reading, and the file's bytes the text stands for to *bytes_read.
bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr, long long* bytes_read = nullptr);
// The same into memory that is never filled first (see above): a text read again
// and again, as a cartotheque at each entry, costs no pass that only writes zeros.
bool platform_read_text_file(const std::string& path, byte_buffer& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr, long long* bytes_read = nullptr);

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
// put in path's place in one step; on failure the old file stays as it was. The new file keeps the
// old one's owner, group and rights (kErrOwner where this user may not give them); a
// file without write rights, a link or anything but a regular file is refused. err:
// kErrBusy (its lock stayed held), kErrHeld (another program holds it open for
// writing), kErrChanged, kErrOwner, or an error value.
edit_result platform_edit_file(const std::string& path, const whole_file_edit& edit, size_t max_bytes = SIZE_MAX);
// What a whole-file edit of a large text writes: pieces written one after another,
// views of the text read or of bytes the edit keeps until the door returns. A change
// is the pieces around it: the whole text is never copied nor moved in memory.
using edit_pieces = std::vector<std::string_view>;
// A whole-file edit of a large text: text holds the bytes read as above, and the edit
// changes them in place only by dropping the CRs before LFs and by adding at their
// end (within kEditRoom): the check before the replacement compares the file with the
// text read itself after a racy read. It puts the text to write in pieces (empty at
// each call). False when it writes nothing.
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
// lock stayed held), kErrChanged (it kept changing under the read), kErrHeld (another
// program holds it open for writing), ENOENT (no file there, nor a folder for it), ...
int platform_read_whole(const std::string& path, std::string& text, size_t max_bytes = SIZE_MAX,
                        platform_file_identity* file = nullptr);
// The same into the memory text holds, over its old bytes, never filled first.
int platform_read_whole(const std::string& path, byte_buffer& text, size_t max_bytes = SIZE_MAX,
                        platform_file_identity* file = nullptr);
// True when a file of identity read, read at read_ns (the system's clock, in
// nanoseconds), was read within its file system's tick of its last change: a change
// made after the read in that tick would leave its times as they were ("racy", as git
// says of such files).
bool platform_racy_read(const platform_file_identity& read, long long read_ns);
// The check before a file read whole is written anew: true when the file open on fd
// is still the one read, of identity read, and, for a racy read, still begins with the
// bytes read (as_read; given whole for a racy read). Given gap_at, the gap bytes of
// the file from there on are not in as_read (ours, of a write that fell short, which
// its side record tells) and are passed over.
bool platform_unchanged_since_read(int fd, const platform_file_identity& read, long long read_ns,
                                   std::string_view as_read, long long gap_at = -1, long long gap = 0);

// Creates a new file holding data: written whole under a temporary name beside it,
// then renamed into place, so that a stop at any moment leaves no file or the whole
// one. Never replaces or follows anything at the path (EEXIST, or kErrLink for a
// link). 0 on success, else the error value; nothing is left behind on failure.
int platform_write_new_file(const std::string& path, std::string_view data);
// The same for a copy of the file at original (data: its bytes as read): the new file
// has the original's owner, group and rights, so that it is never readable by more
// users than the original; a user who may not give them is refused (kErrOwner), as is
// a copy of an original that is gone (its error value), and nothing is made.
int platform_write_copy(const std::string& path, std::string_view data, const std::string& original);
// True for a name the whole-file writers give their temporary files: a name that
// ends in ".tmp-" and six letters or digits.
bool platform_is_temporary_name(std::string_view name);
// Removes the regular files with a temporary name in the folder (not below it); the
// number removed. Only for files no running writer holds: see the instance lock.
int platform_remove_temporaries(const std::string& folder);

// Renames without ever replacing an existing target; false when refused, with the
// error value in errno. A file with a side record is settled first, under its lock,
// and is not renamed when it cannot be: errno then tells what kept it (kErrBusy: the
// lock stayed held; kErrHeld, kErrOwner, or the system's error).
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
// True when the file is a regular file this user may write, judged by its rights
// without opening it (no lock taken, nothing changed, no other program's lease broken).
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
