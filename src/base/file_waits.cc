/*
 * Keeps one memo, g_busy, for the whole process, and bounded_wait and the two read reporters share
 * it. A wait that runs out records the file's device and inode. A later bounded_wait for that file
 * then gets a zero bound, so it is tried without a pause. read_without_lock and read_held queue
 * paths, which the two *_to_say functions hand over and clear, and they mark the memo entry so a
 * path is queued once per memo. platform_busy_memo_begin must run first: while the memo is closed
 * no entry is found or added.
 */
#include "base/file_waits.h"

#include <algorithm>
#include <cstdint>

#include "base/platform.h"

namespace {
// The memo of busy files (see platform_busy_memo_begin): the files whose lock was
// waited for in vain while it is open, and the reads without a lock still to be said.
struct busy_file {
  uint64_t device = 0, inode = 0;
  bool read_said = false;  // a read without its lock is named already
  bool held_said = false;  // a read kept from the file is named already
};
struct busy_memo {
  bool open = false;
  std::vector<busy_file> files;
  std::vector<std::string> to_say;
  std::vector<std::string> held_to_say;
};
busy_memo g_busy;

busy_file* busy_entry(const struct stat& st) {
  if (!g_busy.open) return nullptr;
  for (busy_file& f : g_busy.files)
    if (f.device == static_cast<uint64_t>(st.st_dev) && f.inode == static_cast<uint64_t>(st.st_ino)) return &f;
  return nullptr;
}

long long elapsed_ms(const timespec& from) {
  timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - from.tv_sec) * 1000LL + (now.tv_nsec - from.tv_nsec) / 1'000'000LL;
}
}  // namespace

void read_without_lock(int fd, const std::string& path) {
  struct stat st {};
  busy_file* f = fstat(fd, &st) == 0 ? busy_entry(st) : nullptr;
  // With no open memo, or for a file not in it, f is null and the path is queued on every call.
  if (f && f->read_said) return;
  if (f) f->read_said = true;
  g_busy.to_say.push_back(path);
}

void read_held(const std::string& path) {
  struct stat st {};
  busy_file* f = stat(path.c_str(), &st) == 0 ? busy_entry(st) : nullptr;
  if (f && f->held_said) return;
  if (f) f->held_said = true;
  g_busy.held_to_say.push_back(path);
}

bounded_wait::bounded_wait(int fd) : known_(fstat(fd, &st_) == 0) { start(); }

bounded_wait::bounded_wait(const std::string& path) : known_(stat(path.c_str(), &st_) == 0) { start(); }

void bounded_wait::start() {
  // A file already in the memo gets a zero bound, so its first pause returns false at once. A file
  // whose stat failed is never looked up.
  bound_ = known_ && busy_entry(st_) ? 0 : kLockWaitMs;
  clock_gettime(CLOCK_MONOTONIC, &from_);
}

bool bounded_wait::pause() {
  const long long waited = elapsed_ms(from_);
  const long stop_left = platform_stop_time_left_ms();
  // A negative time left means no stop is noted. Otherwise the bound shrinks to what was waited
  // plus the time left: bound_ 3000, waited 100 and 500 left gives 600.
  const long long bound = stop_left < 0 ? bound_ : std::min(bound_, waited + stop_left);
  if (waited >= bound) {
    if (g_busy.open && known_ && !busy_entry(st_))
      g_busy.files.push_back({static_cast<uint64_t>(st_.st_dev), static_cast<uint64_t>(st_.st_ino)});
    return false;
  }
  platform_sleep_through_ms(std::min<long>(pause_, static_cast<long>(bound - waited)));
  // Pauses go 1, 2, 4, 8, 16 ms and then stay at 16, and each sleep is cut to what is left of the
  // bound.
  pause_ = std::min(pause_ * 2, 16L);
  return true;
}

void platform_busy_memo_begin() {
  g_busy.files.clear();
  g_busy.to_say.clear();
  g_busy.held_to_say.clear();
  g_busy.open = true;
}

void platform_busy_memo_end() {
  g_busy.open = false;
  g_busy.files.clear();
  g_busy.to_say.clear();
  g_busy.held_to_say.clear();
}

std::vector<std::string> platform_busy_reads_to_say() {
  std::vector<std::string> out;
  out.swap(g_busy.to_say);
  return out;
}

std::vector<std::string> platform_held_reads_to_say() {
  std::vector<std::string> out;
  out.swap(g_busy.held_to_say);
  return out;
}
