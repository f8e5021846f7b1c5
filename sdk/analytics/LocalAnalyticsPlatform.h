#pragma once
// LocalAnalyticsPlatform: the analytics and remote-configuration service of desktop and web
// builds, which works offline and keeps everything on the device.
//
// Analytics: while collection is enabled, every event is appended as one JSON line to the
// event log ("analytics.jsonl" in the persistent data folder), and every user property is, at
// any time (a maker reads the file with jq):
//   {"time":"2026-01-02T03:04:05.678Z","type":"event","name":"level_start","parameters":{"index":0}}
//   {"time":"2026-01-02T03:04:05.678Z","type":"user_property","name":"test_group_1","value":"..."}
// The time is UTC wall time. A line that cannot be written is logged as an error (once until
// a write succeeds again) and dropped; the game goes on. The log is bounded: a line that would
// take it past MAX_EVENT_LOG_BYTES first moves it to "analytics.jsonl.1" (replacing the older
// one there), and a new log begins, so the two never hold more than twice that and a line
// (when that move fails, the line is dropped, logged as above).
//
// Remote configuration: a JSON object from key to string value, such as
// {"TestGroup1": "LevelBundle_013-012LessEnemy"}, read at each fetch from a file (the
// --remote-config flag) or from text built into the program (the build setting
// VELMORANT_REMOTE_CONFIG). With neither, a fetch fails as it does offline. A file that is
// missing, unreadable, larger than MAX_CONFIG_BYTES or not such an object fails the fetch with
// a logged error; a key whose value is not a string, or whose key or value is longer than
// MAX_VALUE_BYTES, is logged and left out. A fetch within the cache expiration of the last
// successful one keeps what that one fetched.
//
// The dependency check reports the status of the settings (Available unless a setting says
// otherwise). Every completion comes through MainThreadQueue at the start of the next frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/IAnalyticsPlatform.h"

namespace Sdk {

class LocalAnalyticsPlatform final : public IAnalyticsPlatform {
 public:
  static constexpr std::size_t MAX_CONFIG_BYTES = 1 << 20;
  static constexpr std::size_t MAX_VALUE_BYTES = 16 * 1024;
  /// The event log's name in the persistent data folder.
  static constexpr const char* EVENT_LOG_NAME = "analytics.jsonl";
  /// The size at which the event log moves to its older file (EventLogPath() + OLDER_SUFFIX).
  static constexpr std::size_t MAX_EVENT_LOG_BYTES = 1 << 20;
  static constexpr const char* OLDER_SUFFIX = ".1";

  struct Settings {
    /// Where events go; empty: EVENT_LOG_NAME in the persistent data folder (asked at each line).
    std::string eventLogPath;
    /// The remote-configuration file; empty: none.
    std::string remoteConfigPath;
    /// Remote configuration built into the program, used when there is no file; nothing: none.
    std::optional<std::string> remoteConfigText;
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    /// The event log's bound (tests make it small).
    std::size_t maxEventLogBytes = MAX_EVENT_LOG_BYTES;
  };

  explicit LocalAnalyticsPlatform(Settings settings);

  /// A status by its name ("Available", "UnavailableOther"); nothing for other text.
  static std::optional<DependencyStatus> ParseDependencyStatus(const std::string& name);
  /// The configuration in `text` (see above); nothing, with `error` set, when it is unusable.
  /// Left-out keys are logged.
  static std::optional<std::vector<std::pair<std::string, std::string>>> ParseConfig(const std::string& text,
                                                                                     std::string* error);

  void CheckAndFixDependencies(DependencyCallback onComplete) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void FetchRemoteConfig(std::int64_t cacheExpirationSeconds, FetchCallback onComplete) override;
  Sdk::LastFetchStatus LastFetchStatus() const override { return lastFetchStatus; }
  void ActivateRemoteConfig(ActivateCallback onComplete) override;
  std::vector<std::string> RemoteConfigKeys() const override;
  std::string RemoteConfigValue(const std::string& key) const override;

  /// The event log's path.
  std::string EventLogPath() const;

 private:
  using Table = std::vector<std::pair<std::string, std::string>>;

  void AppendLine(const std::string& line);
  /// The configuration of the settings' source; nothing when the fetch fails (logged).
  std::optional<Table> ReadConfig() const;

  Settings settings;
  bool collectionEnabled = false;
  bool writeFailing = false;
  Sdk::LastFetchStatus lastFetchStatus = Sdk::LastFetchStatus::Pending;
  /// Steady-clock seconds of the last successful fetch.
  std::optional<double> fetchedAt;
  Table fetched;
  Table active;
};

}  // namespace Sdk
