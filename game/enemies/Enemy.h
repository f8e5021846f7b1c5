#pragma once
// Enemy: a person standing on the road. The level creates it from its template, sets
// `personType`, and calls UpdateType and InitializeStream; the game's shot resolution calls Hit
// for a normal bullet that touched the body box and HitExplode for every enemy inside an
// explosion.
//
// Created: the ragdoll is put away; one index k is drawn over the tuning record's EnemySizes,
// and the enemy takes EnemySizes[k] as its uniform scale and EnemyColors[k] as the tint of its
// living model. Started: a Random kind is drawn among the kinds (Gun, Sword, Shield and Dance:
// Data::ENEMY_KINDS); the kind's props are shown, a shield bearer's shield is up, and the kind's
// animation state (its row's: "Gunplay", "Sword", "Shield_Idle", "Dance") plays from a random
// point of its cycle. A kind outside the
// enumeration throws std::out_of_range naming "personType" and plays nothing.
//
// Gunmen hold both hands on the hand targets, which aim at the player (4 units out from the
// body's centre) until the player is within 7 units before the gunman. A swordsman's blade
// trigger (tag "Attack") is on only between 6/17 and 25/34 of each swing. The body box follows
// the head: it reaches from the feet to the head point in every pose.
//
// A hit kills at once, except a normal bullet's hit on a raised shield from the front, which
// plays "Shield_Impact" and breaks the shield. Death: the living model gives way to the ragdoll
// in the same pose; at the end of that frame the ragdoll is thrown by an explosion-like impulse
// and the hit is published on OnHitStream; 2 seconds later the ragdoll fades out (the view) and
// the enemy is destroyed. An enemy whose ragdoll falls below y = -10 is destroyed at once.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/streams/Observable.h"
#include "engine/streams/Subject.h"
#include "engine/streams/Unit.h"
#include "game/bullets/IOnHitStreamer.h"
#include "game/bullets/IShieldBearer.h"
#include "game/data/PersonType.h"

namespace Engine {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;
}  // namespace Engine

namespace Game {

class Bullet;
class EnemyView;

class Enemy final : public Engine::Component, public IOnHitStreamer, public IShieldBearer {
 public:
  /// Coins of a kill, and of a headshot by a normal bullet.
  static constexpr int KILL_COINS = 100;
  static constexpr int HEADSHOT_COINS = 300;
  /// Gunmen stop aiming once the player is this close before them (units along z).
  static constexpr float AIM_STOP_DISTANCE = 7.0f;
  /// How far out from the body's centre the aiming hands reach (units).
  static constexpr float AIM_REACH = 4.0f;
  /// The blade trigger is on between these fractions of a swing.
  static constexpr float BLADE_WINDOW_START = 6.0f / 17.0f;
  static constexpr float BLADE_WINDOW_END = 25.0f / 34.0f;
  /// Seconds between a death and the start of the fade.
  static constexpr float FADE_DELAY = 2.0f;
  /// Radius of a bullet's impulse into the ragdoll.
  static constexpr float BULLET_IMPULSE_RADIUS = 5.0f;
  /// The headshot ray starts this far behind the bullet.
  static constexpr float HEADSHOT_RAY_BACKSET = 10.0f;
  /// Below this height the ragdoll has fallen off the road.
  static constexpr float FALL_LIMIT_Y = -10.0f;

  // Template data.
  /// The living model with its animator.
  Engine::Ref<Engine::Animator> animated;
  /// The living model's mesh parts, tinted with the enemy's colour.
  std::vector<Engine::Ref<Engine::Renderer>> animatedRenderers;
  /// A point on the head: its height gives the body box's height.
  Engine::Ref<Engine::Transform> headPoint;
  /// The head's collision shape (layer "PlayerHead", tag "PersonHead").
  Engine::Ref<Engine::Collider> headCollider;
  /// [0] right-hand target, [1] left-hand target (gunmen).
  std::array<Engine::Ref<Engine::Transform>, 2> handPoints;
  /// The ragdoll that replaces the living model at death (inactive while alive).
  Engine::Ref<Engine::GameObject> ragdoll;
  /// Root bone of the ragdoll.
  Engine::Ref<Engine::Transform> ragdollRoot;
  /// Impact effect at the hit point.
  Engine::Ref<Engine::ParticleSystem> hitFx;
  /// The blade's trigger (tag "Attack").
  Engine::Ref<Engine::Collider> attackCollider;
  Engine::Ref<EnemyView> enemyView;

  /// The kind; written by the level before the enemy starts. Random is drawn at start.
  Data::PersonType personType = Data::PersonType::Random;

  /// The shield is up.
  bool IsShielded() const override { return isShielded; }
  bool IsDead() const { return isDead; }
  /// The index drawn over EnemySizes / EnemyColors when the enemy was created.
  int SizeIndex() const { return sizeIndex; }
  /// The body box on the enemy's own object (tag "Person").
  Engine::BoxCollider* BodyCollider() const { return collider.Get(); }
  /// Every body of the ragdoll.
  const std::vector<Engine::Ref<Engine::Rigidbody>>& RagdollBodies() const { return rigidBodies; }

  /// Makes the view show the props of the current kind (nothing without a view).
  void UpdateType();
  /// Follows the player's position (gunmen aim at it); the subscription ends with the enemy.
  void InitializeStream(const Engine::Observable<Engine::Vector3>& playerPositionStream);
  /// A normal bullet touched the body at `point`; `direction` is the normal of the bullet's
  /// first contact, pointing out of the enemy towards the bullet.
  void Hit(Bullet& bullet, const Engine::Vector3& point, const Engine::Vector3& direction);
  /// An explosion at `center` with `radius` reached the enemy.
  void HitExplode(Bullet& bullet, const Engine::Vector3& center, float radius);

  /// One (Enemy, ShotInfo) report per death, at the end of the frame of the hit.
  Engine::Observable<HitReport> OnHitStream() const override { return onHitSubject.AsObservable(); }
  /// One event per shield break.
  Engine::Observable<Engine::Unit> OnShieldBreakStream() const { return onShieldBreakSubject.AsObservable(); }

  /// Whether a ray from 10 units behind `bullet` along its forward meets this enemy's head
  /// collider (layer "PlayerHead" only).
  bool IsHeadShot(const Bullet& bullet) const;
  /// Copies world positions and rotations from `source`'s subtree onto `target`'s, child by
  /// child index; children without a counterpart are skipped.
  static void CopyPose(const Engine::Transform& source, Engine::Transform& target);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Death {
    Engine::Ref<Bullet> bullet;
    Engine::Vector3 point{0, 0, 0};  // bullet: the hit point; explosion: its centre
    float radius = 0;
    bool explosion = false;
    bool headShot = false;
  };
  void Die(Bullet& bullet, const Engine::Vector3& point, float radius, bool explosion);
  Engine::Routine CoDie(Death death);
  Engine::Routine CoBladeCycle();
  void Aim(const Engine::Vector3& playerPosition);
  void SetBlade(bool on);

  Engine::Ref<Engine::BoxCollider> collider;
  std::vector<Engine::Ref<Engine::Rigidbody>> rigidBodies;
  Engine::Subject<HitReport> onHitSubject;
  Engine::Subject<Engine::Unit> onShieldBreakSubject;
  bool isShielded = false;
  bool isDead = false;
  int sizeIndex = 0;
  int ikListener = 0;
};

}  // namespace Game
