/*
 * Checks how a GameParameter gets its values from three places: its built-in defaults, a JSON
 * asset read by FromJson, and an A/B test group applied by LoadABTestData. The asset step leaves
 * the default wherever a key is absent or its value is of the wrong kind, and logs the latter. The
 * group step writes the gun records, the bounce and back move powers, the unlock levels and the
 * machine gun interval over what was there. The last test works on the shared object behind
 * Instance(), so it resets that object before and after changing it.
 */
#include "game/data/GameParameter.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/data/ABTestGroup.h"
#include "tests/support/ABTestGroupFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Game::Data::ABTestGroup;
using Game::Data::GameParameter;
using Game::Data::GunParameter;

using ::Test::GroupWith;

// The numbers are the start height, gravity, shoot power, rotation multiplier and top rotation
// speed, in that order. On an empty slot the ASSERT returns from this helper alone, before the
// slot is dereferenced, and the calling test goes on.
void ExpectGun(const std::optional<GunParameter>& gun, float start, float gravity, float power, float spin,
               float maxSpin) {
  ASSERT_TRUE(gun.has_value());
  EXPECT_FLOAT_EQ(gun->StartHeight, start);
  EXPECT_FLOAT_EQ(gun->GravityMultiplier, gravity);
  EXPECT_FLOAT_EQ(gun->ShootPower, power);
  EXPECT_FLOAT_EQ(gun->RotationSpeedMultiplier, spin);
  EXPECT_FLOAT_EQ(gun->MaxRotationSpeed, maxSpin);
}

TEST(GameParameterTest, PistolShotPowerFollowsThePattern) {
  // Patterns 0 and 1 both give 28, patterns 2 to 5 rise by 2 from 30 to 36, and 6 jumps to 40. An
  // empty value, the unknown 7 and the negative -3 fall back to 28.
  const std::pair<std::string, float> cases[] = {{"", 28},
                                                 {"GunParameterPattern_0", 28},
                                                 {"GunParameterPattern_1", 28},
                                                 {"GunParameterPattern_2", 30},
                                                 {"GunParameterPattern_3", 32},
                                                 {"GunParameterPattern_4", 34},
                                                 {"GunParameterPattern_5", 36},
                                                 {"GunParameterPattern_6", 40},
                                                 {"GunParameterPattern_7", 28},
                                                 {"GunParameterPattern_-3", 28}};
  for (const auto& [value, power] : cases) {
    SCOPED_TRACE(value);
    GameParameter parameter;
    parameter.LoadABTestData(GroupWith(2, value));
    // Only the power follows the pattern; the other four numbers are the same in every case.
    ExpectGun(parameter.gunParameters[0], 35.6f, 1.5f, power, 1, 1);
  }
}

TEST(GameParameterTest, LoadABTestDataAppliesTheGroupAndFixedRecords) {
  GameParameter parameter;
  // Differs from the 70 expected below, so that check passes only if the load itself writes the
  // interval.
  parameter.machineGunShotInterval = 15;
  parameter.gunParameters.clear();  // fewer than four slots: they are made
  ABTestGroup group;
  // No gun pattern is among these values, which is why the pistol's power is the fallback 28 at
  // the end of the test.
  group.AssignTestGroupValues({"", "", "GunBackMovePower_0.25", "", "Bounce_0.5", "", "GunUnlockLevels_3-6", ""});
  group.InitializeValues();
  parameter.LoadABTestData(group);

  EXPECT_FLOAT_EQ(parameter.bouncePower, 0.5f);
  EXPECT_FLOAT_EQ(parameter.backMoveModifier, 0.25f);
  // "3-6" supplies only the two middle levels; the first gun stays at 1 and the last at 20.
  EXPECT_EQ(parameter.gunUnlockLevels, (std::vector<int>{1, 3, 6, 20}));
  EXPECT_EQ(parameter.machineGunShotInterval, 70);
  // Stops the test if the cleared list was not refilled, since the lines below index slots 1 to 3.
  ASSERT_EQ(parameter.gunParameters.size(), 4u);
  ExpectGun(parameter.gunParameters[1], 37.6f, 1.6f, 27, 1, 1);
  ExpectGun(parameter.gunParameters[2], 35.3f, 1.5f, 24, 1, 1);
  ExpectGun(parameter.gunParameters[3], 37.3f, 1.7f, 27, 1, 1);

  // Applying the same group again gives the same values.
  parameter.LoadABTestData(group);
  // A load that added its levels to the list already there would show more than four entries here.
  EXPECT_EQ(parameter.gunUnlockLevels, (std::vector<int>{1, 3, 6, 20}));
  EXPECT_FLOAT_EQ(parameter.gunParameters[0]->ShootPower, 28);
}

TEST(GameParameterTest, AnEmptyGroupGivesTheGroupDefaults) {
  GameParameter parameter;
  // A group that was given no values and not initialized must still be usable.
  parameter.LoadABTestData(ABTestGroup());
  EXPECT_FLOAT_EQ(parameter.bouncePower, 0.2f);
  EXPECT_FLOAT_EQ(parameter.backMoveModifier, 0.1f);
  // The outer levels 1 and 20 match the test above; 5 and 10 are what the middle guns get without
  // a group value.
  EXPECT_EQ(parameter.gunUnlockLevels, (std::vector<int>{1, 5, 10, 20}));
}

TEST(GameParameterTest, AssetValuesWinAndMissingKeysKeepDefaults) {
  const auto asset = nlohmann::ordered_json::parse(R"({
    "BulletSpeed": 120, "ShakeCount": 6, "EnemySizes": [1, 2],
    "EnemyColors": [[0.5, 0.25, 0, 1], [1, 1, 1]],
    "gunPrices": [0, 5, 6, 7],
    "gunParameters": [null, {"ShootPower": 50}],
    "roadGrayMaterial": "Materials/RoadGray"
  })");
  const GameParameter p = GameParameter::FromJson(asset);
  EXPECT_FLOAT_EQ(p.BulletSpeed, 120);
  EXPECT_EQ(p.ShakeCount, 6);
  EXPECT_EQ(p.EnemySizes, (std::vector<float>{1, 2}));
  ASSERT_EQ(p.EnemyColors.size(), 2u);
  EXPECT_EQ(p.EnemyColors[0], Engine::Color(0.5f, 0.25f, 0, 1));
  // The asset gives this colour three numbers, so alpha is filled in as 1.
  EXPECT_EQ(p.EnemyColors[1], Engine::Color(1, 1, 1, 1));
  EXPECT_EQ(p.gunPrices, (std::vector<int>{0, 5, 6, 7}));
  // A slot per gun: the two the asset names, and empty ones for the guns it leaves out.
  ASSERT_EQ(p.gunParameters.size(), static_cast<size_t>(Game::Data::GUN_TYPE_COUNT));
  // A null in the asset makes an empty slot, not a gun with default numbers.
  EXPECT_FALSE(p.gunParameters[0].has_value());
  ASSERT_TRUE(p.gunParameters[1].has_value());
  EXPECT_FLOAT_EQ(p.gunParameters[1]->ShootPower, 50);
  // The asset names only ShootPower for this gun, so the other fields of the record keep their own
  // defaults.
  EXPECT_FLOAT_EQ(p.gunParameters[1]->StartHeight, 30);
  EXPECT_FALSE(p.gunParameters[2].has_value());
  EXPECT_EQ(p.roadGrayMaterial, "Materials/RoadGray");
  // Untouched keys.
  const GameParameter defaults;
  // Compared with a default object rather than with numbers, so a changed default needs no edit
  // here.
  EXPECT_FLOAT_EQ(p.CeilHeight, defaults.CeilHeight);
  EXPECT_EQ(p.GoalBoxMultipliers, defaults.GoalBoxMultipliers);
  EXPECT_EQ(p.gunUnlockLevels, defaults.gunUnlockLevels);
  // The interval is 50 until a test group is applied, which makes it 70.
  EXPECT_EQ(p.machineGunShotInterval, 50);
}

TEST(GameParameterTest, APerGunArrayShorterThanTheGunsKeepsTheDefaultsOfTheOthers) {
  ::Test::LogCapture log;
  const GameParameter p = GameParameter::FromJson(
      nlohmann::ordered_json::parse(R"({"gunPrices": [0, 7], "gunUnlockLevels": [1, 2, 3, 4, 5, 6]})"));
  std::vector<int> prices{0, 7};
  // The expected list is the asset's 0 and 7, then the table's price for each gun from id 2 on.
  for (size_t id = 2; id < Game::Data::GUN_ROWS.size(); ++id) prices.push_back(Game::Data::GUN_ROWS[id].price);
  EXPECT_EQ(p.gunPrices, prices);
  EXPECT_EQ(prices[2], 50000);                                         // the machine gun's row
  EXPECT_EQ(p.gunUnlockLevels, (std::vector<int>{1, 2, 3, 4, 5, 6}));  // a longer one is kept whole
  // Only the short price list is reported; the six unlock levels, more than there are guns, bring
  // no warning.
  EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("\"gunPrices\" has 2 entries for " + std::to_string(Game::Data::GUN_TYPE_COUNT)));
}

TEST(GameParameterTest, AValueOfTheWrongKindIsLoggedAndKeepsItsDefault) {
  ::Test::LogCapture log;
  // A fraction for a whole number, a string inside a number list, and one good value after them.
  const auto asset = nlohmann::ordered_json::parse(R"({"ShakeCount": 2.5, "gunPrices": [0, "x"], "CeilHeight": 150})");
  const GameParameter p = GameParameter::FromJson(asset);
  EXPECT_EQ(p.ShakeCount, 4);
  // One bad entry costs the list as a whole: it reads as the default prices.
  EXPECT_EQ(p.gunPrices, (std::vector<int>{0, 10000, 50000, 100000}));
  // A bad key does not end the reading; the good one is still applied.
  EXPECT_FLOAT_EQ(p.CeilHeight, 150);
  // One error for each rejected key.
  EXPECT_EQ(log.Count(Engine::LogType::Error), 2);
  EXPECT_TRUE(log.Contains("\"ShakeCount\""));
}

}  // namespace

namespace {

TEST(GameParameterInstanceTest, TheSharedInstanceIsTheAssetLoadedOnce) {
#if defined(__EMSCRIPTEN__)
  // Test programs under Node carry no asset tree; the browser build does.
  if (!Engine::Resources::Exists("GameParameter")) GTEST_SKIP() << "no assets in this test program";
#endif
  // Drops an instance that another test may have loaded or changed, so the next call reads the
  // asset.
  Game::Data::GameParameter::ResetInstance();
  GameParameter& instance = GameParameter::Instance();
  EXPECT_EQ(&GameParameter::Instance(), &instance);
  // Reads the asset a second time, apart from the shared instance, to have something to compare it
  // with.
  auto asset = Engine::Resources::LoadJson("GameParameter");
  ASSERT_TRUE(asset.has_value());
  const GameParameter expected = GameParameter::FromJson(*asset);
  EXPECT_EQ(instance.gunPrices, expected.gunPrices);
  EXPECT_EQ(instance.gunUnlockLevels, expected.gunUnlockLevels);
  EXPECT_EQ(instance.GoalBoxColors, expected.GoalBoxColors);
  EXPECT_FLOAT_EQ(instance.BulletSpeed, expected.BulletSpeed);
  EXPECT_EQ(instance.roadGrayMaterial, "Materials/RoadGray");
  // The path must also name a resource that exists, not just be the expected text.
  EXPECT_TRUE(Engine::Resources::Exists(instance.roadGrayMaterial));
  ASSERT_EQ(instance.gunParameters.size(), 4u);  // empty slots until the test group is applied

  instance.bouncePower = -1;  // the held instance is returned, not a fresh load
  EXPECT_FLOAT_EQ(GameParameter::Instance().bouncePower, -1);
  // Drops the -1 written above, which would otherwise reach later tests in this program. The
  // instance is then fetched anew instead of through the old reference.
  Game::Data::GameParameter::ResetInstance();
  EXPECT_FLOAT_EQ(GameParameter::Instance().bouncePower, expected.bouncePower);
}

}  // namespace
