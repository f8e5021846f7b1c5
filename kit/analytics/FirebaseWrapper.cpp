/*
 * Connects the game to an analytics and remote configuration platform through a chain of
 * callbacks: dependency check, fetch, start of analytics, activation, then a copy of the values
 * into memory and a cache file. Events go through one queue, which empties only when analytics is
 * ready and user properties have been set, with the properties sent first. GetConfig reads the
 * copy in memory and never asks the platform. In China, or when the first platform call throws,
 * the chain is skipped and the configuration counts as ready with whatever values it holds.
 */
#include "kit/analytics/FirebaseWrapper.h"

#include <cctype>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "kit/InvariantNumber.h"
#include "kit/SaveDataPathUtil.h"

namespace Tavrel {

namespace {

std::string RealTime() { return InvariantNumber::FormatFloat(Engine::Time::RealtimeSinceStartup()); }

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which
  // bytes above 127 are where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void LogException(const std::exception& e, const char* where) { Engine::Log::Exception(e.what(), where); }

// An optional sign and decimal digits with white space around them, as a 64-bit integer.
std::optional<std::int64_t> ParseInt64(std::string_view text) {
  // A fixed set of characters, so the result does not depend on the current locale.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blank text and a lone sign both end here and are not read as 0.
  if (text.empty()) return std::nullopt;
  // Accumulate as a negative number, whose range is one larger.
  constexpr std::int64_t MIN = INT64_MIN;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Checked before multiplying, since signed overflow is undefined. At -922337203685477580 a
    // further digit 8 passes and gives exactly INT64_MIN, while 9 is rejected.
    if (value < (MIN + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (!negative) {
    // INT64_MIN has no positive counterpart, so 9223372036854775808 without a minus sign is out of
    // range.
    if (value == MIN) return std::nullopt;
    value = -value;
  }
  return value;
}

}  // namespace

// --- Param ---

std::string FirebaseWrapper::Param::Normalize(std::optional<std::string_view> value) {
  if (!value) return {};
  return CutToUtf16Units(*value, MAX_PARAMETER_LENGTH);
}

// Keeps the longest start of the text that fits in maxUnits UTF-16 units without splitting a
// character. With a limit of 2, the letter a followed by an emoji gives just the letter, because
// the emoji needs 2 more units and 1 is left.
std::string FirebaseWrapper::CutToUtf16Units(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length of a well-formed UTF-8 sequence; a stray byte counts as one unit of its own.
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
      length = 4;
    else if (lead >= 0xE0)
      length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
      length = 2;
    if (length > 1) {
      // A sequence cut off by the end of the text is malformed too; testing this first keeps the
      // loop from reading past the end.
      bool wellFormed = i + length <= text.size();
      for (std::size_t k = 1; wellFormed && k < length; ++k)
        wellFormed = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
      // Only the lead byte is taken as one unit; the bytes after it are judged afresh in the next
      // rounds.
      if (!wellFormed) length = 1;
    }
    const std::size_t needed = length == 4 ? 2 : 1;  // outside the basic plane: a surrogate pair
    if (units + needed > maxUnits) return std::string(text.substr(0, i));
    units += needed;
    i += length;
  }
  return std::string(text);
}

// --- construction and start ---

FirebaseWrapper::FirebaseWrapper(std::shared_ptr<Sdk::IAnalyticsPlatform> platform,
                                 std::shared_ptr<FileWriter> fileWriter, std::string remoteConfigCachePath)
    : platform(std::move(platform)),
      remoteConfigCachePath(remoteConfigCachePath.empty() ? DefaultCachePath() : std::move(remoteConfigCachePath)),
      fileWriter(std::move(fileWriter)),
      localeSource(&FirebaseWrapper::DeviceLocale) {
  Engine::Log::Info("FirebaseManager() time=" + RealTime());
}

std::string FirebaseWrapper::DefaultCachePath() { return SaveDataPathUtil::MakeFullPath(CACHE_FILE_NAME); }

FirebaseWrapper::Locale FirebaseWrapper::DeviceLocale() {
  Locale locale;
  locale.regionCode = Engine::Application::Region();
  locale.regionThreeLetterCode = Engine::Application::RegionThreeLetterCode();
  locale.regionDisplayName = Engine::Application::RegionDisplayName();
  locale.systemLanguage = Engine::Application::SystemLanguage();
  return locale;
}

// The region decides when either code is known, and the language is only a fallback: a device with
// region US and Chinese as its language is not in China.
bool FirebaseWrapper::IsInChina(const Locale& locale) {
  if (!locale.regionCode.empty() || !locale.regionThreeLetterCode.empty()) {
    Engine::Log::Info("\tRegion: " + locale.regionDisplayName);
    return Lower(locale.regionThreeLetterCode) == "chn" || Lower(locale.regionCode) == "cn";
  }
  return locale.systemLanguage == "Chinese" || locale.systemLanguage == "ChineseSimplified";
}

void FirebaseWrapper::Initialize(bool forced) {
  // Stored before the platform is called, because the fetch reads it later from a callback.
  fetchForced = forced;
  if (IsInChina(localeSource ? localeSource() : DeviceLocale())) {
    Engine::Log::Info("FirebaseManager() IsInChina() == true. skip all.");
    SettleWithoutService();
  } else {
    try {
      // The weak pointer expires with `lifetime`, so a callback that arrives after the wrapper is
      // gone returns without touching `this`. The later steps of the chain guard themselves the
      // same way.
      platform->CheckAndFixDependencies([this, alive = std::weak_ptr<int>(lifetime)](Sdk::DependencyStatus status) {
        if (!alive.expired()) OnDependencyChecked(status);
      });
    } catch (const std::exception& e) {
      LogException(e, "FirebaseWrapper.Initialize");
      SettleWithoutService();
    }
  }
  // Milliseconds since the engine started, rounded: 2.5 s is sent as 2500.
  const auto bootTime =
      static_cast<int>(std::lround(static_cast<double>(Engine::Time::RealtimeSinceStartup()) * 1000.0));
  // Added last, so Enqueue sees the outcome of the branches above: once the service has been
  // skipped and analytics is not ready, the event is dropped, not kept in a queue that nobody
  // empties.
  AddEvent(EventType::AppOpen, {Param("boot_time", bootTime)});
}

// Ends both waits without a platform. The configuration is declared ready though nothing was
// fetched, so the GetConfig variants with a default return it for missing keys.
// onRemoteConfigFetched is not called on this path.
void FirebaseWrapper::SettleWithoutService() {
  analyticsInitializing = false;
  remoteConfigInitializing = false;
  remoteConfigReady = true;
}

void FirebaseWrapper::OnDependencyChecked(Sdk::DependencyStatus status) {
  Engine::Log::Info("FirebaseApp.CheckAndFixDependenciesAsync End: time=" + RealTime() +
                    " Status=" + Sdk::DependencyStatusName(status));
  analyticsInitializing = false;
  if (status != Sdk::DependencyStatus::Available) {
    Engine::Log::Error(std::string("Firebase Dependencies error: ") + Sdk::DependencyStatusName(status));
    return;
  }
  try {
    FetchRemoteConfig();
  } catch (const std::exception& e) {
    LogException(e, "FirebaseWrapper dependency check completion");
    // The exception stops here instead of reaching the platform that made the callback. Both waits
    // end, while remoteConfigReady keeps its value.
    analyticsInitializing = false;
    remoteConfigInitializing = false;
  }
}

void FirebaseWrapper::FetchRemoteConfig() {
  Engine::Log::Info("FirebaseRemoteConfig Fetch Start: time=" + RealTime());
  // A forced fetch passes an expiry of 0, so values fetched earlier count as stale however recent
  // they are.
  platform->FetchRemoteConfig(fetchForced ? 0 : CACHE_EXPIRATION_SECONDS, [this, alive = std::weak_ptr<int>(lifetime)] {
    if (alive.expired()) return;
    try {
      OnFetched();
    } catch (const std::exception& e) {
      LogException(e, "FirebaseWrapper fetch completion");
      analyticsInitializing = false;
      remoteConfigInitializing = false;
    }
  });
}

void FirebaseWrapper::OnFetched() {
  // Analytics does not depend on the configuration, so it starts whatever the fetch status is.
  StartAnalytics();
  // The completion callback carries no result, so the outcome has to be asked for.
  const Sdk::LastFetchStatus status = platform->LastFetchStatus();
  Engine::Log::Info("FirebaseRemoteConfig Fetched: time=" + RealTime() + " status=" + Sdk::LastFetchStatusName(status));
  if (status != Sdk::LastFetchStatus::Success) {
    // No data means the present configuration stays untouched, but the user's callback still runs.
    OnRemoteConfigFixed(std::nullopt);
    return;
  }
  // Fetched values can be read only after activation, so the keys are collected in its callback.
  platform->ActivateRemoteConfig([this, alive = std::weak_ptr<int>(lifetime)](bool result) {
    if (alive.expired()) return;
    try {
      OnActivated(result);
    } catch (const std::exception& e) {
      LogException(e, "FirebaseWrapper activation completion");
      analyticsInitializing = false;
      remoteConfigInitializing = false;
    }
  });
}

void FirebaseWrapper::OnActivated(bool result) {
  // The result is only logged; the keys are read even when it is false, as activation also reports
  // false when there was nothing new to activate.
  Engine::Log::Info("FirebaseRemoteConfig Activated: time=" + RealTime() + " result=" + (result ? "True" : "False"));
  remoteConfigInitializing = false;
  remoteConfigReady = true;
  ConfigData data;
  Engine::Log::Info("Firebase RemoteConfig Fetched.");
  for (const std::string& key : platform->RemoteConfigKeys()) {
    // Caught per key, so one unreadable value costs only its own entry and the rest still arrive.
    try {
      data.items.push_back({key, platform->RemoteConfigValue(key)});
    } catch (const std::exception& e) {
      LogException(e, "FirebaseWrapper reading the remote configuration");
    }
  }
  OnRemoteConfigFixed(std::move(data));
}

void FirebaseWrapper::StartAnalytics() {
  platform->SetAnalyticsCollectionEnabled(true);
  // Must be set before TrySend, which returns at once while analytics is not ready; this call
  // releases the events queued so far.
  analyticsReady = true;
  TrySend();
}

void FirebaseWrapper::OnRemoteConfigFixed(std::optional<ConfigData> data) {
  if (data) {
    ApplyConfig(*data);
    remoteConfigReady = true;
  }
  // Called after ApplyConfig, so a handler that reads GetConfig already gets the new values. It
  // also runs when the fetch failed.
  if (onRemoteConfigFetched) onRemoteConfigFetched();
  remoteConfigInitializing = false;
}

// Replaces the whole configuration, so keys absent from the new data disappear. `config` keeps the
// order of arrival and `configIndex` maps each key to its position there; the two must change
// together. For a=1, b=2, a=3 the result is a=3, b=2 with positions 0 and 1.
void FirebaseWrapper::ApplyConfig(const ConfigData& data) {
  config.clear();
  configIndex.clear();
  for (const ConfigDataItem& item : data.items) {
    if (auto it = configIndex.find(item.key); it != configIndex.end()) {
      config[it->second].stringValue = item.stringValue;
    } else {
      // The size before the push is the position the new item gets. Positions stay valid when the
      // vector grows, which pointers would not.
      configIndex.emplace(item.key, config.size());
      config.push_back(item);
    }
  }
  Engine::Log::Info(DumpText(config));
  ConfigData cache;
  // Taken from `config` and not from `data`, so repeated keys are already merged in the file.
  cache.items = config;
  // Without a writer the configuration lives in memory only.
  if (!fileWriter) return;
  // The completion handler captures nothing, so it may run after the wrapper has been destroyed.
  fileWriter->SaveAsync(remoteConfigCachePath, CacheText(cache), [](const std::optional<FileWriter::Error>& error) {
    if (error) Engine::Log::Exception(error->type + ": " + error->message, "FirebaseWrapper cache write");
  });
}

std::string FirebaseWrapper::DumpText(const std::vector<ConfigDataItem>& items) {
  std::string text = "[Fireabse.RemoteConfig]\n";
  for (const ConfigDataItem& item : items) {
    std::string value = CutToUtf16Units(item.stringValue, MAX_DUMP_VALUE_LENGTH);
    // The cut returns either the full text or a shorter one, so comparing byte lengths is enough
    // to tell whether something was left out.
    if (value.size() < item.stringValue.size()) value += "...";
    text += "\t" + item.key + " = " + value + "\n";
  }
  return text;
}

std::string FirebaseWrapper::CacheText(const ConfigData& data) {
  // The ordered variant writes members in the order they are added here; the plain json type would
  // sort them by name.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["overrideEnabled"] = data.overrideEnabled;
  json["items"] = nlohmann::ordered_json::array();
  for (const ConfigDataItem& item : data.items) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["key"] = item.key;
    entry["stringValue"] = item.stringValue;
    json["items"].push_back(std::move(entry));
  }
  // Indented by 4 spaces, with non-ASCII text left unescaped. The replace handler substitutes
  // invalid UTF-8, where the default one would throw and lose the whole cache over one bad value.
  return json.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// --- events ---

void FirebaseWrapper::AddEvent(EventType eventType, std::vector<Param> parameters) {
  Enqueue(Event{eventType, {}, std::move(parameters)});
}

void FirebaseWrapper::AddEvent(const std::string& customEventName, std::vector<Param> parameters) {
  Enqueue(Event{EventType::Custom, customEventName, std::move(parameters)});
}

void FirebaseWrapper::AddErrorEvent(const std::string& message) { AddEvent("tr_error", {Param("arg", message)}); }

void FirebaseWrapper::SetUserProperty(std::vector<std::pair<std::string, std::string>> properties) {
  // A new object instead of a change to the old one, so the mark for having been sent starts
  // afresh. Even an empty list counts as set and lets queued events go out.
  userProperty = std::make_shared<UserProperty>();
  userProperty->pairs = std::move(properties);
  TrySend();
}

void FirebaseWrapper::Enqueue(Event event) {
  // With analytics neither starting nor ready, the event is dropped, so the queue cannot grow
  // without end when there is no service.
  if (!analyticsInitializing && !analyticsReady) return;
  eventQueue.push_back(std::move(event));
  TrySend();
}

void FirebaseWrapper::TrySend() {
  // Both conditions are needed, and either may come true last, so StartAnalytics, SetUserProperty
  // and Enqueue all call this.
  if (!analyticsReady || !userProperty) return;
  // Properties go before the events, so that the events are logged with the user already
  // described.
  if (!userProperty->Sent) SendUserProperty();
  while (!eventQueue.empty()) {
    // Taken off the queue before it is sent: if the platform throws, this event is lost and not
    // repeated, while those behind it wait for the next call.
    Event event = std::move(eventQueue.front());
    eventQueue.pop_front();
    SendEvent(event);
  }
}

void FirebaseWrapper::SendUserProperty() {
  std::string text = "[FirebaseManager.UserProperty.Send]\n";
  for (const auto& [key, value] : userProperty->pairs) {
    platform->SetUserProperty(key, value);
    text += "\t" + key + " = " + value + "\n";
  }
  // Marked only after the last pair, so an exception midway makes the next TrySend send all pairs
  // again.
  userProperty->Sent = true;
  Engine::Log::Info(text);
}

void FirebaseWrapper::SendEvent(const Event& event) {
  std::string name;
  switch (event.type) {
    case EventType::AppOpen: name = Sdk::IAnalyticsPlatform::EVENT_APP_OPEN; break;
    case EventType::LevelStart: name = Sdk::IAnalyticsPlatform::EVENT_LEVEL_START; break;
    case EventType::LevelEnd: name = Sdk::IAnalyticsPlatform::EVENT_LEVEL_END; break;
    case EventType::Custom: name = event.customName; break;
  }
  // Events without parameters use the platform's shorter overload.
  if (event.parameters.empty()) {
    platform->LogEvent(name);
    return;
  }
  std::vector<Sdk::AnalyticsParameter> parameters;
  parameters.reserve(event.parameters.size());
  for (const Param& p : event.parameters) {
    Sdk::AnalyticsParameter out;
    switch (p.type) {
      case Param::Type::LevelName: out.name = Sdk::IAnalyticsPlatform::PARAMETER_LEVEL_NAME; break;
      case Param::Type::Index: out.name = Sdk::IAnalyticsPlatform::PARAMETER_INDEX; break;
      case Param::Type::Custom: out.name = p.customName; break;
    }
    // A parameter holds either text or a number; the presence of text decides, and an empty string
    // still counts as text. Numbers are widened to the platform's 64-bit type.
    if (p.stringValue)
      out.value = *p.stringValue;
    else
      out.value = static_cast<std::int64_t>(p.intValue);
    parameters.push_back(std::move(out));
  }
  platform->LogEvent(name, parameters);
}

// --- configuration ---

const FirebaseWrapper::ConfigDataItem* FirebaseWrapper::Find(const std::string& key) const {
  // The result points into `config`, so it is valid only until the next ApplyConfig.
  const auto it = configIndex.find(key);
  return it == configIndex.end() ? nullptr : &config[it->second];
}

bool FirebaseWrapper::GetConfig(const std::string& key, std::string& value) const {
  // Cleared first, so a missing key never leaves the caller's old text behind.
  value.clear();
  const ConfigDataItem* item = Find(key);
  if (!item) return false;
  value = item->stringValue;
  return true;
}

// Accepts only true and false, in any letter case. TRUE gives true, while 1 counts as unreadable,
// so GetConfigBool returns its default for it.
bool FirebaseWrapper::GetConfig(const std::string& key, bool& value) const {
  value = false;
  const ConfigDataItem* item = Find(key);
  if (!item) return false;
  const std::string lower = Lower(item->stringValue);
  if (lower == "true") {
    value = true;
    return true;
  }
  return lower == "false";
}

// The result says whether the key exists, not whether its text is a number: abc gives true with
// value 0, so GetConfigInt returns 0 and not its default. The float overload works the same way.
bool FirebaseWrapper::GetConfig(const std::string& key, int& value) const {
  value = 0;
  const ConfigDataItem* item = Find(key);
  if (!item) return false;
  if (const auto parsed = ParseInt64(item->stringValue)) {
    // Clamped, not wrapped: 3000000000 must not come out as a negative number.
    value = Engine::Saturating::Narrow(*parsed);
    if (value != *parsed)
      Engine::Log::Warning("FirebaseManager.GetConfig: " + key + " = " + std::to_string(*parsed) +
                           " is outside the 32-bit range; " + std::to_string(value) + " is used");
  }
  return true;
}

bool FirebaseWrapper::GetConfig(const std::string& key, float& value) const {
  value = 0;
  const ConfigDataItem* item = Find(key);
  if (!item) return false;
  if (const auto parsed = InvariantNumber::TryParseFloat(item->stringValue)) value = *parsed;
  return true;
}

bool FirebaseWrapper::GetConfigBool(const std::string& key, bool defaultValue) const {
  // Needs no initial value: GetConfig writes it on every path before it is read. The same holds
  // for the int and float variants.
  bool value;
  return GetConfig(key, value) ? value : defaultValue;
}

int FirebaseWrapper::GetConfigInt(const std::string& key, int defaultValue) const {
  int value;
  return GetConfig(key, value) ? value : defaultValue;
}

float FirebaseWrapper::GetConfigFloat(const std::string& key, float defaultValue) const {
  float value;
  return GetConfig(key, value) ? value : defaultValue;
}

std::string FirebaseWrapper::GetConfigString(const std::string& key, const std::string& defaultValue) const {
  std::string value;
  return GetConfig(key, value) ? value : defaultValue;
}

// --- cache file ---

namespace {

// Storage is synchronised only after a successful removal, since a failed one changed nothing that
// would need saving.
void DeleteFile(const std::string& path) {
  if (!Engine::FileSystem::RemoveFile(path))
    Engine::Log::Exception("IOException: " + path + " cannot be deleted", "FirebaseWrapper.DeleteCache");
  else
    Engine::FileSystem::SyncPersistentStorage();
}

}  // namespace

// Removes only the file; the values already in memory stay readable through GetConfig.
void FirebaseWrapper::DeleteCache() const { DeleteFile(remoteConfigCachePath); }

// Works on the default location, whatever path a wrapper was constructed with.
void FirebaseWrapper::DeleteCacheDefaultPath() { DeleteFile(DefaultCachePath()); }

}  // namespace Tavrel
