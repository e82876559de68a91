// The thin layer over the operating system: every call that differs from the
// platform the program was first written for lives here, and nothing else calls
// POSIX directly but the file layer (base/shared_files.h lists its modules), which
// takes the locks, cuts and positioned reads of its own protocol itself, opens its
// files through its one door (base/file_door.h), and writes and reads them through
// the descriptor tools below.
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
// Renames without ever replacing an existing target, and nothing more; false when
// refused. A working file is renamed by platform_rename_no_replace (shared_files.h),
// which settles it first.
bool platform_rename_bare(const std::string& from, const std::string& to);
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

// Drops every CR that stands right before an LF, in place, as a text file is read.
void platform_drop_cr_before_lf(std::string& text);
// The same for the n bytes at text: the length left.
size_t platform_drop_cr_before_lf(char* text, size_t n);

// Sleeps ms milliseconds (0 returns at once); a stop noted (below) ends it early.
void platform_sleep_ms(long ms);
// Sleeps ms milliseconds whatever signal comes: the pauses of the bounded waits for a
// lock, which keep to their own bound (a stop's deadline among them).
void platform_sleep_through_ms(long ms);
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
// stop point (base/stops.h) and leaves through its exit path. No SA_RESTART: a
// blocked read or write of the console and a sleep return at once. A signal the
// program was started ignoring (nohup) stays ignored. SIGPIPE is ignored: a write to
// a closed pipe fails instead of ending the process with the settings unsaved. It
// also makes the timer whose signal (SIGALRM, caught, no SA_RESTART) wakes a console
// write after a stop: the thread that calls it is the one that writes the console.
void platform_catch_stops();
// The signal of the stop noted, or 0.
int platform_stop_noted();
// Once a stop is noted, every wait keeps to one deadline this long after it: a console
// write waits for the console no later than that (after it, the console takes only
// what it takes at once, or counts as gone and takes nothing more), and so does a wait
// for another program's lock (shared_files.h); so the program leaves within 3 s of a
// stop whatever other programs hold, and never hangs on a terminal or pipe that is no
// longer read.
inline constexpr int kStopDeadlineMs = 2000;
// The milliseconds left of that deadline: 0 once it has passed, -1 while no stop is noted.
long platform_stop_time_left_ms();
// How often a stop point looks at whether the console is still there.
inline constexpr int kConsoleLookMs = 100;
// Writes bytes to standard output, retrying a short or interrupted write; never
// blocks past the deadline above once a stop is noted, whatever the console is (a
// terminal that is not read or is paused, which waits in a write until all of it
// fits, a pipe, a socket, a file). A console that fails a write is noted as a stop,
// by SIGHUP for a closed terminal (EIO) and by SIGPIPE for any other failure (a
// closed pipe, a full disk, a device that takes nothing), as the session's screens
// are lost; a closed standard output is no console and no stop. A console that failed
// or was waited for too long takes nothing more. False when not all was written.
bool platform_console_write(std::string_view bytes);
// Notes a stop when the console is gone (a closed pipe: SIGPIPE, a hung-up terminal:
// SIGHUP) though nothing was written to it: looks now, or when kConsoleLookMs have
// passed since the last look. The signal of the stop noted, or 0.
int platform_console_looked_at(bool now);
// Reads at most n bytes of standard input, waiting until some come, the input ends
// or a stop is noted (a signal that comes just before the wait is not missed); an
// output pipe or terminal found gone meanwhile is noted as a stop, as a write to it
// would note it: the count read, 0 at the end of input (or a read that failed), -1 at
// a stop.
long platform_console_read(char* buf, size_t n);

// What a path names, without following a final symbolic link.
enum class path_kind { missing, regular, folder, link, other };
path_kind platform_path_kind(const std::string& path);
// Modification time of a regular file in nanoseconds since the epoch, or -1.
long long platform_file_mtime_ns(const std::string& path);

// True when a part of the path is "..": the program's own paths never have one, so
// it can only come from a typed or hand-edited name leading out of its folder.
bool platform_path_climbs(std::string_view path);

// Fault injection for tests, read once at start: MOLK_FAKE_FILE_LIMIT=<bytes> caps
// the size of any file on a disk this process writes (as a full disk would), without
// a signal; a memory file (platform_bytes_file) is not capped.
void platform_apply_test_limits();
// Size of a regular file in bytes, or -1 when there is none.
long long platform_file_size(const std::string& path);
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

// Descriptor tools of the file layer, which keeps its protocol's own calls
// and reaches the rest of the system through these. A function that uses them notes
// its own ask of the file system; they note none of their own.
// Notes one ask of the file system for platform_file_calls.
void platform_note_file_call();
// Writes all of bytes to fd, going on after an interrupt; false with the error value
// in *err (when given).
bool platform_write_all(int fd, std::string_view bytes, int* err);
// Reads n bytes of fd from offset from on (fewer at its end) into out; false on a
// read failure.
bool platform_read_at(int fd, long long from, size_t n, std::string& out);
// The same into the memory out holds, over its old bytes, never filled first: a
// large text read for an edit costs the read and nothing more.
bool platform_read_at(int fd, long long from, size_t n, byte_buffer& out);
// The identity of the file open on fd (size -1 when it cannot be told).
platform_file_identity platform_identity_of_descriptor(int fd);
// Reads fd from its offset to its end, at most max_bytes, into the memory out holds,
// over its old bytes, which are not filled first: a file read again into the same
// string costs no fresh memory and no filling. known is the size the file had when
// opened: the text then takes one read call, and one more finds its end. Into a
// byte buffer, nothing is filled, fresh or not; given seen, the file is read a piece
// at a time and seen(the bytes read so far) is called after each piece, while its
// bytes are still in the cache. False on a read failure; out holds what was read.
bool platform_read_descriptor(int fd, size_t known, std::string& out, size_t max_bytes);
bool platform_read_descriptor(int fd, size_t known, byte_buffer& out, size_t max_bytes,
                              const std::function<void(std::string_view)>& seen);
// The same for a text: every CR right before an LF is dropped as the bytes arrive, so
// that out never holds them (a text over the cap takes the cap's memory, whatever its
// line ends). Reads until the text makes max_text bytes, or the file ends, or
// max_bytes of its bytes are read, and never further (a CR read last at the text's
// bound takes one byte more, to tell whether it goes). The file's bytes the text
// stands for go to bytes_read.
bool platform_read_descriptor_text(int fd, size_t known, std::string& out, size_t max_text, size_t max_bytes,
                                   size_t& bytes_read);
bool platform_read_descriptor_text(int fd, size_t known, byte_buffer& out, size_t max_text, size_t max_bytes,
                                   size_t& bytes_read);

// How many times the functions of this layer and of the shared-files module have asked
// the file system since the process started: a test takes the difference around an
// action to count what it costs.
uint64_t platform_file_calls();
// The read calls those functions have made on files since the process started,
// and the bytes those calls returned: a test takes the difference around an action.
struct platform_read_count {
  uint64_t calls = 0;
  uint64_t bytes = 0;
};
platform_read_count platform_reads();
