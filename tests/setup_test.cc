// The set-up keeps its word: `make run` builds only the two programs and starts
// them from run/, which `make clean` keeps, the tools the tests call are
// installed by scripts/install-deps, and no test skips itself (a test whose tool
// is missing fails and says so).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/test_folder.h"
#include "e2e_util.h"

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
  // The program starts from run/, readied from the build first.
  EXPECT_EQ(lines_with(run, "scripts/run-folder build run").size(), 1u) << run;
  EXPECT_EQ(lines_with(run, "./run/molk").size(), 1u) << run;
  EXPECT_EQ(lines_with(run, "./build/molk").size(), 0u) << run;

  const std::string test = output_of("make -n -C '" + kTree + "' test 2>&1");
  const std::vector<std::string> test_builds = lines_with(test, "cmake --build");
  ASSERT_EQ(test_builds.size(), 2u) << test;
  for (const std::string& line : test_builds) EXPECT_EQ(line.find("--target"), std::string::npos) << line;
  EXPECT_EQ(lines_with(test, "ctest").size(), 2u) << test;
}

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A scratch clone of the tree, where `make clean` may run: a git clone (where git
// can make one) of which only the Makefile and scripts/ are there, as they stand in
// the tree, committed or not.
struct scratch_clone {
  std::string root = make_test_folder("molk-clone");
  std::string dir = root + "/tree";
  scratch_clone() {
    const std::string clone = "git clone -q --shared --no-checkout '" + kTree + "' '" + dir + "' >/dev/null 2>&1";
    if (std::system(clone.c_str()) != 0) fs::create_directories(dir);
    fs::copy_file(fs::path(kTree) / "Makefile", fs::path(dir) / "Makefile", fs::copy_options::overwrite_existing);
    fs::copy(fs::path(kTree) / "scripts", fs::path(dir) / "scripts",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  ~scratch_clone() { remove_test_folder(root); }
  void write(const std::string& rel, const std::string& text) const {
    fs::create_directories((fs::path(dir) / rel).parent_path());
    std::ofstream(fs::path(dir) / rel) << text;
  }
  std::string read(const std::string& rel) const { return file_text(fs::path(dir) / rel); }
  bool exists(const std::string& rel) const { return fs::exists(fs::symlink_status(fs::path(dir) / rel)); }
};

// `make coverage` builds in a folder of its own, with the counts, and installs gcovr,
// which nothing else needs, only for itself.
TEST(Setup, MakeCoverageBuildsInItsOwnFolderAndInstallsGcovrOnlyForItself) {
  const std::string coverage = output_of("make -n -C '" + kTree + "' coverage BASE=HEAD~2 2>&1");
  EXPECT_EQ(lines_with(coverage, "scripts/install-deps coverage").size(), 1u) << coverage;
  const std::vector<std::string> configure = lines_with(coverage, "cmake -S . -B build-cov ");
  ASSERT_EQ(configure.size(), 1u) << coverage;
  EXPECT_TRUE(has(configure[0], "-DMOLK_COVERAGE=ON")) << configure[0];
  EXPECT_EQ(lines_with(coverage, "scripts/coverage build-cov \"HEAD~2\"").size(), 1u) << coverage;
  const std::string deps = file_text(fs::path(kTree) / "scripts/install-deps");
  EXPECT_FALSE(has(lines_with(deps, "pkgs=(").at(0), "gcovr"));
  EXPECT_EQ(lines_with(deps, "[ \"${1:-}\" = coverage ] && pkgs+=(gcovr)").size(), 1u) << deps;
}

// `make clean` removes what the builds made and never what runs of the program
// left beside it in a build folder: each working folder (and the words file) goes
// into run/ as `make run` moves it, or, where run/ holds it or its twin in the
// other language, stays in its build folder alone; each is named.
TEST(Setup, MakeCleanKeepsTheWorkingFoldersRunsLeftInTheBuildFolders) {
  // What the builds made: gone in every case.
  const char* const artefacts[] = {"build/CMakeCache.txt", "build/CMakeFiles/molk.dir/main.o", "build/molk",
                                   "build/.ninja_log",     "build-san/molk-plain",             "build-cov/CMakeFiles/x.gcda"};
  struct Case {
    const char* what;
    std::vector<std::string> run;    // what run/ holds before
    std::vector<std::string> build;  // the working files runs left in the build folders
    std::vector<std::string> moved;  // of those, what goes into run/
    std::vector<std::string> said;   // lines `make clean` prints
    std::set<std::string> kept;      // what stays in build/ (empty: build/ is gone)
  };
  const Case cases[] = {
      {"run/ lacks the set: moved into run/",
       {"run/molk", "run/molk-logs/molk-log-sessions"},
       {"build/molk-dicts/english-nouns", "build/molk_to_read", "build-cov/molk-setups/molk-user-config"},
       {"molk-dicts/english-nouns", "molk_to_read", "molk-setups/molk-user-config"},
       {"make clean: 'build/molk-dicts' moved to 'run/'", "make clean: 'build/molk_to_read' moved to 'run/'",
        "make clean: removed 'build'", "make clean: removed 'build-san'",
        "make clean: 'build-cov/molk-setups' moved to 'run/'", "make clean: removed 'build-cov'"},
       {}},
      {"run/ holds the set or its twin: left in place",
       {"run/molk-dicts/english-nouns", "run/molk-logs/molk-log-sessions"},
       {"build/торп-словари/англ-существ", "build/molk-logs/molk-log-sessions", "build/торп-письмена/x.pdf",
        "build-san/molk_to_read"},
       {"торп-письмена/x.pdf", "molk_to_read"},
       {"make clean: 'build/molk-logs' is kept where it is: 'run/molk-logs' exists; move what you need of it by hand",
        "make clean: 'build/торп-словари' is kept where it is: its twin in the other language, 'run/molk-dicts', "
        "exists (the program would refuse at every start to rename one onto the other); move what you need of it "
        "by hand",
        "make clean: 'build/торп-письмена' moved to 'run/'",
        "make clean: removed what the build made in 'build'; kept there: molk-logs торп-словари",
        "make clean: 'build-san/molk_to_read' moved to 'run/'", "make clean: removed 'build-san'",
        "make clean: removed 'build-cov'"},
       {"molk-logs", "торп-словари"}},
  };
  for (const Case& c : cases) {
    scratch_clone tree;
    for (const char* a : artefacts) tree.write(a, "built");
    for (const std::string& f : c.run) tree.write(f, "run's own " + f);
    for (const std::string& f : c.build) tree.write(f, "the user's " + f);
    const std::string said = output_of("make -C '" + tree.dir + "' --no-print-directory clean 2>&1; echo \"exit $?\"");
    EXPECT_TRUE(said.ends_with("exit 0\n")) << c.what << "\n" << said;
    std::vector<std::string> lines;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);)
      if (line != "exit 0") lines.push_back(line);
    EXPECT_EQ(lines, c.said) << c.what;
    for (const char* a : artefacts) EXPECT_FALSE(tree.exists(a)) << c.what << ": " << a;
    for (const char* b : {"build-san", "build-cov"}) EXPECT_FALSE(tree.exists(b)) << c.what;
    if (c.kept.empty())
      EXPECT_FALSE(tree.exists("build")) << c.what;
    else
      EXPECT_EQ(names_in(tree.dir + "/build"), c.kept) << c.what;
    // Every file the user had is where it was or in run/, as it was; run/'s own are untouched.
    for (const std::string& f : c.build) {
      const std::string rel = f.substr(f.find('/') + 1);
      const bool moved = std::find(c.moved.begin(), c.moved.end(), rel) != c.moved.end();
      EXPECT_EQ(tree.read(moved ? "run/" + rel : f), "the user's " + f) << c.what << ": " << f;
    }
    for (const std::string& f : c.run) EXPECT_EQ(tree.read(f), "run's own " + f) << c.what;
  }
  EXPECT_EQ(lines_with(file_text(fs::path(kTree) / ".gitignore"), "/run/").size(), 1u);
}

// True when two files hold the same bytes (read in chunks: the programs are large).
bool same_bytes(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  if (fs::file_size(a, ea) != fs::file_size(b, eb) || ea || eb) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::vector<char> ca(1 << 20), cb(1 << 20);
  while (fa && fb) {
    fa.read(ca.data(), static_cast<std::streamsize>(ca.size()));
    fb.read(cb.data(), static_cast<std::streamsize>(cb.size()));
    if (fa.gcount() != fb.gcount() || !std::equal(ca.begin(), ca.begin() + fa.gcount(), cb.begin())) return false;
  }
  return fa.eof() && fb.eof();
}

// `make run` readies run/ from the build: fresh programs renamed into place (a
// copy still running keeps its file), and what runs from the build folder left
// there moved beside them, never over what run/ holds nor beside its twin in the
// other language; of a build folder holding both languages, the language of the
// newer settings goes first.
TEST(Setup, TheRunFolderTakesTheProgramsAndWhatRunsLeftInTheBuildFolder) {
  program_folder build(MOLK_PLAIN_EXE, 1);  // stands for build/, the program folder of earlier runs
  std::error_code linked;
  fs::create_hard_link(MOLK_EXE, build.path("molk"), linked);
  if (linked) fs::copy_file(MOLK_EXE, build.path("molk"));
  // What the program makes in its folder in either language: an English first run
  // and a Russian one in a folder of its own, whose items join it; each writes a text of '7'.
  ASSERT_EQ(build.run(kEnglishFirstRunWithSets + "7\n1+\nb\n0\n").exit_code, 0);
  program_folder russian(MOLK_PLAIN_EXE);
  ASSERT_EQ(russian.run("1\ntk 1 3\n+\nb\n7\n1+\nи\n0\n").exit_code, 0);
  for (const std::string& name : names_in(russian.dir))
    if (name != "molk-plain") fs::rename(russian.path(name), build.path(name));
  std::set<std::string> made = names_in(build.dir);
  made.erase("molk");
  made.erase("molk-plain");
  ASSERT_EQ(made.size(), 18u);  // eight folders and the words file, in both languages
  // The Russian settings are the newer.
  const fs::file_time_type russian_saved = fs::last_write_time(build.path("торп-настройки/торп-настрой"));
  fs::last_write_time(build.path("molk-setups/molk-user-config"), russian_saved - std::chrono::hours(1));

  // run/ holds a dictionaries folder of its own already.
  const std::string run = build.root + "/run";
  fs::create_directories(run + "/molk-dicts");
  std::ofstream(run + "/molk-dicts/mine") << "(i.1|s.1)--'mine'\n";
  const std::string ready = "'" + kTree + "/scripts/run-folder' '" + build.dir + "' '" + run + "' 2>&1";
  const std::string said = output_of(ready);
  for (const char* exe : {"molk", "molk-plain"}) EXPECT_TRUE(same_bytes(run + "/" + exe, build.path(exe))) << exe;
  EXPECT_TRUE(fs::is_regular_file(run + "/торп-настройки/торп-настрой")) << said;
  EXPECT_EQ(names_in(run + "/molk-dicts"), std::set<std::string>{"mine"});
  EXPECT_TRUE(fs::is_regular_file(build.path("molk-dicts/english-nouns")));
  EXPECT_TRUE(fs::is_regular_file(build.path("торп-словари/англ-существ")));
  EXPECT_EQ(count_of(said, "molk-dicts' stays where it is: '" + run + "/molk-dicts' exists"), 1u) << said;
  // The Russian set went in but its dictionaries, whose English twin run/ holds;
  // the English set stays, each named once.
  std::set<std::string> stayed{"molk", "molk-plain"};
  for (const std::string& name : made) {
    const bool english = name.starts_with("molk");
    if (english || name == "торп-словари") {
      stayed.insert(name);
      EXPECT_EQ(count_of(said, "'" + build.path(name) + "' stays where it is"), 1u) << name << "\n" << said;
      EXPECT_FALSE(fs::exists(run + "/" + name) && name != "molk-dicts") << name;
    } else {
      EXPECT_TRUE(fs::exists(run + "/" + name)) << name;
    }
  }
  EXPECT_EQ(count_of(said, "stays where it is: its twin in the other language"), 9u) << said;
  EXPECT_EQ(names_in(build.dir), stayed) << said;

  // A copy running from run/ does not stop the next refresh, and runs on.
  program_folder in_run(MOLK_PLAIN_EXE);
  in_run.dir = run;
  in_run.exe = run + "/molk-plain";
  // Its dictionaries stayed in the build folder: the writer is left by "b".
  running_instance running(in_run, "b\n\n");
  // The main menu, in the language of the newest settings.
  ASSERT_TRUE(running.wait_for("* * * ", 30)) << in_run.read(".background-out");
  const std::string again = output_of(ready + "; echo \"exit $?\"");
  EXPECT_NE(again.find("exit 0"), std::string::npos) << again;
  EXPECT_TRUE(same_bytes(run + "/molk-plain", build.path("molk-plain")));
  EXPECT_EQ(running.finish("0\n").exit_code, 0);
}

// A build folder left by a Russian run, and run/ holding the English folders of
// earlier `make run`s: no Russian folder goes beside its English twin, each is
// named once, and a start from run/ then renames nothing and refuses nothing.
TEST(Setup, TheRunFolderLeavesAFolderWhoseTwinInTheOtherLanguageItHolds) {
  program_folder build(MOLK_PLAIN_EXE);
  std::error_code linked;
  fs::create_hard_link(MOLK_EXE, build.path("molk"), linked);
  if (linked) fs::copy_file(MOLK_EXE, build.path("molk"));
  ASSERT_EQ(build.run("1\nb\n0\n").exit_code, 0);
  program_folder run(MOLK_PLAIN_EXE);
  ASSERT_EQ(run.run(kEnglishFirstRun + "0\n").exit_code, 0);
  std::set<std::string> left = names_in(build.dir);
  const std::string said =
      output_of("'" + kTree + "/scripts/run-folder' '" + build.dir + "' '" + run.dir + "' 2>&1");
  EXPECT_EQ(names_in(build.dir), left) << said;
  left.erase("molk");
  left.erase("molk-plain");
  ASSERT_FALSE(left.empty());
  for (const std::string& name : left) {
    EXPECT_FALSE(fs::exists(run.path(name))) << name;
    EXPECT_EQ(count_of(said, "'" + build.path(name) + "' stays where it is: its twin in the other language"), 1u)
        << name << "\n" << said;
  }
  EXPECT_EQ(count_of(said, "stays where it is"), left.size()) << said;
  // Each says what `make clean` will do with it.
  EXPECT_EQ(count_of(said, "move what you need of it by hand; `make clean` keeps it there\n"), left.size()) << said;
  const run_result again = run.run("\n0\n");
  ASSERT_EQ(again.exit_code, 0) << again.out;
  EXPECT_FALSE(has(again.out, "can't be renamed")) << again.out;
  EXPECT_FALSE(has(again.out, "торп-")) << again.out;
}

TEST(Setup, InstallDepsInstallsEveryToolTheTestsCall) {
  struct Case {
    const char* tool;
    const char* package;  // the Debian package that holds it
  };
  const Case cases[] = {
      {"pdftotext", "poppler-utils"}, {"pdfinfo", "poppler-utils"}, {"pdffonts", "poppler-utils"},
      {"pdftoppm", "poppler-utils"},  {"python3", "python3"},       {"strace", "strace"},
      {"setpriv", "util-linux"},      {"nm", "binutils"},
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
