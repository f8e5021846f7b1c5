#pragma once
// UserData: the player's record. Callers change the fields directly and then save it through
// the provider (IUserDataProvider::Save).
//
// Save file "velmorant-user": one compact JSON object, UTF-8 without byte-order mark, with
// exactly these keys in this order; a new player's file is
//   {"levelCompleteCount":0,"coin":0,"currentGunId":0,"purchasedGuns":[0]}
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace Game::Data {

class UserData {
 public:
  using PropertyChangedHandler = std::function<void(const UserData& sender, const std::string& propertyName)>;

  /// Levels completed: the zero-based index of the next level to play.
  int levelCompleteCount = 0;
  /// Coin balance: 0 to the top of the 32-bit range as loaded (ClampToRanges); the game's sums
  /// stop at the top. Buying does not check it (the gun menu does).
  int coin = 0;
  /// Gun id of the selected gun.
  int currentGunId = 0;
  /// Ids of the owned guns, in order of purchase; the pistol (0) is owned from the start.
  std::vector<int> purchasedGuns{0};

  /// Handlers of the property-changed event, called by OnPropertyChanged in order. Changes are
  /// announced through the provider's stream; this event is for whoever asks for it.
  std::vector<PropertyChangedHandler> PropertyChanged;
  void OnPropertyChanged(const std::string& propertyName) const;

  /// The save file's object, keys in file order.
  nlohmann::ordered_json ToJson() const;
  /// Reads a save file's object. Missing keys keep the defaults; unknown keys are ignored.
  /// Nothing (with `error` saying why) when the document is not an object, or a value has the
  /// wrong type or lies outside the 32-bit range.
  static std::optional<UserData> FromJson(const nlohmann::ordered_json& json, std::string* error = nullptr);

  /// Brings what a save file may hold but the game cannot use into range: a level count or a
  /// coin balance below 0 becomes 0 (both may reach the top of the 32-bit range, where the
  /// game's sums stop), a current gun that is no gun becomes the pistol, purchased ids that are
  /// no gun are dropped and the pistol is always owned. Returns one
  /// line for each value changed ("\"coin\" -5 is below 0; 0 is used"), nothing when all were
  /// in range.
  std::vector<std::string> ClampToRanges();
};

}  // namespace Game::Data
