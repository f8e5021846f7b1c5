#pragma once
// The template "Prefabs/Bullet": the normal bullet of the pistol, shotgun and machine gun. A
// glowing brass slug on a kinematic body (layer "Bullet"), with a bright trail, a spray of
// sparks while it flies and a small impact spray (shown on the road). Build() also makes the
// explosive shell of "Prefabs/ExplosiveBullet".
#include "game/data/BulletType.h"

namespace Engine {
class GameObject;
}

namespace Content {

class BulletTemplate {
 public:
  static constexpr const char* PATH = "Prefabs/Bullet";
  /// Radius of the bullet's collision sphere (units).
  static constexpr float RADIUS = 0.15f;
  static void Register();
  /// Builds a bullet of `type` on `root`.
  static void Build(Engine::GameObject& root, Game::Data::BulletType type);
};

}  // namespace Content
