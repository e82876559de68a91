// The verdict on one case of the neighbour tables (neighbours_test_util.h): from what
// the operation and the neighbour said and from the file as they left it, "kept",
// a refusal that names what the neighbour did, or a FAULT with its account.
#pragma once
#include "base/test_only.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/neighbour_acts_test_util.h"
#include "base/neighbour_calls_test_util.h"
#include "base/shared_files.h"

namespace neighbours {

// The operation under test.
struct operation {
  std::string name;
  std::string file = "f";    // the shared file the neighbours act on, in the case's folder
  std::string also;          // a second file whose text counts with the file's (a rename's target)
  bool writes = false;       // it adds kOurs (or writes it) and says so
  bool reads = false;        // it reads the file and gives what it read
  bool makes_copy = false;   // it writes a copy ("copy") of the file
  bool settles = false;      // it settles what a stopped append left (its record then goes)
  bool exists = true;        // the file stands there at the start
  // Sets the case's folder up (the shared file made with kOriginal, kMode, kOwner,
  // kGroup, unless the operation makes its own).
  std::function<void(const std::string& dir)> set_up;
  // Runs in the operation's process: calls arm() right before the calls to hold.
  std::function<void(const std::string& dir, op_report& r)> run;
  // The index (from 1) of the call that puts our bytes at the path, found in a
  // case's calls (0: none).
  std::function<int(const std::vector<call_name>& calls)> commit;
  // More to look at in the case's folder once the case is over: a fault's account, or "".
  // before_commit: the neighbour acted before our bytes stood at the path.
  std::function<std::string(const std::string& dir, act a, bool before_commit, const op_report& r)> check;
};

// From here on the calls of this process on the case's files are held one at a time.
inline std::atomic<bool>& armed() {
  static std::atomic<bool> a{false};
  return a;
}
inline void arm() { armed().store(true); }

// What a case found.
struct case_result {
  char cell = ' ';      // the table's letter
  double seconds = 0;   // how long the case took
  char what[400] = {};  // a FAULT's account
};

// Limits by build kind: the sanitizers and the counting build run slower.
#if defined(__SANITIZE_ADDRESS__) || defined(MOLK_COVERAGE_BUILD)
inline constexpr int kSlow = 4;
#else
inline constexpr int kSlow = 1;
#endif
inline constexpr double kMarkerSeconds = 20.0 * kSlow;  // a neighbour acts, or shows it waits, within this
inline constexpr double kEndSeconds = 60.0 * kSlow;     // the operation ends within this (else: hung)
// Most an operation waits after the neighbour acted: two bounded lock waits and some.
inline constexpr double kWaitedSeconds = 2.5 * kLockWaitMs / 1000.0 * kSlow;

// True while the process sleeps in a pause of its own (a bounded wait for a lock).
inline bool pausing(pid_t pid) {
  std::ifstream sc("/proc/" + std::to_string(pid) + "/syscall");
  long nr = -1;
  if (!(sc >> nr)) return false;
  return nr == SYS_nanosleep || nr == SYS_clock_nanosleep;
}
inline bool ended(pid_t pid, int* status) { return waitpid(pid, status, WNOHANG) == pid; }
inline double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Memory the case's processes share: what each says of itself, and the trace.
struct shared_case {
  char dir[256] = {};  // the case's folder
  op_report op;
  neighbour_report nb;
  int calls = 0;  // file calls made while armed
  call_name trace[kMaxCalls];
};

// The file's state at the end of a case.
struct final_state {
  bool exists = false;
  struct stat st {};
  std::string text;        // the file's text (and the second file's, after it)
  bool link_exists = false;
  struct stat link_st {};
  std::string link_text;
  std::vector<std::string> temporaries;
  bool side_record = false;
};

inline final_state look_at(const operation& op, const std::string& dir) {
  final_state f;
  const std::string path = dir + "/" + op.file;
  f.exists = lstat(path.c_str(), &f.st) == 0;
  if (f.exists) read_all(path, f.text);
  if (!op.also.empty()) {
    // A rename's target holds the text from the rename on: its rights count.
    std::string more;
    const std::string also = dir + "/" + op.also;
    if (read_all(also, more)) f.text = more + f.text;
    struct stat st {};
    if (lstat(also.c_str(), &st) == 0) {
      f.st = st;
      f.exists = true;
    }
  }
  const std::string second = dir + "/" + kSecondName;
  f.link_exists = lstat(second.c_str(), &f.link_st) == 0;
  if (f.link_exists) read_all(second, f.link_text);
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (platform_is_temporary_name(e.path().filename().string())) f.temporaries.push_back(e.path().filename());
  struct stat st {};
  f.side_record = lstat(platform_side_record_path(path).c_str(), &st) == 0 ||
                  (!op.also.empty() && lstat(platform_side_record_path(dir + "/" + op.also).c_str(), &st) == 0);
  return f;
}

inline bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }
inline size_t count_in(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}
inline std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The refusals that name what the neighbour did (the notice then tells the user the truth).
inline bool names_neighbour(act a, named why) {
  switch (a) {
    case act::none: return false;
    case act::append: case act::shorter:
      return why == named::changed || why == named::held || why == named::replaced || why == named::exists;
    case act::same_size: case act::cut:
      return why == named::changed || why == named::held || why == named::replaced;
    case act::renamed: return why == named::changed || why == named::replaced || why == named::exists;
    case act::removed: return why == named::changed || why == named::replaced || why == named::missing;
    case act::chmod: case act::chown: case act::chgrp: return why == named::changed || why == named::owner;
    case act::link: return why == named::changed || why == named::linked;
    case act::reader: case act::writer: case act::lease_back: case act::lease_kept: return why == named::held;
    // Busy, or a file that stands where a new one was to go; or held, or changed under
    // the new text's lease: the window left while a lock waiter's open meets a lease of
    // the holder (file_locks.h lists it). Said with a notice, nothing lost.
    case act::instance_append: case act::instance_edit:
      return why == named::busy || why == named::exists || why == named::held || why == named::changed;
  }
  return false;
}

// The verdict of one case. after_ours: the neighbour's act took effect after the
// call that put our bytes at the path was made.
inline case_result judge(const operation& op, act a, bool after_ours, const shared_case& sc, int status,
                         bool hung, double waited, const final_state& f, const std::string& more) {
  case_result r;
  std::string faults;
  auto fault = [&](const std::string& what) {
    if (!faults.empty()) faults += "; ";
    faults += what;
  };
  const op_report& rep = sc.op;
  const neighbour_report& nb = sc.nb;
  if (hung) fault("the operation did not end");
  else if (WIFSIGNALED(status)) fault("the operation's process died of signal " + std::to_string(WTERMSIG(status)));
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || rep.state == op_report::not_run)
    fault("the operation did not finish (exit " + std::to_string(WEXITSTATUS(status)) + ")");
  if (rep.fault[0]) fault(rep.fault);
  if (waited > kWaitedSeconds) fault("it waited " + std::to_string(static_cast<int>(waited)) + " s after the neighbour");
  const bool refused = rep.state == op_report::refused;
  if (refused && !names_neighbour(a, rep.err.why))
    fault(std::string("refused with ") + rep.err.text + ", which does not name the " + act_name(a));
  // Every byte the neighbour wrote is in the file.
  if (nb.wrote) {
    if (a == act::append && !has(f.text, kTheirs)) fault("the line it appended is lost");
    if (a == act::shorter && !has(f.text, kShort)) fault("its shorter text is lost");
    if (a == act::same_size && !has(f.text, nb.wrote_text)) fault("its rewrite at the same size is lost");
    if (a == act::renamed && !has(f.text, kOther)) fault("the file it put at the path is lost");
    if (a == act::writer && !has(f.text, kLate)) fault("the line it wrote through its open descriptor is lost");
    if (a == act::instance_append && !has(f.text, kInstance)) fault("the other instance's appended line is lost");
    if (a == act::instance_edit && !has(f.text, kInstanceEdit)) fault("the other instance's edit is lost");
  }
  // What it took away stays away (after a rename of ours, it acted on another file).
  const bool moved_away = after_ours && !op.also.empty();
  if (nb.acted && !moved_away &&
      (a == act::shorter || a == act::renamed || a == act::same_size || (a == act::removed && !after_ours)) &&
      has(f.text, kHeadMark))
    fault("the text it replaced or removed came back");
  if (nb.acted && !moved_away && a == act::cut && has(f.text, kTailMark)) fault("the text it cut came back");
  if (a == act::instance_append || a == act::instance_edit) {
    // Busy (it waited for our lock), the file it read gone when it would write it, or
    // refused in the window left above, with its notice.
    if (nb.err.why != named::none && nb.err.why != named::busy && nb.err.why != named::missing &&
        nb.err.why != named::held && nb.err.why != named::changed)
      fault(std::string("the other instance was refused with ") + nb.err.text);
  }
  // Nothing reported written that is not in the file.
  if (op.writes && rep.state == op_report::done && rep.wrote) {
    const std::string ours = op.makes_copy ? std::string() : kOurs;
    if (!ours.empty() && !has(f.text, ours) && !(takes_away(a) && after_ours))
      fault("reported written, but its line is not in the file");
    if (!ours.empty() && count_in(f.text, ours) > 1) fault("its line is in the file twice");
  }
  if (op.writes && !op.makes_copy && refused && has(f.text, kOurs) && !(a == act::same_size))
    fault("refused, yet its line is in the file");
  // The path names one whole file, with the rights and owner the neighbour set last.
  if (f.exists && !S_ISREG(f.st.st_mode)) fault("the path names no regular file");
  if (!f.exists && op.exists && a != act::removed && !(a == act::renamed && false) && op.also.empty())
    fault("the path names no file");
  if (!f.temporaries.empty()) fault("a temporary is left beside it: " + f.temporaries[0]);
  // (A record beside a file another program removed or replaced names that file alone.)
  if (f.side_record && rep.state == op_report::done && (op.writes || op.settles) && a != act::removed &&
      a != act::renamed)
    fault("its side record is left though it reported done");
  if (f.exists && op.exists && a != act::removed && a != act::renamed) {
    const mode_t mode = a == act::chmod && nb.acted ? kNeighbourMode : kMode;
    const uid_t uid = a == act::chown && nb.acted ? kNeighbourOwner : kOwner;
    const gid_t gid = a == act::chgrp && nb.acted ? kNeighbourGroup : kGroup;
    char buf[160];
    if ((f.st.st_mode & 07777) != mode) {
      std::snprintf(buf, sizeof buf, "the file's rights are %04o, not %04o", f.st.st_mode & 07777, mode);
      fault(buf);
    }
    if (f.st.st_uid != uid || f.st.st_gid != gid) {
      std::snprintf(buf, sizeof buf, "the file's owner is %u:%u, not %u:%u", f.st.st_uid, f.st.st_gid, uid, gid);
      fault(buf);
    }
  }
  // A file with two names: both see the same file, or the operation said why not.
  if (a == act::link && nb.acted && f.exists && f.link_exists && f.link_st.st_ino != f.st.st_ino && !refused &&
      f.link_text != f.text)
    fault("split: its other name keeps another text");
  // What a read gave is a whole text the file held.
  if (op.reads && rep.read_ok) {
    const std::string got(rep.read, static_cast<size_t>(rep.read_len));
    std::string without_late = f.text;
    if (const size_t at = without_late.find(kLate); at != std::string::npos) without_late.erase(at, kLate.size());
    // A dictionary's reader ends a text without a line end with one.
    auto as = [&](const std::string& text) { return got == text || got == text + "\n"; };
    if (!as(kOriginal) && !as(f.text) && !as(without_late)) fault("it read a text the file never held whole");
  }
  if (op.reads && rep.state == op_report::refused && rep.err.why == named::missing && a != act::removed)
    fault("the read failed");
  if (!more.empty()) fault(more);
  if (std::getenv("MOLK_NEIGHBOURS_CASE")) {
    std::string shown = f.text;
    for (char& c : shown)
      if (c == '\n') c = '|';
    std::fprintf(stderr, "state %d err %s wrote %d; neighbour acted %d wrote %d err %s; file: %s\n", rep.state,
                 rep.err.text, rep.wrote, nb.acted, nb.wrote, nb.err.text, shown.c_str());
  }
  if (!faults.empty()) {
    r.cell = 'F';
    std::snprintf(r.what, sizeof r.what, "%s", faults.c_str());
  } else if (rep.state == op_report::refused) {
    r.cell = static_cast<char>(rep.err.why);
  } else if (rep.state == op_report::left) {
    r.cell = 'l';
  } else {
    r.cell = '.';
  }
  return r;
}

// The verdict of a case whose operation and neighbour are done, from its folder and
// what they said.
inline case_result case_verdict(const operation& op, act a, int k, const shared_case* sc, int status, bool hung,
                                double waited) {
  const std::string dir = sc->dir;
  const final_state f = look_at(op, dir);
  // Where the neighbour acted: before or after the call that put our bytes in place.
  std::vector<call_name> calls(sc->trace, sc->trace + std::min(sc->calls, kMaxCalls));
  const int commit = op.commit ? op.commit(calls) : 0;
  const bool after_ours = commit > 0 && sc->nb.acted_ns > calls[static_cast<size_t>(commit - 1)].at_ns;
  const std::string more = op.check ? op.check(dir, a, !after_ours, sc->op) : std::string();
  case_result r = judge(op, a, after_ours, *sc, status, hung, waited, f, more);
  if (k > 0 && sc->calls < k) r.cell = '?';
  return r;
}

}  // namespace neighbours
