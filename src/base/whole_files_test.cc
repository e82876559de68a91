// Whole new files never readable by more users than the file they stand for: a file
// made in the place of one put aside keeps its rights as far as its writer may give
// them, and a copy follows rights its original takes while it is written.
#include "base/whole_files.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/file_error_test_util.h"
#include "base/held_calls_test_util.h"
#include "base/owner_test_util.h"
#include "base/shared_files.h"
#include "base/test_folder.h"

namespace {

struct folder : test_files_folder {
  folder() : test_files_folder("molk-whole-files") {}
};

constexpr gid_t kShared = 4242;  // a group of root's files that the user nobody may be in

// Settings shared by a group (root's, group-only) are put aside and written anew by a
// member of the group, or by a user outside it who may write them: the new file is the
// writer's, keeps the group where the writer may give it, and is never readable by
// more users than the old one (a group of the writer's own gets no more than others).
TEST(WholeFiles, AFileMadeInThePlaceOfOnePutAsideKeepsItsRightsAsFarAsTheWriterMayGiveThem) {
  ASSERT_EQ(geteuid(), 0u) << "acting as another user takes root";
  struct Case {
    const char* name;
    unsigned mode;
    bool member;  // nobody is in the group
    std::string owner;
  };
  const Case cases[] = {
      {"group-only, by a member", 0660, true, "65534:4242 660"},
      {"read by its group, written by all; by another user", 0662, false, "65534:65534 622"},
      {"readable by all, by another user", 0666, false, "65534:65534 666"},
  };
  for (const Case& c : cases) {
    folder f;
    f.write("settings", "old\n");
    ASSERT_EQ(chown(f.path("settings").c_str(), 0, kShared), 0);
    ASSERT_EQ(chmod(f.path("settings").c_str(), c.mode), 0);
    ASSERT_EQ(chmod(f.dir.c_str(), 0777), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      const gid_t groups[] = {kShared};
      if (setgroups(c.member ? 1 : 0, groups) != 0 || setgid(65534) != 0 || setuid(65534) != 0) end_child(2);
      if (!platform_rename_no_replace(f.path("settings"), f.path("settings-aside"))) end_child(3);
      const edit_result r = platform_edit_file(
          f.path("settings"),
          [](std::string& text) {
            text = "new\n";
            return true;
          },
          SIZE_MAX, f.path("settings-aside"));
      end_child(r.written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
    EXPECT_EQ(f.read("settings"), "new\n") << c.name;
    EXPECT_EQ(owner_of(f.path("settings")), c.owner) << c.name;
  }
}

// Rights, group and owner the original takes while its copy is written are the copy's
// too: the copy is never readable by more users than the original is.
TEST(WholeFiles, ACopyFollowsTheRightsItsOriginalTakesWhileItIsWritten) {
  ASSERT_EQ(geteuid(), 0u) << "giving a file to another user takes root";
  struct Case {
    const char* name;
    void (*change)(const char* path);
    std::string owner;
  };
  const Case cases[] = {
      {"chmod 600", [](const char* p) { chmod(p, 0600); }, "0:0 600"},
      {"chgrp", [](const char* p) { chown(p, static_cast<uid_t>(-1), kShared); }, "0:4242 644"},
  };
  for (const Case& c : cases) {
    folder f;
    f.write("list", "one\n");
    ASSERT_EQ(chmod(f.path("list").c_str(), 0644), 0);
    const int status = with_calls_held(
        [&] { return error_code(platform_write_copy(f.path("copy"), "one\n", f.path("list"))); }, {SYS_renameat2},
        [&](long, int n) {
          if (n == 1) c.change(f.path("list").c_str());  // as the copy is about to take its name
          return 0;
        });
    EXPECT_EQ(status, 0) << c.name << ": " << file_error_text(error_of_code(status));
    EXPECT_EQ(f.read("copy"), "one\n") << c.name;
    EXPECT_EQ(owner_of(f.path("copy")), c.owner) << c.name;
  }
}

// A name edited by hand that leads out of its folder is neither edited nor written
// anew: nothing is read or made through it.
TEST(WholeFiles, APathOutOfItsFolderIsNeitherEditedNorWrittenAnew) {
  folder f;
  std::filesystem::create_directory(f.path("sub"));
  f.write("settings", "old\n");
  bool edited = false;
  const edit_result r = platform_edit_file(f.path("sub/../settings"), [&](std::string& text) {
    edited = true;
    text = "new\n";
    return true;
  });
  EXPECT_EQ(r.err, file_fault::outside);
  EXPECT_FALSE(r.written);
  EXPECT_FALSE(edited);
  EXPECT_EQ(platform_write_new_file(f.path("sub/../made"), "new\n"), file_fault::outside);
  EXPECT_EQ(f.read("settings"), "old\n");
  EXPECT_FALSE(std::filesystem::exists(f.path("made")));
}

// The start removes the temporaries an ended instance left, and nothing else of the
// folder: a user's file whose name only looks like one, and a folder named like one,
// stay.
TEST(WholeFiles, OnlyTemporariesOfAnEndedInstanceAreRemoved) {
  folder f;
  f.write("words.tmp-Ab3xYz", "left by a stop\n");
  const char* kept[] = {"words.tmp-ab_cd1", "words.tmp-ab.cd1", "words.tmp-ab~cd1", "words.tmp-ab cd1",
                        "words.tmp-12345",  "words",            ".tmp-abcdef"};
  for (const char* name : kept) f.write(name, "the user's\n");
  std::filesystem::create_directory(f.path("plans.tmp-abcdef"));
  EXPECT_EQ(platform_remove_temporaries(f.dir), 1);
  EXPECT_FALSE(std::filesystem::exists(f.path("words.tmp-Ab3xYz")));
  for (const char* name : kept) EXPECT_EQ(f.read(name), "the user's\n") << name;
  EXPECT_TRUE(std::filesystem::is_directory(f.path("plans.tmp-abcdef")));
}

}  // namespace
