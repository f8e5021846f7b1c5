#pragma once
// ABTestGroup: the player's A/B test group. It holds the eight test group strings assigned from
// the remote configuration ("TestGroup1" to "TestGroup8") and the eight tunable properties they
// set. The string of index i carries an option for the property of index i only, written as
// the property's name, an underscore and the option ("GunBackMovePower_0.15" in test group 3).
// Any other string, the empty one included, carries no option, and the property keeps its
// value (the default, unless set before).
//
// Stored (save file "velmorant-abtest"): `version` and `testGroupValues` only, as
// {"version":"0.1.0","testGroupValues":["",...]}. Main thread only.
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/ABTestGroupAttribute.h"
#include "kit/InvariantNumber.h"

namespace Game::Data {

class ABTestGroup {
 public:
  enum class PropertyType : std::int32_t { Bool = 0, Int = 1, Float = 2, String = 3, Enumeration = 4 };

  /// The values a number property is used with, bounds included; the whole range of its type
  /// when not narrowed.
  struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool Contains(double value) const { return value >= min && value <= max; }
    /// For a float property: the bounds as the floats nearest them (0.3 is 0.3f, a little more).
    bool Contains(float value) const { return value >= static_cast<float>(min) && value <= static_cast<float>(max); }
  };

  /// One attributed property: its name, its test group and how it reads and takes values.
  struct Property {
    std::string name;
    ABTestGroupAttribute attribute;
    PropertyType type;
    /// For int and float properties: an option outside it is clamped into it (logged).
    Range range;
    /// The value as GetABTestText shows it.
    std::function<std::string(const ABTestGroup&)> valueText;
    /// Sets the property from an option by the rule of its type (see ApplyOption).
    std::function<void(ABTestGroup&, std::string_view option)> apply;
  };

  /// The eight defaults (AbTestDefault); no version, no test group.
  ABTestGroup();
  virtual ~ABTestGroup() = default;
  ABTestGroup(const ABTestGroup&) = default;
  ABTestGroup& operator=(const ABTestGroup&) = default;

  // The tunable properties, in declaration order (index in brackets).
  /// [1] Name of the level bundle.
  const std::string& LevelBundle() const { return levelBundle; }
  /// [2] Pistol shot power pattern.
  int GunParameterPattern() const { return gunParameterPattern; }
  /// [3] Recoil modifier when the recoil pushes the gun backwards.
  float GunBackMovePower() const { return gunBackMovePower; }
  /// [4] Camera zoom range, "x,y" (see ABTestExtension::GetZoomRange).
  const std::string& ZoomRange() const { return zoomRange; }
  /// [5] Bounce power off the road.
  float Bounce() const { return bounce; }
  /// [6] Camera smoothing time, seconds.
  float CameraSmoothTime() const { return cameraSmoothTime; }
  /// [7] Unlock levels of guns 1 to 3, "a-b-c" (see ABTestExtension::GetUnlockLevels).
  const std::string& GunUnlockLevels() const { return gunUnlockLevels; }
  /// [8] Camera zoom speed.
  float CameraZoomSpeed() const { return cameraZoomSpeed; }

  /// Application version at the last save.
  std::string version;
  /// The assigned test group strings; entry i - 1 belongs to index i. Empty: no group.
  std::vector<std::string> testGroupValues;

  /// The attributed properties, in declaration order.
  static const std::vector<Property>& abTestProperties();
  /// Property name -> test group index.
  static const std::map<std::string, int>& testGroupIndices();
  /// Number of attributed properties (8).
  static int TestGroupCount();

  /// A group is assigned: testGroupValues is not empty.
  bool TestGroupAssigned() const { return !testGroupValues.empty(); }

  /// Sets every tunable property from its option, keeping the current value when there is none
  /// or it does not parse. Applying the same group twice gives the same values.
  void InitializeValues();
  void AssignTestGroupValues(std::vector<std::string> values) { testGroupValues = std::move(values); }
  /// TestGroupCount() empty strings: assigned, with no option anywhere.
  void AssignTestGroupValuesEmpty();
  /// Entry index - 1 when there is one; nothing otherwise (index from 1).
  std::optional<std::string> GetTestGroupValue(int index) const;
  /// The option that the test group string of `index` carries for `propertyName`: the text after
  /// the name and an underscore, or "" when the string does not start with them.
  std::string GetOption(const std::string& propertyName, int index) const;

  /// The ranges in which the number properties are used, chosen so that every level can be
  /// cleared or failed and the gun comes on screen: the recoil's back share up to 0.3 (from 0.4
  /// on the bot leaves levels without progress for a minute and clears fewer), the bounce from
  /// nothing to full strength, up to half a second of camera smoothing, a zoom of at least half
  /// a unit a second.
  static constexpr Range GUN_BACK_MOVE_POWER_RANGE{0.0, 0.3};
  static constexpr Range BOUNCE_RANGE{0.0, 1.0};
  static constexpr Range CAMERA_SMOOTH_TIME_RANGE{0.0, 0.5};
  static constexpr Range CAMERA_ZOOM_SPEED_RANGE{0.5, 100.0};

  /// Sets a number property from an option as InitializeValues does: an option that does not
  /// read as a (finite) number leaves it unchanged, one outside `range` is clamped into it;
  /// either is logged in one line naming the property. True when the option was used.
  template <class T>
  static bool ApplyNumberOption(const std::string& name, T& value, std::string_view option, const Range& range);

  /// The rules by which an option sets a value (empty or unparseable: unchanged):
  /// bool "on"/"off"; int and enumerations an integer; float an invariant number (finite);
  /// string any non-empty text.
  template <class T>
  static void ApplyOption(T& value, std::string_view option);

  /// {"version":...,"testGroupValues":[...]}, compact.
  nlohmann::ordered_json ToJson() const;
  /// Reads the stored members; missing keys keep the defaults, null entries of testGroupValues
  /// read as "". Nothing (with `error` set) when the document is not such an object.
  static std::optional<ABTestGroup> FromJson(const nlohmann::ordered_json& json, std::string* error = nullptr);

 protected:
  std::string levelBundle;
  int gunParameterPattern;
  float gunBackMovePower;
  std::string zoomRange;
  float bounce;
  float cameraSmoothTime;
  std::string gunUnlockLevels;
  float cameraZoomSpeed;
};

template <class T>
void ABTestGroup::ApplyOption(T& value, std::string_view option) {
  if constexpr (std::is_same_v<T, bool>) {
    if (option == "on")
      value = true;
    else if (option == "off")
      value = false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!option.empty()) value = std::string(option);
  } else if constexpr (std::is_same_v<T, float>) {
    if (auto parsed = Tavrel::InvariantNumber::TryParseFloat(option)) value = *parsed;
  } else if constexpr (std::is_enum_v<T>) {
    if (auto parsed = Tavrel::InvariantNumber::TryParseInt(option)) value = static_cast<T>(*parsed);
  } else {
    static_assert(std::is_same_v<T, int>, "a tunable property is a bool, int, float, string or enumeration");
    if (auto parsed = Tavrel::InvariantNumber::TryParseInt(option)) value = *parsed;
  }
}

template <class T>
bool ABTestGroup::ApplyNumberOption(const std::string& name, T& value, std::string_view option, const Range& range) {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "a number property is an int or a float");
  if (option.empty()) return false;
  std::optional<double> parsed;
  if constexpr (std::is_same_v<T, float>) {
    if (auto number = Tavrel::InvariantNumber::TryParseFloat(option)) parsed = *number;
  } else {
    if (auto number = Tavrel::InvariantNumber::TryParseInt(option)) parsed = *number;
  }
  auto text = [](T v) {
    if constexpr (std::is_same_v<T, float>)
      return Tavrel::InvariantNumber::FormatFloat(v);
    else
      return std::to_string(v);
  };
  if (!parsed) {
    Engine::Log::Warning("ABTestGroup: " + name + " \"" + std::string(option.substr(0, 64)) + "\" is not " +
                         (std::is_same_v<T, float> ? "a finite number" : "a 32-bit integer") + "; " + text(value) +
                         " is kept");
    return false;
  }
  bool inside = false;
  if constexpr (std::is_same_v<T, float>)
    inside = range.Contains(static_cast<float>(*parsed));
  else
    inside = range.Contains(*parsed);
  if (inside) {
    value = static_cast<T>(*parsed);
    return true;
  }
  const T clamped = static_cast<T>(*parsed < range.min ? range.min : range.max);
  Engine::Log::Warning("ABTestGroup: " + name + " " + std::string(option.substr(0, 64)) + " is outside [" +
                       text(static_cast<T>(range.min)) + ", " + text(static_cast<T>(range.max)) + "]; " +
                       text(clamped) + " is used");
  value = clamped;
  return true;
}

}  // namespace Game::Data
