// What the tests of the PDF books share: a temporary folder, the poppler tools,
// a configuration of the PDF settings and a fixture with a fixed today.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "base/config.h"
#include "base/molk_time.h"
#include "base/test_folder.h"
#include "base/test_only.h"

struct temp_folder {
  std::filesystem::path path;
  temp_folder() { path = make_test_folder("molk-pdf-test"); }
  ~temp_folder() { remove_test_folder(path.string()); }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

inline std::string read_file(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a poppler tool; returns its standard output.
inline std::string run_tool(const std::string& command, const temp_folder& tmp) {
  const std::string out = tmp.file("tool.out");
  std::string full = command + " > '" + out + "' 2>/dev/null";
  int rc = std::system(full.c_str());
  EXPECT_EQ(0, rc) << full;
  return read_file(out);
}

inline std::unique_ptr<molk_config> make_cfg(int lang, int scheme) {
  auto cfg = std::make_unique<molk_config>();
  cfg->menu_lang_flag = lang;
  cfg->pdf__color_scheme_flag = scheme;
  cfg->pdf__cover_flag = 1;
  cfg->pdf__contents_flag = 1;
  cfg->words_input_source_flag = 1;
  cfg->alphabet_for_dict_1 = 1;
  std::strcpy(cfg->filename_dict_1, "molk-dict-1");
  return cfg;
}

// Today is 05.03.2026.
class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 5;
    t.tm_hour = 10;
    molk_time_fix(t, 0);
  }
  void TearDown() override { molk_time_unfix(); }
  temp_folder tmp;
};

inline std::string lines_of(int n, std::string_view line) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += line;
    s += '\n';
  }
  return s;
}
