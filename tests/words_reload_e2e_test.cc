// Command '44' reads both dictionaries again for every typed line. Another program
// that cuts a dictionary, or rewrites it in place at the same length, while a line
// reads it: the line answers from the bytes it read, never from what an index made
// of the text before says. The program runs with its reads held, each one until the
// test has looked at it: the second line's read of the dictionary waits while the
// test changes the file, however slowly either runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e_util.h"

namespace {

namespace fs = std::filesystem;

const std::string kEnglishDict = "molk-dicts/english-nouns";
// 20 known English words: a line looks each up, and the 17th look-up of a text is
// where the command comes to index it.
const std::string kTwentyKnown =
    "ball service half lack class oxygen worker breath world problem voice school effect source operator crowd "
    "trip couple threat plot";

// The bytes of the line of text that holds the record of word ("(...)--'word'"), its
// line end left out; empty when there is none.
std::string line_of_word(const std::string& text, const std::string& word, size_t* at) {
  const size_t r = text.find(")--'" + word + "'\n");
  if (r == std::string::npos) return {};
  const size_t begin = text.rfind('\n', r) + 1, end = text.find('\n', r);
  *at = begin;
  return text.substr(begin, end - begin);
}

// Hands a descriptor to the process at the other end of a socket (SCM_RIGHTS), or
// takes one from it (-1: none came).
bool hand_over(int socket, int fd) {
  char data = 0;
  iovec io{&data, 1};
  alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
  msghdr m{};
  m.msg_iov = &io;
  m.msg_iovlen = 1;
  m.msg_control = room;
  m.msg_controllen = sizeof room;
  cmsghdr* c = CMSG_FIRSTHDR(&m);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(c), &fd, sizeof(int));
  return sendmsg(socket, &m, 0) == 1;
}
int taken_over(int socket) {
  char data = 0;
  iovec io{&data, 1};
  alignas(cmsghdr) char room[CMSG_SPACE(sizeof(int))] = {};
  msghdr m{};
  m.msg_iov = &io;
  m.msg_iovlen = 1;
  m.msg_control = room;
  m.msg_controllen = sizeof room;
  int fd = -1;
  if (recvmsg(socket, &m, 0) == 1 && CMSG_FIRSTHDR(&m)) std::memcpy(&fd, CMSG_DATA(CMSG_FIRSTHDR(&m)), sizeof(int));
  return fd;
}

// Runs the program in its folder on this input, every read call it makes held until
// on_read(the path of the file read, the program's output so far) has returned in
// this process: what on_read does happens before that read. Its output and exit
// status (-1: it ended otherwise, or had not ended within two minutes).
run_result run_with_reads_held(const program_folder& pf, const std::string& input,
                               const std::function<void(const std::string& path, const std::string& out)>& on_read) {
  run_result r;
  const std::string in = pf.path(".held-input"), out = pf.path(".held-output");
  std::ofstream(in, std::ios::binary) << input;
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    // The program, its reads going to the test first: the filter outlives the exec.
    close(sv[0]);
    const int i = open(in.c_str(), O_RDONLY), o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (i < 0 || o < 0 || chdir(pf.dir.c_str()) != 0) _exit(126);
    dup2(i, 0);
    dup2(o, 1);
    dup2(o, 2);
    setenv("MOLK_FAKE_NOW", "2026-12-12 10:20:30", 1);
    setenv("MOLK_FAKE_CLOCK", "7", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    sock_filter filter[] = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_read, 0, 1),
                            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
                            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) _exit(121);
    const long listener = syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
    if (listener < 0 || !hand_over(sv[1], static_cast<int>(listener))) _exit(122);
    close(static_cast<int>(listener));
    close(sv[1]);
    execl(pf.exe.c_str(), pf.exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(sv[1]);
  const int listener = taken_over(sv[0]);
  close(sv[0]);
  seccomp_notif_sizes sizes{};
  syscall(SYS_seccomp, SECCOMP_GET_NOTIF_SIZES, 0, &sizes);
  std::vector<char> req_bytes(std::max<size_t>(sizes.seccomp_notif, sizeof(seccomp_notif)));
  std::vector<char> resp_bytes(std::max<size_t>(sizes.seccomp_notif_resp, sizeof(seccomp_notif_resp)));
  auto* req = reinterpret_cast<seccomp_notif*>(req_bytes.data());
  auto* resp = reinterpret_cast<seccomp_notif_resp*>(resp_bytes.data());
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  int status = 0;
  bool ended = false;
  while (listener >= 0 && !(ended = waitpid(pid, &status, WNOHANG) == pid)) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{listener, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0 || !(p.revents & POLLIN)) continue;
    std::fill(req_bytes.begin(), req_bytes.end(), 0);
    if (ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, req) != 0) continue;
    std::error_code ec;
    const fs::path file = fs::read_symlink(
        "/proc/" + std::to_string(req->pid) + "/fd/" + std::to_string(static_cast<int>(req->data.args[0])), ec);
    if (!ec) on_read(file.string(), pf.read(".held-output"));
    std::fill(resp_bytes.begin(), resp_bytes.end(), 0);
    resp->id = req->id;
    resp->flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, resp);
  }
  if (!ended) ended = waitpid(pid, &status, 0) == pid;
  if (listener >= 0) close(listener);
  r.exit_code = ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = pf.read(".held-output");
  return r;
}

// Waits until the system clock is past the file's last change by more than the
// file system's tick (and its own), so that a read from then on is not racy and the
// program vouches for the file by its identity.
void wait_past_the_last_change(const std::string& path) {
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  const auto changed = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_ctim.tv_sec) +
                                                             std::chrono::nanoseconds(st.st_ctim.tv_nsec));
  while (std::chrono::system_clock::now() < changed + std::chrono::milliseconds(50))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// A session that types the 20 known words and then `second` in '44', the second
// line's read of the English dictionary held until change(text) has put its text in
// the file: its output, exit code and the file after it.
struct held_line {
  run_result r;
  std::string after;
};
held_line hold_the_second_line(const program_folder& pf, const std::string& second,
                               const std::function<std::string(const std::string&)>& change) {
  held_line h;
  const std::string path = pf.path(kEnglishDict);
  const std::string text = pf.read(kEnglishDict);
  wait_past_the_last_change(path);
  bool changed = false;
  h.r = run_with_reads_held(pf, "\n44\n" + kTwentyKnown + "\n" + second + "\nb\n0\n",
                            [&](const std::string& read, const std::string& out) {
                              // The first line's last word said: its reads are over, and this
                              // read of the file is the second line's.
                              if (changed || read != path || !has(out, "--'plot' is already in dictionary")) return;
                              changed = true;
                              // In place, as a program that opens the file and writes it over does.
                              const std::string c = change(text);
                              std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
                              f.write(c.data(), static_cast<std::streamsize>(c.size()));
                              f.close();
                              if (c.size() < text.size()) fs::resize_file(path, c.size());
                            });
  EXPECT_TRUE(changed) << "the second line never came to read the dictionary";
  h.after = pf.read(kEnglishDict);
  return h;
}

// What the last notice of a word says of it: the text after the last "--'word' " up
// to its line end, as "is added to dictionary   ••• ∆" (the word's own line in the
// output, its key record alone, has no blank after it).
std::string said_last(const std::string& out, const std::string& word) {
  const std::string key = "--'" + word + "' ";
  const size_t at = out.rfind(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  std::string said = out.substr(from, out.find('\n', from) - from);
  while (!said.empty() && said.back() == ' ') said.pop_back();
  return said;
}

// The last bytes of a text, for a failure to show.
std::string tail_of(const std::string& text) { return text.substr(text.size() > 300 ? text.size() - 300 : 0); }

// Cut in the middle of a record after the stamp, while the line reads it: the word
// whose record went with the cut is added again, at the end of what is left.
TEST(WordsReload, ADictionaryCutWhileALineReadsItIsLookedUpAsCutAndTheWordGoneIsAddedAgain) {
  const program_folder pf(MOLK_PLAIN_EXE);
  ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
  const std::string text = pf.read(kEnglishDict);
  size_t plot_at = 0;
  const std::string plot = line_of_word(text, "plot", &plot_at);
  ASSERT_FALSE(plot.empty());
  // Past the stamp and one record, in the middle of the next.
  const size_t stamp_end = text.find("\n'=");
  ASSERT_NE(stamp_end, std::string::npos);
  const size_t cut = text.find('\n', text.find('\n', stamp_end + 1) + 1) + 6;
  ASSERT_LT(cut, plot_at);
  const held_line h = hold_the_second_line(pf, "plot", [&](const std::string& t) { return t.substr(0, cut); });
  EXPECT_EQ(h.r.exit_code, 0) << tail_of(h.r.out);
  EXPECT_FALSE(has(h.r.out, "terminate called")) << tail_of(h.r.out);
  EXPECT_EQ(said_last(h.r.out, "plot"), "is added to dictionary   ••• ∆") << tail_of(h.r.out);
  // The record goes on a line of its own after the cut.
  EXPECT_TRUE(h.after == text.substr(0, cut) + "\n" + plot + "\n") << tail_of(h.after);
}

// Rewritten in place at the same length while the line reads it: two records swap
// places (each word is still in the file, each at the other's place), or a line end
// before a record becomes a zero byte (look-ups end there: the record after it is
// not seen). The line answers by the text read: nothing is added that the file
// holds, and what lies past the zero byte is added again.
TEST(WordsReload, ADictionaryRewrittenAtItsLengthWhileALineReadsItIsLookedUpAsRewritten) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string&)> change;
    const char* plot_said;  // what the line says of "plot"
    const char* trip_said;
    bool plot_added;
  };
  auto swapped = [](const std::string& t) {
    size_t plot_at = 0, trip_at = 0;
    const std::string plot = line_of_word(t, "plot", &plot_at), trip = line_of_word(t, "trip", &trip_at);
    EXPECT_EQ(plot.size(), trip.size());
    std::string s = t;
    s.replace(plot_at, plot.size(), trip);
    s.replace(trip_at, trip.size(), plot);
    return s;
  };
  auto zero_before_plot = [](const std::string& t) {
    size_t plot_at = 0;
    line_of_word(t, "plot", &plot_at);
    std::string s = t;
    s[plot_at - 1] = '\0';
    return s;
  };
  const Case cases[] = {
      {"two records swapped", swapped, "is already in dictionary", "is already in dictionary", false},
      {"a zero byte before a record", zero_before_plot, "is added to dictionary   ••• ∆", nullptr, true},
  };
  for (const Case& c : cases) {
    program_folder pf(MOLK_PLAIN_EXE);
    ASSERT_EQ(pf.run(kEnglishFirstRunWithSets + "0\n").exit_code, 0);
    const std::string text = pf.read(kEnglishDict);
    const std::string rewritten = c.change(text);
    ASSERT_EQ(rewritten.size(), text.size()) << c.what;
    const held_line h = hold_the_second_line(pf, c.trip_said ? "plot trip" : "plot", c.change);
    EXPECT_EQ(h.r.exit_code, 0) << c.what << ": " << tail_of(h.r.out);
    size_t at = 0;
    const std::string plot = line_of_word(text, "plot", &at);
    EXPECT_EQ(said_last(h.r.out, "plot"), c.plot_said) << c.what << ": " << tail_of(h.r.out);
    if (c.trip_said) {
      EXPECT_EQ(said_last(h.r.out, "trip"), c.trip_said) << c.what << ": " << tail_of(h.r.out);
    }
    EXPECT_TRUE(h.after == (c.plot_added ? rewritten + plot + "\n" : rewritten)) << c.what << ": " << tail_of(h.after);
  }
}

}  // namespace
