#pragma once
// FirebaseWrapper: the one place that talks to the outside analytics and remote-configuration
// service (Sdk::IAnalyticsPlatform).
//
// Initialize starts everything: unless the device is in China, the dependency check, then the
// remote-configuration fetch (cache expiration 12 hours, or none when forced), which, whatever
// its outcome, also starts analytics; a successful fetch is activated and read into the
// configuration table, which is dumped to the log and written to the cache file
// "tavrel_firebase_manager_cache.json" (indented JSON, through the FileWriter; written, never
// read back). Settling calls OnRemoteConfigFetched.
//
// Events are queued until analytics is ready and user properties have been set; then the user
// properties go first and the events follow in the order they were added. An event added when
// analytics can no longer start (China, a failed dependency check) is dropped. String
// parameters are cut to their first 99 UTF-16 units (a character that would be split is left
// out whole) before they are queued.
//
// Flags by situation:
//   situation                             AnalyticsInit. AnalyticsReady RemoteInit.  RemoteReady  events
//   after construction                    true           false          true         false        queued
//   China, or the check failed to start   false          false          false        true         dropped
//   dependency check failed               false          false          true         false        dropped
//   fetch completed, not successful       false          true           false        false        sent*
//   fetch and activation completed        false          true           false        true         sent*
//   (* once user properties exist)
//
// Main thread only: every completion of the service comes back on the main thread (one that
// arrives after the wrapper is destroyed does nothing). Exceptions inside completions are
// logged and end the start with the flags of the table.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/FileWriter.h"
#include "sdk/analytics/IAnalyticsPlatform.h"

namespace Tavrel {

class FirebaseWrapper {
 public:
  enum class EventType : std::int32_t { AppOpen = 0, LevelStart = 1, LevelEnd = 2, Custom = 3 };

  /// Longest string parameter, in UTF-16 units.
  static constexpr std::size_t MAX_PARAMETER_LENGTH = 99;
  /// Longest value shown in the configuration dump, in UTF-16 units.
  static constexpr std::size_t MAX_DUMP_VALUE_LENGTH = 32;
  static constexpr std::int64_t CACHE_EXPIRATION_SECONDS = 12 * 60 * 60;
  static constexpr const char* CACHE_FILE_NAME = "tavrel_firebase_manager_cache.json";

  struct Param {
    enum class Type : std::int32_t { LevelName = 0, Index = 1, Custom = 2 };

    Type type = Type::Custom;
    std::string customName;
    /// Set by the string forms only (nothing given reads as ""), cut to 99 UTF-16 units.
    std::optional<std::string> stringValue;
    int intValue = 0;

    Param(Type type, int value) : type(type), intValue(value) {}
    /// std::nullopt stands for a missing string and is sent as "".
    Param(Type type, std::optional<std::string_view> value) : type(type), stringValue(Normalize(value)) {}
    Param(std::string customName, int value) : customName(std::move(customName)), intValue(value) {}
    Param(std::string customName, std::optional<std::string_view> value)
        : customName(std::move(customName)), stringValue(Normalize(value)) {}
    Param(Type type, const char* value) : Param(type, Optional(value)) {}
    Param(std::string customName, const char* value) : Param(std::move(customName), Optional(value)) {}
    Param(Type type, const std::string& value) : Param(type, std::string_view(value)) {}
    Param(std::string customName, const std::string& value) : Param(std::move(customName), std::string_view(value)) {}

    /// Nothing becomes "", and text longer than 99 UTF-16 units is cut (see above).
    static std::string Normalize(std::optional<std::string_view> value);

   private:
    static std::optional<std::string_view> Optional(const char* value) {
      return value ? std::optional<std::string_view>(value) : std::nullopt;
    }
  };

  struct Event {
    EventType type = EventType::Custom;
    /// Custom events only.
    std::string customName;
    std::vector<Param> parameters;
  };

  struct UserProperty {
    std::vector<std::pair<std::string, std::string>> pairs;
    bool Sent = false;
  };

  struct ConfigDataItem {
    std::string key;
    std::string stringValue;
  };
  struct ConfigData {
    bool overrideEnabled = false;
    std::vector<ConfigDataItem> items;
  };

  /// The device facts of the China check.
  struct Locale {
    /// Two- and three-letter ISO codes and the display name of the region; empty code: none.
    std::string regionCode;
    std::string regionThreeLetterCode;
    std::string regionDisplayName;
    /// English name of the system language ("ChineseSimplified").
    std::string systemLanguage;
  };

  /// An empty path stands for the default one (CACHE_FILE_NAME in the persistent data folder).
  /// Logs "FirebaseManager() time=" and the real time since start.
  FirebaseWrapper(std::shared_ptr<Sdk::IAnalyticsPlatform> platform, std::shared_ptr<FileWriter> fileWriter,
                  std::string remoteConfigCachePath = {});
  FirebaseWrapper(const FirebaseWrapper&) = delete;
  FirebaseWrapper& operator=(const FirebaseWrapper&) = delete;

  /// Starts everything (see above); once.
  void Initialize(bool fetchForced);

  bool AnalyticsInitializing() const { return analyticsInitializing; }
  bool RemoteConfigInitializing() const { return remoteConfigInitializing; }
  bool AnalyticsReady() const { return analyticsReady; }
  bool RemoteConfigReady() const { return remoteConfigReady; }
  /// Called once when the remote configuration is settled.
  void OnRemoteConfigFetched(std::function<void()> callback) { onRemoteConfigFetched = std::move(callback); }

  void AddEvent(EventType eventType, std::vector<Param> parameters = {});
  void AddEvent(const std::string& customEventName, std::vector<Param> parameters = {});
  /// The custom event "tr_error" with the string parameter "arg".
  void AddErrorEvent(const std::string& message);
  /// Replaces the user properties with these, not yet sent, and tries to send.
  void SetUserProperty(std::vector<std::pair<std::string, std::string>> properties);

  // Typed getters of the configuration table: the out value starts at zero (false, 0, "").
  /// Present: true, with its string.
  bool GetConfig(const std::string& key, std::string& value) const;
  /// Present and "true" or "false" in any case: true, with that value.
  bool GetConfig(const std::string& key, bool& value) const;
  /// Present: true, with the value read as a 64-bit integer and clamped into 32 bits (logged
  /// when it had to be; 0 when it does not read).
  bool GetConfig(const std::string& key, int& value) const;
  /// Present: true, with the value read as a finite float (0 when it does not read).
  bool GetConfig(const std::string& key, float& value) const;
  bool GetConfigBool(const std::string& key, bool defaultValue) const;
  int GetConfigInt(const std::string& key, int defaultValue) const;
  float GetConfigFloat(const std::string& key, float defaultValue) const;
  std::string GetConfigString(const std::string& key, const std::string& defaultValue) const;

  /// Delete the cache file (own or default path); a failure is logged as an exception.
  void DeleteCache() const;
  static void DeleteCacheDefaultPath();
  static std::string DefaultCachePath();

  const std::string& RemoteConfigCachePath() const { return remoteConfigCachePath; }
  /// Events waiting to be sent.
  const std::deque<Event>& EventQueue() const { return eventQueue; }
  /// The active configuration, in the table's order.
  const std::vector<ConfigDataItem>& Config() const { return config; }

  /// The China check on these facts (a region decides when there is one, else the language).
  static bool IsInChina(const Locale& locale);
  /// The device's facts, from the engine's application facts.
  static Locale DeviceLocale();
  /// Replaces where the China check reads the device's facts (tests).
  void SetLocaleSource(std::function<Locale()> source) { localeSource = std::move(source); }

  /// `text` cut to its first `maxUnits` UTF-16 units, never splitting a character.
  static std::string CutToUtf16Units(std::string_view text, std::size_t maxUnits);
  /// The log message of the configuration dump.
  static std::string DumpText(const std::vector<ConfigDataItem>& items);
  /// The cache file's text.
  static std::string CacheText(const ConfigData& data);

 private:
  void SettleWithoutService();
  void OnDependencyChecked(Sdk::DependencyStatus status);
  void FetchRemoteConfig();
  void OnFetched();
  void OnActivated(bool result);
  void StartAnalytics();
  void OnRemoteConfigFixed(std::optional<ConfigData> data);
  void ApplyConfig(const ConfigData& data);
  void Enqueue(Event event);
  void TrySend();
  void SendUserProperty();
  void SendEvent(const Event& event);
  const ConfigDataItem* Find(const std::string& key) const;

  std::shared_ptr<Sdk::IAnalyticsPlatform> platform;
  bool analyticsInitializing = true;
  bool remoteConfigInitializing = true;
  bool analyticsReady = false;
  bool remoteConfigReady = false;
  std::function<void()> onRemoteConfigFetched;
  std::string remoteConfigCachePath;
  std::deque<Event> eventQueue;
  /// Nothing until the first SetUserProperty.
  std::shared_ptr<UserProperty> userProperty;
  std::vector<ConfigDataItem> config;
  std::unordered_map<std::string, std::size_t> configIndex;
  bool fetchForced = false;
  std::shared_ptr<FileWriter> fileWriter;
  std::function<Locale()> localeSource;
  /// Completions that arrive after the wrapper is gone see it expired and do nothing.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace Tavrel
