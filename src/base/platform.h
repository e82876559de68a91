// The thin layer over the operating system: every call that differs from the
// platform the program was first written for lives here, and nothing else calls
// POSIX directly.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class byte_buffer;

// Folder that holds the running executable, without a trailing '/'.
std::string platform_program_folder();
// File name of the running executable.
std::string platform_program_file();

// True only for an existing folder (symbolic links are followed for the probe).
bool platform_is_folder(const std::string& path);
// True only for an existing regular file.
bool platform_is_file(const std::string& path);
// Folder probe: 1 an existing folder, 0 nothing there (or not a folder), -1 the
// probe failed (errno value in *err).
int platform_probe_folder(const std::string& path, int* err);
// Creates one folder; 0 on success, else the errno value (EEXIST when something is there).
int platform_mkdir(const std::string& path);
// True only for a folder itself, not a symbolic link to one.
bool platform_is_real_folder(const std::string& path);
// Creates one folder; true on success or when it already exists as a folder.
bool platform_make_folder(const std::string& path);
// Renames without ever replacing an existing target; false when refused. A file
// with a side record is settled first, under its lock (EBUSY: the lock stayed held).
bool platform_rename_no_replace(const std::string& from, const std::string& to);
// Removes a file; false on failure.
bool platform_remove_file(const std::string& path);

// One entry of a folder listing.
struct folder_entry {
  std::string name;
  bool is_folder = false;  // a real folder, not a link to one
  uint64_t size = 0;
};
// Entries of a folder sorted by name bytes, without "." and ".."; false when unreadable.
bool platform_list_folder(const std::string& path, std::vector<folder_entry>& out);

// Which file was read and how it stood: equal identities mean the same unchanged file.
struct platform_file_identity {
  uint64_t device = 0;
  uint64_t inode = 0;
  long long size = -1;  // -1: no file
  long long mtime_ns = 0;
  long long ctime_ns = 0;
  bool operator==(const platform_file_identity&) const = default;
};

// The identity of the file at path as it stands now, found without opening it
// (size -1: no regular file there).
platform_file_identity platform_file_identity_of(const std::string& path);

// Asks the kernel to back the whole 2 MB pages within [p, p + n) with huge pages
// where it gives them, quietly nothing where it does not: a large buffer not yet
// touched then costs one fault per 2 MB instead of one per 4 KB.
void platform_advise_huge_pages(void* p, size_t n);
// Makes the pages within [p, p + n) present and writable in one call (where the
// kernel can), so that filling them takes no fault per page; changes no byte.
void platform_populate_pages(void* p, size_t n);
// The size of a huge page: only a whole one, on its own bound, is given as such.
inline constexpr size_t kHugePageSize = size_t{2} << 20;
// Blocks of this size or more are worth huge pages.
inline constexpr size_t kHugePagesFrom = kHugePageSize;

// Reads a file as bytes, dropping a CR right before an LF; false when it cannot be
// opened or read. At most max_bytes are read: a reader with a limit of L text bytes
// asks for 2 * (L + 1), and a file cut there still holds more than L. The file's
// identity goes to *file (when given), taken before reading.
bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr);
// Drops every CR that stands right before an LF, in place, as a text file is read.
void platform_drop_cr_before_lf(std::string& text);
// The same for the n bytes at text: the length left.
size_t platform_drop_cr_before_lf(char* text, size_t n);

// Sleeps ms milliseconds (0 returns at once); a stop noted (below) ends it early.
void platform_sleep_ms(long ms);
// Seconds since the epoch from the system clock.
time_t platform_time_now();
// Local broken-down time of t.
std::tm platform_local_time(time_t t);
// Processor-clock count of this process, in clock ticks of CLOCKS_PER_SEC.
long platform_clock();
// Sets the locale to the user's default, with "C" numbers so that "%f" prints a point.
void platform_set_locale();
// Makes standard output and standard error unbuffered.
void platform_unbuffer_std_streams();

// Stops asked from outside: Ctrl+C (SIGINT), a closed terminal (SIGHUP) and SIGTERM.
// The handler only notes the first of them; the program takes the stop at its next
// console output or input (base/stops.h) and leaves through its exit path. No
// SA_RESTART: a blocked read of the console and a sleep return at once. A signal the
// program was started ignoring (nohup) stays ignored. SIGPIPE is ignored: a write to
// a closed pipe fails instead of ending the process with the settings unsaved.
void platform_catch_stops();
// The signal of the stop noted, or 0.
int platform_stop_noted();
// After a stop, a console that takes nothing for this long counts as gone: the exit
// path never hangs on a terminal or pipe that is no longer read.
inline constexpr int kStoppedConsoleWaitMs = 2000;
// Writes bytes to standard output, retrying a short or interrupted write; a stop that
// interrupts it ends it. A console that is gone (EIO: a closed terminal; EPIPE: a
// closed pipe) is noted as a stop by SIGHUP or SIGPIPE. False when not all was written.
bool platform_console_write(std::string_view bytes);
// Reads at most n bytes of standard input, waiting until some come, the input ends
// or a stop is noted (a signal that comes just before the wait is not missed): the
// count read, 0 at the end of input (or a read that failed), -1 at a stop.
long platform_console_read(char* buf, size_t n);

// Whole-file writes that never leave a file cut: data goes to a new file beside path
// under a temporary name (see platform_is_temporary_name), every write, the flush and
// the close are checked, then it is renamed over path. The old file's lock is taken
// first (an append to it ends before, one waiting for it goes to the new file) and
// what a stopped append left in it settled. On failure the old file stays as it was.
// The new file keeps the old one's rights; a file without write rights is refused.
// 0 on success, else the error value (kErrBusy: the old file's lock stayed held).
int platform_replace_file(const std::string& path, std::string_view data);

// What a path names, without following a final symbolic link.
enum class path_kind { missing, regular, folder, link, other };
path_kind platform_path_kind(const std::string& path);
// Modification time of a regular file in nanoseconds since the epoch, or -1.
long long platform_file_mtime_ns(const std::string& path);

// Error values of our own beside errno: what stands at the path is no regular file,
// or is a symbolic link that a writer does not follow.
inline constexpr int kErrNotRegular = -1001;
inline constexpr int kErrLink = -1002;
// A path with a ".." part: the program's own paths never have one, so it can only
// come from a typed or hand-edited name leading out of its folder.
inline constexpr int kErrOutside = -1003;
// Another process held the file's lock for all of kLockWaitMs: nothing was written.
inline constexpr int kErrBusy = -1004;
// No side record could be made beside the file: the append was refused.
inline constexpr int kErrNoMark = -1005;
// The file at the path was put in place of the one written while it was written:
// what was written is taken back, and nothing counts as written.
inline constexpr int kErrReplaced = -1006;
// True when a part of the path is "..".
bool platform_path_climbs(std::string_view path);
// The text of an errno value or of one of the values above.
std::string platform_error_text(int err);

// Files shared with other instances and programs: appended ones (dictionaries, the
// shared portrait file, logs, dumps) and the files replaced whole.
// - A writer takes the file's exclusive lock (flock), a reader its shared lock, each
//   waiting kLockWaitMs at most: a writer then writes nothing (kErrBusy), a reader
//   reads all the same. No lock is held while the program prints or waits for input.
// - An appender, once locked, reopens when its descriptor no longer names the file at
//   the path, and settles the file (below). Before its data it writes the side record
//   ".NAME.appending" beside it: where the append starts, its length, and what tells a
//   prefix of its bytes (an append of up to 4 KB: the bytes; a longer one: the first
//   64 bytes and a digest of each 4 KB block). No record, no append (kErrNoMark). It
//   writes the data, checks that the file at the path is still the one written (else
//   it cuts its data back: kErrReplaced), and removes the record.
// - A file with a record is in one of two states. (a) What follows the noted start is
//   a proper prefix of the append: one in flight (its writer holds the lock) or one a
//   stop cut. (b) Anything else: an append that ended whole before its record went,
//   or a file restored, edited, appended to by someone else or replaced since.
//   Without a record every byte is whole.
// - Settling, by the next append, a start (of files nobody holds locked) or a rename:
//   in state (a) the file is cut back to the start; the record goes in both states.
//   A start also removes a file that the append made and that is left empty.
// - A reader reads a file in state (a) only up to the start; every other byte counts.
// - A whole-file replacement settles the old file under its lock, then renames the new
//   one over it. A rename of a file settles it first, since the record keeps its name.
// - A last line without a line end is a whole line: appends of lines start a new one.

// How long a lock held by another process is waited for before giving up.
inline constexpr long kLockWaitMs = 3000;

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

// Fault injection for tests, read once at start: MOLK_FAKE_FILE_LIMIT=<bytes> caps
// the size of any file on a disk this process writes (as a full disk would), without
// a signal; a memory file (platform_bytes_file) is not capped.
void platform_apply_test_limits();
// Size of a regular file in bytes, or -1 when there is none.
long long platform_file_size(const std::string& path);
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

// A file that holds the given bytes and can be opened by path while `fd` stays
// open: an anonymous memory file ("/proc/self/fd/N") or, where that is refused,
// a private temporary file, removed again by platform_bytes_file_close.
struct platform_bytes_file {
  int fd = -1;
  std::string path;
  bool temporary = false;  // path names a temporary file that close removes
};
// Writes bytes into a new such file; false (and nothing left behind) on failure.
bool platform_bytes_file_open(std::string_view name, std::string_view bytes, platform_bytes_file& out);
// Closes the file and removes a temporary one.
void platform_bytes_file_close(platform_bytes_file& file);

// How many times the functions above have asked the file system since the process
// started: a test takes the difference around an action to count what it costs.
uint64_t platform_file_calls();
// The read calls the functions above have made on files since the process started,
// and the bytes those calls returned: a test takes the difference around an action.
struct platform_read_count {
  uint64_t calls = 0;
  uint64_t bytes = 0;
};
platform_read_count platform_reads();
