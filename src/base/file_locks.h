// Locks and leases of the file layer: the advisory locks instances of this program
// take on the files they share (and on lock files and folders), and the leases that
// tell of another program's open. Part of the file layer (see base/shared_files.h).
//
// The protocol.
// - The locks are advisory (flock): instances of this program, and programs that
//   take them, wait for each other. A writer takes the file's exclusive lock, a
//   reader its shared lock, each waiting kLockWaitMs at most (base/file_waits.h): a
//   writer then writes nothing (busy), a reader reads all the same. No lock is held
//   while the program prints or waits for input.
// - Every path that writes a file takes its lock before it opens it for writing: it
//   opens it for reading, takes the lock on that descriptor, checks that it still
//   names the file at the path (else it opens the file there again), and only then
//   opens it for writing and moves the lock there. So an instance never breaks the
//   lease another holds under the lock (a read lease, held while an edit is put in
//   place, breaks at any open for writing).
// - A waiter for a lock keeps no descriptor of the file open while it waits, and opens
//   the file only while the system's table of locks (/proc/locks) shows its lock free:
//   a lease the holder of the lock takes is neither refused nor broken by the wait. A
//   lease refused while this instance holds the file's lock is asked again within the
//   bounded wait (the other open is then one about to close); another program's open
//   that stays has the file named held after the wait.
// - A lease (F_SETLEASE) is had only while no other descriptor stands in its way; held,
//   another program's open of the file (for writing, under a read lease; any, under a
//   write lease) and its truncation wait until it is let go, lease-break-time (45 s)
//   at most, and the lease shows it is breaking.
//
// What breaks these guarantees:
// - The lock moves to the descriptor that writes by being let go and taken again at
//   once: another instance that takes it in that moment is waited for anew, and finds
//   the file open for writing until our descriptor closes (its lease is asked again
//   meanwhile). A file this user may write and not read is opened for writing to be
//   locked.
// - Where the table of locks cannot be read or does not show the holder (a process in
//   another PID namespace), a waiter opens the file to try its lock, and that open
//   breaks the holder's write lease (its settling or edit is refused, held); so may an
//   open made in the moment between the look at the table and the try.
// - A file another program keeps open for writing (or, under a write lease, open at
//   all) is named held only after the bounded wait.
// - A program that takes no lock (an editor, cp, a shell's >>): only the identity
//   checks and the leases meet it.
// - A user who cannot take a lease (not the file's owner; root can) and a file system
//   without leases (a network one, some FUSE ones): nothing tells of another
//   program's open.
// - A network file system: locks and leases may not be what the server keeps, and
//   another machine's program takes none of ours.
#pragma once
#include <functional>
#include <string>

#include "base/file_door.h"
#include "base/file_errors.h"
#include "base/file_waits.h"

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
// do not interleave. The descriptor to give to platform_folder_unlock; -1 when
// nothing is held: *err is busy when the lock stayed held, else why the folder could
// not be opened or locked.
int platform_folder_lock(const std::string& path, file_error* err);
// Releases a lock taken by platform_folder_lock; a value below 0 is ignored.
void platform_folder_unlock(int fd);

// For the file layer's own modules.

// Takes the lock op (LOCK_SH or LOCK_EX) on fd, waiting kLockWaitMs at most while
// another process holds one in the way: none, busy (it stayed held), or the system's
// error.
file_error lock_within_bound(int fd, int op);

// What asking for a lease on a file gave: held; refused (another descriptor stands
// in the way); none (no lease can be had here: not the file's owner, a file system
// without leases).
enum class lease_state { held, refused, none };
// A lease of type (F_RDLCK, F_WRLCK) on a descriptor, and its owner: let go when the
// owner goes. A read lease is had only on a descriptor open read-only, and only while
// no descriptor anywhere (ours too) has the file open for writing; a write lease only
// while no other descriptor has it open at all.
class file_lease {
 public:
  file_lease() = default;
  // Asks for the lease on fd. Under the file's lock (under_lock), a refusal
  // is asked again within the bounded wait: another instance's open then is one about
  // to close (a lock waiter's try, a writer left when the lock was lost); another
  // program's open that stays is refused still after the wait.
  file_lease(int fd, int type, bool under_lock = false);
  ~file_lease() { drop(); }
  file_lease(const file_lease&) = delete;
  file_lease& operator=(const file_lease&) = delete;

  lease_state state() const { return state_; }
  bool held() const { return state_ == lease_state::held; }
  bool refused() const { return state_ == lease_state::refused; }
  // True while it is held and not breaking: no other program's open waits on it.
  bool whole() const;
  // Lets it go now.
  void drop();

 private:
  int fd_ = -1;
  int type_ = 0;
  lease_state state_ = lease_state::none;
};

// Opens a file for one try at its lock (the descriptor, or none with the error in *err).
using lock_opener = std::function<file_descriptor(file_error*)>;
// Opens a file by open and takes the lock op (LOCK_SH or LOCK_EX) on it, waiting
// kLockWaitMs at most while another process holds one in the way (wait), else trying
// once. No descriptor of ours stands while it waits, and the file at path is not
// opened while the system's table of locks shows its lock held: a lease the holder
// of the lock takes is neither refused nor broken by the wait. A try that opens the
// file and does not get the lock closes it before the pause. The descriptor under the lock; or none,
// the error in *err: busy when the lock stayed held, else the open's or the lock's.
file_descriptor open_and_lock(const std::string& path, const lock_opener& open, int op, bool wait,
                              file_error* err);

// True when fd is the file at path (a final link not followed).
bool names_path(int fd, const std::string& path);

// How a file is opened under its exclusive lock.
struct lock_ask {
  int flags = 0;        // beside O_RDWR (or O_WRONLY where reading is not allowed)
  bool create = false;  // a missing file is made (*created then)
  bool wait = true;     // kLockWaitMs at most; else a file locked elsewhere is left at once
};
// Opens the file at path and takes its exclusive lock; while the lock was waited for,
// another file may have been put at the path, and then that one is opened: the
// descriptor returned names the file at the path under its lock. None on failure,
// the error in *err: the open's, busy when the lock stayed held, replaced when file
// after file was put in its place.
file_descriptor open_locked(const std::string& path, const lock_ask& ask, file_error* err, bool* created = nullptr);
