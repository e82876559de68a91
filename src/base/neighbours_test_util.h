// Another program, or another instance, acting at every file call of an operation on
// a shared file: the operation runs in a thread of its own whose calls on the files
// of its folder are held one at a time (a seccomp listener, as in
// held_calls_test_util.h), and while one is held a neighbour acts on the file
// (neighbour_acts_test_util.h). Then the file is looked at
// (neighbour_verdicts_test_util.h): no crash, every byte the neighbour wrote still
// there, nothing reported added or written that is not there, the rights and owner
// the neighbour set kept, the path one whole file, no temporary left. The verdicts
// make a table: the operation's calls down, the neighbours across.
#pragma once
#include "base/test_only.h"

#include <fcntl.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/held_calls_test_util.h"
#include "base/neighbour_verdicts_test_util.h"
#include "base/test_folder.h"

namespace neighbours {

// What one case asks: the call held (from 1; 0 for none) and the neighbour acting there.
struct case_ask {
  int k;
  act a;
};

inline void send_byte(int fd, char c) {
  while (write(fd, &c, 1) < 0 && errno == EINTR) {
  }
}
inline bool read_exact(int fd, void* to, size_t n) {
  auto* p = static_cast<char*>(to);
  while (n > 0) {
    const ssize_t got = read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}
// Runs on one processor from here on: a thread that wakes another on the same
// processor costs little, one on another costs much in a virtual machine.
inline void keep_to(int cpu) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  sched_setaffinity(0, sizeof one, &one);
}
// Keeps only the descriptors given (moved to 200, 201, ...) and the standard ones, as
// another program has none of the test's; returns their new numbers.
inline std::vector<int> keep_only(std::initializer_list<int> fds) {
  std::vector<int> kept;
  int to = 200;
  for (int fd : fds) {
    dup2(fd, to);
    kept.push_back(to++);
  }
  close_range(3, 199, 0);
  close_range(static_cast<unsigned>(to), ~0U, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  return kept;
}

// The process that runs the operation, case after case: for each case it makes the
// folder, runs the operation in a thread of its own whose file calls come here first
// (a filter belongs to the thread that installs it, and goes with it), counts and
// names them, and at the k-th says 'h' and waits for 'g'; then says 'c'. A case that
// crashes ends the process, which the test sees.
[[noreturn]] inline void operation_process(const operation& op, const std::vector<case_ask>& asks, shared_case* shared,
                                           int in, int out) {
  rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  seccomp_notif_sizes sizes{};
  if (syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes) != 0) _exit(120);
  std::vector<char> req_bytes(sizes.seccomp_notif), resp_bytes(sizes.seccomp_notif_resp);
  auto* req = reinterpret_cast<seccomp_notif*>(req_bytes.data());
  auto* resp = reinterpret_cast<seccomp_notif_resp*>(resp_bytes.data());
  uint64_t index = 0;
  while (read_exact(in, &index, sizeof index)) {
    const case_ask& ask = asks[index];
    shared_case* sc = &shared[index];
    const std::string dir = make_test_folder("molk-neighbours");
    std::snprintf(sc->dir, sizeof sc->dir, "%s", dir.c_str());
    op.set_up(dir);
    armed().store(false);
    std::atomic<int> listener{-1};
    std::thread body([&] {
      const int fd = listen_to_own_calls();
      listener.store(fd < 0 ? -2 : fd);
      if (fd >= 0) op.run(dir, sc->op);
    });
    while (listener.load() == -1) usleep(20);
    const int lfd = listener.load();
    // Its calls are answered until the thread is gone (the listener then hangs up): it
    // makes some of its own as it ends.
    while (lfd >= 0) {
      pollfd fds[1] = {{lfd, POLLIN, 0}};
      if (poll(fds, 1, -1) < 0) continue;
      if (fds[0].revents & POLLIN) {
        std::fill(req_bytes.begin(), req_bytes.end(), 0);
        if (ioctl(lfd, SECCOMP_IOCTL_NOTIF_RECV, req) == 0) {
          if (armed().load()) {
            const std::string name = describe_call(req->data, dir);
            if (!name.empty() && sc->calls < kMaxCalls) {
              const int n = ++sc->calls;
              call_name& c = sc->trace[n - 1];
              c.nr = req->data.nr;
              c.at_ns = monotonic_ns();
              std::snprintf(c.text, sizeof c.text, "%s", name.c_str());
              if (n == ask.k) {
                send_byte(out, 'h');
                char g;
                if (!read_exact(in, &g, 1)) _exit(0);
              }
            }
          }
          std::fill(resp_bytes.begin(), resp_bytes.end(), 0);
          resp->id = req->id;
          resp->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
          ioctl(lfd, SECCOMP_IOCTL_NOTIF_SEND, resp);
        }
        continue;
      }
      if (fds[0].revents & (POLLHUP | POLLERR)) break;
    }
    body.join();
    if (lfd >= 0) close(lfd);
    send_byte(out, lfd >= 0 ? 'c' : 'f');
  }
  end_child(0);
}

// The process of the neighbour, case after case: it reads the act and the case, acts
// on the case's file, and says 'd' when done (a holder 'r' first, then waits for 'e').
[[noreturn]] inline void neighbour_process(const operation& op, shared_case* shared, int in, int out) {
  uint64_t ask[2];
  while (read_exact(in, ask, sizeof ask)) {
    shared_case* sc = &shared[ask[1]];
    const std::string dir = sc->dir;
    neighbour_act(static_cast<act>(ask[0]), dir + "/" + op.file, dir, &sc->nb, out, in);
    send_byte(out, 'd');
  }
  end_child(0);
}

// A pair of processes that runs cases one after another on one processor: the
// operation's and the neighbour's, each started afresh when it died.
struct lane {
  int cpu = 0;
  pid_t operation = -1, neighbour = -1;
  int to_op = -1, from_op = -1, to_nb = -1, from_nb = -1;
  // The case on its way.
  enum phase_t { idle, holding, acting, running, ending } phase = idle;
  long index = -1;
  int status = 0;        // the operation's process's end, when it died in the case
  bool hung = false;
  bool op_done = false;  // it said 'c'
  bool nb_done = true;   // the neighbour said 'd' (or had nothing to do)
  bool nb_ready = false;
  double waited = 0;
  std::chrono::steady_clock::time_point since, began;
};

inline void start_operation_process(const operation& op, const std::vector<case_ask>& asks, shared_case* shared,
                                    lane& l) {
  int to[2], from[2];
  if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0) std::abort();
  l.operation = fork();
  if (l.operation == 0) {
    const std::vector<int> kept = keep_only({to[0], from[1]});
    keep_to(l.cpu);
    operation_process(op, asks, shared, kept[0], kept[1]);
  }
  close(to[0]);
  close(from[1]);
  l.to_op = to[1];
  l.from_op = from[0];
}
inline void start_neighbour_process(const operation& op, shared_case* shared, lane& l) {
  int to[2], from[2];
  if (pipe2(to, O_CLOEXEC) != 0 || pipe2(from, O_CLOEXEC) != 0) std::abort();
  l.neighbour = fork();
  if (l.neighbour == 0) {
    const std::vector<int> kept = keep_only({to[0], from[1]});
    keep_to(l.cpu);
    // A lease asked back comes as this signal, read from a descriptor by a holder.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGRTMIN + 1);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    neighbour_process(op, shared, kept[0], kept[1]);
  }
  close(to[0]);
  close(from[1]);
  l.to_nb = to[1];
  l.from_nb = from[0];
}
inline void stop_process(pid_t& pid, int& to, int& from, int* status = nullptr) {
  if (to >= 0) close(to);
  if (from >= 0) close(from);
  to = from = -1;
  if (pid > 0) {
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) != pid) {
      kill(pid, SIGKILL);
      waitpid(pid, &st, 0);
    }
    if (status) *status = st;
  }
  pid = -1;
}

// Where the threads of a process stand (each one's call and what it waits in), to
// account for an operation that did not end.
inline std::string where_it_waits(pid_t pid) {
  std::string out;
  std::error_code ec;
  for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::string call, wchan;
    read_all(t.path().string() + "/syscall", call);
    read_all(t.path().string() + "/wchan", wchan);
    out += " [" + call.substr(0, call.find(' ')) + " " + wchan + "]";
  }
  return out;
}

// True when a lease held by the process holder is breaking (another program's open waits on it).
inline bool lease_breaking_in(const std::string& locks, pid_t holder) {
  const std::string mark = " " + std::to_string(holder) + " ";
  for (size_t at = locks.find(mark); at != std::string::npos; at = locks.find(mark, at + 1)) {
    const size_t from = locks.rfind('\n', at) + 1;
    const std::string_view line(locks.data() + from, at - from);
    if (line.find("LEASE") != std::string_view::npos && line.find("BREAKING") != std::string_view::npos) return true;
  }
  return false;
}

// Runs the cases on `jobs` lanes; their results in the same order.
inline void run_cases(const operation& op, const std::vector<case_ask>& asks, int jobs, shared_case* shared,
                      case_result* results) {
  signal(SIGPIPE, SIG_IGN);  // a process that died reads no more words
  for (size_t i = 0; i < asks.size(); ++i) {
    new (&shared[i]) shared_case{};
    new (&results[i]) case_result{};
  }
  cpu_set_t allowed;
  std::vector<int> cpus;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
  if (cpus.empty()) cpus.push_back(0);
  // A lane to each processor; one more beside a case that waits (a bounded wait for a
  // lock, kLockWaitMs, takes no turn of a processor), up to `jobs`. Lanes spread over
  // the processors from a place of their own, so that tests run side by side do not
  // all crowd the first ones.
  const size_t most = static_cast<size_t>(std::max(1, std::min<int>(jobs, static_cast<int>(asks.size()))));
  const size_t first = static_cast<size_t>(getpid()) % cpus.size();
  std::vector<lane> lanes;
  lanes.reserve(most);
  auto add_lane = [&] {
    lanes.emplace_back();
    lanes.back().cpu = cpus[(first + lanes.size() - 1) % cpus.size()];
    start_operation_process(op, asks, shared, lanes.back());
    start_neighbour_process(op, shared, lanes.back());
  };
  while (lanes.size() < std::min(most, cpus.size())) add_lane();
  size_t next = 0, finished = 0;
  while (finished < asks.size()) {
    if (lanes.size() < most && next < asks.size() &&
        std::all_of(lanes.begin(), lanes.end(), [](const lane& l) {
          return l.phase == lane::running && seconds_since(l.since) > 0.3;
        }))
      add_lane();
    bool moved = false;
    std::string locks;
    bool locks_read = false;
    for (lane& l : lanes) {
      const double in_phase = seconds_since(l.since);
      auto to = [&](lane::phase_t p) {
        l.phase = p;
        l.since = std::chrono::steady_clock::now();
        moved = true;
      };
      // The operation's process died in the case: a crash of the operation.
      auto op_died = [&] {
        stop_process(l.operation, l.to_op, l.from_op, &l.status);
        start_operation_process(op, asks, shared, l);
        l.op_done = true;
      };
      auto op_word = [&](char* c) {
        pollfd p{l.from_op, POLLIN, 0};
        if (poll(&p, 1, 0) != 1) return false;
        if (read(l.from_op, c, 1) != 1) {
          op_died();
          *c = 0;
        }
        return true;
      };
      auto nb_word = [&](char* c) {
        pollfd p{l.from_nb, POLLIN, 0};
        if (poll(&p, 1, 0) != 1) return false;
        if (read(l.from_nb, c, 1) != 1) {
          // The neighbour's process died: an instance crashed.
          int st = 0;
          stop_process(l.neighbour, l.to_nb, l.from_nb, &st);
          start_neighbour_process(op, shared, l);
          if (l.index >= 0 && WIFSIGNALED(st))
            std::snprintf(shared[l.index].op.fault, sizeof shared[l.index].op.fault,
                          "the other instance died of signal %d", WTERMSIG(st));
          *c = 'd';
        }
        return true;
      };
      char c = 0;
      switch (l.phase) {
        case lane::idle:
          if (next >= asks.size()) break;
          l.index = static_cast<long>(next++);
          l.status = 0;
          l.hung = l.op_done = l.nb_ready = false;
          l.nb_done = true;
          l.waited = 0;
          l.began = std::chrono::steady_clock::now();
          {
            const uint64_t i = static_cast<uint64_t>(l.index);
            if (write(l.to_op, &i, sizeof i) != sizeof i) op_died();
          }
          to(asks[static_cast<size_t>(l.index)].k > 0 ? lane::holding : lane::running);
          break;
        case lane::holding:
          if (op_word(&c)) {
            if (c == 'h') {
              const uint64_t ask[2] = {static_cast<uint64_t>(asks[static_cast<size_t>(l.index)].a),
                                       static_cast<uint64_t>(l.index)};
              l.nb_done = false;
              if (write(l.to_nb, ask, sizeof ask) != sizeof ask) l.nb_done = true;
              to(lane::acting);
            } else {
              l.op_done = true;  // it ended before the call, or died
              to(lane::ending);
            }
          } else if (in_phase > kEndSeconds) {
            l.hung = true;
            op_died();
            to(lane::ending);
          }
          break;
        case lane::acting: {
          // It acted (said so), or it waits on the operation: a lease the operation
          // holds, or a lock (its bounded wait pauses).
          bool acted = in_phase > kMarkerSeconds;
          if (nb_word(&c)) {
            if (c == 'd') l.nb_done = true;
            if (c == 'r') l.nb_ready = true;
            acted = true;
          }
          if (!acted) {
            if (!locks_read) {
              read_all("/proc/locks", locks);
              locks_read = true;
            }
            acted = lease_breaking_in(locks, l.operation) ||
                    (is_instance(asks[static_cast<size_t>(l.index)].a) && pausing(l.neighbour));
          }
          if (!acted) break;
          send_byte(l.to_op, 'g');
          to(lane::running);
          break;
        }
        case lane::running:
          if (!l.nb_done && nb_word(&c)) {
            if (c == 'd') l.nb_done = true;
            moved = true;
          }
          if (op_word(&c)) {
            if (c != 'c') l.op_done = true;
            l.op_done = true;
            l.waited = in_phase;
            if (!l.nb_done && holds_on(asks[static_cast<size_t>(l.index)].a)) send_byte(l.to_nb, 'e');  // it lets go now
            to(lane::ending);
          } else if (in_phase > kEndSeconds) {
            l.hung = true;
            l.waited = in_phase;
            std::snprintf(shared[l.index].op.fault, sizeof shared[l.index].op.fault, "its threads stood at%s",
                          where_it_waits(l.operation).c_str());
            op_died();
            if (!l.nb_done && holds_on(asks[static_cast<size_t>(l.index)].a)) send_byte(l.to_nb, 'e');
            to(lane::ending);
          }
          break;
        case lane::ending:
          if (!l.nb_done) {
            if (nb_word(&c)) {
              if (c == 'r') break;
              l.nb_done = true;
            } else if (in_phase > kEndSeconds) {
              int st = 0;
              stop_process(l.neighbour, l.to_nb, l.from_nb, &st);
              start_neighbour_process(op, shared, l);
              l.nb_done = true;
            } else {
              break;
            }
          }
          {
            const size_t i = static_cast<size_t>(l.index);
            results[i] = case_verdict(op, asks[i].a, asks[i].k, &shared[i], l.status, l.hung, l.waited);
            remove_test_folder(shared[i].dir);
            results[i].seconds = seconds_since(l.began);
            ++finished;
            l.index = -1;
            to(lane::idle);
          }
          break;
      }
    }
    if (moved) continue;
    // Nothing moved: wait for a word of any process; a neighbour that waits on a lease
    // or a lock says nothing, so it is looked at again soon.
    std::vector<pollfd> fds;
    bool looking = false;
    for (const lane& l : lanes) {
      if (l.phase == lane::holding || l.phase == lane::running) fds.push_back({l.from_op, POLLIN, 0});
      if ((l.phase == lane::acting || l.phase == lane::running || l.phase == lane::ending) && !l.nb_done)
        fds.push_back({l.from_nb, POLLIN, 0});
      looking = looking || l.phase == lane::acting;
    }
    poll(fds.data(), fds.size(), looking ? 2 : 100);
  }
  for (lane& l : lanes) {
    close(l.to_op);
    close(l.to_nb);
    l.to_op = l.to_nb = -1;
    int st = 0;
    if (l.operation > 0) waitpid(l.operation, &st, 0);
    if (l.neighbour > 0) waitpid(l.neighbour, &st, 0);
    close(l.from_op);
    close(l.from_nb);
  }
}

// ---- The table ----

// Which cells a build tries: every one, or in the slower builds every `step`-th one
// by a fixed rule (the call's index plus the neighbour's), so that each call and
// each neighbour is still tried.
inline int sample_step() {
#if defined(MOLK_COVERAGE_BUILD)
  return 4;
#elif defined(__SANITIZE_ADDRESS__)
  return 2;
#else
  return 1;
#endif
}
inline bool sampled(int call, int neighbour, int step) { return (call + neighbour) % step == 0; }

struct table {
  std::string op;
  std::vector<call_name> calls;
  std::vector<std::vector<case_result>> cells;  // [call][neighbour]
  int tried = 0;
  std::vector<std::string> faults;
  std::string print() const;
};

inline const char* kLegend =
    "cells: . kept  l left for later (a side record kept)  refused with a notice: b busy, h held open,\n"
    "c changed, r replaced, o owner, n no file, e a file there, a another name (hard link), x other; F FAULT;\n"
    "- not tried in this build; ? call not reached\n";

inline std::string table::print() const {
  std::string out = std::string(kLegend) + op + ": " + std::to_string(calls.size()) + " calls x " + std::to_string(kActCount) +
                    " neighbours, " + std::to_string(tried) + " tried\n";
  char line[256];
  std::snprintf(line, sizeof line, "  %-3s %-44s", "#", "call");
  out += line;
  for (act a : kActs) out += std::string(" ") + act_short(a);
  out += "\n";
  for (size_t i = 0; i < calls.size(); ++i) {
    std::snprintf(line, sizeof line, "  %-3zu %-44.44s", i + 1, calls[i].text);
    out += line;
    for (const case_result& c : cells[i]) out += std::string("  ") + c.cell + " ";
    out += "\n";
  }
  for (const std::string& f : faults) out += "  FAULT " + f + "\n";
  // MOLK_NEIGHBOURS_TIMES=1 adds the seconds the cases of each neighbour took.
  if (std::getenv("MOLK_NEIGHBOURS_TIMES")) {
    out += "  seconds:";
    for (int j = 0; j < kActCount; ++j) {
      double sum = 0;
      for (const auto& row : cells) sum += row[static_cast<size_t>(j)].seconds;
      out += " " + std::string(act_short(kActs[j])) + " " + std::to_string(static_cast<int>(sum));
    }
    out += "\n";
  }
  return out;
}

// Lanes a table runs on: four to a processor at most, as many cases wait (a bounded wait for
// a lock, of kLockWaitMs) and take no turn of it meanwhile.
inline int lanes_to_run() {
  cpu_set_t allowed;
  const int n = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  return 4 * std::max(1, n);
}

// The operation's trace and its table: each call held in turn while each neighbour
// acts, on `jobs` lanes at once.
inline table run_table(const operation& op, int jobs = lanes_to_run()) {
  table t;
  t.op = op.name;
  const int step = sample_step();
  // The trace: the operation alone, nothing held.
  auto* sc0 = static_cast<shared_case*>(
      mmap(nullptr, sizeof(shared_case), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  case_result r0;
  run_cases(op, {{0, act::none}}, 1, sc0, &r0);
  for (int i = 0; i < std::min(sc0->calls, kMaxCalls); ++i) t.calls.push_back(sc0->trace[i]);
  if (r0.cell == 'F') t.faults.push_back(std::string("alone: ") + r0.what);
  munmap(sc0, sizeof(shared_case));
  // Every cell the build tries.
  struct cell_at {
    int call, neighbour;
  };
  std::vector<cell_at> todo;
  // MOLK_NEIGHBOURS_CASE=<call>:<neighbour> tries that cell alone (to look into one).
  const char* only = std::getenv("MOLK_NEIGHBOURS_CASE");
  for (int i = 0; i < static_cast<int>(t.calls.size()); ++i)
    for (int j = 0; j < kActCount; ++j)
      if (only ? std::string(only) == std::to_string(i + 1) + ":" + act_name(kActs[j]) : sampled(i, j, step))
        todo.push_back({i, j});
  t.cells.assign(t.calls.size(), std::vector<case_result>(kActCount));
  for (auto& row : t.cells)
    for (auto& c : row) c.cell = '-';
  const size_t n = todo.size();
  auto* shared = static_cast<shared_case*>(
      mmap(nullptr, sizeof(shared_case) * n + 1, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  std::vector<case_result> results(n);
  std::vector<case_ask> asks;
  for (const cell_at& c : todo) asks.push_back({c.call + 1, kActs[c.neighbour]});
  run_cases(op, asks, jobs, shared, results.data());
  for (size_t i = 0; i < n; ++i) {
    const cell_at c = todo[i];
    t.cells[static_cast<size_t>(c.call)][static_cast<size_t>(c.neighbour)] = results[i];
    ++t.tried;
    if (results[i].cell == 'F')
      t.faults.push_back(std::string("call ") + std::to_string(c.call + 1) + " (" + t.calls[static_cast<size_t>(c.call)].text +
                         ") x " + act_name(kActs[c.neighbour]) + ": " + results[i].what);
  }
  munmap(shared, sizeof(shared_case) * n + 1);
  return t;
}

}  // namespace neighbours
