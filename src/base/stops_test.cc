// Where a stop asked from outside is taken: at a stop point alone (reading input is
// one), once, and never while output is held or another exception unwinds; console
// output never takes it, and after a stop a console nobody reads (a pipe, a socket, a
// terminal full or paused) is waited for until 2 s after it; a console that fails a
// write, or an output pipe closed while the console is read, is a stop. Each case
// runs in a child process of its own: the signal noted there stays noted for the life
// of the process. A time limit here is well under what the failure would take (a wait
// made per write, a sleep slept whole, a reader that never looks at the output), so
// that it holds on a busy machine.
#include "base/stops.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/buffers.h"
#include "base/output.h"
#include "base/platform.h"
#include "base/prompts.h"
#include "base/test_folder.h"

namespace {

// Runs body in a child process after a SIGTERM was caught there; the child ends
// with the code body returns.
template <class Body>
void after_sigterm(Body body) {
  platform_catch_stops();
  std::raise(SIGTERM);
  std::exit(body());
}

// 0 when a stop point throws stop_asked (with the signal), 1 when it does not.
int point_throws() {
  try {
    stop_point();
  } catch (const stop_asked& s) {
    return s.signal == SIGTERM ? 0 : 2;
  }
  return 1;
}

struct point_in_destructor {
  int* result;
  ~point_in_destructor() { *result = point_throws(); }  // not taken while an exception unwinds
};

double seconds_since(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

TEST(StopsDeathTest, ConsoleOutputNeverTakesAStopAndTheNextStopPointTakesItOnce) {
  EXPECT_EXIT(after_sigterm([] {
                if (!std::freopen("/dev/null", "w", stdout)) return 3;
                try {
                  console_write("x");
                  smooth_print_by_width_2(nullptr, 0, "", 40, 0.0f, "%s", "a line\n");
                } catch (const stop_asked&) {
                  return 1;
                }
                return platform_stop_noted() == SIGTERM && point_throws() == 0 && point_throws() == 1 ? 7 : 2;
              }),
              testing::ExitedWithCode(7), "");
}

TEST(StopsDeathTest, AStopIsNotTakenWhileOutputIsHeldOrAnotherExceptionUnwinds) {
  EXPECT_EXIT(after_sigterm([] {
                {
                  console_holdback held;
                  if (point_throws() != 1) return 1;
                }
                int in_unwinding = -1;
                try {
                  point_in_destructor p{&in_unwinding};
                  throw std::runtime_error("another");
                } catch (const std::runtime_error&) {
                }
                if (in_unwinding != 1) return 3;
                return point_throws() == 0 ? 7 : 4;
              }),
              testing::ExitedWithCode(7), "");
}

TEST(StopsDeathTest, NoStopIsTakenOnceTheExitPathBegan) {
  EXPECT_EXIT(after_sigterm([] {
                stop_taking_ends();
                return point_throws() == 1 && stop_noted() ? 7 : 1;
              }),
              testing::ExitedWithCode(7), "");
}

TEST(StopsDeathTest, AStopIsTakenAtTheNextInputAndThenTheInputHasEnded) {
  EXPECT_EXIT(after_sigterm([] {
                input_feed("typed\n");
                std::string line = "kept";
                try {
                  simple_input_handler(128, line, nullptr);
                  return 1;
                } catch (const stop_asked&) {
                }
                // Taken once: the reader then finds the end of input, and waits for nothing.
                input_use_console();
                if (simple_input_handler(128, line, nullptr) != 0 || !input_at_end() || line != "kept") return 2;
                return 7;
              }),
              testing::ExitedWithCode(7), "");
}

TEST(StopsDeathTest, ASleepEndsAtOnceOnceAStopIsNoted) {
  EXPECT_EXIT(after_sigterm([] {
                const auto from = std::chrono::steady_clock::now();
                molk_sleep(100'000'000);  // ten seconds
                // Not slept: however busy the machine, well under the sleep asked.
                return seconds_since(from) < 5 ? 7 : 1;
              }),
              testing::ExitedWithCode(7), "");
}

// The consoles a program may be left on by a service manager, a terminal multiplexer
// or ssh, as they stand once nobody takes what is written to them: full, or paused.
enum class unread_console {
  full_pipe,
  full_pipe_made_non_blocking,  // by another program sharing it
  full_socket,
  full_terminal,
  terminal_with_a_little_room,  // it took one read more, and then nothing
  paused_terminal,              // Ctrl+S
};

// Fills fd with bytes until it takes no more, without waiting.
void fill(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  fcntl(fd, F_SETFL, flags);
}

// Makes standard output that console; its other side stays open, never read.
void output_to(unread_console kind) {
  int p[2] = {-1, -1};
  if (kind == unread_console::full_pipe || kind == unread_console::full_pipe_made_non_blocking) {
    if (pipe(p) != 0) std::exit(90);
    fill(p[1]);
    if (kind == unread_console::full_pipe_made_non_blocking) fcntl(p[1], F_SETFL, O_NONBLOCK);
  } else if (kind == unread_console::full_socket) {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, p) != 0) std::exit(90);
    fill(p[1]);
  } else {
    if (openpty(&p[0], &p[1], nullptr, nullptr, nullptr) != 0) std::exit(90);
    if (kind == unread_console::paused_terminal) tcflow(p[1], TCOOFF);
    else fill(p[1]);
    char page[4096];
    if (kind == unread_console::terminal_with_a_little_room && read(p[0], page, sizeof page) <= 0) std::exit(91);
  }
  dup2(p[1], STDOUT_FILENO);
}

TEST(StopsDeathTest, AfterAStopAConsoleNobodyReadsIsWaitedForTwoSecondsInAllThenIsGone) {
  const struct {
    const char* what;
    unread_console kind;
  } cases[] = {
      {"a full pipe", unread_console::full_pipe},
      {"a full pipe made non-blocking", unread_console::full_pipe_made_non_blocking},
      {"a full socket", unread_console::full_socket},
      {"a full terminal", unread_console::full_terminal},
      {"a terminal with a little room", unread_console::terminal_with_a_little_room},
      {"a paused terminal", unread_console::paused_terminal},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          output_to(c.kind);
          platform_catch_stops();
          std::raise(SIGTERM);
          const auto from = std::chrono::steady_clock::now();
          // Many writes, each more than a little room takes: the wait is not made once
          // per write (that would be twenty times the deadline).
          int taken = 0;
          for (int i = 0; i < 20; ++i) taken += platform_console_write(std::string(16384, 'y')) ? 1 : 0;
          const double waited = seconds_since(from);
          const double deadline = kStopDeadlineMs / 1000.0;
          std::exit(taken == 0 && waited > deadline * 0.75 && waited < deadline * 2 ? 7 : 1);
        },
        testing::ExitedWithCode(7), "")
        << c.what;
  }
}

// Standard output made a console that fails a write: closed by its reader, hung up,
// a device that takes nothing, or no output at all.
enum class failing_console { closed_pipe, hung_up_terminal, full_device, none };

void output_to(failing_console kind) {
  int p[2];
  if (kind == failing_console::closed_pipe) {
    if (pipe(p) != 0) std::exit(90);
    close(p[0]);
  } else if (kind == failing_console::hung_up_terminal) {
    if (openpty(&p[0], &p[1], nullptr, nullptr, nullptr) != 0) std::exit(90);
    close(p[0]);
  } else if (kind == failing_console::full_device) {
    p[1] = open("/dev/full", O_WRONLY);
  } else {
    close(STDOUT_FILENO);
    return;
  }
  dup2(p[1], STDOUT_FILENO);
  close(p[1]);
}

TEST(StopsDeathTest, AConsoleThatFailsAWriteIsAStopAndTakesNothingMore) {
  const struct {
    const char* what;
    failing_console kind;
    int stop;  // the signal of the stop noted, 0 for none
  } cases[] = {
      {"a closed pipe", failing_console::closed_pipe, SIGPIPE},
      {"a hung-up terminal", failing_console::hung_up_terminal, SIGHUP},
      {"a full device", failing_console::full_device, SIGPIPE},
      {"no output open", failing_console::none, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          platform_catch_stops();
          output_to(c.kind);
          const bool first = platform_console_write("farewell line\n");
          const int noted = platform_stop_noted();
          const bool second = platform_console_write("and another\n");
          std::exit(!first && noted == c.stop && !second ? 7 : 1);
        },
        testing::ExitedWithCode(7), "")
        << c.what;
  }
}

TEST(StopsDeathTest, TheTicksThatWakeAConsoleWriteAfterAStopEndWithIt) {
  EXPECT_EXIT(after_sigterm([] {
                if (!std::freopen("/dev/null", "w", stdout)) return 3;
                if (!platform_console_write("taken at once\n")) return 1;
                // Nothing else is woken: a pause of a fifth of a second is slept whole.
                timespec pause{0, 200'000'000L};
                return nanosleep(&pause, nullptr) == 0 ? 7 : 2;
              }),
              testing::ExitedWithCode(7), "");
}

// Numbered lines, several console blocks of them.
std::string numbered_lines() {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + " of a long listing, wrapped where it must be\n";
  return text;
}

// The text as the wrapping printer lays it out.
std::string laid_out(const std::string& text) {
  out_buf out(size_t{64} << 20);
  smooth_print_by_width_2(&out, 0, "   ", 40, 0.0f, "%s", trusted_composed(text, "a test's own lines"));
  return out.str();
}

TEST(Listing, PrintsTheBytesTheWrappingPrinterPrints) {
  const std::string text = numbered_lines();
  testing::internal::CaptureStdout();
  smooth_print_listing("   ", 40, trusted_composed(text, "a test's own lines"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), laid_out(text));
}

TEST(StopsDeathTest, AListingTakesAStopBetweenBlocksOfWholeLines) {
  EXPECT_EXIT(after_sigterm([] {
                const std::string text = numbered_lines(), whole = laid_out(text);
                const std::string folder = make_test_folder("molk-listing"), path = folder + "/screen";
                const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) return 1;
                bool stopped = false;
                try {
                  smooth_print_listing("   ", 40, trusted_composed(text, "a test's own lines"));
                } catch (const stop_asked&) {
                  stopped = true;
                }
                std::ifstream in(path, std::ios::binary);
                const std::string shown((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                remove_test_folder(folder);
                // Something, not all, and whole lines of what the whole print shows.
                if (!stopped || shown.empty() || shown.size() >= whole.size() || shown.back() != '\n') return 3;
                return whole.compare(0, shown.size(), shown) == 0 ? 7 : 4;
              }),
              testing::ExitedWithCode(7), "");
}

TEST(StopsDeathTest, AConsoleAnotherProgramMadeNonBlockingIsWaitedForAsABlockingOneIs) {
  EXPECT_EXIT(
      {
        int p[2];
        if (pipe(p) != 0) std::exit(90);
        fcntl(p[1], F_SETFL, O_NONBLOCK);
        dup2(p[1], STDOUT_FILENO);
        // The reader takes everything, a while after the pipe is full.
        std::thread reader([&] {
          usleep(200'000);
          char buf[65536];
          while (read(p[0], buf, sizeof buf) > 0) {
          }
        });
        const std::string lot(256 * 1024, 'x');
        const bool all = platform_console_write(lot) && platform_console_write("and more\n");
        dup2(2, STDOUT_FILENO);
        close(p[1]);
        reader.join();
        std::exit(all ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

// A stop that comes while a write waits on a full console (blocking, or made
// non-blocking by another program) does not drop the rest of the write: once the
// console is read again, within the wait after a stop, the whole text goes out.
TEST(StopsDeathTest, AStopWhileAWriteWaitsOnTheConsoleWritesTheRestOnceItIsRead) {
  for (const bool nonblocking : {false, true}) {
    EXPECT_EXIT(
        {
          platform_catch_stops();
          int p[2];
          if (pipe(p) != 0) std::exit(90);
          fcntl(p[1], F_SETFL, O_NONBLOCK);
          const std::string block(4096, 'x');
          while (write(p[1], block.data(), block.size()) > 0) {
          }
          fcntl(p[1], F_SETFL, nonblocking ? O_NONBLOCK : 0);
          dup2(p[1], STDOUT_FILENO);
          const pthread_t writer = pthread_self();
          // The stop comes while the write waits; the console is read a while after.
          std::thread other([&] {
            usleep(100'000);
            pthread_kill(writer, SIGTERM);
            usleep(200'000);
            char buf[65536];
            while (read(p[0], buf, sizeof buf) > 0) {
            }
          });
          const bool all = platform_console_write(std::string(256 * 1024, 'y'));
          dup2(2, STDOUT_FILENO);
          close(p[1]);
          other.join();
          std::exit(all ? 7 : 1);
        },
        testing::ExitedWithCode(7), "")
        << (nonblocking ? "non-blocking" : "blocking");
  }
}

TEST(StopsDeathTest, AStopPointFindsAClosedOutputPipeWithoutWritingToIt) {
  EXPECT_EXIT(
      {
        platform_catch_stops();
        int p[2];
        if (pipe(p) != 0) std::exit(90);
        dup2(p[1], STDOUT_FILENO);
        close(p[1]);
        if (point_throws() != 1) std::exit(2);  // a console that is there is no stop
        close(p[0]);  // nobody reads it any more
        usleep((kConsoleLookMs + 20) * 1000);
        try {
          stop_point();
        } catch (const stop_asked& s) {
          std::exit(s.signal == SIGPIPE ? 7 : 3);
        }
        std::exit(4);
      },
      testing::ExitedWithCode(7), "");
}

// Standard input becomes a pipe whose other side the caller holds; its descriptor.
int input_from_a_pipe() {
  int p[2];
  if (pipe(p) != 0) std::exit(90);
  dup2(p[0], STDIN_FILENO);
  close(p[0]);
  return p[1];
}

TEST(StopsDeathTest, AnOutputPipeClosedWhileTheConsoleIsReadIsAStopThere) {
  EXPECT_EXIT(
      {
        platform_catch_stops();
        const int typed = input_from_a_pipe();
        int out[2];
        if (pipe(out) != 0) std::exit(90);
        dup2(out[1], STDOUT_FILENO);
        close(out[1]);
        // Nothing is typed; the reader of the output goes away a while after. A line is
        // typed ten seconds later unless the read has ended by then, so that a reader
        // that does not watch the output ends too, much later.
        int read_ended[2];
        if (pipe(read_ended) != 0) std::exit(90);
        std::thread reader([&] {
          usleep(200'000);
          close(out[0]);
          pollfd ended{read_ended[0], POLLIN, 0};
          if (poll(&ended, 1, 10'000) == 0 && write(typed, "0\n", 2) != 2) std::exit(91);
        });
        char buf[16];
        const auto from = std::chrono::steady_clock::now();
        const long got = platform_console_read(buf, sizeof buf);
        const double waited = seconds_since(from);
        if (write(read_ended[1], "x", 1) != 1) std::exit(92);
        reader.join();
        close(typed);
        std::exit(got == -1 && platform_stop_noted() == SIGPIPE && waited < 5.0 ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

TEST(StopsDeathTest, WithNoOutputOpenTheConsoleIsReadAsBefore) {
  EXPECT_EXIT(
      {
        platform_catch_stops();
        const int typed = input_from_a_pipe();
        close(STDOUT_FILENO);
        std::thread typist([&] {
          usleep(300'000);
          if (write(typed, "0\n", 2) != 2) std::exit(91);
        });
        char buf[16];
        const long cpu_from = platform_clock();
        const auto from = std::chrono::steady_clock::now();
        const long got = platform_console_read(buf, sizeof buf);
        const double cpu = static_cast<double>(platform_clock() - cpu_from) / CLOCKS_PER_SEC;
        const double waited = seconds_since(from);
        typist.join();
        // The input waited for, not spun on: a reader that spins spends on it a good
        // part of the time it waits, however busy the machine.
        std::exit(got == 2 && buf[0] == '0' && platform_stop_noted() == 0 && cpu < waited / 10 ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
