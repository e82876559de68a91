// Another program, or another instance, acting at every file call of an operation on
// a shared file: the operation runs in a process of its own whose calls on the files
// of its folder are held one at a time (a seccomp listener, as in
// held_calls_test_util.h), and while one is held a neighbour acts on the file. Then
// the file is looked at: no crash, every byte the neighbour wrote still there, nothing
// reported added or written that is not there, the rights and owner the neighbour set
// kept, the path one whole file, no temporary left. The verdicts make a table: the
// operation's calls down, the neighbours across.
#pragma once
#include "base/test_only.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/held_calls_test_util.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "base/test_folder.h"

namespace neighbours {

// The shared file's lines: records, so that a dictionary reads them as words too.
inline const std::string kOriginal =
    "(i.1|s.1)--'alpha'\n(i.1|s.1)--'bravo'\n(i.1|s.1)--'charlie'\n(i.1|s.1)--'delta'\n";
inline const std::string kHeadMark = "'alpha'";  // the first line: the old text at all
inline const std::string kTailMark = "'delta'";  // past where the neighbour cuts
inline constexpr size_t kCutAt = 25;             // inside the second line
inline const std::string kOurs = "(i.1|s.1)--'ours'\n";
inline const std::string kTheirs = "(i.1|s.1)--'theirs'\n";          // a program's append
inline const std::string kShort = "(i.1|s.1)--'short'\n";            // a rewrite in place, shorter
inline const std::string kOther = "(i.1|s.1)--'other'\n";            // a file renamed over the path
inline const std::string kLate = "(i.1|s.1)--'late'\n";              // written by a holder after the operation
inline const std::string kInstance = "(i.1|s.1)--'instance'\n";      // another instance's append
inline const std::string kInstanceEdit = "(i.1|s.1)--'edited'\n";    // another instance's edit
inline constexpr mode_t kMode = 0640;    // the file's rights as set up
inline constexpr uid_t kOwner = 1;       // its owner and group as set up
inline constexpr gid_t kGroup = 1;
inline constexpr mode_t kNeighbourMode = 0600;
inline constexpr uid_t kNeighbourOwner = 65534;
inline constexpr gid_t kNeighbourGroup = 65534;
inline const std::string kSecondName = "second-name";  // a hard link's other name

// What a neighbour does.
enum class act {
  none,
  append,      // appends a line, as a shell's >> does (no lock)
  shorter,     // rewrites the file in place, shorter (truncate, write)
  same_size,   // rewrites it in place at the same size, its modification time kept
  cut,         // cuts it inside a line
  renamed,     // renames a file of its own over the path
  removed,     // removes the path
  chmod,       // changes its rights
  chown,       // changes its owner
  chgrp,       // changes its group
  link,        // gives it a second name (a hard link)
  reader,      // opens it for reading and holds it open until the operation ends
  writer,      // opens it for writing, holds it, and writes a line after the operation
  lease_back,  // takes a read lease and gives it back (and the file) as soon as asked
  lease_kept,  // takes a read lease and keeps it while the operation runs
  instance_append,  // another instance appends a line
  instance_edit,    // another instance edits the file (a line added)
};
inline constexpr act kActs[] = {act::append,     act::shorter,    act::same_size, act::cut,
                                act::renamed,    act::removed,    act::chmod,     act::chown,
                                act::chgrp,      act::link,       act::reader,    act::writer,
                                act::lease_back, act::lease_kept, act::instance_append, act::instance_edit};
inline constexpr int kActCount = static_cast<int>(sizeof kActs / sizeof kActs[0]);

inline const char* act_name(act a) {
  switch (a) {
    case act::none: return "none";
    case act::append: return "append";
    case act::shorter: return "shorter";
    case act::same_size: return "same-size";
    case act::cut: return "cut";
    case act::renamed: return "renamed-over";
    case act::removed: return "removed";
    case act::chmod: return "chmod";
    case act::chown: return "chown";
    case act::chgrp: return "chgrp";
    case act::link: return "link";
    case act::reader: return "reader";
    case act::writer: return "writer";
    case act::lease_back: return "lease-back";
    case act::lease_kept: return "lease-kept";
    case act::instance_append: return "inst-append";
    case act::instance_edit: return "inst-edit";
  }
  return "?";
}
// Three letters for the table's head.
inline const char* act_short(act a) {
  switch (a) {
    case act::append: return "app";
    case act::shorter: return "shr";
    case act::same_size: return "sam";
    case act::cut: return "cut";
    case act::renamed: return "ren";
    case act::removed: return "rem";
    case act::chmod: return "chm";
    case act::chown: return "cho";
    case act::chgrp: return "chg";
    case act::link: return "lnk";
    case act::reader: return "rdr";
    case act::writer: return "wrt";
    case act::lease_back: return "lsb";
    case act::lease_kept: return "lsk";
    case act::instance_append: return "ina";
    case act::instance_edit: return "ine";
    default: return "-";
  }
}
// Acts that take away what stood at the path: after our own write, what it wrote may go.
inline bool takes_away(act a) {
  return a == act::shorter || a == act::same_size || a == act::cut || a == act::renamed || a == act::removed;
}
inline bool is_instance(act a) { return a == act::instance_append || a == act::instance_edit; }
// Neighbours that hold the file until they are told to let go.
inline bool holds_on(act a) {
  return a == act::reader || a == act::writer || a == act::lease_back || a == act::lease_kept;
}

// What a refusal names, as the table shows it: the file layer's errors sorted by what
// they tell the user.
enum class named : char {
  none = '.',
  busy = 'b',      // another instance held the lock
  held = 'h',      // another program holds the file open (or its lease)
  changed = 'c',   // another program changed the file meanwhile
  replaced = 'r',  // another file was put at the path meanwhile
  owner = 'o',     // the file belongs to another user or group
  missing = 'n',   // no file there (or a read that failed on a file gone)
  exists = 'e',    // a file stands where a new one was to go
  other = 'x',     // any other error
};
// An error of the file layer as the harness sorts it, and its words.
struct refusal {
  named why = named::none;
  char text[120] = {};
};
inline refusal refusal_of(named why, const std::string& text) {
  refusal r;
  r.why = why;
  std::snprintf(r.text, sizeof r.text, "%s", text.c_str());
  return r;
}
// The error values of the file layer (errno values beside the layer's own).
inline refusal refusal_of(int err) {
  const std::string text = "'" + platform_error_text(err) + "' (" + std::to_string(err) + ")";
  if (err == 0) return refusal_of(named::none, "");
  if (err == kErrBusy) return refusal_of(named::busy, text);
  if (err == kErrHeld) return refusal_of(named::held, text);
  if (err == kErrChanged) return refusal_of(named::changed, text);
  if (err == kErrReplaced) return refusal_of(named::replaced, text);
  if (err == kErrOwner) return refusal_of(named::owner, text);
  if (err == ENOENT) return refusal_of(named::missing, text);
  if (err == EEXIST) return refusal_of(named::exists, text);
  return refusal_of(named::other, text);
}
inline refusal read_failed() { return refusal_of(named::missing, "a failed read"); }

// What the operation says of itself, written by its process into memory the test shares.
struct op_report {
  enum state_t : int { not_run, done, refused, left } state = not_run;
  refusal err;          // what a refusal named
  bool wrote = false;   // it reports our bytes added or written
  bool read_ok = false; // a read: what it read is in read[]
  int read_len = 0;
  char read[8192] = {};
  char fault[512] = {};  // a fault the operation found itself (a look-up that answered from bytes it did not read)

  void set_read(std::string_view text) {
    read_ok = true;
    read_len = static_cast<int>(std::min(text.size(), sizeof read));
    std::memcpy(read, text.data(), static_cast<size_t>(read_len));
  }
  void set_fault(const std::string& what) { std::snprintf(fault, sizeof fault, "%s", what.c_str()); }
};

// What the neighbour says of itself.
struct neighbour_report {
  bool acted = false;    // its act was made (a lease taken, a file opened, a line written)
  bool wrote = false;    // its bytes are in the file it acted on (an instance: reported so)
  refusal err;           // an instance's refusal
  long long acted_ns = 0;   // when its act took effect (the monotonic clock)
  char wrote_text[128] = {};  // the start of what a rewrite at the same size left
};

// One file call of the operation, as the trace names it.
struct call_name {
  long nr = 0;
  long long at_ns = 0;  // when it was made (the monotonic clock)
  char text[96] = {};
};
inline long long monotonic_ns() {
  timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}
inline constexpr int kMaxCalls = 256;

// The operation under test.
struct operation {
  std::string name;
  std::string file = "f";    // the shared file the neighbours act on, in the case's folder
  std::string also;          // a second file whose text counts with the file's (a rename's target)
  bool writes = false;       // it adds kOurs (or writes it) and says so
  bool reads = false;        // it reads the file and gives what it read
  bool makes_copy = false;   // it writes a copy ("copy") of the file
  bool settles = false;      // it settles what a stopped append left (its record then goes)
  bool exists = true;        // the file stands there at the start
  // Sets the case's folder up (the shared file made with kOriginal, kMode, kOwner,
  // kGroup, unless the operation makes its own).
  std::function<void(const std::string& dir)> set_up;
  // Runs in the operation's process: calls arm() right before the calls to hold.
  std::function<void(const std::string& dir, op_report& r)> run;
  // The index (from 1) of the call that puts our bytes at the path, found in a
  // case's calls (0: none).
  std::function<int(const std::vector<call_name>& calls)> commit;
  // More to look at in the case's folder once the case is over: a fault's account, or "".
  // before_commit: the neighbour acted before our bytes stood at the path.
  std::function<std::string(const std::string& dir, act a, bool before_commit, const op_report& r)> check;
};

// From here on the calls of this process on the case's files are held one at a time.
inline std::atomic<bool>& armed() {
  static std::atomic<bool> a{false};
  return a;
}
inline void arm() { armed().store(true); }

// ---- Naming the calls ----

inline const char* call_text(long nr) {
  switch (nr) {
#define MOLK_NB_CALL(n) \
  case SYS_##n: return #n;
    MOLK_NB_CALL(openat) MOLK_NB_CALL(open) MOLK_NB_CALL(creat) MOLK_NB_CALL(read) MOLK_NB_CALL(pread64)
    MOLK_NB_CALL(readv) MOLK_NB_CALL(write) MOLK_NB_CALL(pwrite64) MOLK_NB_CALL(writev) MOLK_NB_CALL(fstat)
    MOLK_NB_CALL(newfstatat) MOLK_NB_CALL(stat) MOLK_NB_CALL(lstat) MOLK_NB_CALL(statx) MOLK_NB_CALL(flock)
    MOLK_NB_CALL(fcntl) MOLK_NB_CALL(ftruncate) MOLK_NB_CALL(truncate) MOLK_NB_CALL(renameat2)
    MOLK_NB_CALL(renameat) MOLK_NB_CALL(rename) MOLK_NB_CALL(unlink) MOLK_NB_CALL(unlinkat) MOLK_NB_CALL(fsync)
    MOLK_NB_CALL(fdatasync) MOLK_NB_CALL(close) MOLK_NB_CALL(fchmod) MOLK_NB_CALL(fchmodat) MOLK_NB_CALL(chmod)
    MOLK_NB_CALL(fchown) MOLK_NB_CALL(fchownat) MOLK_NB_CALL(chown) MOLK_NB_CALL(lchown) MOLK_NB_CALL(linkat)
    MOLK_NB_CALL(link) MOLK_NB_CALL(getdents64) MOLK_NB_CALL(lseek) MOLK_NB_CALL(utimensat) MOLK_NB_CALL(access)
    MOLK_NB_CALL(faccessat) MOLK_NB_CALL(faccessat2) MOLK_NB_CALL(mkdir) MOLK_NB_CALL(mkdirat)
    MOLK_NB_CALL(readlink) MOLK_NB_CALL(readlinkat) MOLK_NB_CALL(copy_file_range) MOLK_NB_CALL(sendfile)
    MOLK_NB_CALL(fallocate) MOLK_NB_CALL(symlink) MOLK_NB_CALL(symlinkat) MOLK_NB_CALL(mknodat)
#undef MOLK_NB_CALL
    default: return "?";
  }
}
// The file calls held: every call that opens, reads, writes, looks at, locks, cuts,
// renames, removes, links or changes the rights or owner of a file.
inline const std::vector<long>& file_calls() {
  static const std::vector<long> calls = {
      SYS_openat,  SYS_open,      SYS_creat,     SYS_read,       SYS_pread64,   SYS_readv,      SYS_write,
      SYS_pwrite64, SYS_writev,   SYS_fstat,     SYS_newfstatat, SYS_stat,      SYS_lstat,      SYS_statx,
      SYS_flock,   SYS_fcntl,     SYS_ftruncate, SYS_truncate,   SYS_renameat2, SYS_renameat,   SYS_rename,
      SYS_unlink,  SYS_unlinkat,  SYS_fsync,     SYS_fdatasync,  SYS_close,     SYS_fchmod,     SYS_fchmodat,
      SYS_chmod,   SYS_fchown,    SYS_fchownat,  SYS_chown,      SYS_lchown,    SYS_linkat,     SYS_link,
      SYS_getdents64, SYS_lseek,  SYS_utimensat, SYS_access,     SYS_faccessat, SYS_faccessat2, SYS_mkdir,
      SYS_mkdirat, SYS_readlink,  SYS_readlinkat, SYS_copy_file_range, SYS_sendfile, SYS_fallocate,
      SYS_symlink, SYS_symlinkat, SYS_mknodat};
  return calls;
}

// A string of this process's memory at addr (the held thread's argument).
inline std::string memory_string(uint64_t addr) {
  std::string s;
  if (addr == 0) return s;
  const long page = sysconf(_SC_PAGESIZE);
  while (s.size() < 4096) {
    char buf[256];
    const uint64_t to_page = static_cast<uint64_t>(page) - (addr % static_cast<uint64_t>(page));
    const size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof buf, to_page));
    iovec local{buf, n}, remote{reinterpret_cast<void*>(addr), n};
    if (process_vm_readv(getpid(), &local, 1, &remote, 1, 0) != static_cast<ssize_t>(n)) break;
    const void* end = std::memchr(buf, 0, n);
    if (end) {
      s.append(buf, static_cast<size_t>(static_cast<const char*>(end) - buf));
      break;
    }
    s.append(buf, n);
    addr += n;
  }
  return s;
}
inline std::string descriptor_path(long fd) {
  char buf[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string p(buf, static_cast<size_t>(n));
  if (p.ends_with(" (deleted)")) p.resize(p.size() - 10);
  return p;
}
// The path a call names: at (AT_FDCWD or a folder's descriptor) and a path in memory.
inline std::string path_at(long at, uint64_t addr) {
  std::string p = memory_string(addr);
  if (p.empty() || p[0] == '/') return p;
  const std::string base = static_cast<int>(at) == AT_FDCWD ? std::filesystem::current_path().string() : descriptor_path(at);
  return base + "/" + p;
}
// The name of a file of the case's folder as the table shows it: temporaries as "tmp".
inline std::string shown_name(const std::string& path, const std::string& dir) {
  if (path == dir) return "dir";
  if (!path.starts_with(dir + "/")) return {};
  std::string name = path.substr(dir.size() + 1);
  if (platform_is_temporary_name(name)) return "tmp";
  // The side record of a temporary.
  const std::string_view side = ".appending";
  if (name.size() > 1 + side.size() && name[0] == '.' && name.ends_with(side) &&
      platform_is_temporary_name(name.substr(1, name.size() - 1 - side.size())))
    return ".tmp.appending";
  return name;
}
inline const char* fcntl_text(long cmd) {
  switch (cmd) {
    case F_SETLEASE: return "(SETLEASE)";
    case F_GETLEASE: return "(GETLEASE)";
    case F_SETSIG: return "(SETSIG)";
    case F_GETFL: return "(GETFL)";
    case F_SETFL: return "(SETFL)";
    case F_GETFD: return "(GETFD)";
    case F_SETFD: return "(SETFD)";
    case F_DUPFD_CLOEXEC: return "(DUPFD)";
    case F_OFD_SETLK: return "(OFD_SETLK)";
    case F_OFD_SETLKW: return "(OFD_SETLKW)";
    case F_OFD_GETLK: return "(OFD_GETLK)";
    default: return "";
  }
}
inline const char* flock_text(long op) {
  const bool nb = (op & LOCK_NB) != 0;
  switch (op & ~LOCK_NB) {
    case LOCK_SH: return nb ? "(SH|NB)" : "(SH)";
    case LOCK_EX: return nb ? "(EX|NB)" : "(EX)";
    case LOCK_UN: return "(UN)";
    default: return "";
  }
}
// How the table names the call (its name and the files of dir it is about), or ""
// for a call on no file of dir.
inline std::string describe_call(const seccomp_data& d, const std::string& dir) {
  const auto* a = d.args;
  std::vector<std::string> paths;
  std::string detail;
  auto by_fd = [&](int i) { paths.push_back(descriptor_path(static_cast<long>(a[i]))); };
  auto by_path = [&](int at, int p) {
    const std::string s = memory_string(a[p]);
    if (s.empty() && at >= 0) paths.push_back(descriptor_path(static_cast<long>(a[at])));  // AT_EMPTY_PATH
    else paths.push_back(path_at(at >= 0 ? static_cast<long>(a[at]) : AT_FDCWD, a[p]));
  };
  switch (d.nr) {
    case SYS_openat: case SYS_newfstatat: case SYS_statx: case SYS_unlinkat: case SYS_fchmodat:
    case SYS_fchownat: case SYS_faccessat: case SYS_faccessat2: case SYS_mkdirat: case SYS_readlinkat:
    case SYS_mknodat:
      by_path(0, 1);
      break;
    case SYS_open: case SYS_creat: case SYS_stat: case SYS_lstat: case SYS_truncate: case SYS_unlink:
    case SYS_chmod: case SYS_chown: case SYS_lchown: case SYS_access: case SYS_mkdir: case SYS_readlink:
      by_path(-1, 0);
      break;
    case SYS_rename: case SYS_link: case SYS_symlink:
      by_path(-1, 0);
      by_path(-1, 1);
      break;
    case SYS_renameat: case SYS_renameat2: case SYS_linkat:
      by_path(0, 1);
      by_path(2, 3);
      if (d.nr == SYS_renameat2 && (a[4] & RENAME_EXCHANGE)) detail = "(EXCHANGE)";
      if (d.nr == SYS_renameat2 && (a[4] & RENAME_NOREPLACE)) detail = "(NOREPLACE)";
      break;
    case SYS_symlinkat:
      by_path(1, 2);
      break;
    case SYS_utimensat:
      if (a[1] == 0) by_fd(0);
      else by_path(0, 1);
      break;
    case SYS_copy_file_range: case SYS_sendfile:
      by_fd(0);
      by_fd(1);
      break;
    case SYS_fcntl:
      detail = fcntl_text(static_cast<long>(a[1]));
      by_fd(0);
      break;
    case SYS_flock:
      detail = flock_text(static_cast<long>(a[1]));
      by_fd(0);
      break;
    default:
      by_fd(0);
  }
  std::string names;
  for (const std::string& p : paths) {
    const std::string n = shown_name(p, dir);
    if (n.empty()) continue;
    names += " " + n;
  }
  if (names.empty()) return {};
  return std::string(call_text(d.nr)) + detail + names;
}

// ---- The neighbours ----

inline bool read_all(const std::string& path, std::string& out) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
inline bool write_all(int fd, std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = write(fd, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    s.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
// Writes a file as a user's program leaves it, with the rights and owner given.
inline void make_file(const std::string& path, std::string_view text, mode_t mode = kMode, uid_t uid = kOwner,
                      gid_t gid = kGroup) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  write_all(fd, text);
  fchown(fd, uid, gid);
  fchmod(fd, mode);
  close(fd);
}

// Appends data to the file at path in a process whose files may not grow past `stop`
// bytes of data beyond the file's length: the write is cut there and the process
// ends (SIGXFSZ) at its next write, its side record beside the file, as a full disk
// and a stop leave it. The process shares the caller's memory until it ends (vfork:
// no copy of the caller's page tables, which costs much under the sanitizers); the
// caller is to have no other thread. True when it ended so.
inline bool stop_an_append(const std::string& path, const std::string& data, size_t stop) {
  struct stat st {};
  const rlim_t cap = static_cast<rlim_t>((stat(path.c_str(), &st) == 0 ? st.st_size : 0) + static_cast<off_t>(stop));
  const rlimit no_core{0, 0}, size_cap{cap, cap};
  const pid_t pid = vfork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &size_cap);
    platform_append_file(path, data);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// The act of a neighbour, in a process of the neighbour's own (which holds nothing of
// the test's): a holder says it holds the file (ready) and waits for the word to end
// (end) before it lets go.
inline void neighbour_act(act what, const std::string& path, const std::string& dir, neighbour_report* rep,
                          int ready, int end) {
  auto say_ready = [&] {
    const char c = 'r';
    while (write(ready, &c, 1) < 0 && errno == EINTR) {
    }
  };
  auto wait_end = [&] {
    char c;
    while (read(end, &c, 1) < 0 && errno == EINTR) {
    }
  };
  switch (what) {
    case act::none:
      break;
    case act::append: {
      const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      rep->acted = fd >= 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = fd >= 0 && write_all(fd, kTheirs);
      if (fd >= 0) close(fd);
      break;
    }
    case act::shorter: {
      const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
      rep->acted = fd >= 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = fd >= 0 && write_all(fd, kShort);
      if (fd >= 0) close(fd);
      break;
    }
    case act::same_size: {
      const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
      struct stat st {};
      if (fd >= 0 && fstat(fd, &st) == 0) {
        std::string text(static_cast<size_t>(st.st_size), '\0');
        const ssize_t n = pread(fd, text.data(), text.size(), 0);
        if (n >= 0) {
          text.resize(static_cast<size_t>(n));
          for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          rep->acted = true;
          rep->wrote = pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
          rep->acted_ns = monotonic_ns();
          std::snprintf(rep->wrote_text, sizeof rep->wrote_text, "%s", text.c_str());
          const timespec times[2] = {st.st_atim, st.st_mtim};
          futimens(fd, times);
        }
      }
      if (fd >= 0) close(fd);
      break;
    }
    case act::cut: {
      struct stat st {};
      rep->acted = stat(path.c_str(), &st) == 0 && st.st_size > static_cast<off_t>(kCutAt) &&
                   truncate(path.c_str(), static_cast<off_t>(kCutAt)) == 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = rep->acted;
      break;
    }
    case act::renamed: {
      const std::string other = dir + "/nb-other";
      make_file(other, kOther);
      rep->acted = rename(other.c_str(), path.c_str()) == 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = rep->acted;
      break;
    }
    case act::removed:
      rep->acted = unlink(path.c_str()) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::chmod:
      rep->acted = chmod(path.c_str(), kNeighbourMode) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::chown:
      rep->acted = chown(path.c_str(), kNeighbourOwner, static_cast<gid_t>(-1)) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::chgrp:
      rep->acted = chown(path.c_str(), static_cast<uid_t>(-1), kNeighbourGroup) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::link:
      rep->acted = link(path.c_str(), (dir + "/" + kSecondName).c_str()) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::reader: {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      rep->acted = fd >= 0;
      say_ready();
      wait_end();
      if (fd >= 0) close(fd);
      break;
    }
    case act::writer: {
      const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      rep->acted = fd >= 0;
      say_ready();
      wait_end();
      if (fd >= 0) {
        rep->wrote = write_all(fd, kLate);
        close(fd);
      }
      break;
    }
    case act::lease_back:
    case act::lease_kept: {
      // The kernel asks for the lease back by a signal (blocked in the neighbour's
      // process), read here from a descriptor.
      sigset_t set;
      sigemptyset(&set);
      sigaddset(&set, SIGRTMIN + 1);
      const int sfd = signalfd(-1, &set, SFD_CLOEXEC);
      int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      rep->acted = fd >= 0 && fcntl(fd, F_SETSIG, SIGRTMIN + 1) == 0 && fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
      say_ready();
      pollfd fds[2] = {{end, POLLIN, 0}, {sfd, POLLIN, 0}};
      while (true) {
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents) {
          wait_end();  // the word to end, taken
          break;
        }
        if (fds[1].revents) {
          signalfd_siginfo info;
          if (read(sfd, &info, sizeof info) <= 0) continue;
          if (what == act::lease_back && fd >= 0) {
            fcntl(fd, F_SETLEASE, F_UNLCK);
            close(fd);
            fd = -1;
          }
        }
      }
      if (fd >= 0) close(fd);
      close(sfd);
      break;
    }
    case act::instance_append: {
      int err = 0;
      rep->wrote = platform_append_file(path, kInstance, &err, append_unit::lines);
      rep->err = refusal_of(err);
      rep->acted = true;
      break;
    }
    case act::instance_edit: {
      const edit_result r = platform_edit_file(path, [](std::string& text) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += kInstanceEdit;
        return true;
      });
      rep->wrote = r.written;
      rep->err = refusal_of(r.err);
      rep->acted = true;
      break;
    }
  }
}

// ---- One case: the operation with its k-th call held while the neighbour acts ----

// What a case found.
struct case_result {
  char cell = ' ';      // the table's letter
  double seconds = 0;   // how long the case took
  char what[400] = {};  // a FAULT's account
};

// Limits by build kind: the sanitizers and the counting build run slower.
#if defined(__SANITIZE_ADDRESS__) || defined(MOLK_COVERAGE_BUILD)
inline constexpr int kSlow = 4;
#else
inline constexpr int kSlow = 1;
#endif
inline constexpr double kMarkerSeconds = 20.0 * kSlow;  // a neighbour acts, or shows it waits, within this
inline constexpr double kEndSeconds = 60.0 * kSlow;     // the operation ends within this (else: hung)
// Most an operation waits after the neighbour acted: two bounded lock waits and some.
inline constexpr double kWaitedSeconds = 2.5 * kLockWaitMs / 1000.0 * kSlow;

// True while the process sleeps in a pause of its own (a bounded wait for a lock).
inline bool pausing(pid_t pid) {
  std::ifstream sc("/proc/" + std::to_string(pid) + "/syscall");
  long nr = -1;
  if (!(sc >> nr)) return false;
  return nr == SYS_nanosleep || nr == SYS_clock_nanosleep;
}
inline bool ended(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }
inline double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Memory the case's processes share: what each says of itself, and the trace.
struct shared_case {
  char dir[256] = {};  // the case's folder
  op_report op;
  neighbour_report nb;
  int calls = 0;  // file calls made while armed
  call_name trace[kMaxCalls];
};

// The file's state at the end of a case.
struct final_state {
  bool exists = false;
  struct stat st {};
  std::string text;        // the file's text (and the second file's, after it)
  bool link_exists = false;
  struct stat link_st {};
  std::string link_text;
  std::vector<std::string> temporaries;
  bool side_record = false;
};

inline final_state look_at(const operation& op, const std::string& dir) {
  final_state f;
  const std::string path = dir + "/" + op.file;
  f.exists = lstat(path.c_str(), &f.st) == 0;
  if (f.exists) read_all(path, f.text);
  if (!op.also.empty()) {
    // A rename's target holds the text from the rename on: its rights count.
    std::string more;
    const std::string also = dir + "/" + op.also;
    if (read_all(also, more)) f.text = more + f.text;
    struct stat st {};
    if (lstat(also.c_str(), &st) == 0) {
      f.st = st;
      f.exists = true;
    }
  }
  const std::string second = dir + "/" + kSecondName;
  f.link_exists = lstat(second.c_str(), &f.link_st) == 0;
  if (f.link_exists) read_all(second, f.link_text);
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (platform_is_temporary_name(e.path().filename().string())) f.temporaries.push_back(e.path().filename());
  struct stat st {};
  f.side_record = lstat(platform_side_record_path(path).c_str(), &st) == 0 ||
                  (!op.also.empty() && lstat(platform_side_record_path(dir + "/" + op.also).c_str(), &st) == 0);
  return f;
}

inline bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }
inline size_t count_in(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}
inline std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The refusals that name what the neighbour did (the notice then tells the user the truth).
inline bool names_neighbour(act a, named why) {
  switch (a) {
    case act::none: return false;
    case act::append: case act::shorter:
      return why == named::changed || why == named::held || why == named::replaced || why == named::exists;
    case act::same_size: case act::cut:
      return why == named::changed || why == named::held || why == named::replaced;
    case act::renamed: return why == named::changed || why == named::replaced || why == named::exists;
    case act::removed: return why == named::changed || why == named::replaced || why == named::missing;
    case act::chmod: case act::chown: case act::chgrp: return why == named::changed || why == named::owner;
    case act::link: return why == named::changed;
    case act::reader: case act::writer: case act::lease_back: case act::lease_kept: return why == named::held;
    case act::instance_append: case act::instance_edit: return why == named::busy || why == named::exists;
  }
  return false;
}

// The verdict of one case. after_ours: the neighbour's act took effect after the
// call that put our bytes at the path was made.
inline case_result judge(const operation& op, act a, bool after_ours, const shared_case& sc, int status,
                         bool hung, double waited, const final_state& f, const std::string& more) {
  case_result r;
  std::string faults;
  auto fault = [&](const std::string& what) {
    if (!faults.empty()) faults += "; ";
    faults += what;
  };
  const op_report& rep = sc.op;
  const neighbour_report& nb = sc.nb;
  if (hung) fault("the operation did not end");
  else if (WIFSIGNALED(status)) fault("the operation's process died of signal " + std::to_string(WTERMSIG(status)));
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || rep.state == op_report::not_run)
    fault("the operation did not finish (exit " + std::to_string(WEXITSTATUS(status)) + ")");
  if (rep.fault[0]) fault(rep.fault);
  if (waited > kWaitedSeconds) fault("it waited " + std::to_string(static_cast<int>(waited)) + " s after the neighbour");
  const bool refused = rep.state == op_report::refused;
  if (refused && !names_neighbour(a, rep.err.why))
    fault(std::string("refused with ") + rep.err.text + ", which does not name the " + act_name(a));
  // Every byte the neighbour wrote is in the file.
  if (nb.wrote) {
    if (a == act::append && !has(f.text, kTheirs)) fault("the line it appended is lost");
    if (a == act::shorter && !has(f.text, kShort)) fault("its shorter text is lost");
    if (a == act::same_size && !has(f.text, nb.wrote_text)) fault("its rewrite at the same size is lost");
    if (a == act::renamed && !has(f.text, kOther)) fault("the file it put at the path is lost");
    if (a == act::writer && !has(f.text, kLate)) fault("the line it wrote through its open descriptor is lost");
    if (a == act::instance_append && !has(f.text, kInstance)) fault("the other instance's appended line is lost");
    if (a == act::instance_edit && !has(f.text, kInstanceEdit)) fault("the other instance's edit is lost");
  }
  // What it took away stays away (after a rename of ours, it acted on another file).
  const bool moved_away = after_ours && !op.also.empty();
  if (nb.acted && !moved_away &&
      (a == act::shorter || a == act::renamed || a == act::same_size || (a == act::removed && !after_ours)) &&
      has(f.text, kHeadMark))
    fault("the text it replaced or removed came back");
  if (nb.acted && !moved_away && a == act::cut && has(f.text, kTailMark)) fault("the text it cut came back");
  if (a == act::instance_append || a == act::instance_edit) {
    // Busy (it waited for our lock), or the file it read gone when it would write it.
    if (nb.err.why != named::none && nb.err.why != named::busy && nb.err.why != named::missing)
      fault(std::string("the other instance was refused with ") + nb.err.text);
  }
  // Nothing reported written that is not in the file.
  if (op.writes && rep.state == op_report::done && rep.wrote) {
    const std::string ours = op.makes_copy ? std::string() : kOurs;
    if (!ours.empty() && !has(f.text, ours) && !(takes_away(a) && after_ours))
      fault("reported written, but its line is not in the file");
    if (!ours.empty() && count_in(f.text, ours) > 1) fault("its line is in the file twice");
  }
  if (op.writes && !op.makes_copy && refused && has(f.text, kOurs) && !(a == act::same_size))
    fault("refused, yet its line is in the file");
  // The path names one whole file, with the rights and owner the neighbour set last.
  if (f.exists && !S_ISREG(f.st.st_mode)) fault("the path names no regular file");
  if (!f.exists && op.exists && a != act::removed && !(a == act::renamed && false) && op.also.empty())
    fault("the path names no file");
  if (!f.temporaries.empty()) fault("a temporary is left beside it: " + f.temporaries[0]);
  // (A record beside a file another program removed or replaced names that file alone.)
  if (f.side_record && rep.state == op_report::done && (op.writes || op.settles) && a != act::removed &&
      a != act::renamed)
    fault("its side record is left though it reported done");
  if (f.exists && op.exists && a != act::removed && a != act::renamed) {
    const mode_t mode = a == act::chmod && nb.acted ? kNeighbourMode : kMode;
    const uid_t uid = a == act::chown && nb.acted ? kNeighbourOwner : kOwner;
    const gid_t gid = a == act::chgrp && nb.acted ? kNeighbourGroup : kGroup;
    char buf[160];
    if ((f.st.st_mode & 07777) != mode) {
      std::snprintf(buf, sizeof buf, "the file's rights are %04o, not %04o", f.st.st_mode & 07777, mode);
      fault(buf);
    }
    if (f.st.st_uid != uid || f.st.st_gid != gid) {
      std::snprintf(buf, sizeof buf, "the file's owner is %u:%u, not %u:%u", f.st.st_uid, f.st.st_gid, uid, gid);
      fault(buf);
    }
  }
  // A file with two names: both see the same file, or the operation said why not.
  if (a == act::link && nb.acted && f.exists && f.link_exists && f.link_st.st_ino != f.st.st_ino && !refused &&
      f.link_text != f.text)
    fault("split: its other name keeps another text");
  // What a read gave is a whole text the file held.
  if (op.reads && rep.read_ok) {
    const std::string got(rep.read, static_cast<size_t>(rep.read_len));
    std::string without_late = f.text;
    if (const size_t at = without_late.find(kLate); at != std::string::npos) without_late.erase(at, kLate.size());
    // A dictionary's reader ends a text without a line end with one.
    auto as = [&](const std::string& text) { return got == text || got == text + "\n"; };
    if (!as(kOriginal) && !as(f.text) && !as(without_late)) fault("it read a text the file never held whole");
  }
  if (op.reads && rep.state == op_report::refused && rep.err.why == named::missing && a != act::removed)
    fault("the read failed");
  if (!more.empty()) fault(more);
  if (std::getenv("MOLK_NEIGHBOURS_CASE")) {
    std::string shown = f.text;
    for (char& c : shown)
      if (c == '\n') c = '|';
    std::fprintf(stderr, "state %d err %s wrote %d; neighbour acted %d wrote %d err %s; file: %s\n", rep.state,
                 rep.err.text, rep.wrote, nb.acted, nb.wrote, nb.err.text, shown.c_str());
  }
  if (!faults.empty()) {
    r.cell = 'F';
    std::snprintf(r.what, sizeof r.what, "%s", faults.c_str());
  } else if (rep.state == op_report::refused) {
    r.cell = static_cast<char>(rep.err.why);
  } else if (rep.state == op_report::left) {
    r.cell = 'l';
  } else {
    r.cell = '.';
  }
  return r;
}

// The verdict of a case whose operation and neighbour are done, from its folder and
// what they said.
inline case_result case_verdict(const operation& op, act a, int k, const shared_case* sc, int status, bool hung,
                                double waited) {
  const std::string dir = sc->dir;
  const final_state f = look_at(op, dir);
  // Where the neighbour acted: before or after the call that put our bytes in place.
  std::vector<call_name> calls(sc->trace, sc->trace + std::min(sc->calls, kMaxCalls));
  const int commit = op.commit ? op.commit(calls) : 0;
  const bool after_ours = commit > 0 && sc->nb.acted_ns > calls[static_cast<size_t>(commit - 1)].at_ns;
  const std::string more = op.check ? op.check(dir, a, !after_ours, sc->op) : std::string();
  case_result r = judge(op, a, after_ours, *sc, status, hung, waited, f, more);
  if (k > 0 && sc->calls < k) r.cell = '?';
  return r;
}

// What one case asks: the call held (from 1; 0 for none) and the neighbour acting there.
struct case_ask {
  int k;
  act a;
};

inline void send_byte(int fd, char c) {
  while (write(fd, &c, 1) < 0 && errno == EINTR) {
  }
}
inline bool read_exact(int fd, void* to, size_t n) {
  auto* p = static_cast<char*>(to);
  while (n > 0) {
    const ssize_t got = read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}
// Runs on one processor from here on: a thread that wakes another on the same
// processor costs little, one on another costs much in a virtual machine.
inline void keep_to(int cpu) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  sched_setaffinity(0, sizeof one, &one);
}
// Keeps only the descriptors given (moved to 200, 201, ...) and the standard ones, as
// another program has none of the test's; returns their new numbers.
inline std::vector<int> keep_only(std::initializer_list<int> fds) {
  std::vector<int> kept;
  int to = 200;
  for (int fd : fds) {
    dup2(fd, to);
    kept.push_back(to++);
  }
  close_range(3, 199, 0);
  close_range(static_cast<unsigned>(to), ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  return kept;
}

// The seccomp filter that sends every file call of the thread that installs it to a
// listener; the listener's descriptor, or -1.
inline int listen_to_own_calls() {
  const std::vector<long>& calls = file_calls();
  std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  for (size_t i = 0; i < calls.size(); ++i)
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(calls[i]),
                              static_cast<uint8_t>(calls.size() - i), 0));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
  sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
  return static_cast<int>(syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

// The process that runs the operation, case after case: for each case it makes the
// folder, runs the operation in a thread of its own whose file calls come here first
// (a filter belongs to the thread that installs it, and goes with it), counts and
// names them, and at the k-th says 'h' and waits for 'g'; then says 'c'. A case that
// crashes ends the process, which the test sees.
[[noreturn]] inline void operation_process(const operation& op, const std::vector<case_ask>& asks, shared_case* shared,
                                           int in, int out) {
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  seccomp_notif_sizes sizes{};
  if (syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) _exit(120);
  std::vector<char> req_bytes(sizes.seccomp_notif), resp_bytes(sizes.seccomp_notif_resp);
  auto* req = reinterpret_cast<seccomp_notif*>(req_bytes.data());
  auto* resp = reinterpret_cast<seccomp_notif_resp*>(resp_bytes.data());
  uint64_t index = 0;
  while (read_exact(in, &index, sizeof index)) {
    const case_ask& ask = asks[index];
    shared_case* sc = &shared[index];
    const std::string dir = make_test_folder("molk-neighbours");
    std::snprintf(sc->dir, sizeof sc->dir, "%s", dir.c_str());
    op.set_up(dir);
    armed().store(false);
    std::atomic<int> listener{-1};
    std::thread body([&] {
      const int fd = listen_to_own_calls();
      listener.store(fd < 0 ? -2 : fd);
      if (fd >= 0) op.run(dir, sc->op);
    });
    while (listener.load() == -1) usleep(20);
    const int lfd = listener.load();
    // Its calls are answered until the thread is gone (the listener then hangs up): it
    // makes some of its own as it ends.
    while (lfd >= 0) {
      pollfd fds[1] = {{lfd, POLLIN, 0}};
      if (poll(fds, 1, -1) < 0) continue;
      if (fds[0].revents & POLLIN) {
        std::fill(req_bytes.begin(), req_bytes.end(), 0);
        if (ioctl(lfd, SECCOMP_IOCTL_NOTIF_RECV, req) == 0) {
          if (armed().load()) {
            const std::string name = describe_call(req->data, dir);
            if (!name.empty() && sc->calls < kMaxCalls) {
              const int n = ++sc->calls;
              call_name& c = sc->trace[n - 1];
              c.nr = req->data.nr;
              c.at_ns = monotonic_ns();
              std::snprintf(c.text, sizeof c.text, "%s", name.c_str());
              if (n == ask.k) {
                send_byte(out, 'h');
                char g;
                if (!read_exact(in, &g, 1)) _exit(0);
              }
            }
          }
          std::fill(resp_bytes.begin(), resp_bytes.end(), 0);
          resp->id = req->id;
          resp->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
          ioctl(lfd, SECCOMP_IOCTL_NOTIF_SEND, resp);
        }
        continue;
      }
      if (fds[0].revents & (POLLHUP | POLLERR)) break;
    }
    body.join();
    if (lfd >= 0) close(lfd);
    send_byte(out, lfd >= 0 ? 'c' : 'f');
  }
  end_child(0);
}

// The process of the neighbour, case after case: it reads the act and the case, acts
// on the case's file, and says 'd' when done (a holder 'r' first, then waits for 'e').
[[noreturn]] inline void neighbour_process(const operation& op, shared_case* shared, int in, int out) {
  uint64_t ask[2];
  while (read_exact(in, ask, sizeof ask)) {
    shared_case* sc = &shared[ask[1]];
    const std::string dir = sc->dir;
    neighbour_act(static_cast<act>(ask[0]), dir + "/" + op.file, dir, &sc->nb, out, in);
    send_byte(out, 'd');
  }
  end_child(0);
}

// A pair of processes that runs cases one after another on one processor: the
// operation's and the neighbour's, each started afresh when it died.
struct lane {
  int cpu = 0;
  pid_t operation = -1, neighbour = -1;
  int to_op = -1, from_op = -1, to_nb = -1, from_nb = -1;
  // The case on its way.
  enum phase_t { idle, holding, acting, running, ending } phase = idle;
  long index = -1;
  int status = 0;        // the operation's process's end, when it died in the case
  bool hung = false;
  bool op_done = false;  // it said 'c'
  bool nb_done = true;   // the neighbour said 'd' (or had nothing to do)
  bool nb_ready = false;
  double waited = 0;
  std::chrono::steady_clock::time_point since, began;
};

inline void start_operation_process(const operation& op, const std::vector<case_ask>& asks, shared_case* shared,
                                    lane& l) {
  int to[2], from[2];
  if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0) std::abort();
  l.operation = fork();
  if (l.operation == 0) {
    const std::vector<int> kept = keep_only({to[0], from[1]});
    keep_to(l.cpu);
    operation_process(op, asks, shared, kept[0], kept[1]);
  }
  close(to[0]);
  close(from[1]);
  l.to_op = to[1];
  l.from_op = from[0];
}
inline void start_neighbour_process(const operation& op, shared_case* shared, lane& l) {
  int to[2], from[2];
  if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0) std::abort();
  l.neighbour = fork();
  if (l.neighbour == 0) {
    const std::vector<int> kept = keep_only({to[0], from[1]});
    keep_to(l.cpu);
    // A lease asked back comes as this signal, read from a descriptor by a holder.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGRTMIN + 1);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    neighbour_process(op, shared, kept[0], kept[1]);
  }
  close(to[0]);
  close(from[1]);
  l.to_nb = to[1];
  l.from_nb = from[0];
}
inline void stop_process(pid_t& pid, int& to, int& from, int* status = nullptr) {
  if (to >= 0) close(to);
  if (from >= 0) close(from);
  to = from = -1;
  if (pid > 0) {
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) != pid) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
    }
    if (status) *status = st;
  }
  pid = -1;
}

// Where the threads of a process stand (each one's call and what it waits in), to
// account for an operation that did not end.
inline std::string where_it_waits(pid_t pid) {
  std::string out;
  std::error_code ec;
  for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::string call, wchan;
    read_all(t.path().string() + "/syscall", call);
    read_all(t.path().string() + "/wchan", wchan);
    out += " [" + call.substr(0, call.find(' ')) + " " + wchan + "]";
  }
  return out;
}

// True when a lease held by the process holder is breaking (another program's open waits on it).
inline bool lease_breaking_in(const std::string& locks, pid_t holder) {
  const std::string mark = " " + std::to_string(holder) + " ";
  for (size_t at = locks.find(mark); at != std::string::npos; at = locks.find(mark, at + 1)) {
    const size_t from = locks.rfind('\n', at) + 1;
    const std::string_view line(locks.data() + from, at - from);
    if (line.find("LEASE") != std::string_view::npos && line.find("BREAKING") != std::string_view::npos) return true;
  }
  return false;
}

// Runs the cases on `jobs` lanes; their results in the same order.
inline void run_cases(const operation& op, const std::vector<case_ask>& asks, int jobs, shared_case* shared,
                      case_result* results) {
  signal(SIGPIPE, SIG_IGN);  // a process that died reads no more words
  for (size_t i = 0; i < asks.size(); ++i) {
    new (&shared[i]) shared_case{};
    new (&results[i]) case_result{};
  }
  cpu_set_t allowed;
  std::vector<int> cpus;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
  if (cpus.empty()) cpus.push_back(0);
  // A lane to each processor; one more beside a case that waits (a bounded wait for a
  // lock, kLockWaitMs, takes no turn of a processor), up to `jobs`. Lanes spread over
  // the processors from a place of their own, so that tests run side by side do not
  // all crowd the first ones.
  const size_t most = static_cast<size_t>(std::max(1, std::min<int>(jobs, static_cast<int>(asks.size()))));
  const size_t first = static_cast<size_t>(getpid()) % cpus.size();
  std::vector<lane> lanes;
  lanes.reserve(most);
  auto add_lane = [&] {
    lanes.emplace_back();
    lanes.back().cpu = cpus[(first + lanes.size() - 1) % cpus.size()];
    start_operation_process(op, asks, shared, lanes.back());
    start_neighbour_process(op, shared, lanes.back());
  };
  while (lanes.size() < std::min(most, cpus.size())) add_lane();
  size_t next = 0, finished = 0;
  while (finished < asks.size()) {
    if (lanes.size() < most && next < asks.size() &&
        std::all_of(lanes.begin(), lanes.end(), [](const lane& l) {
          return l.phase == lane::running && seconds_since(l.since) > 0.3;
        }))
      add_lane();
    bool moved = false;
    std::string locks;
    bool locks_read = false;
    for (lane& l : lanes) {
      const double in_phase = seconds_since(l.since);
      auto to = [&](lane::phase_t p) {
        l.phase = p;
        l.since = std::chrono::steady_clock::now();
        moved = true;
      };
      // The operation's process died in the case: a crash of the operation.
      auto op_died = [&] {
        stop_process(l.operation, l.to_op, l.from_op, &l.status);
        start_operation_process(op, asks, shared, l);
        l.op_done = true;
      };
      auto op_word = [&](char* c) {
        pollfd p{l.from_op, POLLIN, 0};
        if (poll(&p, 1, 0) != 1) return false;
        if (read(l.from_op, c, 1) != 1) {
          op_died();
          *c = 0;
        }
        return true;
      };
      auto nb_word = [&](char* c) {
        pollfd p{l.from_nb, POLLIN, 0};
        if (poll(&p, 1, 0) != 1) return false;
        if (read(l.from_nb, c, 1) != 1) {
          // The neighbour's process died: an instance crashed.
          int st = 0;
          stop_process(l.neighbour, l.to_nb, l.from_nb, &st);
          start_neighbour_process(op, shared, l);
          if (l.index >= 0 && WIFSIGNALED(st))
            std::snprintf(shared[l.index].op.fault, sizeof shared[l.index].op.fault,
                          "the other instance died of signal %d", WTERMSIG(st));
          *c = 'd';
        }
        return true;
      };
      char c = 0;
      switch (l.phase) {
        case lane::idle:
          if (next >= asks.size()) break;
          l.index = static_cast<long>(next++);
          l.status = 0;
          l.hung = l.op_done = l.nb_ready = false;
          l.nb_done = true;
          l.waited = 0;
          l.began = std::chrono::steady_clock::now();
          {
            const uint64_t i = static_cast<uint64_t>(l.index);
            if (write(l.to_op, &i, sizeof i) != sizeof i) op_died();
          }
          to(asks[static_cast<size_t>(l.index)].k > 0 ? lane::holding : lane::running);
          break;
        case lane::holding:
          if (op_word(&c)) {
            if (c == 'h') {
              const uint64_t ask[2] = {static_cast<uint64_t>(asks[static_cast<size_t>(l.index)].a),
                                       static_cast<uint64_t>(l.index)};
              l.nb_done = false;
              if (write(l.to_nb, ask, sizeof ask) != sizeof ask) l.nb_done = true;
              to(lane::acting);
            } else {
              l.op_done = true;  // it ended before the call, or died
              to(lane::ending);
            }
          } else if (in_phase > kEndSeconds) {
            l.hung = true;
            op_died();
            to(lane::ending);
          }
          break;
        case lane::acting: {
          // It acted (said so), or it waits on the operation: a lease the operation
          // holds, or a lock (its bounded wait pauses).
          bool acted = in_phase > kMarkerSeconds;
          if (nb_word(&c)) {
            if (c == 'd') l.nb_done = true;
            if (c == 'r') l.nb_ready = true;
            acted = true;
          }
          if (!acted) {
            if (!locks_read) {
              read_all("/proc/locks", locks);
              locks_read = true;
            }
            acted = lease_breaking_in(locks, l.operation) ||
                    (is_instance(asks[static_cast<size_t>(l.index)].a) && pausing(l.neighbour));
          }
          if (!acted) break;
          send_byte(l.to_op, 'g');
          to(lane::running);
          break;
        }
        case lane::running:
          if (!l.nb_done && nb_word(&c)) {
            if (c == 'd') l.nb_done = true;
            moved = true;
          }
          if (op_word(&c)) {
            if (c != 'c') l.op_done = true;
            l.op_done = true;
            l.waited = in_phase;
            if (!l.nb_done && holds_on(asks[static_cast<size_t>(l.index)].a)) send_byte(l.to_nb, 'e');  // it lets go now
            to(lane::ending);
          } else if (in_phase > kEndSeconds) {
            l.hung = true;
            l.waited = in_phase;
            std::snprintf(shared[l.index].op.fault, sizeof shared[l.index].op.fault, "its threads stood at%s",
                          where_it_waits(l.operation).c_str());
            op_died();
            if (!l.nb_done && holds_on(asks[static_cast<size_t>(l.index)].a)) send_byte(l.to_nb, 'e');
            to(lane::ending);
          }
          break;
        case lane::ending:
          if (!l.nb_done) {
            if (nb_word(&c)) {
              if (c == 'r') break;
              l.nb_done = true;
            } else if (in_phase > kEndSeconds) {
              int st = 0;
              stop_process(l.neighbour, l.to_nb, l.from_nb, &st);
              start_neighbour_process(op, shared, l);
              l.nb_done = true;
            } else {
              break;
            }
          }
          {
            const size_t i = static_cast<size_t>(l.index);
            results[i] = case_verdict(op, asks[i].a, asks[i].k, &shared[i], l.status, l.hung, l.waited);
            remove_test_folder(shared[i].dir);
            results[i].seconds = seconds_since(l.began);
            ++finished;
            l.index = -1;
            to(lane::idle);
          }
          break;
      }
    }
    if (moved) continue;
    // Nothing moved: wait for a word of any process; a neighbour that waits on a lease
    // or a lock says nothing, so it is looked at again soon.
    std::vector<pollfd> fds;
    bool looking = false;
    for (const lane& l : lanes) {
      if (l.phase == lane::holding || l.phase == lane::running) fds.push_back({l.from_op, POLLIN, 0});
      if ((l.phase == lane::acting || l.phase == lane::running || l.phase == lane::ending) && !l.nb_done)
        fds.push_back({l.from_nb, POLLIN, 0});
      looking = looking || l.phase == lane::acting;
    }
    poll(fds.data(), fds.size(), looking ? 2 : 100);
  }
  for (lane& l : lanes) {
    close(l.to_op);
    close(l.to_nb);
    l.to_op = l.to_nb = -1;
    int st = 0;
    if (l.operation > 0) waitpid(l.operation, &st, 0);
    if (l.neighbour > 0) waitpid(l.neighbour, &st, 0);
    close(l.from_op);
    close(l.from_nb);
  }
}

// ---- The table ----

// Which cells a build tries: every one, or in the slower builds every `step`-th one
// by a fixed rule (the call's index plus the neighbour's), so that each call and
// each neighbour is still tried.
inline int sample_step() {
#if defined(MOLK_COVERAGE_BUILD)
  return 4;
#elif defined(__SANITIZE_ADDRESS__)
  return 2;
#else
  return 1;
#endif
}
inline bool sampled(int call, int neighbour, int step) { return (call + neighbour) % step == 0; }

struct table {
  std::string op;
  std::vector<call_name> calls;
  std::vector<std::vector<case_result>> cells;  // [call][neighbour]
  int tried = 0;
  std::vector<std::string> faults;
  std::string print() const;
};

inline const char* kLegend =
    "cells: . kept  l left for later (a side record kept)  refused with a notice: b busy, h held open,\n"
    "c changed, r replaced, o owner, n no file, e a file there, x other; F FAULT; - not tried in this build;\n"
    "? call not reached\n";

inline std::string table::print() const {
  std::string out = std::string(kLegend) + op + ": " + std::to_string(calls.size()) + " calls x " + std::to_string(kActCount) +
                    " neighbours, " + std::to_string(tried) + " tried\n";
  char line[256];
  std::snprintf(line, sizeof line, "  %-3s %-44s", "#", "call");
  out += line;
  for (act a : kActs) out += std::string(" ") + act_short(a);
  out += "\n";
  for (size_t i = 0; i < calls.size(); ++i) {
    std::snprintf(line, sizeof line, "  %-3zu %-44.44s", i + 1, calls[i].text);
    out += line;
    for (const case_result& c : cells[i]) out += std::string("  ") + c.cell + " ";
    out += "\n";
  }
  for (const std::string& f : faults) out += "  FAULT " + f + "\n";
  // MOLK_NEIGHBOURS_TIMES=1 adds the seconds the cases of each neighbour took.
  if (std::getenv("MOLK_NEIGHBOURS_TIMES")) {
    out += "  seconds:";
    for (int j = 0; j < kActCount; ++j) {
      double sum = 0;
      for (const auto& row : cells) sum += row[static_cast<size_t>(j)].seconds;
      out += " " + std::string(act_short(kActs[j])) + " " + std::to_string(static_cast<int>(sum));
    }
    out += "\n";
  }
  return out;
}

// Lanes a table runs on: four to a processor at most, as many cases wait (a bounded wait for
// a lock, of kLockWaitMs) and take no turn of it meanwhile.
inline int lanes_to_run() {
  cpu_set_t allowed;
  const int n = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  return 4 * std::max(1, n);
}

// The operation's trace and its table: each call held in turn while each neighbour
// acts, on `jobs` lanes at once.
inline table run_table(const operation& op, int jobs = lanes_to_run()) {
  table t;
  t.op = op.name;
  const int step = sample_step();
  // The trace: the operation alone, nothing held.
  auto* sc0 = static_cast<shared_case*>(
      mmap(nullptr, sizeof(shared_case), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  case_result r0;
  run_cases(op, {{0, act::none}}, 1, sc0, &r0);
  for (int i = 0; i < std::min(sc0->calls, kMaxCalls); ++i) t.calls.push_back(sc0->trace[i]);
  if (r0.cell == 'F') t.faults.push_back(std::string("alone: ") + r0.what);
  munmap(sc0, sizeof(shared_case));
  // Every cell the build tries.
  struct cell_at {
    int call, neighbour;
  };
  std::vector<cell_at> todo;
  // MOLK_NEIGHBOURS_CASE=<call>:<neighbour> tries that cell alone (to look into one).
  const char* only = std::getenv("MOLK_NEIGHBOURS_CASE");
  for (int i = 0; i < static_cast<int>(t.calls.size()); ++i)
    for (int j = 0; j < kActCount; ++j)
      if (only ? std::string(only) == std::to_string(i + 1) + ":" + act_name(kActs[j]) : sampled(i, j, step))
        todo.push_back({i, j});
  t.cells.assign(t.calls.size(), std::vector<case_result>(kActCount));
  for (auto& row : t.cells)
    for (auto& c : row) c.cell = '-';
  const size_t n = todo.size();
  auto* shared = static_cast<shared_case*>(
      mmap(nullptr, sizeof(shared_case) * n + 1, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  std::vector<case_result> results(n);
  std::vector<case_ask> asks;
  for (const cell_at& c : todo) asks.push_back({c.call + 1, kActs[c.neighbour]});
  run_cases(op, asks, jobs, shared, results.data());
  for (size_t i = 0; i < n; ++i) {
    const cell_at c = todo[i];
    t.cells[static_cast<size_t>(c.call)][static_cast<size_t>(c.neighbour)] = results[i];
    ++t.tried;
    if (results[i].cell == 'F')
      t.faults.push_back(std::string("call ") + std::to_string(c.call + 1) + " (" + t.calls[static_cast<size_t>(c.call)].text +
                         ") x " + act_name(kActs[c.neighbour]) + ": " + results[i].what);
  }
  munmap(shared, sizeof(shared_case) * n + 1);
  return t;
}


}  // namespace neighbours
