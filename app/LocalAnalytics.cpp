/*
 * Builds the local analytics platform's settings from the command-line flag and the build macros,
 * and starts the analytics services over that platform. Start takes its settings from
 * PlatformSettings, while a caller that sets up its services another way can use PlatformSettings
 * alone. The bootstrap Start returns is shared with the caller, and its remote configuration is
 * also handed to a component in the world.
 */
#include "app/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "services/bootstrap/TestGroupAssignment.h"

#ifdef VELMORANT_REMOTE_CONFIG_BUILT_IN
#include "remote_config_built_in.h"
#endif
#ifndef VELMORANT_ANALYTICS_DEPENDENCY_STATUS
#define VELMORANT_ANALYTICS_DEPENDENCY_STATUS "Available"
#endif

namespace App {

Sdk::LocalAnalyticsPlatform::Settings LocalAnalytics::PlatformSettings(const std::string& remoteConfigFlag) {
  Sdk::LocalAnalyticsPlatform::Settings settings;
  settings.remoteConfigPath = remoteConfigFlag;
#ifdef VELMORANT_REMOTE_CONFIG_BUILT_IN
  // The size is passed explicitly because the built-in bytes need not end in a zero.
  settings.remoteConfigText =
      std::string(reinterpret_cast<const char*>(VELMORANT_REMOTE_CONFIG_BYTES), VELMORANT_REMOTE_CONFIG_SIZE);
#endif
  const std::string status = VELMORANT_ANALYTICS_DEPENDENCY_STATUS;
  // A status that does not parse is logged and reported as UnavailableOther, so a misspelt build
  // setting shows up as a failed dependency check rather than as "Available".
  if (const auto parsed = Sdk::LocalAnalyticsPlatform::ParseDependencyStatus(status)) {
    settings.dependencyStatus = *parsed;
  } else {
    Engine::Log::Error("velmorant: the analytics dependency status '" + status +
                       "' of the build is not a status; the stand-in reports UnavailableOther");
    settings.dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
  }
  return settings;
}

std::shared_ptr<Game::AnalyticsBootstrap> LocalAnalytics::Start(Engine::World& world,
                                                                const std::string& remoteConfigFlag) {
  auto bootstrap = std::make_shared<Game::AnalyticsBootstrap>();
  // The order matters: the services are created over the platform before Start runs, and
  // RemoteConfig is read only after both.
  bootstrap->CreateServices(std::make_shared<Sdk::LocalAnalyticsPlatform>(PlatformSettings(remoteConfigFlag)));
  bootstrap->Start();
  auto& holder = world.CreateGameObject("Test Group Assignment");
  holder.MarkDontDestroyOnLoad();
  holder.AddComponent<Game::TestGroupAssignment>().remoteConfig = bootstrap->RemoteConfig();
  return bootstrap;
}

}  // namespace App
