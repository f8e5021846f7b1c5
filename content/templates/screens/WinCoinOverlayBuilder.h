#pragma once
// The coin overlay after a win: a dark band below the level-complete caption with a coin,
// "+{0}" and the goal box's "x{0}", ten coins that fly to the counter, and "TAP TO CONTINUE".
// The scene sets its `levelCoinManager`, the interface its `coinTargetPos`.
namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game {
class WinCoinOverlay;
}

namespace Content {

class WinCoinOverlayBuilder {
 public:
  static Game::WinCoinOverlay& Build(Engine::GameObject& canvas);
};

}  // namespace Content
