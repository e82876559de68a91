// The benchmarks' verdict on a figure: a figure made of noise (a round at or under
// zero) is UNSTABLE and never meets its target; a figure is met when the top of its
// range is under the mark, however wide the range; a line too short to stand above
// the noise of two sessions is judged by the whole session that types it.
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

TEST(BenchVerdicts, AFigureIsMetWhenTheTopOfItsRangeIsUnderTheMarkAndNoiseIsNeverMet) {
  // A target of 3 x is met at 2.4 x (20 % to spare).
  const VerdictCase cases[] = {
      {"rounds cross zero, median far under the target", {-4.91, -0.48, -0.2, 0.1, 3.29}, kOnes, 3.0,
       verdict::unstable},
      {"every round under zero", {-0.6, -0.5, -0.5, -0.4, -0.3}, kOnes, 3.0, verdict::unstable},
      {"one round exactly zero", {0.0, 0.5, 0.5, 0.5, 0.5}, kOnes, 3.0, verdict::unstable},
      {"the smallest round over zero", {1e-9, 0.5, 0.5, 0.5, 0.5}, kOnes, 3.0, verdict::met},
      {"a peer round under zero (an itself over an itself)", {0.5, 0.5, 0.5, 0.5, 0.5},
       {1.0, 1.0, -0.1, 1.0, 1.0}, 3.0, verdict::unstable},
      {"a range wider than its median, all of it under the mark", {0.15, 0.2, 0.27, 0.3, 0.43}, kOnes, 3.0,
       verdict::met},
      {"the median under the mark, the top of the range over it", {1.0, 2.0, 2.0, 2.0, 3.5}, kOnes, 3.0,
       verdict::missed},
      {"the top of the range at the mark", {1.0, 2.0, 2.0, 2.0, 2.4}, kOnes, 3.0, verdict::met},
      {"the top of the range just over the mark", {1.0, 2.0, 2.0, 2.0, 2.41}, kOnes, 3.0, verdict::missed},
      {"stable just over the mark", {2.41, 2.41, 2.41, 2.41, 2.41}, kOnes, 3.0, verdict::missed},
      {"the top of the range under the mark by the peer's rounds", {2.0, 2.0, 2.0, 2.0, 4.0},
       {1.0, 1.0, 1.0, 1.0, 2.0}, 3.0, verdict::met},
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
    EXPECT_EQ(line.find(": MISSED") != std::string::npos, c.expected == verdict::missed) << c.what << ": " << line;
    if (c.target > 0) {
      EXPECT_NE(line.find("met when the top of its range is at most 2.40 x"), std::string::npos) << line;
    }
  }
  // The spare taken from the excess over 1: a target of 1.5 x is met at 1.4 x.
  EXPECT_EQ(judge({1.0, 1.4, 1.2}, {1.0, 1.0, 1.0}, 1.5, spare_of::excess), verdict::met);
  EXPECT_EQ(judge({1.0, 1.41, 1.2}, {1.0, 1.0, 1.0}, 1.5, spare_of::excess), verdict::missed);
}

// An "itself" figure (a session less another) is a figure only when its every round
// stands above the largest difference two runs of one session showed; within that
// noise the lines are judged by their whole session against the peer run as often.
TEST(BenchVerdicts, AnItselfFigureWithinTwoSessionsNoiseIsJudgedByItsWholeSession) {
  const std::vector<double> once = {0.050, 0.052, 0.049, 0.051, 0.050};
  const std::vector<double> again = {0.051, 0.050, 0.049, 0.055, 0.050};
  const double noise = noise_of(once, again);
  EXPECT_DOUBLE_EQ(noise, 0.004);
  const std::vector<double> whole_under = {0.2, 0.3, 0.25, 0.2, 0.4};   // at most 0.4 x the peer
  const std::vector<double> whole_over = {0.2, 0.3, 0.25, 0.2, 2.5};    // a round over the mark
  struct Case {
    const char* what;
    std::vector<double> itself, whole;
    bool figure;  // the itself is the figure
    bool met;
  };
  const Case cases[] = {
      {"every round above the noise", {0.030, 0.031, 0.029, 0.030, 0.032}, whole_over, true, true},
      {"every round above the noise, one over the mark", {0.030, 0.031, 2.5, 0.030, 0.032}, whole_under, true,
       false},
      {"one round at the noise, the whole session under the mark", {0.030, 0.004, 0.029, 0.030, 0.032},
       whole_under, false, true},
      {"median above, a round under, the whole session over the mark", {0.030, 0.002, 0.029, 0.030, 0.032},
       whole_over, false, false},
      {"all within, rounds crossing zero, the whole session under the mark", {0.001, 0.003, -0.002, 0.002, 0.001},
       whole_under, false, true},
      {"no rounds", {}, {}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(above_noise(c.itself, noise), c.figure) << c.what;
    testing::internal::CaptureStderr();
    const bool met = report_itself("bench", "itself", c.itself, c.whole, noise, kOnes, "peer", 3.0);
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_EQ(met, c.met) << c.what << ": " << line;
    EXPECT_EQ(line.find("no figure; judged by its whole session") != std::string::npos, !c.figure)
        << c.what << ": " << line;
    EXPECT_EQ(line.find("itself, judged by its whole session:") != std::string::npos, !c.figure)
        << c.what << ": " << line;
  }
  // The whole session against a peer of its own (an itself against another's).
  testing::internal::CaptureStderr();
  EXPECT_TRUE(report_itself("bench", "itself", {0.001, 0.002, 0.001, 0.002, 0.001}, {2.0, 2.0, 2.0, 2.0, 2.0},
                            noise, {0.5, 0.5, 0.5, 0.5, 0.5}, "peer", 1.5, spare_of::ratio, {2.0, 2.0, 2.0, 2.0, 2.0}));
  testing::internal::GetCapturedStderr();
}

}  // namespace
