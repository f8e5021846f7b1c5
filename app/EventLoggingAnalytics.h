#pragma once
// EventLoggingAnalytics: the analytics platform of a run with --log-events: it passes every
// call on to the platform it wraps and writes each event that reaches it to the EventLog, as
// "Ad" for advertising events (names beginning "ad_" or "tr_ad") and "Analytics" otherwise,
// with the event's name and parameters. Only what the wrapped service would collect is written
// (collection enabled).
#include <memory>

#include "sdk/analytics/IAnalyticsPlatform.h"

namespace App {

class EventLoggingAnalytics final : public Sdk::IAnalyticsPlatform {
 public:
  explicit EventLoggingAnalytics(std::shared_ptr<Sdk::IAnalyticsPlatform> inner) : inner(std::move(inner)) {}

  void CheckAndFixDependencies(DependencyCallback onComplete) override {
    inner->CheckAndFixDependencies(std::move(onComplete));
  }
  void SetAnalyticsCollectionEnabled(bool enabled) override {
    collecting = enabled;
    inner->SetAnalyticsCollectionEnabled(enabled);
  }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override {
    inner->SetUserProperty(name, value);
  }
  void FetchRemoteConfig(std::int64_t cacheExpirationSeconds, FetchCallback onComplete) override {
    inner->FetchRemoteConfig(cacheExpirationSeconds, std::move(onComplete));
  }
  Sdk::LastFetchStatus LastFetchStatus() const override { return inner->LastFetchStatus(); }
  void ActivateRemoteConfig(ActivateCallback onComplete) override {
    inner->ActivateRemoteConfig(std::move(onComplete));
  }
  std::vector<std::string> RemoteConfigKeys() const override { return inner->RemoteConfigKeys(); }
  std::string RemoteConfigValue(const std::string& key) const override { return inner->RemoteConfigValue(key); }

 private:
  void Record(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) const;
  std::shared_ptr<Sdk::IAnalyticsPlatform> inner;
  bool collecting = false;
};

}  // namespace App
