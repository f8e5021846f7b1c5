/*
 * Turns the game's typed calls into named events with parameters and passes them to the shared
 * FirebaseWrapper, which must not be null because no method checks it. Fractional numbers first go
 * through the static converters, which all end in Saturate, so an odd reading still gives a valid
 * int. OnException also splits a trace into lines, sends the first few as parameters and logs them
 * all. No state is kept between calls.
 */
#include "services/analytics/AnalyticsService.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "kit/InvariantNumber.h"

namespace Game {

namespace {

using Param = Tavrel::FirebaseWrapper::Param;
using EventType = Tavrel::FirebaseWrapper::EventType;

// NaN is tested first because it fails both comparisons below and would reach the cast. The limits
// are tested before the cast because converting a double outside the int range is undefined
// behaviour; 3e9, for example, returns 2147483647.
int Saturate(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

AnalyticsService::AnalyticsService(std::shared_ptr<Tavrel::FirebaseWrapper> firebase) : firebase(std::move(firebase)) {}

// nearbyint follows the current floating-point rounding mode, which by default sends halves to the
// even neighbour: 2.5 gives 2 and 3.5 gives 4.
int AnalyticsService::RoundToInt(double value) { return Saturate(std::nearbyint(value)); }

int AnalyticsService::TruncateToInt(double value) { return Saturate(std::trunc(value)); }

// A value of 0.0123 becomes 12300. The result saturates from about 2147.48 currency units upward.
int AnalyticsService::RevenueToMicros(double value) { return RoundToInt(value * 1000000.0); }

void AnalyticsService::SendLevelStartEvent(int levelIndex) {
  Engine::Log::Info("Firebase LevelStart index:" + std::to_string(levelIndex));
  firebase->AddEvent(EventType::LevelStart, {Param(Param::Type::Index, levelIndex)});
}

void AnalyticsService::SendLevelFailedEvent(int levelIndex) {
  Engine::Log::Info("Firebase LevelFailed  index:" + std::to_string(levelIndex));
  firebase->AddEvent("level_failed", {Param(Param::Type::Index, levelIndex)});
}

void AnalyticsService::SendLevelCompleteData(int levelIndex, float completionTime, float fps) {
  Engine::Log::Info("Firebase LevelEnd index:" + std::to_string(levelIndex) +
                    " time:" + Tavrel::InvariantNumber::FormatFloat(completionTime) +
                    " fps:" + Tavrel::InvariantNumber::FormatFloat(fps));
  // The product in float, as the time arrives: 12.3456 s gives 12345 ms.
  const float milliseconds = completionTime * 1000.0f;
  firebase->AddEvent(EventType::LevelEnd,
                     {Param(Param::Type::Index, levelIndex), Param("complete_time", TruncateToInt(milliseconds)),
                      Param("avg_fps", RoundToInt(fps))});
}

void AnalyticsService::OnAdRevenue(const std::string& placement, double value) {
  firebase->AddEvent("tr_ad_revenue", {Param("placement", placement), Param("value", RevenueToMicros(value))});
}

void AnalyticsService::OnAdShow(const std::string& placement) {
  firebase->AddEvent("ad_start", {Param("placement", placement)});
}

void AnalyticsService::OnAdComplete(const std::string& placement) {
  firebase->AddEvent("ad_complete", {Param("placement", placement)});
}

// The map iterates in ascending key order, which fixes the order of the properties. An empty map
// still makes the call, with an empty list.
void AnalyticsService::UserInfo(const TestGroups& testGroups) {
  std::vector<std::pair<std::string, std::string>> properties;
  for (const auto& [index, value] : testGroups) properties.emplace_back("test_group_" + std::to_string(index), value);
  firebase->SetUserProperty(std::move(properties));
}

void AnalyticsService::PurchaseGun(int gunId) { firebase->AddEvent("purchase_gun", {Param("gun_id", gunId)}); }

void AnalyticsService::OnError(const std::string& message) { firebase->AddErrorEvent(message); }

void AnalyticsService::OnException(const std::string& message, const std::string& trace) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits on '\n' only. An empty trace still gives one empty line, so "trace1" is always sent,
  // and a trailing newline adds an empty last line.
  while (true) {
    const std::size_t end = trace.find('\n', start);
    lines.push_back(trace.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  static const char* const TRACE_NAMES[] = {"trace1", "trace2", "trace3", "trace4"};
  // A shorter trace sends fewer parameters: two lines give "trace1" and "trace2" and no empty
  // fillers.
  const std::size_t n = lines.size() < 4 ? lines.size() : 4;
  std::vector<Param> parameters;
  parameters.reserve(n + 1);
  parameters.emplace_back("message", message);
  for (std::size_t i = 0; i < n; ++i) parameters.emplace_back(TRACE_NAMES[i], lines[i]);

  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\n-------\n";
    joined += lines[i];
  }
  Engine::Log::Error("Send Exception to Firebase: message: " + message + ", traceLines: " + joined);
  firebase->AddEvent("tr_exception", std::move(parameters));
}

}  // namespace Game
