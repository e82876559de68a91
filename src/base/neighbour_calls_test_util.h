// The file calls of a thread, held one at a time for the neighbour tables
// (neighbours_test_util.h): the seccomp filter that sends them to a listener, and the
// names the tables give them ("openat f", "renameat2(EXCHANGE) tmp f").
#pragma once
#include "base/test_only.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/shared_files.h"

namespace neighbours {

// One file call of the operation, as the trace names it.
struct call_name {
  long nr = 0;
  long long at_ns = 0;  // when it was made (the monotonic clock)
  char text[96] = {};
};
inline constexpr int kMaxCalls = 256;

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

}  // namespace neighbours
