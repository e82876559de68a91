// Another program that holds a lease on a file, for the tests of the file layer's
// door: it takes the lease, and when the kernel asks it to let the file go (another
// process's open waits on it) it says so and lets it go at once, or never.
#pragma once
#include "base/test_only.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class lease_holder {
 public:
  enum class gives_back { at_once, never };

  // Takes a lease of type (F_RDLCK, F_WRLCK) on the file at path in a process of its own.
  lease_holder(const std::string& path, int type, gives_back how) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // As another program: none of the test's descriptors, which would stand in the
      // lease's way; its end of the pipe as descriptor 3.
      dup2(fds[1], 3);
      close_range(4, ~0U, 0);
      sigset_t asked;
      sigemptyset(&asked);
      sigaddset(&asked, SIGUSR1);
      sigprocmask(SIG_BLOCK, &asked, nullptr);
      const int fd = open(path.c_str(), type == F_RDLCK ? O_RDONLY : O_RDWR);
      const bool leased = fd >= 0 && fcntl(fd, F_SETSIG, SIGUSR1) == 0 && fcntl(fd, F_SETLEASE, type) == 0;
      if (write(3, leased ? "L" : "F", 1) != 1 || !leased) _exit(1);
      int sig = 0;
      sigwait(&asked, &sig);
      if (how == gives_back::at_once) fcntl(fd, F_SETLEASE, F_UNLCK);
      if (write(3, "A", 1) != 1) _exit(1);
      while (true) pause();
    }
    close(fds[1]);
    from_ = fds[0];
    char c = 0;
    holding_ = pid_ > 0 && read(from_, &c, 1) == 1 && c == 'L';
  }
  ~lease_holder() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (from_ >= 0) close(from_);
  }
  lease_holder(const lease_holder&) = delete;
  lease_holder& operator=(const lease_holder&) = delete;

  // It took the lease.
  bool holding() const { return holding_; }
  // True once the kernel has asked it to let the file go (waits at most seconds).
  bool asked(double seconds) const {
    pollfd p{from_, POLLIN, 0};
    char c = 0;
    return poll(&p, 1, static_cast<int>(seconds * 1000)) == 1 && read(from_, &c, 1) == 1 && c == 'A';
  }

 private:
  pid_t pid_ = -1;
  int from_ = -1;
  bool holding_ = false;
};
