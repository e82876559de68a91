// A small source tree in a temporary folder, for the checks that scan src/ or
// read its objects.
#pragma once
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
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
      std::filesystem::remove(objects_dir() + "/" + rel + ".o");
    }
    changed.clear();
    return compile_tree(dir, objects_dir());
  }

 private:
  std::string objects_dir() const { return dir + ".o"; }
  mutable std::set<std::string> changed;
};
