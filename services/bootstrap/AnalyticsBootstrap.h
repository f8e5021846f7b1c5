#pragma once
// AnalyticsBootstrap: the analytics, A/B test and remote-configuration share of the start-up,
// in the order the service bootstrap runs it. CreateServices (before the other services):
//   1. a FileWriter and a FirebaseWrapper over the outside service (none given: the local one,
//      its events in the data folder, no remote configuration), with the default cache path;
//      AnalyticsService over it, registered as IAnalyticService;
//   2. every exception written to the engine's log from now on goes to
//      AnalyticsService::OnException (exceptions logged while one is being forwarded, and
//      messages from other threads, are not forwarded);
//   3. ABTestDataProvider, loaded and registered as IABTestDataProvider.
// Start (after the other services): FirebaseWrapper::Initialize(fetchForced = true), then
// RemoteConfig over the wrapper and the provider's group (which applies a stored group at
// once). The test group itself is assigned later, by TestGroupAssignment, once the remote
// configuration has had its bounded wait. Main thread; the object lives for the run (its
// destruction ends the log subscription).
#include <memory>
#include <thread>

#include "game/data/ABTestDataProvider.h"
#include "kit/FileWriter.h"
#include "kit/analytics/FirebaseWrapper.h"
#include "sdk/analytics/IAnalyticsPlatform.h"
#include "services/analytics/AnalyticsService.h"
#include "services/remoteconfig/RemoteConfig.h"

namespace Game {

class AnalyticsBootstrap {
 public:
  AnalyticsBootstrap() = default;
  ~AnalyticsBootstrap();
  AnalyticsBootstrap(const AnalyticsBootstrap&) = delete;
  AnalyticsBootstrap& operator=(const AnalyticsBootstrap&) = delete;

  void CreateServices(std::shared_ptr<Sdk::IAnalyticsPlatform> platform);
  void Start();

  const std::shared_ptr<Tavrel::FirebaseWrapper>& Firebase() const { return firebase; }
  const std::shared_ptr<AnalyticsService>& Analytics() const { return analytics; }
  const std::shared_ptr<Data::ABTestDataProvider>& ABTest() const { return abTest; }
  /// Nothing before Start.
  const std::shared_ptr<Game::RemoteConfig>& RemoteConfig() const { return remoteConfig; }

 private:
  std::shared_ptr<Tavrel::FileWriter> fileWriter;
  std::shared_ptr<Tavrel::FirebaseWrapper> firebase;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<Data::ABTestDataProvider> abTest;
  std::shared_ptr<Game::RemoteConfig> remoteConfig;
  int logSubscription = -1;
  bool forwarding = false;
  std::thread::id mainThread;
};

}  // namespace Game
