/*
 * Runs the ad service by itself in non-release builds and logs how long each stage takes. Start
 * creates the ad manager, registers it with the service locator and launches a routine, which
 * waits until the service is ready, starts the banner and then shows interstitials one after
 * another. The callbacks of each show report to the routine through a small shared record that it
 * polls. The run ends by quitting the application, after the requested number of displays or when
 * no ad loads in time.
 */
#include "content/AdCheck.h"

#if !VELMORANT_RELEASE
#include <memory>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "services/ServiceLocator.h"
#include "services/ad/GameAdManager.h"

namespace Content {

namespace {
std::string Seconds(float value) {
  std::ostringstream text;
  // With std::fixed the precision counts decimals, so 1.234 becomes "1.23 s".
  text.precision(2);
  text << std::fixed << value << " s";
  return text.str();
}
}  // namespace

void AdCheck::Start() {
  Engine::GameObject& host = world().CreateGameObject("Ad Service");
  // Registered services are reached from anywhere, so their host object has to survive scene
  // changes.
  host.MarkDontDestroyOnLoad();
  ads = &host.AddComponent<Tavrel::HcAd::GameAdManager>();
  ads->Initialize(nullptr, nullptr, true);
  auto shared = std::static_pointer_cast<Tavrel::HcAd::GameAdManager>(ads->shared_from_this());
  // Both interfaces get the same object, so a lookup through either one reaches the same state.
  Game::ServiceLocator::Register<Tavrel::HcAd::IAdService>(shared);
  Game::ServiceLocator::Register<Tavrel::HcAd::IMaxService>(shared);
  StartRoutine(CheckCo());
}

Engine::Routine AdCheck::CheckCo() {
  const float started = Engine::Time::RealtimeSinceStartup();
  co_await ads->WaitForReady();
  Engine::Log::Info("AdCheck: ad service ready after " + Seconds(Engine::Time::RealtimeSinceStartup() - started));
  ads->StartAd(false);
  ads->TryStartBanner();
  Engine::Log::Info("AdCheck: banner started");

  int displayed = 0;
  while (displayed < interstitials) {
    const float waitFrom = Engine::Time::RealtimeSinceStartup();
    while (!ads->Inner()->InterstitialReady()) {
      // The limit applies to each wait for a load, since waitFrom is taken anew in every round.
      // Running out of time still quits with code 0.
      if (Engine::Time::RealtimeSinceStartup() - waitFrom > noAdSeconds) {
        Engine::Log::Info("AdCheck: no interstitial loads in this build; done");
        Engine::Application::Quit(0);
        co_return;
      }
      co_await Engine::WaitNextFrame{};
    }
    // Shared with the callbacks, which may outlive this routine.
    struct Outcome {
      bool began = false, ended = false, watched = false;
    };
    auto outcome = std::make_shared<Outcome>();
    const float requested = Engine::Time::RealtimeSinceStartup();
    ads->ShowInterstitial([outcome] { outcome->began = true; },
                          [outcome](bool ok) {
                            outcome->ended = true;
                            outcome->watched = ok;
                          });
    // Waits for either flag, because a show that fails may report its end without ever having
    // begun.
    co_await Engine::WaitUntil{[outcome] { return outcome->began || outcome->ended; }};
    if (!outcome->began) {
      Engine::Log::Info("AdCheck: interstitial not displayed");
      // A failed show is not counted; the loop goes back to waiting for a loaded ad.
      continue;
    }
    ++displayed;
    Engine::Log::Info("AdCheck: interstitial " + std::to_string(displayed) + " displayed after " +
                      Seconds(Engine::Time::RealtimeSinceStartup() - requested));
    // The last interstitial is held on screen for holdSeconds and the application then quits,
    // without waiting for it to be closed.
    if (displayed == interstitials) {
      co_await Engine::WaitRealSeconds{holdSeconds};
      Engine::Log::Info("AdCheck: done");
      Engine::Application::Quit(0);
      co_return;
    }
    const float shown = Engine::Time::RealtimeSinceStartup();
    // Waits for the close before the next request, so two interstitials never overlap; it also
    // passes if the ad has already ended.
    co_await Engine::WaitUntil{[outcome] { return outcome->ended; }};
    Engine::Log::Info(std::string("AdCheck: interstitial closed after ") +
                      Seconds(Engine::Time::RealtimeSinceStartup() - shown) +
                      (outcome->watched ? ", watched" : ", not watched"));
  }
}

}  // namespace Content
#endif
