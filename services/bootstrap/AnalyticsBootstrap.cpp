/*
 * Builds the chain from analytics platform to wrapper to AnalyticsService, then feeds logged
 * exceptions into it. CreateServices must run before Start, which uses the wrapper and the
 * test-group provider without testing them.
 */
#include "services/bootstrap/AnalyticsBootstrap.h"

#include "engine/core/Log.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "services/ServiceLocator.h"

namespace Game {

AnalyticsBootstrap::~AnalyticsBootstrap() {
  // The callback holds a bare this, so the subscription has to end before the members go. The
  // value -1 means CreateServices never subscribed.
  if (logSubscription >= 0) Engine::Log::Unsubscribe(logSubscription);
}

void AnalyticsBootstrap::CreateServices(std::shared_ptr<Sdk::IAnalyticsPlatform> platform) {
  if (!platform) platform = std::make_shared<Sdk::LocalAnalyticsPlatform>(Sdk::LocalAnalyticsPlatform::Settings{});
  fileWriter = std::make_shared<Tavrel::FileWriter>();
  firebase = std::make_shared<Tavrel::FirebaseWrapper>(std::move(platform), fileWriter);
  analytics = std::make_shared<AnalyticsService>(firebase);
  ServiceLocator::Register<IAnalyticService>(analytics);

  mainThread = std::this_thread::get_id();
  logSubscription =
      Engine::Log::Subscribe([this](const std::string& message, const std::string& trace, Engine::LogType type) {
        if (type != Engine::LogType::Exception || forwarding || std::this_thread::get_id() != mainThread) return;
        // Without this flag, an exception logged during the forwarding would re-enter the callback
        // and could recurse without end.
        forwarding = true;
        try {
          analytics->OnException(message, trace);
        } catch (...) {
          // Nothing may escape into the code that logged.
        }
        forwarding = false;
      });

  abTest = std::make_shared<Data::ABTestDataProvider>();
  abTest->Load();
  ServiceLocator::Register<Data::IABTestDataProvider>(abTest);
}

void AnalyticsBootstrap::Start() {
  firebase->Initialize(true);
  // RemoteConfig receives a pointer into the provider, so abTest must outlive it; the member order
  // destroys remoteConfig's reference first.
  remoteConfig = std::make_shared<Game::RemoteConfig>(firebase, &abTest->ABTestGroup());
}

}  // namespace Game
