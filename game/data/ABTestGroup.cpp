/*
 * Drives the tunable properties from one static table of descriptors. InitializeValues walks it,
 * cuts each property's option out of the string at its index and lets the descriptor write the
 * value by the rule of its type. The group count and the name-to-index map come from the same
 * table. The JSON functions carry only the version and the strings, so a group read from a file
 * has default properties until InitializeValues runs.
 */
#include "game/data/ABTestGroup.h"

#include "game/data/AbTestDefault.h"

namespace Game::Data {

namespace {

// Chosen at compile time; a type that is none of the four named ones is taken for an enumeration.
template <class T>
ABTestGroup::PropertyType TypeOf() {
  if constexpr (std::is_same_v<T, bool>)
    return ABTestGroup::PropertyType::Bool;
  else if constexpr (std::is_same_v<T, int>)
    return ABTestGroup::PropertyType::Int;
  else if constexpr (std::is_same_v<T, float>)
    return ABTestGroup::PropertyType::Float;
  else if constexpr (std::is_same_v<T, std::string>)
    return ABTestGroup::PropertyType::String;
  else
    return ABTestGroup::PropertyType::Enumeration;
}

// Widening to long long lets integers and enumerations share the last branch, so an enumeration
// shows as its number.
template <class T>
std::string ValueText(const T& value) {
  if constexpr (std::is_same_v<T, bool>)
    return value ? "on" : "off";
  else if constexpr (std::is_same_v<T, float>)
    return Tavrel::InvariantNumber::FormatFloat(value);
  else if constexpr (std::is_same_v<T, std::string>)
    return value;
  else
    return std::to_string(static_cast<long long>(value));
}

// Builds the descriptors from member pointers: deriving gives access to the protected fields.
struct PropertyTable : ABTestGroup {
  // The lambdas capture a member pointer and not an object, so one descriptor works on whichever
  // group is passed to it.
  template <class T>
  static Property Make(const char* name, int index, T ABTestGroup::*member, Range range = {}) {
    std::function<void(ABTestGroup&, std::string_view)> apply;
    // Only int and float options are held to `range`; the other types go through ApplyOption,
    // which knows no bounds.
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>)
      apply = [member, range, property = std::string(name)](ABTestGroup& g, std::string_view option) {
        ApplyNumberOption(property, g.*member, option, range);
      };
    else
      apply = [member](ABTestGroup& g, std::string_view option) { ApplyOption(g.*member, option); };
    return Property{name,
                    ABTestGroupAttribute(index),
                    TypeOf<T>(),
                    range,
                    [member](const ABTestGroup& g) { return ValueText(g.*member); },
                    std::move(apply)};
  }
  static std::vector<Property> Build() {
    // The indices must run from 1 to the number of rows without gaps, because that number also
    // sizes the list of strings: with eight rows, an index of 9 would find no entry in a list of
    // eight.
    return {
        Make("LevelBundle", 1, &PropertyTable::levelBundle),
        Make("GunParameterPattern", 2, &PropertyTable::gunParameterPattern),
        Make("GunBackMovePower", 3, &PropertyTable::gunBackMovePower, GUN_BACK_MOVE_POWER_RANGE),
        Make("ZoomRange", 4, &PropertyTable::zoomRange),
        Make("Bounce", 5, &PropertyTable::bounce, BOUNCE_RANGE),
        Make("CameraSmoothTime", 6, &PropertyTable::cameraSmoothTime, CAMERA_SMOOTH_TIME_RANGE),
        Make("GunUnlockLevels", 7, &PropertyTable::gunUnlockLevels),
        Make("CameraZoomSpeed", 8, &PropertyTable::cameraZoomSpeed, CAMERA_ZOOM_SPEED_RANGE),
    };
  }
};

}  // namespace

ABTestGroup::ABTestGroup()
    : levelBundle(AbTestDefault::LevelBundle),
      gunParameterPattern(AbTestDefault::GunParameterPattern),
      gunBackMovePower(AbTestDefault::GunBackMovePower),
      zoomRange(AbTestDefault::ZoomRange),
      bounce(AbTestDefault::Bounce),
      cameraSmoothTime(AbTestDefault::CameraSmoothTime),
      gunUnlockLevels(AbTestDefault::GunUnlockLevels),
      cameraZoomSpeed(AbTestDefault::CameraZoomSpeed) {}

const std::vector<ABTestGroup::Property>& ABTestGroup::abTestProperties() {
  // Built on the first call, so use during static initialisation elsewhere does not depend on the
  // order of source files.
  static const std::vector<Property> properties = PropertyTable::Build();
  return properties;
}

const std::map<std::string, int>& ABTestGroup::testGroupIndices() {
  static const std::map<std::string, int> indices = [] {
    std::map<std::string, int> out;
    for (const Property& p : abTestProperties()) out.emplace(p.name, p.attribute.Index());
    return out;
  }();
  return indices;
}

int ABTestGroup::TestGroupCount() { return static_cast<int>(abTestProperties().size()); }

void ABTestGroup::InitializeValues() {
  // A missing option keeps the current value, not the default: after "GunBackMovePower_0.15" has
  // been applied, a run with empty strings still leaves 0.15.
  for (const Property& property : abTestProperties())
    property.apply(*this, GetOption(property.name, property.attribute.Index()));
}

void ABTestGroup::AssignTestGroupValuesEmpty() {
  testGroupValues.assign(static_cast<size_t>(TestGroupCount()), std::string());
}

std::optional<std::string> ABTestGroup::GetTestGroupValue(int index) const {
  // Zero must be refused here, as it would pass the size test and index - 1 would then fall before
  // the first entry.
  if (index < 1 || static_cast<size_t>(index) > testGroupValues.size()) return std::nullopt;
  return testGroupValues[static_cast<size_t>(index - 1)];
}

std::string ABTestGroup::GetOption(const std::string& propertyName, int index) const {
  const std::optional<std::string> value = GetTestGroupValue(index);
  if (!value) return {};
  // The underscore belongs to the match, so a longer name that begins with this one does not fit.
  // "Bounce_0.5" leaves "0.5"; "Bounce_" alone leaves "", the same as no option.
  const std::string prefix = propertyName + "_";
  if (value->size() < prefix.size() || value->compare(0, prefix.size(), prefix) != 0) return {};
  return value->substr(prefix.size());
}

nlohmann::ordered_json ABTestGroup::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["version"] = version;
  // Created before the loop so that a group without values is written as an empty array and not
  // left out.
  json["testGroupValues"] = nlohmann::ordered_json::array();
  for (const std::string& value : testGroupValues) json["testGroupValues"].push_back(value);
  return json;
}

std::optional<ABTestGroup> ABTestGroup::FromJson(const nlohmann::ordered_json& json, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<ABTestGroup> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!json.is_object()) return fail("not a JSON object");
  ABTestGroup group;
  // A null version is refused, while a null list of values further down counts as missing.
  if (auto it = json.find("version"); it != json.end()) {
    if (!it->is_string()) return fail("\"version\" is not a string");
    group.version = it->get<std::string>();
  }
  if (auto it = json.find("testGroupValues"); it != json.end() && !it->is_null()) {
    if (!it->is_array()) return fail("\"testGroupValues\" is not an array");
    for (const auto& entry : *it) {
      // A null entry still takes its place; dropping it would move every later string to the wrong
      // index, where its prefix no longer matches.
      if (entry.is_null())
        group.testGroupValues.emplace_back();
      else if (entry.is_string())
        group.testGroupValues.push_back(entry.get<std::string>());
      else
        return fail("an entry of \"testGroupValues\" is not a string");
    }
  }
  return group;
}

}  // namespace Game::Data
