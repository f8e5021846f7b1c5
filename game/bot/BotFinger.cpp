#include "game/bot/BotFinger.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace Game {

bool BotFinger::Tap(Engine::Vector2 position) {
  if (down) return false;
  at = position;
  down = true;
  // Fed now, sampled at the start of the next frame.
  pressedOnFrame = Engine::Time::FrameCount() + 1;
  ++taps;
  Engine::Input::FeedPointerDown(position);
  return true;
}

void BotFinger::Update() {
  if (!down) return;
  // The release is sampled on the frame after it is fed: down on pressedOnFrame, up
  // HOLD_FRAMES frames later.
  if (Engine::Time::FrameCount() + 1 < pressedOnFrame + HOLD_FRAMES) return;
  Engine::Input::FeedPointerUp(at);
  down = false;
}

}  // namespace Game
