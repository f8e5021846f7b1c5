/*
 * Checks the player's record in memory, with no file or provider: its JSON in both directions, its
 * change handlers, and the rules for unlocking and buying guns. The gun tests get a fresh record
 * and default parameters from their fixture, so each sets just the coins, level count or gun list
 * it depends on. A gun's id is its index in the price and unlock-level lists.
 */
#include "game/data/UserData.h"

#include <gtest/gtest.h>

#include "game/data/UserDataExtensions.h"

namespace {

using Game::Data::GameParameter;
using Game::Data::UserData;
using Game::Data::UserDataExtensions;

TEST(UserDataTest, ANewPlayersRecordHasTheFilesExactBytes) {
  EXPECT_EQ(UserData().ToJson().dump(), R"({"levelCompleteCount":0,"coin":0,"currentGunId":0,"purchasedGuns":[0]})");
  UserData data;
  data.levelCompleteCount = 12;
  data.coin = -40;
  data.currentGunId = 2;
  data.purchasedGuns = {0, 2};
  EXPECT_EQ(data.ToJson().dump(), R"({"levelCompleteCount":12,"coin":-40,"currentGunId":2,"purchasedGuns":[0,2]})");
}

TEST(UserDataTest, ReadingKeepsDefaultsForMissingKeys) {
  // 2147483647 is the largest int and still accepted, and an unknown key does not make the record
  // unreadable.
  auto data = UserData::FromJson(nlohmann::ordered_json::parse(R"({"coin":2147483647,"extra":"kept out"})"));
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->coin, 2147483647);
  EXPECT_EQ(data->levelCompleteCount, 0);
  EXPECT_EQ(data->purchasedGuns, std::vector<int>{0});

  // The smallest int is accepted too. A gun list that is present but empty stays empty, whereas a
  // missing one becomes {0}.
  auto full = UserData::FromJson(nlohmann::ordered_json::parse(
      R"({"levelCompleteCount":7,"coin":-2147483648,"currentGunId":1,"purchasedGuns":[]})"));
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(full->levelCompleteCount, 7);
  EXPECT_EQ(full->coin, -2147483648);
  EXPECT_EQ(full->currentGunId, 1);
  EXPECT_TRUE(full->purchasedGuns.empty());
}

TEST(UserDataTest, WrongTypesAndOutOfRangeValuesAreUnreadable) {
  // The limits are tested one step outside: 2147483648 and -2147483649 are refused, while the test
  // above accepts their neighbours. A null counts as a wrong type, not as a missing key, and one
  // bad element refuses the whole gun list.
  const char* documents[] = {
      R"([])",
      R"("text")",
      R"({"coin":"12"})",
      R"({"coin":1.5})",
      R"({"coin":2147483648})",
      R"({"levelCompleteCount":-2147483649})",
      R"({"currentGunId":null})",
      R"({"purchasedGuns":0})",
      R"({"purchasedGuns":[0,"1"]})",
      R"({"purchasedGuns":[0,4294967296]})",
  };
  for (const char* text : documents) {
    SCOPED_TRACE(text);
    std::string error;
    // Each text is valid JSON, so parse does not throw and the refusal comes from FromJson, which
    // must also fill in the error.
    EXPECT_FALSE(UserData::FromJson(nlohmann::ordered_json::parse(text), &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(UserDataTest, PropertyChangedReachesEveryHandler) {
  UserData data;
  std::vector<std::string> seen;
  data.PropertyChanged.push_back([&](const UserData& sender, const std::string& name) {
    // Handlers get the record itself, so the sender's address must match.
    EXPECT_EQ(&sender, &data);
    seen.push_back(name);
  });
  data.OnPropertyChanged("coin");
  EXPECT_EQ(seen, std::vector<std::string>{"coin"});
}

class UserDataExtensionsTest : public ::testing::Test {
 protected:
  GameParameter parameter;  // prices 0, 10000, 50000, 100000; unlock levels 1, 5, 10, 20
  UserData data;
};

TEST_F(UserDataExtensionsTest, IsUnlockGunFindsTheFirstGunOfALevel) {
  // The level has to match exactly: 5 is gun 1's unlock level, while 6 belongs to no gun and gives
  // -1 although guns 0 and 1 unlock below it.
  EXPECT_EQ(UserDataExtensions::IsUnlockGun(data, 5, parameter), 1);
  EXPECT_EQ(UserDataExtensions::IsUnlockGun(data, 1, parameter), 0);
  EXPECT_EQ(UserDataExtensions::IsUnlockGun(data, 6, parameter), -1);
  // With level 10 listed for guns 1 and 2, the lower index wins.
  parameter.gunUnlockLevels = {1, 10, 10, 20};
  EXPECT_EQ(UserDataExtensions::IsUnlockGun(data, 10, parameter), 1);
}

TEST_F(UserDataExtensionsTest, AGunIsUnlockedOneLevelBeforeItsUnlockLevel) {
  // A gun is open when its unlock level is at most the completed count plus one. Gun 1 unlocks at
  // 5, so 3 + 1 = 4 is too low and 4 + 1 = 5 is enough.
  const std::pair<int, bool> cases[] = {{3, false}, {4, true}, {5, true}};
  for (const auto& [completed, unlocked] : cases) {
    data.levelCompleteCount = completed;
    EXPECT_EQ(UserDataExtensions::IsGunUnlocked(data, 1, parameter), unlocked) << completed;
  }
  data.levelCompleteCount = 0;
  EXPECT_TRUE(UserDataExtensions::IsGunUnlocked(data, 0, parameter));
  // Ids outside 0 to 3 are answered as locked rather than used as an index.
  EXPECT_FALSE(UserDataExtensions::IsGunUnlocked(data, -1, parameter));
  EXPECT_FALSE(UserDataExtensions::IsGunUnlocked(data, 4, parameter));
}

TEST_F(UserDataExtensionsTest, BuyGunRefusesOwnedLockedAndUnknownGuns) {
  // Enough coins for any gun here, so none of the refusals below is about money.
  data.coin = 100000;
  data.levelCompleteCount = 3;
  EXPECT_FALSE(UserDataExtensions::BuyGun(data, 0, parameter));  // owned from the start
  EXPECT_FALSE(UserDataExtensions::BuyGun(data, 1, parameter));  // unlock level 5 > 3 + 1
  EXPECT_FALSE(UserDataExtensions::BuyGun(data, 7, parameter));
  EXPECT_EQ(data.coin, 100000);
  EXPECT_EQ(data.purchasedGuns, std::vector<int>{0});

  // 4 + 1 reaches gun 1's level 5, and its price takes the balance from 100000 to 90000.
  data.levelCompleteCount = 4;
  EXPECT_TRUE(UserDataExtensions::BuyGun(data, 1, parameter));
  EXPECT_EQ(data.coin, 90000);
  EXPECT_EQ(data.purchasedGuns, (std::vector<int>{0, 1}));
  EXPECT_TRUE(UserDataExtensions::HasGun(data, 1));
  EXPECT_FALSE(UserDataExtensions::BuyGun(data, 1, parameter));
  EXPECT_EQ(data.coin, 90000);
}

TEST_F(UserDataExtensionsTest, BuyGunDoesNotCheckTheBalance) {
  data.coin = 5;
  // 9 + 1 reaches gun 2's unlock level of 10.
  data.levelCompleteCount = 9;
  EXPECT_TRUE(UserDataExtensions::BuyGun(data, 2, parameter));
  EXPECT_EQ(data.coin, 5 - 50000);
  // Gun 3 costs 100000 but only 10 is left above the smallest int, so a plain subtraction would
  // overflow.
  data.coin = INT32_MIN + 10;
  data.levelCompleteCount = 19;
  EXPECT_TRUE(UserDataExtensions::BuyGun(data, 3, parameter));
  EXPECT_EQ(data.coin, INT32_MIN);  // saturates, never wraps to a fortune
}

TEST_F(UserDataExtensionsTest, DebugUnlockAllGun) {
  // Starting from {2} shows that the result is in order and holds no second 2. No parameters are
  // passed, so prices and unlock levels play no part.
  data.purchasedGuns = {2};
  UserDataExtensions::DebugUnlockAllGun(data);
  EXPECT_EQ(data.purchasedGuns, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
