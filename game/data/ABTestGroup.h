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
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include <nlohmann/json.hpp>

#include "game/data/ABTestGroupAttribute.h"
#include "kit/InvariantNumber.h"

namespace Game::Data {

class ABTestGroup {
 public:
  enum class PropertyType : std::int32_t { Bool = 0, Int = 1, Float = 2, String = 3, Enumeration = 4 };

  /// One attributed property: its name, its test group and how it reads and takes values.
  struct Property {
    std::string name;
    ABTestGroupAttribute attribute;
    PropertyType type;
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

}  // namespace Game::Data
