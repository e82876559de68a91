// Whole files: whole-file edits (the one door by which a file is replaced whole),
// whole reads for them, new files, copies, and renames that carry a file's guards.
// Part of the file layer (see base/shared_files.h).
//
// The protocol.
// - A whole-file edit (platform_edit_file) writes back only a text it read whole from
//   the file that is still at the path. It reads the file under its shared lock, again
//   while the file's identity (device, inode, size, modification and change times)
//   moves under the read (a program that takes no lock is writing it), settles the
//   text as settling would the file (states (a) and (b), base/side_records.h), and
//   hands it to the edit, a function from the text read to the text to write, with no
//   lock held. It writes that text to a new file beside the path, with the old file's
//   owner, group and rights; a user who may not give them (not the file's owner) is
//   refused (owner) rather than handing the file to another owner. Then, under the
//   exclusive lock and a read lease held to the replacement, it checks that the file
//   at the path is the one read, in the same state, and that no other program holds
//   it open for writing; puts the new file in its place (base/file_replacement.h); and
//   removes the record. A file found changed is read again and the edit redone once;
//   changed again by the second check, nothing is written (changed). A file another
//   program holds open for writing, at the read or at the check, or opens before the
//   replacement, is not written (held): its later bytes would go into the file
//   replaced. A missing file is an empty text, and the new file never takes the place
//   of one made meanwhile. A program that rewrites the file in place (truncate, pause,
//   write) keeps its inode, and its size and times stand still while it pauses; it
//   holds the file open for writing, and the read lease, refused then, tells it both
//   at the read and at the check (held). A copy of a file (a reserve copy) is made of
//   the bytes such a read gave and the edit found whole (platform_read_whole), never
//   of a second read.
// - The settings saved at exit are such an edit: the text it reads is the file as it
//   stands when the save begins (enough of it to tell whether it holds the record
//   already), and what it writes is the whole record, whatever was read (the last
//   writer wins); the read anchors the check, so the save never writes over a file
//   replaced or changed under its lock without reading it again.
// - A new file is written whole under a temporary name and renamed into place, never
//   over anything at the path; a copy has the original's owner, group and rights.
// - A rename of a file settles it first, since the record keeps its name; one that
//   cannot be settled is not renamed, and what kept it is told as it is: its lock
//   held (busy), the file held open (held), not ours to write anew (owner), or the
//   system's error (an open refused, a full disk).
//
// What breaks these guarantees:
// - A program that opened the file for writing before the check and writes nothing
//   until after it, where no lease tells of it (below).
// - A user who cannot take a lease (not the file's owner): an edit is refused (owner),
//   the new file could not keep its owner.
// - A file system without leases (a network one, some FUSE ones): an edit cannot tell
//   that another program holds the file open for writing; the edit itself refuses a
//   text that is not whole by its own form (a cartotheque's list left open), and a cut
//   that looks whole (between two lists, or the file emptied) is told only when the
//   other program writes again before the check.
// - The ones of the replacement (base/file_replacement.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/file_errors.h"
#include "base/file_replacement.h"
#include "base/platform.h"

class byte_buffer;

// A whole-file edit: makes, in place, the text to write out of the text read (the
// file's bytes as they are, at most the edit's max_bytes; empty for a missing file).
// False when it writes nothing: it has said why, or the file holds its text already.
// It may run twice (see the protocol above) and holds no lock while it runs.
using whole_file_edit = std::function<bool(std::string& text)>;
// What became of a whole-file edit.
struct edit_result {
  bool written = false;  // the edit's text is the file at the path now
  bool edited = false;   // the edit ran on a text read whole (false: reading failed)
  file_error err;        // why nothing was written (none: the edit wrote nothing)
};
// Edits the file at path by the rule above, the one door by which a file is replaced
// whole: the new text goes to a new file beside path under a temporary name (see
// platform_is_temporary_name), every write, the flush and the close checked, and is
// put in path's place in one step; on failure the old file stays as it was. The new
// file keeps the old one's owner, group and rights (owner where this user may not give
// them); a file without write rights, a link or anything but a regular file is
// refused, and so is a file with other names (linked: written anew, it would part
// from them). err: busy (its lock stayed held), held (another program holds it open
// for writing), changed, owner, linked, kept (see base/file_replacement.h), or the
// system's error; lost comes with a file written (another program's line lost with the
// file replaced, where names cannot be exchanged), and is said as a refusal is. Given
// rights_from, the file a missing one was put aside as, a file made anew takes its
// rights and group as far as this user may give them (see write_temporary): never
// readable by more users than the file it stands for.
edit_result platform_edit_file(const std::string& path, const whole_file_edit& edit, size_t max_bytes = SIZE_MAX,
                               const std::string& rights_from = {});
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
                               size_t max_bytes = SIZE_MAX, const std::string& rights_from = {});
// Reads a file whole as an edit reads it (see above): the bytes, at most max_bytes, go
// to text, and its identity to *file (when given). None, or the error: busy (its lock
// stayed held), changed (it kept changing under the read), held (another program holds
// it open for writing), ENOENT (no file there, nor a folder for it), ...
file_error platform_read_whole(const std::string& path, std::string& text, size_t max_bytes = SIZE_MAX,
                               platform_file_identity* file = nullptr);
// The same into the memory text holds, over its old bytes, never filled first.
file_error platform_read_whole(const std::string& path, byte_buffer& text, size_t max_bytes = SIZE_MAX,
                               platform_file_identity* file = nullptr);

// Creates a new file holding data: written whole under a temporary name beside it,
// then renamed into place, so that a stop at any moment leaves no file or the whole
// one. Never replaces or follows anything at the path (EEXIST, or link for a link).
// None on success, else the error; nothing is left behind on failure.
file_error platform_write_new_file(const std::string& path, std::string_view data);
// The same for a copy of the file at original (data: its bytes as read): the new file
// has the original's owner, group and rights, so that it is never readable by more
// users than the original; a user who may not give them is refused (owner), as is
// a copy of an original that is gone (its error), and nothing is made. Rights, group
// and owner the original takes while the copy is written are looked at after and
// given to the copy too, or the copy goes (owner).
file_error platform_write_copy(const std::string& path, std::string_view data, const std::string& original);
// Removes the regular files with a temporary name in the folder (not below it); the
// number removed. Only for files no running writer holds: see the instance lock.
int platform_remove_temporaries(const std::string& folder);

// Renames without ever replacing an existing target; false when refused, with what
// refused it in *why (when given). A file with a side record is settled first, under
// its lock, and is not renamed when it cannot be: *why then tells what kept it (busy:
// the lock stayed held; held, owner, or the system's error).
bool platform_rename_no_replace(const std::string& from, const std::string& to, file_error* why = nullptr);
