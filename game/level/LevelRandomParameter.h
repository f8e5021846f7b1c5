#pragma once
// LevelRandomParameter: the generator's settings of one level template. Ranges are integer
// pairs (x, y); EnemyCountRange is drawn from [x, y] (both ends), every other range from
// [x, y). A negative end of HoleLengthRange turns holes off.
//
// A designer's values can be unusable: an empty or reversed range, or a range that would give
// a course without segments, road sections of no length or height changes of no steps (which
// would never finish). Validated() returns the nearest usable record and says what it changed;
// the level logs that as an error and builds the course from the corrected record.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/PersonType.h"

namespace Game {

struct IntRange {
  int x = 0;
  int y = 0;
  friend bool operator==(const IntRange&, const IntRange&) = default;
};

struct LevelRandomParameter {
  IntRange EnemyCountRange{3, 5};
  IntRange LevelLengthRange{2, 7};
  IntRange FlatLengthRange{2, 7};
  IntRange FlatAfterHeightChangeLengthRange{3, 5};
  IntRange RoadLengthRange{5, 15};
  IntRange HoleLengthRange{1, 4};
  float ChangeHeightPercentage = 0.2f;
  float GoingUpPercentage = 0.75f;
  IntRange GoingUpRange{2, 5};
  IntRange GoingDownRange{1, 3};
  /// Whether each kind of enemy may stand on the course, by kind (Data::ENEMY_KINDS); the key
  /// of a kind is its row's existKey ("SwordEnemyExist").
  std::array<bool, Data::ENEMY_KIND_COUNT> EnemyExist = [] {
    std::array<bool, Data::ENEMY_KIND_COUNT> all{};
    all.fill(true);
    return all;
  }();

  /// The kind may stand on the course (false for Random and values outside the enumeration).
  bool Allows(Data::PersonType kind) const;
  /// Allows or forbids a kind; Random and values outside the enumeration are ignored.
  void SetAllowed(Data::PersonType kind, bool allowed);
  /// The allowed kinds in their order; every kind when none is allowed.
  std::vector<Data::PersonType> AllowedKinds() const;

  /// Both ends of HoleLengthRange are >= 0.
  bool HolesEnabled() const { return HoleLengthRange.x >= 0 && HoleLengthRange.y >= 0; }

  /// The nearest usable record. Each correction is described in `problems` (one line each):
  ///   a half-open range [x, y) with y <= x becomes [x, x + 1) (its lower end is kept);
  ///   an inclusive range with y < x becomes [x, x];
  ///   LevelLengthRange, RoadLengthRange, GoingUpRange and GoingDownRange start at 1 at least;
  ///   no enemy kind allowed: every kind is allowed again.
  /// HoleLengthRange is checked only when holes are enabled.
  LevelRandomParameter Validated(std::vector<std::string>& problems) const;

  /// The record with the defaults above overwritten by each key of `json` that it has (keys
  /// are the field names; ranges are [x, y] arrays). Keys of the wrong kind are described in
  /// `problems` and keep their defaults.
  static LevelRandomParameter FromJson(const nlohmann::ordered_json& json, std::vector<std::string>& problems);
};

}  // namespace Game
