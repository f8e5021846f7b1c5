#pragma once
// The guns. A gun id is the integer value of GunType: it indexes every per-gun table (prices,
// unlock levels, flight records, player templates) and is what save files hold.
#include <cstdint>

namespace Game::Data {

enum class GunType : std::int32_t { Pistol = 0, Shotgun = 1, Machinegun = 2, Launcher = 3 };

/// Number of guns.
inline constexpr int GUN_TYPE_COUNT = 4;

/// The value's name ("Machinegun"), or "GunType" for a value outside the enumeration.
const char* GunTypeName(GunType value);

}  // namespace Game::Data
