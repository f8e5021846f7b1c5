#pragma once
// VideoTimeline: lays a run's frames, whatever their steps, onto a video's constant frame rate
// and its sound's sample rate. A frame that starts at time T and lasts `step` seconds is shown
// by the video frames whose times k / fps fall in [T, T + step), none when it is shorter than
// a video frame and falls between two, several when it is longer; the sound mixed after it
// is the samples of the same span. So a picture and the sound that its frame started begin at
// the same moment, and a run of total time D gives ceil(D x fps) video frames and
// round(D x rate) samples. Times are summed in the order of the frames, as the world's clock
// sums them.
#include <cstdint>

namespace Engine {

class VideoTimeline {
 public:
  VideoTimeline(int fps, int sampleRate) : fps(fps), sampleRate(sampleRate) {}

  struct Span {
    /// Video frames that show this frame's picture.
    std::int64_t pictures = 0;
    /// Sound sample frames of this frame's span.
    std::int64_t samples = 0;
  };
  /// The next frame, `stepSeconds` long (0 or more).
  Span Advance(double stepSeconds);

  double Seconds() const { return seconds; }
  std::int64_t Pictures() const { return pictures; }
  std::int64_t Samples() const { return samples; }

  /// Video frames whose times fall before `seconds`.
  static std::int64_t PicturesBefore(double seconds, int fps);

 private:
  int fps;
  int sampleRate;
  double seconds = 0;
  std::int64_t pictures = 0;
  std::int64_t samples = 0;
};

}  // namespace Engine
