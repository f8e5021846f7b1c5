#pragma once
// LevelScene: the check scene "level" (velmorant --scene level --seed S): a course generated
// from a level of the bundle the game falls back to, with its enemies and goal tower, under the
// game's sky, fog and light, seen from behind and above the start as a phone held upright shows
// it. The seed decides the course; with --log-events the scene writes it as the "Course" event
// (Game::CourseDump), the same on every platform for the same seed.
namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Game {
class Level;
}

namespace Content {

class LevelScene {
 public:
  static constexpr const char* NAME = "level";
  /// The level number (zero-based) that the scene plays: late enough for holes and stairs.
  static constexpr int LEVEL_NUMBER = 7;
  /// The sky, fog and light of a course, and the camera that shows it; returns the camera.
  static Engine::Camera& BuildLook(Engine::World& world);
  /// BuildLook, then the course; returns the level (nullptr when no bundle can be loaded).
  static Game::Level* Build(Engine::World& world);
};

}  // namespace Content
