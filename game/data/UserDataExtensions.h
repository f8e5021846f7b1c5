#pragma once
// The gun rules on the player's record, against the tuning record's prices and unlock levels
// (GameParameter::Instance() unless one is given). None of them saves.
#include "game/data/GameParameter.h"
#include "game/data/UserData.h"

namespace Game::Data {

class UserDataExtensions {
 public:
  /// Index of the first gun whose unlock level equals `level` (one-based), or -1.
  static int IsUnlockGun(const UserData& userData, int level);
  static int IsUnlockGun(const UserData& userData, int level, const GameParameter& parameter);
  /// The gun is owned.
  static bool HasGun(const UserData& userData, int gunId);
  /// levelCompleteCount >= unlock level - 1. False for a gun id outside the tables.
  static bool IsGunUnlocked(const UserData& userData, int gunId);
  static bool IsGunUnlocked(const UserData& userData, int gunId, const GameParameter& parameter);
  /// False, changing nothing, when the gun is owned, not unlocked or unknown. Otherwise takes
  /// its price off the balance (which may go negative: the caller checks it), appends the gun to
  /// purchasedGuns and returns true.
  static bool BuyGun(UserData& userData, int gunId);
  static bool BuyGun(UserData& userData, int gunId, const GameParameter& parameter);
  /// Owns every gun: purchasedGuns becomes every gun id in order (developer command).
  static void DebugUnlockAllGun(UserData& userData);
};

}  // namespace Game::Data
