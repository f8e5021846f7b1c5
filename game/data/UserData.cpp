/*
 * Turns the player's record into JSON and back, and repairs values the game cannot use. FromJson
 * judges only shape and number type and refuses the whole document on the first mismatch, while
 * ClampToRanges accepts a record that was read and mends it value by value. A loaded record
 * therefore needs both, in that order: FromJson lets a negative coin count or an unknown gun id
 * through.
 */
#include "game/data/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/GunType.h"

namespace Game::Data {

namespace {

// The unsigned case comes first because the JSON library also counts unsigned numbers as integers,
// and a value above the signed 64-bit range would wrap if read as signed. 3000000000 is refused
// here, and so is 1.0, which is stored as a float. `out` is written only on success.
bool ReadInt32(const nlohmann::ordered_json& json, int& out) {
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<int>(value);
    return true;
  }
  if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return false;
    out = static_cast<int>(value);
    return true;
  }
  return false;
}

}  // namespace

void UserData::OnPropertyChanged(const std::string& propertyName) const {
  // A copy: a handler may add or remove handlers.
  const std::vector<PropertyChangedHandler> handlers = PropertyChanged;
  for (const auto& handler : handlers)
    if (handler) handler(*this, propertyName);
}

nlohmann::ordered_json UserData::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["levelCompleteCount"] = levelCompleteCount;
  json["coin"] = coin;
  json["currentGunId"] = currentGunId;
  json["purchasedGuns"] = purchasedGuns;
  return json;
}

std::optional<UserData> UserData::FromJson(const nlohmann::ordered_json& json, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<UserData> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!json.is_object()) return fail("not a JSON object");
  // Fields are read into a fresh record, so absent keys keep their defaults and a failure halfway
  // hands nothing half-filled to the caller.
  UserData data;
  const std::pair<const char*, int*> ints[] = {
      {"levelCompleteCount", &data.levelCompleteCount}, {"coin", &data.coin}, {"currentGunId", &data.currentGunId}};
  for (const auto& [key, field] : ints)
    if (auto it = json.find(key); it != json.end() && !ReadInt32(*it, *field))
      return fail(std::string("\"") + key + "\" is not a 32-bit integer");
  if (auto it = json.find("purchasedGuns"); it != json.end()) {
    if (!it->is_array()) return fail("\"purchasedGuns\" is not an array");
    std::vector<int> guns;
    guns.reserve(it->size());
    for (const auto& entry : *it) {
      int id = 0;
      if (!ReadInt32(entry, id)) return fail("an entry of \"purchasedGuns\" is not a 32-bit integer");
      guns.push_back(id);
    }
    // Replaces the default list, pistol included, so an empty array gives a record without guns
    // until ClampToRanges runs.
    data.purchasedGuns = std::move(guns);
  }
  return data;
}

std::vector<std::string> UserData::ClampToRanges() {
  std::vector<std::string> changes;
  for (auto [key, field] : {std::pair<const char*, int*>{"levelCompleteCount", &levelCompleteCount}, {"coin", &coin}}) {
    if (*field >= 0) continue;
    changes.push_back(std::string("\"") + key + "\" " + std::to_string(*field) + " is below 0; 0 is used");
    *field = 0;
  }
  auto isGun = [](int id) { return id >= 0 && id < GUN_TYPE_COUNT; };
  if (!isGun(currentGunId)) {
    changes.push_back("\"currentGunId\" " + std::to_string(currentGunId) + " is no gun; the pistol (0) is used");
    currentGunId = 0;
  }
  std::vector<int> guns;
  for (int id : purchasedGuns) {
    if (isGun(id))
      guns.push_back(id);
    else
      changes.push_back("\"purchasedGuns\" entry " + std::to_string(id) + " is no gun; it is left out");
  }
  // Runs on the filtered list: a stored [-1] is first emptied and then becomes [0], which reports
  // two changes. The pistol goes to the front because it counts as the first gun owned.
  if (std::find(guns.begin(), guns.end(), 0) == guns.end()) {
    changes.push_back("\"purchasedGuns\" lacks the pistol (0); it is added");
    guns.insert(guns.begin(), 0);
  }
  purchasedGuns = std::move(guns);
  return changes;
}

}  // namespace Game::Data
