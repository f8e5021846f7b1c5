#pragma once
// The guns, one row each. A gun id is the integer value of GunType: it indexes every per-gun
// table (prices, unlock levels, flight records, player templates, icons) and is what save files
// hold. Every one of those tables is sized by GUN_TYPE_COUNT and filled from GunRowOf, so a new
// gun is its enumerator and its row here, its controller (game/guns/) and its player template
// (content/templates/), and the compiler names every switch that lacks its case.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/data/GunParameter.h"

namespace Game::Data {

/// The values are dense from 0.
enum class GunType : std::int32_t { Pistol = 0, Shotgun = 1, Machinegun = 2, Launcher = 3 };

/// What the game knows of one gun before the tuning record and the test group are applied.
struct GunRow {
  /// The value's name ("Machinegun"), for logs and flags; nullptr for no gun.
  const char* name = nullptr;
  /// Its name on the screens ("MACHINE GUN").
  const char* label = nullptr;
  /// Resource path of the player template that flies it ("Prefabs/Player_Machinegun").
  const char* templatePath = nullptr;
  /// Coin price: the default of GameParameter::gunPrices.
  int price = 0;
  /// One-based level at which it becomes available: the default of gunUnlockLevels and of a
  /// test group's GunUnlockLevels.
  int unlockLevel = 1;
  /// Flight record that GameParameter::LoadABTestData puts into gunParameters (the pistol's
  /// ShootPower then follows the test group's pattern).
  GunParameter flight;
};

/// The row of a gun; an empty row (name nullptr) for a value outside the enumeration.
constexpr GunRow GunRowOf(GunType gun) {
  switch (gun) {
    // name, label, template, price, unlock level, flight {StartHeight, GravityMultiplier,
    // ShootPower, RotationSpeedMultiplier, MaxRotationSpeed}
    case GunType::Pistol: return {"Pistol", "PISTOL", "Prefabs/Player_Pistol", 0, 1, {35.6f, 1.5f, 28, 1, 1}};
    case GunType::Shotgun: return {"Shotgun", "SHOTGUN", "Prefabs/Player_Shotgun", 10000, 5, {37.6f, 1.6f, 27, 1, 1}};
    case GunType::Machinegun:
      return {"Machinegun", "MACHINE GUN", "Prefabs/Player_Machinegun", 50000, 10, {35.3f, 1.5f, 24, 1, 1}};
    case GunType::Launcher:
      return {"Launcher", "LAUNCHER", "Prefabs/Player_Launcher", 100000, 20, {37.3f, 1.7f, 27, 1, 1}};
  }
  return {};
}

namespace Detail {
constexpr int CountGunRows() {
  int count = 0;
  while (GunRowOf(static_cast<GunType>(count)).name) ++count;
  return count;
}
}  // namespace Detail

/// Number of guns.
inline constexpr int GUN_TYPE_COUNT = Detail::CountGunRows();

/// Every gun's row, by gun id.
inline constexpr std::array<GunRow, GUN_TYPE_COUNT> GUN_ROWS = [] {
  std::array<GunRow, GUN_TYPE_COUNT> rows{};
  for (int id = 0; id < GUN_TYPE_COUNT; ++id) rows[static_cast<std::size_t>(id)] = GunRowOf(static_cast<GunType>(id));
  return rows;
}();

/// Every gun, by gun id (for range-for loops).
inline constexpr std::array<GunType, GUN_TYPE_COUNT> GUN_TYPES = [] {
  std::array<GunType, GUN_TYPE_COUNT> guns{};
  for (int id = 0; id < GUN_TYPE_COUNT; ++id) guns[static_cast<std::size_t>(id)] = static_cast<GunType>(id);
  return guns;
}();

/// The value's name ("Machinegun"), or "GunType" for a value outside the enumeration.
constexpr const char* GunTypeName(GunType value) {
  const char* name = GunRowOf(value).name;
  return name ? name : "GunType";
}

}  // namespace Game::Data
