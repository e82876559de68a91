// What neighbours do to a shared file while an operation of the program is held at
// one of its calls: another program appends a line, rewrites the file in place,
// cuts it, renames another file over it, removes it, changes its rights or owner,
// links it, holds it open or leases it; another instance appends or edits. And what
// each side says of itself, in memory the test shares.
#pragma once
#include "base/test_only.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>

#include "base/platform.h"
#include "base/shared_files.h"

namespace neighbours {

// The monotonic clock in nanoseconds: when each side acted.
inline long long monotonic_ns() {
  timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// The shared file's lines: records, so that a dictionary reads them as words too.
inline const std::string kOriginal =
    "(i.1|s.1)--'alpha'\n(i.1|s.1)--'bravo'\n(i.1|s.1)--'charlie'\n(i.1|s.1)--'delta'\n";
inline const std::string kHeadMark = "'alpha'";  // the first line: the old text at all
inline const std::string kTailMark = "'delta'";  // past where the neighbour cuts
inline constexpr size_t kCutAt = 25;             // inside the second line
inline const std::string kOurs = "(i.1|s.1)--'ours'\n";
inline const std::string kTheirs = "(i.1|s.1)--'theirs'\n";          // a program's append
inline const std::string kShort = "(i.1|s.1)--'short'\n";            // a rewrite in place, shorter
inline const std::string kOther = "(i.1|s.1)--'other'\n";            // a file renamed over the path
inline const std::string kLate = "(i.1|s.1)--'late'\n";              // written by a holder after the operation
inline const std::string kInstance = "(i.1|s.1)--'instance'\n";      // another instance's append
inline const std::string kInstanceEdit = "(i.1|s.1)--'edited'\n";    // another instance's edit
inline constexpr mode_t kMode = 0640;    // the file's rights as set up
inline constexpr uid_t kOwner = 1;       // its owner and group as set up
inline constexpr gid_t kGroup = 1;
inline constexpr mode_t kNeighbourMode = 0600;
inline constexpr uid_t kNeighbourOwner = 65534;
inline constexpr gid_t kNeighbourGroup = 65534;
inline const std::string kSecondName = "second-name";  // a hard link's other name

// What a neighbour does.
enum class act {
  none,
  append,      // appends a line, as a shell's >> does (no lock)
  shorter,     // rewrites the file in place, shorter (truncate, write)
  same_size,   // rewrites it in place at the same size, its modification time kept
  cut,         // cuts it inside a line
  renamed,     // renames a file of its own over the path
  removed,     // removes the path
  chmod,       // changes its rights
  chown,       // changes its owner
  chgrp,       // changes its group
  link,        // gives it a second name (a hard link)
  reader,      // opens it for reading and holds it open until the operation ends
  writer,      // opens it for writing, holds it, and writes a line after the operation
  lease_back,  // takes a read lease and gives it back (and the file) as soon as asked
  lease_kept,  // takes a read lease and keeps it while the operation runs
  instance_append,  // another instance appends a line
  instance_edit,    // another instance edits the file (a line added)
};
inline constexpr act kActs[] = {act::append,     act::shorter,    act::same_size, act::cut,
                                act::renamed,    act::removed,    act::chmod,     act::chown,
                                act::chgrp,      act::link,       act::reader,    act::writer,
                                act::lease_back, act::lease_kept, act::instance_append, act::instance_edit};
inline constexpr int kActCount = static_cast<int>(sizeof kActs / sizeof kActs[0]);

inline const char* act_name(act a) {
  switch (a) {
    case act::none: return "none";
    case act::append: return "append";
    case act::shorter: return "shorter";
    case act::same_size: return "same-size";
    case act::cut: return "cut";
    case act::renamed: return "renamed-over";
    case act::removed: return "removed";
    case act::chmod: return "chmod";
    case act::chown: return "chown";
    case act::chgrp: return "chgrp";
    case act::link: return "link";
    case act::reader: return "reader";
    case act::writer: return "writer";
    case act::lease_back: return "lease-back";
    case act::lease_kept: return "lease-kept";
    case act::instance_append: return "inst-append";
    case act::instance_edit: return "inst-edit";
  }
  return "?";
}
// Three letters for the table's head.
inline const char* act_short(act a) {
  switch (a) {
    case act::append: return "app";
    case act::shorter: return "shr";
    case act::same_size: return "sam";
    case act::cut: return "cut";
    case act::renamed: return "ren";
    case act::removed: return "rem";
    case act::chmod: return "chm";
    case act::chown: return "cho";
    case act::chgrp: return "chg";
    case act::link: return "lnk";
    case act::reader: return "rdr";
    case act::writer: return "wrt";
    case act::lease_back: return "lsb";
    case act::lease_kept: return "lsk";
    case act::instance_append: return "ina";
    case act::instance_edit: return "ine";
    default: return "-";
  }
}
// Acts that take away what stood at the path: after our own write, what it wrote may go.
inline bool takes_away(act a) {
  return a == act::shorter || a == act::same_size || a == act::cut || a == act::renamed || a == act::removed;
}
inline bool is_instance(act a) { return a == act::instance_append || a == act::instance_edit; }
// Neighbours that hold the file until they are told to let go.
inline bool holds_on(act a) {
  return a == act::reader || a == act::writer || a == act::lease_back || a == act::lease_kept;
}

// What a refusal names, as the table shows it: the file layer's errors sorted by what
// they tell the user.
enum class named : char {
  none = '.',
  busy = 'b',      // another instance held the lock
  held = 'h',      // another program holds the file open (or its lease)
  changed = 'c',   // another program changed the file meanwhile
  replaced = 'r',  // another file was put at the path meanwhile
  owner = 'o',     // the file belongs to another user or group
  missing = 'n',   // no file there (or a read that failed on a file gone)
  exists = 'e',    // a file stands where a new one was to go
  linked = 'a',    // the file has another name (a hard link) a new file would part from
  other = 'x',     // any other error
};
// An error of the file layer as the harness sorts it, and its words.
struct refusal {
  named why = named::none;
  char text[120] = {};
};
inline refusal refusal_of(named why, const std::string& text) {
  refusal r;
  r.why = why;
  std::snprintf(r.text, sizeof r.text, "%s", text.c_str());
  return r;
}
// The errors of the file layer, sorted by what they tell the user.
inline refusal refusal_of(file_error err) {
  if (!err) return refusal_of(named::none, "");
  const std::string text = "'" + file_error_text(err) + "'";
  switch (err.fault()) {
    case file_fault::busy: return refusal_of(named::busy, text);
    case file_fault::held: return refusal_of(named::held, text);
    case file_fault::changed:
    case file_fault::kept: return refusal_of(named::changed, text);
    case file_fault::replaced: return refusal_of(named::replaced, text);
    case file_fault::owner: return refusal_of(named::owner, text);
    case file_fault::linked: return refusal_of(named::linked, text);
    default: break;
  }
  if (err.is(ENOENT)) return refusal_of(named::missing, text);
  if (err.is(EEXIST)) return refusal_of(named::exists, text);
  return refusal_of(named::other, text);
}
inline refusal read_failed() { return refusal_of(named::missing, "a failed read"); }

// What the operation says of itself, written by its process into memory the test shares.
struct op_report {
  enum state_t : int { not_run, done, refused, left } state = not_run;
  refusal err;          // what a refusal named
  bool wrote = false;   // it reports our bytes added or written
  bool read_ok = false; // a read: what it read is in read[]
  int read_len = 0;
  char read[8192] = {};
  char fault[512] = {};  // a fault the operation found itself (a look-up that answered from bytes it did not read)

  void set_read(std::string_view text) {
    read_ok = true;
    read_len = static_cast<int>(std::min(text.size(), sizeof read));
    std::memcpy(read, text.data(), static_cast<size_t>(read_len));
  }
  void set_fault(const std::string& what) { std::snprintf(fault, sizeof fault, "%s", what.c_str()); }
};

// What the neighbour says of itself.
struct neighbour_report {
  bool acted = false;    // its act was made (a lease taken, a file opened, a line written)
  bool wrote = false;    // its bytes are in the file it acted on (an instance: reported so)
  refusal err;           // an instance's refusal
  long long acted_ns = 0;   // when its act took effect (the monotonic clock)
  char wrote_text[128] = {};  // the start of what a rewrite at the same size left
};

inline bool read_all(const std::string& path, std::string& out) {
  out.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
inline bool write_all(int fd, std::string_view s) {
  while (!s.empty()) {
    const ssize_t n = write(fd, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    s.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}
// Writes a file as a user's program leaves it, with the rights and owner given.
inline void make_file(const std::string& path, std::string_view text, mode_t mode = kMode, uid_t uid = kOwner,
                      gid_t gid = kGroup) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  write_all(fd, text);
  fchown(fd, uid, gid);
  fchmod(fd, mode);
  close(fd);
}

// Appends data to the file at path in a process whose files may not grow past `stop`
// bytes of data beyond the file's length: the write is cut there and the process
// ends (SIGXFSZ) at its next write, its side record beside the file, as a full disk
// and a stop leave it. The process shares the caller's memory until it ends (vfork:
// no copy of the caller's page tables, which costs much under the sanitizers); the
// caller is to have no other thread. True when it ended so.
inline bool stop_an_append(const std::string& path, const std::string& data, size_t stop) {
  struct stat st {};
  const rlim_t cap = static_cast<rlim_t>((stat(path.c_str(), &st) == 0 ? st.st_size : 0) + static_cast<off_t>(stop));
  const rlimit no_core{0, 0}, size_cap{cap, cap};
  const pid_t pid = vfork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_DFL);
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_FSIZE, &size_cap);
    platform_append_file(path, data);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

// The act of a neighbour, in a process of the neighbour's own (which holds nothing of
// the test's): a holder says it holds the file (ready) and waits for the word to end
// (end) before it lets go.
inline void neighbour_act(act what, const std::string& path, const std::string& dir, neighbour_report* rep,
                          int ready, int end) {
  auto say_ready = [&] {
    const char c = 'r';
    while (write(ready, &c, 1) < 0 && errno == EINTR) {
    }
  };
  auto wait_end = [&] {
    char c;
    while (read(end, &c, 1) < 0 && errno == EINTR) {
    }
  };
  switch (what) {
    case act::none:
      break;
    case act::append: {
      const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      rep->acted = fd >= 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = fd >= 0 && write_all(fd, kTheirs);
      if (fd >= 0) close(fd);
      break;
    }
    case act::shorter: {
      const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0644);
      rep->acted = fd >= 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = fd >= 0 && write_all(fd, kShort);
      if (fd >= 0) close(fd);
      break;
    }
    case act::same_size: {
      const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
      struct stat st {};
      if (fd >= 0 && fstat(fd, &st) == 0) {
        std::string text(static_cast<size_t>(st.st_size), '\0');
        const ssize_t n = pread(fd, text.data(), text.size(), 0);
        if (n >= 0) {
          text.resize(static_cast<size_t>(n));
          for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          rep->acted = true;
          rep->wrote = pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
          rep->acted_ns = monotonic_ns();
          std::snprintf(rep->wrote_text, sizeof rep->wrote_text, "%s", text.c_str());
          const timespec times[2] = {st.st_atim, st.st_mtim};
          futimens(fd, times);
        }
      }
      if (fd >= 0) close(fd);
      break;
    }
    case act::cut: {
      struct stat st {};
      rep->acted = stat(path.c_str(), &st) == 0 && st.st_size > static_cast<off_t>(kCutAt) &&
                   truncate(path.c_str(), static_cast<off_t>(kCutAt)) == 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = rep->acted;
      break;
    }
    case act::renamed: {
      const std::string other = dir + "/nb-other";
      make_file(other, kOther);
      rep->acted = rename(other.c_str(), path.c_str()) == 0;
      rep->acted_ns = monotonic_ns();
      rep->wrote = rep->acted;
      break;
    }
    case act::removed:
      rep->acted = unlink(path.c_str()) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::chmod:
      rep->acted = chmod(path.c_str(), kNeighbourMode) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::chown:
      rep->acted = chown(path.c_str(), kNeighbourOwner, static_cast<gid_t>(-1)) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::chgrp:
      rep->acted = chown(path.c_str(), static_cast<uid_t>(-1), kNeighbourGroup) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::link:
      rep->acted = link(path.c_str(), (dir + "/" + kSecondName).c_str()) == 0;
      rep->acted_ns = monotonic_ns();
      break;
    case act::reader: {
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      rep->acted = fd >= 0;
      say_ready();
      wait_end();
      if (fd >= 0) close(fd);
      break;
    }
    case act::writer: {
      const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      rep->acted = fd >= 0;
      say_ready();
      wait_end();
      if (fd >= 0) {
        rep->wrote = write_all(fd, kLate);
        close(fd);
      }
      break;
    }
    case act::lease_back:
    case act::lease_kept: {
      // The kernel asks for the lease back by a signal (blocked in the neighbour's
      // process), read here from a descriptor.
      sigset_t set;
      sigemptyset(&set);
      sigaddset(&set, SIGRTMIN + 1);
      const int sfd = signalfd(-1, &set, SFD_CLOEXEC);
      int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      rep->acted = fd >= 0 && fcntl(fd, F_SETSIG, SIGRTMIN + 1) == 0 && fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
      say_ready();
      pollfd fds[2] = {{end, POLLIN, 0}, {sfd, POLLIN, 0}};
      while (true) {
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents) {
          wait_end();  // the word to end, taken
          break;
        }
        if (fds[1].revents) {
          signalfd_siginfo info;
          if (read(sfd, &info, sizeof info) <= 0) continue;
          if (what == act::lease_back && fd >= 0) {
            fcntl(fd, F_SETLEASE, F_UNLCK);
            close(fd);
            fd = -1;
          }
        }
      }
      if (fd >= 0) close(fd);
      close(sfd);
      break;
    }
    case act::instance_append: {
      file_error err;
      rep->wrote = platform_append_file(path, kInstance, &err, append_unit::lines);
      rep->err = refusal_of(err);
      rep->acted = true;
      break;
    }
    case act::instance_edit: {
      const edit_result r = platform_edit_file(path, [](std::string& text) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += kInstanceEdit;
        return true;
      });
      rep->wrote = r.written;
      rep->err = refusal_of(r.err);
      rep->acted = true;
      break;
    }
  }
}

}  // namespace neighbours
