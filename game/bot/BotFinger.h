#pragma once
// BotFinger: the bot's finger on the screen. A tap is a press and a release of the primary
// pointer fed to Engine::Input, the way a host feeds the mouse or a touch screen: the press is
// sampled at the start of the next frame and the release HOLD_FRAMES frames later, one pointer
// edge per frame. Everything downstream (the touch service, the interface's buttons, a
// recording of the run) sees an ordinary tap.
#include <cstdint>

#include "engine/core/Math.h"

namespace Game {

class BotFinger {
 public:
  /// Frames the pointer stays down.
  static constexpr int HOLD_FRAMES = 1;

  /// Presses at `position` (screen pixels, origin bottom left); false while the finger is still
  /// down from the tap before.
  bool Tap(Engine::Vector2 position);
  /// Lifts the finger once it has been down long enough; call once a frame.
  void Update();
  bool IsDown() const { return down; }
  int TapCount() const { return taps; }

 private:
  Engine::Vector2 at{0, 0};
  std::uint64_t pressedOnFrame = 0;
  bool down = false;
  int taps = 0;
};

}  // namespace Game
