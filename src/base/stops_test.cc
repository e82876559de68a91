// Where a stop asked from outside is taken: at the next console output or input,
// once, and never while output is held, another exception unwinds or a
// stop_deferred lives. Each case runs in a child process of its own: the signal
// noted there stays noted for the life of the process.
#include "base/stops.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/output.h"
#include "base/platform.h"
#include "base/prompts.h"

namespace {

// Runs body in a child process after a SIGTERM was caught there; the child ends
// with the code body returns.
template <class Body>
void after_sigterm(Body body) {
  platform_catch_stops();
  std::raise(SIGTERM);
  std::exit(body());
}

// 0 when writing to the console throws stop_asked (with the signal), 1 when it does not.
int write_throws() {
  try {
    console_write("x");
  } catch (const stop_asked& s) {
    return s.signal == SIGTERM ? 0 : 2;
  }
  return 1;
}

struct writes_in_destructor {
  int* result;
  ~writes_in_destructor() { *result = write_throws(); }  // not taken while an exception unwinds
};

TEST(StopsDeathTest, AStopIsTakenAtTheNextOutputOnce) {
  EXPECT_EXIT(after_sigterm([] {
                return platform_stop_noted() == SIGTERM && write_throws() == 0 && write_throws() == 1 ? 7 : 1;
              }),
              testing::ExitedWithCode(7), "");
}

TEST(StopsDeathTest, AStopIsNotTakenWhileOutputIsHeldOrDeferredOrAnotherExceptionUnwinds) {
  EXPECT_EXIT(after_sigterm([] {
                {
                  console_holdback held;
                  if (write_throws() != 1) return 1;
                }  // what was held goes out here, and the stop is still not taken
                {
                  const stop_deferred not_here;
                  if (write_throws() != 1) return 2;
                }
                int in_unwinding = -1;
                try {
                  writes_in_destructor w{&in_unwinding};
                  throw std::runtime_error("another");
                } catch (const std::runtime_error&) {
                }
                if (in_unwinding != 1) return 3;
                return write_throws() == 0 ? 7 : 4;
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
                return std::chrono::steady_clock::now() - from < std::chrono::seconds(1) ? 7 : 1;
              }),
              testing::ExitedWithCode(7), "");
}

}  // namespace
