/*
 * Builds throwaway folders, prints them as the numbered tree and turns numbers back into paths,
 * checking the returned count, order, colours, hidden names and links. tree_folder sets the shared
 * test config to screen mode 1 and the English texts, and removes its folder when it goes. list
 * captures standard output, and pick returns the marker "unchanged" when the lookup fails, else
 * the path below the folder.
 */
#include "base/dir_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/colors.h"
#include "base/config.h"
#include "base/test_folder.h"
#include "base/config_test_util.h"

namespace fs = std::filesystem;

namespace {

struct tree_folder {
  std::string dir;
  explicit tree_folder(const std::vector<std::string>& files, const std::vector<std::string>& folders = {}) {
    dir = make_test_folder("molk-tree");
    for (const std::string& f : folders) fs::create_directories(dir + "/" + f);
    for (const std::string& f : files) {
      fs::create_directories(fs::path(dir + "/" + f).parent_path());
      std::ofstream(dir + "/" + f) << "x";
    }
    init_molk_screen_sizing_to_default(&test_c0);
    test_c0.screen_mode = 1;
    test_c0.menu_lang_flag = 1;
    // exec_name is the name filter_1 hides as the program's own, so a file called molk stays out
    // of the tree.
    std::snprintf(test_c0.exec_name, sizeof test_c0.exec_name, "%s", "molk");
  }
  ~tree_folder() { remove_test_folder(dir); }

  int list(std::string* out = nullptr) {
    testing::internal::CaptureStdout();
    int n = list_all_files_in_dir(dir, &test_c0);
    std::string o = testing::internal::GetCapturedStdout();
    if (out) *out = o;
    return n;
  }
  std::string pick(int number) {
    std::string out = "unchanged";
    int r = make_rel_path_by_num_of_file_from_dir_in_list(&test_c0, dir, number, out);
    // A 0 return must leave out untouched and a 1 must have changed it; the path returned is cut
    // to what follows the folder and its slash.
    EXPECT_EQ(r, out == "unchanged" ? 0 : 1);
    return out == "unchanged" ? out : out.substr(dir.size() + 1);
  }
};

TEST(DirTree, ThreeFilesListAsFourAndPickByNumber) {
  tree_folder t({"a.txt", "b.txt", "c.txt"});
  std::string out;
  EXPECT_EQ(t.list(&out), 4);
  // Entries appear in the reverse of the sorted reading order.
  EXPECT_LT(out.find("c.txt"), out.find("b.txt"));
  EXPECT_LT(out.find("b.txt"), out.find("a.txt"));
  EXPECT_NE(out.find(" " C_RED ": " C_YELLOW "  1. " C_RED ": " C_GREEN "c.txt" C_RESET " \n" C_RESET),
            std::string::npos)
      << out;
  EXPECT_EQ(t.pick(1), "c.txt");
  EXPECT_EQ(t.pick(3), "a.txt");
}

TEST(DirTree, SubfolderFilesAreNumberedWhereTheFolderStands) {
  tree_folder t({"a", "m/x", "m/y", "z"});
  std::string out;
  EXPECT_EQ(t.list(&out), 5);
  // The walk takes each folder's entries in reverse sorted order and numbers a subfolder's files
  // where the subfolder stands, so z, then m's y and x, then a.
  const char* order[] = {"z", "m/y", "m/x", "a"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.pick(i + 1), order[i]) << i;
  EXPECT_NE(out.find(C_BOLD_RED "m" C_RESET "/" C_RESET " \n"), std::string::npos) << out;
  EXPECT_NE(out.find(C_RESET "|——— " C_BLUE "y"), std::string::npos) << out;  // one level down, other colour
}

TEST(DirTree, NoNumberGivesAFolderOrPassesTheFiles) {
  // empty and zz-empty hold no files: each prints an empty-folder line but takes no number, so two
  // files count and 3 is already past the end.
  tree_folder t({"a", "sub/f"}, {"empty", "zz-empty"});
  EXPECT_EQ(t.list(), 3);
  for (int n : {0, -1, 3, 100}) EXPECT_EQ(t.pick(n), "unchanged") << n;
  EXPECT_EQ(t.pick(1), "sub/f");
  EXPECT_EQ(t.pick(2), "a");
  // Each walk counts afresh: the lookups before leave the next listing as the first.
  std::string first, again;
  t.list(&first);
  for (int n : {100, 1}) t.pick(n);
  EXPECT_EQ(t.list(&again), 3);
  EXPECT_EQ(again, first);
}

TEST(DirTree, HiddenEntriesStayOut) {
  tree_folder t({"molk-log-2026", "торп-лог", ".hidden", "molk", ".DS_Store", "molk-setups/conf", "visible",
                 "molk-dictionaries/d"});
  std::string out;
  EXPECT_EQ(t.list(&out), 3);
  EXPECT_EQ(out.find("molk-log"), std::string::npos);
  EXPECT_EQ(out.find("conf"), std::string::npos);
  EXPECT_EQ(t.pick(1), "visible");
  EXPECT_EQ(t.pick(2), "molk-dictionaries/d");
}

TEST(DirTree, EmptyFolderLine) {
  tree_folder t({}, {"sub"});
  std::string out;
  EXPECT_EQ(t.list(&out), 1);  // a folder with no files: nothing counted
  EXPECT_NE(out.find("    " "     " C_RED "> empty folder \n"), std::string::npos) << out;
  tree_folder none({});
  // A folder with no entries at all returns 0 rather than 1, and at depth 0 its line has just the
  // four-space lead.
  EXPECT_EQ(none.list(&out), 0);
  EXPECT_EQ(out, " " "    " C_RED "> empty folder \n");
  EXPECT_EQ(none.pick(1), "unchanged");
}

TEST(DirTree, LinksToFoldersAreNotFollowed) {
  tree_folder t({"real/f"});
  fs::create_directory_symlink(t.dir + "/real", t.dir + "/link");
  fs::create_symlink(t.dir + "/real/f", t.dir + "/flink");
  std::string out;
  EXPECT_EQ(t.list(&out), 3);  // real/f and the link to a file
  EXPECT_EQ(t.pick(1), "real/f");
  EXPECT_EQ(t.pick(2), "flink");
  // The folder link is neither printed as a folder nor walked into.
  EXPECT_EQ(out.find("link" C_RESET "/"), std::string::npos);
}

}  // namespace
