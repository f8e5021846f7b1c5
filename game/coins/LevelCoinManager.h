#pragma once
// LevelCoinManager: counts the coins of the current attempt from the level's hit reports and,
// when a goal box is hit, fixes the level's coin total and the box's multiplier for the
// level-end coin overlay (which banks total x multiplier). Each enemy hit that earns coins also
// plays a coin burst from the hit point into the player's character. A failure drops the
// attempt's coins. The saved balance is only read (at each level load), never written here.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/TemplateRef.h"
#include "engine/streams/Observable.h"
#include "game/bullets/IOnHitStreamer.h"

namespace Engine {
class Transform;
}

namespace Game {

class Level;
class Player;

class LevelCoinManager final : public Engine::Component {
 public:
  // Scene data.
  /// Parent of the coin bursts.
  Engine::Ref<Engine::Transform> levelRoot;
  /// A template whose root carries a CoinGetEffect.
  Engine::TemplateRef getCoinEffectPrefab;

  /// The saved balance at the last level load.
  int StartingCoin() const { return startingCoin; }
  /// StartingCoin plus the coins earned in the current attempt.
  int Coin() const { return coin; }
  /// Coins earned in the level, fixed when a goal box is hit.
  int TotalCoinInLevel() const { return totalCoinInLevel; }
  /// Multiplier of the goal box that was hit.
  int GoalMultiplier() const { return goalMultiplier; }
  /// Number (zero-based) of the level loaded last, whose result these are; -1 before the first.
  int LevelNumber() const { return levelNumber; }
  /// Fixes the level's result as a goal-box hit would (developer commands, screen checks).
  void SetLevelResult(int total, int multiplier) {
    totalCoinInLevel = total;
    goalMultiplier = multiplier;
  }

  /// Subscribes the game manager's level loads and failures (once, by the scene wiring).
  void InitializeStream(const Engine::Observable<Level*>& levelLoadStream,
                        const Engine::Observable<Level*>& levelFailedStream);
  /// The current player's character, the target of the coin bursts (set at every player
  /// change).
  void SetPlayerTransform(Player& value);
  /// The same for any node the bursts should fly into.
  void SetPlayerTransform(Engine::Transform* value);

 private:
  void OnLevelLoaded(Level& level);
  void OnHit(const HitReport& report);
  Engine::Routine SpawnCoinCo(Engine::Vector3 position, Engine::Ref<Engine::Transform> target, bool isHeadShot);

  int startingCoin = 0;
  int coin = 0;
  int totalCoinInLevel = 0;
  int goalMultiplier = 0;
  int levelNumber = -1;
  Engine::Ref<Engine::Transform> player;
};

}  // namespace Game
