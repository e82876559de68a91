// Whole new files beside their path under a temporary name, and the one sequence
// that puts such a file in the place of the file at the path: for an edit and for
// settling alike. Part of the file layer (see base/shared_files.h).
//
// The protocol.
// - A new file is written whole under a temporary name beside its path (see
//   platform_is_temporary_name), every write, the flush to disk and the close
//   checked (once a stop is noted, a flush that outlasts its deadline gives the file
//   up: stopped); it keeps the owner, group and rights of the file it stands for, each of
//   them, and a user who may not give them is refused (owner) rather than handing
//   the file to another owner. Its owner removes it unless it was put in place.
// - The replacement, under the file's exclusive lock: the old file is checked still
//   the one read (its identity, and for a racy read its bytes), under a lease held to
//   the end where one can be had; a file with other names (hard links) is refused
//   (linked): written anew, it would part from them. Then the new file and the old one
//   exchange names (renameat2, RENAME_EXCHANGE) in one step, the new file under a write
//   lease of its own. Then the file put aside is looked at: its lease breaking (another
//   program opened the file after the check, and, its open resolved to that file, would
//   write into it once the lease goes), another file there (put at the path by a rename
//   meanwhile) or a name added to it puts it back, the names exchanged again, and the
//   replacement is refused (held; changed; linked). Rights, group and owner set on it
//   meanwhile go to the new file; an owner this user may not give refuses it (owner).
//   Those set on the new file once it stood at the path are the last, and stay.
//   Else the file put aside is removed. So a process of ours held between the check
//   and the replacement, however long (a stop signal, a swap, a debugger), loses no
//   other program's bytes by it: the lease, lost to the kernel after lease-break-time,
//   shows broken too.
// - A file the program did not write is never removed: when the names cannot be
//   exchanged back, the file put aside takes the path back if it is free, or is kept
//   beside it as "NAME-(kept)" (kept). A program that opened the new file while it
//   stood at the path, before it went back, breaks its lease: the new file, with what
//   that program writes into it, is kept beside the path too (kept).
// - Where names cannot be exchanged (renameat2 refused with EINVAL, ENOSYS, or EPERM
//   by a sandbox), the new file is renamed over the old one, and the lease is looked at
//   after: broken, another program opened the old file after the check, and what it
//   writes there is lost: the file is written, and that is said (lost).
// - A read within the file system's tick of the file's last change ("racy", as git
//   says) is checked by its bytes as well: a change in that tick leaves the times as
//   they were.
//
// What breaks these guarantees:
// - Where names cannot be exchanged: a file put at the path by a rename between the
//   check and the rename is replaced, unseen; rights set on the old file after the
//   rename's look, and an owner this user may not give, are not the new file's.
// - Where names are exchanged: an open the kernel had led to the old file before the
//   exchange and brings to its lease only after our look (a window inside that open
//   call) writes into the file put aside, which goes; a chmod or chown resolved to the
//   old file before the exchange and made after our look is not the new file's; one
//   set on the new file at the path between our look at it and our giving it the old
//   file's changed rights is undone. When
//   no "-(kept)" name is free (99 of them), a file kept beside the path stays under its
//   temporary name, which the next start that holds the program folder alone removes.
// - Coarse file times: a file system that keeps whole seconds (FAT keeps two) or a
//   kernel whose times step by a clock tick (before 6.13): the racy rule then compares
//   the bytes of every file read within two ticks of its last change.
// - A stop of the machine: the new file is flushed before its rename, the folder
//   that names it is not; the old file may come back.
// - Owner, group and rights are kept; access lists and other extended attributes are
//   not, so a copy of a file whose access list lets fewer users read it than its
//   rights say is readable as its rights say.
#pragma once
#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_door.h"
#include "base/file_errors.h"
#include "base/platform.h"

// Pieces written one after another: views of a text read, or of bytes kept until
// the write returns. A change is the pieces around it: the whole text is never
// copied nor moved in memory.
using edit_pieces = std::vector<std::string_view>;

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

// True for a name the whole-file writers give their temporary files: a name that
// ends in ".tmp-" and six letters or digits.
bool platform_is_temporary_name(std::string_view name);

// For the file layer's own modules.

// The system's clock in nanoseconds.
long long file_clock_ns();
// The step of a file's times: whole seconds show a file system that keeps no more
// (FAT keeps two); otherwise a clock tick (up to 10 ms where times are not fine-grained).
long long tick_ns(const platform_file_identity& f);
// Bytes compared at a time, with a file's or a record's.
inline constexpr size_t kComparePiece = size_t{128} << 10;

// A new file written whole beside a path under a temporary name, and its owner:
// removed (and closed) when the owner goes, unless it was put in place.
class temporary_file {
 public:
  temporary_file() = default;
  ~temporary_file() { discard(); }
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;

  // Makes a new empty file beside path under a temporary name, open for reading and
  // writing (and the flags), readable by this user alone.
  file_error create(const std::string& path, int flags);
  const std::string& path() const { return path_; }
  int fd() const { return fd_.get(); }
  // Closes it now: the close's error.
  file_error close() { return fd_.close(); }
  // It took the place of the file at its path: nothing is left to remove.
  void placed() { made_ = false; }
  // Gives its descriptor up to the caller.
  file_descriptor take_descriptor() { return std::move(fd_); }
  // Closes and removes it now (when it was not put in place).
  void discard();

 private:
  std::string path_;
  file_descriptor fd_;
  bool made_ = false;  // there is a file of ours to remove
};

// Writes data to a new file beside path under a temporary name (out), checking every
// write, the flush to disk and the close. The new file takes the owner, group and
// rights of like (a file written anew, or the file copied), each of them, or the
// rights of a new file (like null); an owner or group this user may not give it
// refuses the file (owner), never writing one that a rename would hand to another
// owner or group, and rights that cannot be set fail it as a write does. On failure
// nothing is left behind. keep_open keeps the file open (with the flags beside
// O_RDWR). as_far_as_given, for a file that takes the place of one put aside: the new
// file is this user's, with like's group where this user may give it, and like's
// rights, but for group rights beyond every other user's where the group is this
// user's own: never readable by more users than like.
file_error write_temporary(const std::string& path, const edit_pieces& data, const struct stat* like,
                           temporary_file& out, bool keep_open = false, int flags = 0,
                           bool as_far_as_given = false);
// Gives the new file of made_fd like's owner, group and rights where they differ from
// its own: none, or owner (this user may not give them), or the system's error.
file_error give_rights(const struct stat& like, int made_fd);

// Puts the new file made (written whole, kept open) in the place of the file at path,
// open on fd under its exclusive lock: made is locked first (an append that finds it
// at the path waits); a lease of lease_type is taken on fd where one may be had
// (may_lease); a lease refused is held. Then, the lease held to the end, fd must still
// name the file at path and still_as_read() find it as read (else refusal, nothing
// changed), have no other name (linked), and the two names are exchanged (the
// replacement above). None or lost (made is placed: written), or the error (made is
// the new file still, or placed when it was kept beside the path).
file_error replace_checked(temporary_file& made, const std::string& path, int fd, int lease_type, bool may_lease,
                           file_error refusal, const std::function<bool()>& still_as_read);
