/*
 * Imitates an analytics and remote-config service whose answers come only when released. The
 * dependency check, fetch and activation each put a closure in one queue, and ReleaseNext runs the
 * oldest. Config values move in two steps, from remote to fetched when a fetch completes and from
 * fetched to active when an activation does; reads see only the active ones. Events and user
 * properties share one list, which keeps their order.
 */
#include "sdk/analytics/FakeAnalyticsPlatform.h"

#include <stdexcept>

namespace Sdk {

std::vector<FakeAnalyticsPlatform::Completion> FakeAnalyticsPlatform::Pending() const {
  std::vector<Completion> kinds;
  for (const Held& h : held) kinds.push_back(h.kind);
  return kinds;
}

bool FakeAnalyticsPlatform::ReleaseNext() {
  if (held.empty()) return false;
  // Taken out of the queue before it runs, so a completion may start further requests, which line
  // up behind those already waiting.
  Held next = std::move(held.front());
  held.pop_front();
  next.run();
  return true;
}

// Also runs what the completions themselves queue, and counts it; a chain that keeps queuing more
// would not end.
int FakeAnalyticsPlatform::ReleaseAll() {
  int ran = 0;
  while (ReleaseNext()) ++ran;
  return ran;
}

std::vector<std::string> FakeAnalyticsPlatform::EventNames() const {
  std::vector<std::string> names;
  for (const Sent& s : sent)
    if (s.kind == Sent::Kind::Event) names.push_back(s.name);
  return names;
}

std::vector<std::pair<std::string, std::string>> FakeAnalyticsPlatform::UserProperties() const {
  std::vector<std::pair<std::string, std::string>> properties;
  for (const Sent& s : sent)
    if (s.kind == Sent::Kind::UserProperty) properties.emplace_back(s.name, s.value);
  return properties;
}

void FakeAnalyticsPlatform::CheckAndFixDependencies(DependencyCallback onComplete) {
  // Thrown before anything is counted or held, so a check that cannot start leaves no trace.
  if (throwOnDependencyCheck) throw std::runtime_error("the dependency check cannot start");
  ++dependencyChecks;
  // The status is read on release, so a test can still change it after the request.
  held.push_back({Completion::DependencyCheck, [this, onComplete = std::move(onComplete)] {
                    if (onComplete) onComplete(dependencyStatus);
                  }});
}

void FakeAnalyticsPlatform::LogEvent(const std::string& name) {
  // An event sent while collection is off is still recorded; the counter shows that it happened.
  if (!collectionEnabled) ++eventsWhileDisabled;
  // The true marks the overload without parameters, which sets it apart from a call with an empty
  // list.
  sent.push_back({Sent::Kind::Event, name, {}, true, {}});
}

void FakeAnalyticsPlatform::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collectionEnabled) ++eventsWhileDisabled;
  sent.push_back({Sent::Kind::Event, name, parameters, false, {}});
}

void FakeAnalyticsPlatform::SetUserProperty(const std::string& name, const std::string& value) {
  sent.push_back({Sent::Kind::UserProperty, name, {}, false, value});
}

void FakeAnalyticsPlatform::FetchRemoteConfig(std::int64_t cacheExpirationSeconds, FetchCallback onComplete) {
  if (throwOnFetch) throw std::runtime_error("the fetch cannot start");
  fetchCacheExpirations.push_back(cacheExpirationSeconds);
  held.push_back({Completion::Fetch, [this, onComplete = std::move(onComplete)] {
                    lastFetchStatus = fetchStatus;
                    // A failed fetch keeps the values of the last good one. Status and values are
                    // both in place before the callback, which may read them or activate at once.
                    if (fetchStatus == Sdk::LastFetchStatus::Success) fetched = remoteValues;
                    if (onComplete) onComplete();
                  }});
}

void FakeAnalyticsPlatform::ActivateRemoteConfig(ActivateCallback onComplete) {
  ++activations;
  held.push_back({Completion::Activate, [this, onComplete = std::move(onComplete)] {
                    // The copy is made whatever activateResult says. If a value goes from 1 to 2
                    // remotely, reads still give 1 after the fetch and give 2 only from here on.
                    active = fetched;
                    if (onComplete) onComplete(activateResult);
                  }});
}

std::vector<std::string> FakeAnalyticsPlatform::RemoteConfigKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : active) keys.push_back(key);
  return keys;
}

std::string FakeAnalyticsPlatform::RemoteConfigValue(const std::string& key) const {
  // Checked before the lookup, so a key that RemoteConfigKeys lists can still throw when read.
  if (unreadableKeys.count(key)) throw std::runtime_error("the value of \"" + key + "\" cannot be read");
  for (const auto& [k, value] : active)
    if (k == key) return value;
  throw std::runtime_error("no value for \"" + key + "\"");
}

}  // namespace Sdk
