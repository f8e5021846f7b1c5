#pragma once
// FakeAnalyticsPlatform: a scriptable analytics and remote-configuration service for tests.
// It records every call, and holds each completion until the test releases it with
// ReleaseNext (oldest first); the outcome of a fetch, an activation or a dependency check is
// whatever the script says at the moment of release. Starting a check or a fetch can be made
// to throw, and chosen remote values can be made unreadable.
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/IAnalyticsPlatform.h"

namespace Sdk {

class FakeAnalyticsPlatform final : public IAnalyticsPlatform {
 public:
  enum class Completion { DependencyCheck, Fetch, Activate };

  /// What reached the service, in call order.
  struct Sent {
    enum class Kind { Event, UserProperty } kind;
    std::string name;
    /// Events only.
    std::vector<AnalyticsParameter> parameters;
    /// Events: whether the event was logged by name alone (the overload without parameters).
    bool byNameAlone = false;
    /// User properties only.
    std::string value;
  };

  // The script.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  bool throwOnDependencyCheck = false;
  bool throwOnFetch = false;
  /// The fetch's outcome: Success stores remoteValues as the fetched values.
  Sdk::LastFetchStatus fetchStatus = Sdk::LastFetchStatus::Success;
  std::vector<std::pair<std::string, std::string>> remoteValues;
  bool activateResult = true;
  /// Keys whose value throws when read.
  std::set<std::string> unreadableKeys;

  // The record.
  std::vector<Sent> sent;
  /// Events logged while collection was off (a real service would drop them).
  int eventsWhileDisabled = 0;
  bool collectionEnabled = false;
  int dependencyChecks = 0;
  std::vector<std::int64_t> fetchCacheExpirations;
  int activations = 0;

  /// Completions waiting for release, oldest first.
  std::vector<Completion> Pending() const;
  /// Runs the oldest held completion. False when none is held.
  bool ReleaseNext();
  /// Releases until nothing is held (completions may start further work). Returns how many ran.
  int ReleaseAll();

  /// The events that reached the service, by name, in order.
  std::vector<std::string> EventNames() const;
  /// The user properties that reached the service, as name and value, in order.
  std::vector<std::pair<std::string, std::string>> UserProperties() const;

  void CheckAndFixDependencies(DependencyCallback onComplete) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void FetchRemoteConfig(std::int64_t cacheExpirationSeconds, FetchCallback onComplete) override;
  Sdk::LastFetchStatus LastFetchStatus() const override { return lastFetchStatus; }
  void ActivateRemoteConfig(ActivateCallback onComplete) override;
  std::vector<std::string> RemoteConfigKeys() const override;
  std::string RemoteConfigValue(const std::string& key) const override;

 private:
  struct Held {
    Completion kind;
    std::function<void()> run;
  };
  std::deque<Held> held;
  Sdk::LastFetchStatus lastFetchStatus = Sdk::LastFetchStatus::Pending;
  std::vector<std::pair<std::string, std::string>> fetched;
  std::vector<std::pair<std::string, std::string>> active;
};

}  // namespace Sdk
