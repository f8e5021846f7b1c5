/*
 * Turns level events into interface changes: subscriptions made in Start and InitializeStream show
 * or hide widgets directly, or start a coroutine for the longer win and failure sequences. Those
 * coroutines wait on shared flags that overlay and advertisement callbacks clear, and finish by
 * firing the subject that reports their end. Widgets are looked up through their references at
 * each use, so one that is not there is skipped and the sequence still reaches its end.
 */
#include "game/ui/GameUI.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/data/GameParameter.h"
#include "game/data/IUserDataProvider.h"
#include "game/data/UserDataExtensions.h"
#include "game/level/Level.h"
#include "game/ui/CoinUI.h"
#include "game/ui/GunMenuButton.h"
#include "game/ui/GunMenuItem.h"
#include "game/ui/GunSelectMenu.h"
#include "game/ui/KillScoreController.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/ReviewRequester.h"
#include "game/ui/UnlockGunOverlay.h"
#include "game/ui/WinCoinOverlay.h"
#include "services/ServiceLocator.h"
#include "services/ad/IAdService.h"

namespace Game {

void GameUI::Awake() {
  if (auto* menu = gunSelectMenu.Get()) onGunSelectStream = menu->OnGunSelectStream();
}

// Runs its body once, whether InitializeStream or the engine calls it first; without the guard
// each click and selection would be handled twice.
void GameUI::Start() {
  if (started) return;
  started = true;
  if (auto* button = gunMenuButton.Get())
    button->OnClickStream()
        .Subscribe([this](const Engine::Unit&) {
          if (auto* menu = gunSelectMenu.Get()) menu->Show(nullptr);
        })
        .AddTo(*this);
  if (auto* menu = gunSelectMenu.Get()) {
    menu->OnSelectInvalidGunStream().Subscribe([this](const Engine::Unit&) { PlayCannotUse(); }).AddTo(*this);
    menu->OnGunSelectStream()
        .Subscribe([this](int id) {
          if (auto* b = gunMenuButton.Get()) b->ShowGun(id);
        })
        .AddTo(*this);
  }
}

void GameUI::InitializeStream(const Engine::Observable<Level*>& levelLoadStream,
                              const Engine::Observable<Level*>& levelEndStream,
                              const Engine::Observable<Level*>& levelFailedStream,
                              const Engine::Observable<Engine::Unit>& firstShotStream) {
  Start();  // the button and menu subscriptions come first, also when wired before the scene starts
  if (auto* bar = levelProgressBar.Get()) bar->InitializeStream(levelLoadStream);
  levelLoadStream
      .Subscribe([this](Level* level) {
        if (level) OnLevelLoaded(*level);
      })
      .AddTo(*this);
  levelEndStream
      .Subscribe([this](Level* level) {
        // Only the index goes into the routine, so it does not depend on the level object during
        // its waits.
        if (level) StartRoutine(ShowLevelCompleteCo(level->Index()));
      })
      .AddTo(*this);
  levelFailedStream.Subscribe([this](Level*) { StartRoutine(ShowFailedScreenCo()); }).AddTo(*this);
  firstShotStream.Subscribe([this](const Engine::Unit&) { OnFirstShot(); }).AddTo(*this);
}

void GameUI::SetCoinCounterShown(bool shown) {
  if (auto* c = coinUI.Get()) c->gameObject().SetActive(shown);
}

void GameUI::SetProgressBarShown(bool shown) {
  if (auto* b = levelProgressBar.Get()) b->gameObject().SetActive(shown);
}

void GameUI::SetCaptionShown(bool shown) {
  if (auto* c = levelCompleteText.Get()) c->gameObject().SetActive(shown);
}

void GameUI::SetFailedCaptionShown(bool shown) {
  if (auto* c = levelFailedText.Get()) c->gameObject().SetActive(shown);
}

void GameUI::OnLevelLoaded(Level& level) {
  // Undoes what the end sequences left behind: a failure hides the counter and the bar, a win
  // hides the bar.
  SetCoinCounterShown(true);
  SetCaptionShown(false);
  SetFailedCaptionShown(false);
  if (auto* k = killScoreController.Get()) k->Reset();
  SetProgressBarShown(true);
  // The handler captures these two references instead of the interface and checks both at each
  // hit; the subscription itself ends with the level, so hits of an earlier level do not pile up.
  Engine::Ref<Engine::Camera> camera = gameCamera;
  Engine::Ref<KillScoreController> kills = killScoreController;
  level.OnHitStream()
      .Filter([](const HitReport& r) { return r.shotInfo.coinOrMultiplier > 0; })
      .Subscribe([camera, kills](const HitReport& r) {
        auto* k = kills.Get();
        auto* c = camera.Get();
        if (!k || !c) return;
        k->ShowHitInfo(c->WorldToScreenPoint(r.shotInfo.pos), r.kind, r.shotInfo);
      })
      .AddTo(level);
  // With the menu open the button stays hidden.
  auto* menu = gunSelectMenu.Get();
  if (!(menu && menu->IsActive()))
    if (auto* b = gunMenuButton.Get()) b->Show();
}

void GameUI::OnFirstShot() {
  if (auto* b = gunMenuButton.Get()) b->Hide();
  if (auto* menu = gunSelectMenu.Get())
    if (menu->IsActive()) menu->Hide();
}

void GameUI::PlayCannotUse() {
  Engine::Text* text = cannotUseText.Get();
  if (!text) return;
  text->gameObject().SetActive(true);
  text->SetText(CannotUseMessage());
  Engine::RectTransform& rect = text->rectTransform();
  // A repeated notice first stops the tweens of the previous one on all three targets; otherwise
  // the old fade would work against the alpha set below and could hide the new text early.
  Engine::Tweens::Kill(*text);
  Engine::Tweens::Kill(rect);
  Engine::Tweens::Kill(text->transform());
  text->SetAlpha(1.0f);
  Engine::UiTweens::Scale(rect, 1.0f, 0.25f).From(0.0f);
  // The start height must be set before the relative move, or repeated notices would climb from
  // wherever the last one stopped.
  rect.SetAnchoredPositionY(NOTICE_START_Y);
  Engine::Tweens::MoveY(text->transform(), NOTICE_RISE, 1.0f)
      .SetRelative()
      .SetEase(Engine::Ease::OutCubic)
      .SetTarget(rect);
  Engine::Ref<Engine::GameObject> object(&text->gameObject());
  // The fade waits out the 1 s rise, so the notice is gone after 1.25 s; the reference covers an
  // object destroyed in the meantime.
  Engine::UiTweens::Fade(*text, 0.0f, 0.25f).SetDelay(1.0f).OnComplete([object] {
    if (auto* o = object.Get()) o->SetActive(false);
  });
}

std::string GameUI::CannotUseMessage() const {
  auto* menu = gunSelectMenu.Get();
  GunMenuItem* item = menu ? menu->CurrentSelectedItem() : nullptr;
  auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>();
  // The purchase text also serves as the answer when no item is selected or no user data is
  // available.
  if (!item || !provider || Data::UserDataExtensions::IsGunUnlocked(provider->UserData(), item->GunId()))
    return BUY_TO_USE_TEXT;
  const auto& levels = Data::GameParameter::Instance().gunUnlockLevels;
  // A negative id turns into a huge unsigned value, so the single bound check below rejects it as
  // well. An entry of 12 gives "REACH LEVEL 12".
  const size_t id = static_cast<size_t>(item->GunId());
  if (id >= levels.size()) return BUY_TO_USE_TEXT;
  return REACH_LEVEL_TEXT + std::to_string(levels[id]);
}

namespace {
// The routines' flags live apart from their frames: a callback that arrives after its routine
// ended (the interface destroyed) writes to flags that still exist.
struct CompleteFlags {
  bool showingWinCoinOverlay = false;
  // The overlay's answer, read after the wait to decide on the extra pause.
  bool isCoinOverlayShowed = false;
  bool showingUnlockGunOverlay = false;
  bool isAdPlaying = false;
};
}  // namespace

Engine::Routine GameUI::ShowLevelCompleteCo(int index) {
  auto f = std::make_shared<CompleteFlags>();

  co_await Engine::WaitSeconds{1.0f};
  SetProgressBarShown(false);
  SetCaptionShown(true);
  co_await Engine::WaitEndOfFrame{};
  if (auto* p = levelCompleteParticle.Get()) p->Play();
  if (auto* caption = levelCompleteText.Get()) {
    auto& rect = Engine::RectTransform::Of(caption->gameObject());
    co_await Engine::UiTweens::Scale(rect, 1.0f, 0.25f).From(0.001f).SetEase(Engine::Ease::OutBack);
  }
  co_await Engine::WaitSeconds{0.5f};

  // The flag is raised before Show because the callback may come from inside that call; raised
  // afterwards, it would overwrite the callback's false and the wait would never end. The unlock
  // overlay and the advertisements keep the same order.
  f->showingWinCoinOverlay = true;
  f->isCoinOverlayShowed = false;
  if (auto* overlay = winCoinOverlay.Get())
    overlay->Show([f](bool shown) {
      f->showingWinCoinOverlay = false;
      f->isCoinOverlayShowed = shown;
    });
  else
    f->showingWinCoinOverlay = false;
  co_await Engine::WaitWhile{[f] { return f->showingWinCoinOverlay; }};
  if (!f->isCoinOverlayShowed) co_await Engine::WaitSeconds{0.5f};

  SetCaptionShown(false);
  f->showingUnlockGunOverlay = false;
  auto provider = ServiceLocator::Resolve<Data::IUserDataProvider>();
  // The index counts from zero, so adding 2 gives the next level's number: after index 4, which is
  // level 5, it asks about level 6. The addition saturates rather than overflowing at the largest
  // int.
  const int gun =
      provider ? Data::UserDataExtensions::IsUnlockGun(provider->UserData(), Engine::Saturating::Add(index, 2)) : -1;
  // Skips the overlay for -1, the value used without user data, and also for gun id 0.
  if (gun > 0)
    if (auto* overlay = unlockGunOverlay.Get()) {
      f->showingUnlockGunOverlay = true;
      overlay->Show(gun, [f] { f->showingUnlockGunOverlay = false; });
      co_await Engine::WaitWhile{[f] { return f->showingUnlockGunOverlay; }};
    }

  // The result object is not read afterwards, so the sequence goes on whatever the request's
  // outcome.
  co_await ReviewRequester::CoTryRequestReview(std::make_shared<ReviewRequester::Result>());

  f->isAdPlaying = true;
  if (auto ads = ServiceLocator::Resolve<Tavrel::HcAd::IAdService>())
    ads->ShowInterstitial(nullptr, [f](bool) { f->isAdPlaying = false; });
  else
    f->isAdPlaying = false;
  co_await Engine::WaitWhile{[f] { return f->isAdPlaying; }};
  // Comes last, so listeners hear of the end only after the overlays and the advertisement have
  // finished.
  levelCompleteAnimationEndSubject.OnNext();
}

Engine::Routine GameUI::ShowFailedScreenCo() {
  auto isAdPlaying = std::make_shared<bool>(false);
  SetFailedCaptionShown(true);
  // This pop-in is not awaited: its 0.25 s run inside the 1.5 s below, leaving the caption at full
  // size for about 1.25 s.
  if (auto* caption = levelFailedText.Get())
    Engine::UiTweens::Scale(Engine::RectTransform::Of(caption->gameObject()), 1.0f, 0.25f)
        .From(0.001f)
        .SetEase(Engine::Ease::OutBack);
  co_await Engine::WaitSeconds{FAILED_SECONDS};
  SetFailedCaptionShown(false);
  *isAdPlaying = true;
  if (auto ads = ServiceLocator::Resolve<Tavrel::HcAd::IAdService>())
    ads->ShowInterstitial(nullptr, [isAdPlaying](bool) { *isAdPlaying = false; });
  else
    *isAdPlaying = false;
  // Passes at once when no advertisement service is registered, as the flag is already false.
  co_await Engine::WaitWhile{[isAdPlaying] { return *isAdPlaying; }};
  SetProgressBarShown(false);
  SetCoinCounterShown(false);
  levelFailedAnimationEndSubject.OnNext();
}

}  // namespace Game
