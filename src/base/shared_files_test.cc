#include "base/shared_files.h"
#include "base/stopped_append_test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/byte_buffer.h"
#include "base/file_error_test_util.h"
#include "base/platform.h"
#include "base/held_calls_test_util.h"
#include "base/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string whole(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct folder : test_files_folder {
  folder() : test_files_folder("molk-shared-files") {}
};

// The temporaries a writer left in the folder.
std::vector<std::string> temporaries_of(const folder& f) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.dir))
    if (platform_is_temporary_name(e.path().filename().string())) names.push_back(e.path().filename().string());
  return names;
}

// Replaces the file whole by data, as a whole-file edit that keeps nothing of it.
file_error replace_whole(const std::string& path, const std::string& data) {
  const edit_result r = platform_edit_file(
      path,
      [&](std::string& text) {
        text = data;
        return true;
      },
      0);
  return r.written ? file_error{} : r.err;
}

// The same, the process ending (SIGSYS) as it is about to write into the file itself,
// its side record made: what a stop right before the write, or inside it before its
// first byte, leaves. True when it ended so.
bool append_stopped_before_data(const std::string& path, const std::string& data) {
  const pid_t pid = fork();
  if (pid == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    platform_append_handle h;
    if (platform_append_open(path, true, h)) _exit(1);
    // Any write into the file's descriptor ends the process before it is made.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(h.fd), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      _exit(2);
    platform_append_write(h, data);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

// Longer than the side record of any append stopped here: the size cap that stops
// an append lets its record be written.
const std::string kBefore = "one portrait\n" + std::string(30'000, '-') + "\n";
const std::string kHand = "(i.5|s.5)--'handadded'\n";  // a record someone adds by hand

TEST(SharedFileAppends, AnAppendStoppedMidwayIsCutBackByTheNextAppendOrStart) {
  struct Case {
    bool next_append;  // settled by the next append, else by a start
    std::string after;
  };
  const Case cases[] = {{true, kBefore + "next\n"}, {false, kBefore}};
  for (const Case& c : cases) {
    folder f;
    f.write("all", kBefore);
    ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000));
    ASSERT_EQ(fs::file_size(f.path("all")), kBefore.size() + 9'000);
    ASSERT_TRUE(f.exists(".all.appending"));
    if (c.next_append)
      ASSERT_TRUE(platform_append_file(f.path("all"), "next\n"));
    else
      EXPECT_EQ(platform_settle_appends(f.dir), 1);
    EXPECT_EQ(f.read("all"), c.after) << c.next_append;
    EXPECT_FALSE(f.exists(".all.appending")) << c.next_append;
  }
}

// A record whose lines were spoiled (by hand, or a stop of the machine) tells nothing
// of whose bytes follow the file's old end: a start cuts nothing, and the record goes.
TEST(SharedFileAppends, ARecordWithASpoiledLineCutsNothing) {
  for (int spoiled : {2, 3}) {  // the numbers of the append, the file's identity
    folder f;
    f.write("all", kBefore);
    ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000));
    const std::string stopped = f.read("all");
    std::string record = f.read(".all.appending");
    size_t from = 0;
    for (int line = 0; line < spoiled; ++line) from = record.find('\n', from) + 1;
    const size_t to = record.find('\n', from);
    ASSERT_NE(to, std::string::npos);
    record.replace(from, to - from, std::string(to - from, 'z'));
    f.write(".all.appending", record);
    EXPECT_EQ(platform_settle_appends(f.dir), 1) << spoiled;
    EXPECT_TRUE(f.read("all") == stopped) << spoiled;
    EXPECT_FALSE(f.exists(".all.appending")) << spoiled;
  }
}

TEST(SharedFileAppends, AFileAStoppedAppendMadeIsGoneAfterTheNextStart) {
  folder f;
  ASSERT_TRUE(append_stopped_before_data(f.path("new"), std::string(20'000, 'x')));
  ASSERT_TRUE(f.exists("new"));
  ASSERT_TRUE(f.exists(".new.appending"));
  EXPECT_EQ(platform_settle_appends(f.dir), 1);
  EXPECT_FALSE(f.exists("new"));
  EXPECT_FALSE(f.exists(".new.appending"));
}

TEST(SharedFileAppends, AStartLeavesTheRecordOfAnAppendThatHoldsItsFile) {
  folder f;
  f.write("all", kBefore);
  ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000));
  // Another process appending holds the file's lock: the record may be its own.
  const int held = open(f.path("all").c_str(), O_WRONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  EXPECT_EQ(platform_settle_appends(f.dir), 0);
  EXPECT_EQ(fs::file_size(f.path("all")), kBefore.size() + 9'000);
  EXPECT_TRUE(f.exists(".all.appending"));
  close(held);
  EXPECT_EQ(platform_settle_appends(f.dir), 1);
  EXPECT_EQ(f.read("all"), kBefore);
}

// Bytes that differ from place to place, so that a piece read twice or out of place shows.
std::string bytes_of(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return s;
}

// A change of the file after a stop: one byte of the append, at `At` bytes past its
// start, made different.
template <size_t At>
std::string byte_changed_at(const folder& f, const std::string& before, const std::string&) {
  std::string text = f.read("all");
  text[before.size() + At] ^= 1;
  f.write("all", text);
  return text;
}

// What settling does with the bytes of a stopped append.
enum class settled {
  cut,       // cut back to where the append started: all that follows is a proper prefix of it
  kept,      // every byte kept: none is known to be ours
  ours_out,  // the bytes a write that fell short left taken out, every byte of others kept
};

// A stopped append is cut back only while what follows its start is a prefix of it,
// and a write that fell short has its own bytes taken out, wherever others' bytes
// follow them: a reader at once stops where they start when they are the file's last
// bytes (it reads every byte else), and so does the file at the next append or start.
// A file someone restored, edited or replaced (by a copy of itself too: not the file
// the append began on), or appended to after a stop inside the write, is left as it
// is (every byte read), and the record goes either way.
TEST(SharedFileAppends, AStoppedAppendIsCutBackOnlyWhileWhatFollowsItsStartIsAPrefixOfIt) {
  struct Case {
    const char* name;
    size_t length;  // of the append stopped
    size_t stop;    // bytes of it in the file after the stop
    // What is done to the file after the stop; the file it leaves.
    std::string (*change)(const folder& f, const std::string& before, const std::string& data);
    bool next_append;  // settled by the next append, else by a start
    settled result;
    // The stop came before the write, and the change wrote `stop` bytes of the append
    // as a stop inside the write leaves them: where they end is not noted.
    bool inside_write = false;
  };
  // Each change is given the file's text before the append and the append's bytes.
  auto left = [](const folder& f, const std::string&, const std::string&) { return f.read("all"); };
  auto restored = [](const folder& f, const std::string& before, const std::string&) {
    f.write("all", before + kHand + kHand);  // in place, as cp does
    return f.read("all");
  };
  auto by_hand = [](const folder& f, const std::string&, const std::string&) {
    std::ofstream(f.path("all"), std::ios::binary | std::ios::app) << kHand;
    return f.read("all");
  };
  auto rest = [](const folder& f, const std::string& before, const std::string& data) {
    std::ofstream(f.path("all"), std::ios::binary | std::ios::app) << data.substr(fs::file_size(f.path("all")) - before.size());
    return f.read("all");
  };
  auto replaced = [](const folder& f, const std::string&, const std::string&) {
    EXPECT_EQ(replace_whole(f.path("all"), "written anew\n"), file_error{});
    return std::string("written anew\n");
  };
  auto copied_over = [](const folder& f, const std::string&, const std::string&) {
    f.write("copy", f.read("all"));  // a copy of the file as the stop left it, put in its place
    fs::rename(f.path("copy"), f.path("all"));
    return f.read("all");
  };
  auto record_cut = [](const folder& f, const std::string&, const std::string&) {
    f.write(".all.appending", f.read(".all.appending").substr(0, 18));
    return f.read("all");
  };
  auto other_file = [](const folder& f, const std::string&, const std::string&) {
    std::string record = f.read(".all.appending");
    record.replace(record.find("\nall\n"), 5, "\nother\n");
    f.write(".all.appending", record);
    return f.read("all");
  };
  // One byte of the append changed, inside its second 4 KB past the block's first 64 bytes.
  auto one_byte = byte_changed_at<4096 + 100>;
  const size_t kShort = 3'000, kLong = 600'000, kPiece = size_t{128} << 10;  // kPiece: compared at a time
  const Case cases[] = {
      {"left as it was", kShort, 1'000, left, true, settled::cut},
      {"left as it was, a long append", 20'000, 9'000, left, false, settled::cut},
      {"left as it was, a long append cut inside a block", kLong, 300'123, left, false, settled::cut},
      {"restored in place from a copy with more", kShort, 1'000, restored, false, settled::kept},
      {"restored in place", kShort, 0, restored, true, settled::kept},
      {"a line added by hand", kShort, 1'000, by_hand, false, settled::ours_out},
      {"a line added by hand", kShort, 0, by_hand, true, settled::kept},
      {"a line added by hand after a long append cut early in a block", kLong, 3 * 4096 + 10, by_hand, false,
       settled::ours_out},
      {"a line added by hand in the last part of a block", 6'490, 5'000, by_hand, true, settled::ours_out},
      {"a line added by hand after a stop inside the write", 6'490, 5'000, by_hand, false, settled::kept, true},
      {"left as a stop inside the write left it", 6'490, 5'000, left, false, settled::cut, true},
      {"a byte changed in a whole block past its first 64 bytes", 20'000, 9'000, one_byte, false, settled::kept},
      {"the rest written by another", kShort, 1'000, rest, false, settled::ours_out},
      {"the rest written by another", kLong, 300'123, rest, true, settled::ours_out},
      {"the whole written by another", kShort, 0, rest, false, settled::kept},
      {"replaced", kShort, 1'000, replaced, false, settled::kept},
      {"a copy of it put in its place", kShort, 1'000, copied_over, true, settled::kept},
      {"its record cut while written", kShort, 1'000, record_cut, false, settled::kept},
      {"its record naming another file", kShort, 1'000, other_file, true, settled::kept},
      // The bound of the piece compared at a time, and one byte on either side.
      {"left, one byte short of a piece", 3 * kPiece, kPiece - 1, left, false, settled::cut},
      {"left, a whole piece", 3 * kPiece, kPiece, left, true, settled::cut},
      {"left, one byte past a piece", 3 * kPiece, kPiece + 1, left, false, settled::cut},
      {"by hand, one byte short of a piece", 3 * kPiece, kPiece - 1, by_hand, false, settled::ours_out},
      {"by hand, a whole piece", 3 * kPiece, kPiece, by_hand, true, settled::ours_out},
      {"by hand, one byte past a piece", 3 * kPiece, kPiece + 1, by_hand, false, settled::ours_out},
      {"inside the write, one byte short of a piece", 3 * kPiece, kPiece - 1, left, false, settled::cut, true},
      {"inside the write, a whole piece", 3 * kPiece, kPiece, left, true, settled::cut, true},
      {"inside the write, one byte past a piece", 3 * kPiece, kPiece + 1, left, false, settled::cut, true},
      {"inside the write, by hand past a piece", 3 * kPiece, kPiece + 1, by_hand, true, settled::kept, true},
      // A byte changed inside a piece compared whole, past its head, at its edges and
      // in the piece after it: no longer a prefix of the append, nothing is cut.
      {"a byte changed inside the first whole piece", 3 * kPiece, kPiece + 1'000, byte_changed_at<64 * 1024>, false,
       settled::kept},
      {"a byte changed at the last byte of the first whole piece", 3 * kPiece, kPiece + 1'000,
       byte_changed_at<128 * 1024 - 1>, true, settled::kept},
      {"a byte changed at the first byte after a whole piece", 3 * kPiece, kPiece + 1'000, byte_changed_at<128 * 1024>,
       false, settled::kept},
      {"a byte changed inside the second whole piece", 3 * kPiece, 2 * kPiece + 10, byte_changed_at<128 * 1024 + 100>,
       true, settled::kept},
      // What follows the start is a proper prefix up to one byte short of the append;
      // the whole append with its record still there ended before the record went.
      {"inside the write, all but its last byte", kShort, kShort - 1, left, false, settled::cut, true},
      {"inside the write, the whole append", kShort, kShort, left, true, settled::kept, true},
  };
  const std::string before = kBefore + std::string(kLong, '-') + "\n";
  for (const Case& c : cases) {
    folder f;
    f.write("all", before);
    const std::string data = bytes_of(c.length);
    if (c.inside_write) {
      ASSERT_TRUE(append_stopped_before_data(f.path("all"), data)) << c.name;
      std::ofstream(f.path("all"), std::ios::binary | std::ios::app) << data.substr(0, c.stop);
    } else {
      ASSERT_TRUE(append_stopped_at(f.path("all"), data, c.stop)) << c.name;
    }
    ASSERT_EQ(fs::file_size(f.path("all")), before.size() + c.stop) << c.name;
    const std::string now = c.change(f, before, data);
    const std::string kept = c.result == settled::cut        ? before
                             : c.result == settled::ours_out ? before + now.substr(before.size() + c.stop)
                                                             : now;
    // Before settling, our bytes with others' after them are read as they stand.
    const std::string read_now = c.result == settled::ours_out ? now : kept;
    std::string read;
    ASSERT_TRUE(platform_read_file_bytes(f.path("all"), read)) << c.name;
    EXPECT_TRUE(read == read_now) << c.name;
    byte_buffer in_pieces;
    ASSERT_TRUE(platform_read_file_bytes(f.path("all"), in_pieces, SIZE_MAX, nullptr, [](std::string_view) {}))
        << c.name;
    EXPECT_TRUE(in_pieces.view() == read_now) << c.name;
    if (c.next_append) {
      ASSERT_TRUE(platform_append_file(f.path("all"), "next\n")) << c.name;
      EXPECT_TRUE(f.read("all") == kept + "next\n") << c.name;
    } else {
      platform_settle_appends(f.dir);
      EXPECT_TRUE(f.read("all") == kept) << c.name;
    }
    EXPECT_FALSE(f.exists(".all.appending")) << c.name;
  }
}

// A rename that waited for the lock while another program put the file back in the
// place of a copy settles the file it renames, not the copy it opened first (which,
// another file than the append began on, holds nothing of ours).
TEST(SharedFileAppends, ARenameSettlesTheFileAtThePathNotTheOneItOpenedBeforeTheLock) {
  folder f;
  f.write("all", kBefore);
  ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000));
  const std::string stopped = f.read("all");
  fs::rename(f.path("all"), f.path("aside"));
  f.write("all", stopped);
  const int held = open(f.path("all").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  bool renamed = false;
  std::thread rename([&] { renamed = platform_rename_no_replace(f.path("all"), f.path("moved")); });
  // Once the rename waits for the copy's lock, the file goes back.
  const bool waiting = pausing_elsewhere(20);
  fs::rename(f.path("aside"), f.path("all"));
  close(held);
  rename.join();
  ASSERT_TRUE(waiting);
  ASSERT_TRUE(renamed);
  EXPECT_TRUE(f.read("moved") == kBefore);
  EXPECT_FALSE(f.exists("all"));
  EXPECT_FALSE(f.exists(".all.appending"));
}

// An append waiting for the lock while the file is replaced goes to the new file; a
// side record that cannot be made refuses the append.
TEST(SharedFileAppends, AnAppendGoesToTheFileAtThePathWithItsSideRecordOrNowhere) {
  folder f;
  f.write("all", kBefore);
  const int held = open(f.path("all").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  std::thread replace([&] {
    platform_sleep_ms(50);
    f.write("copy", "restored\n");
    EXPECT_EQ(rename(f.path("copy").c_str(), f.path("all").c_str()), 0);
    close(held);
  });
  EXPECT_TRUE(platform_append_file(f.path("all"), "next\n"));
  replace.join();
  EXPECT_EQ(f.read("all"), "restored\nnext\n");

  fs::create_directory(f.path(".all.appending"));  // no record can be made in its place
  file_error err;
  EXPECT_FALSE(platform_append_file(f.path("all"), "more\n", &err));
  EXPECT_EQ(err, file_fault::no_mark);
  EXPECT_EQ(f.read("all"), "restored\nnext\n");
}

TEST(SharedFileAppends, AReaderSeesTheFileAsTheLastWholeAppendLeftIt) {
  folder f;
  f.write("all", kBefore);
  ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000));
  std::string read;
  ASSERT_TRUE(platform_read_file_bytes(f.path("all"), read));
  EXPECT_EQ(read, kBefore);  // before any append or start has cut it back
  // An append in flight: the reader waits for it and takes it whole.
  const int writer = open(f.path("all").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  ASSERT_EQ(ftruncate(writer, static_cast<off_t>(kBefore.size())), 0);
  unlink(f.path(".all.appending").c_str());
  ASSERT_EQ(write(writer, "half", 4), 4);
  std::thread finish([&] {
    platform_sleep_ms(50);
    EXPECT_EQ(write(writer, " and the rest\n", 14), 14);
    close(writer);
  });
  ASSERT_TRUE(platform_read_file_bytes(f.path("all"), read));
  finish.join();
  EXPECT_EQ(read, kBefore + "half and the rest\n");
}

// The side record an older program left, stopped in an append: one of up to 4 KB,
// noted byte for byte, is settled by the same rule; a longer one, noted by digests
// alone, cannot tell our bytes, and nothing is cut.
TEST(SharedFileAppends, AStoppedAppendOfAnOlderProgramIsCutBackOnlyWhereItsBytesAreKnown) {
  struct Case {
    size_t length, stop;
    std::string after_hand;  // a record added by hand after the stop, or nothing
    bool cut;
  };
  const Case cases[] = {
      {3'000, 1'000, "", true}, {3'000, 1'000, kHand, false}, {4'095, 4'000, "", true},  {4'096, 4'095, "", true},
      {4'097, 4'000, "", false}, {6'490, 5'000, "", false},
  };
  for (const Case& c : cases) {
    folder f;
    const std::string data = bytes_of(c.length);
    const std::string left = kBefore + data.substr(0, c.stop) + c.after_hand;
    f.write("all", left);
    // Its form: the head, the start, length and whether the append made the file, the
    // file's name, the bytes of a short append and a digest of them (of a longer one,
    // digests and the first bytes of each block).
    std::string record = "molk append 2\n" + std::to_string(kBefore.size()) + " " + std::to_string(c.length) + " 0\nall\n";
    record += c.length <= 4096 ? data + std::string(16, '0') : std::string(64, 'x') + std::string(16, '0');
    f.write(".all.appending", record);
    EXPECT_EQ(platform_settle_appends(f.dir), 1) << c.length;
    EXPECT_TRUE(f.read("all") == (c.cut ? kBefore : left)) << c.length << " " << c.stop;
    EXPECT_FALSE(f.exists(".all.appending")) << c.length;
  }
}

// A file another program holds open is not settled where bytes would go: a cut or a
// file written anew would lose what that program writes later (into the file replaced,
// or between the look and the cut). Its record stays, the file is not renamed (the
// record keeps its name), and once let go it is settled as ever.
TEST(SharedFileAppends, AFileAnotherProgramHoldsOpenIsSettledOnlyOnceItIsLetGo) {
  struct Case {
    const char* name;
    std::string hand;  // added after the stop, before the other program opens the file
  };
  const Case cases[] = {{"our bytes last", ""}, {"others' bytes after ours", kHand}};
  for (const Case& c : cases) {
    folder f;
    f.write("all", kBefore);
    ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000)) << c.name;
    std::ofstream(f.path("all"), std::ios::binary | std::ios::app) << c.hand;
    const std::string stopped = f.read("all");
    const platform_file_identity file = platform_file_identity_of(f.path("all"));
    const int held = open(f.path("all").c_str(), O_WRONLY | O_APPEND);  // as a shell's `exec 3>>`
    ASSERT_GE(held, 0);
    EXPECT_EQ(platform_settle_appends(f.dir), 0) << c.name;
    file_error why;
    EXPECT_FALSE(platform_rename_no_replace(f.path("all"), f.path("moved"), &why)) << c.name;
    EXPECT_EQ(why, file_fault::held) << c.name;
    EXPECT_TRUE(f.read("all") == stopped) << c.name;
    EXPECT_TRUE(f.exists(".all.appending")) << c.name;
    // Written later through what it holds: into the file at the path, where it stays.
    ASSERT_EQ(write(held, "later\n", 6), 6);
    close(held);
    // The stop noted our write: what follows it now is others', and ours go.
    EXPECT_EQ(platform_settle_appends(f.dir), 1) << c.name;
    EXPECT_TRUE(f.read("all") == kBefore + c.hand + "later\n") << c.name;
    EXPECT_NE(platform_file_identity_of(f.path("all")).inode, file.inode) << c.name;
    EXPECT_FALSE(f.exists(".all.appending")) << c.name;
  }
}

// A file with our bytes among others' (state (b)): a write cut short by a full disk,
// and a record added by hand after the stop.
std::string stopped_among_others(const folder& f) {
  f.write("all", kBefore);
  if (!append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000)) return {};
  std::ofstream(f.path("all"), std::ios::binary | std::ios::app) << kHand;
  return f.read("all");
}

// Settling that writes a file anew puts the new file in its place in one step, the
// names exchanged, and looks at the file put aside: another program that opened the
// file between the check and the exchange (its open waiting on the lease) writes into
// the file put back at the path, which keeps its record until it is let go; a file
// put at the path by a rename meanwhile stays there, and the record goes later as
// naming another file.
TEST(SharedFileAppends, SettlingThatWritesAFileAnewGivesItBackToAProgramThatOpenedItMeanwhile) {
  constexpr int kStepFailed = EXDEV;  // a step the test could not take fails the call
  struct Case {
    const char* name;
    bool opens;  // another program opens the file and appends; else a file is put at the path
    std::string meanwhile, settled;  // the file after the first settling, and after the next
  };
  const Case cases[] = {
      {"opened for appending", true, "later\n", kBefore + kHand + "later\n"},
      {"another file put at the path", false, "restored\n", "restored\n"},
  };
  for (const Case& c : cases) {
    folder f;
    const std::string stopped = stopped_among_others(f);
    ASSERT_FALSE(stopped.empty()) << c.name;
    const ino_t ino = static_cast<ino_t>(platform_file_identity_of(f.path("all")).inode);
    pid_t other = -1;
    const int settled = with_calls_held(
        [&] {
          const int n = platform_settle_appends(f.dir);
          return n == 0 && (other < 0 || ended_well(other)) ? 0 : 1;
        },
        kReplaceCalls,
        [&](long call, int n) {
          if (call != SYS_renameat2 || n != 1) return 0;
          if (c.opens) {
            other = append_elsewhere(f.path("all"), "later\n");
            return lease_breaking(ino, 20) ? 0 : kStepFailed;
          }
          f.write("copy", "restored\n");
          return rename(f.path("copy").c_str(), f.path("all").c_str()) == 0 ? 0 : kStepFailed;
        });
    EXPECT_EQ(settled, 0) << c.name;
    EXPECT_TRUE(f.read("all") == (c.opens ? stopped : "") + c.meanwhile) << c.name;
    EXPECT_TRUE(f.exists(".all.appending")) << c.name;
    EXPECT_FALSE(f.exists("copy")) << c.name;
    EXPECT_TRUE(temporaries_of(f).empty()) << c.name;
    EXPECT_EQ(platform_settle_appends(f.dir), 1) << c.name;
    EXPECT_TRUE(f.read("all") == c.settled) << c.name;
    EXPECT_FALSE(f.exists(".all.appending")) << c.name;
  }
}

// A rename of a file whose record cannot be settled is refused, the file and its
// record left together, and errno tells what kept it: its lock held by another
// process (busy, once the bound of the wait is over), the file held open by another
// program, not ours to write anew, not ours to open, a full disk. Each is told as it
// is, never one for another.
TEST(SharedFileAppends, ARenameOfAFileThatCannotBeSettledIsRefusedWithWhatKeptIt) {
  ASSERT_EQ(geteuid(), 0u) << "acting as another user takes root";
  enum class holds { nothing, its_lock, it_open };  // what another process holds of the file meanwhile
  struct Case {
    const char* name;
    bool among_others;  // our bytes among others' (written anew to settle), else last (cut)
    holds other;
    bool as_nobody;     // the rename is made by the user nobody
    mode_t mode;        // the file's rights
    long long room;     // the size cap of every file the rename writes (0: none)
    file_error err;
  };
  const Case cases[] = {
      {"a held lock met by settling", false, holds::its_lock, false, 0644, 0, file_fault::busy},
      {"held open by another program", true, holds::it_open, false, 0644, 0, file_fault::held},
      {"another user's file to write anew", true, holds::nothing, true, 0666, 0, file_fault::owner},
      {"a file the user may not open", false, holds::nothing, true, 0, 0, file_error::from_system(EACCES)},
      {"a full disk for the file written anew", true, holds::nothing, false, 0644, 100, file_error::from_system(EFBIG)},
  };
  for (const Case& c : cases) {
    folder f;
    std::string stopped = c.among_others ? stopped_among_others(f) : std::string();
    if (!c.among_others) {
      f.write("all", kBefore);
      ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000)) << c.name;
      stopped = f.read("all");
    }
    ASSERT_FALSE(stopped.empty()) << c.name;
    ASSERT_EQ(chmod(f.path("all").c_str(), c.mode), 0) << c.name;
    ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0) << c.name;
    const int held = c.other == holds::nothing   ? -1
                     : c.other == holds::its_lock ? open(f.path("all").c_str(), O_RDONLY)
                                                  : open(f.path("all").c_str(), O_WRONLY | O_APPEND);
    if (c.other == holds::its_lock) {
      ASSERT_EQ(flock(held, LOCK_EX), 0) << c.name;
    }
    int result[2];
    ASSERT_EQ(pipe(result), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      if (c.as_nobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
      if (c.room > 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails (EFBIG), as on a full disk
        // The soft limit only: lifted again below, so that the counts of a build that
        // keeps them are not cut by it.
        rlimit cap{};
        if (getrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(3);
        cap.rlim_cur = static_cast<rlim_t>(c.room);
        if (setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(3);
      }
      file_error why;
      const int err = platform_rename_no_replace(f.path("all"), f.path("moved"), &why) ? 0 : error_code(why);
      rlimit lifted{};
      if (getrlimit(RLIMIT_FSIZE, &lifted) == 0) {
        lifted.rlim_cur = lifted.rlim_max;
        setrlimit(RLIMIT_FSIZE, &lifted);
      }
      end_child(write(result[1], &err, sizeof err) == static_cast<ssize_t>(sizeof err) ? 0 : 4);
    }
    close(result[1]);
    int err = 0;
    int status = 0;
    waitpid(pid, &status, 0);
    const bool told = read(result[0], &err, sizeof err) == static_cast<ssize_t>(sizeof err);
    close(result[0]);
    if (held >= 0) close(held);
    ASSERT_TRUE(told && WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
    EXPECT_EQ(error_of_code(err), c.err) << c.name;
    EXPECT_FALSE(f.exists("moved")) << c.name;
    EXPECT_TRUE(f.read("all") == stopped) << c.name;
    EXPECT_TRUE(f.exists(".all.appending")) << c.name;
    EXPECT_TRUE(temporaries_of(f).empty()) << c.name;
  }
}

// A write cut short while another program holds the file open leaves its record (its
// bytes cannot be cut then); the next write on the same handle settles it first, once
// the file is let go, and goes on.
TEST(SharedFileAppends, AWriteAfterOneThatLeftItsRecordSettlesItFirst) {
  folder f;
  f.write("all", kBefore);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);  // a write past the cap fails (EFBIG), as on a full disk
    rlimit cap{}, open_cap{};
    getrlimit(RLIMIT_FSIZE, &open_cap);
    cap = {static_cast<rlim_t>(kBefore.size() + 10), open_cap.rlim_max};
    const int held = open(f.path("all").c_str(), O_RDONLY);
    platform_append_handle h;
    if (held < 0 || platform_append_open(f.path("all"), false, h) || setrlimit(RLIMIT_FSIZE, &cap) != 0) _exit(2);
    if (!platform_append_write(h, "twenty bytes of ours").is(EFBIG) || !f.exists(".all.appending")) _exit(3);
    if (platform_append_write(h, "more\n") != file_fault::held) _exit(4);
    setrlimit(RLIMIT_FSIZE, &open_cap);
    close(held);
    _exit(!platform_append_write(h, "next\n") && !platform_append_close(h) ? 0 : 5);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(f.read("all") == kBefore + "next\n");
  EXPECT_FALSE(f.exists(".all.appending"));
}

// A user who cannot take a lease on a file (not its owner) settles it all the same
// where no byte of others can be lost by it: a cut looked at right before it. A file
// that would be written anew could not keep its owner: it stays as it is, with its
// record (owner to an append).
TEST(SharedFileAppends, AUserWhoCannotTakeALeaseCutsAfterALastLookAndWritesNoFileAnew) {
  ASSERT_EQ(geteuid(), 0u) << "acting as another user takes root";
  struct Case {
    const char* name;
    std::string hand;  // added after the stop
    bool settled;
  };
  const Case cases[] = {{"our bytes last", "", true}, {"others' bytes after ours", kHand, false}};
  for (const Case& c : cases) {
    folder f;
    f.write("all", kBefore);
    ASSERT_TRUE(append_stopped_at(f.path("all"), std::string(20'000, 'x'), 9'000)) << c.name;
    std::ofstream(f.path("all"), std::ios::binary | std::ios::app) << c.hand;
    const std::string stopped = f.read("all");
    ASSERT_EQ(chmod(f.path("all").c_str(), 0666), 0);
    ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      file_error err;
      const bool appended = platform_append_file(f.path("all"), "next\n", &err);
      _exit(appended ? 0 : err == file_fault::owner ? 3 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), c.settled ? 0 : 3) << c.name;
    EXPECT_TRUE(f.read("all") == (c.settled ? kBefore + "next\n" : stopped)) << c.name;
    EXPECT_EQ(f.exists(".all.appending"), !c.settled) << c.name;
    struct stat st {};
    ASSERT_EQ(stat(f.path("all").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << c.name;
  }
}

// An appender reads its locked file from an offset to its end: the last byte at
// one under the length, nothing at the length and past it.
TEST(SharedFileAppends, AnAppenderReadsFromAnOffsetToTheEnd) {
  folder f;
  f.write("all", "abcdef");
  platform_append_handle h;
  ASSERT_FALSE(platform_append_open(f.path("all"), false, h));
  struct Case {
    long long offset;
    const char* read;
  } cases[] = {{0, "abcdef"}, {5, "f"}, {6, ""}, {7, ""}};
  for (const Case& c : cases) {
    std::string out = "old";
    EXPECT_TRUE(platform_append_read_from(h, c.offset, out)) << c.offset;
    EXPECT_EQ(out, c.read) << c.offset;
  }
  EXPECT_FALSE(platform_append_close(h));
}

TEST(SharedFileAppends, AWholeAppendLeavesNoRecord) {
  folder f;
  ASSERT_TRUE(platform_append_file(f.path("all"), kBefore));
  ASSERT_TRUE(platform_append_file(f.path("all"), kBefore));
  EXPECT_EQ(f.read("all"), kBefore + kBefore);
  EXPECT_EQ(platform_settle_appends(f.dir), 0);
  for (const auto& e : fs::directory_iterator(f.dir)) EXPECT_EQ(e.path().filename(), "all");
}

TEST(SharedFileAppends, SideRecordsFitANameAndDifferForLongNamesAlike) {
  EXPECT_EQ(platform_side_record_path("/p/logs/molk-names-dump"), "/p/logs/.molk-names-dump.appending");
  const std::string a = std::string(254, 'a') + "1", b = std::string(254, 'a') + "2";
  const std::string side_a = platform_side_record_path("/p/" + a), side_b = platform_side_record_path("/p/" + b);
  EXPECT_NE(side_a, side_b);
  for (const std::string& side : {side_a, side_b}) {
    const std::string name = side.substr(3);
    EXPECT_LE(name.size(), 255u) << name;
    EXPECT_EQ(name[0], '.');
    EXPECT_TRUE(name.ends_with(".appending")) << name;
  }
}

TEST(SharedFileAppends, LinesStartOnALineOfTheirOwn) {
  struct Case {
    std::string before;
    append_unit unit;
    std::string after;
  };
  const Case cases[] = {
      {"", append_unit::lines, "entry\n"},
      {"first\n", append_unit::lines, "first\nentry\n"},
      {"first", append_unit::lines, "first\nentry\n"},  // a hand edit that dropped the line end
      {"first", append_unit::text, "firstentry\n"},
  };
  for (const Case& c : cases) {
    folder f;
    f.write("dump", c.before);
    ASSERT_TRUE(platform_append_file(f.path("dump"), "entry\n", nullptr, c.unit));
    EXPECT_EQ(f.read("dump"), c.after) << c.before;
  }
}

TEST(SharedFileReads, ReadsTheFileOrItsLimitWhateverTheSizes) {
  folder f;
  struct Case {
    size_t size;
    size_t limit;
  } cases[] = {
      {0, SIZE_MAX},         {1, SIZE_MAX},         {65'535, SIZE_MAX}, {65'536, SIZE_MAX},
      {65'537, SIZE_MAX},    {2'200'001, SIZE_MAX}, {100, 100},         {100, 101},
      {100, 99},             {100, 0},              {2'200'001, 65'536}, {2'200'001, 2'200'001},
      {2'200'001, 2'200'002},
  };
  for (const Case& c : cases) {
    const std::string bytes = bytes_of(c.size);
    const std::string path = f.write("f", bytes);
    std::string out = "old text";
    platform_file_identity file;
    ASSERT_TRUE(platform_read_file_bytes(path, out, c.limit, &file)) << c.size << " " << c.limit;
    EXPECT_EQ(out, bytes.substr(0, c.limit)) << c.size << " " << c.limit;
    EXPECT_EQ(file.size, static_cast<long long>(c.size));
    // Into a byte buffer, whole or a piece at a time: each piece is seen as it comes,
    // the bytes so far a prefix of the file.
    for (bool pieces : {false, true}) {
      byte_buffer buf("old text");
      size_t seen = 0;
      auto see = [&](std::string_view so_far) {
        EXPECT_GT(so_far.size(), seen);
        EXPECT_EQ(so_far, std::string_view(bytes).substr(0, so_far.size()));
        seen = so_far.size();
      };
      ASSERT_TRUE(
          platform_read_file_bytes(path, buf, c.limit, &file, pieces ? see : std::function<void(std::string_view)>()))
          << c.size << " " << c.limit;
      EXPECT_EQ(buf.view(), std::string_view(bytes).substr(0, c.limit)) << c.size << " " << c.limit;
      EXPECT_EQ(seen, pieces ? buf.size() : 0) << c.size << " " << c.limit;
      EXPECT_EQ(file.size, static_cast<long long>(c.size));
    }
  }
}

// The bytes go straight into the text: one read call takes the whole file and one
// more finds its end, however large it is; no piece is read into a buffer of its
// own and copied again.
TEST(SharedFileReads, ALoadTakesTheFileInOneReadIntoItsText) {
  folder f;
  const std::string bytes = bytes_of(3'000'000);
  const std::string path = f.write("f", bytes);
  std::string out;
  const platform_read_count before = platform_reads();
  ASSERT_TRUE(platform_read_file_bytes(path, out));
  const platform_read_count after = platform_reads();
  EXPECT_EQ(out, bytes);
  EXPECT_EQ(after.bytes - before.bytes, bytes.size());
  EXPECT_EQ(after.calls - before.calls, 2u);
  // A text closed with one byte more (a line end) needs no new memory.
  const char* memory = out.data();
  out.push_back('\n');
  EXPECT_EQ(out.data(), memory);
}

// A file that reports no size (as the kernel's own files do) is read whole all the same.
TEST(SharedFileReads, AFileOfUnknownSizeIsReadWhole) {
  for (const char* path : {"/proc/self/cmdline", "/proc/self/environ"}) {
    std::string out;
    ASSERT_TRUE(platform_read_file_bytes(path, out)) << path;
    EXPECT_EQ(out, whole(path)) << path;
    EXPECT_FALSE(out.empty()) << path;
    ASSERT_TRUE(platform_read_file_bytes(path, out, 3)) << path;
    EXPECT_EQ(out, whole(path).substr(0, 3)) << path;
  }
}

// A text read into a byte buffer loses exactly the CRs a string's read loses: the
// one right before each LF.
TEST(SharedFileReads, ATextReadIntoABufferDropsEachCrBeforeAnLfAsAStringsDoes) {
  folder f;
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"}, {"\r\n", "\n"},     {"a\rb\r", "a\rb\r"}, {"\r\r\n", "\r\n"},
      {"x\r", "x\r"},           {"", ""},           {"\n\r", "\n\r"},
  };
  for (const Case& c : cases) {
    const std::string path = f.write("f", c.bytes);
    std::string out = "old text";
    byte_buffer buf("old text");
    ASSERT_TRUE(platform_read_text_file(path, out));
    ASSERT_TRUE(platform_read_text_file(path, buf));
    EXPECT_EQ(out, c.text);
    EXPECT_EQ(buf.view(), c.text);
  }
  byte_buffer buf("old text");
  EXPECT_FALSE(platform_read_text_file(f.dir + "/none", buf));
  EXPECT_TRUE(buf.empty());
}

// A text read with a bound reads the file only as far as that much text needs: the
// CRs it drops on the way, and one byte past a CR that ends it to tell whether the CR
// goes; never the rest of a larger file.
TEST(SharedFileReads, ATextReadReadsNoFurtherThanItsBoundNeeds) {
  folder f;
  struct Case {
    std::string bytes;
    size_t bound;
    std::string text;
    uint64_t read;      // bytes the read calls return
    long long stands;   // the file's bytes the text stands for
  } cases[] = {
      {"abcdef", 3, "abc", 3, 3},
      {std::string(1 << 20, 'x'), 5, "xxxxx", 5, 5},
      {"abc", 10, "abc", 3, 3},
      {"abc", 3, "abc", 3, 3},
      {"abc", 0, "", 0, 0},
      {"ab\r\ncd", 3, "ab\n", 4, 4},
      {"ab\rcd", 3, "ab\r", 4, 3},
      {"ab\r", 3, "ab\r", 3, 3},
      {"a\r\nb\r\nc\r\n", 4, "a\nb\n", 6, 6},
      {"\r\n\r\n\r\n\r\n", 3, "\n\n\n", 6, 6},
      {"x\r\r\ny", 2, "x\r", 3, 2},
      {std::string(100'000, 'x') + "\r\n" + std::string(100'000, 'y'), 100'001, std::string(100'000, 'x') + "\n",
       100'002, 100'002},
  };
  for (const Case& c : cases) {
    const std::string path = f.write("f", c.bytes);
    for (bool into_buffer : {false, true}) {
      std::string out = "old text";
      byte_buffer buf("old text");
      long long stands = -1;
      const platform_read_count before = platform_reads();
      ASSERT_TRUE(into_buffer ? platform_read_text_file(path, buf, c.bound, nullptr, &stands)
                              : platform_read_text_file(path, out, c.bound, nullptr, &stands));
      const platform_read_count after = platform_reads();
      const std::string what = c.bytes.substr(0, 12) + " " + std::to_string(c.bound);
      EXPECT_EQ(into_buffer ? buf.view() : std::string_view(out), c.text) << what;
      EXPECT_EQ(after.bytes - before.bytes, c.read) << what;
      EXPECT_EQ(stands, c.stands) << what;
    }
  }
}

// A text whose length is not known when it is opened (a file that grew) is read in
// growing room, with or without a bound, as far as the bound needs, its CRs before
// LFs dropped as they come; a bound on the file's bytes stops it there too.
TEST(SharedFileReads, ATextOfUnknownLengthIsReadInGrowingRoomAsFarAsItsBoundNeeds) {
  std::string bytes;
  while (bytes.size() < 300'000) bytes += "ab\r\n";
  struct Case {
    size_t bound;
    size_t bytes_bound;  // of the file's bytes
    size_t read;         // the file's bytes read, CRs and all
  } cases[] = {{SIZE_MAX, SIZE_MAX, 300'000}, {150'001, SIZE_MAX, 200'001}, {3, SIZE_MAX, 4},
               {SIZE_MAX, 7, 7}, {SIZE_MAX, 0, 0}};
  for (const Case& c : cases) {
    std::string text(bytes, 0, c.read);
    text.resize(platform_drop_cr_before_lf(text.data(), text.size()));
    for (bool into_buffer : {false, true}) {
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      ASSERT_GE(fcntl(fds[1], F_SETPIPE_SZ, 1 << 20), static_cast<int>(bytes.size()));
      ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      close(fds[1]);
      std::string out;
      byte_buffer buf;
      size_t raw = 0;
      const bool read = into_buffer ? platform_read_descriptor_text(fds[0], 0, buf, c.bound, c.bytes_bound, raw)
                                    : platform_read_descriptor_text(fds[0], 0, out, c.bound, c.bytes_bound, raw);
      close(fds[0]);
      ASSERT_TRUE(read) << c.bound;
      EXPECT_TRUE((into_buffer ? buf.view() : std::string_view(out)) == text) << c.bound << " " << into_buffer;
      EXPECT_EQ(raw, c.read) << c.bound << " " << into_buffer;
    }
  }
}

// A reader with a cap asks for the cap and one byte more, to tell a larger file: it
// reads the file once, no further than that byte however large the file, and holds
// no more memory than that read needs.
TEST(SharedFileReads, AReaderWithACapReadsTheFileOnceToOneBytePastTheCap) {
  folder f;
  constexpr size_t kCap = 3 * (size_t{1} << 16) + 5;  // past the least growth of the room
  struct Case {
    uintmax_t size;  // a hole of zero bytes after "head\n"
    size_t read;
  } cases[] = {
      {kCap - 1, kCap - 1}, {kCap, kCap}, {kCap + 1, kCap + 1}, {kCap + 2, kCap + 1}, {uintmax_t{1} << 32, kCap + 1},
  };
  for (const Case& c : cases) {
    const std::string path = f.write("f", "head\n");
    fs::resize_file(path, c.size);
    for (bool into_buffer : {false, true}) {
      std::string out;
      byte_buffer buf;
      const uint64_t calls = platform_file_calls();
      const platform_read_count before = platform_reads();
      ASSERT_TRUE(into_buffer ? platform_read_text_file(path, buf, kCap + 1)
                              : platform_read_text_file(path, out, kCap + 1));
      const platform_read_count after = platform_reads();
      const std::string what = std::to_string(c.size) + (into_buffer ? " buffer" : " string");
      EXPECT_EQ(platform_file_calls() - calls, 1u) << what;  // opened once
      EXPECT_EQ(after.bytes - before.bytes, c.read) << what;
      const std::string_view text = into_buffer ? buf.view() : std::string_view(out);
      EXPECT_EQ(text.size(), c.read) << what;
      EXPECT_EQ(text.substr(0, 5), "head\n") << what;
      EXPECT_LE(into_buffer ? buf.capacity() : out.capacity(), kCap + 3) << what;
    }
  }
}

// A text with CR LF line ends over the cap is read into memory for the cap and one
// byte, not for its CRs too: they are dropped as the bytes arrive.
TEST(SharedFileReads, ACrLfTextOverTheCapTakesNoMoreMemoryThanTheCap) {
  folder f;
  constexpr size_t kCap = 3 * (size_t{1} << 16) + 5;
  std::string lines;
  while (lines.size() < 2 * kCap) lines += "(a.1|b.2)--'word'\r\n";
  std::string text;
  for (size_t at = 0; text.size() < kCap + 1; ++at)
    if (!(lines[at] == '\r' && lines[at + 1] == '\n')) text += lines[at];
  const std::string path = f.write("f", lines);
  for (bool into_buffer : {false, true}) {
    std::string out;
    byte_buffer buf;
    long long stands = -1;
    ASSERT_TRUE(into_buffer ? platform_read_text_file(path, buf, kCap + 1, nullptr, &stands)
                            : platform_read_text_file(path, out, kCap + 1, nullptr, &stands));
    EXPECT_TRUE((into_buffer ? buf.view() : std::string_view(out)) == text) << into_buffer;
    EXPECT_EQ(stands, static_cast<long long>(kCap + 1 + std::count(text.begin(), text.end(), '\n'))) << into_buffer;
    EXPECT_LE(into_buffer ? buf.capacity() : out.capacity(), kCap + 3) << into_buffer;
  }
}

// A text read ends where the bytes a stopped append left start, counted in the file's
// bytes, CRs and all: a CR right before them stays, as no LF follows it in the text.
TEST(SharedFileReads, ATextReadEndsWhereTheBytesAStoppedAppendLeftStart) {
  const std::string before = "one portrait\r\n" + std::string(30'000, '-') + "\r\n";
  struct Case {
    std::string file, data, text;
  } cases[] = {
      {before, "(a.1|b.1)--'x'\r\n", "one portrait\n" + std::string(30'000, '-') + "\n"},
      {before + "cr\r", "\nnext\r\n", "one portrait\n" + std::string(30'000, '-') + "\ncr\r"},
  };
  for (const Case& c : cases) {
    folder f;
    f.write("all", c.file);
    std::string data;
    while (data.size() < 20'000) data += c.data;
    ASSERT_TRUE(append_stopped_at(f.path("all"), data, 9'000));
    for (bool into_buffer : {false, true}) {
      std::string out;
      byte_buffer buf;
      long long stands = -1;
      ASSERT_TRUE(into_buffer ? platform_read_text_file(f.path("all"), buf, SIZE_MAX, nullptr, &stands)
                              : platform_read_text_file(f.path("all"), out, SIZE_MAX, nullptr, &stands));
      EXPECT_TRUE((into_buffer ? buf.view() : std::string_view(out)) == c.text) << into_buffer;
      EXPECT_EQ(stands, static_cast<long long>(c.file.size())) << into_buffer;
    }
    EXPECT_TRUE(f.exists(".all.appending"));  // a reader settles nothing
  }
}

TEST(SharedFileReads, AMissingFileOrAFolderIsNoFile) {
  folder f;
  std::string out = "old";
  EXPECT_FALSE(platform_read_file_bytes(f.dir + "/none", out));
  EXPECT_FALSE(platform_read_file_bytes(f.dir, out));
}

}  // namespace

namespace {

// One string read into again and again, as a command reads its file line after
// line: each time it holds exactly the file, nothing of a longer text before it
// shows past its end, and its memory is the same while it has room.
TEST(SharedFileReads, AStringReadIntoAgainHoldsEachFileExactlyInTheSameMemory) {
  folder f;
  struct Case {
    size_t size;
    bool same_memory;
  } cases[] = {
      {2'200'000, false}, {1'000'000, true}, {2'200'000, true}, {2'199'999, true},
      {2'200'001, true},  {4'500'000, false}, {1, true},        {0, true},
  };
  // The same for a string and for a byte buffer.
  auto read_again_and_again = [&](auto& out, const char* kind) {
    for (const Case& c : cases) {
      const std::string bytes = bytes_of(c.size) + std::string(c.size % 7, 'z');
      const std::string path = f.write("f", bytes);
      const char* memory = out.data();
      platform_file_identity file;
      ASSERT_TRUE(platform_read_file_bytes(path, out, SIZE_MAX, &file)) << kind << " " << c.size;
      EXPECT_TRUE(std::string_view(out.data(), out.size()) == bytes) << kind << " " << c.size;
      EXPECT_EQ(file.size, static_cast<long long>(bytes.size()));
      if (c.same_memory) {
        EXPECT_EQ(out.data(), memory) << kind << " " << c.size;
      }
    }
    // A file that is not there leaves nothing.
    EXPECT_FALSE(platform_read_file_bytes(f.dir + "/none", out));
    EXPECT_TRUE(out.empty()) << kind;
  };
  std::string text;
  read_again_and_again(text, "string");
  byte_buffer buf;
  read_again_and_again(buf, "byte buffer");
}

// Read again into the same string, a file of megabytes takes no fresh pages: the
// memory of the read before is written over.
TEST(SharedFileReads, AFileReadAgainIntoItsStringTakesNoFreshMemory) {
  folder f;
  const std::string bytes = bytes_of(8'000'000);
  const std::string path = f.write("f", bytes);
  std::string out;
  ASSERT_TRUE(platform_read_file_bytes(path, out));
  auto faults = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
  };
  const long before = faults();
  ASSERT_TRUE(platform_read_file_bytes(path, out));
  const long taken = faults() - before;
  EXPECT_TRUE(out == bytes);
  // 8 MB of fresh memory would be about 2,000 pages.
  EXPECT_LT(taken, 50);
}

// Whether a file may be appended to is judged without opening it for writing: such an
// open would break the lease of another program's edit of it (another instance's
// edit of the cartotheque, refused as held open) and wait on it. A file the user may
// not write, a folder and no file are told apart as before.
TEST(SharedFileAppends, ALookAtWhetherAFileMayBeAppendedToLeavesAnEditsLeaseAlone) {
  folder f;
  const std::string path = f.write("list", "first\n");
  // The edit: the file open for reading under a read lease, as an edit reads it.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const sighandler_t old = signal(SIGIO, SIG_IGN);  // a break's signal would end the test
  ASSERT_EQ(fcntl(fd, F_SETLEASE, F_RDLCK), 0) << "no lease here";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(platform_may_append(path) ? 0 : 1);
  int status = -1;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(fcntl(fd, F_GETLEASE), F_RDLCK) << "the lease broken";
  fcntl(fd, F_SETLEASE, F_UNLCK);
  if (status == -1) waitpid(pid, &status, 0);  // held up by the lease until it was let go
  close(fd);
  signal(SIGIO, old);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the look at the file did not end at once";
  // The other answers.
  EXPECT_FALSE(platform_may_append(f.path("missing")));
  fs::create_directory(f.path("sub"));
  EXPECT_FALSE(platform_may_append(f.path("sub")));
  fs::create_symlink(path, f.path("link"));
  EXPECT_FALSE(platform_may_append(f.path("link"))) << "a link is not followed";
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const bool may = platform_may_append(path);
  EXPECT_EQ(may, geteuid() == 0) << "only root may write a read-only file";
  if (geteuid() == 0) {
    ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    const pid_t nobody = fork();
    ASSERT_GE(nobody, 0);
    if (nobody == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      _exit(platform_may_append(path) ? 0 : 1);
    }
    ASSERT_EQ(waitpid(nobody, &status, 0), nobody);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "nobody may not write root's 644 file";
  }
}

}  // namespace
