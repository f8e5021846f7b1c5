#pragma once
// The analytics, A/B test and remote-configuration services of this program, over the local
// stand-in of the outside service (desktop and web): events go to "analytics.jsonl" in the
// data folder, the remote configuration comes from --remote-config FILE, or else from the file
// the build setting VELMORANT_REMOTE_CONFIG built in, or there is none (an offline start). The
// build setting VELMORANT_ANALYTICS_DEPENDENCY_STATUS ("Available" unless set) is what the
// stand-in's dependency check reports.
//
// Until the full service bootstrap exists, the program starts these services here, at the
// host's start (before the first frame), and assigns the test group from an object that
// survives scene changes ("Test Group Assignment").
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "sdk/analytics/LocalAnalyticsPlatform.h"
#include "services/bootstrap/AnalyticsBootstrap.h"

namespace App {

class LocalAnalytics {
 public:
  /// The stand-in's settings from the flag and the build settings.
  static Sdk::LocalAnalyticsPlatform::Settings PlatformSettings(const std::string& remoteConfigFlag);
  /// Creates, registers and starts the services in `world`; keep the result for the run.
  static std::shared_ptr<Game::AnalyticsBootstrap> Start(Engine::World& world, const std::string& remoteConfigFlag);
};

}  // namespace App
