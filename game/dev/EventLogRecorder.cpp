/*
 * Turns the scene's streams into log lines. Awake subscribes to the game manager, and each loaded
 * level then gets its own hit subscription. Coins have no subscription here, so Update compares
 * the count with the last one written. The two references are independent: either may be unset and
 * the other half still records.
 */
#include "game/dev/EventLogRecorder.h"

#include "game/bullets/Bullet.h"
#include "game/coins/LevelCoinManager.h"
#include "game/dev/EventLog.h"
#include "game/flow/GameManager.h"
#include "game/level/Level.h"

namespace Game {

namespace {
nlohmann::ordered_json LevelFields(const Level* level) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  // A null level is logged as index -1.
  fields["level"] = level ? level->Index() : -1;
  return fields;
}
}  // namespace

void EventLogRecorder::Awake() {
  if (!gameManager) return;
  gameManager->LoadLevelStream()
      .Subscribe([this](Level* level) {
        // The load is written before the hit subscription, so a level's hits follow its LoadLevel
        // line.
        EventLog::Write("LoadLevel", LevelFields(level));
        if (level) OnLevelLoaded(*level);
      })
      .AddTo(*this);
  gameManager->GameStartStream()
      .Subscribe([](Level* level) { EventLog::Write("GameStart", LevelFields(level)); })
      .AddTo(*this);
  gameManager->FirstShotStream().Subscribe([] { EventLog::Write("FirstShot"); }).AddTo(*this);
  gameManager->LevelEndStream()
      .Subscribe([](Level* level) { EventLog::Write("LevelEnd", LevelFields(level)); })
      .AddTo(*this);
  gameManager->LevelFailedStream()
      .Subscribe([](Level* level) { EventLog::Write("LevelFailed", LevelFields(level)); })
      .AddTo(*this);
}

void EventLogRecorder::OnLevelLoaded(Level& level) {
  level.OnHitStream()
      .Subscribe([](const HitReport& report) {
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        fields["kind"] = report.kind == HitKind::Enemy ? "Enemy" : "GoalBox";
        fields["value"] = report.shotInfo.coinOrMultiplier;
        fields["headshot"] = report.shotInfo.isHeadShot;
        // Here -1 means the report has no bullet.
        fields["bullet"] = report.shotInfo.bullet ? report.shotInfo.bullet->Index : -1;
        EventLog::Write("Hit", fields);
      })
      .AddTo(*this);
}

void EventLogRecorder::Update() {
  if (!levelCoinManager) return;
  const int coins = levelCoinManager->Coin();
  // lastCoins starts at -1, so a first count of 0 is still written.
  if (coins == lastCoins) return;
  lastCoins = coins;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  fields["coins"] = coins;
  EventLog::Write("Coins", fields);
}

}  // namespace Game
