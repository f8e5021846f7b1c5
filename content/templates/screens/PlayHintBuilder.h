#pragma once
// The play hints: the tap hint over the sea at the bottom (a tapping hand under "TAP TO SHOOT",
// a ripple spreading from the fingertip) and the rhythm hint over the sky, both clear of the gun
// at the start and of every button.
namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game {
class PlayHint;
}

namespace Content {

class PlayHintBuilder {
 public:
  static Game::PlayHint& Build(Engine::GameObject& canvas);
};

}  // namespace Content
