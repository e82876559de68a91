// Side records of appends and the settling of what a stopped append left: the one
// classifier that tells a file's state by its record, for readers, appends, settling
// and the edit alike. Part of the file layer (see base/shared_files.h).
//
// The protocol.
// - Before its data an appender writes the side record ".NAME.appending" beside the
//   file: where the append starts, its length, the file's identity as the append
//   begins (device, inode, size, times) and its bytes; the record's own modification
//   time, set last, is the moment right before our write. No record, no append
//   (no_mark). Records an older program left ("molk append 3", "molk append 2") are
//   read as they were written: without the identity, by their bytes alone.
// - A write that falls short (a full disk) notes in the record where its bytes went
//   and how many, at once, before anything else, and again after every write call
//   that follows (the one that completes the bytes too), so that the note never tells
//   fewer bytes than went in.
// - One classifier tells a file's state by its record. (a) The file ends with bytes of
//   the append, where they started: the record notes a write that fell short and the
//   bytes where it went are still its bytes, the file's last; or what follows the
//   noted start is a proper prefix of the append's bytes (an append in flight, whose
//   writer holds the lock, or one a stop cut) in the file the append began on (same
//   device and inode), last written no later than our write could have written it
//   (its modification time against the record's, plus a second and the file system's
//   tick; a chmod, a chown or a link moves the change time alone, and leaves the bytes
//   ours). (b) The record notes a write that fell short, its bytes are still there,
//   and others' bytes follow them. (c) Anything else: an append that ended whole
//   before its record went, a file restored, edited or replaced, one appended to by
//   someone else after a stop before or inside our write (where our bytes end is not
//   known then; so hand bytes equal to the start of the append are kept), and a file
//   another program changed after our write. Without a record every byte is whole.
// - Settling, by the next append, a start (of files nobody holds locked), a rename or
//   an edit, under the file's exclusive lock: in state (a) the file is cut back to
//   where our bytes start; in state (b) it is written anew without them, every other
//   byte as it stood and in its order (base/file_replacement.h puts it in place); in
//   state (c) no byte is cut. The record goes in every state. A start also removes a
//   file that the append made and that is left empty. So no byte another program
//   wrote is ever cut, and a cut record of ours never stays glued to another's line,
//   but after a stop inside a write call itself that another program's append follows
//   (state (c)).
// - Settling that cuts or writes anew holds a write lease on its descriptor
//   (read-write, the only one it has) from its look at the file to the cut, and takes
//   it again for the check and the replacement of a file written anew: while it is
//   held another program's open of the file, an append's among them, waits and then
//   appends to the file as cut. A file another program holds open is left as it is,
//   with its record, and settled later (held). Where no lease can be had (not the
//   file's owner, a file system without leases) the file is looked at once more right
//   before the cut, and a file that grew is left.
//
// What breaks these guarantees:
// - Appends and side records are never flushed to disk (no fsync): after a stop of the
//   machine a file may come back shorter, or with a record that names bytes it no
//   longer holds (those are then kept, state (c)).
// - Bytes another program appends after a stop that noted no write, equal to the
//   start of our append, within a second (and a tick) of its record: nothing
//   tells them from ours, and they are cut as ours (state (a)). Equal bytes appended
//   later are kept. The clock set back across a stop does the same.
// - A process of ours held back (stopped, swapped out) for more than a second
//   between writing its record and its data, then stopped inside the write: its bytes
//   count as another writer's (state (c)) and stay as a line of their own. Held back
//   longer than lease-break-time between settling's look and its cut, it loses its
//   lease to the kernel, and an append made then is cut with ours.
// - A stop right between a write call that follows a short one and its note: the
//   note tells the bytes before that call, and settling takes out those alone; the
//   rest of ours stays, a line of its own.
// - A user who cannot take a lease (not the file's owner; root can): settling cuts
//   right after a last look at the file's length, and a byte another program appends
//   between the two (microseconds, or as long as our process is held there) is cut
//   with ours. Settling that would write the file anew is refused (owner): the new
//   file could not keep its owner. A user who owns the file but may not give it its
//   group is refused the same way.
// - Coarse file times (see base/file_replacement.h): a stopped append's bytes are
//   told from another program's by times alone, and the window grows by the tick.
#pragma once
#include <string>
#include <string_view>

#include "base/file_errors.h"
#include "base/platform.h"

// Settles the files of a folder (not below it) that have side records; a file
// another process holds locked is left to it. The number of files settled.
int platform_settle_appends(const std::string& folder);
// The side record of an append to path: beside it, "." + its name + ".appending"
// (a name too long for that is cut at a whole sign and marked with a hash of it).
std::string platform_side_record_path(std::string_view path);

// For the file layer's own modules.

// The end of a side record's name.
inline constexpr std::string_view kSideTail = ".appending";

// The state a side record tells a file to be in (see above).
enum class side_state {
  none,        // no record: every byte is whole
  ours_last,   // (a): our bytes are the file's last ones
  ours_among,  // (b): the bytes of a write that fell short, others' bytes after them
  kept,        // (c): no byte is known to be ours; the record only goes
};
struct file_state {
  side_state state = side_state::none;
  long long from = 0, n = 0;  // our bytes, in (a) and (b)
  bool created = false;       // the append made the file
  bool operator==(const file_state&) const = default;
};

// The state of the file at path, of identity file, by its side record. fd reads the
// file, or text holds it from its start (a text read only in part is compared as far
// as it goes).
file_state state_of(const std::string& path, const platform_file_identity& file, int fd, std::string_view text);
// How many bytes of text, the file at path (of identity file) read from its start,
// count: up to where the bytes a stopped append left start, when they are its last,
// else all.
size_t counted_length(const std::string& path, const platform_file_identity& file, std::string_view text);

// With the file at path locked on fd, which names it: settles it by its side record
// and removes the record. fd may become the descriptor of the file written anew in its
// place. *emptied_new tells that the append made the file and it is empty now. None,
// lost (settled, written anew where names cannot be exchanged: see put_in_place), or
// the error (the record then stays): held when another program holds the file open and
// bytes were to go, changed when it changed meanwhile, owner when a file written anew
// could not keep its owner, linked for a file with other names.
file_error settle_side_record(int& fd, const std::string& path, bool* emptied_new);

// Writes the side record of an append of bytes at start to the file of fd at path
// (made by the append's open when created): none, or the error: a full disk as it is
// (nothing could be written), any other failure no_mark.
file_error write_side_record(int fd, const std::string& path, bool created, long long start, std::string_view bytes);
// Notes in the side record of path where the bytes of a write that fell short went
// and how many: settling then takes out those and nothing else.
void note_short_write(const std::string& path, long long at, long long written);
// After an append of done bytes at `at` to the file of fd, which another file has
// taken the place of at path: takes them out of that file when they are still its
// last bytes and no other program holds it open (a cut as settling's), and removes
// the record beside the path, which is no longer about the file there.
void take_back_append(int fd, const std::string& path, long long at, long long done);
