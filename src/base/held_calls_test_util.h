// Calls of a process held as they are about to be made while the test acts (another
// program opens the file, puts a file at its path, writes it), then made or answered
// with an error value: so a test reaches the moment between a check and the
// replacement of a file, or the middle of a read, and the file systems that cannot
// exchange names.
#pragma once
#include "base/test_only.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#ifdef MOLK_COVERAGE_BUILD
// In a build that counts what runs (make coverage): writes the counts out.
extern "C" void __gcov_dump();
#endif

// Ends a process the test forked (_exit: nothing of the test's own runs again), its
// counts written first in a build that keeps them: what it reached counts as reached.
[[noreturn]] inline void end_child(int status) {
#ifdef MOLK_COVERAGE_BUILD
  __gcov_dump();
#endif
  _exit(status);
}

// The calls that put a file in place: renameat2 (which exchanges names) and rename.
inline const std::vector<long> kReplaceCalls = {SYS_renameat2, SYS_rename, SYS_renameat};

// Runs body in a process of its own, where each of its calls of a number in `calls`
// goes first to on_call(the call's number, its count among calls of that number, from
// 1), in another thread: 0 lets the call be made, an error value is what it returns
// instead. body's value (0 to 255) is the process's exit status, returned here; -1
// when it ended otherwise.
inline int with_calls_held(const std::function<int()>& body, const std::vector<long>& calls,
                           const std::function<int(long call, int n)>& on_call) {
  const pid_t pid = fork();
  if (pid == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    std::atomic<int> listener{-1};
    // Made before the filter, so that its own calls go unheld.
    std::thread answers([&] {
      while (listener.load() < 0) usleep(100);
      seccomp_notif_sizes sizes{};
      if (syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) _exit(120);
      std::vector<char> req_bytes(sizes.seccomp_notif), resp_bytes(sizes.seccomp_notif_resp);
      auto* req = reinterpret_cast<seccomp_notif*>(req_bytes.data());
      auto* resp = reinterpret_cast<seccomp_notif_resp*>(resp_bytes.data());
      std::vector<int> counts(calls.size());
      while (true) {
        std::fill(req_bytes.begin(), req_bytes.end(), 0);
        if (ioctl(listener.load(), SECCOMP_IOCTL_NOTIF_RECV, req) != 0) continue;
        const long call = req->data.nr;
        const size_t at = static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
        const int err = at < calls.size() ? on_call(call, ++counts[at]) : 0;
        std::fill(resp_bytes.begin(), resp_bytes.end(), 0);
        resp->id = req->id;
        resp->error = -err;
        resp->flags = err == 0 ? SECCOMP_USER_NOTIF_FLAG_CONTINUE : 0;
        ioctl(listener.load(), SECCOMP_IOCTL_NOTIF_SEND, resp);
      }
    });
    answers.detach();
    // The call's number, then one test per call held: its number goes to the answers.
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (size_t i = 0; i < calls.size(); ++i)
      filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(calls[i]),
                                static_cast<uint8_t>(calls.size() - i), 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) _exit(121);
    const long fd = syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
    if (fd < 0) _exit(122);
    listener.store(static_cast<int>(fd));
    end_child(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// True once a descriptor of this process other than `held` is open on the file that
// `held` is open on (at most seconds): a thread opened it.
inline bool opened_elsewhere(int held, double seconds) {
  struct stat target {};
  if (fstat(held, &target) != 0) return false;
  for (int i = 0; i < seconds * 1000; ++i) {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
      struct stat st {};
      const int fd = std::atoi(e.path().filename().c_str());
      if (fd != held && fstat(fd, &st) == 0 && st.st_dev == target.st_dev && st.st_ino == target.st_ino) return true;
    }
    usleep(1000);
  }
  return false;
}

// True once a thread of this process other than the caller sleeps in a pause of its
// own (a bounded wait for a lock) (waits at most seconds).
inline bool pausing_elsewhere(double seconds) {
  const std::string me = std::to_string(syscall(SYS_gettid));
  for (int i = 0; i < seconds * 1000; ++i) {
    for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) {
      if (t.path().filename() == me) continue;
      std::ifstream sc(t.path() / "syscall");
      long nr = -1;
      if ((sc >> nr) && (nr == SYS_nanosleep || nr == SYS_clock_nanosleep)) return true;
    }
    usleep(1000);
  }
  return false;
}

// True once the lease on the file of inode ino is breaking (another process's open
// waits on it), as /proc/locks shows it; waits at most seconds.
inline bool lease_breaking(ino_t ino, double seconds) {
  const std::string mark = ":" + std::to_string(ino) + " ";
  for (int i = 0; i < seconds * 1000; ++i) {
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);)
      if (line.find("LEASE") != std::string::npos && line.find("BREAKING") != std::string::npos &&
          line.find(mark) != std::string::npos)
        return true;
    usleep(1000);
  }
  return false;
}

// Another program that opens the file at path for appending and writes line: started
// now, its open waits while the file's lease is held. Its process, to wait for.
inline pid_t append_elsewhere(const std::string& path, const std::string& line) {
  const pid_t pid = fork();
  if (pid == 0) {
    // As another program: none of the descriptors of the process it was forked from,
    // whose lease would then never go.
    close_range(3, ~0U, 0);
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
    _exit(fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1);
  }
  return pid;
}

// True when the process ended with status 0.
inline bool ended_well(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
