// The calls that put a file written anew in the place of the old one, each held
// as it is about to be made while the test acts (another program opens the file,
// puts a file at its path), then made or answered with an error value: so the test
// reaches the moment between the check and the replacement, and the file systems
// that cannot exchange names.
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
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// A call that puts a file in place: renameat2 exchanging two names, or a rename.
enum class replace_call { exchange, rename };

// Runs body in a process of its own, where each of its calls that exchange names
// (renameat2, RENAME_EXCHANGE) or rename (rename, renameat) goes first to
// on_call(the call, its number among calls of its kind, from 1), in another thread:
// 0 lets the call be made, an error value is what it returns instead. body's value
// (0 to 255) is the process's exit status, returned here; -1 when it ended otherwise.
inline int with_replace_calls(const std::function<int()>& body,
                              const std::function<int(replace_call call, int n)>& on_call) {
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
      int exchanges = 0, renames = 0;
      while (true) {
        std::fill(req_bytes.begin(), req_bytes.end(), 0);
        if (ioctl(listener.load(), SECCOMP_IOCTL_NOTIF_RECV, req) != 0) continue;
        const bool exchange = req->data.nr == SYS_renameat2;
        const int err = on_call(exchange ? replace_call::exchange : replace_call::rename,
                                exchange ? ++exchanges : ++renames);
        std::fill(resp_bytes.begin(), resp_bytes.end(), 0);
        resp->id = req->id;
        resp->error = -err;
        resp->flags = err == 0 ? SECCOMP_USER_NOTIF_FLAG_CONTINUE : 0;
        ioctl(listener.load(), SECCOMP_IOCTL_NOTIF_SEND, resp);
      }
    });
    answers.detach();
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 5, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[4])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, RENAME_EXCHANGE, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) _exit(121);
    const long fd = syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
    if (fd < 0) _exit(122);
    listener.store(static_cast<int>(fd));
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
