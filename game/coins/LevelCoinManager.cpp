/*
 * Keeps a running coin count that starts from the saved balance at every level load. Hit reports
 * with a positive value arrive from the level's stream: enemy hits raise the count and start a
 * burst, other hits turn the count into a gain over the starting balance. A failure puts the count
 * back, so the next attempt starts from the same balance.
 */
#include "game/coins/LevelCoinManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "game/coins/CoinGetEffect.h"
#include "game/data/IUserDataProvider.h"
#include "game/level/Level.h"
#include "game/player/Player.h"
#include "services/ServiceLocator.h"

namespace Game {

namespace {

int SavedCoin() {
  auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>();
  return provider ? provider->UserData().coin : 0;
}

}  // namespace

void LevelCoinManager::InitializeStream(const Engine::Observable<Level*>& levelLoadStream,
                                        const Engine::Observable<Level*>& levelFailedStream) {
  levelLoadStream
      .Subscribe([this](Level* level) {
        if (level) OnLevelLoaded(*level);
      })
      .AddTo(*this);
  // Only the running count goes back; the total and multiplier of the last goal hit stay until the
  // next one.
  levelFailedStream.Subscribe([this] { coin = startingCoin; }).AddTo(*this);
}

void LevelCoinManager::SetPlayerTransform(Player& value) { player = &value.transform(); }

void LevelCoinManager::SetPlayerTransform(Engine::Transform* value) { player = value; }

void LevelCoinManager::OnLevelLoaded(Level& level) {
  startingCoin = coin = SavedCoin();
  levelNumber = level.Index();
  level.OnHitStream()
      .Filter([](const HitReport& report) { return report.shotInfo.coinOrMultiplier > 0; })
      .Subscribe([this](const HitReport& report) { OnHit(report); })
      .AddTo(*this);
}

void LevelCoinManager::OnHit(const HitReport& report) {
  if (report.kind == HitKind::Enemy) {
    coin = Engine::Saturating::Add(coin, report.shotInfo.coinOrMultiplier);
    StartRoutine(SpawnCoinCo(report.shotInfo.pos, player, report.shotInfo.isHeadShot));
  } else {
    // With a starting balance of 100 and two enemy hits of 5, the count is 110 and the total
    // becomes 10.
    totalCoinInLevel = Engine::Saturating::Subtract(coin, startingCoin);
    goalMultiplier = report.shotInfo.coinOrMultiplier;
  }
}

Engine::Routine LevelCoinManager::SpawnCoinCo(Engine::Vector3 position, Engine::Ref<Engine::Transform> target,
                                              bool isHeadShot) {
  CoinGetEffect* effect =
      getCoinEffectPrefab.Instantiate<CoinGetEffect>(levelRoot.Get(), position, Engine::Quaternion(1, 0, 0, 0));
  // Without an effect only the burst is skipped, as OnHit has already counted the coins.
  if (!effect) co_return;
  Engine::Ref<CoinGetEffect> running(effect);
  co_await effect->StartRoutine(effect->Play(target, isHeadShot));
  (void)running;
}

}  // namespace Game
