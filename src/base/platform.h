// The thin layer over the operating system: every call that differs from the
// platform the program was first written for lives here, and nothing else calls
// POSIX directly.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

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
// Renames without ever replacing an existing target; false when refused.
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
// Blocks of this size or more are worth huge pages.
inline constexpr size_t kHugePagesFrom = size_t{2} << 20;

// Reads a file as bytes, dropping a CR right before an LF; false when it cannot be
// opened or read. At most max_bytes are read: a reader with a limit of L text bytes
// asks for 2 * (L + 1), and a file cut there still holds more than L. The file's
// identity goes to *file (when given), taken before reading.
bool platform_read_text_file(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                             platform_file_identity* file = nullptr);
// Drops every CR that stands right before an LF, in place, as a text file is read.
void platform_drop_cr_before_lf(std::string& text);

// Sleeps ms milliseconds (0 returns at once).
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

// Whole-file writes that never leave a file cut: data goes to a new file beside path
// under a temporary name (see platform_is_temporary_name), every write, the flush and
// the close are checked, then it is renamed over path. On failure the old file stays
// as it was and err (when given) gets the system's error text. The new file keeps
// the old one's rights; a file without write rights is refused.
bool platform_write_file_replacing(const std::string& path, std::string_view data, std::string* err);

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
// True when a part of the path is "..".
bool platform_path_climbs(std::string_view path);
// The text of an errno value or of one of the values above.
std::string platform_error_text(int err);

// What a file that is appended to holds: any text, or lines (dump entries), whose
// appends start on a line of their own: a last line without its line end (a hand
// edit) gets one before the data.
enum class append_unit { text, lines };

// Appends to a file are whole or absent after a stop at any moment. Before the
// data goes in, the file's length is noted in a side record beside it (a hidden
// file, see platform_side_record_path), written out of the process; the record is
// removed once the data is written. A record still there was left by an append a
// stop cut: the next append of the file, or the next start, cuts the file back to
// the length it notes, and readers read no further (platform_read_file_bytes). A
// file made by such an append and left empty is removed at the next start.

// A regular file held open for appending under an exclusive advisory lock, so that
// a read-check-append is not interleaved with another instance's. Opening never
// blocks (a named pipe is refused), never follows a final symbolic link, and opens
// only regular files.
struct platform_append_handle {
  int fd = -1;
  bool created = false;  // the open made the file
  long long size = 0;    // length of the file when it was locked, after what a stop left is cut back
  std::string path;
};
// 0 on success, else the error value; create makes a missing file. Under the lock,
// what a stopped append left is cut back first.
int platform_append_open(const std::string& path, bool create, platform_append_handle& h);
// Reads the bytes of the locked file from offset on; false on a read failure.
bool platform_append_read_from(const platform_append_handle& h, long long offset, std::string& out);
// True when the locked file is empty or ends with a line end.
bool platform_append_ends_with_line_end(const platform_append_handle& h);
// The last line of the locked file when it has no line end, and where it starts
// (*at); empty when the file is empty or ends with a line end. False when the file
// cannot be read back.
bool platform_append_open_line(const platform_append_handle& h, std::string& line, long long* at);
// Cuts the locked file back to size bytes (a shorter file stays as it is); h.size
// becomes its length. 0 on success, else the error value.
int platform_append_cut_back(platform_append_handle& h, long long size);
// Writes data at the end, whole or not at all: a short or failed write cuts the
// file back to its length before it, and so does the next append or start after a
// stop midway. 0 on success, else the error value.
int platform_append_write(platform_append_handle& h, std::string_view data);
// Unlocks and closes; a file made by the open and still empty is removed when
// remove_if_empty. 0 on success, else the error value of the close.
int platform_append_close(platform_append_handle& h, bool remove_if_empty = false);
// Appends data to a file, creating it: open, write and close as above; false when it
// cannot be opened, written or closed, with the error value (0 on success) in *err.
bool platform_append_file(const std::string& path, std::string_view data, int* err = nullptr,
                          append_unit unit = append_unit::text);
// Cuts back what stopped appends left in the files of a folder (not below it) and
// removes their side records; a file another process is appending to is left to
// it. The number of files settled.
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
// Takes a shared or an exclusive advisory lock, waiting while another holds one
// that stands in the way; false when the lock cannot be taken.
bool platform_lock_wait(int fd, bool exclusive);

// Takes an exclusive advisory lock on a folder, waiting while another process holds
// it, so that read-change-write turns on the files inside it do not interleave. The
// descriptor to give to platform_folder_unlock, or -1 when the folder cannot be
// opened (nothing is held then).
int platform_folder_lock(const std::string& path);
// Releases a lock taken by platform_folder_lock; -1 is ignored.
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
// the size of any file this process writes (as a full disk would), without a signal.
void platform_apply_test_limits();
// Size of a regular file in bytes, or -1 when there is none.
long long platform_file_size(const std::string& path);
// Reads a file as bytes, unchanged, at most max_bytes of them (a huge file is never
// taken into memory whole); false when it cannot be opened or read. The bytes go into
// the memory out holds, over its old bytes, which are not filled first: a file read
// again into the same string costs no fresh memory and no filling. The identity of
// the file opened goes to *file (when given), taken before reading: a file changed
// while it was read never matches it later. A file appended to is read as its last
// whole append left it: an append in flight is waited for, and what one a stop cut
// left is not read.
bool platform_read_file_bytes(const std::string& path, std::string& out, size_t max_bytes = SIZE_MAX,
                              platform_file_identity* file = nullptr);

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
