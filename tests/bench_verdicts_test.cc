// The benchmarks' verdict on a figure: a figure made of noise (a round at or under
// zero, a range wider than its median) is UNSTABLE and never meets its target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../bench/bench_timing.h"

namespace {

struct VerdictCase {
  const char* what;
  std::vector<double> seconds, peer;
  double target;
  verdict expected;
};

// Peers of one second make each ratio the figure's own seconds.
const std::vector<double> kOnes(5, 1.0);

TEST(BenchVerdicts, AFigureOfNoiseIsUnstableAndNeverMet) {
  const VerdictCase cases[] = {
      {"rounds cross zero, median far under the target", {-4.91, -0.48, -0.2, 0.1, 3.29}, kOnes, 3.0,
       verdict::unstable},
      {"every round under zero", {-0.6, -0.5, -0.5, -0.4, -0.3}, kOnes, 3.0, verdict::unstable},
      {"one round exactly zero", {0.0, 0.5, 0.5, 0.5, 0.5}, kOnes, 3.0, verdict::unstable},
      {"the smallest round over zero", {1e-9, 0.5, 0.5, 0.5, 0.5}, kOnes, 3.0, verdict::met},
      {"a peer round under zero (an itself over an itself)", {0.5, 0.5, 0.5, 0.5, 0.5},
       {1.0, 1.0, -0.1, 1.0, 1.0}, 3.0, verdict::unstable},
      {"range just over the median", {1.0, 2.0, 2.0, 2.0, 3.5}, kOnes, 3.0, verdict::unstable},
      {"range equal to the median", {1.0, 2.0, 2.0, 2.0, 3.0}, kOnes, 3.0, verdict::met},
      {"range equal to the median, over the target", {1.0, 2.0, 2.0, 2.0, 3.0}, kOnes, 2.0, verdict::missed},
      {"stable at the target's spare", {2.4, 2.4, 2.4, 2.4, 2.4}, kOnes, 3.0, verdict::met},
      {"stable just over the target's spare", {2.41, 2.41, 2.41, 2.41, 2.41}, kOnes, 3.0, verdict::missed},
      {"no target, stable", {2.0, 2.0, 2.0, 2.0, 2.0}, kOnes, 0, verdict::none},
      {"no target, crossing zero", {-1.0, 2.0, 2.0, 2.0, 2.0}, kOnes, 0, verdict::unstable},
      {"no rounds", {}, {}, 3.0, verdict::unstable},
  };
  for (const VerdictCase& c : cases) {
    EXPECT_EQ(judge(c.seconds, c.peer, c.target), c.expected) << c.what;
    testing::internal::CaptureStderr();
    const bool met = report_figure("bench", "figure", c.seconds, c.peer, "peer", c.target);
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(met, c.target <= 0 || c.expected == verdict::met) << c.what;
    EXPECT_EQ(line.find("UNSTABLE") != std::string::npos, c.expected == verdict::unstable) << c.what << ": " << line;
    EXPECT_EQ(line.find(": MET") != std::string::npos, c.expected == verdict::met) << c.what << ": " << line;
  }
}

// An "itself" figure (a session less another) is a figure only when its every round
// stands above the largest difference two runs of one session showed.
TEST(BenchVerdicts, AnItselfFigureWithinTwoSessionsNoiseIsNoFigureAndMeetsNoTarget) {
  const std::vector<double> once = {0.050, 0.052, 0.049, 0.051, 0.050};
  const std::vector<double> again = {0.051, 0.050, 0.049, 0.055, 0.050};
  const double noise = noise_of(once, again);
  EXPECT_DOUBLE_EQ(noise, 0.004);
  struct Case {
    const char* what;
    std::vector<double> itself;
    bool figure;
  };
  const Case cases[] = {
      {"every round above the noise", {0.030, 0.031, 0.029, 0.030, 0.032}, true},
      {"one round at the noise", {0.030, 0.004, 0.029, 0.030, 0.032}, false},
      {"median above, a round under", {0.030, 0.002, 0.029, 0.030, 0.032}, false},
      {"all within", {0.001, 0.003, -0.002, 0.002, 0.001}, false},
      {"no rounds", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(above_noise(c.itself, noise), c.figure) << c.what;
    testing::internal::CaptureStderr();
    const bool met = report_itself("bench", "itself", c.itself, noise, kOnes, "peer", 3.0);
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(met, c.figure) << c.what << ": " << line;
    EXPECT_EQ(line.find("no figure") != std::string::npos, !c.figure) << c.what << ": " << line;
  }
}

}  // namespace
