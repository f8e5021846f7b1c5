#pragma once
// IAnalyticsPlatform: the outside analytics and remote-configuration service, as the kit's
// wrapper (kit/analytics/FirebaseWrapper.h) uses it and nothing more. Three implementations
// stand behind it: the real service on a phone build, LocalAnalyticsPlatform (desktop and web:
// events go to a JSON-lines file, remote configuration comes from a local JSON file) and
// FakeAnalyticsPlatform (tests release each completion by hand).
//
// Threads: every call is made on the main thread, and every completion is delivered on the
// main thread, never inside the call that started the work (always on a later frame or when a
// test releases it). A start call may throw (the service cannot start the work); a completion
// is called exactly once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Sdk {

/// Outcome of the dependency check: whether the service can run on this device.
enum class DependencyStatus : std::int32_t {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdating = 5,
  UnavailableUpdaterequired = 6,
  UnavailableOther = 7,
};
/// The name of a status ("Available", "UnavailableOther").
const char* DependencyStatusName(DependencyStatus status);

/// Outcome of the last remote-configuration fetch.
enum class LastFetchStatus : std::int32_t { Success = 0, Failure = 1, Pending = 2 };
const char* LastFetchStatusName(LastFetchStatus status);

/// One event parameter: a name and a string or integer value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t> value;

  bool operator==(const AnalyticsParameter&) const = default;
};

class IAnalyticsPlatform {
 public:
  // The service's predefined event and parameter names.
  static constexpr std::string_view EVENT_APP_OPEN = "app_open";
  static constexpr std::string_view EVENT_LEVEL_START = "level_start";
  static constexpr std::string_view EVENT_LEVEL_END = "level_end";
  static constexpr std::string_view PARAMETER_LEVEL_NAME = "level_name";
  static constexpr std::string_view PARAMETER_INDEX = "index";

  using DependencyCallback = std::function<void(DependencyStatus status)>;
  using FetchCallback = std::function<void()>;
  using ActivateCallback = std::function<void(bool activated)>;

  virtual ~IAnalyticsPlatform() = default;

  /// Checks (and where it can, repairs) what the service needs on this device.
  virtual void CheckAndFixDependencies(DependencyCallback onComplete) = 0;

  // Analytics.
  /// Events are collected only while collection is enabled (off at start).
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

  // Remote configuration.
  /// Fetches the configuration unless the one fetched last is younger than
  /// `cacheExpirationSeconds`. The completion comes whatever the outcome; LastFetchStatus()
  /// tells it.
  virtual void FetchRemoteConfig(std::int64_t cacheExpirationSeconds, FetchCallback onComplete) = 0;
  virtual Sdk::LastFetchStatus LastFetchStatus() const = 0;
  /// Makes the fetched values the active ones; true when that changed them.
  virtual void ActivateRemoteConfig(ActivateCallback onComplete) = 0;
  /// The keys of the active configuration, in the service's order.
  virtual std::vector<std::string> RemoteConfigKeys() const = 0;
  /// The active string value of `key`. Throws std::runtime_error when it cannot be read.
  virtual std::string RemoteConfigValue(const std::string& key) const = 0;
};

}  // namespace Sdk
