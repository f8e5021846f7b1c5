#pragma once
// GameScene: the game scene, built under an inactive root ("GameScene") that is activated once
// every reference is set, so that each component's creation sees the whole scene and the
// wiring (CompositionRoot, made last) sees the interface already made:
//   Sun                   the light; the sky gradient, the fog and the ambient light of a course;
//   DummyPlayer           where a player appears, for the camera's offset (hidden at start);
//   CameraRig             PlayerFollower; Shake / Zoom / Main Camera under it, beside and above
//                         the course, looking across it so the course runs to the right;
//   Clouds, LevelPalette  the clouds behind the course and the colours of each level (Sky);
//   LevelRoot             parent of the player and the level (whose template brings the sea);
//   LevelCoinManager      the level's coins and coin bursts;
//   GameManager           the four player templates, the camera, the root, follower and coins;
//   GameAnalytics         the analytics relay;
//   GameUI                the interface ("Prefabs/GameUI"): level progress, coin counter, kill
//                         texts, gun menu, coin and gun unlock overlays; its camera and the coin
//                         overlay's coin manager are set here;
//   CompositionRoot       the wiring;
//   DevTools              development builds only: the developer console's tab, the frame rate
//                         and the A/B test panel (DevConsole).
// The first level loads at scene start, once the test group is known.
#include <optional>

#include "game/level/LevelBundle.h"

namespace Engine {
class World;
}

namespace Game {
class GameManager;
}

namespace Content {

class GameScene {
 public:
  /// Where a new player appears (the level's origin).
  static constexpr float PLAYER_START_Y = 0;
  /// The scene's own choices for the game manager (the game keeps the defaults).
  struct Settings {
    /// Zero-based; -1 plays the saved progress.
    int levelNumber = -1;
    /// Overrides the bundle of the test group.
    std::optional<Game::LevelBundle> levelBundle;
  };
  /// Builds the scene; returns its game manager.
  static Game::GameManager& Build(Engine::World& world, const Settings& settings);
  static Game::GameManager& Build(Engine::World& world) { return Build(world, Settings{}); }
};

}  // namespace Content
