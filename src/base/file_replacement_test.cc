// A file written anew takes the old one's place with the rights and owner the old
// one has at that moment, and never parts a file from its other names.
#include "base/file_replacement.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/file_error_test_util.h"
#include "base/held_calls_test_util.h"
#include "base/owner_test_util.h"
#include "base/shared_files.h"
#include "base/test_folder.h"

namespace {

struct folder : test_files_folder {
  folder() : test_files_folder("molk-file-replacement") {}
};

// Edits the file "list" of the folder (a line added) in a process of its own, whose
// first exchange of names waits until the test's step is done (by this process, as
// root, whatever user the edit runs as): what became of it, as an error code (0: written).
int edit_held_at_exchange(const folder& f, bool as_nobody, const std::function<void()>& step) {
  int at[2], go[2];
  if (pipe(at) != 0 || pipe(go) != 0) return -1;
  int status = -1;
  std::thread editor([&] {
    status = with_calls_held(
        [&] {
          if (as_nobody && (setgid(65534) != 0 || setuid(65534) != 0)) return 254;
          const edit_result r = platform_edit_file(f.path("list"), [](std::string& text) {
            text += "edited\n";
            return true;
          });
          return r.written && !r.err ? 0 : r.err ? error_code(r.err) : 255;
        },
        {SYS_renameat2}, [&](long, int n) {
          char c = 'x';
          if (n == 1 && (write(at[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)) return EXDEV;
          return 0;
        });
  });
  pollfd p{at[0], POLLIN, 0};
  char c = 0;
  if (poll(&p, 1, 20'000) == 1 && read(at[0], &c, 1) == 1) step();
  c = 'g';
  const bool sent = write(go[1], &c, 1) == 1;
  editor.join();
  for (int fd : {at[0], at[1], go[0], go[1]}) close(fd);
  return sent ? status : -1;
}

// Rights, group and owner another program gives the file while the edit stands between
// its check and the replacement are the new file's: none is undone, and a file never
// becomes readable by more users than its owner last allowed. Where this user may not
// give the owner set meanwhile, the edit is refused and the file left as it is.
TEST(FileReplacement, RightsAndOwnerSetWhileTheEditWaitsAreKeptOrTheEditIsRefused) {
  ASSERT_EQ(geteuid(), 0u) << "giving a file to another user takes root";
  struct Case {
    const char* name;
    bool as_nobody;
    std::function<void(const std::string& path)> step;
    std::string owner;  // of the file afterwards
    file_error err;
  };
  const Case cases[] = {
      {"chmod 600", false, [](const std::string& p) { chmod(p.c_str(), 0600); }, "0:0 600", {}},
      {"chgrp", false, [](const std::string& p) { chown(p.c_str(), -1, 65534); }, "0:65534 644", {}},
      {"chown", false, [](const std::string& p) { chown(p.c_str(), 65534, -1); }, "65534:0 644", {}},
      {"chown to a user the editor may not give a file", true, [](const std::string& p) { chown(p.c_str(), 0, -1); },
       "0:65534 666", file_fault::owner},
  };
  for (const Case& c : cases) {
    folder f;
    f.write("list", "one\n");
    ASSERT_EQ(chmod(f.path("list").c_str(), c.as_nobody ? 0666 : 0644), 0);
    if (c.as_nobody) {
      ASSERT_EQ(chown(f.path("list").c_str(), 65534, 65534), 0);
      ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);
    }
    const int status = edit_held_at_exchange(f, c.as_nobody, [&] { c.step(f.path("list")); });
    EXPECT_EQ(error_of_code(status), c.err) << c.name;
    EXPECT_EQ(owner_of(f.path("list")), c.owner) << c.name;
    EXPECT_EQ(f.read("list"), c.err ? "one\n" : "one\nedited\n") << c.name;
    EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.name;
  }
}

// A file with other names (hard links) is never written anew, which would part it from
// them: the edit is refused, said so, and every name keeps the text; so too for a name
// another program adds while the edit waits at its replacement.
TEST(FileReplacement, AFileWithOtherNamesIsNeverPartedFromThem) {
  for (const bool meanwhile : {false, true}) {
    folder f;
    f.write("list", "one\n");
    if (!meanwhile) {
      ASSERT_EQ(link(f.path("list").c_str(), f.path("other").c_str()), 0);
    }
    const auto add_name = [&] { link(f.path("list").c_str(), f.path("other").c_str()); };
    const auto edit = [](std::string& text) {
      text += "edited\n";
      return true;
    };
    const int status = meanwhile ? edit_held_at_exchange(f, false, add_name)
                                 : error_code(platform_edit_file(f.path("list"), edit).err);
    EXPECT_EQ(error_of_code(status), file_fault::linked) << meanwhile;
    EXPECT_EQ(f.read("list"), "one\n") << meanwhile;
    EXPECT_EQ(f.read("other"), "one\n") << meanwhile;
    EXPECT_EQ(platform_file_identity_of(f.path("list")).inode, platform_file_identity_of(f.path("other")).inode);
    EXPECT_EQ(f.names(), (std::vector<std::string>{"list", "other"})) << meanwhile;
  }
}

// An append that made its file, and finds another file put at the path before its
// data went in, takes its bytes back and removes only its own empty file: never the
// other program's file that the path names now.
TEST(FileReplacement, AnAppendThatMadeItsFileNeverRemovesTheOneAnotherProgramPutAtThePath) {
  folder f;
  const int status = with_calls_held(
      [&] {
        file_error err;
        const bool appended = platform_append_file(f.path("log"), "ours\n", &err);
        return !appended && err == file_fault::replaced ? 0 : 1;
      },
      {SYS_write}, [&](long, int n) {
        // Before the first write (the side record's): the file is made and locked.
        if (n == 1) {
          f.write("theirs", "theirs\n");
          std::filesystem::rename(f.path("theirs"), f.path("log"));
        }
        return 0;
      });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(f.read("log"), "theirs\n");
  EXPECT_EQ(f.names(), std::vector<std::string>{"log"});
}

// After a stop, a file's flush to disk waits no later than the stop's deadline: one
// that outlasts it gives the file up (the old one stays, nothing is left beside it),
// one that ends in time writes it, and one that fails says why.
TEST(FileReplacement, AfterAStopTheFlushToDiskKeepsToTheStopsDeadline) {
  struct Case {
    const char* name;
    int flush;  // what the flush does: 0 ends at once, -1 outlasts the deadline, else fails with it
    file_error err;
    const char* after;
  };
  const Case cases[] = {
      {"a flush that ends at once", 0, {}, "one\nedited\n"},
      {"a flush that outlasts the deadline", -1, file_fault::stopped, "one\n"},
      {"a flush that fails", EIO, file_error::from_system(EIO), "one\n"},
  };
  for (const Case& c : cases) {
    folder f;
    f.write("list", "one\n");
    const int status = with_calls_held(
        [&] {
          platform_catch_stops();
          std::raise(SIGTERM);  // noted, as a signal that comes while the program works
          const auto from = std::chrono::steady_clock::now();
          const edit_result r = platform_edit_file(f.path("list"), [](std::string& text) {
            text += "edited\n";
            return true;
          });
          // Within the deadline, and well before the flush held would have ended.
          if (std::chrono::steady_clock::now() - from > std::chrono::milliseconds(4 * kStopDeadlineMs)) return 250;
          return r.written ? 0 : r.err ? error_code(r.err) : 255;
        },
        {SYS_fsync}, [&](long, int) {
          if (c.flush >= 0) return c.flush;
          sleep(8 * kStopDeadlineMs / 1000);
          return 0;
        });
    EXPECT_EQ(error_of_code(status), c.err) << c.name << " " << status;
    EXPECT_EQ(f.read("list"), c.after) << c.name;
    EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.name;
  }
}

}  // namespace
