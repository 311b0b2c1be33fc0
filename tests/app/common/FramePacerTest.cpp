#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/common/FramePacer.h"

namespace td {
namespace {

constexpr double kPeriod = 1.0 / 60;

// A window loop on a simulated clock: each frame works for work_s, and its swap returns at the
// next refresh of a display of vsyncHz (0: the swap does not wait); a wait ends late_s after its
// wake time.
struct SimulatedLoop {
  double work_s = 0.002, vsyncHz = 0, late_s = 0.0003;
  double t = 0;
  int waits = 0, skippedRefreshes = 0;

  // The mean time from one frame's start to the next over a run of frames.
  double MeanPeriod(FramePacer& pacer, int frames) {
    const double first = t;
    for (int i = 0; i < frames; ++i) {
      const double start = t;
      t += work_s;
      if (vsyncHz > 0) {
        const double refresh = std::ceil(t * vsyncHz - 1e-6);
        // A frame whose start fell after the refresh its work fitted before has lost one.
        if (refresh - std::ceil(start * vsyncHz - 1e-6) > 1) ++skippedRefreshes;
        t = refresh / vsyncHz;
      }
      const double wake = pacer.WakeTime(start, t);
      if (wake > t) {
        ++waits;
        t = wake + late_s;
        pacer.Woke(wake, t);
      }
    }
    return (t - first) / frames;
  }
};

TEST(FramePacerTest, ASwapThatDoesNotWaitSleepsToTheFullRateDespiteLateWakes) {
  for (double late_s : {0.0, 0.0001, 0.0005, 0.0012}) {
    for (double work_s : {0.0005, 0.004, 0.012}) {
      FramePacer pacer(kPeriod);
      SimulatedLoop loop;
      loop.late_s = late_s;
      loop.work_s = work_s;
      loop.MeanPeriod(pacer, 120);  // learning how late waits end
      EXPECT_NEAR(loop.MeanPeriod(pacer, 600), kPeriod, 0.00005) << late_s << " " << work_s;
    }
  }
}

TEST(FramePacerTest, ASwapThatWaitsForTheDisplayKeepsEveryRefresh) {
  // Displays a touch slower and faster than the 60 they report, and a fast one, each paced at
  // what it reports; light frames and frames taking most of a refresh.
  struct Case {
    double hz, reportedHz;
  };
  for (Case c : {Case{60, 60}, Case{59.94, 60}, Case{60.05, 60}, Case{144, 144}}) {
    for (double work_s : {0.001, 0.8 / c.hz}) {
      FramePacer pacer(1 / c.reportedHz);
      SimulatedLoop loop;
      loop.vsyncHz = c.hz;
      loop.work_s = work_s;
      EXPECT_NEAR(loop.MeanPeriod(pacer, 3000), 1 / c.hz, 1e-6) << c.hz << " " << work_s;
      EXPECT_EQ(loop.skippedRefreshes, 0) << c.hz << " " << work_s;
    }
  }
}

TEST(FramePacerTest, FramesSlowerThanThePeriodNeverWait) {
  FramePacer pacer(kPeriod);
  SimulatedLoop loop;
  loop.work_s = 0.025;
  EXPECT_NEAR(loop.MeanPeriod(pacer, 100), 0.025, 1e-9);
  EXPECT_EQ(loop.waits, 0);
}

TEST(FramePacerTest, LateWakesAreLearnedSmoothlyAndWithinBounds) {
  FramePacer pacer(kPeriod);
  for (int i = 0; i < 200; ++i) pacer.Woke(1.0, 1.0002);
  EXPECT_NEAR(pacer.Lateness(), 0.0002, 0.00001);
  pacer.Woke(1.0, 1.5);  // a machine that stalled for half a second
  EXPECT_LE(pacer.Lateness(), 0.0002 + kPeriod / 80);
  for (int i = 0; i < 1000; ++i) pacer.Woke(1.0, 2.0);
  EXPECT_LE(pacer.Lateness(), kPeriod / 10);
  // A wait that ended on time counts as none late.
  for (int i = 0; i < 200; ++i) pacer.Woke(1.0, 1.0);
  EXPECT_NEAR(pacer.Lateness(), 0, 0.00001);
}

}  // namespace
}  // namespace td
