#pragma once
// GameParameter: the game's tuning record, a designer asset at resource path "GameParameter"
// (assets/GameParameter.json). One shared instance, loaded on first access of Instance(); a key
// the asset leaves out keeps the default given here. Once per game scene, before the first
// level is built, LoadABTestData overwrites five members from the player's test group. Fields
// are read directly; main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/data/GunParameter.h"
#include "game/data/GunType.h"

namespace Game::Data {

class ABTestGroup;

class GameParameter {
 public:
  /// The shared instance, loaded from the asset at its first access. A missing or unreadable
  /// asset is logged by the resources and leaves the defaults.
  static GameParameter& Instance();
  /// Forgets the shared instance; the next access loads the asset again.
  static void ResetInstance();

  /// Bullet speed, units/s (velocity = forward x BulletSpeed).
  float BulletSpeed = 100;
  /// Camera shake on enemy hits: strength, duration (s) and number of oscillations.
  float ShakeStrength = 0.25f;
  float ShakeTime = 0.5f;
  int ShakeCount = 4;
  /// Uniform scales an enemy can get; an enemy draws one index for its size and colour.
  std::vector<float> EnemySizes{5, 7, 9};
  /// Enemy tints, same index as EnemySizes (at least as many entries). RGBA in [0, 1].
  std::vector<Engine::Color> EnemyColors{{1, 0.92156863f, 0.015686275f, 1}, {1, 0.65f, 0.08f, 1}, {1, 0, 0, 1}};
  /// Distance of the ceiling wall above the road under the player (units).
  float CeilHeight = 200;
  /// Factor on a gun's recoil speed when the recoil pushes it backwards. Set by the test group.
  float backMoveModifier = 0.6f;
  /// Bounce factor off the road; 0 or less disables bouncing. Set by the test group.
  float bouncePower = 0.25f;
  /// Depth of a segment's fall trigger below its road surface (units).
  float SeaColliderDistance = 40;
  /// Force into a killed enemy's ragdoll (radius 5); a launcher explosion pushes twice this.
  float ImpactForce = 25;
  /// Goal boxes, parallel arrays: coin multiplier, height (units), colour.
  std::vector<int> GoalBoxMultipliers{2, 3, 4, 5, 10, 20, 50};
  std::vector<float> GoalBoxHeights{5, 4.5f, 3.5f, 2.5f, 1.5f, 1, 0.5f};
  std::vector<Engine::Color> GoalBoxColors{{1, 0.35f, 0.07f, 1},     {1, 0.6f, 0.25f, 1}, {1, 0.77f, 0.07f, 1},
                                           {0.47f, 0.82f, 0.32f, 1}, {0.3f, 0.75f, 1, 1}, {0, 0.29f, 1, 1},
                                           {0.8f, 0.19f, 1, 1}};
  /// Coin price of each gun, by gun id (defaults: the guns' rows, GunType.h).
  std::vector<int> gunPrices = DefaultGunPrices();
  /// One-based level number at which each gun becomes available, by gun id (defaults: the
  /// guns' rows). Set by the test group.
  std::vector<int> gunUnlockLevels = DefaultGunUnlockLevels();
  /// Flight tuning of each gun, by gun id: empty slots until LoadABTestData fills them, so
  /// nothing may read them before it ran.
  std::vector<std::optional<GunParameter>> gunParameters = std::vector<std::optional<GunParameter>>(GUN_TYPE_COUNT);
  /// Knock-back speed when an enemy's attack touches the player (units/s).
  float gotHitImpactForce = 20;
  /// Milliseconds between two machine-gun bullets while the touch is held; LoadABTestData sets 70.
  int machineGunShotInterval = 50;
  /// Resource path of the material of every odd road, elevation and stair segment ("" = none).
  std::string roadGrayMaterial;

  /// Applies the test group: bounce, unlock levels, back-move modifier, every gun's flight
  /// record from its row (the pistol's shot power by GunParameterPattern) and the machine-gun
  /// interval.
  void LoadABTestData(const ABTestGroup& abTestGroup);

  /// A record with the defaults above, overwritten by every key of `asset` that it has. A key
  /// holding the wrong kind of value is logged as an error and keeps its default. A per-gun
  /// array (gunPrices, gunUnlockLevels, gunParameters) shorter than the guns is logged as a
  /// warning and keeps the defaults of the guns it leaves out.
  static GameParameter FromJson(const nlohmann::ordered_json& asset);

 private:
  static std::vector<int> DefaultGunPrices();
  static std::vector<int> DefaultGunUnlockLevels();

  static std::unique_ptr<GameParameter> _instance;
};

}  // namespace Game::Data
