#pragma once
// The kinds of enemy on the course, one row each. Random stands for "draw one of the kinds at
// start"; every other value is a kind. The level generator's allowed kinds and an enemy's
// animation are filled from PersonRowOf, so a new kind is its enumerator and its row here (and
// its behaviour in game/enemies/ and its props in the enemy template where it has any), and the
// compiler names every switch that lacks its case.
#include <array>
#include <cstddef>
#include <cstdint>

namespace Game::Data {

/// The values are dense from 0.
enum class PersonType : std::int32_t { Random = 0, Gun = 1, Sword = 2, Shield = 3, Dance = 4 };

/// What the game knows of one kind of person.
struct PersonRow {
  /// The value's name ("Sword"), for logs and course dumps; nullptr for no value.
  const char* name = nullptr;
  /// The animation state an enemy of the kind plays from its start; nullptr for Random.
  const char* animationState = nullptr;
  /// The level generator's key that allows the kind on a course ("SwordEnemyExist"); nullptr
  /// for Random.
  const char* existKey = nullptr;
};

/// The row of a value; an empty row (name nullptr) for a value outside the enumeration.
constexpr PersonRow PersonRowOf(PersonType type) {
  switch (type) {
    // name, animation state, level generator's key
    case PersonType::Random: return {"Random", nullptr, nullptr};
    case PersonType::Gun: return {"Gun", "Gunplay", "GunEnemyExist"};
    case PersonType::Sword: return {"Sword", "Sword", "SwordEnemyExist"};
    case PersonType::Shield: return {"Shield", "Shield_Idle", "ShieldEnemyExist"};
    case PersonType::Dance: return {"Dance", "Dance", "DanceEnemyExist"};
  }
  return {};
}

namespace Detail {
constexpr int CountPersonRows() {
  int count = 0;
  while (PersonRowOf(static_cast<PersonType>(count)).name) ++count;
  return count;
}
}  // namespace Detail

/// Number of values, Random included.
inline constexpr int PERSON_TYPE_COUNT = Detail::CountPersonRows();
/// Number of kinds of enemy (every value but Random).
inline constexpr int ENEMY_KIND_COUNT = PERSON_TYPE_COUNT - 1;

/// The kinds of enemy in their order (Gun, Sword, Shield, Dance): the values after Random.
inline constexpr std::array<PersonType, ENEMY_KIND_COUNT> ENEMY_KINDS = [] {
  std::array<PersonType, ENEMY_KIND_COUNT> kinds{};
  for (int i = 0; i < ENEMY_KIND_COUNT; ++i) kinds[static_cast<std::size_t>(i)] = static_cast<PersonType>(i + 1);
  return kinds;
}();

/// Position of a kind in ENEMY_KINDS; -1 for Random or a value outside the enumeration.
constexpr int EnemyKindIndex(PersonType type) {
  const int index = static_cast<int>(type) - 1;
  return index >= 0 && index < ENEMY_KIND_COUNT ? index : -1;
}

/// The value's name ("Sword"), or "PersonType" for a value outside the enumeration.
constexpr const char* PersonTypeName(PersonType value) {
  const char* name = PersonRowOf(value).name;
  return name ? name : "PersonType";
}

}  // namespace Game::Data
