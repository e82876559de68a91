/*
 * Exercises the file services of base/files.h against a fresh test folder per test: the existence
 * and emptiness probes, whole-file loads with their refusals and notices, byte-exact backups with
 * indexed names, folder probing and creation, empty-file creation, renaming and the open-failure
 * notice. Each test builds a temp_folder, whose configuration makes that folder the program
 * folder, writes its files in binary through it, and captures stdout to check the wording of each
 * notice. The folder is removed when the temp_folder leaves scope. Death tests run the stopping
 * paths in a child process and check exit code 1 and the error text.
 */
#include "base/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>

#include "base/colors.h"
#include "base/config.h"
#include "base/lease_holder_test_util.h"
#include "base/shared_files.h"
#include "base/test_folder.h"

namespace fs = std::filesystem;

namespace {

// An English narrow configuration whose program folder is path.
std::unique_ptr<molk_config> english_narrow(const std::string& path) {
  // The sizing defaults are set before the flags, and exec_path takes the path as given: callers
  // pass one ending in '/', as the program folder needs.
  auto c = std::make_unique<molk_config>();
  init_molk_screen_sizing_to_default(c.get());
  c->menu_lang_flag = 1;
  c->screen_mode = 1;
  set_field(c->exec_path, path);
  return c;
}

// Owns one test folder for the life of a test: dir ends in '/', so dir + rel is a path inside it,
// and the same dir is the configuration's program folder.
struct temp_folder {
  std::string dir;
  std::unique_ptr<molk_config> config;
  temp_folder() {
    dir = make_test_folder("molk-files") + "/";
    config = english_narrow(dir);
  }
  const molk_config* cfg() const { return config.get(); }
  ~temp_folder() { remove_test_folder(dir); }
  // Binary mode lets CRs, NULs and 0xFF reach the file unchanged; an existing file is truncated
  // first.
  void write(const std::string& rel, const std::string& bytes) const {
    std::ofstream f(dir + rel, std::ios::binary);
    f << bytes;
  }
  // Reads the whole file back as bytes; a missing file yields an empty string rather than a
  // failure.
  std::string read(const std::string& rel) const {
    std::ifstream f(dir + rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

// A folder and a missing name both give 0. Passing dir and name as two pieces, or as one joined
// string, finds the same file.
TEST(Files, ExistOnlyForRegularFiles) {
  temp_folder t;
  t.write("a.txt", "x");
  fs::create_directory(t.dir + "sub");
  EXPECT_EQ(file_exist(t.dir, "a.txt"), 1);
  EXPECT_EQ(file_exist(t.dir, "sub"), 0);
  EXPECT_EQ(file_exist(t.dir, "missing"), 0);
  EXPECT_EQ(file_exist(t.dir + "a.txt"), 1);
}

// Each 1-case stands for one rule: no bytes, a first byte 0x00, a first byte 0xFF, and no file.
// The string built with length 4 keeps its leading NUL, which a plain literal would cut off.
TEST(Files, EmptyMeansMissingEmptyOrMarkedFirstByte) {
  temp_folder t;
  t.write("e", "");
  t.write("z", std::string("\0abc", 4));
  t.write("f", "\xFF" "abc");
  t.write("ok", "abc");
  for (const char* n : {"e", "z", "f", "missing"}) EXPECT_EQ(file_empty(t.dir, n), 1) << n;
  EXPECT_EQ(file_empty(t.dir, "ok"), 0);
}

// A file another program holds a lease on and never lets go exists, and is not known
// to be empty: the probes open it through the door, which waits for the lease only
// the bounded time (a blocking open would wait out the kernel's lease-break time),
// and a load of it names it held.
TEST(Files, ExistAndEmptyNeverWaitOutALeaseAndALoadNamesTheFileHeld) {
  // Taking a lease on the file needs root here, so run as another user the test fails instead of
  // passing without checking anything.
  ASSERT_EQ(geteuid(), 0u) << "a lease on a file of another program's takes root or the file's owner";
  temp_folder t;
  t.write("settings", "abc");
  // The holder keeps a write lease and never gives it back, so each probe below meets a lease that
  // is never released.
  const lease_holder holder(t.dir + "settings", F_WRLCK, lease_holder::gives_back::never);
  ASSERT_TRUE(holder.holding());
  for (const bool exist : {true, false}) {
    const auto from = std::chrono::steady_clock::now();
    if (exist)
      EXPECT_EQ(file_exist(t.dir, "settings"), 1);
    else
      EXPECT_EQ(file_empty(t.dir, "settings"), 0);
    // Three lock waits is the bound: a probe that used the bounded wait stays inside it, while one
    // that waited out the lease would not.
    EXPECT_LT(std::chrono::steady_clock::now() - from, std::chrono::milliseconds(3 * kLockWaitMs)) << exist;
  }
  std::string buf;
  testing::internal::CaptureStdout();
  // Per the header, the load returns -1 for the held file and prints the held wording, not the
  // rights wording.
  EXPECT_EQ(load_file_to_buf(t.cfg(), t.dir + "settings", buf, 100), -1);
  std::string out;
  for (char c : testing::internal::GetCapturedStdout())  // the notice wraps where its path puts it
    if (c != '\n' && (c != ' ' || out.empty() || out.back() != ' ')) out += c;
  EXPECT_NE(out.find("is held by another program; it was not read"), std::string::npos) << out;
  EXPECT_EQ(out.find("no rights"), std::string::npos) << out;
}

TEST(Files, LoadDropsCarriageReturnsBeforeNewlines) {
  temp_folder t;
  t.write("a", "one\r\ntwo\rthree\r\n");
  std::string buf = "old";
  // Only a CR directly before an LF is dropped. Sixteen bytes go in: both CR-LF pairs lose their
  // CR, and the lone CR after 'two' stays, so 14 bytes come back. The 'old' in buf is overwritten,
  // not appended to.
  EXPECT_EQ(load_file_to_buf(t.cfg(), t.dir + "a", buf, 1000), 14);
  EXPECT_EQ(buf, "one\ntwo\rthree\n");
}

TEST(Files, LoadRefusals) {
  temp_folder t;
  t.write("big", "123456");
  t.write("empty", "");
  struct Case {
    std::string name;
    long long limit, result;
    std::string notice;
  } cases[] = {
      {"missing", 100, -1, "no file or no rights"},
      {"big", 6, 0, "allocated memory"},
      {"big", 7, 6, ""},
      {"empty", 100, 0, "uploading error: file is empty"},
  };
  for (const Case& c : cases) {
    std::string buf;
    // Stdout is captured for each case separately, so a notice is checked against its own load
    // only; an empty expected notice means no output at all.
    testing::internal::CaptureStdout();
    EXPECT_EQ(load_file_to_buf(t.cfg(), t.dir + c.name, buf, c.limit), c.result) << c.name;
    std::string out = testing::internal::GetCapturedStdout();
    if (c.notice.empty())
      EXPECT_TRUE(out.empty()) << out;
    else
      EXPECT_NE(out.find(c.notice), std::string::npos) << out;
  }
  std::string buf;
  testing::internal::CaptureStdout();
  // The test folder itself is passed as the path. Its notice is captured only to keep it off the
  // test output.
  EXPECT_EQ(load_file_to_buf(t.cfg(), t.dir, buf, 100), -1);  // a folder is no file
  testing::internal::GetCapturedStdout();
}

TEST(Files, BackupIsByteIdenticalAndKeepsTxtAtTheEnd) {
  temp_folder t;
  fs::create_directory(t.dir + "setups");
  // The CR-LF and the long tail check that the backup is a raw copy of every byte, not a rewritten
  // text.
  std::string bytes = "a\r\nb\0c\xFF" "end";
  bytes += std::string(70000, 'q');
  t.write("setups/molk-config.txt", bytes);
  t.write("setups/molk-base", "plain\r\n");
  testing::internal::CaptureStdout();
  // With '.txt' the suffix goes before the extension: molk-config.txt with _1.0 becomes
  // molk-config-(bkup)_1.0.txt. A name without '.txt' gets -(bkup) and the suffix at its end.
  bkup_txt_file(t.cfg(), "setups", "molk-config.txt", "_1.0");
  bkup_txt_file(t.cfg(), "setups", "molk-base", "_2");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("setups/molk-config-(bkup)_1.0.txt"), bytes);
  EXPECT_EQ(t.read("setups/molk-base-(bkup)_2"), "plain\r\n");
  EXPECT_NE(out.find("backuped for"), std::string::npos);
  // ".txt" only counts at the end of the name.
  EXPECT_EQ(bkup_path_of("/p/", "s", "a.txt.old", "_1"), "/p/s/a.txt.old-(bkup)_1");
  EXPECT_EQ(bkup_path_of("/p/", "s", "a.txt", "_1"), "/p/s/a-(bkup)_1.txt");
}

TEST(Files, BackupFailuresAreReportedAndATakenNameGetsAnIndex) {
  temp_folder t;
  testing::internal::CaptureStdout();
  // No 'setups' folder exists in this test, so the read fails. The message puts the file name in
  // yellow and then returns to red.
  EXPECT_FALSE(bkup_txt_file(t.cfg(), "setups", "missing.txt", "_1"));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("bkup_error: can't open file '" C_YELLOW "missing.txt" C_RED "' to read from it"), std::string::npos)
      << out;
  fs::create_directory(t.dir + "s");
  t.write("s/a.txt", "x");
  t.write("s/a-(bkup)_1.txt", "the first backup");
  fs::create_directory(t.dir + "s/a-(bkup)_1-2.txt");  // a folder stands where the second goes
  testing::internal::CaptureStdout();
  // The first backup name is taken by a file and the -2 name by a folder, so the copy lands at -3,
  // and the first backup keeps its bytes.
  EXPECT_TRUE(bkup_txt_file(t.cfg(), "s", "a.txt", "_1"));
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("s/a-(bkup)_1.txt"), "the first backup");
  EXPECT_EQ(t.read("s/a-(bkup)_1-3.txt"), "x");
}

TEST(Files, FolderProbeAndCreation) {
  temp_folder t;
  t.write("plainfile", "x");
  EXPECT_EQ(is_dir_exist_in_path("logs", t.cfg()), 0);
  testing::internal::CaptureStdout();
  // The second call finds the folder already there. The order check shows that 'created' came from
  // the first call and 'exists' from the second.
  make_dir_in_exec_folder("logs", t.cfg());
  make_dir_in_exec_folder("logs", t.cfg());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(is_dir_exist_in_path("logs", t.cfg()), 1);
  // A plain file standing at the name is no folder to the probe.
  EXPECT_EQ(is_dir_exist_in_path("plainfile", t.cfg()), 0);
  // The notice wraps where the folder's path ends, so look for its words.
  EXPECT_NE(out.find("created"), std::string::npos) << out;
  EXPECT_LT(out.find("created"), out.find("exists")) << out;
}

TEST(Files, CreateEmptyFileOnceAndKeepIt) {
  temp_folder t;
  fs::create_directory(t.dir + "logs");
  testing::internal::CaptureStdout();
  // The first call creates the file. The second finds it with content and leaves it as is,
  // printing 'exists' instead of 'created'.
  create_empty_file(t.cfg(), "logs", "sessions");
  t.write("logs/sessions", "kept");
  create_empty_file(t.cfg(), "logs", "sessions");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("logs/sessions"), "kept");
  EXPECT_NE(out.find(".. created"), std::string::npos);
  EXPECT_NE(out.find(".. exists"), std::string::npos);
}

TEST(FilesDeathTest, UncreatableFileEndsWithOne) {
  temp_folder t;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        create_empty_file(t.cfg(), "no-such-folder", "f");
      },
      testing::ExitedWithCode(1), "can't be created, errno\\(2\\)");
}

// A taken target leaves both files untouched and prints a notice, and a free name moves the file.
// Kind 'dir' with an empty folder renames a folder of the program folder itself, carrying the
// earlier moved file along.
TEST(Files, RenameNeverReplaces) {
  temp_folder t;
  fs::create_directory(t.dir + "d");
  t.write("d/old", "1");
  t.write("d/taken", "2");
  testing::internal::CaptureStdout();
  rename_dir_or_file("file", "taken", "old", "d", t.cfg());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("d/taken"), "2");
  EXPECT_EQ(t.read("d/old"), "1");
  EXPECT_NE(out.find("can't be renamed"), std::string::npos);
  rename_dir_or_file("file", "new", "old", "d", t.cfg());
  EXPECT_EQ(t.read("d/new"), "1");
  rename_dir_or_file("dir", "e", "d", "", t.cfg());
  EXPECT_EQ(t.read("e/new"), "1");
}

TEST(Files, OpenFailureNotice) {
  temp_folder t;
  // A true outcome returns 1; a false one returns 0 with a notice naming the item.
  EXPECT_EQ(file_stat_notify(t.cfg(), true, "/p", "log"), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(file_stat_notify(t.cfg(), false, "/p", "log"), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("> log: error creating or opening file"), std::string::npos) << out;
}

}  // namespace

namespace {
// Only the exit code 1 is checked: the empty pattern accepts any stderr.
TEST(FilesDeathTest, FailedFolderProbeEndsWithOne) {
  const auto cfg = english_narrow("/tmp/");
  // A name past the system's limit makes the probe itself fail.
  EXPECT_EXIT(is_dir_exist_in_path(std::string(300, 'n'), cfg.get()), testing::ExitedWithCode(1),
              "");
}
}  // namespace
