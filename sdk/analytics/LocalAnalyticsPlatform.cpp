/*
 * Writes analytics records to a bounded local log and serves remote configuration from a file or
 * from text in the settings. An event or user property becomes one JSON object, which Dump turns
 * into text and AppendLine writes. Configuration passes through two tables: a fetch fills
 * `fetched` by way of ReadConfig and ParseConfig, and activation copies it to `active`, the only
 * table the key and value getters read. So new values show only after a fetch and then an
 * activation. File work happens inside the calls; only completions wait in MainThreadQueue, with
 * their results captured by value.
 */
#include "sdk/analytics/LocalAnalyticsPlatform.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "sdk/MainThreadQueue.h"

namespace Sdk {

namespace {

constexpr const char* PREFIX = "LocalAnalyticsPlatform: ";

// UTC wall time with milliseconds, "2026-01-02T03:04:05.678Z".
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  // One millisecond count gives both the seconds and the fraction, so the two cannot disagree:
  // 1767323045678 splits into 1767323045 and 678, giving "2026-01-02T03:04:05.678Z". strftime has
  // no field for milliseconds, hence the second formatting step.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
  char out[40];
  std::snprintf(out, sizeof(out), "%s.%03dZ", text, static_cast<int>(ms % 1000));
  return out;
}

std::string Dump(const nlohmann::ordered_json& json) {
  // Indent -1 keeps the record on one line, as the log format needs. The replace handler puts
  // U+FFFD in place of invalid UTF-8; the default handler would throw out of the logging call.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

LocalAnalyticsPlatform::LocalAnalyticsPlatform(Settings settings) : settings(std::move(settings)) {}

std::optional<DependencyStatus> LocalAnalyticsPlatform::ParseDependencyStatus(const std::string& name) {
  // The loop relies on the statuses being numbered without gaps from 0 and on UnavailableOther
  // being the last; a status added after it would not be found. The match is exact, including
  // case.
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
    const auto status = static_cast<DependencyStatus>(i);
    if (name == DependencyStatusName(status)) return status;
  }
  return std::nullopt;
}

std::optional<std::vector<std::pair<std::string, std::string>>> LocalAnalyticsPlatform::ParseConfig(
    const std::string& text, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<Table> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > MAX_CONFIG_BYTES) return fail("it is larger than " + std::to_string(MAX_CONFIG_BYTES) + " bytes");
  // With exceptions off, bad text yields a discarded value instead of a throw. The ordered type
  // keeps the keys in the order of the text, which RemoteConfigKeys later passes on.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded()) return fail(text.empty() ? "it is empty" : "it is not valid JSON");
  if (!json.is_object()) return fail("it is not a JSON object from key to string value");
  Table table;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) {
      Engine::Log::Error(std::string(PREFIX) + "remote configuration key \"" + key.substr(0, 64) +
                         "\" is left out: its value is a " + value.type_name() + ", not a string");
      continue;
    }
    const std::string& string = value.get_ref<const std::string&>();
    // Lengths are in bytes and the limit itself is allowed: a value of 16384 bytes stays, one of
    // 16385 is left out. An object whose keys are all left out still gives an empty table, which
    // counts as success.
    if (key.size() > MAX_VALUE_BYTES || string.size() > MAX_VALUE_BYTES) {
      Engine::Log::Error(std::string(PREFIX) + "remote configuration key \"" + key.substr(0, 64) +
                         "\" is left out: longer than " + std::to_string(MAX_VALUE_BYTES) + " bytes");
      continue;
    }
    table.emplace_back(key, string);
  }
  return table;
}

std::string LocalAnalyticsPlatform::EventLogPath() const {
  if (!settings.eventLogPath.empty()) return settings.eventLogPath;
  return Engine::FileSystem::Join(Engine::Application::PersistentDataPath(), EVENT_LOG_NAME);
}

void LocalAnalyticsPlatform::CheckAndFixDependencies(DependencyCallback onComplete) {
  const DependencyStatus status = settings.dependencyStatus;
  MainThreadQueue::Post([onComplete = std::move(onComplete), status] {
    if (onComplete) onComplete(status);
  });
}

void LocalAnalyticsPlatform::SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled = enabled; }

void LocalAnalyticsPlatform::LogEvent(const std::string& name) { LogEvent(name, {}); }

void LocalAnalyticsPlatform::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collectionEnabled) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = UtcNow();
  line["type"] = "event";
  line["name"] = name;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& p : parameters) {
    // Integers are stored as JSON numbers, not quoted text. When two parameters share a name, the
    // later value replaces the earlier one.
    if (const auto* text = std::get_if<std::string>(&p.value))
      values[p.name] = *text;
    else
      values[p.name] = std::get<std::int64_t>(p.value);
  }
  line["parameters"] = std::move(values);
  AppendLine(Dump(line));
}

void LocalAnalyticsPlatform::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["time"] = UtcNow();
  line["type"] = "user_property";
  line["name"] = name;
  line["value"] = value;
  AppendLine(Dump(line));
}

void LocalAnalyticsPlatform::AppendLine(const std::string& line) {
  const std::string path = EventLogPath();
  const std::string text = line + "\n";
  std::string error;
  const std::optional<std::uint64_t> size = Engine::FileSystem::FileSize(path);
  // An empty log is never moved, so a single line longer than the bound is still written. With a
  // bound of 100 and a log of 90 bytes, a text of 10 bytes (line break included) fits, while one
  // of 11 moves the log first.
  if (size && *size > 0 && *size + text.size() > settings.maxEventLogBytes) {
    const std::string older = path + OLDER_SUFFIX;
    if (!Engine::FileSystem::Rename(path, older, &error)) {
      // The log keeps its bound: the line is dropped like one that cannot be written.
      if (!writeFailing)
        Engine::Log::Error(std::string(PREFIX) + "the event log is full and cannot be moved to " + older + " (" +
                           error + ")");
      writeFailing = true;
      return;
    }
    Engine::Log::Info(std::string(PREFIX) + "the event log reached " + std::to_string(*size) + " bytes: moved to " +
                      older + ", a new one begins");
  }
  if (!Engine::FileSystem::AppendToFile(path, text, &error)) {
    if (!writeFailing) Engine::Log::Error(std::string(PREFIX) + "the event log cannot be written (" + error + ")");
    writeFailing = true;
    return;
  }
  // Both failure paths share this flag, so only a completed append lets the next failure be logged
  // again.
  writeFailing = false;
  Engine::FileSystem::SyncPersistentStorage();
}

std::optional<LocalAnalyticsPlatform::Table> LocalAnalyticsPlatform::ReadConfig() const {
  std::string text;
  std::string source;
  // A configured file takes precedence, and its failure does not fall back to the built-in text.
  // Built-in text that is set but empty goes on to ParseConfig and is rejected there, unlike text
  // that is not set.
  if (!settings.remoteConfigPath.empty()) {
    source = settings.remoteConfigPath;
    std::string error;
    if (!Engine::FileSystem::FileExists(source)) {
      Engine::Log::Error(std::string(PREFIX) + "remote configuration file " + source +
                         " does not exist; the fetch fails");
      return std::nullopt;
    }
    std::optional<std::string> read = Engine::FileSystem::ReadTextFile(source, &error);
    if (!read) {
      Engine::Log::Error(std::string(PREFIX) + "remote configuration file " + source + " cannot be read (" + error +
                         "); the fetch fails");
      return std::nullopt;
    }
    text = std::move(*read);
  } else if (settings.remoteConfigText) {
    source = "the built-in remote configuration";
    text = *settings.remoteConfigText;
  } else {
    Engine::Log::Info(std::string(PREFIX) + "no remote configuration is set; the fetch fails as offline");
    return std::nullopt;
  }
  std::string error;
  std::optional<Table> table = ParseConfig(text, &error);
  if (!table) Engine::Log::Error(std::string(PREFIX) + source + " is unusable (" + error + "); the fetch fails");
  return table;
}

void LocalAnalyticsPlatform::FetchRemoteConfig(std::int64_t cacheExpirationSeconds, FetchCallback onComplete) {
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // The steady clock keeps changes of the wall clock out of the age. With an expiration of 3600, a
  // fetch 3599 seconds after the last success reads nothing, and one at 3600 reads again; zero or
  // less reads every time. A failed read leaves `fetched` and `fetchedAt` as they were, so earlier
  // values can still be activated.
  const bool cached =
      fetchedAt && cacheExpirationSeconds > 0 && now - *fetchedAt < static_cast<double>(cacheExpirationSeconds);
  if (!cached) {
    if (std::optional<Table> table = ReadConfig()) {
      fetched = std::move(*table);
      fetchedAt = now;
      lastFetchStatus = Sdk::LastFetchStatus::Success;
    } else {
      lastFetchStatus = Sdk::LastFetchStatus::Failure;
    }
  }
  MainThreadQueue::Post([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

void LocalAnalyticsPlatform::ActivateRemoteConfig(ActivateCallback onComplete) {
  // The tables compare as ordered lists, so the same pairs in another order count as a change.
  // `fetched` is copied, not moved, so activating again without a new fetch finds them equal and
  // reports false. The new values are readable at once, before the completion runs.
  const bool changed = fetchedAt && fetched != active;
  if (changed) active = fetched;
  MainThreadQueue::Post([onComplete = std::move(onComplete), changed] {
    if (onComplete) onComplete(changed);
  });
}

std::vector<std::string> LocalAnalyticsPlatform::RemoteConfigKeys() const {
  std::vector<std::string> keys;
  keys.reserve(active.size());
  for (const auto& [key, value] : active) keys.push_back(key);
  return keys;
}

std::string LocalAnalyticsPlatform::RemoteConfigValue(const std::string& key) const {
  for (const auto& [k, value] : active)
    if (k == key) return value;
  // An empty string is a valid value and is returned; only a key absent from the active table
  // throws, which before the first activation means any key.
  throw std::runtime_error("no remote configuration value for \"" + key + "\"");
}

}  // namespace Sdk
