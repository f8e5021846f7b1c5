#pragma once
// EventLogRecorder: writes the game scene's events to the EventLog: "LoadLevel", "GameStart",
// "FirstShot", "LevelEnd" and "LevelFailed" (with the level's index), "Hit" (kind, coins or
// multiplier, headshot, the bullet's index) for every hit report of the current level, and
// "Coins" whenever the coin manager's count changes (checked once a frame). Made in the scene
// before it is activated, when the log is open.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class GameManager;
class Level;
class LevelCoinManager;

class EventLogRecorder final : public Engine::Component {
 public:
  // Scene data.
  Engine::Ref<GameManager> gameManager;
  Engine::Ref<LevelCoinManager> levelCoinManager;

  void Awake() override;
  void Update() override;

 private:
  void OnLevelLoaded(Level& level);
  int lastCoins = -1;
};

}  // namespace Game
