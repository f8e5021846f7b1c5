#pragma once
// A normal bullet or the launcher's explosive one.
#include <cstdint>

namespace Game::Data {

enum class BulletType : std::int32_t { Normal = 0, Explosive = 1 };

/// The value's name ("Explosive"), or "BulletType" for a value outside the enumeration.
const char* BulletTypeName(BulletType value);

}  // namespace Game::Data
