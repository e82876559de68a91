// An append stopped in the middle of its write, as a full disk and a stop right
// after leave it, for the tests of the shared-files rules.
#pragma once
#include "base/test_only.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "base/platform.h"

// Appends data to the file at path in a process of its own whose files may not grow
// past `stop` bytes of data beyond the file's length: the write is cut there and the
// process ends (SIGXFSZ) at its next write, its side record (written before, shorter
// than the cap) beside the file. True when it ended so.
inline bool append_stopped_at(const std::string& path, const std::string& data, size_t stop) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  const rlim_t cap = static_cast<rlim_t>((ec ? 0 : size) + stop);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit no_core{0, 0}, size_cap{cap, cap};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &size_cap);
    platform_append_file(path, data);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}
