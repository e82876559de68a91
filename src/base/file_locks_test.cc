// Instances never break each other's leases: a writer opens a shared file for writing
// only once it holds the file's lock, under which another instance keeps its lease.
#include "base/file_locks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/file_error_test_util.h"
#include "base/held_calls_test_util.h"
#include "base/shared_files.h"
#include "base/test_folder.h"

namespace {

struct folder : test_files_folder {
  folder() : test_files_folder("molk-file-locks") {}
};

// True once a descriptor of this process is open on the file of inode ino (waits at
// most seconds): a thread of it has opened the file.
bool open_here(ino_t ino, double seconds) {
  for (int i = 0; i < seconds * 1000; ++i) {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
      struct stat st {};
      if (stat(e.path().c_str(), &st) == 0 && st.st_ino == ino) return true;
    }
    usleep(1000);
  }
  return false;
}

// One instance edits the file whole and is held between its check and the
// replacement, its lock and its read lease held, while another appends a line: the
// appender waits for the lock without breaking the lease, so the edit is put in place
// and the line goes into the file written anew. Both are done.
TEST(FileLocks, AnAppendWhileAnotherInstanceReplacesTheFileBreaksNoLeaseAndBothAreDone) {
  ASSERT_EQ(geteuid(), 0u) << "a lease on a file of another program's takes root or the file's owner";
  folder f;
  const std::string path = f.write("dict", "one\n");
  const ino_t old = static_cast<ino_t>(platform_file_identity_of(path).inode);
  int at_exchange[2], go[2];
  ASSERT_EQ(pipe(at_exchange), 0);
  ASSERT_EQ(pipe(go), 0);
  int edit_status = -1;
  std::thread editor([&] {
    edit_status = with_calls_held(
        [&] {
          const edit_result r = platform_edit_file(path, [](std::string& text) {
            text += "edited\n";
            return true;
          });
          return r.written ? 0 : r.err ? error_code(r.err) : 255;
        },
        {SYS_renameat2}, [&](long, int n) {
          if (n != 1) return 0;
          // The check is over: the lock and the lease are held. The other instance
          // comes now; the exchange waits for the test's word.
          char c = 'x';
          if (write(at_exchange[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) return EXDEV;
          return 0;
        });
  });
  char c = 0;
  pollfd p{at_exchange[0], POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 20'000), 1) << "the edit never came to its replacement";
  ASSERT_EQ(read(at_exchange[0], &c, 1), 1);
  file_error err;
  bool appended = false;
  std::thread appender([&] { appended = platform_append_file(path, "line\n", &err, append_unit::lines); });
  // The appender waits for the lock, the file not open meanwhile (an open would break
  // the edit's lease); then the edit goes on.
  const bool came = pausing_elsewhere(20) && !open_here(old, 0.001);
  c = 'g';
  EXPECT_EQ(write(go[1], &c, 1), 1);
  appender.join();
  editor.join();
  for (int fd : {at_exchange[0], at_exchange[1], go[0], go[1]}) close(fd);
  EXPECT_TRUE(came) << "the appender never waited for the lock, or kept the file open meanwhile";
  EXPECT_EQ(edit_status, 0) << "the edit was refused: " << file_error_text(error_of_code(edit_status));
  EXPECT_TRUE(appended) << file_error_text(err);
  EXPECT_EQ(f.read("dict"), "one\nedited\nline\n");
}

// A file made meanwhile by another process is opened as it stands; one this user may
// write but not read is locked on its writer; a lock that stays held is busy.
TEST(FileLocks, TheLockIsTakenBeforeTheFileIsOpenedForWritingWhateverStandsAtThePath) {
  folder f;
  const std::string path = f.write("all", "one\n");
  // Made meanwhile: the open that would make it finds it there and opens it.
  const std::string made = f.path("made");
  const int status = with_calls_held(
      [&] {
        file_error err;
        bool created = true;
        const file_descriptor fd = open_locked(made, lock_ask{0, true}, &err, &created);
        return fd.is_open() && !created ? 0 : 1;
      },
      {SYS_openat}, [&](long, int n) {
        if (n == 2) std::ofstream(made) << "made\n";  // before the open that makes it
        return 0;
      });
  EXPECT_EQ(status, 0);
  // Write rights only, for a user who is not root: locked on the descriptor that writes.
  ASSERT_EQ(geteuid(), 0u) << "acting as another user takes root";
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(path.c_str(), 0200), 0);
  ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) end_child(2);
    file_error err;
    const file_descriptor fd = open_locked(path, lock_ask{}, &err);
    end_child(fd.is_open() && (fcntl(fd.get(), F_GETFL) & O_ACCMODE) == O_WRONLY ? 0 : 1);
  }
  int nobody = -1;
  ASSERT_EQ(waitpid(pid, &nobody, 0), pid);
  EXPECT_TRUE(WIFEXITED(nobody) && WEXITSTATUS(nobody) == 0);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  // Held by another process, not waited for: busy.
  const int held = open(path.c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  file_error err;
  EXPECT_FALSE(open_locked(path, lock_ask{0, false, false}, &err).is_open());
  EXPECT_EQ(err, file_fault::busy);
  close(held);
}

}  // namespace
