// The one door by which a working file is opened never blocks: an open that meets
// another program's lease waits for it within the bounded wait and a stop's deadline,
// and names the file held when it does not end.
#include "base/file_door.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "base/file_error_test_util.h"
#include "base/held_calls_test_util.h"
#include "base/lease_holder_test_util.h"
#include "base/platform.h"
#include "base/shared_files.h"
#include "base/test_folder.h"

namespace {

struct folder : test_files_folder {
  folder() : test_files_folder("molk-file-door") {}
};

long long ms_of(const std::function<void()>& what) {
  const auto from = std::chrono::steady_clock::now();
  what();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from).count();
}

// A typed error is the file held, never a raw "try again"; the system's others stay
// as they are.
TEST(FileErrors, ATryAgainIsAFileHeldAndEveryOtherErrorKeepsItsValue) {
  EXPECT_FALSE(file_error::from_system(0));
  EXPECT_EQ(file_error::from_system(EAGAIN), file_fault::held);
  EXPECT_EQ(file_error::from_system(EWOULDBLOCK), file_fault::held);
  EXPECT_TRUE(file_error::from_system(EIO).is(EIO));
  EXPECT_FALSE(file_error::from_system(EIO).is(ENOSPC));
  EXPECT_EQ(file_error_text(file_error::from_system(ENOENT)), "No such file or directory");
  EXPECT_EQ(file_error_text(file_fault::held), "held open by another program");
}

// What stands at a working file's path and is no regular file (a named pipe another
// program made there, a folder), and a hand-edited name that leads out of its folder,
// are refused with their reason.
TEST(FileDoor, NoRegularFileAndAPathOutOfItsFolderAreRefusedAtOnce) {
  folder f;
  ASSERT_EQ(mkfifo(f.path("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(f.path("sub"));
  f.write("log", "first\n");
  struct Case {
    const char* name;
    std::string path;
    int flags;
    file_fault fault;
  };
  const Case cases[] = {
      {"a pipe nobody reads, opened to write", f.path("pipe"), O_WRONLY, file_fault::not_regular},
      {"a pipe, opened to read", f.path("pipe"), O_RDONLY, file_fault::not_regular},
      {"a folder, opened to write", f.path("sub"), O_RDWR, file_fault::not_regular},
      {"a '..' part", f.path("sub/../log"), O_RDONLY, file_fault::outside},
  };
  for (const Case& c : cases) {
    file_error err;
    EXPECT_FALSE(open_working_file(c.path, c.flags, true, &err).is_open()) << c.name;
    EXPECT_EQ(err, c.fault) << c.name << ": " << file_error_text(err);
  }
  EXPECT_EQ(f.read("log"), "first\n");
}

// Another program holds a lease and lets it go once the kernel asks: the reader and
// the appender that met it wait for it and do their work, whatever the lease.
TEST(FileDoor, AnOpenThatMeetsALeaseLetGoAtOnceWaitsForIt) {
  ASSERT_EQ(geteuid(), 0u) << "a lease on a file of another program's takes root or the file's owner";
  struct Case {
    const char* name;
    int lease;
    bool append;  // else a read
  };
  const Case cases[] = {
      {"an append meets a read lease", F_RDLCK, true},
      {"an append meets a write lease", F_WRLCK, true},
      {"a read meets a write lease", F_WRLCK, false},
  };
  for (const Case& c : cases) {
    folder f;
    const std::string path = f.write("log", "first\n");
    const lease_holder holder(path, c.lease, lease_holder::gives_back::at_once);
    ASSERT_TRUE(holder.holding()) << c.name;
    if (c.append) {
      file_error err;
      EXPECT_TRUE(platform_append_file(path, "next\n", &err)) << c.name << ": " << file_error_text(err);
      EXPECT_EQ(f.read("log"), "first\nnext\n") << c.name;
    } else {
      std::string text;
      EXPECT_TRUE(platform_read_file_bytes(path, text)) << c.name;
      EXPECT_EQ(text, "first\n") << c.name;
    }
    EXPECT_TRUE(holder.asked(10)) << c.name;
  }
}

// A lease never let go is waited for the bounded time, and then the file is held by
// another program (not "try again", not a forbidden path); within a memo it is not
// waited for again.
TEST(FileDoor, AnOpenThatMeetsALeaseNeverLetGoNamesTheFileHeldAfterTheBoundedWait) {
  ASSERT_EQ(geteuid(), 0u) << "a lease on a file of another program's takes root or the file's owner";
  folder f;
  const std::string path = f.write("log", "first\n");
  {
    const lease_holder holder(path, F_WRLCK, lease_holder::gives_back::never);
    ASSERT_TRUE(holder.holding());
    platform_busy_memo_begin();
    file_error err;
    EXPECT_GE(ms_of([&] { EXPECT_FALSE(platform_append_file(path, "next\n", &err)); }), kLockWaitMs - 10);
    EXPECT_EQ(err, file_fault::held);
    std::string text;
    EXPECT_LT(ms_of([&] { EXPECT_FALSE(platform_read_file_bytes(path, text)); }), kLockWaitMs / 2);
    platform_busy_memo_end();
  }
  EXPECT_EQ(f.read("log"), "first\n");
}

// After a stop the wait for a lease ends by the stop's deadline: the exit never waits
// out another program.
TEST(FileDoor, AStopEndsTheWaitForALeaseByItsDeadline) {
  ASSERT_EQ(geteuid(), 0u) << "a lease on a file of another program's takes root or the file's owner";
  folder f;
  const std::string path = f.write("settings", "first\n");
  const lease_holder holder(path, F_WRLCK, lease_holder::gives_back::never);
  ASSERT_TRUE(holder.holding());
  const pid_t pid = fork();
  if (pid == 0) {
    platform_catch_stops();
    std::raise(SIGTERM);  // noted, as a signal that comes while the program works
    file_error err;
    const long long took = ms_of([&] { platform_append_file(path, "next\n", &err); });
    end_child(err == file_fault::held && took < kLockWaitMs ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// An open interrupted by a signal is made again.
TEST(FileDoor, AnInterruptedOpenIsMadeAgain) {
  folder f;
  const std::string path = f.write("log", "first\n");
  const int status = with_calls_held(
      [&] {
        file_error err;
        const file_descriptor fd = open_working_file(path, O_RDONLY, true, &err);
        return fd.is_open() && !err ? 0 : 1;
      },
      {SYS_openat}, [](long, int n) { return n == 1 ? EINTR : 0; });
  EXPECT_EQ(status, 0);
}

}  // namespace
