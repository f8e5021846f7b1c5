#pragma once
// EnemiesScene: the developer check scene of the enemies (--scene enemies). A stretch of road
// seen from behind and above, as in play, with one enemy of each kind standing on it (a gunman
// aiming at the camera, a swordsman swinging, a shield bearer, a dancer) and, in front, one
// shot down by a real bullet a moment after the start: its ragdoll lies on the road and is held
// there (the scene stops its death sequence once the hit is published, so it never fades).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/streams/Subject.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Game {
class Enemy;
}

namespace Content {

class EnemiesScene final : public Engine::Component {
 public:
  /// The scene's name on the command line.
  static constexpr const char* NAME = "enemies";
  /// Builds the scene in `world` and returns its camera.
  static Engine::Camera& Build(Engine::World& world);

  /// Game seconds after the start at which the front enemy is shot.
  float shotDelay = 0.3f;
  /// Where the gunman aims (about the camera).
  Engine::Vector3 playerPosition{0, 8, -8};
  Engine::Ref<Game::Enemy> fallen;

  void Start() override;
  void Update() override;

 private:
  Engine::Routine ShootCo();
  Engine::Subject<Engine::Vector3> playerSubject;
  bool holdFallen = false;
};

}  // namespace Content
