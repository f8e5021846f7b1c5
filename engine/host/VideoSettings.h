#pragma once
// What a video of a replay is to be (--video, --video-size, --video-fps): the file, the picture
// size in pixels and the frame rate. A size is even on both sides (H.264's colour planes are
// half the size) and at most MAX_SIDE; the rate is 30 or 60.
#include <string>

namespace Engine {

struct VideoSettings {
  static constexpr int DEFAULT_WIDTH = 1080;
  static constexpr int DEFAULT_HEIGHT = 1920;
  static constexpr int DEFAULT_FPS = 30;
  static constexpr int MAX_SIDE = 4096;
  /// The sound's sample rate.
  static constexpr int AUDIO_RATE = 48000;

  /// The MP4 file to write; empty: no video.
  std::string path;
  int width = DEFAULT_WIDTH;
  int height = DEFAULT_HEIGHT;
  int fps = DEFAULT_FPS;
  /// Whether the canvases of the development build's own tools (Canvas::DeveloperOnly: the
  /// console's tab and panels, the simulated ads) are drawn; a store video leaves them out.
  bool showDeveloperOnly = false;

  static bool ValidSide(int side) { return side >= 2 && side <= MAX_SIDE && side % 2 == 0; }
  static bool ValidFps(int value) { return value == 30 || value == 60; }
};

}  // namespace Engine
