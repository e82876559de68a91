// The set-up keeps its word: `make run` builds only the two programs, the tools
// the tests call are installed by scripts/install-deps, and no test skips itself
// (a test whose tool is missing fails and says so).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kTree = MOLK_SOURCE_DIR;

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What a command prints on its standard output.
std::string output_of(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, n);
    pclose(p);
  }
  return out;
}

// The lines of text that hold what.
std::vector<std::string> lines_with(const std::string& text, const std::string& what) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(what) != std::string::npos) found.push_back(line);
  return found;
}

TEST(Setup, NoTestSkipsItself) {
  // Spelled in two pieces so that this file does not hold it.
  const std::string skip = std::string("GTEST_") + "SKIP";
  std::vector<std::string> found;
  size_t sources = 0;
  for (const char* folder : {"src", "tests", "bench"}) {
    const fs::path root = fs::path(kTree) / folder;
    if (!fs::exists(root)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cc" && ext != ".h")) continue;
      ++sources;
      for (const std::string& line : lines_with(file_text(e.path()), skip))
        found.push_back(fs::relative(e.path(), kTree).string() + ": " + line);
    }
  }
  EXPECT_GT(sources, 100u);  // the tree was found
  EXPECT_EQ(found, std::vector<std::string>{});
}

TEST(Setup, MakeRunBuildsOnlyTheProgramsAndMakeTestBuildsEverything) {
  // What make would do, without doing it.
  const std::string run = output_of("make -n -C '" + kTree + "' run 2>&1");
  const std::vector<std::string> run_builds = lines_with(run, "cmake --build");
  ASSERT_EQ(run_builds.size(), 1u) << run;
  EXPECT_TRUE(run_builds[0].ends_with(" --target molk molk-plain")) << run_builds[0];
  EXPECT_EQ(lines_with(run, "./build/molk").size(), 1u) << run;

  const std::string test = output_of("make -n -C '" + kTree + "' test 2>&1");
  const std::vector<std::string> test_builds = lines_with(test, "cmake --build");
  ASSERT_EQ(test_builds.size(), 2u) << test;
  for (const std::string& line : test_builds) EXPECT_EQ(line.find("--target"), std::string::npos) << line;
  EXPECT_EQ(lines_with(test, "ctest").size(), 2u) << test;
}

TEST(Setup, InstallDepsInstallsEveryToolTheTestsCall) {
  struct Case {
    const char* tool;
    const char* package;  // the Debian package that holds it
  };
  const Case cases[] = {
      {"pdftotext", "poppler-utils"}, {"pdfinfo", "poppler-utils"}, {"pdffonts", "poppler-utils"},
      {"pdftoppm", "poppler-utils"},  {"python3", "python3"},       {"strace", "strace"},
      {"setpriv", "util-linux"},
  };
  const std::vector<std::string> lists = lines_with(file_text(fs::path(kTree) / "scripts/install-deps"), "pkgs=(");
  ASSERT_EQ(lists.size(), 1u);
  // The packages between "pkgs=(" and ")".
  const size_t open = lists[0].find('(') + 1;
  std::istringstream words(lists[0].substr(open, lists[0].find(')') - open));
  std::vector<std::string> packages;
  for (std::string w; words >> w;) packages.push_back(w);
  for (const Case& c : cases) {
    EXPECT_NE(std::find(packages.begin(), packages.end(), c.package), packages.end()) << c.package << " in " << lists[0];
    std::string command = "command -v ";
    command.append(c.tool).append(" > /dev/null");
    EXPECT_EQ(std::system(command.c_str()), 0) << c.tool << " is missing: run scripts/install-deps";
  }
}

}  // namespace
