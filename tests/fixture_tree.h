// A small source tree in a temporary folder, for the checks that scan src/.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "base/test_folder.h"

struct fixture_tree {
  std::string dir = make_test_folder("molk-tree");
  ~fixture_tree() { remove_test_folder(dir); }
  void write(const std::string& rel, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(dir) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
};
