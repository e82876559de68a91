#include "base/files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/colors.h"
#include "base/config.h"
#include "base/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct temp_folder {
  std::string dir;
  temp_folder() {
    dir = make_test_folder("molk-files") + "/";
  }
  ~temp_folder() { remove_test_folder(dir); }
  void write(const std::string& rel, const std::string& bytes) const {
    std::ofstream f(dir + rel, std::ios::binary);
    f << bytes;
  }
  std::string read(const std::string& rel) const {
    std::ifstream f(dir + rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
};

void english_narrow() {
  init_molk_screen_sizing_to_default(&molk_c0);
  molk_c0.menu_lang_flag = 1;
  molk_c0.screen_mode = 1;
}

TEST(Files, ExistOnlyForRegularFiles) {
  temp_folder t;
  t.write("a.txt", "x");
  fs::create_directory(t.dir + "sub");
  EXPECT_EQ(file_exist(t.dir, "a.txt"), 1);
  EXPECT_EQ(file_exist(t.dir, "sub"), 0);
  EXPECT_EQ(file_exist(t.dir, "missing"), 0);
  EXPECT_EQ(file_exist(t.dir + "a.txt"), 1);
}

TEST(Files, EmptyMeansMissingEmptyOrMarkedFirstByte) {
  temp_folder t;
  t.write("e", "");
  t.write("z", std::string("\0abc", 4));
  t.write("f", "\xFF" "abc");
  t.write("ok", "abc");
  for (const char* n : {"e", "z", "f", "missing"}) EXPECT_EQ(file_empty(t.dir, n), 1) << n;
  EXPECT_EQ(file_empty(t.dir, "ok"), 0);
}

TEST(Files, LoadDropsCarriageReturnsBeforeNewlines) {
  english_narrow();
  temp_folder t;
  t.write("a", "one\r\ntwo\rthree\r\n");
  std::string buf = "old";
  EXPECT_EQ(load_file_to_buf(t.dir + "a", buf, 1000), 14);
  EXPECT_EQ(buf, "one\ntwo\rthree\n");
  out_buf ob(100);
  EXPECT_EQ(load_file_to_buf(t.dir + "a", ob, 1000), 14);
  EXPECT_EQ(ob.text, "one\ntwo\rthree\n");
}

TEST(Files, LoadRefusals) {
  english_narrow();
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
    testing::internal::CaptureStdout();
    EXPECT_EQ(load_file_to_buf(t.dir + c.name, buf, c.limit), c.result) << c.name;
    std::string out = testing::internal::GetCapturedStdout();
    if (c.notice.empty())
      EXPECT_TRUE(out.empty()) << out;
    else
      EXPECT_NE(out.find(c.notice), std::string::npos) << out;
  }
  std::string buf;
  testing::internal::CaptureStdout();
  EXPECT_EQ(load_file_to_buf(t.dir, buf, 100), -1);  // a folder is no file
  testing::internal::GetCapturedStdout();
}

TEST(Files, BackupIsByteIdenticalAndKeepsTxtAtTheEnd) {
  english_narrow();
  temp_folder t;
  fs::create_directory(t.dir + "setups");
  std::string bytes = "a\r\nb\0c\xFF" "end";
  bytes += std::string(70000, 'q');
  t.write("setups/molk-config.txt", bytes);
  t.write("setups/molk-base", "plain\r\n");
  testing::internal::CaptureStdout();
  bkup_txt_file(t.dir, "setups", "molk-config.txt", "_1.0");
  bkup_txt_file(t.dir, "setups", "molk-base", "_2");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("setups/molk-config-(bkup)_1.0.txt"), bytes);
  EXPECT_EQ(t.read("setups/molk-base-(bkup)_2"), "plain\r\n");
  EXPECT_NE(out.find("backuped for"), std::string::npos);
  // ".txt" only counts at the end of the name.
  EXPECT_EQ(bkup_path_of("/p/", "s", "a.txt.old", "_1"), "/p/s/a.txt.old-(bkup)_1");
  EXPECT_EQ(bkup_path_of("/p/", "s", "a.txt", "_1"), "/p/s/a-(bkup)_1.txt");
}

TEST(Files, BackupFailuresAreReportedAndATakenNameGetsAnIndex) {
  english_narrow();
  temp_folder t;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(bkup_txt_file(t.dir, "setups", "missing.txt", "_1"));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("bkup_error: can't open file '" C_YELLOW "missing.txt" C_RED "' to read from it"), std::string::npos)
      << out;
  fs::create_directory(t.dir + "s");
  t.write("s/a.txt", "x");
  t.write("s/a-(bkup)_1.txt", "the first backup");
  fs::create_directory(t.dir + "s/a-(bkup)_1-2.txt");  // a folder stands where the second goes
  testing::internal::CaptureStdout();
  EXPECT_TRUE(bkup_txt_file(t.dir, "s", "a.txt", "_1"));
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("s/a-(bkup)_1.txt"), "the first backup");
  EXPECT_EQ(t.read("s/a-(bkup)_1-3.txt"), "x");
}

TEST(Files, FolderProbeAndCreation) {
  english_narrow();
  temp_folder t;
  t.write("plainfile", "x");
  EXPECT_EQ(is_dir_exist_in_path("logs", t.dir), 0);
  testing::internal::CaptureStdout();
  make_dir_in_exec_folder("logs", t.dir);
  make_dir_in_exec_folder("logs", t.dir);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(is_dir_exist_in_path("logs", t.dir), 1);
  EXPECT_EQ(is_dir_exist_in_path("plainfile", t.dir), 0);
  // The notice wraps where the folder's path ends, so look for its words.
  EXPECT_NE(out.find("created"), std::string::npos) << out;
  EXPECT_LT(out.find("created"), out.find("exists")) << out;
}

TEST(Files, CreateEmptyFileOnceAndKeepIt) {
  english_narrow();
  temp_folder t;
  fs::create_directory(t.dir + "logs");
  testing::internal::CaptureStdout();
  create_empty_file(t.dir, "logs", "sessions");
  t.write("logs/sessions", "kept");
  create_empty_file(t.dir, "logs", "sessions");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("logs/sessions"), "kept");
  EXPECT_NE(out.find(".. created"), std::string::npos);
  EXPECT_NE(out.find(".. exists"), std::string::npos);
}

TEST(FilesDeathTest, UncreatableFileEndsWithOne) {
  english_narrow();
  temp_folder t;
  EXPECT_EXIT(
      {
        dup2(2, 1);
        create_empty_file(t.dir, "no-such-folder", "f");
      },
      testing::ExitedWithCode(1), "can't be created, errno\\(2\\)");
}

TEST(Files, RenameNeverReplaces) {
  english_narrow();
  temp_folder t;
  fs::create_directory(t.dir + "d");
  t.write("d/old", "1");
  t.write("d/taken", "2");
  testing::internal::CaptureStdout();
  rename_dir_or_file("file", "taken", "old", "d", t.dir);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(t.read("d/taken"), "2");
  EXPECT_EQ(t.read("d/old"), "1");
  EXPECT_NE(out.find("can't be renamed"), std::string::npos);
  rename_dir_or_file("file", "new", "old", "d", t.dir);
  EXPECT_EQ(t.read("d/new"), "1");
  rename_dir_or_file("dir", "e", "d", "", t.dir);
  EXPECT_EQ(t.read("e/new"), "1");
}

TEST(Files, OpenFailureNotice) {
  english_narrow();
  EXPECT_EQ(file_stat_notify(true, "/p", "log"), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(file_stat_notify(static_cast<std::FILE*>(nullptr), "/p", "log"), 0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("> log: error creating or opening file"), std::string::npos) << out;
}

}  // namespace

namespace {
TEST(FilesDeathTest, FailedFolderProbeEndsWithOne) {
  english_narrow();
  // A name past the system's limit makes the probe itself fail.
  EXPECT_EXIT(is_dir_exist_in_path(std::string(300, 'n'), "/tmp/"), testing::ExitedWithCode(1),
              "");
}
}  // namespace
