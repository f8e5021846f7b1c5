/*
 * Drives the in-game texts from the level streams and runs one timed routine when a level ends or
 * fails. While a level runs, Update polls levelCoinManager for the counter; showingBanked stops
 * that polling once the win is banked, so the new balance stays until the next load. Both routines
 * pass through CoInterstitial before they emit, so listeners of the two end streams move on only
 * after the ad step.
 */
#include "game/ui/InterimGameUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/coins/LevelCoinManager.h"
#include "game/data/IUserDataProvider.h"
#include "game/level/Level.h"
#include "game/ui/KillScoreController.h"
#include "services/ServiceLocator.h"
#include "services/ad/IAdService.h"

namespace Game {

void InterimGameUI::InitializeStream(const Engine::Observable<Level*>& levelLoadStream,
                                     const Engine::Observable<Level*>& levelEndStream,
                                     const Engine::Observable<Level*>& levelFailedStream,
                                     const Engine::Observable<Engine::Unit>&) {
  levelLoadStream
      .Subscribe([this](Level* level) {
        if (level) OnLevelLoaded(*level);
      })
      .AddTo(*this);
  // A null level still starts the routine, with index 0, so the end stream fires either way; the
  // routine makes no use of the index.
  levelEndStream.Subscribe([this](Level* level) { StartRoutine(ShowLevelCompleteCo(level ? level->Index() : 0)); })
      .AddTo(*this);
  levelFailedStream.Subscribe([this](Level*) { StartRoutine(ShowFailedScreenCo()); }).AddTo(*this);
}

void InterimGameUI::OnLevelLoaded(Level& level) {
  if (levelCompleteText) levelCompleteText->gameObject().SetActive(false);
  showingBanked = false;
  if (killScoreController) killScoreController->Reset();
  if (levelText) levelText->SetText("LEVEL " + std::to_string(level.Index() + 1));
  if (coinText) coinText->gameObject().SetActive(true);
  // Hits worth 0 are dropped here, so they neither show a text nor reach the run counters of
  // killScoreController.
  level.OnHitStream()
      .Filter([](const HitReport& report) { return report.shotInfo.coinOrMultiplier > 0; })
      .Subscribe([this](const HitReport& report) {
        if (!killScoreController || !gameCamera) return;
        killScoreController->ShowHitInfo(gameCamera->WorldToScreenPoint(report.shotInfo.pos), report.kind,
                                         report.shotInfo);
      })
      .AddTo(*this);
}

void InterimGameUI::Update() {
  if (levelCoinManager && !showingBanked) ShowCoins(levelCoinManager->Coin());
}

void InterimGameUI::ShowCoins(int coins) {
  // shownCoins starts at -1, so a first count of 0 is still written; after that the text is set
  // only when the number changes.
  if (!coinText || coins == shownCoins) return;
  shownCoins = coins;
  coinText->SetText(std::to_string(coins));
}

Engine::Routine InterimGameUI::ShowLevelCompleteCo(int) {
  co_await Engine::WaitSeconds{1.0f};
  if (levelCompleteText) {
    levelCompleteText->SetText(LEVEL_COMPLETE_CAPTION);
    levelCompleteText->gameObject().SetActive(true);
    Engine::RectTransform& rect = Engine::RectTransform::Of(levelCompleteText->gameObject());
    rect.SetLocalScale({0.001f, 0.001f, 0.001f});
    Engine::UiTweens::Scale(rect, 1.0f, 0.25f);
  }
  co_await Engine::WaitSeconds{0.5f};
  if (const auto user = ServiceLocator::Resolve<Data::IUserDataProvider>(); user && levelCoinManager) {
    // The floor of 1 keeps the level's coins when no multiplier was won: 30 coins with multiplier
    // 0 bank 30, with multiplier 5 they bank 150.
    const int won = levelCoinManager->TotalCoinInLevel() * std::max(1, levelCoinManager->GoalMultiplier());
    user->UserData().coin += won;
    user->Save();
    // Without this flag the next Update would overwrite the balance with the level's count.
    showingBanked = true;
    ShowCoins(user->UserData().coin);
  }
  co_await Engine::WaitSeconds{1.0f};
  if (levelCompleteText) levelCompleteText->gameObject().SetActive(false);
  co_await CoInterstitial();
  levelCompleteAnimationEndSubject.OnNext();
}

Engine::Routine InterimGameUI::ShowFailedScreenCo() {
  co_await Engine::WaitSeconds{1.5f};
  co_await CoInterstitial();
  levelFailedAnimationEndSubject.OnNext();
}

Engine::Routine InterimGameUI::CoInterstitial() {
  const auto ads = ServiceLocator::Resolve<Tavrel::HcAd::IAdService>();
  if (!ads) co_return;
  // Shared with the callback, which may fire after this routine has been stopped and its frame is
  // gone.
  auto playing = std::make_shared<bool>(true);
  ads->ShowInterstitial(nullptr, [playing](bool) { *playing = false; });
  while (*playing) co_await Engine::WaitNextFrame{};
}

}  // namespace Game
