// The generator's values as a designer may write them: read from JSON, and unusable values
// turned into the nearest usable ones, each correction described.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/LevelRandomParameter.h"

namespace {

using Game::IntRange;
using Game::LevelRandomParameter;

// Each case spoils one field of an otherwise default parameter set, so a single problem is
// expected from each.
TEST(LevelRandomParameter, UnusableValuesBecomeTheNearestUsableOnes) {
  struct Case {
    const char* name;
    std::function<void(LevelRandomParameter&)> set;
    std::function<bool(const LevelRandomParameter&)> expected;
  };
  const Case cases[] = {
      {"reversed length",
       [](auto& p) {
         p.LevelLengthRange = {7, 2};
       },
       [](const auto& p) {
         // The end of this range is exclusive, so a usable range needs an end of at least start +
         // 1. The start is kept and the end raised: 7 to 2 becomes 7 to 8.
         return p.LevelLengthRange == IntRange{7, 8};
       }},
      {"empty road",
       [](auto& p) {
         p.RoadLengthRange = {5, 5};
       },
       [](const auto& p) {
         return p.RoadLengthRange == IntRange{5, 6};
       }},
      {"no segments",
       [](auto& p) {
         p.LevelLengthRange = {0, 0};
       },
       [](const auto& p) {
         // Two corrections in a row: the start is raised from 0 to 1, then the end to 2 so that
         // the range is not empty. Together they still count as one problem.
         return p.LevelLengthRange == IntRange{1, 2};
       }},
      {"roads of no length",
       [](auto& p) {
         p.RoadLengthRange = {0, 3};
       },
       [](const auto& p) {
         // Only the start is raised; the end of 3 already lies above it and stays.
         return p.RoadLengthRange == IntRange{1, 3};
       }},
      {"rises of no steps",
       [](auto& p) {
         p.GoingUpRange = {0, 1};
       },
       [](const auto& p) {
         // Raising the start to 1 makes it meet the old end of 1, so the end has to move to 2 as
         // well.
         return p.GoingUpRange == IntRange{1, 2};
       }},
      {"reversed descent",
       [](auto& p) {
         p.GoingDownRange = {3, 1};
       },
       [](const auto& p) {
         return p.GoingDownRange == IntRange{3, 4};
       }},
      {"reversed enemy count",
       [](auto& p) {
         p.EnemyCountRange = {5, 3};
       },
       [](const auto& p) {
         // The enemy count includes its end, so 5 to 5 is usable and means exactly five; the end
         // is raised only as far as the start.
         return p.EnemyCountRange == IntRange{5, 5};
       }},
      {"empty hole range",
       [](auto& p) {
         p.HoleLengthRange = {2, 2};
       },
       [](const auto& p) {
         return p.HoleLengthRange == IntRange{2, 3};
       }},
      {"no kind of enemy", [](auto& p) { p.EnemyExist.fill(false); },
       [](const auto& p) {
         // With every kind switched off there would be nobody to place, so all kinds are switched
         // on again.
         return std::all_of(Game::Data::ENEMY_KINDS.begin(), Game::Data::ENEMY_KINDS.end(),
                            [&](Game::Data::PersonType kind) { return p.Allows(kind); });
       }},
  };
  for (const Case& c : cases) {
    LevelRandomParameter p;
    c.set(p);
    std::vector<std::string> problems;
    const LevelRandomParameter fixed = p.Validated(problems);
    EXPECT_TRUE(c.expected(fixed)) << c.name;
    EXPECT_EQ(problems.size(), 1u) << c.name;
  }
  // Usable values pass unchanged, holes turned off by a negative end included; an inclusive
  // enemy count of one value is usable.
  LevelRandomParameter p;
  // Equal ends would normally be empty, as 2 to 2 is above, but a negative end means no holes and
  // must not be corrected.
  p.HoleLengthRange = {-1, -1};
  p.EnemyCountRange = {2, 2};
  // Flat lengths may lie below zero, unlike level and road lengths, whose start is raised to 1.
  p.FlatLengthRange = {-3, -1};
  std::vector<std::string> problems;
  const LevelRandomParameter fixed = p.Validated(problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(fixed.HoleLengthRange, (IntRange{-1, -1}));
  EXPECT_EQ(fixed.FlatLengthRange, (IntRange{-3, -1}));
}

TEST(LevelRandomParameter, ReadsEveryFieldAndKeepsDefaultsForWrongKinds) {
  std::vector<std::string> problems;
  const auto p = LevelRandomParameter::FromJson(nlohmann::ordered_json::parse(R"({
      "EnemyCountRange": [1, 2], "LevelLengthRange": [20, 30], "FlatLengthRange": [0, 1],
      "FlatAfterHeightChangeLengthRange": [1, 2], "RoadLengthRange": [3, 4], "HoleLengthRange": [-1, 2],
      "ChangeHeightPercentage": 0.5, "GoingUpPercentage": 1, "GoingUpRange": [1, 2], "GoingDownRange": [2, 3],
      "GunEnemyExist": false, "SwordEnemyExist": true, "ShieldEnemyExist": false, "DanceEnemyExist": true})"),
                                                problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(p.LevelLengthRange, (IntRange{20, 30}));
  EXPECT_EQ(p.HoleLengthRange, (IntRange{-1, 2}));
  // The negative start is enough to turn holes off here, although the end is 2.
  EXPECT_FALSE(p.HolesEnabled());
  EXPECT_FLOAT_EQ(p.ChangeHeightPercentage, 0.5f);
  using Game::Data::PersonType;
  EXPECT_FALSE(p.Allows(PersonType::Gun));
  EXPECT_TRUE(p.Allows(PersonType::Sword));
  EXPECT_FALSE(p.Allows(PersonType::Shield));
  EXPECT_TRUE(p.Allows(PersonType::Dance));
  // Vector equality also checks the order, so Sword has to come before Dance.
  EXPECT_EQ(p.AllowedKinds(), (std::vector<PersonType>{PersonType::Sword, PersonType::Dance}));

  const auto bad = LevelRandomParameter::FromJson(
      nlohmann::ordered_json::parse(R"({"LevelLengthRange": [1.5, 3], "GoingUpRange": "2-5",
          "GoingUpPercentage": true, "DanceEnemyExist": 1, "RoadLengthRange": [1, 2, 3]})"),
      problems);
  // One problem for each key: a fraction, a string, a boolean for a number, a number for a
  // boolean, and a list of three. The list was empty before this call, so all five come from it.
  EXPECT_EQ(problems.size(), 5u);
  // One bad end rejects the whole range: the valid 3 is dropped too and the default 2 to 7 stays.
  EXPECT_EQ(bad.LevelLengthRange, (IntRange{2, 7}));
  // The default equals what the text "2-5" might suggest, so this value alone does not show that
  // the string was refused; the problem count does. The same holds for Dance below.
  EXPECT_EQ(bad.GoingUpRange, (IntRange{2, 5}));
  EXPECT_FLOAT_EQ(bad.GoingUpPercentage, 0.75f);
  EXPECT_TRUE(bad.Allows(Game::Data::PersonType::Dance));
}

}  // namespace
