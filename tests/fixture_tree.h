// A small source tree in a temporary folder, for the checks that scan src/ or
// read its objects.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/test_folder.h"
#include "link_symbols.h"

struct fixture_tree {
  std::string dir = make_test_folder("molk-tree");
  ~fixture_tree() {
    remove_test_folder(dir);
    remove_test_folder(objects_dir());
  }
  void write(const std::string& rel, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(dir) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    changed.insert(rel);
  }
  // The tree compiled, its objects beside it: only the sources written since the
  // last time, or all when a header was.
  std::vector<object_file> compiled() const {
    for (const std::string& rel : changed) {
      if (!rel.ends_with(".cc")) {
        remove_test_folder(objects_dir());
        break;
      }
      for (const std::string program : kPrograms) std::filesystem::remove(tree_object(objects_dir(), program, rel));
    }
    changed.clear();
    return compile_tree(dir, objects_dir());
  }

 private:
  std::string objects_dir() const { return dir + ".o"; }
  mutable std::set<std::string> changed;
};

// Each case's file written alone into a fresh tree, beside the files every case
// shares, and the check's findings over the tree held to what the case expects.
template <class Case, size_t N, class Check>
void expect_findings_of_each(const Case (&cases)[N], Check check,
                             const std::vector<std::pair<std::string, std::string>>& shared = {}) {
  for (const Case& c : cases) {
    fixture_tree t;
    for (const auto& [rel, text] : shared) t.write(rel, text);
    t.write(c.file, c.text);
    EXPECT_EQ(check(t.dir), c.expected) << c.file << ":\n" << c.text;
  }
}
