#pragma once
// The gun unlock overlay: a dimmed screen, "NEW GUN!", a turning glow and the new gun's live view,
// drawn by a camera of its own on the preview layer far below every course
// (GameUITemplate::PREVIEW_Y), and "TAP TO CONTINUE".
namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game {
class UnlockGunOverlay;
}

namespace Content {

class UnlockGunOverlayBuilder {
 public:
  static Game::UnlockGunOverlay& Build(Engine::GameObject& canvas);
};

}  // namespace Content
