#include "engine/host/VideoTimeline.h"

#include <cmath>

namespace Engine {

namespace {
// Sums of decimal steps land a hair beside whole frames (0.05 x 3 is 0.15000000000000002):
// a frame time within this of a whole frame counts as on it.
constexpr double SLACK = 1e-6;
}  // namespace

std::int64_t VideoTimeline::PicturesBefore(double seconds, int fps) {
  if (seconds <= 0) return 0;
  return static_cast<std::int64_t>(std::ceil(seconds * fps - SLACK));
}

VideoTimeline::Span VideoTimeline::Advance(double stepSeconds) {
  if (stepSeconds > 0) seconds += stepSeconds;
  Span span;
  const std::int64_t picturesNow = PicturesBefore(seconds, fps);
  const auto samplesNow = static_cast<std::int64_t>(std::llround(seconds * sampleRate));
  span.pictures = picturesNow - pictures;
  span.samples = samplesNow > samples ? samplesNow - samples : 0;
  pictures = picturesNow;
  samples += span.samples;
  return span;
}

}  // namespace Engine
