#pragma once
// Keeps frames at the target frame rate (Time::TargetFrameRate; <= 0 means as fast as
// possible) on top of whatever vsync gives. Times are seconds on any steady clock.
//   Desktop: after each frame (and its swap) the host sleeps WaitAfterFrame(now). With vsync
//   at the target rate the swap already waited and the answer is 0; without vsync (a driver
//   that ignores the swap interval, Xvfb) it is the rest of the frame's period.
//   Web: the browser calls on every animation frame; FrameDue(now) says whether to run one,
//   so a 120 Hz display still gives 60 frames a second at a target of 60.
// A host that falls more than a period behind starts counting again from now instead of
// running a burst of frames to catch up.
namespace Engine {

class FramePacer {
 public:
  /// Seconds to wait before the next frame starts; `now` is when this frame ended.
  double WaitAfterFrame(double now, int targetFrameRate);
  /// Whether a frame should run at `now`; when it says yes the frame is counted as run.
  bool FrameDue(double now, int targetFrameRate);

 private:
  bool started = false;
  double next = 0;  // when the next frame is due
};

}  // namespace Engine
