// What a session read of given files, seen from outside by strace: for each file
// how often it was opened, how many read() calls it took and how many bytes came
// back, and whether every read of one opening landed right after the one before in
// memory (the bytes went straight into one destination, not through a buffer that
// is read into again and again); and how often it was mapped (mmap), with the bytes
// mapped, which are taken from the file as a read's are but copied nowhere.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_process.h"

// The reads of one opening of a file.
struct opening_reads {
  long long calls = 0;     // read() calls, the one that found the end of the file included
  long long bytes = 0;     // bytes they returned
  bool contiguous = true;  // every read went on in memory where the one before ended
  unsigned long long first = 0;  // where in memory the first read that returned bytes put them; 0: none
};

// The reads of one file over a session: in all, and opening by opening.
struct file_reads {
  int opens = 0;
  long long calls = 0;
  long long bytes = 0;
  bool contiguous = true;  // true of every opening
  int maps = 0;
  long long mapped = 0;  // bytes mapped
  // Bytes taken from the file, read or mapped.
  long long taken() const { return bytes + mapped; }
  std::vector<opening_reads> openings;
  // The opening that read the most bytes (none: all zero).
  opening_reads largest() const {
    opening_reads best;
    for (const opening_reads& o : openings)
      if (o.bytes > best.bytes) best = o;
    return best;
  }
};

// True when strace runs here.
inline bool strace_available() { return std::system("strace -V >/dev/null 2>&1") == 0; }

// Runs the session under strace and counts its reads of the given files (absolute
// paths); empty when strace failed.
inline std::map<std::string, file_reads> count_reads(const process_spec& spec, const std::vector<std::string>& paths) {
  std::map<std::string, file_reads> out;
  const std::string log = spec.folder + "/.strace-log";
  process_spec traced = spec;
  traced.argv = {"strace", "-f", "-qq", "-y", "-e", "trace=openat,read,close,mmap", "-e", "raw=read", "-o", log};
  traced.argv.insert(traced.argv.end(), spec.argv.begin(), spec.argv.end());
  if (!run_process(traced).ok) return out;
  for (const std::string& p : paths) out[p] = file_reads{};
  // Per process: descriptor -> watched file, and where the last read of it ended.
  struct open_file {
    std::string path;
    size_t opening = 0;           // its index in the file's openings
    unsigned long long next = 0;  // address right after the last read; 0: none yet
  };
  std::map<std::string, std::map<long, open_file>> fds;
  std::ifstream f(log);
  for (std::string line; std::getline(f, line);) {
    // "<pid>  <call>"
    const size_t gap = line.find(' ');
    const size_t at = gap == std::string::npos ? std::string::npos : line.find_first_not_of(' ', gap);
    if (at == std::string::npos) continue;
    const std::string pid = line.substr(0, gap);
    const std::string call = line.substr(at);
    if (call.rfind("openat(", 0) == 0) {
      // ... = 3</path>
      const size_t eq = call.rfind(") = ");
      if (eq == std::string::npos) continue;
      const std::string result = call.substr(eq + 4);
      const size_t lt = result.find('<');
      if (lt == std::string::npos || result.back() != '>') continue;
      const long fd = std::strtol(result.c_str(), nullptr, 10);
      const std::string path = result.substr(lt + 1, result.size() - lt - 2);
      if (!out.count(path)) {
        fds[pid].erase(fd);
        continue;
      }
      file_reads& reads = out[path];
      fds[pid][fd] = open_file{path, reads.openings.size(), 0};
      reads.openings.push_back(opening_reads{});
      ++reads.opens;
    } else if (call.rfind("mmap(", 0) == 0) {
      // mmap(NULL, 39999954, PROT_READ, MAP_PRIVATE|MAP_POPULATE, 4</path>, 0) = 0x7f...
      const size_t lt = call.find('<'), gt = call.find(">, ");
      if (lt == std::string::npos || gt == std::string::npos || gt < lt) continue;
      auto it = out.find(call.substr(lt + 1, gt - lt - 1));
      if (it == out.end() || call.find(") = 0x") == std::string::npos) continue;
      ++it->second.maps;
      it->second.mapped += std::strtoll(call.c_str() + call.find(", ") + 2, nullptr, 10);
    } else if (call.rfind("close(", 0) == 0) {
      fds[pid].erase(std::strtol(call.c_str() + 6, nullptr, 10));
    } else if (call.rfind("read(0x", 0) == 0) {
      // read(0x3, 0x7f..., 0x10000) = 0x10000
      char* end = nullptr;
      const long fd = std::strtol(call.c_str() + 5, &end, 16);
      auto it = fds[pid].find(fd);
      if (it == fds[pid].end()) continue;
      const unsigned long long buf = std::strtoull(end + 2, &end, 16);
      const size_t eq = call.rfind(" = ");
      if (eq == std::string::npos) continue;
      const long long got = std::strtoll(call.c_str() + eq + 3, nullptr, 16);
      file_reads& r = out[it->second.path];
      opening_reads& o = r.openings[it->second.opening];
      ++r.calls;
      ++o.calls;
      if (got <= 0) continue;
      if (it->second.next != 0 && buf != it->second.next) r.contiguous = o.contiguous = false;
      if (o.first == 0) o.first = buf;
      it->second.next = buf + static_cast<unsigned long long>(got);
      r.bytes += got;
      o.bytes += got;
    }
  }
  std::remove(log.c_str());
  return out;
}
