/*
 * Builds one shot's rays and bullets in step, index by index, and emits them together after the
 * loop.
 */
#include "game/guns/ShotgunController.h"

#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

namespace Game {

void ShotgunController::SpawnBullet() {
  const int d = Engine::Random::Range(static_cast<int>(bulletCountRange.x), static_cast<int>(bulletCountRange.y));
  const int n = d + extraBulletCount;
  const Engine::Transform& t = transform();
  const Engine::Vector3 origin = t.Position();
  RayArray rays;
  BulletArray bullets;
  for (int i = 0; i < n; ++i) {
    Engine::Vector3 direction = t.Forward();
    direction = Engine::AngleAxis(Engine::Random::Range(-SPREAD_DEGREES, SPREAD_DEGREES), t.Right()) * direction;
    // With d = 3 and 2 extra, n = 5: pellets 0 to 3 spread only vertically, pellet 4 also
    // sideways.
    if (i > d)
      direction = Engine::AngleAxis(Engine::Random::Range(-SPREAD_DEGREES, SPREAD_DEGREES), t.Up()) * direction;
    rays.emplace_back(origin, direction);
    // An empty bullet is pushed too, keeping indices aligned; EmitShot then drops it with its ray.
    bullets.push_back(CreateBullet(direction));
  }
  EmitShot(rays, bullets);
}

}  // namespace Game
