// Sessions of the real program for the benchmarks: a temporary program folder
// holding a copy of the executable, set up by the program's own sessions (first
// run, options), with big inputs made in it from what the program wrote, and
// the number of times a file was opened while a session ran.
#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_folder.h"
#include "bench_process.h"

// The fixed day of the set-up sessions, and the next day for the timed ones: a
// later start shows its quotation and waits for ENTER, as a user's does.
inline const std::string kSetUpDay = "MOLK_FAKE_NOW=2026-12-12 10:20:30";
inline const std::string kSessionDay = "MOLK_FAKE_NOW=2026-12-13 08:00:00";

// A temporary program folder with a copy of an executable built beside the benchmarks
// (molk unless said otherwise), or of the one the environment variable `other` names
// (MOLK_BENCH_EXE for molk: to time an earlier build the same way).
struct bench_program {
  std::filesystem::path dir;
  std::string exe;

  explicit bench_program(const char* built = MOLK_EXE, const char* other = "MOLK_BENCH_EXE")
      : dir(bench_temp_folder()), exe((dir / "molk").string()) {
    const char* given = std::getenv(other);
    std::filesystem::copy_file(given && *given ? given : built, exe);
  }
  ~bench_program() { std::filesystem::remove_all(dir); }
  bench_program(const bench_program&) = delete;
  bench_program& operator=(const bench_program&) = delete;

  std::string path(const std::string& rel) const { return (dir / rel).string(); }
  std::string dict(const std::string& name) const { return path("molk-dicts/" + name); }

  // A session of the program with this input, on the session day; its input is kept
  // in the folder under the given name.
  process_spec session(const std::string& name, const std::string& input) const {
    std::ofstream(path(name), std::ios::binary) << input;
    return process_spec{{exe}, dir.string(), path(name), {kSessionDay, "MOLK_FAKE_CLOCK=7"}};
  }
  // Runs a set-up session (on the set-up day); true when it ended well.
  bool set_up(const std::string& input) const {
    process_spec s = session(".set-up-input", input);
    s.env[0] = kSetUpDay;
    return run_process(s).ok;
  }
};

// A line typed n times, each time with its line end: what a session of an "itself"
// figure types.
inline std::string typed_times(const std::string& line, int n = kItselfLines) {
  std::string typed;
  for (int i = 0; i < n; ++i) typed += line + "\n";
  return typed;
}

// The whole content of a file ("" when it cannot be read).
inline std::string bench_read(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The closing rule of every dictionary stamp.
inline constexpr std::string_view kStampLastLine = "'==============================================='\n";

// The words of the key records of a dictionary text, in order (an empty one left out).
inline std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> out;
  for (size_t at = text.find(")--'"); at != std::string_view::npos; at = text.find(")--'", at + 1)) {
    const size_t end = text.find('\'', at + 4);
    if (end == std::string_view::npos) break;
    if (end > at + 4) out.emplace_back(text.substr(at + 4, end - at - 4));
  }
  return out;
}

// Grows a dictionary the program wrote to about `bytes`: its stamp once, then its
// body (all after the stamp) repeated, the last copy cut at a line end. False when
// the file holds no stamp or could not be written.
inline bool grow_dictionary(const std::string& path, size_t bytes) {
  const std::string text = bench_read(path);
  const size_t stamp_end = text.find(kStampLastLine);
  if (stamp_end == std::string::npos) return false;
  const std::string_view stamp = std::string_view(text).substr(0, stamp_end + kStampLastLine.size());
  const std::string_view body = std::string_view(text).substr(stamp.size());
  if (body.empty()) return false;
  std::string grown(stamp);
  grown.reserve(bytes);
  while (grown.size() + body.size() <= bytes) grown += body;
  const size_t cut = body.substr(0, bytes - grown.size()).rfind('\n');
  if (cut != std::string_view::npos) grown += body.substr(0, cut + 1);
  return write_bench_file(path, grown);
}

// How often each file was opened while run() ran (by any process: only the
// session runs in the benchmark's folder).
template <class Run>
std::map<std::string, int> count_opens(const std::vector<std::string>& paths, Run&& run) {
  std::map<std::string, int> opens;
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::map<int, std::string> watched;
  for (const std::string& p : paths) {
    opens[p] = -1;  // not watched
    if (fd < 0) continue;
    const int wd = inotify_add_watch(fd, p.c_str(), IN_OPEN);
    if (wd >= 0) {
      watched[wd] = p;
      opens[p] = 0;
    }
  }
  run();
  if (fd < 0) return opens;
  alignas(inotify_event) char buf[1 << 16];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
    for (char* e = buf; e < buf + n; e += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(e)->len) {
      const inotify_event* ev = reinterpret_cast<inotify_event*>(e);
      if ((ev->mask & IN_OPEN) && watched.count(ev->wd)) ++opens[watched[ev->wd]];
    }
  close(fd);
  return opens;
}

// Runs a comparison for molk-plain, then for molk (each executable may be given
// by its environment variable); a bench's exit code: 0 when both met their targets.
inline int compare_both_builds(bool (*compare)(const char* built, const char* other, const char* label)) {
  const bool plain = compare(MOLK_PLAIN_EXE, "MOLK_BENCH_PLAIN_EXE", "molk-plain");
  const bool coloured = compare(MOLK_EXE, "MOLK_BENCH_EXE", "molk");
  return plain && coloured ? 0 : 1;
}
