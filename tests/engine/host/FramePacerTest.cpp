#include "engine/host/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::FramePacer;

// Desktop: a loop whose frames take `work` seconds and which sleeps what the pacer says.
double SimulateDesktop(int target, double work, int frames, double vsyncPeriod = 0) {
  FramePacer pacer;
  double now = 0;
  for (int i = 0; i < frames; ++i) {
    now += work;
    if (vsyncPeriod > 0) now = std::ceil(now / vsyncPeriod - 1e-9) * vsyncPeriod;  // swap waits for vblank
    now += pacer.WaitAfterFrame(now, target);
  }
  return frames / now;
}

TEST(FramePacer, DesktopHoldsTheTargetRate) {
  struct Case {
    int target;
    double work;
    double vsync;
    double expectedRate;
  };
  const Case cases[] = {
      {60, 0.002, 0, 60},                                    // no vsync, a light frame: slept up to the period
      {30, 0.002, 0, 30},        {60, 0.002, 1.0 / 60, 60},  // vsync already paces
      {30, 0.002, 1.0 / 60, 30},                             // vsync faster than the target: every other vblank
      {60, 0.025, 0, 40},                                    // frames slower than the target: never slept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " work " << c.work << " vsync " << c.vsync);
    EXPECT_NEAR(SimulateDesktop(c.target, c.work, 600, c.vsync), c.expectedRate, c.expectedRate * 0.01);
  }
}

TEST(FramePacer, NoTargetMeansNoWait) {
  FramePacer pacer;
  for (double now : {0.0, 0.001, 0.002}) EXPECT_EQ(pacer.WaitAfterFrame(now, 0), 0.0);
  EXPECT_EQ(pacer.WaitAfterFrame(0.003, -1), 0.0);
}

TEST(FramePacer, AHitchDoesNotBuyABurstOfFrames) {
  FramePacer pacer;
  pacer.WaitAfterFrame(0, 60);
  // A two second stall: the next frame starts at once, and the one after it waits out its
  // period instead of racing to make up the lost frames.
  EXPECT_EQ(pacer.WaitAfterFrame(2.0, 60), 0.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(2.002, 60), 1.0 / 60 - 0.002, 1e-9);
}

// Web: animation frames at the display's rate; count the frames the pacer lets run.
int FramesDueOverOneSecond(int target, double displayHz, double jitter = 0) {
  FramePacer pacer;
  int run = 0;
  const int callbacks = static_cast<int>(displayHz);
  for (int i = 1; i <= callbacks; ++i) {
    const double wobble = (i % 2 ? -jitter : jitter);
    if (pacer.FrameDue(i / displayHz + wobble, target)) ++run;
  }
  return run;
}

TEST(FramePacer, WebRunsAtTheTargetOnAnyDisplay) {
  struct Case {
    int target;
    double displayHz;
    double jitter;
    int low, high;
  };
  const Case cases[] = {
      {60, 60, 0.0005, 60, 60},  // every animation frame, early ones included
      {60, 120, 0, 60, 60},      // every other one
      {60, 144, 0, 57, 63},     {30, 60, 0, 30, 30}, {0, 144, 0, 144, 144},  // no target: all of them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << " display " << c.displayHz);
    const int frames = FramesDueOverOneSecond(c.target, c.displayHz, c.jitter);
    EXPECT_GE(frames, c.low);
    EXPECT_LE(frames, c.high);
  }
}

}  // namespace
