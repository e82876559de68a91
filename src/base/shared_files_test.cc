#include "base/shared_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "base/byte_buffer.h"
#include "base/platform.h"
#include "base/test_folder.h"

namespace fs = std::filesystem;

namespace {

std::string whole(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

struct folder {
  std::string dir = make_test_folder("molk-shared-files");
  ~folder() { remove_test_folder(dir); }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  std::string read(const std::string& name) const { return whole(path(name)); }
  bool exists(const std::string& name) const { return fs::exists(fs::symlink_status(path(name))); }
};

// Replaces the file whole by data, as a whole-file edit that keeps nothing of it.
int replace_whole(const std::string& path, const std::string& data) {
  const edit_result r = platform_edit_file(
      path,
      [&](std::string& text) {
        text = data;
        return true;
      },
      0);
  return r.written ? 0 : r.err;
}

// Appends data to the file at path in a process of its own whose files may not grow
// past cap bytes: the write is cut there and the process ends (SIGXFSZ) midway, as a
// stop in the middle of the write would leave it. True when it ended so.
bool append_stopped_at(const std::string& path, const std::string& data, long long cap) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    rlimit no_core{0, 0}, size{static_cast<rlim_t>(cap), static_cast<rlim_t>(cap)};
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &size);
    platform_append_file(path, data);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

const std::string kBefore = "one portrait\n";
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
    ASSERT_EQ(fs::file_size(f.path("all")), 9'000u);
    ASSERT_TRUE(f.exists(".all.appending"));
    if (c.next_append)
      ASSERT_TRUE(platform_append_file(f.path("all"), "next\n"));
    else
      EXPECT_EQ(platform_settle_appends(f.dir), 1);
    EXPECT_EQ(f.read("all"), c.after) << c.next_append;
    EXPECT_FALSE(f.exists(".all.appending")) << c.next_append;
  }
}

TEST(SharedFileAppends, AFileAStoppedAppendMadeIsGoneAfterTheNextStart) {
  folder f;
  ASSERT_TRUE(append_stopped_at(f.path("new"), std::string(20'000, 'x'), 5'000));
  ASSERT_TRUE(f.exists("new"));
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
  EXPECT_EQ(fs::file_size(f.path("all")), 9'000u);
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

// A stopped append is cut back only while what follows its start is a prefix of it:
// a reader at once stops there, and so does the file at the next append or start. A
// file someone restored, edited, appended to or replaced after the stop is left as it
// is (every byte read), and the record goes either way.
TEST(SharedFileAppends, AStoppedAppendIsCutBackOnlyWhileWhatFollowsItsStartIsAPrefixOfIt) {
  struct Case {
    const char* name;
    size_t length;  // of the append stopped
    size_t stop;    // bytes of it in the file after the stop
    // What is done to the file after the stop; the file it leaves.
    std::string (*change)(const folder& f, const std::string& before, const std::string& data);
    bool next_append;  // settled by the next append, else by a start
    bool cut;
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
    EXPECT_EQ(replace_whole(f.path("all"), "written anew\n"), 0);
    return std::string("written anew\n");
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
  const size_t kShort = 3'000, kLong = 600'000;  // noted byte for byte; block by block
  const Case cases[] = {
      {"left as it was", kShort, 1'000, left, true, true},
      {"left as it was, a long append", 20'000, 9'000, left, false, true},
      {"left as it was, a long append cut inside a block", kLong, 300'123, left, false, true},
      {"restored in place from a copy with more", kShort, 1'000, restored, false, false},
      {"restored in place", kShort, 0, restored, true, false},
      {"a line added by hand", kShort, 1'000, by_hand, false, false},
      {"a line added by hand", kShort, 0, by_hand, true, false},
      {"a line added by hand after a long append cut early in a block", kLong, 3 * 4096 + 10, by_hand, false, false},
      {"the rest written by another", kShort, 1'000, rest, false, false},
      {"the rest written by another", kLong, 300'123, rest, true, false},
      {"replaced", kShort, 1'000, replaced, false, false},
      {"its record cut while written", kShort, 1'000, record_cut, false, false},
      {"its record naming another file", kShort, 1'000, other_file, true, false},
  };
  // Longer than any side record here: the size cap that stops the append lets its record be written.
  const std::string before = kBefore + std::string(8'000, '-') + "\n";
  for (const Case& c : cases) {
    folder f;
    f.write("all", before);
    const std::string data = bytes_of(c.length);
    ASSERT_TRUE(append_stopped_at(f.path("all"), data, static_cast<long long>(before.size() + c.stop))) << c.name;
    ASSERT_EQ(fs::file_size(f.path("all")), before.size() + c.stop) << c.name;
    const std::string now = c.change(f, before, data);
    const std::string kept = c.cut ? before : now;
    std::string read;
    ASSERT_TRUE(platform_read_file_bytes(f.path("all"), read)) << c.name;
    EXPECT_EQ(read, kept) << c.name;
    byte_buffer in_pieces;
    ASSERT_TRUE(platform_read_file_bytes(f.path("all"), in_pieces, SIZE_MAX, nullptr, [](std::string_view) {}))
        << c.name;
    EXPECT_EQ(in_pieces.view(), kept) << c.name;
    if (c.next_append) {
      ASSERT_TRUE(platform_append_file(f.path("all"), "next\n")) << c.name;
      EXPECT_EQ(f.read("all"), kept + "next\n") << c.name;
    } else {
      platform_settle_appends(f.dir);
      EXPECT_EQ(f.read("all"), kept) << c.name;
    }
    EXPECT_FALSE(f.exists(".all.appending")) << c.name;
  }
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
  int err = 0;
  EXPECT_FALSE(platform_append_file(f.path("all"), "more\n", &err));
  EXPECT_EQ(err, kErrNoMark);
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

}  // namespace
