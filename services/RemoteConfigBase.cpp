/*
 * Turns test group strings into bounded numbers or switches, and packs a list of them into name
 * and value pairs for the virtual SetUserProperty.
 */
#include "services/RemoteConfigBase.h"

#include <cassert>

#include "kit/InvariantNumber.h"

namespace Game {

float RemoteConfigBase::GetFloatFromOption(std::string_view option, float min, float max, float defaultValue) {
  assert(min <= max);
  const auto value = Tavrel::InvariantNumber::TryParseFloat(option);
  // The default is returned unclamped: with a range of 0 to 10, "12.5" gives 10, while "abc" with
  // a default of -1 gives -1.
  if (!value) return defaultValue;
  return *value < min ? min : (*value > max ? max : *value);
}

int RemoteConfigBase::GetIntFromOption(std::string_view option, int min, int max, int defaultValue) {
  assert(min <= max);
  const auto value = Tavrel::InvariantNumber::TryParseInt(option);
  if (!value) return defaultValue;
  return *value < min ? min : (*value > max ? max : *value);
}

bool RemoteConfigBase::GetBoolFromOption(std::string_view option, bool defaultValue) {
  // The match is exact, so "On" or "true" yields the default.
  if (option == "on") return true;
  if (option == "off") return false;
  return defaultValue;
}

void RemoteConfigBase::SetUserProperties(const std::vector<std::string>& values) {
  UserProperties properties;
  properties.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) properties.emplace_back("test_group_" + std::to_string(i), values[i]);
  SetUserProperty(properties);
}

void RemoteConfigBase::SetUserPropertiesNone() { SetUserProperty({{"test_group_none", "true"}}); }

}  // namespace Game
