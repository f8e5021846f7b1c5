#pragma once
// IGun: what one trigger pull does to the flying gun and which bullets leave it. Every
// controller sits on the player object beside its Rigidbody. For every accepted tap the player
// calls, in this order, SetVelocity, SetAngularVelocity and SpawnBullet; it calls Stop when the
// level ends. On every shot the ray array is emitted before the bullet array, one ray per bullet,
// in the same order.
#include <vector>

#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"

namespace Game {

class Bullet;

/// The bullets of one shot (all alive when emitted).
using BulletArray = std::vector<Engine::Ref<Bullet>>;
/// One ray per bullet of a shot: from the gun object's position along the bullet's direction.
using RayArray = std::vector<Engine::Ray>;

class IGun {
 public:
  virtual ~IGun() = default;
  /// The bullets of each shot: one event per tap, and one per burst shot of the machine gun.
  virtual Engine::Observable<BulletArray> BulletShotStream() const = 0;
  /// The rays of each shot, emitted just before its bullets.
  virtual Engine::Observable<RayArray> ShotDirectionStream() const = 0;
  /// The recoil: replaces the body's velocity.
  virtual void SetVelocity() = 0;
  /// The spin kick: replaces the body's angular velocity by one about the world x axis.
  virtual void SetAngularVelocity() = 0;
  /// Creates the bullets of one trigger pull.
  virtual void SpawnBullet() = 0;
  /// Releases the trigger (ends a machine-gun burst; nothing for the other guns).
  virtual void Stop() = 0;
};

}  // namespace Game
