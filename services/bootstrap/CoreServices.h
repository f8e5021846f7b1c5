#pragma once
// CoreServices: every long-lived service of the game, made once before the first scene and
// registered in the ServiceLocator in this order:
//   1. (Initialize) the target frame rate becomes 60;
//   2. "CORE SERVICE INITIALIZE" is logged; the touch service on an "Input Service" object,
//      as ITouchInputStreamService; the "Save Service" object whose Tavrel::SaveRetrier writes
//      saves that failed again;
//   3. the analytics wrapper over a FileWriter and AnalyticsService, as IAnalyticService, and
//      the forwarding of every logged exception to it; the A/B test data provider, loaded, as
//      IABTestDataProvider (AnalyticsBootstrap::CreateServices);
//   4. GameAdManager on an "Ad Service" object, initialised with the wrapper (simulated consent
//      applies), as IAdService and IMaxService;
//   5. the sound manager from "Prefabs/SoundManager" and SoundService over it, as ISoundService;
//   6. UserDataProvider, loaded, as IUserDataProvider;
//   7. the wrapper's initialisation with a forced fetch, and RemoteConfig over it
//      (AnalyticsBootstrap::Start);
//   8. the runner from "Prefabs/CoreServiceRunner", as IFPSCounterService, started with the
//      RemoteConfig.
// Every object made here survives scene changes. Keep the returned object for the run: it owns
// the services that are not components.
#include <memory>

#include "engine/core/World.h"
#include "sdk/ad/IAdMediationSdk.h"
#include "sdk/analytics/IAnalyticsPlatform.h"
#include "sdk/attribution/IAttributionSdk.h"
#include "services/ad/secret/SecretConfig.h"
#include "services/bootstrap/AnalyticsBootstrap.h"

namespace Tavrel::HcAd {
class GameAdManager;
}

namespace Game {

class CoreServiceRunner;

class CoreServices {
 public:
  static constexpr const char* RUNNER_PATH = "Prefabs/CoreServiceRunner";
  static constexpr const char* SOUND_MANAGER_PATH = "Prefabs/SoundManager";
  static constexpr int TARGET_FRAME_RATE = 60;

  /// The outside services; empty members keep the game's own choice of each.
  struct Settings {
    std::shared_ptr<Sdk::IAnalyticsPlatform> analyticsPlatform;
    std::shared_ptr<Sdk::IAdMediationSdk> mediation;
    std::shared_ptr<Sdk::IAttributionSdk> attribution;
    std::unique_ptr<Tavrel::HcAd::Secret::SecretConfig> adConfig;
  };

  /// Sets the frame rate, then InitializeServices.
  static std::shared_ptr<CoreServices> Initialize(Engine::World& world, Settings settings);
  void InitializeServices(Engine::World& world, Settings settings);

  AnalyticsBootstrap& Analytics() { return analytics; }
  Tavrel::HcAd::GameAdManager* Ads() const { return ads; }
  /// nullptr when its template is missing.
  CoreServiceRunner* Runner() const { return runner; }

 private:
  std::shared_ptr<void> touchInput;
  AnalyticsBootstrap analytics;
  std::shared_ptr<void> userData;
  std::shared_ptr<void> sound;
  Tavrel::HcAd::GameAdManager* ads = nullptr;
  CoreServiceRunner* runner = nullptr;
};

}  // namespace Game
