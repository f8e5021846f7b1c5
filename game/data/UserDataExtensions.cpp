/*
 * Answers which guns are owned, unlocked or affordable to own by using the gun id as an index into
 * the tuning record's unlock levels and prices. The overloads without a GameParameter forward to
 * the ones that take it, so each rule exists once. BuyGun builds on HasGun and IsGunUnlocked and
 * changes the record in memory only.
 */
#include "game/data/UserDataExtensions.h"

#include <algorithm>
#include <cstdint>

#include "game/data/GunType.h"

namespace Game::Data {

int UserDataExtensions::IsUnlockGun(const UserData& userData, int level) {
  return IsUnlockGun(userData, level, GameParameter::Instance());
}

int UserDataExtensions::IsUnlockGun(const UserData&, int level, const GameParameter& parameter) {
  const auto& levels = parameter.gunUnlockLevels;
  const auto it = std::find(levels.begin(), levels.end(), level);
  return it == levels.end() ? -1 : static_cast<int>(it - levels.begin());
}

bool UserDataExtensions::HasGun(const UserData& userData, int gunId) {
  return std::find(userData.purchasedGuns.begin(), userData.purchasedGuns.end(), gunId) != userData.purchasedGuns.end();
}

bool UserDataExtensions::IsGunUnlocked(const UserData& userData, int gunId) {
  return IsGunUnlocked(userData, gunId, GameParameter::Instance());
}

bool UserDataExtensions::IsGunUnlocked(const UserData& userData, int gunId, const GameParameter& parameter) {
  if (gunId < 0 || static_cast<size_t>(gunId) >= parameter.gunUnlockLevels.size()) return false;
  // Unlock levels are one-based while the count is also the zero-based index of the next level. A
  // gun with unlock level 5 opens at count 4, when level 5 is next to play.
  return userData.levelCompleteCount >= parameter.gunUnlockLevels[static_cast<size_t>(gunId)] - 1;
}

bool UserDataExtensions::BuyGun(UserData& userData, int gunId) {
  return BuyGun(userData, gunId, GameParameter::Instance());
}

bool UserDataExtensions::BuyGun(UserData& userData, int gunId, const GameParameter& parameter) {
  if (HasGun(userData, gunId) || !IsGunUnlocked(userData, gunId, parameter)) return false;
  // Prices are a table of their own and may be shorter than the unlock levels. Negative ids were
  // already refused by IsGunUnlocked, so the cast cannot wrap.
  if (static_cast<size_t>(gunId) >= parameter.gunPrices.size()) return false;
  // Saturates instead of wrapping: a balance far below zero stays far below zero.
  const long long balance = static_cast<long long>(userData.coin) - parameter.gunPrices[static_cast<size_t>(gunId)];
  userData.coin = static_cast<int>(std::clamp<long long>(balance, INT32_MIN, INT32_MAX));
  userData.purchasedGuns.push_back(gunId);
  return true;
}

void UserDataExtensions::DebugUnlockAllGun(UserData& userData) {
  // Starts from an empty list so that guns already owned are not listed twice.
  userData.purchasedGuns.clear();
  for (const GunType gun : GUN_TYPES) userData.purchasedGuns.push_back(static_cast<int>(gun));
}

}  // namespace Game::Data
