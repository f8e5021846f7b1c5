#pragma once
// RemoteConfigBase: a base for remote-configuration classes. It reads options of test group
// strings (numbers in the invariant form on every host) and reports the test group strings as
// analytics user properties through SetUserProperty, which the concrete class sends on.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

class RemoteConfigBase {
 public:
  using UserProperties = std::vector<std::pair<std::string, std::string>>;

  virtual ~RemoteConfigBase() = default;

  /// The option as a float clamped to [min, max]; `defaultValue` (as it is) when the option is
  /// empty or not a number. `min` must not exceed `max`.
  static float GetFloatFromOption(std::string_view option, float min, float max, float defaultValue);
  /// The same for integers.
  static int GetIntFromOption(std::string_view option, int min, int max, int defaultValue);
  /// "on" true, "off" false, anything else `defaultValue`.
  static bool GetBoolFromOption(std::string_view option, bool defaultValue);

  /// Sends "test_group_0", "test_group_1", ... = each value in order, in one SetUserProperty.
  void SetUserProperties(const std::vector<std::string>& values);
  /// Sends "test_group_none" = "true".
  void SetUserPropertiesNone();

 protected:
  /// Hands a set of user properties to the analytics service, in order.
  virtual void SetUserProperty(const UserProperties& properties) = 0;
};

}  // namespace Game
