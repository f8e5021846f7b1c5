/*
 * Runs the start-up as one coroutine that suspends at each wait, with a second coroutine beside it
 * for the preparation work, while Update measures the frame rate independently of both. The game
 * clock is stopped for the whole start-up, so its time limit is measured in real time. A missing
 * ad service, consent window, gauge or remote configuration skips its own step, and the routine
 * still goes on to restart the clock.
 */
#include "services/bootstrap/CoreServiceRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Templates.h"
#include "game/data/IABTestDataProvider.h"
#include "services/Gdpr.h"
#include "services/ServiceLocator.h"
#include "services/ad/IAdService.h"
#include "services/consent/GdprWindow.h"

namespace Game {

// Sets the baselines that Update measures from: real time for the sampled rate, game time for the
// average.
void CoreServiceRunner::Awake() {
  prevTime = Engine::Time::RealtimeSinceStartup();
  gameTimeAtStart = Engine::Time::GameTimeDouble();
}

// The configuration is stored before the routine starts because CoStartUp reads it; it may be
// null. CoPrepare starts only if some work is already listed at this point.
void CoreServiceRunner::Initialize(std::shared_ptr<Game::RemoteConfig> config) {
  remoteConfig = std::move(config);
  StartRoutine(CoStartUp());
  if (!preparations.empty()) StartRoutine(CoPrepare());
}

Engine::Routine CoreServiceRunner::CoPrepare() {
  // Not on the first frame: that one shows the loading screen as soon as it can.
  if (Engine::Time::FrameCount() == 0) co_await Engine::WaitNextFrame{};
  // By index: work may be added while this runs.
  for (size_t i = 0; i < preparations.size(); ++i) {
    bool more = true;
    while (more) {
      // Waiting before every call, including the first of each entry, keeps two pieces of work out
      // of the same frame.
      co_await Engine::WaitNextFrame{};
      // Copied, not referenced: the call may append to `preparations`, and a reallocation would
      // destroy the function while it runs. An empty function counts as finished.
      const std::function<bool()> prepare = preparations[i];
      more = prepare && prepare();
    }
  }
}

Engine::Routine CoreServiceRunner::CoStartUp() {
  Engine::Time::SetTimeScale(0);
  if (loadingLogo) loadingLogo->Init(LOADING_STEPS);

  const auto ads = ServiceLocator::Resolve<Tavrel::HcAd::IAdService>();
  if (ads) {
    co_await ads->WaitForReady();
  } else {
    Engine::Log::Error("CoreServiceRunner: no ad service; advertising and consent are skipped");
  }

  if (loadingLogo) loadingLogo->Next();
  if (ads && !Gdpr::CanSkipCheck()) {
    Engine::Transform* parent = overlayCanvas ? &overlayCanvas->transform() : nullptr;
    Engine::GameObject* object = Engine::Templates::Instantiate(GDPR_WINDOW_PATH, parent);
    GdprWindow* gdpr = object ? object->GetComponent<GdprWindow>() : nullptr;
    if (gdpr) {
      // Stored before the wait so that Window() returns the window while the player is still
      // answering.
      window = Engine::Ref<GdprWindow>(gdpr);
      co_await gdpr->GdprCheck(ads->NeedsGdprConsent());
    } else {
      Engine::Log::Error(std::string("CoreServiceRunner: ") + GDPR_WINDOW_PATH + " has no GdprWindow");
    }
  }

  if (loadingLogo) loadingLogo->Next();
  if (ads) {
    ads->StartAd(false);
    ads->TryStartBanner();
    const std::optional<bool> needs = ads->NeedsGdprConsent();
    // An unknown requirement counts as not needed here, so the skip flag is left as it is.
    if (!Gdpr::Accepted() && needs.value_or(false)) Gdpr::SetCanSkipCheck(false);
  }

  if (loadingLogo) loadingLogo->Next();
  const auto provider = ServiceLocator::Resolve<Data::IABTestDataProvider>();
  if (remoteConfig && (!provider || !provider->IsDataInitialized())) {
    const float start = Engine::Time::RealtimeSinceStartup();
    // Ends at whichever comes first, the configuration settling or the limit: a wait begun at 12.0
    // s gives up at 17.0 s. Game time could not serve here, since the time scale is still 0.
    co_await Engine::WaitWhile{[this, start] {
      return remoteConfig->FirebaseRemoteConfigInitializing() &&
             Engine::Time::RealtimeSinceStartup() - start < MAX_REMOTE_CONFIG_WAIT;
    }};
  }
  if (remoteConfig) remoteConfig->Initialize();

  Engine::Time::SetTimeScale(1);
  if (loadingLogo) loadingLogo->gameObject().SetActive(false);
  if (blackScreen) blackScreen->SetEnabled(false);
  started = true;
  Engine::Log::Info("CoreServiceRunner: start-up done");
}

void CoreServiceRunner::Update() {
  ++framesSinceStart;
  const double gameTime = Engine::Time::GameTimeDouble() - gameTimeAtStart;
  // The average stays 0 until game time has moved on since Awake, which also avoids dividing by
  // zero. 120 frames over 2 s of game time give 60.
  averageFps = gameTime > 0 ? static_cast<float>(static_cast<double>(framesSinceStart) / gameTime) : 0.0f;
  ++frameCount;
  const float now = Engine::Time::RealtimeSinceStartup();
  const float elapsed = now - prevTime;
  if (elapsed >= FPS_SAMPLE_SECONDS) {
    // Divides by the time that really passed, not by the nominal sample length: 30 frames in 0.6 s
    // give 50.
    fps = static_cast<float>(frameCount) / elapsed;
    frameCount = 0;
    prevTime = now;
  }
}

}  // namespace Game
