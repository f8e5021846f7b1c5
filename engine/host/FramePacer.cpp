#include "engine/host/FramePacer.h"

#include <algorithm>

namespace Engine {

namespace {
// A wait shorter than this is not worth a sleep (it would overshoot by more than it saves).
constexpr double MIN_SLEEP = 0.001;
// Share of a period by which an animation frame may come early and still run: display
// refresh and the target rarely agree to the microsecond.
constexpr double EARLY_TOLERANCE = 0.15;
}  // namespace

double FramePacer::WaitAfterFrame(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    started = false;
    return 0;
  }
  const double period = 1.0 / targetFrameRate;
  next = started ? next + period : now + period;
  started = true;
  if (next < now - period) next = now;
  const double wait = next - now;
  return wait >= MIN_SLEEP ? wait : 0;
}

bool FramePacer::FrameDue(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    started = false;
    return true;
  }
  const double period = 1.0 / targetFrameRate;
  if (started && now < next - period * EARLY_TOLERANCE) return false;
  next = (started ? next : now) + period;
  started = true;
  if (next < now) next = now + period;
  return true;
}

}  // namespace Engine
