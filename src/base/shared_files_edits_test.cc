// Whole-file edits and the memo of busy files: an edit writes back only a text it
// read whole from the file still at the path, and a lock waited for in vain is
// waited for once within a memo.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/byte_buffer.h"
#include "base/file_error_test_util.h"
#include "base/platform.h"
#include "base/held_calls_test_util.h"
#include "base/owner_test_util.h"
#include "base/shared_files.h"
#include "base/stopped_append_test_util.h"
#include "base/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct folder : test_files_folder {
  folder() : test_files_folder("molk-shared-edits") {}
};

// Rewrites a file in place as cp or an editor saving in place does: the same inode,
// opened for writing, cut, and written anew.
void rewrite_in_place(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(fd);
}

// An edit that adds a line to what it reads, counting its runs.
struct adding_edit {
  int runs = 0;
  std::function<void()> meanwhile;  // what another program does while each run edits
  bool operator()(std::string& text) {
    ++runs;
    if (meanwhile) meanwhile();
    text += "edited\n";
    return true;
  }
};

edit_result edit_with(const std::string& path, adding_edit& e) {
  return platform_edit_file(path, [&](std::string& text) { return e(text); });
}

TEST(SharedFileEdits, AnEditWritesItsTextInThePlaceOfTheFileItReadOrWritesNothing) {
  folder f;
  f.write("list", "first\n");
  ASSERT_EQ(chmod(f.path("list").c_str(), 0640), 0);
  adding_edit e;
  edit_result r = edit_with(f.path("list"), e);
  EXPECT_TRUE(r.written);
  EXPECT_TRUE(r.edited);
  EXPECT_EQ(f.read("list"), "first\nedited\n");
  EXPECT_EQ(fs::status(f.path("list")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // An edit that keeps the file writes nothing, and says no failure.
  r = platform_edit_file(f.path("list"), [](std::string&) { return false; });
  EXPECT_FALSE(r.written);
  EXPECT_TRUE(r.edited);
  EXPECT_FALSE(r.err);
  // A missing file is an empty text and is made; a link is not followed.
  adding_edit fresh;
  EXPECT_TRUE(edit_with(f.path("new"), fresh).written);
  EXPECT_EQ(f.read("new"), "edited\n");
  fs::create_symlink(f.path("list"), f.path("link"));
  adding_edit linked;
  r = edit_with(f.path("link"), linked);
  EXPECT_EQ(r.err, file_fault::link);
  EXPECT_EQ(linked.runs, 0);
  EXPECT_EQ(f.read("list"), "first\nedited\n");
  EXPECT_EQ(f.names(), (std::vector<std::string>{"link", "list", "new"}));
}

TEST(SharedFileEdits, AFileChangedWhileTheEditRanIsReadAgainAndTheEditMadeOnIt) {
  std::thread later;  // what another program does a while after the edit ran
  struct Case {
    const char* name;
    const char* before;  // null: no file
    std::function<void(const folder&)> change;
    const char* changed;  // what the change leaves
  };
  const Case cases[] = {
      {"cut to half in place, the rest written on", "one\ntwo\nthree\n",
       [](const folder& f) { rewrite_in_place(f.path("list"), "one\ntwo\nthree\nfour\n"); }, "one\ntwo\nthree\nfour\n"},
      {"rewritten in place to the same length", "one\n",
       [](const folder& f) { rewrite_in_place(f.path("list"), "two\n"); }, "two\n"},
      {"appended to by hand", "one\n",
       [](const folder& f) { std::ofstream(f.path("list"), std::ios::app) << "hand\n"; }, "one\nhand\n"},
      {"replaced by a rename", "one\n",
       [](const folder& f) {
         f.write("copy", "restored\n");
         fs::rename(f.path("copy"), f.path("list"));
       },
       "restored\n"},
      {"made meanwhile", nullptr, [](const folder& f) { f.write("list", "made\n"); }, "made\n"},
      // Opened for the check, the old file's lock waited for while another file is put
      // at the path: the file locked is no longer the one there.
      {"replaced by a rename while the check waits for the lock", "one\n",
       [&later](const folder& f) {
         const int held = open(f.path("list").c_str(), O_RDONLY);
         flock(held, LOCK_EX);
         later = std::thread([&f, held] {
           pausing_elsewhere(20);  // the check waits for the old file's lock
           f.write("copy", "restored\n");
           fs::rename(f.path("copy"), f.path("list"));
           close(held);
         });
       },
       "restored\n"},
  };
  for (const Case& c : cases) {
    folder f;
    if (c.before) f.write("list", c.before);
    adding_edit e;
    e.meanwhile = [&] {
      if (e.runs == 1) c.change(f);
    };
    const edit_result r = edit_with(f.path("list"), e);
    if (later.joinable()) later.join();
    EXPECT_TRUE(r.written) << c.name << " " << file_error_text(r.err);
    EXPECT_EQ(e.runs, 2) << c.name;
    EXPECT_EQ(f.read("list"), std::string(c.changed) + "edited\n") << c.name;
    EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.name;
  }
}

TEST(SharedFileEdits, AFileChangedAgainByTheSecondCheckIsLeftAsTheOtherProgramLeftIt) {
  folder f;
  f.write("list", "one\n");
  adding_edit e;
  e.meanwhile = [&] { rewrite_in_place(f.path("list"), "changed " + std::to_string(e.runs) + "\n"); };
  const edit_result r = edit_with(f.path("list"), e);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.err, file_fault::changed);
  EXPECT_EQ(e.runs, 2);
  EXPECT_EQ(f.read("list"), "changed 2\n");
  EXPECT_EQ(f.names(), std::vector<std::string>{"list"});
}

// What at_call does as a held call (see with_calls_held) is about to be made: 0 lets it
// be made, an error value is what it returns instead. Another program it starts
// meanwhile goes to *other.
using at_held_call = std::function<int(long call, int n, pid_t* other)>;

// The edit of the file "list" of the folder in a process of its own whose calls are
// held (with_calls_held); what became of it, and the runs of the edit. Another
// program at_call starts is waited for before the process ends, and must end well.
struct held_edit {
  edit_result r;
  int runs = 0;
  bool ran = false;  // the process ended as it should
};
held_edit edit_with_calls_held(const folder& f, const std::vector<long>& calls, const at_held_call& at_call) {
  int result[2];
  held_edit out;
  if (pipe(result) != 0) return out;
  pid_t other = -1;
  const int status = with_calls_held(
      [&] {
        adding_edit e;
        const edit_result r = edit_with(f.path("list"), e);
        const int sent[3] = {r.written, error_code(r.err), e.runs};
        if (write(result[1], sent, sizeof sent) != static_cast<ssize_t>(sizeof sent)) return 1;
        return other < 0 || ended_well(other) ? 0 : 2;
      },
      calls, [&](long call, int n) { return at_call(call, n, &other); });
  close(result[1]);
  int got[3] = {};
  out.ran = read(result[0], got, sizeof got) == static_cast<ssize_t>(sizeof got) && status == 0;
  close(result[0]);
  out.r.written = got[0] != 0;
  out.r.err = error_of_code(got[1]);
  out.runs = got[2];
  return out;
}

// A step the test could not take fails the call held with a value no case expects.
constexpr int kStepFailed = EXDEV;

// The new file takes the old one's place in one step, the two names exchanged, and the
// file put aside is looked at: another program that opened it between the check and
// the exchange (its open waiting on the lease) keeps its line, written into the file
// put back at the path, and the edit is refused as held open; a file put at the path
// by a rename meanwhile is put back and edited, as one changed before the check. Where
// names cannot be exchanged, a rename puts the file in place; any other failure writes
// nothing and leaves no temporary behind.
TEST(SharedFileEdits, TheNewFileTakesTheOldOnesPlaceInOneStepOrNotAtAll) {
  const std::string line = "a line another program appends\n";
  struct Case {
    const char* name;
    std::function<at_held_call(const folder& f)> at_call;
    bool written;
    file_error err;
    int runs;
    std::string after;
    std::string kept = {};  // what is kept beside the path ("list-(kept)"), if anything
  };
  // Another program opens the file at the first exchange; the second, the one back, gives back_err.
  auto opened_at_first_exchange = [line](int back_err) {
    return [line, back_err](const folder& f) -> at_held_call {
      return [&f, line, back_err](long call, int n, pid_t* other) {
        if (call != SYS_renameat2 || n > 2) return 0;
        if (n == 2) return back_err;
        *other = append_elsewhere(f.path("list"), line);
        // The check is over, the names not yet exchanged: the file at the path is the old one.
        const ino_t old = static_cast<ino_t>(platform_file_identity_of(f.path("list")).inode);
        return lease_breaking(old, 20) ? 0 : kStepFailed;
      };
    };
  };
  auto put_by_rename = [](const folder& f) -> at_held_call {
    return [&f](long call, int n, pid_t*) {
      if (call != SYS_renameat2 || n != 1) return 0;
      f.write("copy", "restored\n");
      return rename(f.path("copy").c_str(), f.path("list").c_str()) == 0 ? 0 : kStepFailed;
    };
  };
  // Another file put at the path by a rename at the first exchange; at the second, the
  // one back, the exchange gives back_err, or (back_err 0) the path is removed first.
  auto put_then_back = [](int back_err) {
    return [back_err](const folder& f) -> at_held_call {
      return [&f, back_err](long call, int n, pid_t*) {
        if (call != SYS_renameat2 || n > 2) return 0;
        if (n == 2) return back_err != 0 ? back_err : unlink(f.path("list").c_str()) == 0 ? 0 : kStepFailed;
        f.write("copy", "restored\n");
        return rename(f.path("copy").c_str(), f.path("list").c_str()) == 0 ? 0 : kStepFailed;
      };
    };
  };
  // Names cannot be exchanged; another program opens the file for appending and writes
  // a line as the rename is about to be made.
  auto opened_before_rename = [line](const folder& f) -> at_held_call {
    return [&f, line](long call, int, pid_t* other) {
      if (call == SYS_renameat2) return EINVAL;
      *other = append_elsewhere(f.path("list"), line);
      const ino_t old = static_cast<ino_t>(platform_file_identity_of(f.path("list")).inode);
      return lease_breaking(old, 20) ? 0 : kStepFailed;
    };
  };
  // The exchange gives exchange_err, a rename rename_err.
  auto exchange_fails = [](int exchange_err, int rename_err) {
    return [=](const folder&) -> at_held_call {
      return [=](long call, int, pid_t*) { return call == SYS_renameat2 ? exchange_err : rename_err; };
    };
  };
  const Case cases[] = {
      {"another program opens the file for appending and writes a line", opened_at_first_exchange(0), false,
       file_fault::held, 1, "one\n" + line},
      {"another file put at the path by a rename", put_by_rename, true, {}, 2, "restored\nedited\n"},
      // The names stay as the exchange left them: the file put aside, with the line, is
      // kept beside the path, never removed.
      {"the names not exchanged back", opened_at_first_exchange(EIO), false, file_fault::kept, 1, "one\nedited\n",
       "one\n" + line},
      {"a file system without the exchange", exchange_fails(EINVAL, 0), true, {}, 1, "one\nedited\n"},
      {"a kernel without the exchange", exchange_fails(ENOSYS, 0), true, {}, 1, "one\nedited\n"},
      {"a sandbox that refuses the exchange", exchange_fails(EPERM, 0), true, {}, 1, "one\nedited\n"},
      // The rename puts the file in place; the line went into the file replaced, and that is said.
      {"another program opens the file where names cannot be exchanged", opened_before_rename, true,
       file_fault::lost, 1, "one\nedited\n"},
      // Another program's file put at the path meanwhile is never removed: back at the
      // path when it is free (and edited), else kept beside it.
      {"another file put at the path, the path removed before the names go back", put_then_back(0), true, {}, 2,
       "restored\nedited\n"},
      {"another file put at the path, the names not exchanged back", put_then_back(EIO), false, file_fault::kept, 1,
       "one\nedited\n", "restored\n"},
      {"the exchange failing", exchange_fails(EIO, 0), false, file_error::from_system(EIO), 1, "one\n"},
      {"the rename failing where names cannot be exchanged", exchange_fails(EINVAL, EIO), false,
       file_error::from_system(EIO), 1, "one\n"},
  };
  for (const Case& c : cases) {
    folder f;
    f.write("list", "one\n");
    const held_edit e = edit_with_calls_held(f, kReplaceCalls, c.at_call(f));
    ASSERT_TRUE(e.ran) << c.name;
    EXPECT_EQ(e.r.written, c.written) << c.name;
    EXPECT_EQ(e.r.err, c.err) << c.name << ": " << file_error_text(e.r.err);
    EXPECT_EQ(e.runs, c.runs) << c.name;
    EXPECT_EQ(f.read("list"), c.after) << c.name;
    if (c.kept.empty()) {
      EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.name;
    } else {
      EXPECT_EQ(f.names(), (std::vector<std::string>{"list", "list-(kept)"})) << c.name;
      EXPECT_EQ(f.read("list-(kept)"), c.kept) << c.name;
    }
  }
}

// A file that another program holds open for writing while the edit reads it is not
// edited, and the refusal says it is held open; one that another program writes
// under every read is not edited either, and said to be changed.
TEST(SharedFileEdits, AFileHeldOpenOrWrittenUnderTheReadIsRefusedForWhatItIs) {
  struct Case {
    const char* name;
    bool held_open;  // else written at every read
    file_error err;
  };
  const Case cases[] = {{"held open for writing", true, file_fault::held},
                        {"written at every read", false, file_fault::changed}};
  for (const Case& c : cases) {
    folder f;
    f.write("list", "one\n");
    const int held = c.held_open ? open(f.path("list").c_str(), O_WRONLY | O_APPEND) : -1;
    // Each read of the file's bytes (pread) is preceded by a byte another program appends.
    const held_edit e = edit_with_calls_held(f, {SYS_pread64}, [&](long, int, pid_t*) {
      if (c.held_open) return 0;
      std::ofstream(f.path("list"), std::ios::binary | std::ios::app) << '+';
      return 0;
    });
    if (held >= 0) close(held);
    ASSERT_TRUE(e.ran) << c.name;
    EXPECT_FALSE(e.r.written) << c.name;
    EXPECT_EQ(e.r.err, c.err) << c.name << ": " << file_error_text(e.r.err);
    EXPECT_EQ(e.runs, 0) << c.name;
    // As it was, and what the other program appended.
    const std::string after = f.read("list");
    EXPECT_EQ(after.substr(0, 4), "one\n") << c.name;
    EXPECT_EQ(after.find_first_not_of('+', 4), std::string::npos) << c.name;
    EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.name;
  }
}

TEST(SharedFileEdits, AWholeReadGivesTheFileAsItsLastWholeAppendLeftIt) {
  folder f;
  // Longer than the side record of the append: the cap that stops it lets the record be written.
  const std::string before = "one\n" + std::string(30'000, '-') + "\n";
  f.write("list", before);
  ASSERT_TRUE(append_stopped_at(f.path("list"), std::string(20'000, 'x'), 9'000));
  ASSERT_EQ(fs::file_size(f.path("list")), before.size() + 9'000);
  ASSERT_TRUE(fs::exists(platform_side_record_path(f.path("list"))));
  // The bytes the stopped append left are not read; the identity is the file's as it stands.
  std::string text;
  platform_file_identity id;
  ASSERT_FALSE(platform_read_whole(f.path("list"), text, SIZE_MAX, &id));
  EXPECT_EQ(text, before);
  EXPECT_EQ(id, platform_file_identity_of(f.path("list")));
  byte_buffer bytes;
  ASSERT_FALSE(platform_read_whole(f.path("list"), bytes));
  EXPECT_EQ(bytes.view(), before);
  // Read no further than asked, and a missing file is no text.
  ASSERT_FALSE(platform_read_whole(f.path("list"), text, 2));
  EXPECT_EQ(text, "on");
  EXPECT_EQ(platform_read_whole(f.path("none"), text), file_error::from_system(ENOENT));
  EXPECT_TRUE(text.empty());
}

// The side record a stopped append left beside the file `name` of the folder, in the
// form of this program ("molk append 4", noting the file as it stands now) or of an
// older one (3): a write that fell short noted at `at`, `written` bytes (-1 -1: none),
// the append starting at `start` with `bytes`.
void leave_record(const folder& f, const std::string& name, int form, long long at, long long written,
                  long long start, const std::string& bytes) {
  char note[64];
  std::snprintf(note, sizeof note, "%020lld %020lld\n", at, written);
  std::string record = "molk append " + std::to_string(form) + "\n" + note + std::to_string(start) + " " +
                       std::to_string(bytes.size()) + " 0\n";
  if (form == 4) {
    const platform_file_identity id = platform_file_identity_of(f.path(name));
    record += std::to_string(id.device) + " " + std::to_string(id.inode) + " " + std::to_string(start) + " " +
              std::to_string(id.mtime_ns) + " " + std::to_string(id.ctime_ns) + "\n";
  }
  f.write("." + name + ".appending", record + name + "\n" + bytes);
}

// An edit of a file a stopped append left bytes in edits the text settling leaves: a
// write that fell short (2 bytes of "XXYY\n" at 4) taken out from among others' bytes
// (b) or cut from the end (a), an append cut by a stop cut back (a); bytes not ours
// (c) are kept. The record goes with the edit, in this program's form or an older one's.
TEST(SharedFileEdits, AnEditOfAFileAStopLeftBytesInEditsTheSettledText) {
  struct Case {
    const char* name;
    const char* file;
    long long at, written;  // the note of a write that fell short
    const char* after;
  };
  const Case cases[] = {
      {"a write that fell short, others' bytes after it", "aaa\nXXbbb\n", 4, 2, "aaa\nbbb\nccc\n"},
      {"a write that fell short, the file's last bytes", "aaa\nXX", 4, 2, "aaa\nccc\n"},
      {"a stopped append, the file's last bytes", "aaa\nXXY", -1, -1, "aaa\nccc\n"},
      {"bytes that are not ours", "aaa\nXYbbb\n", 4, 2, "aaa\nXYbbb\nccc\n"},
  };
  for (int form : {3, 4})
    for (const Case& c : cases) {
      folder f;
      f.write("list", c.file);
      leave_record(f, "list", form, c.at, c.written, 4, "XXYY\n");
      const edit_result r = platform_edit_file(f.path("list"), [](std::string& text) {
        text += "ccc\n";
        return true;
      });
      EXPECT_TRUE(r.written) << c.name << " " << form << " " << file_error_text(r.err);
      EXPECT_EQ(f.read("list"), c.after) << c.name << " " << form;
      EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.name << " " << form;
    }
}

// A change within the file system's tick of the read can leave the file's times as
// read: the check then compares the bytes read ("racy", as git says). The times are
// held equal here by giving the check the file's identity as it stands after the change.
TEST(SharedFileEdits, ARacyReadIsCheckedByItsBytesWhenTheTimesAreHeldEqual) {
  folder f;
  f.write("list", "one\n");
  const int fd = open(f.path("list").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  const platform_file_identity before = platform_identity_of_descriptor(fd);
  timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long read_ns = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
  rewrite_in_place(f.path("list"), "two\n");  // the same length
  const platform_file_identity same = platform_identity_of_descriptor(fd);
  ASSERT_TRUE(platform_racy_read(same, read_ns));
  EXPECT_FALSE(platform_unchanged_since_read(fd, same, read_ns, "one\n"));
  EXPECT_TRUE(platform_unchanged_since_read(fd, same, read_ns, "two\n"));
  // Our bytes of a write that fell short ("w" at 1) are passed over: the text read
  // left them out, and the side record tells them.
  EXPECT_TRUE(platform_unchanged_since_read(fd, same, read_ns, "to\n", 1, 1));
  EXPECT_FALSE(platform_unchanged_since_read(fd, same, read_ns, "tw\n", 1, 1));
  EXPECT_FALSE(platform_unchanged_since_read(fd, same, read_ns, "wo\n", 1, 1));
  // Times that moved tell the change without the bytes.
  EXPECT_FALSE(platform_unchanged_since_read(fd, before, read_ns, "two\n"));
  // Read a while after the last change, the times are trusted: nothing else is looked at.
  const long long changed = std::max(same.mtime_ns, same.ctime_ns);
  EXPECT_FALSE(platform_racy_read(same, changed + 1'000'000'000LL));
  EXPECT_TRUE(platform_unchanged_since_read(fd, same, changed + 1'000'000'000LL, ""));
  close(fd);
  // The tick: two clock ticks of 10 ms where times are fine, two FAT steps of 2 s where
  // they are whole seconds.
  struct Case {
    long long ns;     // the file's times past a whole second
    long long after;  // the read that far after them
    bool racy;
  };
  const Case cases[] = {{7, 19'999'999, true}, {7, 20'000'000, false}, {0, 3'999'999'999, true},
                        {0, 4'000'000'000, false}};
  for (const Case& c : cases) {
    platform_file_identity file = same;
    file.mtime_ns = file.ctime_ns = 1'700'000'000'000'000'000LL + c.ns;
    EXPECT_EQ(platform_racy_read(file, file.mtime_ns + c.after), c.racy) << c.ns << " " << c.after;
  }
}

// What a process of the user nobody (no group of root's kept) returns of what: its
// value, or -1 when it could not become nobody.
int as_nobody(const std::function<int()>& what) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int value = -1;
    if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0) value = what();
    _exit(write(fds[1], &value, sizeof value) == sizeof value ? 0 : 1);
  }
  close(fds[1]);
  int value = -1;
  if (read(fds[0], &value, sizeof value) != sizeof value) value = -1;
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return value;
}


// Whose files the owner tests use, and who makes the new file.
struct owner_case {
  const char* what;
  unsigned uid, gid, mode;
  bool by_nobody;  // else by root
};
const owner_case kOwnerCases[] = {
    {"nobody's file, by root", 65534, 65534, 02640, false},
    {"root's file in nobody's group, by root", 0, 65534, 0640, false},
    {"root's file, by nobody", 0, 0, 0666, true},
    {"nobody's file in root's group, by nobody", 65534, 0, 0660, true},
};

// Writes "first\n" into the folder's file "list" with the case's owner, group and rights.
bool write_owned_list(const folder& f, const owner_case& c) {
  f.write("list", "first\n");
  return chown(f.path("list").c_str(), c.uid, c.gid) == 0 && chmod(f.path("list").c_str(), c.mode) == 0;
}

// A file written anew keeps its owner, group and rights, each of them (a group alone
// differing too); a user who may not give them (not its owner, or not in its group)
// is refused, the file left as it was and nothing beside it.
TEST(SharedFileEdits, AFileWrittenAnewKeepsItsOwnerOrIsNotWritten) {
  ASSERT_EQ(geteuid(), 0u) << "giving a file to another user takes root";
  for (const owner_case& c : kOwnerCases) {
    folder f;
    ASSERT_TRUE(write_owned_list(f, c)) << c.what;
    const std::string owner = owner_of(f.path("list"));
    const auto edit = [&] {
      adding_edit e;
      return error_code(edit_with(f.path("list"), e).err);
    };
    if (c.by_nobody) {
      ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);  // nobody may write the folder and the file
      EXPECT_EQ(error_of_code(as_nobody(edit)), file_fault::owner) << c.what;
      EXPECT_EQ(f.read("list"), "first\n") << c.what;
    } else {
      EXPECT_EQ(error_of_code(edit()), file_error{}) << c.what;
      EXPECT_EQ(f.read("list"), "first\nedited\n") << c.what;
    }
    EXPECT_EQ(owner_of(f.path("list")), owner) << c.what;
    EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.what;
  }
}

// A copy of a file has its owner, group and rights, or is not made: a user who may
// not give them is refused, and so is a copy of a file gone meanwhile.
TEST(SharedFileEdits, ACopyHasTheOriginalsOwnerGroupAndRightsOrIsNotMade) {
  ASSERT_EQ(geteuid(), 0u) << "giving a file to another user takes root";
  for (const owner_case& c : kOwnerCases) {
    folder f;
    ASSERT_TRUE(write_owned_list(f, c)) << c.what;
    const auto copy = [&] { return error_code(platform_write_copy(f.path("copy"), "first\n", f.path("list"))); };
    if (c.by_nobody) {
      ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);
      EXPECT_EQ(error_of_code(as_nobody(copy)), file_fault::owner) << c.what;
      EXPECT_EQ(f.names(), std::vector<std::string>{"list"}) << c.what;
    } else {
      EXPECT_EQ(error_of_code(copy()), file_error{}) << c.what;
      EXPECT_EQ(f.read("copy"), "first\n") << c.what;
      EXPECT_EQ(owner_of(f.path("copy")), owner_of(f.path("list"))) << c.what;
    }
  }
  folder f;
  EXPECT_EQ(platform_write_copy(f.path("copy"), "first\n", f.path("gone")), file_error::from_system(ENOENT));
  EXPECT_TRUE(f.names().empty());
}

// A new file whose rights cannot be set, or whose owner cannot be given for another
// reason than the user's rights (an I/O error), is a failed write: the file is left as
// it was and nothing is left beside it.
TEST(SharedFileEdits, ANewFileWhoseRightsOrOwnerCannotBeSetIsAFailedWrite) {
  ASSERT_EQ(geteuid(), 0u) << "giving a file to another user takes root";
  struct Case {
    const char* what;
    long call;     // the system call that fails with EIO
    bool anew;     // an edit of a file there, else a new file
    bool others;   // the file is nobody's, so that its owner is given
  };
  const Case cases[] = {
      {"the rights of a file written anew", __NR_fchmod, true, false},
      {"the rights of a new file", __NR_fchmod, false, false},
      {"the owner of a file written anew", __NR_fchown, true, true},
  };
  for (const Case& c : cases) {
    folder f;
    if (c.anew) {
      f.write("list", "first\n");
      if (c.others) {
        ASSERT_EQ(chown(f.path("list").c_str(), 65534, 65534), 0);
      }
    }
    const std::string owner = owner_of(f.path("list"));
    const pid_t pid = fork();
    if (pid == 0) {
      sock_filter filter[] = {
          BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
          BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(c.call), 0, 1),
          BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
          BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      };
      sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
      if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        _exit(255);
      adding_edit e;
      const file_error err = c.anew ? edit_with(f.path("list"), e).err : platform_write_new_file(f.path("list"), "new\n");
      _exit(error_code(err) & 0xff);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    EXPECT_EQ(WEXITSTATUS(status), EIO) << c.what;
    EXPECT_EQ(f.names(), c.anew ? std::vector<std::string>{"list"} : std::vector<std::string>{}) << c.what;
    if (c.anew) {
      EXPECT_EQ(f.read("list"), "first\n") << c.what;
    }
    EXPECT_EQ(owner_of(f.path("list")), owner) << c.what;
  }
}

// A file its owner may write but not read (no read lease can be had on it) is written
// clean all the same, by an edit that reads none of it: the new file put in its place,
// with its owner and rights.
TEST(SharedFileEdits, AFileTheUserMayWriteButNotReadIsWrittenCleanWithoutALease) {
  ASSERT_EQ(geteuid(), 0u) << "acting as another user takes root";
  folder f;
  f.write("list", "old\n");
  ASSERT_EQ(chown(f.path("list").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(f.path("list").c_str(), 0200), 0);
  ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const edit_result r = platform_edit_file(
        f.path("list"),
        [](std::string& text) {
          text = "clean\n";
          return true;
        },
        0);
    end_child(r.written ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(f.read("list"), "clean\n");
  struct stat st {};
  ASSERT_EQ(stat(f.path("list").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0200u);
  EXPECT_EQ(f.names(), std::vector<std::string>{"list"});
}

// Milliseconds that what takes; a bounded wait takes its bound, give or take the clock's step.
constexpr long long kWaited = kLockWaitMs - 10;
long long ms_of(const std::function<void()>& what) {
  const auto from = std::chrono::steady_clock::now();
  what();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from).count();
}

TEST(SharedFileLocks, WithinAMemoALockWaitedForInVainIsOnlyTriedAgainAndItsReadNamedOnce) {
  folder f;
  f.write("dict", "(i.1|s.1)--'a'\n");
  const std::string path = f.path("dict");
  const int held = open(path.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);  // another process's lock, as flock sees it
  platform_busy_memo_begin();
  std::string text;
  EXPECT_GE(ms_of([&] { EXPECT_TRUE(platform_read_file_bytes(path, text)); }), kWaited);
  EXPECT_EQ(text, "(i.1|s.1)--'a'\n");
  EXPECT_EQ(platform_busy_reads_to_say(), std::vector<std::string>{path});
  // Found busy: tried once, by every kind of user of the lock, and the read not named again.
  const long long again = ms_of([&] {
    EXPECT_TRUE(platform_read_file_bytes(path, text));
    file_error err;
    EXPECT_FALSE(platform_append_file(path, "(i.2|s.2)--'b'\n", &err));
    EXPECT_EQ(err, file_fault::busy);
    EXPECT_EQ(platform_edit_file(path, [](std::string&) { return true; }).err, file_fault::busy);
  });
  EXPECT_LT(again, kLockWaitMs / 2);
  EXPECT_TRUE(platform_busy_reads_to_say().empty());
  // Let go meanwhile: taken at the first try.
  close(held);
  file_error err;
  EXPECT_TRUE(platform_append_file(path, "(i.2|s.2)--'b'\n", &err)) << file_error_text(err);
  platform_busy_memo_end();
  EXPECT_EQ(f.read("dict"), "(i.1|s.1)--'a'\n(i.2|s.2)--'b'\n");
  // A memo begun again starts afresh: the lock is waited for once more.
  const int again_held = open(path.c_str(), O_RDONLY);
  ASSERT_EQ(flock(again_held, LOCK_EX), 0);
  platform_busy_memo_begin();
  EXPECT_GE(ms_of([&] { EXPECT_TRUE(platform_read_file_bytes(path, text)); }), kWaited);
  EXPECT_EQ(platform_busy_reads_to_say(), std::vector<std::string>{path});
  platform_busy_memo_end();
  close(again_held);
}

}  // namespace
