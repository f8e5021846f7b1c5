#pragma once
// Player: the player's character, a gun that tumbles through the air above the road. It is the
// physical body, the owner of the player's event streams and the bridge from the tap stream to
// the gun controller (IGun) on the same object.
//
// At creation (Awake): the body's centre of mass goes to the local origin and its inertia
// rotation to identity; it starts spinning at (4π, 0, 0) rad/s and dropping at (0, -20, 0);
// its maximum angular speed is the current gun's MaxRotationSpeed + 2π (the gun id from the
// player's saved record), and its height that gun's StartHeight (x and z are kept).
//
// A tap is taken only while the time scale is at least 1 (taps in slow motion are dropped): a
// medium haptic pulse, then the gun's SetVelocity, SetAngularVelocity and SpawnBullet. Level end
// sets the finished flag and stops the gun.
//
// Every physics step: the position on PlayerPositionStream, the angular velocity cut to its x
// part (the gun only pitches), the velocity kept as the last frame's.
//
// Trigger entries of the player's collision shape (none once the level has ended): "Sea" fails
// the level; "Attack" (a blade) knocks the gun up and back at gotHitImpactForce, sets the spin to
// (-4π, 0, 0) and costs one of three health points: the third fires OnDeadStream, then
// FailStream; later hits fire nothing. Contacts with "Road": before the first tap the gun stops
// where it fell; after it, when bouncePower > 0 and |last frame's velocity| x bouncePower > 1,
// that much velocity change along the first contact's normal, at its point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/Unit.h"
#include "game/guns/IGun.h"

namespace Engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace Engine

namespace Game {

class Player final : public Engine::Component {
 public:
  /// Spin at creation, rad/s about x (two turns a second).
  static constexpr float START_SPIN = 4.0f * Engine::Mathf::PI;
  /// Vertical velocity at creation (units/s).
  static constexpr float START_DROP_SPEED = -20.0f;
  /// Blade hits the player survives, plus one.
  static constexpr int START_HEALTH = 3;

  /// Subscribes to the taps (screen positions, one per accepted touch start) and to the level's
  /// end; both subscriptions end with the player.
  void InitializeStream(const Engine::Observable<Engine::Vector2>& inputStream,
                        const Engine::Observable<Engine::Unit>& levelEndStream);
  /// The same, for a level-end stream of any payload (the level itself).
  template <class T>
  void InitializeStream(const Engine::Observable<Engine::Vector2>& inputStream,
                        const Engine::Observable<T>& levelEndStream) {
    InitializeStream(inputStream, levelEndStream.AsUnit());
  }

  /// The level is lost by the player (sea, or the third blade hit).
  Engine::Observable<Engine::Unit> FailStream() const { return failSubject.AsObservable(); }
  /// The world position, once per physics step.
  Engine::Observable<Engine::Vector3> PlayerPositionStream() const { return playerPositionSubject.AsObservable(); }
  /// Health reached zero.
  Engine::Observable<Engine::Unit> OnDeadStream() const { return onDeadSubject.AsObservable(); }
  /// The gun's streams (nothing when the object has no gun).
  Engine::Observable<BulletArray> BulletShotStream() const;
  Engine::Observable<RayArray> ShotDirectionStream() const;
  /// Every collider entering the player's collision shape's trigger overlaps, and every contact.
  Engine::Observable<Engine::Ref<Engine::Collider>> OnTriggerEnterStream() const { return onTriggerEnterStream; }
  Engine::Observable<Engine::Collision> OnCollisionEnterStream() const { return onCollisionEnterStream; }

  /// The first tap was taken.
  bool Started() const { return started; }
  /// The level has ended: sea and blades are ignored.
  bool GameFinished() const { return gameFinished; }
  int HealthPoint() const { return healthPoint; }
  IGun* Gun() const { return gun; }

  void Awake() override;
  void FixedUpdate() override;

 private:
  void OnTap();
  void OnLevelEnd();
  void OnTrigger(const Engine::Ref<Engine::Collider>& other);
  void OnCollision(const Engine::Collision& collision);

  Engine::Subject<Engine::Unit> failSubject;
  Engine::Subject<Engine::Vector3> playerPositionSubject;
  Engine::Subject<Engine::Unit> onDeadSubject;
  Engine::Observable<Engine::Ref<Engine::Collider>> onTriggerEnterStream;
  Engine::Observable<Engine::Collision> onCollisionEnterStream;
  Engine::Rigidbody* rb = nullptr;
  IGun* gun = nullptr;
  Engine::Collider* collider = nullptr;
  bool started = false;
  bool gameFinished = false;
  int healthPoint = START_HEALTH;
  Engine::Vector3 lastFrameVelocity{0, 0, 0};
};

}  // namespace Game
