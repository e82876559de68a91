// Where a stop asked from outside is taken: at a stop point alone (reading input is
// one), once, and never while output is held or another exception unwinds; console
// output never takes it, and after a stop a console nobody reads is waited for until
// 2 s after it; an output pipe closed while the console is read is a stop. Each case
// runs in a child process of its own: the signal noted there stays noted for the life
// of the process.
#include "base/stops.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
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
                return seconds_since(from) < 1 ? 7 : 1;
              }),
              testing::ExitedWithCode(7), "");
}

// Standard output becomes a pipe whose reader is kept open and never reads; the pipe
// is filled first, as a pager that stopped reading leaves it.
void output_to_a_full_pipe() {
  int p[2];
  if (pipe(p) != 0) std::exit(90);
  fcntl(p[1], F_SETFL, O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(p[1], block.data(), block.size()) > 0) {
  }
  fcntl(p[1], F_SETFL, 0);
  dup2(p[1], STDOUT_FILENO);
}

TEST(StopsDeathTest, AfterAStopAConsoleNobodyReadsIsWaitedForTwoSecondsInAllThenIsGone) {
  EXPECT_EXIT(
      {
        output_to_a_full_pipe();
        platform_catch_stops();
        std::raise(SIGTERM);
        const auto from = std::chrono::steady_clock::now();
        // Many writes: the wait is not made once per write.
        int taken = 0;
        for (int i = 0; i < 20; ++i) taken += platform_console_write("farewell line\n") ? 1 : 0;
        const double waited = seconds_since(from);
        std::exit(taken == 0 && waited > 1.5 && waited < 3.5 ? 7 : 1);
      },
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
        // Nothing is typed; the reader of the output goes away a while after (a line is
        // typed much later, so that a reader that does not watch the output ends too).
        std::thread reader([&] {
          usleep(200'000);
          close(out[0]);
          usleep(1'800'000);
          if (write(typed, "0\n", 2) != 2) std::exit(91);
        });
        char buf[16];
        const auto from = std::chrono::steady_clock::now();
        const long got = platform_console_read(buf, sizeof buf);
        const double waited = seconds_since(from);
        reader.join();
        close(typed);
        std::exit(got == -1 && platform_stop_noted() == SIGPIPE && waited < 1.0 ? 7 : 1);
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
        const long got = platform_console_read(buf, sizeof buf);
        const double cpu = static_cast<double>(platform_clock() - cpu_from) / CLOCKS_PER_SEC;
        typist.join();
        // The input waited for, not spun on.
        std::exit(got == 2 && buf[0] == '0' && platform_stop_noted() == 0 && cpu < 0.1 ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

}  // namespace
