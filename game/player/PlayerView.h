#pragma once
// PlayerView: the player's effects and sounds. From its Start, each ending with the view:
//   every shot (one event per tap or burst shot, whatever the pellet count): a muzzle flash
//     under flashFxAnchor (local position zero, world rotation identity), a spray at the
//     anchor's world pose (not parented), and the sound LauncherShot for the launcher, else Shoot;
//   every blade ("Attack") entering the trigger: AttackSword, and gotHitFx shown and played;
//   road contacts, at most one per 2 seconds of game time (the first of each window passes):
//     puffFx moved to the first contact point and played, and RoadImpact;
//   death: breakFxPrefab at the player's position (identity rotation) under the player's
//     parent, and the gun model hidden.
// The flash, spray and break instances remove themselves when they have played.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "game/data/GunType.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine

namespace Game {

class Player;

class PlayerView final : public Engine::Component {
 public:
  /// Road puffs closer together than this (game seconds) are dropped.
  static constexpr double PUFF_INTERVAL = 2.0;

  // Template data.
  Engine::Ref<Player> player;
  Engine::TemplateRef flashFxPrefab;
  Engine::TemplateRef flashSprayFxPrefab;
  Engine::Ref<Engine::Transform> flashFxAnchor;
  Engine::Ref<Engine::ParticleSystem> gotHitFx;
  Engine::TemplateRef breakFxPrefab;
  Engine::Ref<Engine::ParticleSystem> puffFx;
  Engine::Ref<Engine::GameObject> gunModel;
  Data::GunType gunType = Data::GunType::Pistol;

  void Start() override;

 private:
  void OnShot();
  void OnGotHit();
  void OnRoadImpact(const Engine::Vector3& point);
  void OnDead();
};

}  // namespace Game
