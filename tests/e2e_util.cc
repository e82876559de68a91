#include "e2e_util.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/test_folder.h"

namespace fs = std::filesystem;

program_folder::program_folder(const char* executable) {
  dir = make_test_folder("molk-e2e");
  exe = dir + "/" + fs::path(executable).filename().string();
  if (link(executable, exe.c_str()) != 0) fs::copy_file(executable, exe);
}

program_folder::~program_folder() {
  remove_test_folder(dir);
}

run_result program_folder::run(const std::string& input, const std::string& now) const {
  std::string in_path = dir + "/.stdin";
  std::string out_path = dir + "/.stdout";
  {
    std::ofstream f(in_path, std::ios::binary);
    f << input;
  }
  const std::string program = "MOLK_FAKE_NOW='" + now + "' MOLK_FAKE_CLOCK=7 " + env + " timeout " +
                              std::to_string(timeout_seconds) + " " + runner + " '" + exe + "' < .stdin";
  std::string cmd = "cd '" + dir + "' && ";
  if (env.empty())
    cmd += program + " > .stdout 2>&1";
  else
    cmd += "{ " + program + " 2>&1; echo $? > .rc; } | cat > .stdout";
  int status = std::system(cmd.c_str());
  run_result r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!env.empty()) r.exit_code = std::atoi(read(".rc").c_str());
  r.out = read(".stdout");
  fs::remove(in_path);
  fs::remove(out_path);
  fs::remove(dir + "/.rc");
  return r;
}

std::string program_folder::read(const std::string& rel) const {
  std::ifstream f(path(rel), std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool program_folder::exists(const std::string& rel) const { return fs::exists(path(rel)); }

bool run_unprivileged(program_folder& pf) {
  if (geteuid() != 0) return true;
  const std::string setpriv = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  if (std::system((setpriv + " true > /dev/null 2>&1").c_str()) != 0) return false;
  // The user must reach the folder (made private by mkdtemp) and run the program in it.
  fs::permissions(pf.dir, fs::perms::all);
  if (std::system((setpriv + " test -x '" + pf.exe + "'").c_str()) != 0) return false;
  pf.runner = setpriv;
  return true;
}
