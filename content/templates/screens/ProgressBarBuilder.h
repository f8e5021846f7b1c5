#pragma once
// The level progress at the top of the game's interface: the current and the next level's
// numbers in circles (gold and white) and a bar between them that fills with the progress.
namespace Engine {
class GameObject;
}  // namespace Engine

namespace Game {
class LevelProgressBar;
}

namespace Content {

class ProgressBarBuilder {
 public:
  static Game::LevelProgressBar& Build(Engine::GameObject& canvas);
};

}  // namespace Content
