// Files shared with other instances and other programs: the file layer. Its protocol
// keeps them whole across stops of the process (a kill, a crash, a full disk, a
// closed terminal) while others read, append to, edit, rename and lease them; each
// module holds its own part of the protocol and its own list of what breaks it:
//
// - base/file_errors.h    what kept an operation from its end, as one typed value
// - base/file_door.h      the one door by which a working file is opened
// - base/file_waits.h     the bounded waits and the memo of busy files
// - base/file_locks.h     locks, leases, the folder lock
// - base/file_replacement.h  temporaries, and the replacement of a file written anew
// - base/side_records.h   the side records of appends, the classifier, settling
// - base/file_appends.h   appends, whole or absent
// - base/whole_files.h    whole-file edits and reads, new files, copies, renames
// - base/file_reads.h     reads as the last whole append left the file
// - base/file_notices.h   the one place where the errors become notices
//
// Kept apart from the thin system layer (platform.h), as git keeps its lockfile
// apart: these modules call POSIX themselves for what is their own (flock, ftruncate,
// pread, rename, renameat2, unlink, mkstemp, fsync and the like) and read and write
// through platform.h's descriptor tools. Their public functions keep their platform_
// names.
//
// The protocol, as a whole.
// - Scope: it keeps the files whole across stops of the process, not across a stop
//   of the machine: appends and side records are never flushed to disk (no fsync); a
//   whole new file is flushed before its rename, the folder that names it is not.
// - The locks are advisory: instances of this program, and programs that take them,
//   wait for each other. A program that takes none (an editor, cp, a shell's >>) is
//   met by the identity checks and the leases: every path that appends, cuts, settles
//   or replaces a file checks, once it holds the lock, that its descriptor still names
//   the file at the path, an append checks it again after its write, and every file
//   written anew (an edit, settling) is checked unchanged just before it takes the old
//   one's place, and the file it put aside is looked at right after.
// - Another program may act between any two calls of an operation: the tests let a
//   neighbour act at each one.
//
// What breaks these guarantees, whichever module:
// - A network file system: locks, leases and times may not be what the server
//   keeps, and another machine's program takes none of ours; nothing here holds.
// - A stop of the machine: appends and records are not flushed, nor the folder after
//   a rename; a file may come back shorter, or with a record that names bytes it no
//   longer holds.
#pragma once
#include "base/file_appends.h"
#include "base/file_errors.h"
#include "base/file_locks.h"
#include "base/file_reads.h"
#include "base/file_waits.h"
#include "base/side_records.h"
#include "base/whole_files.h"
