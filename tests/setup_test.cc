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
#include <utility>
#include <vector>

#include "base/test_folder.h"
#include "base/working_names.h"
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

// A shell command as it runs here: without the variables through which the
// shell that started the suite would reach the make, cmake and git it calls. A
// `make test JOBS=3` hands its jobs and its jobserver to a `make -n` inside, an
// exported BASE or CMAKE_GENERATOR picks the base or the generator of a tree set
// up here, a GIT_DIR (a hook running the suite) turns git from a scratch
// repository to the tree. A test that means one of them sets it in its command.
std::string apart(const std::string& command) {
  return "unset MAKEFLAGS MFLAGS GNUMAKEFLAGS MAKELEVEL MAKEFILES JOBS BASE CMAKE_GENERATOR "
         "CMAKE_GENERATOR_PLATFORM CMAKE_GENERATOR_TOOLSET CMAKE_GENERATOR_INSTANCE CMAKE_BUILD_PARALLEL_LEVEL "
         "CTEST_PARALLEL_LEVEL $(git rev-parse --local-env-vars 2>/dev/null); " +
         command;
}

// What a command prints on its standard output.
std::string output_of(const std::string& command) {
  std::string out;
  if (std::FILE* p = popen(apart(command).c_str(), "r")) {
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
  const std::vector<std::string> runs = lines_with(test, "ctest");
  ASSERT_EQ(runs.size(), 2u) << test;
  // The tests of the tree run in build/ only; the sanitizers' build runs every other.
  EXPECT_EQ(runs[0].find(" -E "), std::string::npos) << runs[0];
  EXPECT_NE(runs[1].find("-E '^(Setup|Layers|Globals|Guards)\\.'"), std::string::npos) << runs[1];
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
    if (std::system(apart(clone).c_str()) != 0) fs::create_directories(dir);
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

// `make coverage` builds in a folder of its own, with the counts and every core, and
// installs gcovr, which nothing else needs, only for itself.
TEST(Setup, MakeCoverageBuildsInItsOwnFolderWithEveryCoreAndInstallsGcovrOnlyForItself) {
  std::string cores = output_of("nproc");
  ASSERT_TRUE(cores.ends_with("\n")) << cores;
  cores.pop_back();
  const std::string coverage = output_of("make -n -C '" + kTree + "' coverage BASE=HEAD~2 2>&1");
  EXPECT_EQ(lines_with(coverage, "scripts/install-deps coverage").size(), 1u) << coverage;
  EXPECT_EQ(lines_with(coverage, "scripts/coverage build-cov \"HEAD~2\" " + cores).size(), 1u) << coverage;
  const std::string script = file_text(fs::path(kTree) / "scripts/coverage");
  EXPECT_EQ(lines_with(script, "\"-DCMAKE_BUILD_TYPE=Debug\", \"-DMOLK_COVERAGE=ON\"").size(), 1u);
  EXPECT_EQ(lines_with(script, "[\"cmake\", \"--build\", str(folder), \"-j\", str(jobs)]").size(), 1u);
  EXPECT_EQ(lines_with(script, "[\"ctest\", \"--output-on-failure\", \"-j\", str(jobs)]").size(), 1u);
  const std::string deps = file_text(fs::path(kTree) / "scripts/install-deps");
  EXPECT_FALSE(has(lines_with(deps, "pkgs=(").at(0), "gcovr"));
  EXPECT_EQ(lines_with(deps, "[ \"${1:-}\" = coverage ] && pkgs+=(gcovr)").size(), 1u) << deps;
}

// A scratch git repository holding scripts/coverage as it stands in the tree, where
// commits and branches stand for main and a change.
struct scratch_repo {
  std::string root = make_test_folder("molk-repo");
  scratch_repo() {
    fs::create_directories(root + "/scripts");
    fs::copy_file(fs::path(kTree) / "scripts/coverage", root + "/scripts/coverage");
    // A signing the user's own git set-up asks for would stop every commit here.
    sh("git init -q -b main . && git config user.name tester && git config user.email tester@example.org && "
       "git config commit.gpgsign false");
  }
  ~scratch_repo() { remove_test_folder(root); }
  // What a shell command run in the repository prints (its errors too), and "exit N".
  std::string sh(const std::string& command) const {
    return output_of("cd '" + root + "' && { " + command + "; } 2>&1; echo \"exit $?\"");
  }
  void write(const std::string& rel, const std::string& text) const {
    fs::create_directories((fs::path(root) / rel).parent_path());
    std::ofstream(fs::path(root) / rel) << text;
  }
  // Commits everything; the commit's short hash and subject, as the script names it.
  std::string commit(const std::string& subject) const {
    sh("git add -A && git commit -q -m '" + subject + "'");
    std::string named = output_of("cd '" + root + "' && git log -1 --format='%h %s'");
    if (!named.empty()) named.pop_back();
    return named;
  }
};

// With no line of the program added since its base, `make coverage` says so and does
// nothing else: no build, no test run. A change of the tests alone (their own files
// and the headers that include base/test_only.h) adds none.
TEST(Setup, MakeCoverageWithNoProgramLineAddedSaysSoAndNothingElse) {
  scratch_repo repo;
  repo.write("src/base/a.cc", "int a() { return 1; }\n");
  const std::string main = repo.commit("Add a");
  repo.sh("git checkout -q -b change");
  repo.write("src/base/a_test.cc", "int b() { return 2; }\n");
  // A header of the tests' by their own rule.
  repo.write("src/base/a_test_util.h", "#pragma once\n#include \"base/test_only.h\"\nint d();\n");
  repo.write("tests/x_test.cc", "int c() { return 3; }\n");
  repo.write("README.md", "more\n");
  repo.commit("Test a");
  repo.write("src/base/a_test.cc", "int b() { return 4; }\n");  // not committed: counted all the same
  EXPECT_EQ(repo.sh("scripts/coverage build-cov '' 2"), "make coverage: no program line added since " + main + "\nexit 0\n");
  EXPECT_FALSE(fs::exists(repo.root + "/build-cov"));
  // A line taken away adds none either.
  repo.write("src/base/a.cc", "");
  EXPECT_EQ(repo.sh("scripts/coverage build-cov '' 2"), "make coverage: no program line added since " + main + "\nexit 0\n");
  // On main, whose last commit touched a test alone, the base is before its last
  // change of the program: that change is measured.
  repo.sh("git checkout -q . && git checkout -q main");
  repo.write("src/base/a.cc", "int a() { return 5; }\n");
  const std::string change = repo.commit("Change a");
  repo.write("src/base/a_test.cc", "int b() { return 6; }\n");
  repo.write("src/base/a_test_util.h", "#pragma once\n#include \"base/test_only.h\"\nint e();\n");
  repo.commit("Test a again");
  repo.write("counts.json", "{\"files\": []}\n");
  const std::string said = repo.sh("scripts/coverage --report counts.json");
  EXPECT_TRUE(said.starts_with("make coverage: on main: measuring the last change of the program, " + change +
                               " (make coverage BASE=<commit> names another base)\n"
                               "make coverage: lines added since " + main + "\n"))
      << said;
  EXPECT_TRUE(has(said, "\nsrc/base/a.cc\n     (no counts: the file holds only data, or is not in the build)\n")) << said;
  // Where no commit stands before that change, it asks for one.
  scratch_repo first;
  first.write("src/base/a.cc", "int a() { return 1; }\n");
  first.commit("Add a");
  EXPECT_EQ(first.sh("scripts/coverage build-cov '' 2"),
            "make coverage: no commit before the last change of src/ to measure from; name one: make coverage "
            "BASE=<commit>\nexit 1\n");
}

// The report names each condition of an added line that no run made true, or false,
// from the counts the compiler gave (a program built with gcov counts and run here);
// where they cannot be read so, the branches' numbers. Unreached lines are listed.
TEST(Setup, MakeCoverageNamesTheConditionsNoRunMadeTrueOrFalse) {
  scratch_repo repo;
  repo.write("src/f.cc", "#include <cstdlib>\n");
  const std::string main = repo.commit("Start f");
  repo.write("src/f.cc",
             "#include <cstdlib>\n"
             "bool big(int a) { return a > 100; }\n"
             "int f(int a, int b, int c) {\n"
             "  int r = 0;\n"
             "  if (a > 0 && b > 0) r += 1;\n"
             "  if (a > 0 || b > 0) r += 2;\n"
             "  if (a > 0 && (b > 0 || c > 0)) r += 4;\n"
             "  while (a > 0 && b < 3) {\n"
             "    --a;\n"
             "    ++b;\n"
             "  }\n"
             "  bool x = a > 0 || c > 0;\n"
             "  if (c > 5) r += 8;  // never: c is 0\n"
             "  if (a > 0 && big(a)) r += 16;\n"
             "  if (b > 5 || big(c)) r += 32;\n"
             "  if (a > 1'000 && b > 0) r += 64;\n"
             "  if (c == R\"(a\")\"[0] && a > 0) r += 128;\n"
             "  if (a < 10'000'000LL && b > 0) r += 256;\n"
             "  return r + x;\n"
             "}\n"
             "int never(int a) {\n"
             "  return a > 1 && a < 3;\n"
             "}\n"
             "int main(int argc, char** argv) {\n"
             "  int s = 0;\n"
             "  for (int i = 1; i + 2 < argc; i += 3) s += f(atoi(argv[i]), atoi(argv[i + 1]), atoi(argv[i + 2]));\n"
             "  return s > 1000;\n"
             "}\n");
  const std::string change = repo.commit("Add f");
  ASSERT_EQ(repo.sh("g++ -O0 --coverage -c src/f.cc -o src/f.o && g++ --coverage src/f.o -o f && ./f 1 1 0 1 0 0 && "
                    "gcov -b --json-format --stdout -o src src/f.cc > counts.json"),
            "exit 0\n");
  const std::string rows =
      "\nsrc/f.cc\n"
      "  src/f.cc:5: if (a > 0 && b > 0) r += 1;    <- `a > 0` never false\n"
      "  src/f.cc:6: if (a > 0 || b > 0) r += 2;    <- `a > 0` never false; `b > 0` never tested\n"
      "  src/f.cc:7: if (a > 0 && (b > 0 || c > 0)) r += 4;    <- branches 2 and 5 of 6 never taken\n"
      "  src/f.cc:8: while (a > 0 && b < 3) {    <- `b < 3` never false\n"
      "  src/f.cc:12: bool x = a > 0 || c > 0;    <- `a > 0` never true; `c > 0` never true\n"
      "  src/f.cc:13: if (c > 5) r += 8;  // never: c is 0    <- `c > 5` never true\n"
      // An operand that calls a function: the whole condition is tested once more.
      "  src/f.cc:14: if (a > 0 && big(a)) r += 16;    <- `a > 0` never true; `big(a)` never tested\n"
      "  src/f.cc:15: if (b > 5 || big(c)) r += 32;    <- `b > 5` never true; `big(c)` never true\n"
      // A digit separator is no character's quote, and a raw string ends at its
      // own closing: the operands are named whole.
      "  src/f.cc:16: if (a > 1'000 && b > 0) r += 64;    <- `a > 1'000` never true; `b > 0` never tested\n"
      "  src/f.cc:17: if (c == R\"(a\")\"[0] && a > 0) r += 128;    <- `c == R\"(a\")\"[0]` never true; `a > 0` never "
      "tested\n"
      "  src/f.cc:18: if (a < 10'000'000LL && b > 0) r += 256;    <- `a < 10'000'000LL` never false; `b > 0` never "
      "false\n"
      "  src/f.cc:21: int never(int a) {\n"
      "  src/f.cc:22: return a > 1 && a < 3;\n";
  EXPECT_EQ(repo.sh("scripts/coverage --report counts.json"),
            "make coverage: on main: measuring the last change of the program, " + change +
                " (make coverage BASE=<commit> names another base)\n"
                "make coverage: lines added since " + main + "\n"
                "make coverage: that no test reached (file:line), and on the added lines reached, the conditions no "
                "test made true or false:\n" + rows + "\nexit 0\n");
  // On a branch, from where it left main: its own lines only; a line reached and
  // holding no condition has nothing to say.
  repo.sh("git checkout -q -b change");
  std::string text = file_text(repo.root + "/src/f.cc");
  text.replace(text.find("int r = 0;"), 10, "int r = 0;  // reached");
  repo.write("src/f.cc", text + "int g(int a) { return a; }\n");
  ASSERT_EQ(repo.sh("g++ -O0 --coverage -c src/f.cc -o src/f.o && g++ --coverage src/f.o -o f && rm src/f.gcda && "
                    "./f 1 1 0 && gcov -b --json-format --stdout -o src src/f.cc > counts.json"),
            "exit 0\n");
  const std::string head = "make coverage: lines added since " + change + "\n"
                           "make coverage: that no test reached (file:line), and on the added lines reached, the "
                           "conditions no test made true or false:\n";
  EXPECT_EQ(repo.sh("scripts/coverage --report counts.json"),
            head + "\nsrc/f.cc\n  src/f.cc:29: int g(int a) { return a; }\n\nexit 0\n");
  repo.write("src/f.cc", text);
  EXPECT_EQ(repo.sh("scripts/coverage --report counts.json"),
            head + "make coverage: every added line was reached, and every condition on them made true and false\n"
                   "\nexit 0\n");
  // Objects that lay a line's branches out otherwise (a header's function in two
  // programs built apart, say) each keep their counts: those laid out alike add up,
  // and what one layout never took is said, though another's took all of its own.
  std::string changed = text;
  changed.replace(changed.find("r += 1;"), 7, "r += 1;  // added");
  repo.write("src/f.cc", changed);
  // gcov's JSON of one object: line 5 ran `count` times, its branches taken so often.
  auto object = [](int count, std::vector<std::pair<int, bool>> branches) {
    std::string json = "{\"files\": [{\"file\": \"src/f.cc\", \"lines\": [{\"line_number\": 5, \"count\": " +
                       std::to_string(count) + ", \"branches\": [";
    for (size_t i = 0; i < branches.size(); ++i)
      json += std::string(i ? ", " : "") + "{\"count\": " + std::to_string(branches[i].first) +
              ", \"fallthrough\": " + (branches[i].second ? "true" : "false") + "}";
    return json + "]}]}]}\n";
  };
  repo.write("counts.json", object(2, {{2, true}, {0, false}, {1, true}, {1, false}}) +
                                object(3, {{0, true}, {3, false}}) +
                                object(2, {{1, true}, {1, false}, {0, true}, {1, false}}));
  EXPECT_EQ(repo.sh("scripts/coverage --report counts.json"),
            head + "\nsrc/f.cc\n  src/f.cc:5: if (a > 0 && b > 0) r += 1;  // added    <- branch 5 of 6 never taken\n"
                   "\nexit 0\n");
}

// On main, a branch merged with --no-ff is measured whole: the base is the merge's
// first parent, and every line the branch added is the change's, not only those of
// its last commit.
TEST(Setup, MakeCoverageOnMainMeasuresAMergeWhole) {
  scratch_repo repo;
  repo.write("src/base/a.cc", "int a() { return 1; }\n");
  const std::string main = repo.commit("Add a");
  repo.sh("git checkout -q -b feature");
  repo.write("src/base/b.cc", "int b() { return 2; }\n");
  repo.commit("Add b");
  repo.write("src/base/c.cc", "int c() { return 3; }\n");
  repo.commit("Add c");
  repo.sh("git checkout -q main");
  repo.write("README.md", "notes\n");
  repo.commit("Write notes");
  ASSERT_EQ(repo.sh("git merge -q --no-ff -m 'Merge feature' feature"), "exit 0\n");
  const std::string merge = output_of("cd '" + repo.root + "' && git log -1 --format='%h %s'");
  const std::string notes = output_of("cd '" + repo.root + "' && git log -1 --format='%h %s' HEAD^");
  repo.write("counts.json", "{\"files\": []}\n");
  EXPECT_EQ(repo.sh("scripts/coverage --report counts.json"),
            "make coverage: on main: measuring the last change of the program, " + merge.substr(0, merge.size() - 1) +
                " (make coverage BASE=<commit> names another base)\n"
                "make coverage: lines added since " + notes.substr(0, notes.size() - 1) + "\n"
                "make coverage: that no test reached (file:line), and on the added lines reached, the conditions no "
                "test made true or false:\n"
                "\nsrc/base/b.cc\n     (no counts: the file holds only data, or is not in the build)\n"
                "\nsrc/base/c.cc\n     (no counts: the file holds only data, or is not in the build)\n\nexit 0\n");
  EXPECT_NE(main, "");
  // A merge of a branch that changed only its tests is no change of the program,
  // though main changed the program since the branch left it: that change is
  // measured.
  repo.sh("git checkout -q -b tests-only");
  repo.write("src/base/b_test.cc", "int t() { return 4; }\n");
  repo.commit("Test b");
  repo.sh("git checkout -q main");
  repo.write("src/base/a.cc", "int a() { return 5; }\n");
  const std::string change = repo.commit("Change a");
  ASSERT_EQ(repo.sh("git merge -q --no-ff -m 'Merge tests-only' tests-only"), "exit 0\n");
  const std::string before_change = output_of("cd '" + repo.root + "' && git log -1 --format='%h %s' HEAD^^");
  EXPECT_EQ(repo.sh("scripts/coverage --report counts.json"),
            "make coverage: on main: measuring the last change of the program, " + change +
                " (make coverage BASE=<commit> names another base)\n"
                "make coverage: lines added since " + before_change.substr(0, before_change.size() - 1) + "\n"
                "make coverage: that no test reached (file:line), and on the added lines reached, the conditions no "
                "test made true or false:\n"
                "\nsrc/base/a.cc\n     (no counts: the file holds only data, or is not in the build)\n\nexit 0\n");
}

// A small project built and tested as `make coverage` does it, with the counts
// read by a stand-in for gcovr (which only `make coverage` installs).
struct coverage_project : scratch_repo {
  coverage_project() {
    fs::copy_file(fs::path(kTree) / "scripts/coverage-run-test", root + "/scripts/coverage-run-test");
    write("CMakeLists.txt",
          "cmake_minimum_required(VERSION 3.20)\n"
          "project(tiny CXX)\n"
          "option(MOLK_COVERAGE \"\" OFF)\n"
          "option(MOLK_WERROR \"\" OFF)\n"
          "if(MOLK_COVERAGE)\n"
          "  add_compile_options(--coverage)\n"
          "  add_link_options(--coverage)\n"
          "endif()\n"
          "add_executable(tiny src/tiny.cc)\n"
          "enable_testing()\n"
          "add_test(NAME Tiny.RunsAsItself COMMAND tiny --gtest_filter=Tiny.RunsAsItself self)\n"
          // As tests/e2e_util.cc runs the program as another user: its counts go to
          // a folder of its own.
          "add_test(NAME Tiny.RunsAsAnotherUser COMMAND sh -c [=[\n"
          "  if [ \"$(id -u)\" != 0 ]; then exec \"$0\" other; fi\n"
          "  counts=\"\"\n"
          "  if [ -n \"${MOLK_SANDBOX_COUNTS:-}\" ]; then\n"
          "    own=$(mktemp -d \"$MOLK_SANDBOX_COUNTS/Tiny.RunsAsAnotherUser.XXXXXX\") && chown 65534:65534 \"$own\" &&\n"
          "      counts=\"GCOV_PREFIX=$own GCOV_ERROR_FILE=$own/notes\" || exit 1\n"
          "  fi\n"
          "  exec setpriv --reuid=65534 --regid=65534 --clear-groups env $counts \"$0\" other]=] $<TARGET_FILE:tiny>)\n"
          "add_test(NAME Tiny/Cut.Notes/0 COMMAND tiny --gtest_filter=Tiny/Cut.Notes/0 cut)\n");
    write("src/tiny.cc", "int main() { return 0; }\n");
    commit("Start tiny");
    write("src/tiny.cc",
          "#include <signal.h>\n"
          "#include <stdlib.h>\n"
          "#include <string.h>\n"
          "#include <sys/resource.h>\n"
          "int main(int argc, char** argv) {\n"
          "  if (strcmp(argv[argc - 1], \"other\") == 0) {\n"
          "    return 0; /* as another user */\n"
          "  }\n"
          "  if (strcmp(argv[argc - 1], \"cut\") == 0) {\n"
          "    /* the counts cannot be written, and the note on it is cut short */\n"
          "    setenv(\"GCOV_PREFIX\", \"/proc/nowhere/at/all\", 1);\n"
          "    signal(SIGXFSZ, SIG_IGN);\n"
          "    rlimit cap = {20, RLIM_INFINITY};\n"
          "    setrlimit(RLIMIT_FSIZE, &cap);\n"
          "  }\n"
          "  return 0;\n"
          "}\n");
    commit("Run tiny");
    write("bin/gcovr", "#!/bin/sh\nwhile [ $# -gt 0 ]; do [ \"$1\" = --json ] && echo '{\"files\": []}' > \"$2\"; shift; done\n");
    fs::permissions(root + "/bin/gcovr", fs::perms::owner_all);
    // The user the program runs as reaches it.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }
  std::string coverage() const { return sh("PATH='" + root + "/bin':\"$PATH\" scripts/coverage build-cov '' 2"); }
};

// `make coverage` leaves no folder writable by more users than the build made it,
// though runs as another user count: theirs go to folders of their own, added to
// the others after the tests. Each note of a run that could not write its counts
// names its test, a note cut short too.
TEST(Setup, MakeCoverageKeepsTheFoldersModesAndCountsTheRunsAsAnotherUser) {
  coverage_project project;
  const std::string said = project.coverage();
  EXPECT_TRUE(said.ends_with("exit 0\n")) << said;
  const std::string cov = project.root + "/build-cov";
  EXPECT_TRUE(has(said, "make coverage: 1 note of runs that could not write all their counts (their lines may show "
                        "as unreached), in " + cov + "/gcov-notes:\n"
                        "  Tiny/Cut.Notes/0: profiling:/proc/nowh\n"))
      << said;
  std::vector<std::string> open_to_others;
  for (const auto& e : fs::recursive_directory_iterator(cov))
    if (e.is_directory() && !e.is_symlink() &&
        (e.status().permissions() & (fs::perms::group_write | fs::perms::others_write)) != fs::perms::none)
      open_to_others.push_back(e.path().string());
  EXPECT_EQ(open_to_others, std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(cov + "/sandbox-counts"));
  // The run as another user counted, beside the run as the tests' own user (the
  // one whose counts could not be written did not): the line only it reaches ran
  // once, the first line twice.
  const std::string counts = project.sh("cd build-cov/CMakeFiles/tiny.dir/src && gcov -t tiny.cc.gcda 2>/dev/null");
  ASSERT_EQ(lines_with(counts, "/* as another user */").size(), 1u) << counts;
  EXPECT_TRUE(lines_with(counts, "/* as another user */")[0].starts_with("        1:")) << counts;
  EXPECT_TRUE(lines_with(counts, "\"other\") == 0) {")[0].starts_with("        2:")) << counts;
}

// CMake's account of the targets of a build folder (its file API's reply), each
// target's artifacts by their paths in the folder.
void write_account(const scratch_clone& tree, const std::string& folder,
                   const std::vector<std::pair<std::string, std::string>>& artifacts) {
  const std::string reply = folder + "/.cmake/api/v1/reply/";
  std::string targets;
  for (size_t i = 0; i < artifacts.size(); ++i) {
    const std::string file = "target-" + std::to_string(i) + ".json";
    tree.write(reply + file, "{\"name\": \"" + artifacts[i].first + "\", \"artifacts\": [{\"path\": \"" +
                                 artifacts[i].second + "\"}]}\n");
    targets += std::string(i ? ", " : "") + "{\"name\": \"" + artifacts[i].first + "\", \"jsonFile\": \"" + file + "\"}";
  }
  tree.write(reply + "codemodel-v2-1.json", "{\"paths\": {\"build\": \"" + tree.dir + "/" + folder +
                                                "\", \"source\": \"" + tree.dir + "\"}, \"configurations\": [{\"targets\": [" +
                                                targets + "]}]}\n");
  tree.write(reply + "index-2026-01-01T00-00-00-0000.json",
             "{\"reply\": {\"codemodel-v2\": {\"jsonFile\": \"codemodel-v2-1.json\"}}}\n");
}

// What a build leaves in a build folder: CMake's files and its account of the
// targets, the objects, what the targets made, the generated sources and lists,
// ctest's records and those of `make coverage`.
void write_build(const scratch_clone& tree, const std::string& folder) {
  for (const char* made : {"CMakeCache.txt", "CMakeFiles/molk_core.dir/src/base/paths.cc.o", "CMakeFiles/x.gcda",
                           "cmake_install.cmake", "CTestTestfile.cmake", "Makefile", "Testing/Temporary/LastTest.log",
                           ".ninja_log", "molk_unit_tests[1]_include.cmake", "molk_e2e_tests[1]_tests.cmake",
                           "embedded/embedded_table.cc", "generated/alphabets/x", "molk_objects.list", "golden-diff/words/x", "ctest.log",
                           "coverage.json", "gcov-notes/Suite.Test", "gcov-errors.txt", "molk", "molk-plain",
                           "molk_e2e_tests", "libmolk_core.a", "lib/libmolk_words.a"})
    tree.write(folder + "/" + made, "built");
  write_account(tree, folder,
                {{"molk", "molk"}, {"molk-plain", "molk-plain"}, {"molk_e2e_tests", "molk_e2e_tests"},
                 {"molk_core", "libmolk_core.a"}, {"molk_words", "lib/libmolk_words.a"},
                 {"molk_colour_free", "CMakeFiles/molk_colour_free.dir/src/base/paths.cc.o"}});
}

// The lines of a command's output but its last, "exit N".
std::vector<std::string> said_lines(const std::string& said) {
  std::vector<std::string> lines;
  std::istringstream in(said);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("exit ")) lines.push_back(line);
  return lines;
}

// `make clean` removes what the builds made and nothing else: each working folder
// (and the words file) goes into run/ as `make run` moves it, or, where run/ holds
// it or its twin in the other language, stays in its build folder; any other file or
// folder of the user's goes into run/ unless run/ holds its name; each is named.
TEST(Setup, MakeCleanRemovesOnlyWhatTheBuildsMade) {
  struct Case {
    const char* what;
    std::vector<std::string> run;    // what run/ holds before
    std::vector<std::string> build;  // the files of the user's and of runs in the build folders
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
      {"the user's own files beside the build's: moved into run/, or kept where run/ holds the name",
       {"run/notes.txt"},
       {"build/my-words.txt", "build/my stuff/list", "build/.hidden", "build/notes.txt", "build-san/molk-link.txt"},
       {"my-words.txt", "my stuff/list", ".hidden", "molk-link.txt"},
       {"make clean: 'build/my stuff' moved to 'run/'", "make clean: 'build/my-words.txt' moved to 'run/'",
        "make clean: 'build/notes.txt' is kept where it is: 'run/notes.txt' exists; move what you need of it by hand",
        "make clean: 'build/.hidden' moved to 'run/'",
        "make clean: removed what the build made in 'build'; kept there: notes.txt",
        "make clean: 'build-san/molk-link.txt' moved to 'run/'", "make clean: removed 'build-san'",
        "make clean: removed 'build-cov'"},
       {"notes.txt"}},
  };
  for (const Case& c : cases) {
    scratch_clone tree;
    for (const char* folder : {"build", "build-san", "build-cov"}) write_build(tree, folder);
    for (const std::string& f : c.run) tree.write(f, "run's own " + f);
    for (const std::string& f : c.build) tree.write(f, "the user's " + f);
    const std::string said = output_of("make -C '" + tree.dir + "' --no-print-directory clean 2>&1; echo \"exit $?\"");
    EXPECT_TRUE(said.ends_with("exit 0\n")) << c.what << "\n" << said;
    EXPECT_EQ(said_lines(said), c.said) << c.what;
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

// `make clean` learns what a build made from CMake itself, whichever generator
// built it: the programs and libraries of a real build are deleted, not taken for
// the user's, and the user's file beside them goes into run/. A folder configured
// by hand, before CMake was asked for its account, gives it all the same.
TEST(Setup, MakeCleanKnowsWhatEveryGeneratorBuilt) {
  struct Case {
    const char* what;
    const char* configure;  // run in the tree
    const char* generator_file;  // what only that generator writes
  };
  const Case cases[] = {
      {"Makefiles, by make configure", "make --no-print-directory configure", "build/Makefile"},
      {"Ninja, by make configure", "CMAKE_GENERATOR=Ninja make --no-print-directory configure", "build/build.ninja"},
      {"Ninja, by hand", "cmake -G Ninja -S . -B build > /dev/null", "build/build.ninja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scratch_clone tree;
    tree.write("CMakeLists.txt",
               "cmake_minimum_required(VERSION 3.20)\n"
               "project(molk C)\n"
               "option(MOLK_WERROR \"\" OFF)\n"
               "add_library(molk_core STATIC src/core.c)\n"
               "add_executable(molk src/main.c)\n"
               "target_link_libraries(molk molk_core)\n"
               "add_executable(molk-plain src/main.c)\n"
               "target_link_libraries(molk-plain molk_core)\n");
    tree.write("src/core.c", "int core(void) { return 0; }\n");
    tree.write("src/main.c", "int core(void);\nint main(void) { return core(); }\n");
    const std::string built = output_of("cd '" + tree.dir + "' && " + c.configure + " && cmake --build build > /dev/null 2>&1; echo \"exit $?\"");
    ASSERT_EQ(built, "exit 0\n");
    ASSERT_TRUE(tree.exists("build/molk") && tree.exists("build/molk-plain") && tree.exists("build/libmolk_core.a"));
    ASSERT_TRUE(tree.exists(c.generator_file));
    tree.write("build/my-notes.txt", "the user's notes\n");
    const std::string said = output_of("make -C '" + tree.dir + "' --no-print-directory clean 2>&1; echo \"exit $?\"");
    EXPECT_EQ(said, "make clean: 'build/my-notes.txt' moved to 'run/'\nmake clean: removed 'build'\nexit 0\n");
    EXPECT_FALSE(tree.exists("build"));
    EXPECT_EQ(names_in(tree.dir + "/run"), std::set<std::string>{"my-notes.txt"});
    EXPECT_EQ(tree.read("run/my-notes.txt"), "the user's notes\n");
  }
}

// Where CMake cannot say what it built (a folder it can no longer configure and
// that never asked), nothing of it is taken for the user's: the folder is left whole.
TEST(Setup, MakeCleanLeavesABuildCMakeCannotAccountFor) {
  scratch_clone tree;
  write_build(tree, "build");
  fs::remove_all(tree.dir + "/build/.cmake");
  tree.write("build/my-notes.txt", "the user's notes\n");
  const std::set<std::string> there = names_in(tree.dir + "/build");
  const std::string said = output_of("make -C '" + tree.dir + "' --no-print-directory clean 2>&1; echo \"exit $?\"");
  EXPECT_EQ(said, "make clean: CMake cannot say what it built in 'build' (run 'cmake build' to see why): left as it "
                  "is\nexit 0\n");
  EXPECT_EQ(names_in(tree.dir + "/build"), there);
  EXPECT_FALSE(tree.exists("run"));
}

// A link in a build folder's place goes as a link: the folder it leads to, with
// the build and the user's files in it, stays whole. A file in its place is no
// build's and stays.
TEST(Setup, MakeCleanRemovesALinkInPlaceOfABuildFolderAsALink) {
  scratch_clone tree;
  write_build(tree, "../elsewhere/mybuild");
  tree.write("../elsewhere/mybuild/my-words.txt", "the user's words\n");
  const std::set<std::string> there = names_in(tree.root + "/elsewhere/mybuild");
  fs::create_directory_symlink("../elsewhere/mybuild", tree.dir + "/build");
  tree.write("build-san", "the user's file\n");
  const std::string said = output_of("make -C '" + tree.dir + "' --no-print-directory clean 2>&1; echo \"exit $?\"");
  EXPECT_TRUE(said.ends_with("exit 0\n")) << said;
  EXPECT_EQ(said_lines(said),
            (std::vector<std::string>{"make clean: removed the link 'build'; what it leads to is left as it is",
                                      "make clean: 'build-san' is no folder a build made: kept"}));
  EXPECT_FALSE(tree.exists("build"));
  EXPECT_EQ(names_in(tree.root + "/elsewhere/mybuild"), there);
  EXPECT_EQ(tree.read("../elsewhere/mybuild/molk"), "built");
  EXPECT_EQ(tree.read("../elsewhere/mybuild/my-words.txt"), "the user's words\n");
  EXPECT_EQ(tree.read("build-san"), "the user's file\n");
  EXPECT_FALSE(tree.exists("run"));
}

// A run of the program in build/ that took the user's own words file beside it
// ('nis'): `make clean` moves the file into run/ with the settings that name it,
// and the program started from run/ reads its words there; where run/ holds a file
// of that name, it stays in build/. Either way it is named.
TEST(Setup, MakeCleanKeepsTheWordsFileARunInTheBuildFolderTook) {
  for (const bool run_has_it : {false, true}) {
    SCOPED_TRACE(run_has_it ? "run/ holds a file of its name" : "run/ lacks it");
    scratch_clone tree;
    write_build(tree, "build");
    program_folder build(MOLK_PLAIN_EXE);
    build.dir = tree.dir + "/build";
    build.exe = build.path("molk-plain");
    fs::remove(build.exe);
    std::error_code linked;
    fs::create_hard_link(MOLK_PLAIN_EXE, build.exe, linked);
    if (linked) fs::copy_file(MOLK_PLAIN_EXE, build.exe);
    build.write("my-words.txt", "heliotrope\n");
    ASSERT_EQ(build.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    ASSERT_EQ(build.run("\n11\nnis\n>my-words.txt\n0\n0\n").exit_code, 0);
    ASSERT_EQ(saved_line(build, "filename_words_to_read"), "filename_words_to_read: my-words.txt");
    if (run_has_it) tree.write("run/my-words.txt", "run's own words\n");
    const std::string said = output_of("make -C '" + tree.dir + "' --no-print-directory clean 2>&1; echo \"exit $?\"");
    EXPECT_TRUE(said.ends_with("exit 0\n")) << said;
    EXPECT_FALSE(tree.exists("build/molk-plain"));
    EXPECT_TRUE(tree.exists("run/molk-setups/molk-user-config")) << said;
    if (run_has_it) {
      EXPECT_EQ(count_of(said, "make clean: 'build/my-words.txt' is kept where it is: 'run/my-words.txt' exists"), 1u)
          << said;
      EXPECT_EQ(tree.read("build/my-words.txt"), "heliotrope\n");
      EXPECT_EQ(names_in(tree.dir + "/build"), std::set<std::string>{"my-words.txt"});
      continue;
    }
    EXPECT_EQ(count_of(said, "make clean: 'build/my-words.txt' moved to 'run/'\n"), 1u) << said;
    EXPECT_FALSE(tree.exists("build"));
    EXPECT_EQ(tree.read("run/my-words.txt"), "heliotrope\n");
    // The program in run/ reads it by the settings that came with it.
    program_folder in_run(MOLK_PLAIN_EXE);
    in_run.dir = tree.dir + "/run";
    in_run.exe = in_run.path("molk-plain");
    fs::create_hard_link(MOLK_PLAIN_EXE, in_run.exe, linked);
    if (linked) fs::copy_file(MOLK_PLAIN_EXE, in_run.exe);
    const run_result r = in_run.run("\n44\nb\n0\n");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_TRUE(has(r.out, "--'heliotrope'")) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  }
}

// The names scripts/working-names moves are those the program makes beside itself:
// each one the program's own table gives, and every one a first run makes.
TEST(Setup, TheScriptsMoveTheWorkingNamesOfTheProgramsOwnTable) {
  const std::string script = kTree + "/scripts/working-names";
  std::vector<std::string> listed[2];
  for (int lang : {0, 1}) {
    std::istringstream words(output_of(". '" + script + "'; printf '%s\\n' $" + (lang == 1 ? "english" : "russian")));
    for (std::string w; words >> w;) listed[lang].push_back(w);
  }
  std::vector<std::string> own[2];
  for (int lang : {0, 1}) {
    for (int id = WN_LOGS_FOLDER; id <= WN_TEXTS_FOLDER; ++id)
      own[lang].emplace_back(working_name(static_cast<working_name_id>(id), lang));
    own[lang].emplace_back(working_name(WN_WORDS_TO_READ, lang));
  }
  EXPECT_EQ(listed[0], own[0]);
  EXPECT_EQ(listed[1], own[1]);
  for (const std::string& first : {kEnglishFirstRunWithSets + "7\n1+\nb\n0\n", std::string("1\nb\n0\n")}) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(first).exit_code, 0);
    for (const std::string& name : names_in(pf.dir)) {
      if (name == "molk-plain") continue;
      const bool known = std::find(listed[0].begin(), listed[0].end(), name) != listed[0].end() ||
                         std::find(listed[1].begin(), listed[1].end(), name) != listed[1].end();
      EXPECT_TRUE(known) << name << " is made beside the program and not in " << script;
    }
  }
}

// What clean-builds takes for the build's is everything this very build made in
// its folder (a run of the program there aside): a new kind of output would
// otherwise be moved into run/ by `make clean`.
TEST(Setup, MakeCleanKnowsEverythingTheBuildMakes) {
  const std::string folder = fs::path(MOLK_EXE).parent_path().string();
  const fs::path reply = fs::path(folder) / ".cmake/api/v1/reply";
  ASSERT_TRUE(fs::is_directory(reply)) << "CMake gave no account of the build in " << folder;
  // The script looks at a likeness of the folder, its names and CMake's account of
  // its targets: a script that took the option for a folder would empty only that.
  const std::string likeness = make_test_folder("molk-build-likeness");
  for (const std::string& name : names_in(folder)) {
    if (fs::is_directory(fs::symlink_status(fs::path(folder) / name)))
      fs::create_directory(fs::path(likeness) / name);
    else
      std::ofstream(fs::path(likeness) / name) << "";
  }
  fs::create_directories(fs::path(likeness) / ".cmake/api/v1");
  fs::copy(reply, fs::path(likeness) / ".cmake/api/v1/reply");
  const std::string said = output_of("'" + kTree + "/scripts/clean-builds' --made '" + likeness + "' 2>&1");
  remove_test_folder(likeness);
  std::set<std::string> made;
  std::istringstream in(said);
  for (std::string line; std::getline(in, line);) made.insert(line);
  for (const char* must : {"CMakeCache.txt", "CMakeFiles", "molk", "molk-plain", "molk_e2e_tests", "molk_unit_tests"})
    EXPECT_TRUE(made.count(must)) << must << "\n" << said;
  for (const std::string& name : names_in(folder)) {
    bool working = false;
    for (int id = WN_LOGS_FOLDER; id <= WN_TEXTS_FOLDER; ++id)
      for (int lang : {0, 1}) working = working || name == working_name(static_cast<working_name_id>(id), lang);
    for (int lang : {0, 1}) working = working || name == working_name(WN_WORDS_TO_READ, lang);
    if (!working) {
      EXPECT_TRUE(made.count(name)) << folder << "/" << name << " is not taken for the build's";
    }
  }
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
      {"setpriv", "util-linux"},      {"nm", "binutils"},       {"git", "git"},
      {"gcov", "g++"},  {"gcov-tool", "g++"},  // of gcc, which g++ brings
      {"ninja", "ninja-build"},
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
