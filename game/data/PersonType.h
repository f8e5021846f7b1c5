#pragma once
// The kinds of enemy on the course.
#include <cstdint>

namespace Game::Data {

enum class PersonType : std::int32_t { Random = 0, Gun = 1, Sword = 2, Shield = 3, Dance = 4 };

/// The value's name ("Sword"), or "PersonType" for a value outside the enumeration.
const char* PersonTypeName(PersonType value);

}  // namespace Game::Data
