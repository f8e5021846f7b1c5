#pragma once
// LevelScene: the check scene "level" (velmorant --scene level --seed S): a course generated
// from a level of the bundle the game falls back to, with its enemies and goal tower, under the
// game's sky, fog and light, seen from behind and above the start as a phone held upright shows
// it. The seed decides the course; with --log-events the scene writes it as the "Course" event
// (Game::CourseDump), the same on every platform for the same seed.
namespace Engine {
class Camera;
class Transform;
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
  /// The fog and ambient light of a course, and its sun ("Sun") under `parent`.
  static void BuildAtmosphere(Engine::World& world, Engine::Transform* parent = nullptr);
  /// A camera's lens and sky as a course is seen.
  static void StyleCamera(Engine::Camera& camera);
  /// The atmosphere, and the camera that shows the course; returns the camera.
  static Engine::Camera& BuildLook(Engine::World& world);
  /// BuildLook, then the course; returns the level (nullptr when no bundle can be loaded).
  static Game::Level* Build(Engine::World& world);
};

}  // namespace Content
