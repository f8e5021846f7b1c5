#pragma once
// The video host: plays a replay back frame for frame off screen and writes it as an MP4 video
// with its sound (velmorant --replay FILE --video OUT.mp4). No window: the pictures are drawn
// into an OpenGL ES context without a surface of its own (OffscreenGlContext, EGL on Mesa's
// software renderer where there is no GPU) at the video's size, read back and encoded; the
// sound is the same audio system's, on an OpenAL loopback device (AudioLoopback) whose mix is
// rendered after each frame for that frame's span of time. VideoTimeline lays the replay's
// frames onto the video's frame rate, so the video lasts as long as the recorded run, whatever
// its steps. The replay is shown at the video's size (ReplaySession::ShowAt). A frame that no
// video frame shows (a recording of 60 frames a second at 30) runs whole but its screen is not
// drawn (IRenderBackend::SetScreenShown), nor read back.
//
// Like the headless host it runs on the world's simulated clock, moved by the replay's steps,
// and opens no URL. While it renders it prints its progress (frames done of the total and the
// time left), and at the end what a frame cost: drawing, reading back, encoding and mixing.
// A run that is stopped (a signal) or fails writes no file under the output's name
// (Mp4Writer). Compiled out of the web and release builds.
#include <memory>
#include <string>

#include "engine/host/Host.h"
#include "engine/host/VideoSettings.h"

namespace Engine {

class Mp4Writer;

class VideoHost final : public Host {
 public:
  /// The costs of the last run, in seconds summed over the run.
  struct Costs {
    std::int64_t framesRun = 0;
    std::int64_t picturesRead = 0;
    std::int64_t videoFrames = 0;
    double drawing = 0;
    double readingBack = 0;
    double encoding = 0;
    double mixing = 0;
    double total = 0;
  };

  explicit VideoHost(VideoSettings settings);
  ~VideoHost() override;

  /// Opens the output (under its temporary name) before the run; false with `error` when the
  /// settings are bad or the file cannot be written. Run opens it when this was not called.
  bool Prepare(std::string& error);
  /// Needs `options.replay` replaying and a world on a simulated clock; returns 0 when the
  /// video was written whole, 1 otherwise (with a logged error).
  int Run(std::shared_ptr<World> world, const HostOptions& options) override;

  const Costs& LastCosts() const { return costs; }

 private:
  VideoSettings settings;
  std::unique_ptr<Mp4Writer> writer;
  Costs costs;
};

}  // namespace Engine
