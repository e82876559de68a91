// The bounded waits of the file layer: how long another process's lock, or another
// program's lease met by an open, is waited for, and the memo of files waited for in
// vain within one command. Part of the file layer (see base/shared_files.h).
//
// The protocol.
// - A wait for another process lasts kLockWaitMs at most; once a stop is noted, no
//   later than its deadline (platform_stop_time_left_ms), noted then or before: the
//   exit after a stop never waits out another program.
// - Within one command (and through the start), a file waited for in vain is not
//   waited for again: it is tried once, without waiting (see platform_busy_memo_begin).
//   A reader going on without the lock has that said once.
//
// What breaks these guarantees:
// - The memo knows a file by its device and inode: a file waited for in vain and then
//   replaced by another (a new inode) is waited for again, once.
// - The pauses between tries grow to 16 ms: a lock let go and taken again by another
//   process within that time is not seen free.
#pragma once
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

// How long a lock held by another process is waited for before giving up; once a
// stop is noted, no longer than its deadline (kStopDeadlineMs in platform.h), so that
// the exit after it never waits out another program.
inline constexpr long kLockWaitMs = 3000;

// The memo of busy files, begun and ended by the caller around one command (and
// around the start): in between, a lock waited for in vain is not waited for again
// (it is tried once, without waiting) and a reader going on without a lock is named
// once. Outside a memo every lock is waited for. A memo begun again starts afresh.
void platform_busy_memo_begin();
void platform_busy_memo_end();
// The files read without their lock (held by another process past the wait) since the
// last call, each once per memo: what the reader's caller is to say.
std::vector<std::string> platform_busy_reads_to_say();
// The files not read at all since the last call, another program holding them (their
// lease) past the wait, each once per memo: what the reader's caller is to say.
std::vector<std::string> platform_held_reads_to_say();

// For the file layer's own modules.

// A reader of path (open on fd) goes on without the lock: named once per memo.
void read_without_lock(int fd, const std::string& path);
// A reader of path could not open it, another program holding it: named once per memo.
void read_held(const std::string& path);

// A bounded wait for a file another process holds: kLockWaitMs, or none for a file
// found busy once in this memo (it is tried, not waited for); once a stop is noted,
// no longer than its deadline (platform_stop_time_left_ms), noted then or before.
class bounded_wait {
 public:
  // For the file open on fd.
  explicit bounded_wait(int fd);
  // For the file at path, not yet open (one not there is in no memo).
  explicit bounded_wait(const std::string& path);
  // Pauses before the next try; false when the bound is reached (the file is then
  // noted busy in the memo).
  bool pause();

 private:
  void start();
  struct stat st_ {};
  bool known_ = false;
  long long bound_ = 0;
  timespec from_ {};
  long pause_ = 1;
};
