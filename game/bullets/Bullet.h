#pragma once
// Bullet: a projectile fired by a gun. It flies in a straight line at the tuning record's
// BulletSpeed along its forward axis, moved kinematically every physics step (so slow motion,
// which shortens the step, slows it with the game), and is destroyed 5 seconds after it
// started, whatever happened to it.
//
// Every contact of its collision shape is published on OnCollisionEnterStream, after the
// bullet's own reaction to it: the game's routing of the contact (to the enemy or goal box
// that was hit) therefore sees the bullet already stopped or not, and a shield that the hit is
// about to break still counts as up for the bullet. The reaction, by the other object's tag:
//   "Road"       stop; a normal bullet shows its hit effect at the first contact;
//   "FinishBox"  stop;
//   "Person"     an explosive bullet stops; a normal one only when that enemy is shielded
//                (a normal bullet flies on through the enemies it kills);
//   any other    no stop;
// and an explosive bullet then shows its hit effect on every contact, whatever the tag.
// Stopping zeroes the velocity, stops the sparks, hides the model and cuts the trail to 0.2 s;
// a stopped bullet stays where it is until its 5 seconds are over.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "game/data/BulletType.h"

namespace Engine {
class Rigidbody;
}

namespace Game {

class Bullet final : public Engine::Component {
 public:
  /// Seconds from a bullet's start to its destruction.
  static constexpr float LIFETIME = 5.0f;
  /// Trail duration once stopped (seconds), so that the trail fades out quickly.
  static constexpr float STOPPED_TRAIL_DURATION = 0.2f;

  // Template data.
  /// Sparks shown while flying.
  Engine::Ref<Engine::ParticleSystem> sparkFX;
  /// Impact effect, inactive until the first hit that shows it.
  Engine::Ref<Engine::ParticleSystem> hitFx;
  /// The visible bullet.
  Engine::Ref<Engine::GameObject> bulletModel;
  Engine::Ref<Engine::TrailRenderer> trail;
  Data::BulletType bulletType = Data::BulletType::Normal;

  /// Enemies this bullet has killed; raised by the enemies, only grows.
  int HitCount = 0;
  /// Sequence number of the bullet within its player, set by the gun.
  int Index = 0;

  Data::BulletType GetBulletType() const { return bulletType; }
  Data::BulletType BulletType() const { return bulletType; }

  /// Every contact of the bullet's collision shape, after the bullet's own reaction to it.
  Engine::Observable<Engine::Collision> OnCollisionEnterStream() const { return collisionSubject.AsObservable(); }

  /// World velocity, units per second (zero once stopped).
  Engine::Vector3 Velocity() const { return velocity; }
  /// Stopped by a contact at least once.
  bool IsStopped() const { return stopped; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  void React(const Engine::Collision& collision);
  void Stop();
  void PlayHitFx(const Engine::ContactPoint& contact);

  Engine::Ref<Engine::Rigidbody> rb;
  Engine::Vector3 velocity{0, 0, 0};
  bool stopped = false;
  Engine::Subject<Engine::Collision> collisionSubject;
};

}  // namespace Game
