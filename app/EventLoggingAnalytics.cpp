/*
 * Both LogEvent overloads pass the event to the wrapped platform first and then to Record, which
 * writes it only while collection is enabled. That flag starts false, so events logged before
 * SetAnalyticsCollectionEnabled(true) are still forwarded but leave no line in the log.
 */
#include "app/EventLoggingAnalytics.h"

#include "game/dev/EventLog.h"

namespace App {

void EventLoggingAnalytics::LogEvent(const std::string& name) {
  inner->LogEvent(name);
  Record(name, {});
}

void EventLoggingAnalytics::LogEvent(const std::string& name, const std::vector<Sdk::AnalyticsParameter>& parameters) {
  inner->LogEvent(name, parameters);
  Record(name, parameters);
}

void EventLoggingAnalytics::Record(const std::string& name,
                                   const std::vector<Sdk::AnalyticsParameter>& parameters) const {
  if (!collecting) return;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  fields["name"] = name;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  // A parameter name that occurs twice keeps its last value.
  for (const auto& p : parameters) {
    if (const auto* text = std::get_if<std::string>(&p.value))
      values[p.name] = *text;
    else
      values[p.name] = std::get<std::int64_t>(p.value);
  }
  fields["parameters"] = values;
  // rfind from position 0 can match only at the start: "ad_show" counts as an ad, "load_ad_x" does
  // not.
  const bool ad = name.rfind("ad_", 0) == 0 || name.rfind("tr_ad", 0) == 0;
  Game::EventLog::Write(ad ? "Ad" : "Analytics", fields);
}

}  // namespace App
